// Screenshots of the game in a window, each checked against the simulator's scene at the same
// game time: where a visible sprite shows and nothing later covers it, the pixels are its
// picture's; a hidden layer over it leaves no trace; a label's box holds its colour; the
// house-ad banner squeezes the game below it. On a night level the torch lights the same
// place of both copies at once.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "house/HouseAdArt.h"
#include "house/HouseAds.h"
#include "inspect/SimDump.h"
#include "level/LevelLayout.h"
#include "level/SimpleLevel.h"
#include "tools/assetgen/LevelArt.h"
#include "tools/desktop/DesktopSession.h"
#include "tools/sim/SimSession.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
// Per channel: linear filtering and blending in 8 bits.
constexpr int kTolerance = 24;
// A particle system may throw its particles this far (design points) from where it stands.
constexpr float kParticleReach = 260.0f;

struct Shot {
    const char* name;
    std::string start;
    std::vector<std::pair<std::string, std::string>> sets;
    std::string script;  // simulator script; "@file" reads examples/file
    double settle;       // seconds played after the script
    bool ads = false;
    bool hiddenOverVisible = false;  // a hidden layer lies over checked pixels
    // The window's GPU context is dropped and made anew at the end of the script, after a
    // frame was drawn: the shot then shows pictures decoded again for the new context.
    bool contextRemade = false;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

Picture loadPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels) {
        picture.rgba.assign(pixels, pixels + std::size_t(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

// What the checks need of one node of the simulator's scene, in drawing order.
struct Seen {
    std::string name;
    std::string picture;  // sprites only
    std::string text;     // labels only
    engine::Color3B color;
    engine::Rect box;     // design points, origin bottom left
    bool visible = false;
    bool drawsPixels = false;
    bool particles = false;
    bool plainSprite = false;  // whole picture, unrotated, opaque node
};

std::vector<Seen> look(SimSession& session) {
    std::vector<Seen> seen;
    session.runningScene()->visitInDrawOrder([&](engine::Node& node) {
        Seen entry;
        entry.name = node.getName();
        entry.box = screenBox(node);
        entry.visible = node.isVisibleOnScreen();
        entry.color = node.getColor();
        if (auto* label = dynamic_cast<engine::Label*>(&node)) {
            entry.text = label->getString();
            entry.drawsPixels = !entry.text.empty();
        } else if (dynamic_cast<engine::ParticleSystem*>(&node)) {
            entry.particles = true;
            entry.drawsPixels = true;
        } else if (auto* bar = dynamic_cast<engine::ProgressBar*>(&node)) {
            entry.drawsPixels = bar->getSprite() != nullptr;
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
            entry.picture = sprite->getFileName();
            entry.drawsPixels = sprite->getTexture() != nullptr;
            entry.plainSprite = entry.drawsPixels && node.getRotation() == 0.0f && node.getOpacity() == 255;
        }
        seen.push_back(entry);
    });
    return seen;
}

bool covers(const Seen& later, const engine::Vec2& point) {
    if (!later.visible || !later.drawsPixels) {
        return false;
    }
    if (later.particles) {
        const engine::Vec2 centre(later.box.getMidX(), later.box.getMidY());
        return std::abs(point.x - centre.x) < kParticleReach && std::abs(point.y - centre.y) < kParticleReach;
    }
    return later.box.containsPoint(point);
}

std::string readExample(const std::string& file) {
    std::ifstream in(std::string(QUILMORE_EXAMPLES) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Touching edges count: a point is a box of size 0.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}

// Something visible drawn after node i lies over the box.
bool coveredLater(const std::vector<Seen>& seen, std::size_t i, const engine::Rect& box) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
        const Seen& later = seen[j];
        if (later.visible && later.drawsPixels &&
            (later.particles ? covers(later, engine::Vec2(box.getMidX(), box.getMidY()))
                             : overlaps(later.box, box))) {
            return true;
        }
    }
    return false;
}

// The house ads over the game draw on top of everything; box in design points.
bool overAds(const std::vector<house::Placed>& ads, const engine::Rect& box) {
    for (const house::Placed& placed : ads) {
        const engine::Rect shown(float(placed.rect.left), float(kHeight - placed.rect.top - placed.rect.height),
                                 float(placed.rect.width), float(placed.rect.height));
        if (overlaps(shown, box)) {
            return true;
        }
    }
    return false;
}

// What the main menu shows with house ads on a 768 x 1024 frame when the device answers with
// a 50-pixel top banner and an icon ad: the banner centred in its strip at half its
// picture's size, the icon where the menu asks for it.
const std::vector<house::Placed> kMainMenuAds = {
    {house::Surface::Banner, house::kBannerPicture, {64, 0, 640, 50}},
    {house::Surface::Icon, house::kIconPicture, {155, 859, 100, 100}},
};

class Screenshots : public ::testing::TestWithParam<Shot> {
protected:
    // Runs the simulator to the shot's moment and returns its game time.
    double simulate(const Shot& shot, const std::string& script) {
        SimOptions options;
        options.startClass = shot.start;
        options.sets = shot.sets;
        session_ = std::make_unique<SimSession>(options);
        // The house ads shown answer as a device with a top banner of 50 pixels and an icon ad.
        std::istringstream lines((shot.ads ? "java bannerHeight 50\njava isIconLoaded YES\n" : "") + script);
        EXPECT_EQ(runSimScript(*session_, lines), 0);
        session_->wait(shot.settle);
        return session_->now();
    }

    // The window program's screenshot at that moment.
    Picture screenshot(const Shot& shot, const std::string& script, double at) {
        const std::filesystem::path folder(QUILMORE_SCREENSHOTS);
        std::filesystem::create_directories(folder);
        const std::filesystem::path png = folder / (std::string(shot.name) + ".png");
        const std::filesystem::path scriptFile = folder / (std::string(shot.name) + ".sim");
        const std::filesystem::path settings = folder / (std::string(shot.name) + ".settings");
        std::filesystem::remove(png);
        std::filesystem::remove(settings);
        std::ofstream(scriptFile) << script;
        std::ostringstream command;
        command << "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                << "ASAN_OPTIONS=detect_leaks=0 " << QUILMORE_PROGRAM << " --frame " << kWidth << 'x' << kHeight
                << " --settings " << settings << " --script " << scriptFile << " --screenshot " << png
                << " --at " << at;
        if (!shot.start.empty()) {
            command << " --start " << shot.start;
        }
        for (const auto& [name, value] : shot.sets) {
            command << " --set " << name << '=' << value;
        }
        if (shot.ads) {
            command << " --ads";
        }
        command << " > " << (folder / (std::string(shot.name) + ".log")) << " 2>&1";
        EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
        return loadPng(png.string());
    }

    // The same in this process, with the window's context remade at the end of the script.
    Picture screenshotWithContextRemade(const Shot& shot, const std::string& script, double at) {
        const std::filesystem::path folder(QUILMORE_SCREENSHOTS);
        std::filesystem::create_directories(folder);
        const std::filesystem::path png = folder / (std::string(shot.name) + ".png");
        const std::filesystem::path settings = folder / (std::string(shot.name) + ".settings");
        std::filesystem::remove(png);
        std::filesystem::remove(settings);
        DesktopOptions options;
        options.game.frame = engine::Size(kWidth, kHeight);
        options.game.settingsFile = settings.string();
        options.game.startClass = shot.start;
        options.game.sets = shot.sets;
        options.screenshot = png.string();
        options.at = at;
        // One session at a time owns the engine: the simulator's has been looked at.
        session_.reset();
        DesktopSession window(options);
        std::istringstream lines(script);
        EXPECT_EQ(runSimScript(window, lines), 0);
        std::string problem;
        EXPECT_TRUE(window.remakeContext(&problem)) << problem;
        EXPECT_EQ(window.playOn(), 0);
        return loadPng(png.string());
    }

    std::unique_ptr<SimSession> session_;
};

bool near(const unsigned char* a, const unsigned char* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(a[c]) - int(b[c])) > kTolerance) {
            return false;
        }
    }
    return true;
}

