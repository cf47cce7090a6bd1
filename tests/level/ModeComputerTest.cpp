// The computer opponent: which difference it takes, when, how a find by the player puts it
// back, the four-of-seven rule, and that it stops once the level is decided.
#include <vector>

#include <gtest/gtest.h>

#include "inspect/SimDump.h"
#include "screens/LevelComplate.h"
#include "screens/LevelFailed.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
// The difference whose markers turned visible since the last look, or 0.
int newlyFound(const SimpleLevel& level, std::vector<bool>& seen) {
    for (int i = 1; i <= 7; ++i) {
        if (level.Mark_Icon_Down[i]->isVisible() && !seen[i]) {
            seen[i] = true;
            return i;
        }
    }
    return 0;
}

// Runs until the opponent's next move; returns its time, or a negative time if none came.
double nextOpponentMove(SimSession& session, const SimpleLevel& level, double maxSeconds) {
    const int before = level.computerfound;
    return runUntil(session, [&] { return level.computerfound > before; }, maxSeconds) ? session.now() : -1.0;
}

struct RaceCase {
    std::vector<int> playerFinds;
    bool won;
};

class OpponentRace : public testing::TestWithParam<RaceCase> {};
}  // namespace

// Catches a wrong order (the opponent must take 7 down to 3, then 1, then 2), moves that come
// early, late or twice, and a lost level not following a seven-to-nothing defeat.
TEST(ComputerOpponent, TakesSevenDownToThreeThenOneThenTwoEveryTenSeconds) {
    LevelPlayer player(8);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    std::vector<bool> seen(8, false);
    std::vector<int> order;
    for (int move = 1; move <= 7; ++move) {
        EXPECT_DOUBLE_EQ(nextOpponentMove(session, *level, 11.0), 10.0 * move) << "move " << move;
        order.push_back(newlyFound(*level, seen));
    }
    EXPECT_EQ(order, (std::vector<int>{7, 6, 5, 4, 3, 1, 2}));
    EXPECT_EQ(level->computerfound, 7);
    EXPECT_EQ(findobject, 7);
    session.wait(1.0);
    EXPECT_EQ(childrenOf<LevelFailed>(level).size(), 1u);
}

// Catches a player's find that does not restart the opponent's ten seconds, or one that adds
// a second pending move.
TEST(ComputerOpponent, APlayersFindPutsTheNextMoveTenSecondsAfterIt) {
    LevelPlayer player(8);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    ASSERT_DOUBLE_EQ(nextOpponentMove(session, *level, 11.0), 10.0);
    waitUntilTime(session, 19.0);
    tapOn(session, level->Mark_Icon_Up[1]);
    ASSERT_TRUE(level->Mark_Icon_Up[1]->isVisible());
    EXPECT_DOUBLE_EQ(nextOpponentMove(session, *level, 11.0), 29.0);
    EXPECT_EQ(level->computerfound, 2);
}

