// The back key on each screen, and the more-games buttons that every screen offers.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
struct BackCase {
    const char* screen;
    bool ends;
    const char* sceneAfter;
};

class BackKey : public testing::TestWithParam<BackCase> {};
}  // namespace

// Catches a back key that ends the program where it should go back or be ignored, or that
// leaves the splash and the main menu running.
TEST_P(BackKey, EndsGoesBackOrIsIgnoredByScreen) {
    const BackCase c = GetParam();
    auto session = startSession(c.screen);
    session->wait(1.0);
    session->back();
    session->frame();
    EXPECT_EQ(programEnded(*session), c.ends);
    EXPECT_EQ(session->ended(), c.ends);
    if (!c.ends) {
        EXPECT_EQ(session->sceneName(), c.sceneAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         testing::Values(BackCase{"Devive_Vavive_Daririd", true, ""}, BackCase{"MainScene", true, ""},
                                         BackCase{"ChapterScene", false, "MainScene"},
                                         BackCase{"Chaptel1LevelScene", false, "Chaptel1LevelScene"},
                                         BackCase{"loading_screen", false, "loading_screen"}),
                         [](const testing::TestParamInfo<BackCase>& p) { return std::string(p.param.screen); });

namespace {
struct MoreGamesCase {
    const char* screen;
    double arrival;  // seconds until the button can be reached
    const char* click;
};

class MoreGames : public testing::TestWithParam<MoreGamesCase> {};
}  // namespace

// Catches a more-games button given a once-only guard, one that clicks the wrong sound, or one
// that leaves its screen.
TEST_P(MoreGames, OpensThePageOnEveryTap) {
    const MoreGamesCase c = GetParam();
    auto session = startSession(c.screen);
    session->wait(c.arrival);
    session->clearEvents();
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(session->tapNode("moreGamesButton"));
        session->wait(0.4);  // later than a double tap, which would be one press
    }
    EXPECT_EQ(javaCalls(*session, "moreApps").size(), 3u);
    EXPECT_EQ(effectsPlayed(*session), std::vector<std::string>(3, c.click));
    EXPECT_EQ(session->sceneName(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, MoreGames,
                         testing::Values(MoreGamesCase{"Devive_Vavive_Daririd", 9.0, "button_sound.mp3"},
                                         MoreGamesCase{"MainScene", 1.0, "button_touch.mp3"},
                                         MoreGamesCase{"ChapterScene", 0.0, "button_touch.mp3"},
                                         MoreGamesCase{"Chaptel1LevelScene", 0.0, "button_touch.mp3"},
                                         MoreGamesCase{"loading_screen", 0.0, "button_sound.mp3"}),
                         [](const testing::TestParamInfo<MoreGamesCase>& p) {
                             return std::string(p.param.screen);
                         });
