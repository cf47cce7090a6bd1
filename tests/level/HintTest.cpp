// The hint bulb: the target it points at, the stock it spends and saves, and how a hint ends.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
// Finds every difference but the given ones.
void findAllBut(LevelPlayer& player, const std::vector<int>& unfound) {
    for (int i = 1; i <= 7; ++i) {
        if (std::find(unfound.begin(), unfound.end(), i) == unfound.end()) {
            player.find(i);
        }
    }
}
}  // namespace

// Catches a wrong target rule: the highest unfound of 3..7, else 1, else 2.
TEST(LevelHints, PointsAtTheHighestUnfoundDifference) {
    struct Case {
        std::vector<int> unfound;
        int target;
    };
    for (const Case& c :
         std::vector<Case>{{{1, 2, 3, 4, 5, 6, 7}, 7}, {{1, 2, 5}, 5}, {{1, 2}, 1}, {{2}, 2}, {{3, 6}, 6}}) {
        LevelPlayer player(3);
        player.openPlay();
        findAllBut(player, c.unfound);
        player.tapNode("Hint_Bulb");
        EXPECT_EQ(player.play().hinttarget, c.target);
        EXPECT_EQ(player.play().hintshown[c.target], 1);
    }
}

// Catches the stock not spent, not saved at once, or shown with the wrong picture.
TEST(LevelHints, SpendsAndSavesOneHintPerUse) {
    for (const auto& [stock, picture] : std::vector<std::pair<int, std::string>>{
             {5, "Hint_Numeric_04.png"}, {12, "Hint_Numeric_011.png"}, {1, "Hint_Numeric_00.png"}}) {
        LevelPlayer player(3, {{"hintCurrentValue", std::to_string(stock)}});
        player.openPlay();
        player.tapNode("Hint_Bulb");
        EXPECT_EQ(hintCurrentValue, stock - 1);
        EXPECT_EQ(storedValues(player.session(), "HintScore"), std::vector<int>{stock - 1});
        EXPECT_EQ(hintactive, 1);
        player.frames(1);
        EXPECT_EQ(pictureOf(player.play().Hint_Numeric), picture);
        EXPECT_EQ(timesPlayed(player.session(), "ho_clue.mp3"), 1);
    }
}

// Catches the bulb giving hints with an empty stock or while one is in force.
TEST(LevelHints, RefusesWithoutStockOrWhileAHintIsInForce) {
    {
        LevelPlayer player(3, {{"hintCurrentValue", "0"}});
        player.openPlay();
        player.tapNode("Hint_Bulb");
        EXPECT_EQ(hintactive, 0);
        EXPECT_TRUE(storedValues(player.session(), "HintScore").empty());
        EXPECT_EQ(healthmanage, 3) << "the bulb is not a wrong touch";
    }
    {
        LevelPlayer player(3, {{"hintCurrentValue", "5"}});
        player.openPlay();
        player.tapNode("Hint_Bulb");
        player.tapNode("Hint_Bulb");
        EXPECT_EQ(hintCurrentValue, 4);
    }
}

// Catches a hint that outlives its difference: finding it hides the indication and frees the bulb;
// finding another keeps it.
TEST(LevelHints, FindingTheHintedDifferenceEndsTheHint) {
    LevelPlayer player(3);
    player.openPlay();
    player.tapNode("Hint_Bulb");  // points at 7
    player.wait(1.5);
    EXPECT_EQ(countNodes(player.session(), "indication_particle.plist"), 1);
    EXPECT_EQ(countNodes(player.session(), "doneParticles.plist"), 0) << "the trail leaves once it arrived";
    player.find(2);
    EXPECT_EQ(hintactive, 1);
    player.find(7);
    EXPECT_EQ(hintactive, 0);
    EXPECT_EQ(player.play().hintshown[7], 0);
    EXPECT_EQ(countNodes(player.session(), "indication_particle.plist"), 0);
    player.tapNode("Hint_Bulb");
    EXPECT_EQ(player.play().hinttarget, 6);
}

// Catches a hint found in its first second staying blocked for the rest of the level, or its
// indication appearing afterwards (also on a computer level, where the robot burst is about).
TEST(LevelHints, HintFoundBeforeItsIndicationStillEnds) {
    for (int level : {3, 8}) {
        LevelPlayer player(level);
        player.openPlay();
        player.tapNode("Hint_Bulb");
        const int target = player.play().hinttarget;
        player.wait(0.5);
        player.find(target);
        EXPECT_EQ(hintactive, 0) << level;
        EXPECT_EQ(player.play().hintshown[target], 0) << level;
        player.wait(2.0);
        EXPECT_EQ(countNodes(player.session(), "indication_particle.plist"), 0) << level;
        player.tapNode("Hint_Bulb");
        EXPECT_EQ(hintactive, 1) << level << ": the bulb works again";
    }
}

// Catches the rush rule pointing at a difference already found when level 12's first three are
// found out of order.
TEST(LevelHints, RapidRushHintPointsAtAnUnfoundDifferenceInPlay) {
    LevelPlayer player(12);
    player.openPlay();
    player.find(2);
    player.wait(3.5);  // the change of round
    player.openPlay();
    player.tapNode("Hint_Bulb");
    const int target = player.play().hinttarget;
    EXPECT_NE(target, 2);
    EXPECT_FALSE(player.isFound(target));
    EXPECT_GE(player.play().Mark_Icon_Up[target]->getPositionX(), 0.0f) << "in the picture";
}

// Catches the rush rule itself: on level 32 after two rounds won and one lost, difference 3.
TEST(LevelHints, RapidRushHintOnLevel32FollowsTheRounds) {
    LevelPlayer player(32);
    player.openPlay();
    player.find(1);
    player.wait(3.5);
    player.openPlay();
    player.find(2);
    player.wait(3.5);
    player.openPlay();
    player.wait(21.0);  // round 3 runs out
    player.openPlay();
    player.tapNode("Hint_Bulb");
    EXPECT_EQ(player.play().rapidfound, 2);
    EXPECT_EQ(player.play().rapidmissed, 1);
    EXPECT_EQ(player.play().hinttarget, 3);
}

// Catches the stock going unsaved when nothing has set the store pointer.
TEST(LevelHints, SavesTheStockWithoutAStorePointer) {
    LevelPlayer player(3);
    player.openPlay();
    HintUseeD = nullptr;
    player.tapNode("Hint_Bulb");
    EXPECT_EQ(storedValues(player.session(), "HintScore"), std::vector<int>{5});
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", -1), 5);
}