// A texel whose neighbours share its colour, fully opaque: filtering cannot blur it.
bool steadyTexel(const Picture& picture, int x, int y) {
    if (x < 1 || y < 1 || x + 1 >= picture.width || y + 1 >= picture.height) {
        return false;
    }
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const unsigned char* texel = picture.at(x + dx, y + dy);
            if (texel[3] < 250 || !near(texel, picture.at(x, y))) {
                return false;
            }
        }
    }
    return true;
}

TEST_P(Screenshots, ShowWhatTheSimulatorShows) {
    const Shot& shot = GetParam();
    const std::string script = shot.script.starts_with("@") ? readExample(shot.script.substr(1)) : shot.script;
    const double at = simulate(shot, script);
    const std::vector<Seen> seen = look(*session_);
    const Picture frame = shot.contextRemade ? screenshotWithContextRemade(shot, script, at) : screenshot(shot, script, at);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    const std::vector<house::Placed> ads = shot.ads ? kMainMenuAds : std::vector<house::Placed>{};
    std::map<std::string, Picture> pictures;
    int spritePoints = 0;
    int hiddenPoints = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& node = seen[i];
        if (!node.visible || !node.plainSprite || node.box.size.width < 4 || node.box.size.height < 4) {
            continue;
        }
        auto [entry, added] = pictures.try_emplace(node.picture);
        if (added) {
            entry->second = loadPng(std::string(QUILMORE_ASSET_DIR) + "/" + node.picture);
        }
        const Picture& picture = entry->second;
        if (picture.width == 0) {
            continue;
        }
        // A grid of points inside the box, each checked where nothing visible lies over it.
        for (int gy = 1; gy < 8; ++gy) {
            for (int gx = 1; gx < 8; ++gx) {
                const engine::Vec2 point(node.box.origin.x + node.box.size.width * gx / 8.0f,
                                         node.box.origin.y + node.box.size.height * gy / 8.0f);
                bool covered = false;
                bool underHidden = false;
                for (std::size_t j = i + 1; j < seen.size() && !covered; ++j) {
                    covered = covers(seen[j], point);
                    underHidden = underHidden || (!seen[j].visible && seen[j].drawsPixels && seen[j].box.containsPoint(point));
                }
                const int px = int(point.x);
                const int py = kHeight - 1 - int(point.y);
                const int tx = int(float(gx) / 8.0f * picture.width);
                const int ty = int((1.0f - float(gy) / 8.0f) * picture.height);
                if (covered || overAds(ads, engine::Rect(point.x, point.y, 0.0f, 0.0f)) || px < 0 || py < 0 || px >= kWidth || py >= kHeight || !steadyTexel(picture, tx, ty)) {
                    continue;
                }
                ++spritePoints;
                hiddenPoints += underHidden ? 1 : 0;
                const unsigned char* shown = frame.at(px, py);
                const unsigned char* texel = picture.at(tx, ty);
                EXPECT_TRUE(near(shown, texel))
                    << node.name << " (" << node.picture << ") at " << px << "," << py << ": shows " << int(shown[0])
                    << "," << int(shown[1]) << "," << int(shown[2]) << ", picture has " << int(texel[0]) << ","
                    << int(texel[1]) << "," << int(texel[2]);
            }
        }
    }
    EXPECT_GE(spritePoints, 10) << "too few uncovered sprite pixels to judge";
    if (shot.hiddenOverVisible) {
        EXPECT_GT(hiddenPoints, 0) << "no checked pixel lies under a hidden layer";
    }

    // Labels: some pixels of the label's colour inside its box.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& label = seen[i];
        if (!label.visible || label.text.empty() || label.box.size.width < 2 || label.box.size.height < 2 ||
            coveredLater(seen, i, label.box) || overAds(ads, label.box)) {
            continue;
        }
        const unsigned char colour[3] = {label.color.r, label.color.g, label.color.b};
        int matching = 0;
        for (int y = int(label.box.getMinY()); y < int(label.box.getMaxY()); ++y) {
            for (int x = int(label.box.getMinX()); x < int(label.box.getMaxX()); ++x) {
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && near(frame.at(x, kHeight - 1 - y), colour)) {
                    ++matching;
                }
            }
        }
        EXPECT_GE(matching, 4) << "label " << label.name << " '" << label.text << "' shows none of its colour";
    }

    if (shot.ads) {
        // The house banner is drawn in its strip, and nothing of the game's is laid out there.
        ASSERT_FALSE(ads.empty());
        const house::Placed& banner = ads.front();
        EXPECT_EQ(banner.rect.top, 0);
        EXPECT_EQ(banner.rect.height, 50);
        const Picture picture = loadPng(std::string(QUILMORE_ASSET_DIR) + "/" + banner.picture);
        int bannerPoints = 0;
        for (int gx = 1; gx < 16; ++gx) {
            const int tx = picture.width * gx / 16;
            const int ty = picture.height / 2;
            if (!steadyTexel(picture, tx, ty)) {
                continue;
            }
            ++bannerPoints;
            const unsigned char* shown =
                frame.at(banner.rect.left + banner.rect.width * gx / 16, banner.rect.top + banner.rect.height / 2);
            EXPECT_TRUE(near(shown, picture.at(tx, ty))) << "banner at " << gx << "/16";
        }
        EXPECT_GE(bannerPoints, 4);
        // The banner's strip: nothing of the game's is laid out there.
        for (const Seen& node : seen) {
            if (node.visible && node.drawsPixels && !node.particles) {
                EXPECT_LE(node.box.getMinY(), float(kHeight - 50) + 0.5f) << node.name << " starts under the banner";
            }
        }
    }
}

