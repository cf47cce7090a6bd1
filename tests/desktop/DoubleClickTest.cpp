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

#include "inspect/SimDump.h"
#include "state/GameState.h"
#include "tests/desktop/XWindowLevel.h"

namespace {

using xwindow::LevelOne;
using xwindow::mouse;
using xwindow::moveTo;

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
