// Steps every running action once per frame, in order of starting.
#include "engine/Scheduler.h"

#include <algorithm>

#include "base/Assert.h"
#include "engine/Actions.h"

namespace engine {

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
}

void ActionRunner::removeAllFor(const Node* target) {
    for (Running& r : running_) {
        if (r.target == target && r.action) {
            Action* action = r.action;
            r.action = nullptr;
            action->stop();
            action->release();
        }
    }
    if (!updating_) {
        std::erase_if(running_, [](const Running& r) { return r.action == nullptr; });
    }
}

std::size_t ActionRunner::countFor(const Node* target) const {
    return std::size_t(std::count_if(running_.begin(), running_.end(),
                                     [target](const Running& r) { return r.action && r.target == target; }));
}

std::size_t ActionRunner::getActionCount() const {
    return std::size_t(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return r.action; }));
}

void ActionRunner::update(float dt) {
    updating_ = true;
    // Actions started during this pass begin stepping next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* action = running_[i].action;
        if (!action) {
            continue;
        }
        if (running_[i].quiet > 0 && dt == running_[i].quietDt) {
            --running_[i].quiet;
            ++running_[i].held;
            continue;
        }
        if (running_[i].held > 0) {
            // Catching up only adds up time: nothing it does can touch the list.
            action->catchUp(running_[i].quietDt, running_[i].held);
            running_[i].held = 0;
        }
        running_[i].quiet = 0;
        // Held across the step: a call-back may stop this very action.
        action->retain();
        action->step(dt);
        if (running_[i].action == action) {
            if (action->isDone()) {
                running_[i].action = nullptr;
                action->stop();
                action->release();
            } else {
                running_[i].quiet = action->quietSteps(dt);
                running_[i].quietDt = dt;
            }
        }
        action->release();
    }
    updating_ = false;
    std::erase_if(running_, [](const Running& r) { return r.action == nullptr; });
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