// A night level while the lit holes wander: outside the differences' marker boxes each point
// of the lower copy shows what the point one copy offset above it shows, lit or dark alike.
TEST_F(Screenshots, NightLightsTheSamePlaceInBothCopies) {
    constexpr int kNightLevel = 4;
    const LevelLayout& layout = *levelLayoutFor(kNightLevel);
    // Clear of a marker box (and the picture's filtering at its edge).
    auto nearDifference = [&](float x, float y) {
        const float reach = levelart::kMarkerSize / 2.0f + 4.0f;
        for (const DifferenceLayout& d : layout.differences)
            for (const LayoutPoint& p : {d.a, d.b}) {
                const float lowY = p.y > 512 ? float(p.y - levelart::kCopyOffset) : float(p.y);
                if (std::abs(x - float(p.x)) < reach && std::abs(y - lowY) < reach) return true;
            }
        return false;
    };
    const unsigned char night[3] = {10, 10, 28};
    for (const double at : {12.0, 30.0, 61.5}) {
        SCOPED_TRACE(at);
        const std::string name = "night_copies_" + std::to_string(int(at));
        const Shot shot{name.c_str(), "SimpleLevel", {{"levelbgnumber", std::to_string(kNightLevel)}}, "", 0.0};
        const Picture frame = screenshot(shot, "", at);
        ASSERT_EQ(frame.width, kWidth);
        ASSERT_EQ(frame.height, kHeight);
        int compared = 0, lit = 0, unlike = 0;
        for (float y = float(levelart::kLowerBottom) + 6; y < float(levelart::kLowerTop) - 6; y += 5)
            for (float x = 10; x < kWidth - 10; x += 5) {
                if (nearDifference(x, y)) continue;
                const unsigned char* low = frame.at(int(x), kHeight - 1 - int(y));
                const unsigned char* up = frame.at(int(x), kHeight - 1 - int(y + float(levelart::kCopyOffset)));
                ++compared;
                lit += !near(low, night);
                unlike += !near(low, up);
            }
        EXPECT_GT(lit, compared / 10) << "the torch lights too little to judge";
        EXPECT_LT(lit, compared * 9 / 10) << "the shade is missing";
        EXPECT_EQ(unlike, 0) << "of " << compared << " points, " << lit << " lit";
    }
}

