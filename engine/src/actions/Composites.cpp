// Actions made of actions: sequences, parallel groups and endless repeats.
//
// A target that becomes nullptr during a step means the node's actions were stopped (the
// node was removed, or a call-back stopped them): the composite then stops stepping at once.
// So it does when a call-back stopped and re-ran it: the new run starts next frame.
#include <algorithm>

#include "actions/Timing.h"
#include "base/Assert.h"
#include "engine/Actions.h"

namespace engine {

using detail::autoreleased;
using detail::kMostQuietSteps;
using detail::kTimeEpsilon;

namespace {

// Builds actions out of other actions; a composite holds a reference to its children until it is
// destroyed, and passes start, step and stop down to them. A sequence splits the frame's time
// among its steps, a parallel group gives each unfinished step the whole of it, and an endless
// repeat restarts its inner action with the time left over. Sequences and parallel groups note
// starts_ before stepping a child and compare it afterwards to detect a restart. Clones are built
// on clones of the children, so two runs share no timing state.
std::vector<FiniteTimeAction*> retainSteps(const std::vector<FiniteTimeAction*>& steps) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* step : steps) {
        if (ENGINE_EXPECT(step != nullptr, "Sequence/Parallel: a step is null")) {
            step->retain();
            kept.push_back(step);
        }
    }
    return kept;
}

void releaseSteps(std::vector<FiniteTimeAction*>& steps) {
    for (FiniteTimeAction* step : steps) {
        step->release();
    }
    steps.clear();
}

std::vector<FiniteTimeAction*> cloneSteps(const std::vector<FiniteTimeAction*>& steps) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(steps.size());
    for (const FiniteTimeAction* step : steps) {
        copies.push_back(step->clone());
    }
    return copies;
}

}  // namespace

// ---- Sequence ---------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    Sequence* sequence = new Sequence();
    sequence->steps_ = retainSteps(steps);
    double total = 0.0;
    for (const FiniteTimeAction* step : sequence->steps_) {
        total += step->getDuration();
    }
    sequence->initWithDuration(float(total));
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    releaseSteps(steps_);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    started_ = false;
    // offset_ is the summed duration of the steps already finished; fed_ is the time the current
    // step has received so far.
    offset_ = 0.0;
    fed_ = 0.0;
}

// With steps of 0.3 s and 0.5 s, a first call of 0.4 s gives the first step its whole 0.3 s and
// stops it, sets offset_ to 0.3, then starts the second and gives it the remaining 0.1 s. A step
// of zero duration is run with 0 s and passed within the same call.
void Sequence::step(float dt) {
    const unsigned run = starts_;
    elapsed_ += dt;
    while (current_ < steps_.size()) {
        FiniteTimeAction* current = steps_[current_];
        if (!started_) {
            current->startWithTarget(target_);
            started_ = true;
            fed_ = 0.0;
        }
        const double local = elapsed_ - offset_;
        const double duration = current->getDuration();
        if (local < duration - kTimeEpsilon) {
            current->step(float(local - fed_));
            // If the child's step re-ran the sequence, fed_ belongs to the new run and must stay
            // 0.
            if (starts_ == run) {
                fed_ = local;
            }
            return;
        }
        // The step ends this frame: give it exactly its remaining time, carry the rest on.
        current->step(float(std::max(0.0, duration - fed_)));
        if (!target_ || starts_ != run) {
            return;
        }
        current->stop();
        offset_ += duration;
        ++current_;
        started_ = false;
    }
}

bool Sequence::isDone() const {
    // Judged by the steps passed, not by the clock, so the sequence is done only after its last
    // step has run. With no steps it is done at once.
    return current_ >= steps_.size();
}

// The same sums as step's, without stepping: the steps whose time stays short of the delay's end.
long long Sequence::quietSteps(float dt) const {
    if (!started_ || current_ >= steps_.size() || !steps_[current_]->onlyWaits()) {
        return 0;
    }
    const double duration = steps_[current_]->getDuration();
    double elapsed = elapsed_;
    long long steps = 0;
    while (steps < kMostQuietSteps) {
        elapsed += dt;
        if (elapsed - offset_ >= duration - kTimeEpsilon) {
            break;
        }
        ++steps;
    }
    return steps;
}

