// The clock of real-time platforms: the game always advances in whole steps (engine/Step.h), as
// many as the wall clock calls for, and the platform draws once per display refresh. A 144 Hz
// display or a slow frame therefore plays the same game as the simulator's virtual clock.
#pragma once

#include "engine/Step.h"

namespace engine {

class FixedStepClock {
public:
    // The most wall time one refresh may account for; a longer stall (a debugger, a dragged
    // window, a suspended laptop) is cut to this, so the game's clocks do not jump.
    static constexpr double kLongestInterval = 0.25;

    // Starts counting from the wall clock's now (seconds of a monotonic clock): at launch and
    // on coming back from the background, so time spent away is not played.
    void restart(double wallSeconds);
    // The number of steps to run before this refresh's drawing, for the wall clock's now.
    int stepsFor(double wallSeconds);
    // Lockstep: exactly one step per refresh whatever the wall clock does (screenshots, tests).
    void setLockstep(bool lockstep) { lockstep_ = lockstep; }
    bool isLockstep() const { return lockstep_; }

private:
    double last_ = 0.0;
    double owed_ = 0.0;  // wall time not yet turned into steps
    bool lockstep_ = false;
};

}  // namespace engine