// The picture zoomed 3x by the wheel about level 41's smallest difference, then that
// difference found by a tap on its magnified place: inside both windows each point shows the
// level picture's point the dump's zoom puts there, and the found marker shows magnified over
// it. Catches views drawn at the wrong place or scale, copies out of step, clipping off.
TEST_F(Screenshots, AZoomedPictureShowsWhatTheDumpSays) {
    const Shot shot{"zoom_3x", "SimpleLevel", {{"levelbgnumber", "41"}}, "", 0.0};
    const std::string script = "wait 0.6\nwheel 694 653 4.755\nwait 0.1\ntap 604 653\nwait 3\n";
    const double at = simulate(shot, script);
    auto* layer = dynamic_cast<SimpleLevel*>(session_->findNode("SimpleLevel"));
    ASSERT_NE(layer, nullptr);
    ASSERT_NEAR(layer->zoom.getScale(), 3.0f, 0.01f);
    ASSERT_TRUE(layer->Mark_Icon_Up[6]->isVisible()) << "the tap on the magnified place found it";
    const Picture frame = screenshot(shot, script, at);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    const Picture level = loadPng(std::string(QUILMORE_ASSET_DIR) + "/Level_41.png");
    const Picture marker = loadPng(std::string(QUILMORE_ASSET_DIR) + "/Mark_Icon_05.png");
    ASSERT_GT(level.width, 0);
    ASSERT_GT(marker.width, 0);
    const engine::Rect picture = layer->levelbg->getBoundingBox();
    int levelPoints = 0, markerPoints = 0;
    for (const engine::Rect& window : {PictureZoom::kUpperCopy, PictureZoom::kLowerCopy}) {
        for (float y = window.getMinY() + 14; y < window.getMaxY() - 14; y += 7) {
            for (float x = window.getMinX() + 14; x < window.getMaxX() - 14; x += 7) {
                const auto shownPoint = layer->zoom.toPicture(engine::Vec2(x, y));
                ASSERT_TRUE(shownPoint);
                const engine::Vec2 q = *shownPoint;
                const unsigned char* shown = frame.at(int(x), kHeight - 1 - int(y));
                bool onMarker = false;
                for (int i = 1; i <= 7; ++i) {
                    for (const engine::Sprite* m : {layer->Mark_Icon_Up[i], layer->Mark_Icon_Down[i]}) {
                        const engine::Rect box = m->getBoundingBox();
                        if (!box.containsPoint(q)) continue;
                        onMarker = true;
                        const int tx = int((q.x - box.getMinX()) / box.size.width * marker.width);
                        const int ty = int((box.getMaxY() - q.y) / box.size.height * marker.height);
                        if (m->isVisible() && steadyTexel(marker, tx, ty)) {
                            ++markerPoints;
                            EXPECT_TRUE(near(shown, marker.at(tx, ty))) << "marker at " << x << "," << y;
                        }
                    }
                }
                const int tx = int((q.x - picture.getMinX()) / picture.size.width * level.width);
                const int ty = int((picture.getMaxY() - q.y) / picture.size.height * level.height);
                if (onMarker || !steadyTexel(level, tx, ty)) continue;
                ++levelPoints;
                EXPECT_TRUE(near(shown, level.at(tx, ty)))
                    << "at " << x << "," << y << " (scene " << q.x << "," << q.y << "): shows " << int(shown[0])
                    << "," << int(shown[1]) << "," << int(shown[2]);
            }
        }
    }
    EXPECT_GT(levelPoints, 400);
    EXPECT_GT(markerPoints, 20) << "both magnified markers";
}

