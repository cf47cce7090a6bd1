// The main menu: the buttons' slides and sounds, the title's wipe, and the once-only Play.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "screens/MainScene.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
void expectAt(const engine::Node* node, const engine::Vec2& point) {
    EXPECT_FLOAT_EQ(node->getPositionX(), point.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), point.y);
}
}  // namespace

// Catches slides that start from or end at the wrong place, a more-games slide that does not
// wait its half second, missing or mistimed slide sounds, and a title that wipes at the wrong time.
TEST(MainMenu, ButtonsSlideInWithTheirSoundsWhileTheTitleWipes) {
    auto session = startSession("MainScene");
    auto* menu = runningLayer<MainScene>(*session);
    ASSERT_NE(menu, nullptr);
    const engine::Vec2 playRest(375.599182f, 404.732483f);
    const engine::Vec2 moreRest(661.199036f, 84.732643f);
    EXPECT_EQ(menu->playButton->getPosition(), engine::Vec2(playRest.x - 500.0f, playRest.y));
    EXPECT_EQ(menu->moreGamesButton->getPosition(), engine::Vec2(moreRest.x, moreRest.y - 500.0f));

    session->wait(0.5);
    expectAt(menu->playButton, playRest);
    expectAt(menu->moreGamesButton, engine::Vec2(moreRest.x, moreRest.y - 500.0f));
    EXPECT_NEAR(menu->title->getPercentage(), 0.0f, 1e-4f);

    session->wait(0.5);
    expectAt(menu->moreGamesButton, moreRest);

    session->wait(1.5);
    EXPECT_FLOAT_EQ(menu->title->getPercentage(), 100.0f);
    EXPECT_EQ(menu->title->getOpacity(), 255);
    session->wait(0.5);
    EXPECT_LT(menu->title->getOpacity(), 255) << "the title breathes once it is shown";

    std::vector<double> slideSounds;
    for (const auto& event : session->events("effect")) {
        if (event["op"] == "play" && event["file"] == "panel_come.mp3") {
            slideSounds.push_back(event["t"]);
        }
    }
    // Play's sound on the first frame after set-up, more games' half a second after set-up.
    EXPECT_EQ(slideSounds, (std::vector<double>{0.017, 0.5}));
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
    auto* menu = runningLayer<MainScene>(*session);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->playButton->getOpacity(), 254);
    EXPECT_EQ(effectsPlayed(*session), std::vector<std::string>{"button_touch.mp3"});
    session->frame();
    EXPECT_EQ(scenesShown(*session), std::vector<std::string>{"ChapterScene"});
}
