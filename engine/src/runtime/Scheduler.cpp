// Timers of scheduled member functions and per-frame updates, run in order of scheduling.
#include "engine/Scheduler.h"

#include <algorithm>

#include "actions/Timing.h"

namespace engine {

std::size_t Scheduler::indexOf(const Node* node, Node::Selector selector, bool isUpdate) const {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (!t.cancelled && t.node == node && t.isUpdate == isUpdate && (isUpdate || t.selector == selector)) {
            return i;
        }
    }
    return kNotFound;
}

void Scheduler::add(Node* node, Node::Selector selector, float interval, bool repeat, bool isUpdate) {
    if (!node || (!isUpdate && !selector)) {
        return;
    }
    const std::size_t index = indexOf(node, selector, isUpdate);
    if (index != kNotFound) {
        // Still pending: restart its delay instead of adding a second timer.
        Timer& t = timers_[index];
        t.interval = interval;
        t.repeat = repeat;
        t.elapsed = 0.0;
        t.scheduledInFrame = framesBegun_;
        return;
    }
    timers_.push_back(Timer{node, selector, interval, repeat, isUpdate, 0.0, false, framesBegun_});
}

void Scheduler::cancelAt(std::size_t index) {
    if (updating_) {
        timers_[index].cancelled = true;
    } else {
        timers_.erase(timers_.begin() + std::ptrdiff_t(index));
    }
}

void Scheduler::schedule(Node* node, Node::Selector selector, float interval, bool repeat) {
    add(node, selector, std::max(0.0f, interval), repeat, false);
}

void Scheduler::unschedule(Node* node, Node::Selector selector) {
    const std::size_t index = indexOf(node, selector, false);
    if (index != kNotFound) {
        cancelAt(index);
    }
}

void Scheduler::unscheduleAll(Node* node) {
    for (std::size_t i = timers_.size(); i-- > 0;) {
        if (timers_[i].node == node && !timers_[i].cancelled) {
            cancelAt(i);
        }
    }
}

bool Scheduler::isScheduled(const Node* node, Node::Selector selector) const {
    return indexOf(node, selector, false) != kNotFound;
}

void Scheduler::scheduleUpdate(Node* node) {
    add(node, nullptr, 0.0f, true, true);
}

void Scheduler::unscheduleUpdate(Node* node) {
    const std::size_t index = indexOf(node, nullptr, true);
    if (index != kNotFound) {
        cancelAt(index);
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Callbacks may add timers (at the end, not run this frame) or cancel any timer, so the
    // loop goes by index and re-reads the slot after every call.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].cancelled || timers_[i].scheduledInFrame >= framesBegun_) {
            continue;
        }
        Node* node = timers_[i].node;
        if (timers_[i].isUpdate) {
            node->retain();
            node->update(dt);
            node->release();
            continue;
        }
        Timer& timer = timers_[i];
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval - detail::kTimeEpsilon) {
            continue;
        }
        const float passed = float(timer.elapsed);
        const Node::Selector selector = timer.selector;
        if (timer.repeat) {
            // Keep the remainder so the period does not drift; at most one call per frame.
            timer.elapsed = std::min(timer.elapsed - timer.interval, double(timer.interval));
        } else {
            timer.cancelled = true;
        }
        node->retain();
        (node->*selector)(passed);
        node->release();
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
