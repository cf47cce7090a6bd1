// The game in a window as a player meets it: resizing to any shape, no GPU, and saved progress
// where the desktop keeps it, or a folder that cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/PlayerNotice.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/platform/SdlAudio.h"
#include "inspect/SimDump.h"
#include "tests/support/AssetLinks.h"
#include "tools/desktop/DesktopSession.h"

namespace {

DesktopOptions options(const std::string& start, const std::string& settings = "") {
    DesktopOptions chosen;
    chosen.game.frame = engine::Size(768.0f, 1024.0f);
    chosen.game.startClass = start;
    chosen.game.settingsFile = settings;
    return chosen;
}

std::string sceneShown() {
    const engine::Node* content = contentLayerOf(shownScene());
    return content ? content->getName() : "";
}

// An environment variable set for one scope and put back as it was, whatever the test does.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

class TempFolder {
public:
    TempFolder() : path_(std::filesystem::temp_directory_path() / ("quilmore-window-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A press or release of the left button at a window point, as the window system gives it.
void pushButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void pushClick(SDL_Window* window, int x, int y) {
    pushButton(window, SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(window, SDL_MOUSEBUTTONUP, x, y);
}

// A portrait window, however thin, is the game's frame whole; a landscape one shows it in a
// centred 3:4 box. The design area fits the frame, and a tap still lands on the button under it.
TEST(Window, AnyShapeFitsTheFrameAndTouchesStillLand) {
    TempFolder folder;
    DesktopSession session(options("MainScene", (folder.path() / "settings").string()));
    ASSERT_TRUE(session.start(nullptr));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    struct Shape {
        int width, height;
        float frameWidth, frameHeight;
    };
    for (const Shape& shape : {Shape{1, 1, 1, 1}, Shape{1024, 600, 450, 600}, Shape{500, 900, 500, 900},
                               Shape{800, 800, 800, 800}, Shape{1920, 1080, 810, 1080}, Shape{3, 1, 1, 1}}) {
        SDL_SetWindowSize(window, shape.width, shape.height);
        session.wait(0.1);
        const engine::Size frame = engine::Runtime::get().getView()->getFrameSize();
        EXPECT_EQ(frame.width, shape.frameWidth) << shape.width << "x" << shape.height;
        EXPECT_EQ(frame.height, shape.frameHeight) << shape.width << "x" << shape.height;
        EXPECT_EQ(engine::Runtime::get().getWinSize().width, 768.0f);
    }
    EXPECT_EQ(sceneShown(), "MainScene");
    ASSERT_TRUE(session.tapNode("playButton"));
    session.wait(1.5);
    EXPECT_EQ(sceneShown(), "ChapterScene");
}

// In a landscape window a click reaches the game through the box: on level select, a click on
// the first level's box (left of centre) starts it, and a click in the bar beside the game
// touches nothing.
TEST(Window, ClicksInALandscapeWindowMapThroughTheBox) {
    TempFolder folder;
    DesktopOptions chosen = options("Chaptel1LevelScene", (folder.path() / "settings").string());
    chosen.game.sets = {{"chapterManage", "1"}};
    DesktopSession session(chosen);
    ASSERT_TRUE(session.start(nullptr));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, 1024, 600);
    session.wait(1.0);
    const engine::Node* box = findVisibleNode(shownScene(), "levelBoxes[1]");
    ASSERT_NE(box, nullptr);
    const engine::Rect shown = screenBox(*box);
    const int left = (1024 - 450) / 2;
    const int y = int((1024.0f - shown.getMidY()) / 1024.0f * 600.0f);
    pushClick(window, left / 2, y);
    session.wait(1.0);
    EXPECT_EQ(sceneShown(), "Chaptel1LevelScene");
    pushClick(window, left + int(shown.getMidX() / 768.0f * 450.0f), y);
    session.wait(1.0);
    EXPECT_EQ(sceneShown(), "SimpleLevel");
}

// Window events of one window, pushed as the window system would give them.
struct WindowEvents {
    Uint32 windowId;
    std::vector<SDL_WindowEventID> events;
};

void pushWindowEvents(const WindowEvents& pushed) {
    for (const SDL_WindowEventID what : pushed.events) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = pushed.windowId;
        event.window.event = Uint8(what);
        SDL_PushEvent(&event);
    }
}

// The window system gives these events 300 ms from now (on its own thread), while the game
// waits in the background.
SDL_TimerID pushLater(WindowEvents& events) {
    return SDL_AddTimer(
        300,
        [](Uint32, void* pushed) -> Uint32 {
            pushWindowEvents(*static_cast<const WindowEvents*>(pushed));
            return 0;
        },
        &events);
}

// Losing the focus is the background, as minimising is: the frame loop stops and no game time
// passes until the window is back (restored and focused), and the clock does not catch up.
// Events of another window change nothing.
TEST(Window, LosingTheFocusOrMinimisingPausesUntilTheWindowIsBack) {
    struct Recorder : engine::RuntimeObserver {
        std::vector<std::pair<std::string, double>> calls;  // with the game time they came at
        void sceneChanged(engine::Scene*) override {}
        void runtimeCall(const char* op) override { calls.emplace_back(op, engine::Runtime::get().getTime()); }
    };
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> away;
        std::vector<SDL_WindowEventID> back;
        bool ours;
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}, true},
        {"minimised, then restored and focused",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         true},
        {"another window's focus", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}, false},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    for (const Case& c : cases) {
        TempFolder folder;
        DesktopSession session(options("SimpleLevel", (folder.path() / "settings").string()));
        ASSERT_TRUE(session.start(nullptr));
        session.wait(0.5);
        const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow()) + (c.ours ? 0 : 1);
        Recorder recorder;
        engine::Runtime::get().setObserver(&recorder);
        const double before = engine::Runtime::get().getTime();
        pushWindowEvents(WindowEvents{id, c.away});
        WindowEvents back{id, c.back};
        const SDL_TimerID timer = pushLater(back);
        session.wait(1.0 / 60.0);
        SDL_Delay(400);
        SDL_RemoveTimer(timer);
        session.wait(1.0 / 60.0);
        engine::Runtime::get().setObserver(nullptr);
        if (c.ours) {
            ASSERT_EQ(recorder.calls.size(), 2u) << c.name;
            EXPECT_EQ(recorder.calls[0].first, "stopAnimation") << c.name;
            EXPECT_EQ(recorder.calls[1].first, "startAnimation") << c.name;
            EXPECT_EQ(recorder.calls[0].second, recorder.calls[1].second) << c.name << ": game time passed away";
        } else {
            EXPECT_TRUE(recorder.calls.empty()) << c.name;
        }
        EXPECT_NEAR(engine::Runtime::get().getTime() - before, 2.0 / 60.0, 1e-6) << c.name;
    }
}

