// Level select: the grid of the chosen chapter, which levels are covered, the saved progress
// it reads, and what an open box starts.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Settings.h"
#include "screens/Chaptel1LevelScene.h"
#include "state/GameState.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
struct LockCase {
    int chapter;
    int locknumber;
    int first;
    int last;
    int lastOpen;  // levels first..lastOpen are open
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << "chapter " << c.chapter << ", locknumber " << c.locknumber;
}

class LevelLocking : public testing::TestWithParam<LockCase> {};

std::unique_ptr<SimSession> startLevelSelect(int chapter, int lock) {
    return startSession("Chaptel1LevelScene",
                        {{"chapterManage", std::to_string(chapter)}, {"locknumber", std::to_string(lock)}});
}
}  // namespace

// Catches boxes made for the wrong chapter, overlays left off or shown above the highest
// unlocked level, and a covered box that still starts play.
TEST_P(LevelLocking, CoversTheChaptersLevelsAboveTheHighestUnlocked) {
    const LockCase c = GetParam();
    auto session = startLevelSelect(c.chapter, c.locknumber);
    auto* grid = runningLayer<Chaptel1LevelScene>(*session);
    ASSERT_NE(grid, nullptr);
    for (int level = 1; level <= 50; ++level) {
        const bool inChapter = level >= c.first && level <= c.last;
        EXPECT_EQ(grid->levelBoxes[level] != nullptr, inChapter) << "level " << level;
        ASSERT_NE(grid->lockOverlays[level], nullptr) << "level " << level;
        EXPECT_EQ(grid->lockOverlays[level]->isVisible(), inChapter && level > c.lastOpen) << "level " << level;
    }

    if (c.lastOpen < c.last) {
        session->clearEvents();
        ASSERT_TRUE(session->tapNode("lockOverlays[" + std::to_string(c.lastOpen + 1) + "]"));
        session->frame();
        EXPECT_EQ(session->sceneName(), "Chaptel1LevelScene");
        EXPECT_TRUE(effectsPlayed(*session).empty());
        EXPECT_TRUE(javaCalls(*session, "interstitialAd").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(ByChapter, LevelLocking,
                         testing::Values(LockCase{1, 1, 1, 15, 1}, LockCase{2, 20, 16, 30, 20},
                                         LockCase{3, 51, 31, 50, 50}, LockCase{3, 20, 31, 50, 30},
                                         LockCase{1, 0, 1, 15, 0}));

// Catches a box picture without chapter 1's leading zero and a grid that wraps at the wrong
// column or spaces its rows wrongly.
TEST(LevelSelect, BoxesShowTheirNumberedPicturesFiveToARow) {
    auto first = startLevelSelect(1, 1);
    auto* grid = runningLayer<Chaptel1LevelScene>(*first);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->levelBoxes[10]->getFileName(), "Chapter_Box_010.png");
    EXPECT_EQ(grid->levelBoxes[5]->getPosition(), engine::Vec2(650.0f, 550.0f));
    EXPECT_EQ(grid->levelBoxes[6]->getPosition(), engine::Vec2(130.0f, 390.0f));
    EXPECT_EQ(grid->chapterTitle1->getFileName(), "Chapter_01.png");

    auto third = startLevelSelect(3, 1);
    grid = runningLayer<Chaptel1LevelScene>(*third);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->levelBoxes[50]->getFileName(), "Chapter_Box_50.png");
    EXPECT_EQ(grid->levelBoxes[50]->getPosition(), engine::Vec2(650.0f, 70.0f));
}

namespace {
struct SavedCase {
    std::optional<int> stored;
    int expected;
};

void PrintTo(const SavedCase& c, std::ostream* out) {
    *out << "stored " << (c.stored ? std::to_string(*c.stored) : std::string("nothing"));
}

class SavedProgress : public testing::TestWithParam<SavedCase> {};
}  // namespace

// Catches a tampered "LevelnumberString" reaching the grid unchecked (past the last level or
// below the first), and a missing value that overwrites the level in memory.
TEST_P(SavedProgress, IsReadIntoTheValidRange) {
    const SavedCase c = GetParam();
    auto session = startSession("ChapterScene", {{"locknumber", "7"}});
    if (c.stored) {
        engine::Settings::getInstance()->setIntegerForKey("LevelnumberString", *c.stored);
    }
    ASSERT_TRUE(session->tapNode("chapterCards[1]"));
    auto* grid = runningLayer<Chaptel1LevelScene>(*session);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(locknumber, c.expected);
    EXPECT_EQ(LockUseeD, engine::Settings::getInstance());
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(grid->lockOverlays[level]->isVisible(), level > c.expected) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, SavedProgress,
                         testing::Values(SavedCase{std::nullopt, 7}, SavedCase{12, 12}, SavedCase{9999, 51},
                                         SavedCase{-7, 1}, SavedCase{0, 1}));

// Catches stars drawn for a level never won, a rating shown other than the saved best (a
// tampered one kept to 3), stars off their box or under it, and a settings file from before
// ratings were kept that no longer reads as it did.
TEST(LevelSelect, ShowsEachWonLevelsBestRatingOverItsBox) {
    auto session = startSession("ChapterScene", {{"locknumber", "7"}});
    engine::Settings* store = engine::Settings::getInstance();
    store->setIntegerForKey("LevelnumberString", 6);
    const std::pair<int, int> saved[] = {{1, 3}, {2, 1}, {4, 7}, {5, 0}, {6, 2}, {12, 3}};
    for (const auto& [level, stars] : saved) {
        store->setIntegerForKey("LevelStars_" + std::to_string(level), stars);
    }
    ASSERT_TRUE(session->tapNode("chapterCards[1]"));
    auto* grid = runningLayer<Chaptel1LevelScene>(*session);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(locknumber, 6);
    const char* expected[] = {nullptr,           "Box_Stars_03.png", "Box_Stars_01.png", nullptr,
                              "Box_Stars_03.png", nullptr,           "Box_Stars_02.png", nullptr};
    for (int level = 1; level <= 7; ++level) {
        engine::Sprite* stars = grid->levelStars[level];
        if (!expected[level]) {
            EXPECT_EQ(stars, nullptr) << "level " << level;
            continue;
        }
        ASSERT_NE(stars, nullptr) << "level " << level;
        EXPECT_EQ(stars->getFileName(), expected[level]) << "level " << level;
        EXPECT_EQ(stars->getPosition(), grid->levelBoxes[level]->getPosition()) << "level " << level;
        EXPECT_EQ(stars->getParent(), grid->boxLayer);
        const auto& drawn = grid->boxLayer->getChildrenInDrawOrder();
        const auto at = [&](const engine::Node* node) { return std::find(drawn.begin(), drawn.end(), node); };
        EXPECT_LT(at(grid->levelBoxes[level]), at(stars)) << "over its box";
        EXPECT_LT(at(stars), at(grid->lockOverlays[level])) << "under the padlock";
    }
    EXPECT_NE(grid->levelStars[12], nullptr) << "a locked level's stars stay under its padlock";
    EXPECT_TRUE(grid->lockOverlays[12]->isVisible());
}

// Catches a level start that keeps the last level's lives or finds, skips the interstitial
// or starts the wrong level.
TEST(LevelSelect, OpenBoxResetsTheLevelStateAndStartsPlay) {
    auto session = startSession("Chaptel1LevelScene", {{"chapterManage", "2"},
                                                       {"locknumber", "20"},
                                                       {"healthmanage", "1"},
                                                       {"healthvalue", "2"},
                                                       {"findobject", "5"}});
    auto* grid = runningLayer<Chaptel1LevelScene>(*session);
    ASSERT_NE(grid, nullptr);
    session->clearEvents();
    session->down(260.0f, 550.0f);
    EXPECT_EQ(levelbgnumber, 17);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(healthvalue, 0);
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(grid->levelBoxes[17]->getOpacity(), 254);
    session->up(260.0f, 550.0f);
    session->frame();
    EXPECT_EQ(session->sceneName(), "SimpleLevel");
    EXPECT_EQ(javaCalls(*session, "interstitialAd").size(), 1u);
    EXPECT_EQ(effectsPlayed(*session).front(), "button_touch.mp3");
}

// Catches a back button that leads anywhere but chapter select.
TEST(LevelSelect, BackButtonReturnsToChapterSelect) {
    auto session = startLevelSelect(1, 1);
    ASSERT_TRUE(session->tapNode("backButton"));
    EXPECT_EQ(session->sceneName(), "ChapterScene");
}
