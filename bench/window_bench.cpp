// The game in a window, measured, each figure as a ratio against a reference measured in the
// same run: frame time of the heaviest screens against one full-screen opaque textured quad,
// level set-up against one frame (16.7 ms), and start to first frame, whole process, against a
// bare SDL2 window that clears once and shows its frame (and both writing that frame); also draw calls and texture memory
// over fifty levels. Run it on SDL's offscreen driver to measure Mesa's software renderer:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build-bench/bench/window_bench [--screens]
// --screens: the screens' frame times alone; play: level 1 in play drawn whole and drawn where
// it changed. Start to first frame opens the sound device
// SDL_AUDIODRIVER names.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "bench/reference/FullScreenQuad.h"
#include "bench/support/Process.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/render/Gles2Renderer.h"
#include "inspect/SimDump.h"
#include "level/SimpleLevel.h"
#include "state/GameStateFields.h"
#include "tools/desktop/DesktopSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMillis = 1000.0 / 60.0;

double millis(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

DesktopOptions options(int width, int height, const std::string& start,
                       std::vector<std::pair<std::string, std::string>> sets = {}) {
    DesktopOptions chosen;
    chosen.game.frame = engine::Size(float(width), float(height));
    chosen.game.startClass = start;
    chosen.game.sets = std::move(sets);
    chosen.game.settingsFile = "/tmp/quilmore-bench-settings";
    chosen.lockstep = true;
    std::remove(chosen.game.settingsFile.c_str());
    return chosen;
}

engine::RenderStats stats() {
    return engine::Runtime::get().getRenderer()->getStats();
}

// The nodes of a subtree with this name.
void findNamed(engine::Node& node, const std::string& name, std::vector<engine::Node*>& found) {
    if (node.getName() == name) {
        found.push_back(&node);
    }
    for (engine::Node* child : node.getChildren()) {
        findNamed(*child, name, found);
    }
}

// Does something to the named nodes of the shown scene.
void forNamed(const std::string& name, const std::function<void(engine::Node&)>& change) {
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = shownScene()) {
        findNamed(*scene, name, found);
    }
    for (engine::Node* node : found) {
        change(*node);
    }
}

void hide(engine::Node& node) {
    node.setVisible(false);
}

// Drawn as nothing, yet still where an overlay starts.
void fade(engine::Node& node) {
    node.setOpacity(0);
}

struct Screen {
    const char* name;
    std::string start;
    std::vector<std::pair<std::string, std::string>> sets;
    std::function<void(DesktopSession&)> reach;  // from start-up to the moment measured
    double seconds;                              // frames measured
    std::function<void()> strip = [] {};         // before each frame: leaves out what is not measured
};

// Frame times, overdraw and draw calls of one screen at one size, against the quad's frame.
void measureScreen(const Screen& screen, int width, int height, double quadFrame) {
    DesktopSession session(options(width, height, screen.start, screen.sets));
    if (!session.start(nullptr)) {
        std::printf("cannot open the window\n");
        return;
    }
    screen.reach(session);
    screen.strip();
    std::vector<double> frames;
    std::vector<double> overdraw;
    std::size_t mostDrawCalls = 0;
    const double shown = double(width) * double(height);
    session.setFrameObserver([&](double seconds) {
        frames.push_back(seconds * 1000.0);
        overdraw.push_back(double(stats().coveredPixels) / shown);
        mostDrawCalls = std::max(mostDrawCalls, stats().drawCalls);
        screen.strip();
    });
    session.wait(screen.seconds);
    const double median = percentile(frames, 0.5);
    std::printf("%-34s %4dx%-4d  frame median %6.2f ms = %.2fx the quad's  p99 %6.2f ms  (%zu frames)  "
                "overdraw median %.2fx, most %.2fx  draw calls at most %zu\n",
                screen.name, width, height, median, median / quadFrame, percentile(frames, 0.99), frames.size(),
                percentile(overdraw, 0.5), percentile(overdraw, 1.0), mostDrawCalls);
}

