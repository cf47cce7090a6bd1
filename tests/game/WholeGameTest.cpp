// The whole game end to end: a scripted player wins every level from the splash on, on one
// settings file, and a second run finds all of it; another run loses a level each way.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Settings.h"
#include "level/LevelLayout.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/ChapterScene.h"
#include "state/GameState.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/Session.h"

namespace {
constexpr int kHintCap = 20;

class SettingsFile {
public:
    explicit SettingsFile(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("quilmore-" + name + "-" + std::to_string(::getpid()) + ".settings")) {
        std::filesystem::remove(path_);
    }
    ~SettingsFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

int stored(const char* key) { return engine::Settings::getInstance()->getIntegerForKey(key, -1); }

// From the splash to the first level of chapter 1, as a player taps through the menus.
void openFirstLevelFromTheSplash(ScriptedPlayer& player) {
    // The splash's buttons have arrived by 8.7 s.
    ASSERT_TRUE(player.tapInto("playButton", "MainScene", 8.7));
    ASSERT_TRUE(player.tapInto("playButton", "ChapterScene"));
    ASSERT_TRUE(player.tapInto("chapterCards[1]", "Chaptel1LevelScene"));
}

void expectEveryChapterAndLevelOpen(SimSession& session, ScriptedPlayer& player) {
    auto* levels = runningLayer<Chaptel1LevelScene>(session);
    ASSERT_NE(levels, nullptr);
    for (int level = 31; level <= 50; ++level) {
        EXPECT_FALSE(levels->lockOverlays[level]->isVisible()) << "level " << level;
    }
    ASSERT_TRUE(player.tapInto("backButton", "ChapterScene"));
    auto* chapters = runningLayer<ChapterScene>(session);
    ASSERT_NE(chapters, nullptr);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(chapters->chapterLocks[k]->isVisible()) << "chapter " << k;
    }
}
}  // namespace

// Catches any break in the road from the splash through the menus, fifty levels of every mode
// and the loading screens, progress not saved level by level, a hint stock past its cap, and a
// second run that does not start from the saved progress.
TEST(WholeGame, WinsEveryLevelInOrderAndTheNextRunKeepsIt) {
    SettingsFile settings("whole-game");
    {
        SessionSetup setup;
        setup.settingsFile = settings.path();
        auto session = startSession(setup);
        ScriptedPlayer player(*session);
        openFirstLevelFromTheSplash(player);
        ASSERT_TRUE(player.tapInto("levelBoxes[1]", "SimpleLevel", 0.1));

        for (int level = 1; level <= kLevelCount; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " (" + levelModeName(levelModeFor(level)) + ")");
            ASSERT_EQ(levelbgnumber, level);
            session->clearEvents();
            ASSERT_TRUE(player.winLevel(level));
            EXPECT_EQ(locknumber, level + 1);
            EXPECT_EQ(stored("LevelnumberString"), level + 1);
            EXPECT_EQ(hintCurrentValue, std::min(6 + 2 * level, kHintCap));
            EXPECT_EQ(stored("HintScore"), hintCurrentValue);
            if (level < kLevelCount) {
                ASSERT_TRUE(player.tapInto("nextButton", "loading_screen"));
                ASSERT_TRUE(player.waitForScene("SimpleLevel", 7.0));
            }
        }
        ASSERT_TRUE(player.tapInto("levelScreenButton", "Chaptel1LevelScene"));
        session->wait(1.1);
        EXPECT_EQ(locknumber, 51);
        expectEveryChapterAndLevelOpen(*session, player);
    }

    SessionSetup again;
    again.settingsFile = settings.path();
    auto session = startSession(again);
    ScriptedPlayer player(*session);
    openFirstLevelFromTheSplash(player);
    EXPECT_EQ(locknumber, 51);
    EXPECT_EQ(stored("HintScore"), kHintCap);
    ASSERT_TRUE(player.tapInto("levelBoxes[15]", "SimpleLevel", 0.1));
    EXPECT_EQ(hintCurrentValue, kHintCap);
}

namespace {
enum class Loss { Lives, Time, Opponent, RapidRushRounds };

struct LossCase {
    int level;
    Loss way;
};
}  // namespace

// Catches a loss that is not detected or shows the wrong overlay, a retry that starts another
// level or keeps the lost attempt's lives and finds, and a level screen that does not return.
TEST(WholeGame, LosesALevelEachWayAndWinsItOnRetry) {
    auto session = startSession("Chaptel1LevelScene", {{"chapterManage", "1"}, {"locknumber", "12"}});
    ScriptedPlayer player(*session);
    for (const LossCase& c : {LossCase{1, Loss::Lives}, LossCase{2, Loss::Time}, LossCase{8, Loss::Opponent},
                              LossCase{12, Loss::RapidRushRounds}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_TRUE(player.tapInto("levelBoxes[" + std::to_string(c.level) + "]", "SimpleLevel", 0.1));
        session->clearEvents();
        switch (c.way) {
        case Loss::Lives: ASSERT_TRUE(player.loseOnLives(c.level)); break;
        case Loss::Time: ASSERT_TRUE(player.loseOnTime()); break;
        case Loss::Opponent: ASSERT_TRUE(player.loseToOpponent(c.level)); break;
        case Loss::RapidRushRounds: ASSERT_TRUE(player.loseRapidRushRounds(c.level)); break;
        }
        EXPECT_EQ(session->findNode("LevelComplate"), nullptr);
        EXPECT_EQ(locknumber, 12);

        ASSERT_TRUE(player.tapInto("retryButton", "SimpleLevel"));
        EXPECT_EQ(levelbgnumber, c.level);
        EXPECT_EQ(healthmanage, 3);
        EXPECT_EQ(findobject, 0);
        ASSERT_TRUE(player.winLevel(c.level));
        ASSERT_TRUE(player.tapInto("levelScreenButton", "Chaptel1LevelScene"));
        session->wait(1.1);
    }
    EXPECT_EQ(locknumber, 13);
}
