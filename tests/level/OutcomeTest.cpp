// Deciding a level: each check, its delay and overlay, the rating, and decided once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Trace.h"

namespace {
void findAll(LevelPlayer& player) {
    for (int i = 1; i <= 7; ++i) {
        player.find(i);
    }
}

// Plays a rush level round by round: true finds the round's difference, false lets it run out.
void playRounds(LevelPlayer& player, const std::vector<bool>& wins) {
    for (std::size_t round = 1; round <= wins.size(); ++round) {
        for (int frame = 0; frame < 600 && !(player.play().rapidround == int(round) && levelscenevar == 0); ++frame) {
            player.frames(1);
        }
        ASSERT_EQ(levelscenevar, 0) << "round " << round << " never opened";
        if (wins[round - 1]) {
            for (int i = 1; i <= 7; ++i) {
                if (!player.isFound(i) && player.play().Mark_Icon_Up[i]->getPositionX() >= 0.0f) {
                    player.find(i);
                    break;
                }
            }
        }
        for (int frame = 0; frame < 1500 && findobject < int(round); ++frame) {
            player.frames(1);
        }
        ASSERT_EQ(findobject, int(round));
    }
}
}  // namespace

// Catches the win coming at the wrong time, or the seventh find's feedback cut short by it.
TEST(LevelOutcome, SeventhFindWinsWithTheOverlayOneSecondLater) {
    LevelPlayer player(1);
    player.openPlay();
    findAll(player);
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_EQ(effectsPlayed(player.session()).back(), "coloring_selected.mp3")
        << "feedback still plays after the decision";
    player.frames(58);
    EXPECT_TRUE(overlaysShown(player.session()).empty());
    player.frames(1);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelComplate"});
}

// Catches the rating taken from the wrong tick: the one before the win counts.
TEST(LevelOutcome, RatingComesFromTheTimeLeft) {
    struct Case {
        int ticks;  // whole seconds of play before the last find
        int stars;
    };
    for (const Case& c : std::vector<Case>{{18, 3}, {60, 2}, {85, 1}}) {
        LevelPlayer player(1, {{"starmanage", "0"}});
        player.openPlay();
        for (int i = 1; i <= 6; ++i) {
            player.find(i);
        }
        player.frames(60 * c.ticks - 6);
        player.find(7);
        EXPECT_EQ(starmanage, c.stars) << c.ticks;
        player.wait(1.0);
        EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelComplate"});
    }
}

// Catches the opponent's outcome rule: the player needs four of the seven.
TEST(LevelOutcome, ComputerLevelIsWonWithFourFinds) {
    for (const auto& [playerFinds, overlay] :
         std::vector<std::pair<int, std::string>>{{4, "LevelComplate"}, {3, "LevelFailed"}}) {
        LevelPlayer player(8);
        player.openPlay();
        for (int i = 1; i <= playerFinds; ++i) {
            player.find(i);
        }
        player.wait(10.0 * (7 - playerFinds) + 2.0);
        EXPECT_EQ(player.play().computerfound, 7 - playerFinds);
        EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{overlay}) << playerFinds;
    }
}

// Catches the opponent playing on under the overlay once the player lost on lives.
TEST(LevelOutcome, OpponentStopsOnceTheLevelIsDecided) {
    LevelPlayer player(28);
    player.openPlay();
    const engine::Vec2 spot = player.emptySpot();
    for (int k = 0; k < 3; ++k) {
        player.tap(spot);
    }
    const int found = findobject;
    const int findSounds = timesPlayed(player.session(), "coloring_selected.mp3");
    player.wait(40.0);
    EXPECT_EQ(findobject, found);
    EXPECT_EQ(player.play().computerfound, 0);
    EXPECT_FALSE(player.play().isScheduled(&SimpleLevel::computercode));
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
    EXPECT_EQ(timesPlayed(player.session(), "coloring_selected.mp3"), findSounds) << "no find sounds under the overlay";
}

// Catches the rush outcome rule: at most three lost rounds win, four lose, 2.0 s after round 7.
TEST(LevelOutcome, RapidRushIsDecidedByTheRoundsLost) {
    struct Case {
        std::vector<bool> rounds;
        std::string overlay;
        int stars;  // of a win; 0 for a loss
    };
    for (const Case& c : std::vector<Case>{{{true, true, false, true, true, false, true}, "LevelComplate", 1},
                                           {{true, true, true, true, true, true, false}, "LevelComplate", 3},
                                           {{false, false, false, false, true, true, true}, "LevelFailed", 0}}) {
        LevelPlayer player(32, {{"starmanage", "0"}});
        playRounds(player, c.rounds);
        player.wait(2.5);
        EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{c.overlay});
        if (c.stars) {
            EXPECT_EQ(starmanage, c.stars);
        }
    }
}

// Catches the rush's result overlay at the wrong time: 2.0 s after the seventh round ends.
TEST(LevelOutcome, RapidRushOverlayComesTwoSecondsAfterTheLastRound) {
    LevelPlayer player(12);
    playRounds(player, std::vector<bool>(7, false));  // returns on the frame round 7 ran out
    EXPECT_EQ(levelscenevar, 1);
    player.frames(119);
    EXPECT_TRUE(overlaysShown(player.session()).empty());
    player.frames(1);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
}

// Catches a won rush showing the rating a previous level left when its rounds set none
// (three lost before the last round, which is won).
TEST(LevelOutcome, RapidRushWinIsRatedByThisLevelsRounds) {
    LevelPlayer player(32, {{"starmanage", "3"}});
    playRounds(player, {false, false, false, true, true, true, true});
    player.wait(2.5);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelComplate"});
    EXPECT_EQ(starmanage, 1);
}

// Catches a decided level being decided again by a later check.
TEST(LevelOutcome, LevelIsDecidedOnce) {
    LevelPlayer player(1);
    player.openPlay();
    findAll(player);
    SimpleLevel& layer = player.play();
    healthmanage = 0;
    layer.levelfailed();
    layer.levelcomplate();
    player.wait(3.0);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelComplate"});
}

// Catches callLevel adding an overlay for a kind it does not know.
TEST(LevelOutcome, CallLevelShowsOnlyKnownKinds) {
    LevelPlayer player(1);
    player.play().callLevel(0);
    player.play().callLevel(3);
    player.play().callLevel(2);
    player.frames(1);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
}
