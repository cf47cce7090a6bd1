// The loading screen: its percentage, its fixed six-second run into the play scene and the
// ads around it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "screens/loading_screen.h"
#include "tests/support/Clock.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
constexpr int kFirstTickFrame = 36;  // 0.5 s until the fill starts, then one 0.1 s tick
constexpr int kFramesPerTick = 6;
// Tick 51 at 5.6 s hands over 0.5 s later; the play scene runs from the next frame.
constexpr int kPlaySceneFrame = 367;

std::string percentText(int percent) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d%%", percent);
    return text;
}
}  // namespace

// Catches a percentage that is not right-aligned, skips a step, starts at the wrong time or
// is shown above 100, and a label or animation left up once the bar is full.
TEST(LoadingScreen, PercentageStepsByTwoUpTo100) {
    auto session = startSession("loading_screen");
    auto* loading = runningLayer<loading_screen>(*session);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->percentLabel->getString(), "0%");

    const std::vector<TextChange> changes = recordTextChanges(*session, *loading->percentLabel, kPlaySceneFrame - 3);
    ASSERT_EQ(changes.size(), 50u);
    for (int k = 1; k <= 50; ++k) {
        const TextChange& change = changes[std::size_t(k - 1)];
        EXPECT_EQ(change.frame, kFirstTickFrame + (k - 1) * kFramesPerTick) << "tick " << k;
        EXPECT_EQ(change.text, percentText(2 * k));
    }
    EXPECT_EQ(loading->progressBar->getPercentage(), 100.0f);
    EXPECT_FALSE(loading->percentLabel->isVisible());
    EXPECT_FALSE(loading->loadingSprite->isVisible());
}

// Catches a screen that touches can hold up or hurry, an interstitial asked for more than
// once or outside the rectangle-to-top banner change, and a more-games tap that leaves
// effects playing.
TEST(LoadingScreen, HandsOverToPlayAfterAboutSixSecondsWhateverIsTouched) {
    auto session = startSession("loading_screen");
    const std::vector<std::string> setUp = javaMethods(*session);
    ASSERT_GE(setUp.size(), 2u);
    EXPECT_EQ(setUp[0], "hideBanner");
    EXPECT_EQ(setUp[1], "showRectangleBanner");
    EXPECT_EQ(javaCalls(*session, "showRectangleBanner").front(), std::vector<int>{1});

    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(session->tapNode("moreGamesButton"));
        session->tap(384.0f, 512.0f);
        session->wait(1.0);
    }
    EXPECT_EQ(javaCalls(*session, "moreApps").size(), 5u);
    EXPECT_EQ(effectsPlayed(*session), std::vector<std::string>(5, "button_sound.mp3"));
    const auto effects = session->events("effect");
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e["op"] == "stopAll"; }), 5);
    EXPECT_EQ(session->sceneName(), "loading_screen");

    while (session->sceneName() == "loading_screen" && session->now() < 7.0) {
        session->frame();
    }
    const auto scenes = session->events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "SimpleLevel");
    EXPECT_NEAR(double(scenes.back()["t"]), kPlaySceneFrame / 60.0, 0.0005);

    const std::vector<std::string> methods = javaMethods(*session);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "interstitialAd"), 1);
    const auto interstitial = std::find(methods.begin(), methods.end(), "interstitialAd");
    ASSERT_NE(interstitial, methods.end());
    ASSERT_NE(interstitial, methods.begin());
    ASSERT_NE(interstitial + 1, methods.end());
    EXPECT_EQ(*(interstitial - 1), "rectangleBannerHide");
    EXPECT_EQ(*(interstitial + 1), "bannerAdTop");
}
