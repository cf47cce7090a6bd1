// The exit pop-up over a level: Yes leaves for chapter select, No lets play go on, more games
// keeps it open, its backdrop keeps every other touch from the level, and a pop-up opened over
// the pause panel leaves the level paused behind the panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "state/GameState.h"
#include "tests/level/mode_support.h"

namespace {
// A plain level with its clock running, and the pop-up opened by the back key.
struct OpenPopUp {
    std::unique_ptr<SimSession> session;
    SimpleLevel* level = nullptr;
    Exit_PopUp_Ad_View* popUp = nullptr;
};

OpenPopUp openByBackKey() {
    OpenPopUp open{startLevel(7)};
    open.level = playLayer(*open.session);
    open.session->wait(2.0);
    open.session->back();
    auto popUps = childrenOf<Exit_PopUp_Ad_View>(open.level);
    open.popUp = popUps.empty() ? nullptr : popUps.back();
    return open;
}

void pressOn(SimSession& session, const engine::Node* button) {
    const engine::Vec2 at = screenCentre(button);
    session.down(at.x, at.y);
}
}  // namespace

// Catches a pop-up that leaves the level running, opens a second one on the back key, or asks
// for the wrong banners.
TEST(ExitPopUp, HoldsTheLevelStillWhileOpen) {
    OpenPopUp open = openByBackKey();
    ASSERT_NE(open.popUp, nullptr);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(open.popUp->getLocalZOrder(), 500);
    EXPECT_EQ(javaCallsOf(*open.session, "hideBanner").size(), 1u);
    const auto rectangle = javaCallsOf(*open.session, "showRectangleBanner");
    ASSERT_EQ(rectangle.size(), 1u);
    EXPECT_EQ(rectangle[0]["args"], nlohmann::json::array({1}));

    const std::string clock = open.level->secondlabel->getString();
    open.session->wait(5.0);
    open.session->back();
    EXPECT_EQ(open.level->secondlabel->getString(), clock);
    EXPECT_EQ(childrenOf<Exit_PopUp_Ad_View>(open.level).size(), 1u);
}

// Catches a backdrop that lets a touch through to the level: no find and no lost life.
TEST(ExitPopUp, BackdropSwallowsTouchesBetweenTheButtons) {
    OpenPopUp open = openByBackKey();
    ASSERT_NE(open.popUp, nullptr);
    tapOn(*open.session, open.level->Mark_Icon_Up[1]);
    open.session->tap(384.0f, 512.0f);
    EXPECT_FALSE(open.level->Mark_Icon_Up[1]->isVisible());
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(open_check, 1);
}

// Catches Yes waiting for the finger to lift, and a chapter select reached without the top
// banner, the music or a cleared open flag.
TEST(ExitPopUp, YesLeavesForChapterSelectAsSoonAsTheFingerGoesDown) {
    OpenPopUp open = openByBackKey();
    ASSERT_NE(open.popUp, nullptr);
    open.session->clearEvents();
    pressOn(*open.session, open.popUp->yesButton);
    open.session->frame();
    EXPECT_EQ(open.session->sceneName(), "ChapterScene");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_TRUE(engine::Audio::isBackgroundMusicPlaying());
    // The pop-up's own calls come first, before chapter select asks for its banner.
    const auto calls = open.session->events("java");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "bannerAdTop");
    EXPECT_EQ(calls[1]["method"], "rectangleBannerHide");
}

// Catches No leaving the level paused or its parts in the way, and a next back key that
// cannot open a fresh pop-up.
TEST(ExitPopUp, NoLetsPlayGoOnAndTheNextBackKeyOpensAFreshOne) {
    OpenPopUp open = openByBackKey();
    ASSERT_NE(open.popUp, nullptr);
    const std::string clock = open.level->secondlabel->getString();
    pressOn(*open.session, open.popUp->noButton);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_EQ(open.popUp->yesButton->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    EXPECT_EQ(open.popUp->backdropButton->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    open.session->up(0.0f, 0.0f);
    open.session->wait(1.0);
    EXPECT_NE(open.level->secondlabel->getString(), clock);

    // Touches reach the level again.
    tapOn(*open.session, open.level->Mark_Icon_Up[1]);
    EXPECT_TRUE(open.level->Mark_Icon_Up[1]->isVisible());

    open.session->back();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(childrenOf<Exit_PopUp_Ad_View>(open.level).size(), 2u);
}

// Catches a more-games button that works once only or closes the pop-up.
TEST(ExitPopUp, MoreGamesAsksForThePageOnEveryPress) {
    OpenPopUp open = openByBackKey();
    ASSERT_NE(open.popUp, nullptr);
    tapOn(*open.session, open.popUp->moreGamesButton);
    tapOn(*open.session, open.popUp->moreGamesButton);
    EXPECT_EQ(javaCallsOf(*open.session, "moreApps").size(), 2u);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(open.session->sceneName(), "SimpleLevel");
    EXPECT_TRUE(engine::Runtime::get().isPaused());
}

// Catches No over the pause panel resuming the level behind the still-shown panel: the clock
// must wait for the panel's own resume.
TEST(ExitPopUp, NoOverThePausePanelLeavesTheLevelPausedUntilThePanelResumes) {
    auto session = startLevel(7);
    SimpleLevel* level = playLayer(*session);
    session->wait(2.0);
    tapOn(*session, level->Pause_Icon);
    ASSERT_TRUE(level->pauselayer->isVisible());
    tapOn(*session, level->pauseLevel_Screen_Button);
    auto popUps = childrenOf<Exit_PopUp_Ad_View>(level);
    ASSERT_EQ(popUps.size(), 1u);

    const std::string clock = level->secondlabel->getString();
    tapOn(*session, popUps[0]->noButton);
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(engine::Runtime::get().isPaused());
    EXPECT_TRUE(level->pauselayer->isVisible());
    session->wait(3.0);
    EXPECT_EQ(level->secondlabel->getString(), clock);

    tapOn(*session, level->Retry_Button);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_FALSE(level->pauselayer->isVisible());
    session->wait(1.0);
    EXPECT_NE(level->secondlabel->getString(), clock);
}
