/*
 * Moves a session's virtual clock on from a test, so timing is counted in simulated frames and not
 * in real time.
 */
#include "tests/support/Clock.h"

#include "engine/Label.h"
#include "tools/sim/SimSession.h"

bool runUntil(SimSession& session, const std::function<bool()>& done, double maxSeconds) {
    const double end = session.now() + maxSeconds;
    // The condition is asked before the limit, so one that already holds costs no frame, and one
    // met on the last frame still counts.
    while (!done()) {
        if (session.now() >= end || session.ended()) {
            return false;
        }
        session.frame();
    }
    return true;
}

void waitUntilTime(SimSession& session, double t) {
    if (t > session.now()) {
        session.wait(t - session.now());
    }
}

std::vector<TextChange> recordTextChanges(SimSession& session, const engine::Label& label, int frames,
                                          const std::function<float()>& also) {
    std::vector<TextChange> changes;
    std::string shown = label.getString();
    for (int frame = 1; frame <= frames; ++frame) {
        session.frame();
        if (label.getString() != shown) {
            shown = label.getString();
            changes.push_back({frame, shown, also ? also() : 0.0f});
        }
    }
    return changes;
}
