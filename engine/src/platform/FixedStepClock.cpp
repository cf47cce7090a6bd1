// Turning wall-clock intervals into whole steps of 1/60 s.
#include "engine/platform/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A display refresh measured within this of a whole number of steps counts as exactly that
// many, so the jitter of a 60 Hz vsync never turns into a frame with no step followed by
// one with two.
constexpr double kSnapSeconds = 0.002;

}  // namespace

void FixedStepClock::restart(double wallSeconds) {
    last_ = wallSeconds;
    owed_ = 0.0;
}

int FixedStepClock::stepsFor(double wallSeconds) {
    if (lockstep_) {
        last_ = wallSeconds;
        return 1;
    }
    double interval = std::clamp(wallSeconds - last_, 0.0, kLongestInterval);
    last_ = wallSeconds;
    const double whole = std::round(interval / kStepSeconds);
    if (whole >= 1.0 && std::abs(interval - whole * kStepSeconds) < kSnapSeconds) {
        interval = whole * kStepSeconds;
    }
    owed_ += interval;
    // A hair below a whole step still counts as that step (sums of doubles drift).
    const int steps = int(std::floor(owed_ / kStepSeconds + 1e-9));
    owed_ = std::max(0.0, owed_ - steps * kStepSeconds);
    return steps;
}

}  // namespace engine
