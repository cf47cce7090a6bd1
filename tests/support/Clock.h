// Running a session's virtual clock to a moment or to a condition.
#pragma once

#include <functional>

class SimSession;

// One frame of the virtual clock; times in the trace are exact to it. An action's instant
// first step (a sound "at once") comes one frame after the action is started.
constexpr double kFrame = 1.0 / 60.0;

// Steps frame by frame until done() holds; false when maxSeconds pass or the program ends first.
bool runUntil(SimSession& session, const std::function<bool()>& done, double maxSeconds);

// Runs to the trace time t (never backwards).
void waitUntilTime(SimSession& session, double t);
