// The level-complete overlay: what a win saves, the stars and their sounds, the celebration,
// and where its buttons lead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/LevelComplate.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
// Lays the overlay over a plain level as a won level does.
LevelComplate* showComplete(LevelPlayer& player) {
    SimpleLevel* level = &player.play();
    level->callLevel(1);
    auto overlays = childrenOf<LevelComplate>(level);
    return overlays.empty() ? nullptr : overlays.back();
}

struct UnlockCase {
    int level;
    int lock;
    int savedLock;
    bool nextShown;
};

class CompleteUnlock : public testing::TestWithParam<UnlockCase> {};

struct HintCase {
    int before;
    int after;
    bool saved;
};

class CompleteHintAward : public testing::TestWithParam<HintCase> {};

struct StarCase {
    int rating;
    std::vector<double> starSounds;  // seconds after the overlay appears
};

class CompleteStars : public testing::TestWithParam<StarCase> {};

struct BestRatingCase {
    int saved;   // under "LevelStars_7" before the win; -1: no such key (a file from before ratings)
    int rating;  // starmanage at the win
    int kept;    // under "LevelStars_7" after it; -1: still no key
    bool written;
};

class CompleteBestRating : public testing::TestWithParam<BestRatingCase> {};
}  // namespace

// Catches an unlock that opens a level on a replay, misses the newest one, is not saved, saves
// a level past 51, or depends on level select having set its store; and a next-level button
// after level 50.
TEST_P(CompleteUnlock, OpensTheNextLevelOnlyWhenTheNewestIsWon) {
    const UnlockCase c = GetParam();
    LevelPlayer player(c.level, {{"locknumber", std::to_string(c.lock)}});
    SimSession& session = player.session();
    // Level select was never visited, so it set no store.
    ASSERT_EQ(LockUseeD, nullptr);
    session.clearEvents();
    LevelComplate* overlay = showComplete(player);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(locknumber, c.savedLock);
    EXPECT_EQ(storedValues(player.session(), "LevelnumberString"), std::vector<int>{c.savedLock});
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("LevelnumberString", 0), c.savedLock);
    EXPECT_EQ(overlay->nextButton->isVisible(), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(ByLevel, CompleteUnlock,
                         testing::Values(UnlockCase{7, 7, 8, true}, UnlockCase{3, 8, 8, true},
                                         UnlockCase{49, 49, 50, true}, UnlockCase{50, 50, 51, false},
                                         UnlockCase{5, 99, 51, true}));

// Catches a win that overwrites saved progress with the start value still in memory, when play
// was reached without level select reading the store.
TEST(LevelComplete, NeverSavesLessProgressThanTheStoreHolds) {
    LevelPlayer player(1);
    engine::Settings::getInstance()->setIntegerForKey("LevelnumberString", 30);
    ASSERT_EQ(locknumber, 1);
    ASSERT_NE(showComplete(player), nullptr);
    EXPECT_EQ(locknumber, 30);
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("LevelnumberString", 0), 30);
}

