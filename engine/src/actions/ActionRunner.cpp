// Steps every running action once per frame, in order of starting.
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "base/Assert.h"
#include "engine/Actions.h"

namespace engine {
namespace {

constexpr long long kNoneDue = std::numeric_limits<long long>::max();

}  // namespace

void ActionRunner::add(Action* action, Node* target) {
    if (!action || !target) {
        return;
    }
    if (!ENGINE_EXPECT(action->getTarget() == nullptr, "runAction: the action is already running")) {
        return;
    }
    action->retain();
    action->startWithTarget(target);
    running_.push_back(Running{action, target});
    awakeKnown_ = false;
}

void ActionRunner::removeAllFor(const Node* target) {
    for (Running& r : running_) {
        if (r.target == target && r.action) {
            Action* action = r.action;
            r.action = nullptr;
            action->stop();
            action->release();
            removed_ = true;
        }
    }
    if (!updating_ && removed_) {
        std::erase_if(running_, [](const Running& r) { return r.action == nullptr; });
        removed_ = false;
        awakeKnown_ = false;
    }
}

std::size_t ActionRunner::countFor(const Node* target) const {
    return std::size_t(std::count_if(running_.begin(), running_.end(),
                                     [target](const Running& r) { return r.action && r.target == target; }));
}

std::size_t ActionRunner::getActionCount() const {
    return std::size_t(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return r.action; }));
}

// Steps one action whose frame has come, after handing over the frames it held.
void ActionRunner::stepAt(std::size_t index, float dt) {
    Running& entry = running_[index];
    Action* action = entry.action;
    const long long held = frames_ - 1 - entry.steppedIn;
    if (entry.quietUntil > entry.steppedIn && held > 0) {
        // Catching up only adds up time: nothing it does can touch the list.
        action->catchUp(entry.quietDt, held);
    }
    // Held across the step: a call-back may stop this very action, or start others.
    action->retain();
    action->step(dt);
    Running& after = running_[index];
    if (after.action == action) {
        if (action->isDone()) {
            after.action = nullptr;
            removed_ = true;
            action->stop();
            action->release();
        } else {
            after.steppedIn = frames_;
            after.quietUntil = frames_ + action->quietSteps(dt);
            after.quietDt = dt;
            if (after.quietUntil > frames_) {
                awakeKnown_ = false;
            }
        }
    }
    action->release();
}

void ActionRunner::fullPass(float dt) {
    // Actions started during this pass begin stepping next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Running& entry = running_[i];
        if (!entry.action || (frames_ <= entry.quietUntil && dt == entry.quietDt)) {
            continue;
        }
        stepAt(i, dt);
    }
}

void ActionRunner::noteWhoIsAwake() {
    awake_.clear();
    firstDue_ = kNoneDue;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const Running& entry = running_[i];
        if (entry.quietUntil > frames_) {
            firstDue_ = std::min(firstDue_, entry.quietUntil + 1);
        } else {
            awake_.push_back(i);
        }
    }
    awakeKnown_ = true;
}

void ActionRunner::update(float dt) {
    updating_ = true;
    ++frames_;
    if (awakeKnown_ && dt == lastDt_ && frames_ < firstDue_) {
        // Every held action stays held this frame: the awake ones are stepped in order, as
        // the whole list would step them.
        for (std::size_t i : awake_) {
            if (running_[i].action) {
                stepAt(i, dt);
            }
        }
    } else {
        awakeKnown_ = false;
        fullPass(dt);
    }
    lastDt_ = dt;
    updating_ = false;
    if (removed_) {
        std::erase_if(running_, [](const Running& r) { return r.action == nullptr; });
        removed_ = false;
        awakeKnown_ = false;
    }
    if (!awakeKnown_) {
        noteWhoIsAwake();
    }
}

ActionRunner::~ActionRunner() {
    for (Running& r : running_) {
        if (r.action) {
            r.action->stop();
            r.action->release();
        }
    }
}

}  // namespace engine
