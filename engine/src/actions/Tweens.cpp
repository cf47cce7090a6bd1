// Actions that move a node's property from its value at the start to a target value.
#include <algorithm>
#include <cmath>

#include "actions/Timing.h"
#include "engine/Actions.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

namespace engine {

using detail::autoreleased;

namespace {

// Each tween reads its property from the node when it starts and, on every update, writes a value
// computed afresh from that start, the target value and the fraction t. Nothing adds up from frame
// to frame, so an uneven frame rate leaves no drift, and a change made by other code in between is
// overwritten. A start must come before the first update, since it records the value that updates
// count from. Clones are built from the settings alone and take their own start value when they
// are run.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return Vec2(lerp(from.x, to.x, t), lerp(from.y, to.y, t));
}

}  // namespace

// ---- MoveTo, MoveBy, JumpTo -------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* move = new MoveTo();
    move->initWithDuration(duration);
    move->end_ = position;
    return autoreleased(move);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(lerp(start_, end_, t));
    }
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

// The delta is stored as given and added to the position found at the start, so a clone run later
// moves by the same amount from wherever its own target then stands.
MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* move = new MoveBy();
    move->initWithDuration(duration);
    move->delta_ = delta;
    return autoreleased(move);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        // This is an absolute position, not an increment: two moves running on one node do not add
        // up, and the one updated last decides where it stands.
        target_->setPosition(start_ + delta_ * t);
    }
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* jump = new JumpTo();
    jump->initWithDuration(duration);
    jump->end_ = position;
    jump->height_ = height;
    // At least one jump is kept, so a count of zero or less gives a single arc instead of a flat
    // slide.
    jump->jumps_ = std::max(1, jumps);
    return autoreleased(jump);
}

void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) {
        return;
    }
    // Each jump is a parabola of the given height over its share of the way.
    const float phase = std::fmod(t * float(jumps_), 1.0f);
    // The factor 4 makes the arc peak at height_, because phase * (1 - phase) is at most 0.25.
    // With two jumps, t = 0.25 gives phase 0.5 and the full height, and t = 0.5 gives phase 0, on
    // the ground between jumps. From t = 1 on the lift is exactly zero, so the node lands on end_.
    const float lift = t >= 1.0f ? 0.0f : height_ * 4.0f * phase * (1.0f - phase);
    target_->setPosition(lerp(start_, end_, t) + Vec2(0.0f, lift));
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

// ---- ScaleTo, RotateTo, FadeTo, ProgressTo ----------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* scale = new ScaleTo();
    scale->initWithDuration(duration);
    scale->endX_ = scaleX;
    scale->endY_ = scaleY;
    return autoreleased(scale);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* rotate = new RotateTo();
    rotate->initWithDuration(duration);
    rotate->end_ = degrees;
    return autoreleased(rotate);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

// Degrees are blended as plain numbers with no search for the shorter way round: from 350 to 10
// the halfway value is 180, a turn of 340 degrees backwards.
void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(lerp(start_, end_, t));
    }
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    FadeTo* fade = new FadeTo();
    fade->initWithDuration(duration);
    fade->end_ = opacity;
    return autoreleased(fade);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // The blend is done in floats and clamped before narrowing, since a value outside 0 to 255
        // would not fit the byte. From 255 to 0, t = 0.5 gives 127.5, which rounds to 128.
        const float value = std::clamp(lerp(float(start_), float(end_), t), 0.0f, 255.0f);
        target_->setOpacity(std::uint8_t(std::lround(value)));
    }
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    ProgressTo* progress = new ProgressTo();
    progress->initWithDuration(duration);
    progress->end_ = percent;
    return autoreleased(progress);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Looked up anew at each start, so a second run on another node does not keep the old bar. On
    // a node that is no progress bar this is null, and the updates change nothing.
    bar_ = target ? target->asProgressBar() : nullptr;
    if (bar_) {
        start_ = bar_->getPercentage();
    }
}

// The bar found at the start, while it is still the target (the cast once, not every frame).
void ProgressTo::update(float t) {
    if (bar_ && target_ == bar_) {
        bar_->setPercentage(lerp(start_, end_, t));
    }
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, end_);
}

// ---- FrameAnimation ---------------------------------------------------------------------

FrameAnimation* FrameAnimation::create(const Animation& animation) {
    FrameAnimation* action = new FrameAnimation();
    action->animation_ = animation;
    // A negative delay becomes zero in the stored copy, so the duration below cannot be negative
    // and a clone gets the corrected value.
    action->animation_.delayPerFrame = std::max(0.0f, animation.delayPerFrame);
    action->initWithDuration(float(animation.frames.size()) * action->animation_.delayPerFrame);
    return autoreleased(action);
}

void FrameAnimation::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so the first update of each run sets a texture even if the previous
    // run ended on the same frame.
    shown_ = -1;
}

void FrameAnimation::update(float t) {
    Sprite* sprite = target_ ? target_->asSprite() : nullptr;
    const int count = int(animation_.frames.size());
    if (!sprite || count == 0) {
        return;
    }
    // The last frame is the default: it is shown at t = 1, and at once when the delay is zero,
    // which also avoids the division below.
    int frame = count - 1;
    if (t < 1.0f && animation_.delayPerFrame > 0.0f) {
        // The small addition keeps rounding from showing a frame late. With four frames of 0.1 s,
        // t = 0.25 gives about 0.1001 s and frame 1, where 0.09999 would still give frame 0. Near
        // the end it can push the index to 4, which the minimum brings back to 3.
        const double time = double(t) * duration_ + detail::kTimeEpsilon;
        frame = std::min(count - 1, int(time / animation_.delayPerFrame));
    }
    // The texture is set only when the index changes, not on every update a frame lasts.
    if (frame != shown_) {
        shown_ = frame;
        sprite->setTexture(animation_.frames[std::size_t(frame)]);
    }
}

FrameAnimation* FrameAnimation::clone() const {
    return create(animation_);
}

}  // namespace engine