// Catches an award that lifts the stock above 20 or leaves it below 0, skips saving, or saves
// when nothing changed, also when the play layer's store was never set.
TEST_P(CompleteHintAward, AddsTwoHintsWhileTheStockStaysAtTwentyOrBelow) {
    const HintCase c = GetParam();
    LevelPlayer player(7);
    SimSession& session = player.session();
    hintCurrentValue = c.before;
    HintUseeD = nullptr;
    session.clearEvents();
    ASSERT_NE(showComplete(player), nullptr);
    EXPECT_EQ(hintCurrentValue, c.after);
    EXPECT_EQ(storedValues(player.session(), "HintScore"), c.saved ? std::vector<int>{c.after} : std::vector<int>{});
    if (c.saved) {
        EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", 0), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(ByStock, CompleteHintAward,
                         testing::Values(HintCase{5, 7, true}, HintCase{18, 20, true}, HintCase{19, 19, false},
                                         HintCase{20, 20, false},
                                         HintCase{-3, 0, true}));

// Catches a star shown above the rating, a star or its sound out of step, and a celebration
// that depends on the rating.
TEST_P(CompleteStars, AwardsOneStarPerRatingPointWithItsSoundAsItLands) {
    const StarCase c = GetParam();
    LevelPlayer player(7);
    SimSession& session = player.session();
    starmanage = c.rating;
    session.clearEvents();
    const double shown = session.now();
    LevelComplate* overlay = showComplete(player);
    ASSERT_NE(overlay, nullptr);
    session.wait(3.0);

    std::vector<double> starSounds;
    for (double t : effectTimes(session, "starthorow.mp3")) {
        starSounds.push_back(t - shown);
    }
    ASSERT_EQ(starSounds.size(), c.starSounds.size());
    for (std::size_t k = 0; k < starSounds.size(); ++k) {
        EXPECT_NEAR(starSounds[k], c.starSounds[k], 1e-3) << "star " << k + 1;
    }
    engine::Sprite* stars[] = {overlay->star1, overlay->star2, overlay->star3};
    for (int k = 1; k <= 3; ++k) {
        const bool awarded = k <= int(c.starSounds.size());
        EXPECT_FLOAT_EQ(stars[k - 1]->getScale(), awarded ? 1.0f : 0.0f) << "star " << k;
        EXPECT_FLOAT_EQ(stars[k - 1]->getRotation(), awarded ? 720.0f : 0.0f) << "star " << k;
    }
    ASSERT_EQ(effectTimes(session, "win_stage_music.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "win_stage_music.mp3")[0] - shown, 2.0, 1e-3);
    ASSERT_EQ(effectTimes(session, "pop_up_open.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "pop_up_open.mp3")[0] - shown, kFrame, 1e-3);
    EXPECT_FLOAT_EQ(overlay->panelLayer->getScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ByRating, CompleteStars,
                         testing::Values(StarCase{0, {}}, StarCase{1, {1.5}}, StarCase{2, {1.5, 2.0}},
                                         StarCase{3, {1.5, 2.0, 2.5}}, StarCase{4, {}}));

// Catches a sparkle made at the wrong moment or place, or one that stays in the overlay
// after it has died out.
TEST(LevelComplete, SparkleComesAtTwoSecondsAndLeavesWhenFinished) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    LevelComplate* overlay = showComplete(player);
    ASSERT_NE(overlay, nullptr);
    session.wait(2.0 - kFrame);
    EXPECT_EQ(overlay->sparkle.get(), nullptr);
    session.frame();
    ASSERT_NE(overlay->sparkle.get(), nullptr);
    EXPECT_EQ(overlay->sparkle->getParent(), overlay);
    EXPECT_EQ(overlay->sparkle->getName(), "successSparkle_fullScreen.plist");
    EXPECT_EQ(overlay->sparkle->getPosition(), engine::Vec2(384.0f, 512.0f));
    EXPECT_FLOAT_EQ(overlay->sparkle->getScale(), 0.5f);
    EXPECT_EQ(overlay->sparkle->getLocalZOrder(), 100);

    session.wait(10.0);
    EXPECT_EQ(overlay->sparkle->getParent(), nullptr);
    EXPECT_EQ(childNamed(overlay, "successSparkle_fullScreen.plist"), nullptr);
}

// Catches a next-level button that does not raise the level before the loading screen.
TEST(LevelComplete, NextLevelRaisesTheLevelAndRunsTheLoadingScreen) {
    LevelPlayer player(12);
    SimSession& session = player.session();
    LevelComplate* overlay = showComplete(player);
    ASSERT_NE(overlay, nullptr);
    session.wait(0.6);
    tapOn(session, overlay->nextButton);
    EXPECT_EQ(levelbgnumber, 13);
    EXPECT_EQ(session.sceneName(), "loading_screen");
}

// Catches a level screen reached without the slide from the top, or with a slide of the
// wrong length.
TEST(LevelComplete, LevelScreenSlidesInFromTheTopOverOneSecond) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    LevelComplate* overlay = showComplete(player);
    ASSERT_NE(overlay, nullptr);
    session.wait(0.6);
    const engine::Vec2 at = screenCentre(overlay->levelScreenButton);
    session.down(at.x, at.y);
    session.frame();
    auto* slide = dynamic_cast<engine::SlideInFromTop*>(engine::Runtime::get().getRunningScene());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 1.0f);
    ASSERT_FALSE(slide->getIncoming()->getChildren().empty());
    EXPECT_NE(dynamic_cast<Chaptel1LevelScene*>(slide->getIncoming()->getChildren().front()), nullptr);
    engine::Scene* incoming = slide->getIncoming();
    EXPECT_NEAR(incoming->getPositionY(), 1024.0f * (1.0f - float(kFrame)), 1e-3f);
    session.wait(0.5 - kFrame);
    EXPECT_NEAR(incoming->getPositionY(), 512.0f, 1e-3f);
    session.wait(0.5);
    EXPECT_EQ(engine::Runtime::get().getRunningScene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getPositionY(), 0.0f);
}

// Catches a rating saved over a better one, a worse or out-of-range rating written at all, a
// key written for every win, and a win that needs the key to exist.
TEST_P(CompleteBestRating, SavesTheLevelsRatingOnlyWhenTheWinBeatsIt) {
    const BestRatingCase c = GetParam();
    LevelPlayer player(7);
    SimSession& session = player.session();
    engine::Settings* store = engine::Settings::getInstance();
    if (c.saved >= 0) {
        store->setIntegerForKey("LevelStars_7", c.saved);
    }
    starmanage = c.rating;
    session.clearEvents();
    ASSERT_NE(showComplete(player), nullptr);
    EXPECT_EQ(storedValues(session, "LevelStars_7"), c.written ? std::vector<int>{c.kept} : std::vector<int>{});
    EXPECT_EQ(store->hasKey("LevelStars_7"), c.kept >= 0);
    if (c.kept >= 0) {
        EXPECT_EQ(store->getIntegerForKey("LevelStars_7", 0), c.kept);
    }
    EXPECT_FALSE(store->hasKey("LevelStars_8")) << "only the level won";
}

INSTANTIATE_TEST_SUITE_P(BySavedAndWon, CompleteBestRating,
                         testing::Values(BestRatingCase{-1, 2, 2, true}, BestRatingCase{1, 3, 3, true},
                                         BestRatingCase{2, 2, 2, false}, BestRatingCase{3, 1, 3, false},
                                         BestRatingCase{-1, 0, -1, false}, BestRatingCase{-1, 4, -1, false},
                                         BestRatingCase{9, 3, 9, false}, BestRatingCase{-5, 1, 1, true}));

// Catches a hint badge beneath the overlay that still shows the stock from before the win's
// award, which the overlay has already saved.
TEST(LevelComplete, TheHintBadgeBeneathShowsTheStockAfterTheAward) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    hintCurrentValue = 5;
    ASSERT_NE(showComplete(player), nullptr);
    session.wait(0.6);
    EXPECT_EQ(player.play().Hint_Numeric->getFileName(), "Hint_Numeric_07.png");
}