// A press whose release goes to another window (the focus left while the button was down)
// does not hold the mouse: the next click lands.
TEST(Window, APressCutShortByTheFocusLeavingDoesNotHoldTheMouse) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    TempFolder folder;
    DesktopSession session(options("MainScene", (folder.path() / "settings").string()));
    ASSERT_TRUE(session.start(nullptr));
    session.wait(0.5);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    pushButton(window, SDL_MOUSEBUTTONDOWN, 20, 20);
    pushWindowEvents(WindowEvents{SDL_GetWindowID(window), {SDL_WINDOWEVENT_FOCUS_LOST}});
    WindowEvents back{SDL_GetWindowID(window), {SDL_WINDOWEVENT_FOCUS_GAINED}};
    const SDL_TimerID timer = pushLater(back);
    session.wait(0.1);
    SDL_RemoveTimer(timer);
    const engine::Node* play = findVisibleNode(shownScene(), "playButton");
    ASSERT_NE(play, nullptr);
    const engine::Rect shown = screenBox(*play);
    pushClick(window, int(shown.getMidX()), int(1024.0f - shown.getMidY()));
    session.wait(1.5);
    EXPECT_EQ(sceneShown(), "ChapterScene");
}

// Progress is saved under XDG_DATA_HOME/quilmore, made on the first save, and read again by the
// next run of the game.
TEST(Window, ProgressIsKeptInTheUsersDataFolderAcrossRuns) {
    TempFolder folder;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", folder.path().string());
    const std::filesystem::path file = folder.path() / "quilmore" / "settings";
    {
        DesktopSession session(options("SimpleLevel"));
        ASSERT_TRUE(session.start(nullptr));
        session.wait(0.7);
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
        ASSERT_TRUE(session.tapNode("Hint_Bulb"));
        session.wait(0.1);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    {
        DesktopSession session(options("MainScene"));
        ASSERT_TRUE(session.start(nullptr));
        EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", -1), 5);
    }
}

// Where the notice's light text shows in a 768 x 1024 screenshot: its pixels inside the frame,
// its pixels in the outer strips beside the frame's edges, and the rows they span.
struct NoticePixels {
    int inside = 0;
    int atTheEdges = 0;
    int rows = 0;
};

NoticePixels noticePixels(const std::filesystem::path& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    NoticePixels found;
    if (!pixels) return found;
    // The notice's band: design y 830 to 965, below the top bar (rows 59 to 194 of the picture).
    for (int y = 59; y < 194 && y < height; ++y) {
        bool lit = false;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            if (std::abs(p[0] - 255) > 6 || std::abs(p[1] - 246) > 6 || std::abs(p[2] - 214) > 6) continue;
            lit = true;
            (x < int(PlayerNotice::kSideMargin) / 2 || x >= width - int(PlayerNotice::kSideMargin) / 2 ? found.atTheEdges
                                                                                                   : found.inside)++;
        }
        found.rows += lit;
    }
    stbi_image_free(pixels);
    return found;
}

