// The splash screen: the count's ticks, the buttons that arrive once it is done, and where
// they lead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/Devive_Vavive_Daririd.h"
#include "tests/support/Clock.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
constexpr int kFramesPerTick = 6;  // 0.1 s at 60 frames a second
constexpr int kFirstTickFrame = 156;  // 2.6 s: the title has turned (2.5 s), then one tick interval
}  // namespace

// Catches a count that starts late or early, skips or repeats a step, runs past 100 or keeps
// the bar and the count apart.
TEST(Splash, CountAndBarStepByTwoOnEachTickUpTo100) {
    auto session = startSession("");
    auto* splash = runningLayer<Devive_Vavive_Daririd>(*session);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->percentLabel->getString(), "0");

    const std::vector<TextChange> changes =
        recordTextChanges(*session, *splash->percentLabel, kFirstTickFrame + 52 * kFramesPerTick,
                          [splash] { return splash->progressBar->getPercentage(); });
    ASSERT_EQ(changes.size(), 50u);
    for (int k = 1; k <= 50; ++k) {
        const TextChange& change = changes[std::size_t(k - 1)];
        EXPECT_EQ(change.frame, kFirstTickFrame + (k - 1) * kFramesPerTick) << "tick " << k;
        EXPECT_EQ(change.text, std::to_string(2 * k));
        EXPECT_EQ(change.also, float(2 * k)) << "the bar at tick " << k;
    }
    EXPECT_FALSE(splash->percentLabel->isVisible());
    EXPECT_EQ(splash->shownPercent, 100);
}

// Catches buttons that answer before they have arrived, or a Play that skips the alert ad,
// its sound or the main menu.
TEST(Splash, ButtonsAnswerOnceTheyHaveArrived) {
    auto session = startSession("");
    session->wait(3.0);
    session->tap(367.0f, 118.2f);
    session->tap(641.6f, 118.6f);
    EXPECT_TRUE(javaCalls(*session, "ShowAlertAD").empty());
    EXPECT_TRUE(javaCalls(*session, "moreApps").empty());
    EXPECT_EQ(session->sceneName(), "Devive_Vavive_Daririd");

    // Tick 51 at about 7.6 s brings the buttons in over 1.0 s.
    session->wait(6.0);
    auto* splash = runningLayer<Devive_Vavive_Daririd>(*session);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->playButton->getPosition(), engine::Vec2(367.0f, 118.200226f));
    EXPECT_EQ(splash->moreGamesButton->getPosition(), engine::Vec2(641.619812f, 118.600197f));

    session->clearEvents();
    ASSERT_TRUE(session->tapNode("playButton"));
    EXPECT_EQ(javaCalls(*session, "ShowAlertAD").size(), 1u);
    EXPECT_EQ(effectsPlayed(*session).front(), "button_sound.mp3");
    EXPECT_EQ(session->sceneName(), "MainScene");
}
