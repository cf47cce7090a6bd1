// Touches on the picture: finding a difference in either copy, the order rule, repeat and
// locked touches, and the find feedback on the virtual clock.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
constexpr int kLevel = 6;  // a plain level whose two x values differ in one pair
}

class FindEitherCopy : public testing::TestWithParam<std::tuple<int, Copy>> {};

// Catches a difference that can be found in only one copy, or marks only one copy.
TEST_P(FindEitherCopy, MarksBothCopiesAndCountsOnce) {
    const auto [difference, copy] = GetParam();
    LevelPlayer player(kLevel);
    player.openPlay();
    player.tap(player.markerPoint(difference, copy));
    const SimpleLevel& layer = player.play();
    EXPECT_TRUE(layer.Mark_Icon_Up[difference]->isVisible());
    EXPECT_TRUE(layer.Mark_Icon_Down[difference]->isVisible());
    EXPECT_EQ(findobject, 1);
    EXPECT_EQ(layer.foundindex, difference);
    EXPECT_EQ(healthmanage, 3);
}

INSTANTIATE_TEST_SUITE_P(LevelFinding, FindEitherCopy,
                         testing::Combine(testing::Values(1, 4, 7), testing::Values(Copy::A, Copy::B)));

// Catches a search that does not stop at the first hit, or tries the indices out of order.
TEST(LevelFinding, OverlappingBoxesFindTheLowerIndex) {
    LevelPlayer player(kLevel);
    player.openPlay();
    SimpleLevel& layer = player.play();
    // Difference 5's lower marker moved onto difference 2's upper one: both boxes cover the point.
    const engine::Vec2 shared = layer.Mark_Icon_Up[2]->getPosition();
    layer.Mark_Icon_Down[5]->setPosition(shared);
    player.tap(shared);
    EXPECT_TRUE(player.isFound(2));
    EXPECT_FALSE(player.isFound(5));
    // The same point again now only hits difference 5's hidden marker.
    player.tap(shared);
    EXPECT_TRUE(player.isFound(5));
    EXPECT_EQ(findobject, 2);
    EXPECT_EQ(healthmanage, 3);
}

// Catches a found difference that can be found again instead of costing a life.
TEST(LevelFinding, TouchingAFoundDifferenceAgainCostsALife) {
    LevelPlayer player(kLevel);
    player.openPlay();
    player.find(3, Copy::A);
    player.find(3, Copy::B);
    EXPECT_EQ(findobject, 1);
    EXPECT_EQ(healthmanage, 2);
}

// Catches finds, wrong touches or hints getting through while play is locked.
TEST(LevelFinding, NothingCountsWhilePlayIsLocked) {
    LevelPlayer player(kLevel);
    player.frames(20);
    player.find(1);
    player.tap(player.emptySpot());
    player.tapNode("Hint_Bulb");
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(hintCurrentValue, 6);
    EXPECT_FALSE(player.isFound(1));
}

// Catches feedback at the wrong moment: sounds and bursts at once, the slot and counter at 1.0 s.
TEST(LevelFinding, FeedbackFollowsTheFindToTheFrame) {
    LevelPlayer player(kLevel);
    player.openPlay();
    player.session().clearEvents();
    player.find(2);
    const SimpleLevel& layer = player.play();
    const auto played = effectsPlayed(player.session());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].rfind("ho_bonus", 0), 0u) << played[0];
    EXPECT_EQ(played[1], "coloring_selected.mp3");
    EXPECT_EQ(countNodes(player.session(), "hiddenobjectfindgame.plist"), 2);
    EXPECT_EQ(countNodes(player.session(), "Move_Particle_star.plist"), 1);

    player.frames(58);  // the tap took one frame: 59 frames after the find
    EXPECT_TRUE(layer.Empty_Icon[1]->isVisible());
    EXPECT_FALSE(layer.Right_Icon[1]->isVisible());
    EXPECT_EQ(pictureOf(layer.Numeric_Sequence_0), "Numeric_Sequence_0.png");
    player.frames(1);
    EXPECT_FALSE(layer.Empty_Icon[1]->isVisible());
    EXPECT_TRUE(layer.Right_Icon[1]->isVisible());
    EXPECT_TRUE(layer.Mark[1]->isVisible());
    EXPECT_EQ(pictureOf(layer.Numeric_Sequence_0), "Numeric_Sequence_1.png");
    EXPECT_EQ(effectsPlayed(player.session()).back(), "magic_wand_success.mp3");
    EXPECT_EQ(pictureOf(layer.Mark_Icon_Up[2]), "Mark_Icon_05.png");
}

// Catches bursts and the flying star left in the layer after they are over.
TEST(LevelFinding, FindEffectsLeaveTheLayerWhenDone) {
    LevelPlayer player(kLevel);
    player.openPlay();
    const int before = countAllNodes(player.session());
    player.find(1);
    player.find(2);
    player.wait(4.0);
    EXPECT_EQ(countNodes(player.session(), "hiddenobjectfindgame.plist"), 0);
    EXPECT_EQ(countNodes(player.session(), "Move_Particle_star.plist"), 0);
    EXPECT_EQ(countAllNodes(player.session()), before);
    // The members still point at live systems, so reading them is safe.
    EXPECT_EQ(player.play().starparticle->getParent(), nullptr);
    EXPECT_EQ(player.play().findparticleup->getParent(), nullptr);
}

// Catches a find sound table in the wrong order.
TEST(LevelFinding, RandomFindSoundFollowsTheDraw) {
    LevelPlayer player(kLevel);
    for (int draw = 0; draw < 10; ++draw) {
        player.session().clearEvents();
        engine::seedRandom(7u + unsigned(draw));
        const std::uint32_t r = engine::random32();
        engine::seedRandom(7u + unsigned(draw));
        player.play().randomtouchsound();
        const char* expected[] = {"ho_bonus2.mp3", "ho_bonus3.mp3", "ho_bonus4.mp3", "ho_bonus5.mp3", "ho_bonus6.mp3"};
        EXPECT_EQ(effectsPlayed(player.session()), std::vector<std::string>{expected[r % 5]});
    }
}
