// The exit pop-up over a level: Yes leaves for chapter select, No lets play go on, more games
// keeps it open, its backdrop keeps every other touch from the level, and a pop-up opened over
// the pause panel leaves the level paused behind the panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
void pressOn(SimSession& session, const engine::Node* button) {
    const engine::Vec2 at = screenCentre(button);
    session.down(at.x, at.y);
}

// A plain level with its clock running, and the pop-up opened by the back key.
class ExitPopUp : public testing::Test {
protected:
    void SetUp() override {
        session.wait(2.0);
        session.back();
        auto popUps = childrenOf<Exit_PopUp_Ad_View>(level);
        ASSERT_EQ(popUps.size(), 1u);
        popUp = popUps.back();
    }

    LevelPlayer player{7};
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    Exit_PopUp_Ad_View* popUp = nullptr;
};
}  // namespace

// Catches a pop-up that leaves the level running, opens a second one on the back key, or asks
// for the wrong banners.
TEST_F(ExitPopUp, HoldsTheLevelStillWhileOpen) {
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(popUp->getLocalZOrder(), 500);
    EXPECT_EQ(javaCalls(session, "hideBanner").size(), 1u);
    const auto rectangle = javaCalls(session, "showRectangleBanner");
    ASSERT_EQ(rectangle.size(), 1u);
    EXPECT_EQ(rectangle[0], std::vector<int>{1});

    const std::string clock = level->secondlabel->getString();
    session.wait(5.0);
    session.back();
    EXPECT_EQ(level->secondlabel->getString(), clock);
    EXPECT_EQ(childrenOf<Exit_PopUp_Ad_View>(level).size(), 1u);
}

// Catches a backdrop that lets a touch through to the level: no find and no lost life.
TEST_F(ExitPopUp, BackdropSwallowsTouchesBetweenTheButtons) {
    tapOn(session, level->Mark_Icon_Up[1]);
    player.tap(player.emptySpot());
    EXPECT_FALSE(level->Mark_Icon_Up[1]->isVisible());
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(open_check, 1);
}

// Catches Yes waiting for the finger to lift, and a chapter select reached without the top
// banner, the music or a cleared open flag.
TEST_F(ExitPopUp, YesLeavesForChapterSelectAsSoonAsTheFingerGoesDown) {
    session.clearEvents();
    pressOn(session, popUp->yesButton);
    session.frame();
    EXPECT_EQ(session.sceneName(), "ChapterScene");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_TRUE(engine::Audio::isBackgroundMusicPlaying());
    // The pop-up's own calls come first, before chapter select asks for its banner.
    const auto calls = session.events("java");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "bannerAdTop");
    EXPECT_EQ(calls[1]["method"], "rectangleBannerHide");
}

// Catches No leaving the level paused or its parts in the way, and a next back key that
// cannot open a fresh pop-up.
TEST_F(ExitPopUp, NoLetsPlayGoOnAndTheNextBackKeyOpensAFreshOne) {
    const std::string clock = level->secondlabel->getString();
    pressOn(session, popUp->noButton);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_EQ(popUp->yesButton->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    EXPECT_EQ(popUp->backdropButton->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    session.up(0.0f, 0.0f);
    session.wait(1.0);
    EXPECT_NE(level->secondlabel->getString(), clock);

    // Touches reach the level again.
    tapOn(session, level->Mark_Icon_Up[1]);
    EXPECT_TRUE(level->Mark_Icon_Up[1]->isVisible());

    session.back();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(childrenOf<Exit_PopUp_Ad_View>(level).size(), 2u);
}

// Catches a pop-up that goes with its scene unanswered (nothing but a scene change can take it)
// leaving open_check at 1, so the back key is dead in every later level, or the music paused.
TEST_F(ExitPopUp, GoingWithItsSceneUnansweredGivesBackWhatItTook) {
    engine::Runtime::get().replaceScene(SimpleLevel::createScene());
    session.frame();
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(engine::Audio::isBackgroundMusicPlaying());
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    session.wait(1.0);
    session.back();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(childrenOf<Exit_PopUp_Ad_View>(&player.play()).size(), 1u);
}

// Catches a more-games button that works once only or closes the pop-up.
TEST_F(ExitPopUp, MoreGamesAsksForThePageOnEveryPress) {
    tapOn(session, popUp->moreGamesButton);
    session.wait(0.4);  // later than a double tap, which would be one press
    tapOn(session, popUp->moreGamesButton);
    EXPECT_EQ(javaCalls(session, "moreApps").size(), 2u);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(session.sceneName(), "SimpleLevel");
    EXPECT_TRUE(engine::Runtime::get().isPaused());
}

// Catches No over the pause panel resuming the level behind the still-shown panel: the clock
// must wait for the panel's own resume.
TEST(ExitPopUpOverPausePanel, NoLeavesTheLevelPausedUntilThePanelResumes) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(2.0);
    tapOn(session, level->Pause_Icon);
    ASSERT_TRUE(level->pauselayer->isVisible());
    tapOn(session, level->pauseLevel_Screen_Button);
    auto popUps = childrenOf<Exit_PopUp_Ad_View>(level);
    ASSERT_EQ(popUps.size(), 1u);

    const std::string clock = level->secondlabel->getString();
    tapOn(session, popUps[0]->noButton);
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(engine::Runtime::get().isPaused());
    EXPECT_TRUE(level->pauselayer->isVisible());
    session.wait(3.0);
    EXPECT_EQ(level->secondlabel->getString(), clock);

    tapOn(session, level->Retry_Button);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_FALSE(level->pauselayer->isVisible());
    session.wait(1.0);
    EXPECT_NE(level->secondlabel->getString(), clock);
}