// Level 1 in play, drawn whole each frame or only where it changed over a surface that keeps
// its pixels (as the page's canvas does; the offscreen driver's surface keeps them too), the two
// ways in turn: frame times against the quad's and the share of the frame drawn.
void measurePlay(int width, int height, double quadFrame, int rounds) {
    struct Way {
        const char* name;
        std::function<void(DesktopSession&)> reach, play;
    };
    const Way ways[] = {
        {"at rest", [](DesktopSession& s) { s.wait(1.5); }, [](DesktopSession& s) { s.wait(3.0); }},
        {"tapping",
         [](DesktopSession& s) { s.wait(1.5); },
         [](DesktopSession& s) {
             const float finds[4][2] = {{161.999298f, 723.830933f}, {746.398987f, 186.591736f},
                                        {154.799316f, 599.436584f}, {701.998962f, 850.929443f}};
             for (const auto& find : finds) {
                 s.tap(find[0], find[1]);
                 s.wait(0.7);
             }
         }},
        {"zoomed 4x",
         [](DesktopSession& s) {
             s.wait(1.5);
             s.wheel(384.0f, 720.0f, 12.0f);
             s.wait(1.0);
         },
         [](DesktopSession& s) { s.wait(3.0); }},
    };
    const double shown = double(width) * double(height);
    for (const Way& way : ways) {
        std::vector<double> medians[2], p99s[2], drawnShare[2], mostShare[2];
        for (int round = 0; round < rounds; ++round) {
            for (int kept = 0; kept < 2; ++kept) {
                DesktopSession session(options(width, height, "SimpleLevel", {{"levelbgnumber", "1"}}));
                if (!session.start(nullptr)) {
                    std::printf("cannot open the window\n");
                    return;
                }
                auto* renderer = static_cast<engine::Gles2Renderer*>(engine::Runtime::get().getRenderer());
                renderer->setSurfaceAge(kept);
                way.reach(session);
                std::vector<double> frames, share;
                session.setFrameObserver([&](double seconds) {
                    frames.push_back(seconds * 1000.0);
                    share.push_back(double(stats().coveredPixels) / shown);
                });
                way.play(session);
                medians[kept].push_back(percentile(frames, 0.5));
                p99s[kept].push_back(percentile(frames, 0.99));
                drawnShare[kept].push_back(percentile(share, 0.5));
                mostShare[kept].push_back(percentile(share, 1.0));
            }
        }
        for (int kept = 0; kept < 2; ++kept) {
            const double median = percentile(medians[kept], 0.5);
            std::printf("play %-10s %4dx%-4d %-24s frame median %6.2f ms (%.2f-%.2f) = %.2fx the quad's, p99 %6.2f ms "
                        "(%.2f-%.2f); drawn median %.3f of the frame, most %.3f  (%d rounds)\n",
                        way.name, width, height, kept ? "drawn where it changed" : "drawn whole", median,
                        percentile(medians[kept], 0.0), percentile(medians[kept], 1.0), median / quadFrame,
                        percentile(p99s[kept], 0.5), percentile(p99s[kept], 0.0), percentile(p99s[kept], 1.0),
                        percentile(drawnShare[kept], 0.5), percentile(mostShare[kept], 0.5), rounds);
        }
        std::printf("play %-10s %4dx%-4d drawn where it changed against drawn whole: frame median %.2fx\n", way.name,
                    width, height, percentile(medians[1], 0.5) / percentile(medians[0], 0.5));
    }
}

// Every level's picture in turn: the texture memory should not grow with the levels played.
void measureTextureMemory() {
    DesktopSession session(options(768, 1024, "SimpleLevel", {{"levelbgnumber", "1"}}));
    session.start(nullptr);
    std::size_t first = 0;
    std::size_t most = 0;
    for (int level = 1; level <= 50; ++level) {
        writeGameState("levelbgnumber", std::to_string(level));
        engine::Runtime::get().replaceScene(SimpleLevel::createScene());
        session.wait(1.0);
        const std::size_t bytes = stats().textureBytes;
        first = level == 1 ? bytes : first;
        most = std::max(most, bytes);
    }
    std::printf("texture memory: after level 1 %.1f MB, most %.1f MB, after level 50 %.1f MB (%zu textures)\n",
                double(first) / 1048576.0, double(most) / 1048576.0, double(stats().textureBytes) / 1048576.0,
                stats().textureCount);
}