// Catches the win going to the side with fewer finds, or the check counting the opponent's
// finds as the player's.
TEST_P(OpponentRace, ThePlayerMustFindFourOfTheSeven) {
    const RaceCase c = GetParam();
    LevelPlayer player(8);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(3.5);
    for (int i : c.playerFinds) {
        tapOn(session, level->Mark_Icon_Up[i]);
        ASSERT_TRUE(level->Mark_Icon_Up[i]->isVisible()) << i;
    }
    ASSERT_TRUE(runUntil(session, [] { return findobject == 7; }, 60.0));
    EXPECT_EQ(level->computerfound, 7 - int(c.playerFinds.size()));
    session.wait(1.0);
    EXPECT_EQ(childrenOf<LevelComplate>(level).size(), c.won ? 1u : 0u);
    EXPECT_EQ(childrenOf<LevelFailed>(level).size(), c.won ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(FourAgainstThree, OpponentRace,
                         testing::Values(RaceCase{{1, 2, 3, 4}, true}, RaceCase{{1, 2, 3}, false}));

// Catches an opponent that goes on finding, with its sounds, under the level-failed overlay.
TEST(ComputerOpponent, StopsOnceTheLevelIsDecided) {
    LevelPlayer player(8);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(3.5);
    // Three wrong touches lose the level.
    const engine::Vec2 blank = player.emptySpot();
    for (int touch = 0; touch < 3; ++touch) {
        player.tap(blank);
    }
    ASSERT_EQ(healthmanage, 0);
    session.clearEvents();
    session.wait(40.0);
    EXPECT_EQ(level->computerfound, 0);
    EXPECT_EQ(findobject, 0);
    EXPECT_TRUE(effectTimes(session, "coloring_selected.mp3").empty());

    // Even a move already due finds nothing once the level is decided.
    level->computercode(0.0f);
    EXPECT_EQ(level->computerfound, 0);
    EXPECT_FALSE(level->Mark_Icon_Down[7]->isVisible());
}

// Catches the robot icon drawn over the hint's count badge, the bulb or the last heart once it
// has come into the bottom bar.
TEST(ComputerOpening, RobotIconOverlapsNothingInTheBottomBar) {
    LevelPlayer player(8);
    SimpleLevel* level = &player.play();
    player.session().wait(3.5);
    ASSERT_TRUE(level->Robot_In_Panel->isVisible());
    const engine::Rect robot = screenBox(*level->Robot_In_Panel);
    for (const engine::Node* other : {static_cast<const engine::Node*>(level->Hint_Numeric_Round),
                                      static_cast<const engine::Node*>(level->Hint_Bulb),
                                      static_cast<const engine::Node*>(level->Life_Heart_Back_Part[3])}) {
        const engine::Rect box = screenBox(*other);
        const bool apart = robot.origin.x + robot.size.width <= box.origin.x ||
                           box.origin.x + box.size.width <= robot.origin.x ||
                           robot.origin.y + robot.size.height <= box.origin.y ||
                           box.origin.y + box.size.height <= robot.origin.y;
        EXPECT_TRUE(apart) << other->getName();
    }
}

// Catches the robot icon or its burst coming at the wrong moment or place, and a burst that
// stays in the scene after it has died out.
TEST(ComputerOpening, RobotTakesItsPlaceWithABurstThatThenLeaves) {
    LevelPlayer player(8);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(3.0 - kFrame);
    EXPECT_FALSE(level->Robot_In_Panel->isVisible());
    EXPECT_EQ(childNamed(level, "indication_particle.plist"), nullptr);
    session.frame();
    EXPECT_TRUE(level->Robot_In_Panel->isVisible());
    auto* burst = dynamic_cast<engine::ParticleSystem*>(childNamed(level, "indication_particle.plist"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(level->indicationparticle.get(), burst);
    EXPECT_EQ(burst->getPosition(), level->Robot_In_Panel->getPosition());
    EXPECT_FLOAT_EQ(burst->getScale(), 0.4f);
    EXPECT_EQ(burst->getLocalZOrder(), 100);

    session.wait(3.0);
    EXPECT_EQ(childNamed(level, "indication_particle.plist"), nullptr);
    EXPECT_EQ(burst->getParent(), nullptr);
}

// Catches the robot's burst staying lit when a hint found in its first second ends: until the
// hint's own indication exists, the burst is what the indication member holds, and it goes dark
// with the hint. Found later, the hint hides its own indication and leaves the burst alone.
TEST(ComputerOpening, AHintFoundInItsFirstSecondDimsTheRobotBurst) {
    struct Case {
        double findAfter;
        bool burstLit;
    };
    for (const Case c : {Case{0.5, false}, Case{1.2, true}}) {
        LevelPlayer player(8);
        player.openPlay();
        SimpleLevel* level = &player.play();
        auto* burst = dynamic_cast<engine::ParticleSystem*>(childNamed(level, "indication_particle.plist"));
        ASSERT_NE(burst, nullptr);
        player.tapNode("Hint_Bulb");
        player.wait(c.findAfter);
        player.find(level->hinttarget);
        EXPECT_EQ(hintactive, 0) << c.findAfter;
        ASSERT_NE(burst->getParent(), nullptr) << "the burst is still dying out";
        EXPECT_EQ(burst->isVisible(), c.burstLit) << c.findAfter;
    }
}