struct StoreCase {
    const char* name;
    const char* shot;  // the screenshot's name in <build>/screenshots
    // Makes the settings path inside the folder (and whatever lies around it).
    std::function<std::filesystem::path(const std::filesystem::path& folder)> prepare;
    // Made writable after the first failed save; "" to leave it as it is.
    std::function<void(const std::filesystem::path& folder)> mend;
    bool failsFirst;
};

// Catches a notice that is shown where saving works, not shown where it fails, drawn as empty
// boxes or past the frame's edges, or kept up once saving works again: a level's hint is
// saved through a store of each kind, and the window's picture is read back.
TEST(Window, TheNoSavingNoticeIsShownExactlyWhileSavesFailAndReadsInsideTheFrame) {
    const StoreCase cases[] = {
        {"a damaged file is set aside and saving works", "notice-none-damaged-file.png",
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / "settings") << "HintScore=9\n#checksum 0000000000000000\n";
             return folder / "settings";
         },
         nullptr, false},
        {"an unwritable folder", "notice-unwritable-folder.png", [](const std::filesystem::path&) { return std::filesystem::path("/proc/quilmore/settings"); },
         nullptr, true},
        {"unwritable, then writable", "notice-gone-once-writable.png",
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / "blocker") << "a file where the folder should be\n";
             return folder / "blocker" / "settings";
         },
         [](const std::filesystem::path& folder) { std::filesystem::remove(folder / "blocker"); }, true},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        DesktopOptions chosen = options("SimpleLevel", c.prepare(folder.path()).string());
        const std::filesystem::path png = std::filesystem::path(QUILMORE_SCREENSHOTS) / c.shot;
        std::filesystem::create_directories(png.parent_path());
        chosen.screenshot = png.string();
        DesktopSession session(chosen);
        ASSERT_TRUE(session.start(nullptr));
        testing::internal::CaptureStderr();
        session.wait(0.7);
        ASSERT_TRUE(session.tapNode("Hint_Bulb"));
        session.wait(0.5);
        EXPECT_EQ(session.noticeShown().empty(), !c.failsFirst);
        if (c.mend) {
            c.mend(folder.path());
            engine::Settings::getInstance()->flush();
            EXPECT_EQ(session.noticeShown(), "");
            EXPECT_EQ(engine::createFileSettingsBackend((folder.path() / "blocker" / "settings").string())->load().at("HintScore"), 5);
        }
        engine::Settings::getInstance()->flush();
        const std::string said = testing::internal::GetCapturedStderr();
        const bool noticeUp = !session.noticeShown().empty();
        EXPECT_EQ(session.playOn(), 0);
        const NoticePixels shot = noticePixels(png);
        EXPECT_EQ(shot.atTheEdges, 0);
        if (noticeUp) {
            // Two lines of text at full strength, every pixel of them inside the frame.
            EXPECT_GT(shot.inside, 250);
            EXPECT_GT(shot.rows, 30);
        } else {
            EXPECT_LT(shot.inside, 50);
        }
        EXPECT_EQ(noticeUp, c.failsFirst && !c.mend);
        EXPECT_EQ(said.find("progress is not being kept") != std::string::npos, c.failsFirst) << said;
    }
}

// Catches a strip of the clear colour showing under the bottom bar of a level: the bottom rows
// of the window's picture are the bar's, not black.
TEST(Window, TheBottomBarOfALevelReachesTheWindowsEdge) {
    TempFolder folder;
    DesktopOptions chosen = options("SimpleLevel", (folder.path() / "settings").string());
    const std::filesystem::path png = std::filesystem::path(QUILMORE_SCREENSHOTS) / "level-bottom-edge.png";
    std::filesystem::create_directories(png.parent_path());
    chosen.screenshot = png.string();
    chosen.at = 1.0;
    DesktopSession session(chosen);
    ASSERT_TRUE(session.start(nullptr));
    ASSERT_EQ(session.playOn(), 0);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(height, 1024);
    int dark = 0;
    for (int y = height - 8; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            dark += p[0] < 40 && p[1] < 40 && p[2] < 40;
        }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(dark, 0);
}