// From the tap on a level box to the first frame of the level drawn, against one frame, and
// the time of the level's first two frames (each, from its refresh's start to its pixels being
// done) with the pixels they cover against the frame's, over twenty runs. Every frame before the tap is finished, so none of level select's
// drawing is left to the set-up.
void measureLevelSetUp(int width, int height) {
    std::vector<double> tapToFrame, firstFrame, secondFrame, covered;
    const double shown = double(width) * double(height);
    for (int round = 0; round < 4; ++round) {
        for (int level : {1, 4, 8, 12, 20}) {
            DesktopSession session(options(width, height, "Chaptel1LevelScene",
                                           {{"chapterManage", level <= 15 ? "1" : "2"}, {"locknumber", "51"}}));
            std::vector<double> levelFrames;
            session.setFrameObserver([&](double seconds) {
                if (!dynamic_cast<SimpleLevel*>(contentLayerOf(shownScene()))) return;
                levelFrames.push_back(seconds * 1000.0);
                if (levelFrames.size() <= 2) covered.push_back(double(stats().coveredPixels) / shown);
            });
            session.start(nullptr);
            session.wait(1.0);
            const auto tapped = Clock::now();
            session.tapNode("levelBoxes[" + std::to_string(level) + "]");
            while (levelFrames.empty() && !session.ended()) {
                session.wait(1.0 / 60.0);
            }
            tapToFrame.push_back(millis(Clock::now() - tapped));
            while (levelFrames.size() < 2 && !session.ended()) {
                session.wait(1.0 / 60.0);
            }
            if (levelFrames.size() < 2) {
                std::printf("level set-up %4dx%-4d: level %d never showed\n", width, height, level);
                return;
            }
            firstFrame.push_back(levelFrames[0]);
            secondFrame.push_back(levelFrames[1]);
        }
    }
    const double most = percentile(tapToFrame, 1.0);
    std::printf("level set-up %4dx%-4d, %zu runs: tap to first level frame median %.1f ms, p95 %.1f ms, worst %.1f ms "
                "= %.2f frames\n",
                width, height, tapToFrame.size(), percentile(tapToFrame, 0.5), percentile(tapToFrame, 0.95), most,
                most / kFrameMillis);
    for (const auto& [name, frames] : {std::pair{"first", &firstFrame}, std::pair{"second", &secondFrame}}) {
        std::printf("level set-up %4dx%-4d: the level's %s frame median %.1f ms, p95 %.1f ms, worst %.1f ms = %.2f "
                    "frames\n",
                    width, height, name, percentile(*frames, 0.5), percentile(*frames, 0.95),
                    percentile(*frames, 1.0), percentile(*frames, 1.0) / kFrameMillis);
    }
    std::printf("level set-up %4dx%-4d: the level's first two frames cover median %.2fx the frame's pixels, most "
                "%.2fx\n",
                width, height, percentile(covered, 0.5), percentile(covered, 1.0));
}

