// Timers for scheduled member functions and the runner that steps every node's actions.
// Both advance only from Runtime::step, in order of registration, and stand still while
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
    // Marks the start of a frame: what is scheduled from now on first counts time next frame.
    void beginFrame() { ++framesBegun_; }
    void update(float dt);
    std::size_t getTimerCount() const { return timers_.size(); }

private:
    // A scheduled selector, or (isUpdate) a node's per-frame update.
    struct Timer {
        Node* node;
        Node::Selector selector;
        float interval;
        bool repeat;
        bool isUpdate;
        double elapsed;
        bool cancelled;
        unsigned long scheduledInFrame;  // counts time only in later frames
    };
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    std::size_t indexOf(const Node* node, Node::Selector selector, bool isUpdate) const;
    void add(Node* node, Node::Selector selector, float interval, bool repeat, bool isUpdate);
    void cancelAt(std::size_t index);

    std::vector<Timer> timers_;  // cancelled ones linger while updating
    bool updating_ = false;
    unsigned long framesBegun_ = 0;
};

class ActionRunner {
public:
    void add(Action* action, Node* target);  // retains the action until it is done or stopped
    void removeAllFor(const Node* target);
    std::size_t countFor(const Node* target) const;
    std::size_t getActionCount() const;
    void update(float dt);
    ~ActionRunner();

private:
    // action is nullptr once removed while updating; the slot is dropped after the pass.
    // Up to frame quietUntil, while frames are of quietDt, the action is not stepped: those
    // frames are held and handed over before its next real step.
    struct Running {
        Action* action;
        Node* target;
        long long quietUntil = 0;
        long long steppedIn = 0;
        float quietDt = 0.0f;
    };
    void stepAt(std::size_t index, float dt);
    void fullPass(float dt);
    void noteWhoIsAwake();
    std::vector<Running> running_;
    // While the list is unchanged and frames keep their time, only the awake actions (not held)
    // are visited, until the first held one is due.
    std::vector<std::size_t> awake_;
    bool awakeKnown_ = false;
    bool removed_ = false;
    long long frames_ = 0;
    long long firstDue_ = 0;
    float lastDt_ = 0.0f;
    bool updating_ = false;
};

}  // namespace engine