// What step does while the delay runs, step by step, so every sum comes out the same.
void Sequence::catchUp(float dt, long long steps) {
    if (steps <= 0) {
        return;
    }
    auto* delay = static_cast<Delay*>(steps_[current_]);
    for (long long i = 0; i < steps; ++i) {
        elapsed_ += dt;
        const double local = elapsed_ - offset_;
        delay->Delay::step(float(local - fed_));
        fed_ = local;
    }
}

void Sequence::stop() {
    // Only the current step can still be bound to the node; the earlier ones were stopped as they
    // ended.
    if (started_ && current_ < steps_.size()) {
        steps_[current_]->stop();
    }
    started_ = false;
    IntervalAction::stop();
}

Sequence* Sequence::clone() const {
    return create(cloneSteps(steps_));
}

// ---- Parallel ---------------------------------------------------------------------------

Parallel* Parallel::create(std::initializer_list<FiniteTimeAction*> steps) {
    Parallel* parallel = new Parallel();
    parallel->steps_ = retainSteps(std::vector<FiniteTimeAction*>(steps));
    float longest = 0.0f;
    for (const FiniteTimeAction* step : parallel->steps_) {
        longest = std::max(longest, step->getDuration());
    }
    parallel->initWithDuration(longest);
    return autoreleased(parallel);
}

Parallel::~Parallel() {
    releaseSteps(steps_);
}

void Parallel::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The steps start together, so each one that reads a start value sees the node as it is now.
    for (FiniteTimeAction* step : steps_) {
        step->startWithTarget(target);
    }
}

void Parallel::step(float dt) {
    const unsigned run = starts_;
    elapsed_ += dt;
    for (FiniteTimeAction* step : steps_) {
        // A shorter step that has finished gets no more updates while the longest one runs on, so
        // it does not keep overwriting the node.
        if (!step->isDone()) {
            step->step(dt);
            if (!target_ || starts_ != run) {
                return;
            }
        }
    }
}

bool Parallel::isDone() const {
    return std::all_of(steps_.begin(), steps_.end(), [](const FiniteTimeAction* s) { return s->isDone(); });
}

void Parallel::stop() {
    for (FiniteTimeAction* step : steps_) {
        step->stop();
    }
    IntervalAction::stop();
}

Parallel* Parallel::clone() const {
    Parallel* parallel = new Parallel();
    parallel->steps_ = retainSteps(cloneSteps(steps_));
    parallel->initWithDuration(duration_);
    return autoreleased(parallel);
}

// ---- RepeatForever ----------------------------------------------------------------------

RepeatForever* RepeatForever::create(IntervalAction* action) {
    RepeatForever* repeat = new RepeatForever();
    if (ENGINE_EXPECT(action != nullptr, "RepeatForever: the action is null")) {
        action->retain();
        repeat->inner_ = action;
    }
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    if (inner_) {
        inner_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

// If an inner action of 1 s stands at 0.95 s and receives 0.1 s, it ends with 0.05 s left over; it
// is restarted and stepped by those 0.05 s, so the rounds do not drift. A long frame can complete
// several rounds.
void RepeatForever::step(float dt) {
    if (!inner_) {
        return;
    }
    inner_->step(dt);
    const double duration = inner_->getDuration();
    // The target is checked on every round, because a call-back within the inner action may have
    // stopped the repeat.
    while (target_ && inner_->isDone()) {
        const double leftover = inner_->getElapsed() - duration;
        inner_->startWithTarget(target_);
        // A round that takes no time runs once per frame, not endlessly.
        if (duration < kTimeEpsilon) {
            return;
        }
        // An inner action counts as done up to kTimeEpsilon before its end, which can make
        // leftover slightly negative.
        inner_->step(float(std::max(0.0, leftover)));
    }
}

// Quiet rounds never end, so the repeat is as quiet as its action.
long long RepeatForever::quietSteps(float dt) const {
    return inner_ && target_ ? inner_->quietSteps(dt) : 0;
}

void RepeatForever::catchUp(float dt, long long steps) {
    if (inner_) {
        inner_->catchUp(dt, steps);
    }
}

void RepeatForever::stop() {
    if (inner_) {
        inner_->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

}  // namespace engine
