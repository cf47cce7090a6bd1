// The action base classes: binding to a node, interval timing, delays and instant steps.
#include <algorithm>

#include "actions/Timing.h"
#include "engine/Actions.h"

namespace engine {

// Binds an action to its node between start and stop, turns elapsed time into a 0 to 1 fraction
// for update, and lets an instant action execute once per start.
void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    // Lets a composite notice that a call-back restarted it in the middle of its own step.
    ++starts_;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    const bool finished = elapsed_ >= duration_ - detail::kTimeEpsilon;
    // The finishing step passes exactly 1, which also keeps a zero duration out of the division.
    update(finished ? 1.0f : float(std::min(1.0, elapsed_ / duration_)));
}

bool IntervalAction::isDone() const {
    return elapsed_ >= duration_ - detail::kTimeEpsilon;
}

Delay* Delay::create(float seconds) {
    Delay* delay = new Delay();
    delay->initWithDuration(std::max(0.0f, seconds));
    return detail::autoreleased(delay);
}

Delay* Delay::clone() const {
    return create(duration_);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    if (done_) {
        return;
    }
    done_ = true;
    if (target_) {
        execute();
    }
}

}  // namespace engine
