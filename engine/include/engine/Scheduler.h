// Timers for scheduled member functions and the runner that steps every node's actions.
// Both advance only from Runtime::mainLoop, in order of registration, and stand still while
// the runtime is paused.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class Action;

class Scheduler {
public:
    // repeat: run every interval; otherwise once after interval. Re-scheduling the same
    // (node, selector) while it is pending restarts its delay in place.
    void schedule(Node* node, Node::Selector selector, float interval, bool repeat);
    void unschedule(Node* node, Node::Selector selector);
    void unscheduleAll(Node* node);
    bool isScheduled(const Node* node, Node::Selector selector) const;
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    void update(float dt);
    std::size_t getTimerCount() const { return timers_.size(); }

private:
    struct Timer {
        Node* node;
        Node::Selector selector;
        float interval;
        bool repeat;
        double elapsed;
        bool cancelled;
    };
    std::vector<Timer> timers_;
    std::vector<Node*> updates_;
    bool updating_ = false;
};

class ActionRunner {
public:
    void add(Action* action, Node* target);  // retains the action until it is done or stopped
    void remove(Action* action);
    void removeAllFor(const Node* target);
    std::size_t countFor(const Node* target) const;
    std::size_t getActionCount() const;
    void update(float dt);

private:
    struct Running {
        Action* action;
        Node* target;
        bool started;
    };
    std::vector<Running> running_;
    bool updating_ = false;
};

}  // namespace engine
