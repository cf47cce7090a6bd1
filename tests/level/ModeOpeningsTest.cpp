// The night and hard openings, and the intro panels that hard, computer and rapid rush levels
// pop up: what shows when, where the torch and the lit hole are, and when play opens.
#include <gtest/gtest.h>

#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
struct HolePoint {
    double time;
    float x;
    float y;
};

class NightHolePath : public testing::TestWithParam<HolePoint> {};

struct PanelCase {
    int level;
    engine::Layer* SimpleLevel::*panel;
};

class IntroPanel : public testing::TestWithParam<PanelCase> {};
}  // namespace

// Catches a path that starts early, skips or reorders a move, gets a duration wrong, or does
// not come to rest on its last point.
TEST_P(NightHolePath, FollowsTheTorchPathFromFourSeconds) {
    const HolePoint c = GetParam();
    LevelPlayer player(24);
    SimSession& session = player.session();
    session.wait(c.time);
    const engine::Vec2 hole = player.play().Night_Mode_Find_Background->getPosition();
    EXPECT_NEAR(hole.x, c.x, 0.05f);
    EXPECT_NEAR(hole.y, c.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Level24, NightHolePath,
    testing::Values(HolePoint{4.0, 123.599312f, 577.802795f},   // still at its set-up place
                    HolePoint{27.0, 766.798889f, 338.929657f},  // moves 1-3 done: 4 + 7 + 9 + 7 s
                    // 3 s of move 4's 7 s from (766.8, 338.9) to (766.8, 596.7)
                    HolePoint{30.0, 766.798889f, 338.929657f + (596.732422f - 338.929657f) * 3.0f / 7.0f},
                    HolePoint{100.0, 723.598999f, 353.352234f}, HolePoint{120.0, 723.598999f, 353.352234f}));

// Catches the night opening's pictures shown or hidden at the wrong second, the torch sliding
// the wrong way or by the wrong distance, and its sounds out of step.
TEST(NightOpening, ShowsPanelShadesTorchAndFlashOnTheirSeconds) {
    LevelPlayer player(24);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    const float torchStart = level->Torch_Use->getPositionX();
    EXPECT_FLOAT_EQ(torchStart, 137.999298f + 1000.0f);

    struct Moment {
        double time;
        bool panel, fullShade, flash;
        float torchX;
    };
    const Moment moments[] = {
        {0.5, true, true, false, torchStart - 500.0f}, {1.5, true, false, true, torchStart - 1000.0f},
        {2.5, true, false, false, torchStart - 1000.0f}, {3.5, true, false, false, torchStart},
        {4.5, false, false, false, torchStart + 1000.0f},
    };
    for (const Moment& m : moments) {
        waitUntilTime(session, m.time);
        EXPECT_TRUE(level->Night_Mode_Find_Background->isVisible()) << m.time;
        EXPECT_EQ(level->Night_Mode_Panel->isVisible(), m.panel) << m.time;
        EXPECT_EQ(level->Night_Mode_Find_Backgroundfull->isVisible(), m.fullShade) << m.time;
        EXPECT_EQ(level->Light->isVisible(), m.flash) << m.time;
        EXPECT_NEAR(level->Torch_Use->getPositionX(), m.torchX, 0.01f) << m.time;
    }
    ASSERT_EQ(effectTimes(session, "panel_come.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "panel_come.mp3")[0], kFrame, 1e-3);
    EXPECT_EQ(effectTimes(session, "light.mp3"), std::vector<double>{1.0});
    EXPECT_EQ(effectTimes(session, "tool_back_to_place.mp3"), std::vector<double>{3.0});
}

// Catches a panel that grows or shrinks at the wrong moment or to the wrong scale, or whose
// open and close sounds are out of step with it.
TEST_P(IntroPanel, GrowsForHalfASecondStaysAndShrinksAwayFromTwoSeconds) {
    const PanelCase c = GetParam();
    LevelPlayer player(c.level);
    SimSession& session = player.session();
    engine::Layer* panel = player.play().*c.panel;
    const std::pair<double, float> scales[] = {{0.25, 0.5f}, {0.5, 1.0f}, {2.0, 1.0f}, {2.25, 0.5f}, {2.5, 0.0f},
                                               {3.5, 0.0f}};
    for (const auto& [time, scale] : scales) {
        waitUntilTime(session, time);
        EXPECT_NEAR(panel->getScale(), scale, 1e-4f) << time;
    }
    ASSERT_EQ(effectTimes(session, "pop_up_open.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "pop_up_open.mp3")[0], kFrame, 1e-3);
    EXPECT_EQ(effectTimes(session, "close_popup.mp3"), std::vector<double>{2.0});
}

INSTANTIATE_TEST_SUITE_P(ByMode, IntroPanel,
                         testing::Values(PanelCase{40, &SimpleLevel::hardlayer}, PanelCase{8, &SimpleLevel::computerlayer},
                                         PanelCase{32, &SimpleLevel::rapidlayer}));

// Catches a hard level that opens for finds while its panel is still up or after it has gone.
TEST(HardOpening, FindsOnlyOnceThePanelHasGoneAndPlayHasStarted) {
    LevelPlayer player(40);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(3.0);
    tapOn(session, level->Mark_Icon_Up[1]);
    EXPECT_FALSE(level->Mark_Icon_Up[1]->isVisible());
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(healthmanage, 3);

    waitUntilTime(session, 4.5);
    tapOn(session, level->Mark_Icon_Up[1]);
    EXPECT_TRUE(level->Mark_Icon_Up[1]->isVisible());
    EXPECT_EQ(findobject, 1);
}
