// The main menu: the buttons' slides and sounds, the title's wipe, and the once-only Play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/MainScene.h"
#include "tests/screens/ScreenSession.h"

// Catches slides that start from or end at the wrong place, a more-games slide that does not
// wait its half second, missing or mistimed slide sounds, and a title that wipes at the wrong time.
TEST(MainMenu, ButtonsSlideInWithTheirSoundsWhileTheTitleWipes) {
    auto session = startSession("MainScene");
    auto* menu = runningScreen<MainScene>(*session);
    ASSERT_NE(menu, nullptr);
    const engine::Vec2 playRest(375.599182f, 404.732483f);
    const engine::Vec2 moreRest(661.199036f, 84.732643f);
    EXPECT_EQ(menu->playButton->getPosition(), engine::Vec2(playRest.x - 500.0f, playRest.y));
    EXPECT_EQ(menu->moreGamesButton->getPosition(), engine::Vec2(moreRest.x, moreRest.y - 500.0f));

    session->wait(0.5);
    EXPECT_EQ(menu->playButton->getPosition(), playRest);
    EXPECT_EQ(menu->moreGamesButton->getPosition().y, moreRest.y - 500.0f);
    EXPECT_EQ(menu->title->getPercentage(), 0.0f);

    session->wait(0.5);
    EXPECT_EQ(menu->moreGamesButton->getPosition(), moreRest);

    session->wait(1.5);
    EXPECT_EQ(menu->title->getPercentage(), 100.0f);
    EXPECT_EQ(menu->title->getOpacity(), 255);
    session->wait(0.5);
    EXPECT_LT(menu->title->getOpacity(), 255) << "the title breathes once it is shown";

    std::vector<double> slideSounds;
    for (const auto& event : session->events("effect")) {
        if (event["op"] == "play" && event["file"] == "panel_come.mp3") {
            slideSounds.push_back(event["t"]);
        }
    }
    ASSERT_EQ(slideSounds.size(), 2u);
    EXPECT_NEAR(slideSounds[1] - slideSounds[0], 0.5, 1e-9);
    EXPECT_LE(slideSounds[0], 1.0 / 60.0 + 1e-9);
}

// Catches a Play button without its once-only guard: two taps in the same frame must ask
// for one chapter select and click once.
TEST(MainMenu, PlayAnswersOnlyOnce) {
    auto session = startSession("MainScene");
    session->wait(0.6);
    session->clearEvents();
    for (int tap = 0; tap < 2; ++tap) {
        session->down(375.6f, 404.7f);
        session->up(375.6f, 404.7f);
    }
    auto* menu = runningScreen<MainScene>(*session);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->playButton->getOpacity(), 254);
    EXPECT_EQ(effectsPlayed(*session), std::vector<std::string>{"button_touch.mp3"});
    session->frame();
    EXPECT_EQ(scenesShown(*session), std::vector<std::string>{"ChapterScene"});
}
