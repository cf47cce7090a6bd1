// How the simulator's parts report what the game did: an event kind and its fields; the
// session adds the virtual time and keeps and prints the event.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

using TraceFn = std::function<void(const std::string& ev, nlohmann::ordered_json fields)>;

// Whether floats in the trace are rounded (the default) or printed as computed, for comparing
// the arithmetic of two machines digit for digit. One setting for the process: the session sets it.
inline bool& traceRounding() {
    static bool rounded = true;
    return rounded;
}

// Floats in the trace are rounded to 3 decimals, so a run prints the same bytes every time;
// -0 prints as 0.
inline double roundForTrace(double value) {
    if (!traceRounding()) {
        return value;
    }
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;
}
