// Timed actions run on nodes: delays, call-backs, sequences, parallel groups, repeats, moves,
// scales, rotations, fades, progress, frame animations, jumps and easing.
//
// Timing: an action started with Node::runAction gets its first step on the next frame; each
// frame adds the frame's dt to its elapsed time. An action of duration d therefore ends on the
// frame at which d seconds have passed since it was started (to the frame: 1.0 s at 60 Hz is
// exactly 60 frames). Leftover time of a finished step in a sequence carries into the next step,
// and instant steps run on the frame at which their time is reached.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Node;
class ProgressBar;
class Texture;

class Action : public RefCounted {
public:
    // Binds the action to its node and records the start values.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* getTarget() const { return target_; }
    // A fresh, unstarted copy (used by repeats and sequences that restart their steps).
    virtual Action* clone() const = 0;
    // How many further steps of dt would change nothing but the action's own clock: the runner
    // holds them back and hands them over with catchUp before the next step that counts, so the
    // time adds up exactly as if given step by step (getElapsed shows held steps only then).
    virtual long long quietSteps(float) const { return 0; }
    virtual void catchUp(float dt, long long steps);

protected:
    Node* target_ = nullptr;  // not retained: actions die with their node
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Nothing happens while it runs but its time passing (a delay).
    bool onlyWaits() const { return onlyWaits_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0.0f;
    bool onlyWaits_ = false;
};

// Runs over time: update(t) gets the progress t from 0 to 1.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }
    IntervalAction* clone() const override = 0;

protected:
    void initWithDuration(float duration) { duration_ = duration; }
    double elapsed_ = 0.0;
    // Counts starts: a composite whose step stopped and re-ran it must not carry on stepping.
    unsigned starts_ = 0;
};

// Happens at once, on its first step.
class InstantAction : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

class Delay final : public IntervalAction {
public:
    static Delay* create(float seconds);
    // Only the time passes: nothing to work out or update each frame.
    void step(float dt) override { elapsed_ += dt; }
    void update(float) override {}
    long long quietSteps(float dt) const override;
    void catchUp(float dt, long long steps) override;
    Delay* clone() const override;
};

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> fn);
    void execute() override;
    Call* clone() const override;

private:
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static Show* create();
    void execute() override;
    Show* clone() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void execute() override;
    Hide* clone() const override;
};

// Removes the node from its parent (and so releases it).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    void execute() override;
    RemoveSelf* clone() const override;
};

// Steps one after the other. Retains its steps.
class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;
    // Quiet while a delay runs and does not end.
    long long quietSteps(float dt) const override;
    void catchUp(float dt, long long steps) override;
    Sequence* clone() const override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> steps_;
    std::size_t current_ = 0;
    bool started_ = false;  // the current step has been started
    double offset_ = 0.0;   // sequence time at which the current step began
    double fed_ = 0.0;      // time given to the current step so far
};

// Steps side by side; lasts as long as the longest. Retains its steps.
class Parallel : public IntervalAction {
public:
    static Parallel* create(std::initializer_list<FiniteTimeAction*> steps);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;
    Parallel* clone() const override;
    ~Parallel() override;

private:
    std::vector<FiniteTimeAction*> steps_;
};

// Repeats an interval action for ever, carrying leftover time into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    long long quietSteps(float dt) const override;
    void catchUp(float dt, long long steps) override;
    RepeatForever* clone() const override;
    ~RepeatForever() override;

private:
    IntervalAction* inner_ = nullptr;  // retained
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    Vec2 end_, start_;
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

private:
    Vec2 delta_, start_;
};

// Jumps along a line from the current position to the end, bouncing jumps times with the height.
class JumpTo : public IntervalAction {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

private:
    Vec2 end_, start_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float endX_ = 1.0f, endY_ = 1.0f, startX_ = 1.0f, startY_ = 1.0f;
};

// Linear from the current angle to the target, with no wrapping: 0 -> 720 turns twice.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0.0f, start_ = 0.0f;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    std::uint8_t end_ = 255, start_ = 255;
};

// Moves a ProgressBar's percentage from its current value to the target.
class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float end_ = 100.0f, start_ = 0.0f;
    ProgressBar* bar_ = nullptr;  // the target, when it is a bar
};

// A list of picture assets shown one after the other, delayPerFrame seconds each.
struct Animation {
    std::vector<std::string> frames;
    float delayPerFrame = 0.1f;
};

// Shows the frames on a Sprite: frame k from k * delay on; the last frame stays shown.
class FrameAnimation : public IntervalAction {
public:
    static FrameAnimation* create(const Animation& animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FrameAnimation* clone() const override;

private:
    Animation animation_;
    int shown_ = -1;
};

// Easing wrappers: the inner action's progress is bent by the curve.
class BackEaseInOut : public IntervalAction {
public:
    static BackEaseInOut* create(IntervalAction* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    BackEaseInOut* clone() const override;
    ~BackEaseInOut() override;

private:
    IntervalAction* inner_ = nullptr;  // retained
};

class BackEaseOut : public IntervalAction {
public:
    static BackEaseOut* create(IntervalAction* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    BackEaseOut* clone() const override;
    ~BackEaseOut() override;

private:
    IntervalAction* inner_ = nullptr;  // retained
};

}  // namespace engine
