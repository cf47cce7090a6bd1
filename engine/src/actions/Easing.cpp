// Easing wrappers with the back curves, which overshoot the target before settling.
#include "actions/Timing.h"
#include "base/Assert.h"
#include "engine/Actions.h"

namespace engine {

using detail::autoreleased;

namespace {

// Bends the progress of an inner interval action along a back curve. The wrapper keeps the clock,
// using the inner action's duration; the inner action is started and stopped with it but never
// stepped, and only receives eased values through update. The wrapper holds a reference to the
// inner action until its own destruction, and without one it has nothing to move.
constexpr float kBackOvershoot = 1.70158f;

// At t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 + 1, about 1.088: already past the
// target, before it comes back to 1.
float backEaseOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

// Undershoots first and overshoots later: about -0.1 at t = 0.25 and 1.1 at t = 0.75. Both halves
// give 0.5 where they meet.
float backEaseInOut(float t) {
    const float overshoot = kBackOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) {
        return (u * u * ((overshoot + 1.0f) * u - overshoot)) / 2.0f;
    }
    u -= 2.0f;
    return (u * u * ((overshoot + 1.0f) * u + overshoot)) / 2.0f + 1.0f;
}

}  // namespace

BackEaseInOut* BackEaseInOut::create(IntervalAction* inner) {
    BackEaseInOut* ease = new BackEaseInOut();
    if (ENGINE_EXPECT(inner != nullptr, "BackEaseInOut: the inner action is null")) {
        inner->retain();
        ease->inner_ = inner;
        ease->initWithDuration(inner->getDuration());
    }
    return autoreleased(ease);
}

BackEaseInOut::~BackEaseInOut() {
    if (inner_) {
        inner_->release();
    }
}

void BackEaseInOut::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void BackEaseInOut::update(float t) {
    if (inner_) {
        // The end is passed as exactly 1, so rounding in the curve cannot leave the node beside
        // its target.
        inner_->update(t >= 1.0f ? 1.0f : backEaseInOut(t));
    }
}

void BackEaseInOut::stop() {
    if (inner_) {
        inner_->stop();
    }
    IntervalAction::stop();
}

BackEaseInOut* BackEaseInOut::clone() const {
    return inner_ ? create(inner_->clone()) : autoreleased(new BackEaseInOut());
}

BackEaseOut* BackEaseOut::create(IntervalAction* inner) {
    BackEaseOut* ease = new BackEaseOut();
    if (ENGINE_EXPECT(inner != nullptr, "BackEaseOut: the inner action is null")) {
        inner->retain();
        ease->inner_ = inner;
        ease->initWithDuration(inner->getDuration());
    }
    return autoreleased(ease);
}

BackEaseOut::~BackEaseOut() {
    if (inner_) {
        inner_->release();
    }
}

void BackEaseOut::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void BackEaseOut::update(float t) {
    if (inner_) {
        inner_->update(t >= 1.0f ? 1.0f : backEaseOut(t));
    }
}

void BackEaseOut::stop() {
    if (inner_) {
        inner_->stop();
    }
    IntervalAction::stop();
}

BackEaseOut* BackEaseOut::clone() const {
    // With no inner action the copy is made directly, since create expects one.
    return inner_ ? create(inner_->clone()) : autoreleased(new BackEaseOut());
}

}  // namespace engine
