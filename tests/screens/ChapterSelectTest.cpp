// Chapter select: which chapters open for the highest unlocked level, what a card tap does,
// and the way back to the main menu.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Settings.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/ChapterScene.h"
#include "state/GameState.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
struct ChapterCase {
    int locknumber;
    int openChapters;
};

void PrintTo(const ChapterCase& c, std::ostream* out) { *out << "locknumber " << c.locknumber; }

class ChapterLocking : public testing::TestWithParam<ChapterCase> {};
}  // namespace

// Catches a chapter opened one level early or late, a chapter that opens though the one before
// it is locked, and a locked card that still answers.
TEST_P(ChapterLocking, OpensChaptersUpToTheHighestUnlockedLevel) {
    const ChapterCase c = GetParam();
    auto session = startSession("ChapterScene", {{"locknumber", std::to_string(c.locknumber)}});
    auto* chapters = runningLayer<ChapterScene>(*session);
    ASSERT_NE(chapters, nullptr);
    for (int k = 1; k <= 3; ++k) {
        const bool open = k <= c.openChapters;
        EXPECT_EQ(chapters->chapterLocks[k]->isVisible(), !open) << "chapter " << k;
        EXPECT_EQ(chapters->downButtons[k]->isVisible(), open) << "chapter " << k;
    }

    session->clearEvents();
    if (c.openChapters < 3) {
        ASSERT_TRUE(session->tapNode("chapterCards[" + std::to_string(c.openChapters + 1) + "]"));
        EXPECT_TRUE(effectsPlayed(*session).empty());
        EXPECT_EQ(session->sceneName(), "ChapterScene");
        EXPECT_EQ(chapterManage, 0);
    }
    if (c.openChapters > 0) {
        ASSERT_TRUE(session->tapNode("chapterCards[" + std::to_string(c.openChapters) + "]"));
        EXPECT_EQ(chapterManage, c.openChapters);
        EXPECT_EQ(effectsPlayed(*session), std::vector<std::string>{"button_touch.mp3"});
        EXPECT_EQ(session->sceneName(), "Chaptel1LevelScene");
    }
}

INSTANTIATE_TEST_SUITE_P(ByLocknumber, ChapterLocking,
                         testing::Values(ChapterCase{0, 0}, ChapterCase{1, 1}, ChapterCase{15, 1},
                                         ChapterCase{16, 2}, ChapterCase{30, 2}, ChapterCase{31, 3},
                                         ChapterCase{51, 3}));

// Catches a back button that stays silent, or a back key that clicks.
TEST(ChapterSelect, BackButtonClicksOnTheWayToTheMainMenuAndTheBackKeyDoesNot) {
    auto button = startSession("ChapterScene");
    button->clearEvents();
    ASSERT_TRUE(button->tapNode("backButton"));
    EXPECT_EQ(button->sceneName(), "MainScene");
    EXPECT_EQ(effectsPlayed(*button).front(), "button_touch.mp3");

    auto key = startSession("ChapterScene");
    key->clearEvents();
    key->back();
    key->frame();
    EXPECT_EQ(key->sceneName(), "MainScene");
    const std::vector<std::string> effects = effectsPlayed(*key);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "button_touch.mp3"), 0);
}

// Catches chapter select showing a returning player padlocks over chapters they opened in an
// earlier run: with level 40 saved, the way in from the splash shows all three open.
TEST(ChapterSelect, ShowsTheSavedProgressOnTheWayInFromTheSplash) {
    const std::string file = testing::TempDir() + "chapter-select-settings";
    {
        std::ofstream(file) << "LevelnumberString=40\n";
    }
    SessionSetup setup;
    setup.settingsFile = file;
    auto session = startSession(setup);
    session->wait(9.0);
    ASSERT_TRUE(session->tapNode("playButton"));
    session->wait(0.6);
    ASSERT_TRUE(session->tapNode("playButton"));
    session->frame();
    auto* chapters = runningLayer<ChapterScene>(*session);
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(locknumber, 40);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(chapters->chapterLocks[k]->isVisible()) << "chapter " << k;
    std::remove(file.c_str());
}