const Shot kShots[] = {
    {"splash", "", {}, "wait 1\n", 0.0},
    {"main_menu", "MainScene", {}, "wait 3\n", 0.0},
    {"chapter_select", "ChapterScene", {}, "wait 1\n", 0.0},
    {"level_select", "Chaptel1LevelScene", {{"chapterManage", "1"}}, "wait 1\n", 0.0},
    {"level_plain", "SimpleLevel", {{"levelbgnumber", "1"}}, "wait 2\n", 0.0, false, true},
    {"level_night", "SimpleLevel", {{"levelbgnumber", "4"}}, "wait 3\n", 0.0},
    {"level_rapid", "SimpleLevel", {{"levelbgnumber", "12"}}, "wait 4\n", 0.0},
    {"level_computer", "SimpleLevel", {{"levelbgnumber", "8"}}, "wait 4\n", 0.0},
    {"level_hard_panel", "SimpleLevel", {{"levelbgnumber", "20"}}, "wait 1\n", 0.0},
    {"pause_panel", "SimpleLevel", {{"levelbgnumber", "1"}}, "wait 1\ntapnode Pause_Button\n", 1.0},
    {"exit_popup", "SimpleLevel", {{"levelbgnumber", "1"}}, "wait 1\nkey back\n", 1.0},
    {"level_complete", "SimpleLevel", {{"levelbgnumber", "1"}}, "@level-won.sim", 2.0},
    {"level_failed", "SimpleLevel", {{"levelbgnumber", "1"}}, "@level-lost-lives.sim", 2.0},
    {"main_menu_with_ads", "MainScene", {}, "wait 2\n", 0.0, true},
    {"daily_screen", "DailyScene", {}, "wait 1\n", 0.0},
    {"daily_puzzle", "MainScene", {}, "wait 1\ntapnode dailyButton\nwait 1\ntapnode dailyPlayButton\n", 2.0},
    {"level_context_remade", "SimpleLevel", {{"levelbgnumber", "1"}}, "wait 2\n", 1.0, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Window, Screenshots, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& shot) { return std::string(shot.param.name); });

