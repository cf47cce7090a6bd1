// The pause panel, the back key and the exit pop-up: what stops, what resumes, and a decided
// level staying decided.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Trace.h"

namespace {
Exit_PopUp_Ad_View* lastPopUp(const SimpleLevel& layer) {
    Exit_PopUp_Ad_View* found = nullptr;
    for (engine::Node* child : layer.getChildren()) {
        if (auto* popUp = dynamic_cast<Exit_PopUp_Ad_View*>(child)) {
            found = popUp;
        }
    }
    return found;
}

void pressNo(LevelPlayer& player) {
    Exit_PopUp_Ad_View* popUp = lastPopUp(player.play());
    ASSERT_NE(popUp, nullptr);
    player.tap(popUp->noButton->getParent()->convertToWorldSpace(popUp->noButton->getPosition()));
}
}  // namespace

// Catches a pause that lets the clock or the find feedback run on, or a resume that loses time.
TEST(LevelPause, PauseFreezesAndResumeContinuesTheClock) {
    LevelPlayer player(1);
    player.openPlay();
    player.wait(3.0);
    player.find(1);
    player.tapNode("Pause_Icon");
    const SimpleLevel& layer = player.play();
    EXPECT_TRUE(layer.pauselayer->isVisible());
    EXPECT_TRUE(engine::Runtime::get().isPaused());
    EXPECT_EQ(levelscenevar, 1);
    const int second = layer.second;
    player.wait(10.0);
    EXPECT_EQ(layer.second, second);
    EXPECT_TRUE(layer.Empty_Icon[1]->isVisible()) << "the find's slot change waits";
    player.find(2);
    EXPECT_FALSE(player.isFound(2));

    player.tapNode("Retry_Button");
    EXPECT_FALSE(layer.pauselayer->isVisible());
    EXPECT_EQ(levelscenevar, 0);
    EXPECT_EQ(layer.Retry_Button->getOpacity(), 254);
    player.wait(1.0);
    EXPECT_EQ(layer.second, second - 1);
    EXPECT_FALSE(layer.Empty_Icon[1]->isVisible());
}

// Catches a resume that opens play or starts the 1:30 clock where the pause found neither:
// during an intro, a rush round or its change, or after the level was decided.
TEST(LevelPause, ResumeRestoresOnlyWhatThePauseStopped) {
    struct Case {
        const char* name;
        int level;
        std::function<void(LevelPlayer&)> before;
        bool clockRuns;  // after the resume
    };
    const auto findAll = [](LevelPlayer& player) {
        player.openPlay();
        for (int i = 1; i <= 7; ++i) {
            player.find(i);
        }
    };
    for (const Case& c : std::vector<Case>{{"plain", 1, [](LevelPlayer& player) { player.openPlay(); }, true},
                                           {"intro", 40, [](LevelPlayer& player) { player.wait(1.0); }, false},
                                           {"rush round", 12, [](LevelPlayer& player) { player.openPlay(); }, false},
                                           {"rush round change", 12,
                                            [](LevelPlayer& player) {
                                                player.openPlay();
                                                player.find(1);
                                                player.wait(2.5);
                                            },
                                            false},
                                           {"decided", 1, findAll, false}}) {
        LevelPlayer player(c.level);
        c.before(player);
        const int playBefore = levelscenevar;
        player.tapNode("Pause_Icon");
        player.tapNode("Retry_Button");
        const SimpleLevel& layer = player.play();
        EXPECT_EQ(levelscenevar, playBefore) << c.name;
        EXPECT_EQ(layer.isScheduled(&SimpleLevel::CounterStart), c.clockRuns) << c.name;
        player.wait(5.0);
        if (c.level == 12) {
            EXPECT_FALSE(layer.isScheduled(&SimpleLevel::CounterStart)) << c.name;
            EXPECT_EQ(layer.minutelabel->getString(), "00") << c.name;
        }
        if (c.level == 1 && !c.clockRuns) {
            EXPECT_EQ(levelscenevar, 1) << c.name;
            EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelComplate"}) << c.name;
        }
    }
}

// Catches a second pause over the panel overwriting what the first one recorded.
TEST(LevelPause, PausingAgainOverThePanelKeepsTheFirstRecord) {
    LevelPlayer player(1);
    player.openPlay();
    player.tapNode("Pause_Icon");
    player.tapNode("Pause_Icon");
    EXPECT_EQ(player.play().Retry_Button->getOpacity(), 255);
    player.tapNode("Retry_Button");
    EXPECT_EQ(levelscenevar, 0);
    EXPECT_TRUE(player.play().isScheduled(&SimpleLevel::CounterStart));
    // A second touch on the used resume does nothing.
    player.tap(player.play().Retry_Button->getPosition());
    EXPECT_FALSE(player.play().pauselayer->isVisible());
}

// Catches the pop-up's No restarting the level behind a still-shown pause panel, whether the
// pop-up came from the panel's button or from the back key.
TEST(LevelPause, NoOverThePauseKeepsTheLevelPaused) {
    for (bool byBackKey : {false, true}) {
        LevelPlayer player(28);
        player.openPlay();
        player.tapNode("Pause_Icon");
        if (byBackKey) {
            player.back();
        } else {
            player.tapNode("pauseLevel_Screen_Button");
        }
        EXPECT_EQ(open_check, 1);
        EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"Exit_PopUp_Ad_View"});
        pressNo(player);
        EXPECT_EQ(open_check, 0);
        const SimpleLevel& layer = player.play();
        const int second = layer.second;
        player.wait(15.0);
        EXPECT_TRUE(engine::Runtime::get().isPaused()) << byBackKey;
        EXPECT_TRUE(layer.pauselayer->isVisible());
        EXPECT_EQ(layer.second, second) << byBackKey;
        EXPECT_EQ(layer.computerfound, 0) << "the opponent waits too";
        player.tapNode("Retry_Button");
        player.wait(1.0);
        EXPECT_EQ(layer.second, second - 1) << byBackKey;
    }
}

// Catches the back key not pausing play, or No not letting it go on.
TEST(LevelPause, BackKeyPausesUntilNo) {
    LevelPlayer player(1);
    player.openPlay();
    player.back();
    EXPECT_TRUE(engine::Runtime::get().isPaused());
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"Exit_PopUp_Ad_View"});
    player.back();
    EXPECT_EQ(overlaysShown(player.session()).size(), 1u) << "no second pop-up while one is open";
    const int second = player.play().second;
    pressNo(player);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    player.wait(1.0);
    EXPECT_EQ(player.play().second, second - 1);
    player.back();
    EXPECT_EQ(overlaysShown(player.session()).size(), 2u) << "a fresh pop-up each time";
}

// Catches No reopening a decided level, or a second overlay after it.
TEST(LevelPause, NoAfterTheDecisionLeavesItDecided) {
    LevelPlayer player(1);
    player.openPlay();
    const engine::Vec2 spot = player.emptySpot();
    for (int k = 0; k < 3; ++k) {
        player.tap(spot);
    }
    player.back();
    pressNo(player);
    player.tapNode("Pause_Icon");
    player.tapNode("Retry_Button");
    player.wait(3.0);
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_FALSE(player.play().isScheduled(&SimpleLevel::CounterStart));
    std::vector<std::string> results;
    for (const std::string& name : overlaysShown(player.session())) {
        if (name != "Exit_PopUp_Ad_View") {
            results.push_back(name);
        }
    }
    EXPECT_EQ(results, std::vector<std::string>{"LevelFailed"});
}