// A screenshot's write: the game's encoder against stb's own choices (a filter picked for each
// row, its default deflate), on level 1's frame, the two in turn.
void measureScreenshotWrite(int width, int height) {
    DesktopSession session(options(width, height, "SimpleLevel", {{"levelbgnumber", "1"}}));
    if (!session.start(nullptr)) {
        std::printf("cannot open the window\n");
        return;
    }
    session.wait(1.0);
    const engine::Image frame = static_cast<engine::Gles2Renderer*>(engine::Runtime::get().getRenderer())->readPixels();
    std::vector<double> ours, theirs;
    for (int run = 0; run < 15; ++run) {
        auto began = Clock::now();
        engine::writePng("/tmp/quilmore-bench-shot.png", frame);
        ours.push_back(millis(Clock::now() - began));
        began = Clock::now();
        stbi_write_png("/tmp/quilmore-bench-shot-stb.png", frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4);
        theirs.push_back(millis(Clock::now() - began));
    }
    const auto bytes = [](const char* file) {
        std::FILE* f = std::fopen(file, "rb");
        if (!f) return 0L;
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fclose(f);
        return size;
    };
    std::printf("screenshot write %4dx%-4d: ours median %.1f ms (%.1f-%.1f), %ld bytes; stb's defaults median %.1f ms "
                "(%.1f-%.1f), %ld bytes; ratio %.2f\n",
                width, height, percentile(ours, 0.5), percentile(ours, 0.0), percentile(ours, 1.0),
                bytes("/tmp/quilmore-bench-shot.png"), percentile(theirs, 0.5), percentile(theirs, 0.0),
                percentile(theirs, 1.0), bytes("/tmp/quilmore-bench-shot-stb.png"),
                percentile(ours, 0.5) / percentile(theirs, 0.5));
}

// Runs of a process each: the milliseconds of each, or below 0 for one that failed.
using Runs = std::vector<double>;

void printStart(const char* what, int width, int height, const Runs& game, const Runs& bare) {
    if (*std::min_element(bare.begin(), bare.end()) < 0.0 || *std::min_element(game.begin(), game.end()) < 0.0) {
        std::printf("start to %s %4dx%-4d: a process failed\n", what, width, height);
        return;
    }
    const double bareMedian = percentile(bare, 0.5);
    const double gameMedian = percentile(game, 0.5);
    std::printf("start to %s, whole process %4dx%-4d: game median %.1f ms (%.1f-%.1f), bare SDL2 window "
                "median %.1f ms (%.1f-%.1f), ratio %.2f\n",
                what, width, height, gameMedian, percentile(game, 0.0), percentile(game, 1.0), bareMedian,
                percentile(bare, 0.0), percentile(bare, 1.0), gameMedian / bareMedian);
}

// The game started, its splash's first frame shown, and the process ended, beside a bare SDL2
// program that clears a window of the same size once and shows it (and another build of the
// game, when given); then the same with that first frame written as a PNG by both. The kinds of
// run take turns.
void measureStart(int width, int height, const std::string& otherGame) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string w = std::to_string(width), h = std::to_string(height);
    const auto firstFrame = [&](const std::string& program) {
        return runProcess({program, "--frame", size, "--settings", "/tmp/quilmore-bench-start", "--quit-after-frames", "1"});
    };
    Runs bare, game, other, bareShot, gameShot;
    for (int run = 0; run < 15; ++run) {
        bare.push_back(runProcess({QUILMORE_BARE_WINDOW, w, h}));
        game.push_back(firstFrame(QUILMORE_GAME));
        if (!otherGame.empty()) {
            other.push_back(firstFrame(otherGame));
        }
        bareShot.push_back(runProcess({QUILMORE_BARE_WINDOW, w, h, "/tmp/quilmore-bench-bare.png"}));
        gameShot.push_back(runProcess({QUILMORE_GAME, "--frame", size, "--settings", "/tmp/quilmore-bench-start",
                                       "--screenshot", "/tmp/quilmore-bench-game.png", "--at", "0"}));
    }
    printStart("first frame", width, height, game, bare);
    if (!otherGame.empty()) {
        printStart("first frame, the other build", width, height, other, bare);
        std::printf("start to first frame %4dx%-4d: this build against the other %.2f\n", width, height,
                    percentile(game, 0.5) / percentile(other, 0.5));
    }
    printStart("first frame written as a PNG", width, height, gameShot, bareShot);
    measureScreenshotWrite(width, height);
}

}  // namespace