// The window program's screenshot with these options (besides the usual offscreen set-up);
// an empty picture when it fails.
Picture windowShot(const std::string& name, const std::string& arguments) {
    const std::filesystem::path folder(QUILMORE_SCREENSHOTS);
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / (name + ".png");
    std::filesystem::remove(png);
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                                "ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(QUILMORE_PROGRAM) + " " + arguments + " --screenshot " + png.string() +
                                " > " + (folder / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return loadPng(png.string());
}

bool sameColour(const unsigned char* a, const unsigned char* b) {
    return std::abs(int(a[0]) - int(b[0])) <= 2 && std::abs(int(a[1]) - int(b[1])) <= 2 &&
           std::abs(int(a[2]) - int(b[2])) <= 2;
}

// A landscape window shows, between black bars, exactly what a portrait window of the centred
// 3:4 box's size shows; the game is not stretched sideways.
TEST(WindowShapes, ALandscapeWindowShowsTheGameInACentredThreeByFourBox) {
    const std::string moment = " --start MainScene --at 1 --settings " + std::string(QUILMORE_SCREENSHOTS) + "/box.settings";
    const Picture wide = windowShot("landscape_1440x1080", "--frame 1440x1080" + moment);
    const Picture box = windowShot("box_810x1080", "--frame 810x1080" + moment);
    ASSERT_EQ(wide.width, 1440);
    ASSERT_EQ(wide.height, 1080);
    ASSERT_EQ(box.width, 810);
    ASSERT_EQ(box.height, 1080);
    const int left = (1440 - 810) / 2;
    const unsigned char black[3] = {0, 0, 0};
    int unlike = 0;
    int unblack = 0;
    for (int y = 0; y < 1080; ++y) {
        for (int x = 0; x < 1440; ++x) {
            if (x < left || x >= left + 810) {
                unblack += sameColour(wide.at(x, y), black) ? 0 : 1;
            } else {
                unlike += sameColour(wide.at(x, y), box.at(x - left, y)) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(unblack, 0) << "pixels of the bars beside the box are not black";
    EXPECT_EQ(unlike, 0) << "pixels of the box differ from the game in a window of the box's size";
}

// A progress file that cannot be written is said over the game, near its top, and only there:
// the frame is otherwise the one a writable file gives; a few seconds later it is gone.
TEST(WindowShapes, AnUnwritableProgressFileIsSaidInANoticeThatGoesAway) {
    const std::filesystem::path folder(QUILMORE_SCREENSHOTS);
    std::ofstream(folder / "notice.sim") << "wait 0.7\ntapnode Hint_Bulb\n";
    auto shot = [&](const std::string& name, const std::string& settings, double at) {
        std::filesystem::remove(folder / (name + ".settings"));
        std::ostringstream arguments;
        arguments << "--frame 768x1024 --start SimpleLevel --script " << (folder / "notice.sim").string()
                  << " --settings " << settings << " --at " << at;
        return windowShot(name, arguments.str());
    };
    const std::string writable = (folder / "notice_saved.settings").string();
    for (const double at : {1.5, 6.0}) {
        const Picture saved = shot("notice_saved", writable, at);
        const Picture unsaved = shot("notice_unsaved", "/proc/quilmore/settings", at);
        ASSERT_EQ(saved.width, kWidth);
        ASSERT_EQ(unsaved.width, kWidth);
        int differing = 0;
        int outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!sameColour(saved.at(x, y), unsaved.at(x, y))) {
                    ++differing;
                    // The notice's two lines are centred 124 rows below the top.
                    outside += (y < 80 || y > 170) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "at " << at << " s";
        if (at < 4.0) {
            EXPECT_GT(differing, 1000) << "no notice is shown at " << at << " s";
        } else {
            EXPECT_EQ(differing, 0) << "the notice is still shown at " << at << " s";
        }
    }
}

}  // namespace
