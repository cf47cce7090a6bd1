// The game's one step: every platform advances the game in steps of exactly 1/60 s, so a
// script, a screenshot and a player's run count time the same way.
#pragma once

#include <cmath>

namespace engine {

inline constexpr double kStepSeconds = 1.0 / 60.0;
inline constexpr double kStepsPerSecond = 60.0;

// Seconds as whole steps, rounded to the nearest step.
inline long long stepsIn(double seconds) {
    return std::llround(seconds * kStepsPerSecond);
}

// The time whole steps reach.
inline double secondsOf(long long steps) {
    return double(steps) / kStepsPerSecond;
}

}  // namespace engine