// "--screens" measures the screens alone; a screen's name measures that screen alone at 768 x
// 1024; "set-up", "play" and "start" measure that figure alone at both sizes ("start PROGRAM"
// also another build's quilmore, in turn with this one's).
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const bool screensOnly = only == "--screens";
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof(cores), &cores);
    std::printf("cores: %d this process may run on (of %u)\n", CPU_COUNT(&cores), std::thread::hardware_concurrency());
    if (only == "start") {
        const std::string otherGame = argc > 2 ? argv[2] : "";
        for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
            measureStart(width, height, otherGame);
        }
        return 0;
    }
    // The seven finds of level 1, then the overlay as it pops up with its sparkle.
    const auto levelComplete = [](DesktopSession& s) {
        const float finds[7][2] = {{161.999298f, 723.830933f}, {746.398987f, 186.591736f},
                                   {154.799316f, 599.436584f}, {701.998962f, 850.929443f},
                                   {477.599091f, 627.380249f}, {37.199375f, 354.253632f},
                                   {435.599121f, 814.873108f}};
        s.wait(0.6);
        for (const auto& find : finds) {
            s.tap(find[0], find[1]);
            s.wait(0.1);
        }
        s.wait(1.1);
    };
    const std::vector<std::pair<std::string, std::string>> level1 = {{"levelbgnumber", "1"}};
    const auto noSparkle = [] { forNamed("successSparkle_fullScreen.plist", hide); };
    const auto noButtons = [] {
        forNamed("nextButton", fade);
        forNamed("levelScreenButton", fade);
    };
    const auto stillBulb = [] { forNamed("Hint_Bulb_Light", [](engine::Node& bulb) { bulb.stopAllActions(); }); };
    const Screen screens[] = {
        {"level select", "Chaptel1LevelScene", {{"chapterManage", "1"}, {"locknumber", "51"}},
         [](DesktopSession& s) { s.wait(1.0); }, 3.0},
        // Five finds on level 1, each with its burst of particles, measured as they play.
        {"level with particles", "SimpleLevel", {{"levelbgnumber", "1"}},
         [](DesktopSession& s) {
             s.wait(0.6);
             s.tap(161.999298f, 723.830933f);
             s.wait(0.1);
             s.tap(746.398987f, 186.591736f);
         },
         3.0},
        {"level complete", "SimpleLevel", level1, levelComplete, 3.0},
        // The same apart: without its sparkles; the level and panel kept as one picture with
        // nothing over it (beneath it, the hint bulb's light pulses); without the pulse, the kept
        // picture alone; and the frame's fixed work (the game's steps, the clear, the wait for
        // the GPU) with no node drawn.
        {"level complete without sparkles", "SimpleLevel", level1, levelComplete, 3.0, noSparkle},
        {"level complete, kept picture only", "SimpleLevel", level1, levelComplete, 3.0,
         [=] {
             noSparkle();
             noButtons();
         }},
        {"level complete, kept picture, still", "SimpleLevel", level1, levelComplete, 3.0,
         [=] {
             noSparkle();
             noButtons();
             stillBulb();
         }},
        {"level complete, nothing drawn", "SimpleLevel", level1, levelComplete, 3.0,
         [] {
             if (engine::Scene* scene = shownScene()) {
                 scene->setVisible(false);
             }
         }},
    };
    if (only == "set-up") {
        for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
            measureLevelSetUp(width, height);
        }
        return 0;
    }
    if (only == "play") {
        for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
            measurePlay(width, height, fullScreenQuadFrame(width, height, 180), 5);
        }
        return 0;
    }
    for (const Screen& screen : screens) {
        if (only == screen.name) {
            measureScreen(screen, 768, 1024, fullScreenQuadFrame(768, 1024, 180));
            return 0;
        }
    }
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
        const double quadFrame = fullScreenQuadFrame(width, height, 180);
        std::printf("reference %4dx%-4d: one full-screen opaque textured quad, frame median %.2f ms\n", width,
                    height, quadFrame);
        for (const Screen& screen : screens) {
            measureScreen(screen, width, height, quadFrame);
        }
        if (!screensOnly) {
            measurePlay(width, height, quadFrame, 3);
            measureLevelSetUp(width, height);
            measureStart(width, height, "");
        }
    }
    if (!screensOnly) {
        measureTextureMemory();
    }
    return 0;
}
