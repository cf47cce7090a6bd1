// Running a session's virtual clock to a moment or to a condition.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
}  // namespace engine
class SimSession;

// One frame of the virtual clock; times in the trace are exact to it. An action's instant
// first step (a sound "at once") comes one frame after the action is started.
constexpr double kFrame = 1.0 / 60.0;

// Steps frame by frame until done() holds; false when maxSeconds pass or the program ends first.
bool runUntil(SimSession& session, const std::function<bool()>& done, double maxSeconds);

// Runs to the trace time t (never backwards).
void waitUntilTime(SimSession& session, double t);

// A label's text as it changed while the clock ran: the frame it changed on (1 for the next
// frame from the start) and the new text, with what also() read on that frame when given.
struct TextChange {
    int frame;
    std::string text;
    float also = 0.0f;
};
// Runs frames frames and records every change of the label's text.
std::vector<TextChange> recordTextChanges(SimSession& session, const engine::Label& label, int frames,
                                          const std::function<float()>& also = {});