// The keys around the game: M switches all sound off and on, F11 and Alt+Enter go fullscreen
// and back, and Escape is the back key (which ends the game on the main menu).
TEST(Window, KeysMuteGoFullscreenAndGoBack) {
    TempFolder folder;
    DesktopSession session(options("MainScene", (folder.path() / "settings").string()));
    ASSERT_TRUE(session.start(nullptr));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    auto press = [&](SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        session.wait(1.0 / 60.0);
    };
    auto* queued = dynamic_cast<engine::QueuedAudioBackend*>(&engine::Audio::backend());
    ASSERT_NE(queued, nullptr);
    session.wait(1.0 / 60.0);
    EXPECT_FALSE(queued->isOpen()) << "the first frame does not wait for the sound device";
    // The device opens a few frames in, once the mixer's library has loaded.
    for (int frame = 0; frame < 600 && !queued->isOpen(); ++frame) {
        session.wait(1.0 / 60.0);
    }
    auto* sound = dynamic_cast<engine::SdlAudioBackend*>(queued->getDevice());
    ASSERT_NE(sound, nullptr) << "SDL's dummy audio driver gives a real sound backend, open after the first frame";
    press(SDLK_m);
    EXPECT_TRUE(engine::Audio::isMuted());
    EXPECT_EQ(sound->getOutputVolume(), 0.0f);
    press(SDLK_m);
    EXPECT_FALSE(engine::Audio::isMuted());
    EXPECT_EQ(sound->getOutputVolume(), 1.0f);

    auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    press(SDLK_F11);
    EXPECT_TRUE(fullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(fullscreen());

    EXPECT_FALSE(session.ended());
    press(SDLK_ESCAPE);
    session.wait(0.5);
    EXPECT_TRUE(session.ended());
}

// A picture that cannot be decoded and a missing music file: the game still starts and draws;
// the broken background shows as the plain placeholder of its recorded size, everything else as
// usual, and the broken picture is named once.
TEST(Window, BrokenAndMissingAssetsDoNotStopTheGame) {
    TempFolder folder;
    const std::filesystem::path assets = folder.path() / "assets";
    test_support::linkEveryAsset(QUILMORE_ASSET_DIR, assets);
    std::filesystem::remove(assets / "Main_Screen_Bg.png");
    std::ofstream(assets / "Main_Screen_Bg.png") << "\x89PNG\r\n\x1a\n not a picture";
    std::filesystem::remove(assets / "Raze-Vevedor.mp3");
    const std::filesystem::path shot = folder.path() / "menu.png";
    const std::filesystem::path log = folder.path() / "log";
    const std::string command = std::string(QUILMORE_PROGRAM) + " --assets " + assets.string() +
                                " --start MainScene --frame 300x400 --screenshot " + shot.string() + " --at 1 --settings " +
                                (folder.path() / "settings").string() + " 2>" + log.string();
    ASSERT_EQ(std::system(command.c_str()), 0);

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 400);
    // A corner and the middle of the left edge: only the background lies there.
    int placeholder = 0;
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{295, 4}, std::pair{4, 300}}) {
        const stbi_uc* pixel = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        placeholder += pixel[0] == 128 && pixel[1] == 128 && pixel[2] == 128 ? 1 : 0;
    }
    EXPECT_EQ(placeholder, 3) << "the broken background does not draw as the plain placeholder";
    // The play button (green) still shows in the middle of the frame.
    const stbi_uc* button = pixels + (std::size_t(241) * std::size_t(width) + 110) * 4;
    EXPECT_GT(int(button[1]), int(button[0]) + 40) << "no play button where the menu shows it";
    stbi_image_free(pixels);

    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    const std::string text = said.str();
    EXPECT_EQ(text, "quilmore: Assets: missing or unreadable picture Main_Screen_Bg.png\n");
}

// Without a GPU context the program says so in one line and fails, rather than crashing.
// Catches --quit-after-frames that plays on (a script of a minute's waiting outlasts the
// test's time limit), ends with a failure, writes a file, or takes a count it cannot mean.
TEST(Window, QuitAfterFramesEndsThePlayWritingNothing) {
    const TempFolder folder;
    std::ofstream(folder.path() / "long.sim") << "wait 60\n";
    const struct {
        const char* count;
        int status;
    } cases[] = {{"1", 0}, {"45", 0}, {"0", 2}, {"-3", 2}, {"x", 2}};
    for (const auto& c : cases) {
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(QUILMORE_PROGRAM) + " --start MainScene --script " +
                                    (folder.path() / "long.sim").string() + " --quit-after-frames " + c.count +
                                    " --settings " + (folder.path() / "settings").string() + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.count;
    }
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) written.push_back(entry.path().filename());
    EXPECT_EQ(written, std::vector<std::string>{"long.sim"});
}

TEST(Window, NoGpuContextIsOneLineAndAFailure) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                            ("quilmore-no-gpu-" + std::to_string(getpid()) + ".log");
    const std::string command = std::string("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent ") + QUILMORE_PROGRAM +
                                " --start MainScene 2> " + log.string();
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(log);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    EXPECT_EQ(text.find("quilmore: no OpenGL ES 2.0 context"), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    std::filesystem::remove(log);
}

}  // namespace
