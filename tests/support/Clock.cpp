#include "tests/support/Clock.h"

#include "tools/sim/SimSession.h"

bool runUntil(SimSession& session, const std::function<bool()>& done, double maxSeconds) {
    const double end = session.now() + maxSeconds;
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
