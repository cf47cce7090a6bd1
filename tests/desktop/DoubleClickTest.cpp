// A player's mouse on the game in a real X window: a double-click on a difference is one find,
// not a find and then a wrong tap on the marker it just showed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "level/LevelLayout.h"
#include "state/GameState.h"
#include "tools/desktop/DesktopSession.h"
#include "inspect/SimDump.h"
#include "inspect/SimScreens.h"

namespace {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 800;

// Level 1 in a portrait window, open for finds.
class LevelOne {
public:
    LevelOne() : settings_(std::filesystem::temp_directory_path() / ("quilmore-x11-" + std::to_string(::getpid()))) {
        std::filesystem::remove(settings_);
        DesktopOptions options;
        options.game.frame = engine::Size(float(kWindowWidth), float(kWindowHeight));
        options.game.startClass = "SimpleLevel";
        options.game.settingsFile = settings_.string();
        session_ = std::make_unique<DesktopSession>(options);
    }
    ~LevelOne() {
        session_.reset();
        std::filesystem::remove(settings_);
    }

    bool start() {
        std::string error;
        if (!session_->start(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        session_->wait(0.8);
        return SDL_GL_GetCurrentWindow() != nullptr;
    }

    DesktopSession& session() { return *session_; }

    // Where a difference's upper marker is on the screen, in X's pixels.
    std::pair<int, int> onScreen(int difference) const {
        const DifferenceLayout& place = levelLayoutFor(1)->differences[std::size_t(difference - 1)];
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &left, &top);
        return {left + int((place.a.x + place.dx) / 768.0 * kWindowWidth),
                top + int((1024.0 - place.a.y) / 1024.0 * kWindowHeight)};
    }

private:
    std::filesystem::path settings_;
    std::unique_ptr<DesktopSession> session_;
};

// Runs xdotool with these commands on the test's display, then lets the game take the events.
void mouse(DesktopSession& session, const std::string& commands) {
    ASSERT_EQ(std::system(("xdotool " + commands).c_str()), 0) << "xdotool " << commands;
    session.wait(0.3);
}

std::string moveTo(const std::pair<int, int>& point) {
    return "mousemove " + std::to_string(point.first) + " " + std::to_string(point.second) + " ";
}

// A double-click on a difference finds it and costs nothing, while a second click well after
// the double-click time is a tap of its own (on the shown marker: a wrong one), and quick
// clicks on two differences apart find both.
TEST(DoubleClick, IsOnePressWhileOtherClicksStayTheirOwn) {
    struct Case {
        const char* name;
        std::vector<int> differences;  // clicked in turn
        bool twiceEach;                // a double-click on each
        bool secondClickLate;          // the same difference clicked again a second later
        int found;
        int lives;
    };
    const Case cases[] = {
        {"a double-click", {1}, true, false, 1, 3},
        {"a second click a second later", {1}, false, true, 1, 2},
        {"quick clicks on two differences", {1, 4}, false, false, 2, 3},
    };
    for (const Case& c : cases) {
        LevelOne level;
        ASSERT_TRUE(level.start()) << c.name;
        std::string commands;
        for (const int difference : c.differences) {
            commands += moveTo(level.onScreen(difference)) + (c.twiceEach ? "click --repeat 2 --delay 80 1 " : "click 1 ");
        }
        mouse(level.session(), commands);
        if (c.secondClickLate) {
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            mouse(level.session(), "click 1");
        }
        EXPECT_EQ(findobject, c.found) << c.name;
        EXPECT_EQ(healthmanage, c.lives) << c.name;
    }
}

// Every difference of level 1 double-clicked, as a desktop player does by habit, wins the
// level with every life left.
TEST(DoubleClick, EveryDifferenceOfLevelOneDoubleClickedWinsTheLevel) {
    LevelOne level;
    ASSERT_TRUE(level.start());
    for (int difference = 1; difference <= kDifferencesPerLevel; ++difference) {
        mouse(level.session(), moveTo(level.onScreen(difference)) + "click --repeat 2 --delay 80 1");
        EXPECT_EQ(findobject, difference);
        EXPECT_EQ(healthmanage, 3) << "after difference " << difference;
    }
    level.session().wait(1.5);
    EXPECT_NE(findVisibleNode(shownScene(), "LevelComplate"), nullptr);
}

}  // namespace
