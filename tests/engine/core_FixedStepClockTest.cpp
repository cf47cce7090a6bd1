// The real-time platforms' clock: whole steps of 1/60 s whatever the display's rate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FixedStepClock.h"

namespace {

using engine::FixedStepClock;

struct Refreshes {
    const char* name;
    std::vector<double> intervals;  // wall seconds between refreshes, repeated in turn
    int refreshes;
    int expectedSteps;
    int mostStepsInOneRefresh;
};

// Steps the clock through count refreshes; returns the steps and the most in one refresh.
std::pair<int, int> play(FixedStepClock& clock, const std::vector<double>& intervals, int count) {
    double now = 1000.0;
    clock.restart(now);
    int total = 0;
    int most = 0;
    for (int i = 0; i < count; ++i) {
        now += intervals[i % intervals.size()];
        const int steps = clock.stepsFor(now);
        total += steps;
        most = std::max(most, steps);
    }
    return {total, most};
}

class FixedStepClockRates : public ::testing::TestWithParam<Refreshes> {};

// A display rate or a slow machine changes how often the game is drawn, not how fast it plays;
// vsync jitter never gives a refresh with no step followed by one with two.
TEST_P(FixedStepClockRates, TheGameAdvancesAtSixtyStepsASecond) {
    const Refreshes& refreshes = GetParam();
    FixedStepClock clock;
    const auto [total, most] = play(clock, refreshes.intervals, refreshes.refreshes);
    EXPECT_EQ(total, refreshes.expectedSteps);
    EXPECT_EQ(most, refreshes.mostStepsInOneRefresh);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, FixedStepClockRates,
    ::testing::Values(Refreshes{"exact60Hz", {1.0 / 60.0}, 600, 600, 1},
                      Refreshes{"jittery60Hz", {0.0157, 0.0176, 0.0163, 0.0171}, 600, 600, 1},
                      Refreshes{"display144Hz", {1.0 / 144.0}, 1440, 600, 1},
                      Refreshes{"display75Hz", {1.0 / 75.0}, 750, 600, 1},
                      Refreshes{"slow30Hz", {1.0 / 30.0}, 300, 600, 2},
                      // A stall of 5 s among 60 Hz frames plays at most a quarter of a second.
                      Refreshes{"stall", {1.0 / 60.0, 1.0 / 60.0, 5.0}, 3, 17, 15},
                      Refreshes{"clockGoingBack", {-1.0}, 10, 0, 0}),
    [](const ::testing::TestParamInfo<Refreshes>& rate) { return std::string(rate.param.name); });

// Screenshots step exactly once per refresh, however long the refresh took.
TEST(FixedStepClock, LockstepRunsOneStepPerRefresh) {
    FixedStepClock clock;
    clock.setLockstep(true);
    EXPECT_EQ(play(clock, {0.001, 2.0, 1.0 / 30.0}, 90), std::make_pair(90, 1));
}

// Time spent in the background is not played on coming back.
TEST(FixedStepClock, RestartForgetsTheTimeAway) {
    FixedStepClock clock;
    clock.restart(0.0);
    EXPECT_EQ(clock.stepsFor(0.010), 0);
    clock.restart(60.0);
    EXPECT_EQ(clock.stepsFor(60.0), 0);
    EXPECT_EQ(clock.stepsFor(60.0 + 1.0 / 60.0), 1);
}

}  // namespace
