// How each level number starts: when play opens, and which mode flags and openings it gets.
#include <string>

#include <gtest/gtest.h>

#include "level/LevelLayout.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Trace.h"

namespace {
// Frames from set-up until play opens; -1 when it has not opened after limit frames.
int framesUntilPlayOpens(LevelPlayer& player, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        player.frames(1);
        if (levelscenevar == 0) {
            return frame;
        }
    }
    return -1;
}

int expectedOpeningFrames(LevelMode mode) {
    switch (mode) {
        case LevelMode::Plain:
            return 30;
        case LevelMode::Computer:
            return 180;
        case LevelMode::Night:
        case LevelMode::Hard:
            return 240;
        case LevelMode::Rapid:
            return 180;  // round 1 opens play 3.0 s after set-up
        case LevelMode::None:
            break;
    }
    return -1;
}
}  // namespace

// Catches a mode start that disagrees with the level table, or opens play a frame early or late.
TEST(LevelModeStart, OpensPlayAfterTheDelayOfEachLevelsMode) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelMode mode = levelModeFor(level);
        LevelPlayer player(level);
        EXPECT_EQ(framesUntilPlayOpens(player, 300), expectedOpeningFrames(mode))
            << "level " << level << " (" << levelModeName(mode) << ")";
        EXPECT_EQ(player.play().computermode, mode == LevelMode::Computer ? 1 : 0) << level;
        EXPECT_EQ(player.play().rapidmode, mode == LevelMode::Rapid ? 1 : 0) << level;
    }
}

// Catches the bit-8 shortcut being skipped: levels 9 to 11 open like level 1.
TEST(LevelModeStart, LevelsNineToElevenStartPlainly) {
    for (int level : {9, 10, 11}) {
        LevelPlayer player(level);
        EXPECT_EQ(framesUntilPlayOpens(player, 60), 30) << level;
        EXPECT_EQ(player.play().minutelabel->getString(), "01");
    }
}

// Catches the rush labels or the off-screen late differences going missing.
TEST(LevelModeStart, RapidRushShowsTheRoundClockAndHidesLateDifferences) {
    for (const auto& [level, firstLate] : {std::pair{12, 4}, std::pair{32, 2}}) {
        LevelPlayer player(level);
        const SimpleLevel& layer = player.play();
        EXPECT_EQ(layer.minutelabel->getString(), "00");
        EXPECT_EQ(layer.secondlabel->getString(), "20");
        for (int i = firstLate; i <= 7; ++i) {
            EXPECT_LT(layer.Mark_Icon_Up[i]->getPositionX(), 0.0f) << level << ":" << i;
            EXPECT_LT(layer.Mark_Icon_Down[i]->getPositionX(), 0.0f) << level << ":" << i;
        }
        // Nothing starts the 1:30 clock on a rush level.
        player.wait(5.0);
        EXPECT_FALSE(layer.isScheduled(&SimpleLevel::CounterStart));
        EXPECT_EQ(timesPlayed(player.session(), "NFF-clock-tick.mp3"), 0);
    }
}

// Catches the opponent's first move at the wrong time: 10.0 s after set-up, to the frame.
TEST(LevelModeStart, ComputerOpponentMovesTenSecondsAfterSetUp) {
    LevelPlayer player(8);
    player.frames(599);
    EXPECT_EQ(player.play().computerfound, 0);
    player.frames(1);
    EXPECT_EQ(player.play().computerfound, 1);
    EXPECT_TRUE(player.isFound(7));
}
