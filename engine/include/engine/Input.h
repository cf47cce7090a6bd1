// Touch and key input: listeners registered with a node's scene-graph priority, and the
// dispatcher the platform feeds.
//
// Touches go to the listeners of the running scene top-most node first (reverse drawing
// order). A listener claims a touch by returning true from onTouchBegan; a swallowing
// listener that claims it keeps it from the listeners below. Moved, ended and cancelled go
// only to the listeners that claimed the began. Buttons take the touches that land on them.
// Every key event goes to every key listener of the running scene; nothing swallows keys.
// Pointer listeners see every pointer (every finger, the mouse) and the wheel, for gestures of
// several fingers; nothing claims or swallows them. The dispatcher keeps the one record of the
// pointers they heard go down (getPointers), updated before they hear each event.
// While a scene change is pending (Runtime::replaceScene) the running scene is leaving: no new
// touch or key reaches it, and the event whose listener asked for the change stops there.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Node;

// How far a touch or pointer may wander from where it went down and still be a tap, in design
// points.
inline constexpr float kTapSlop = 10.0f;

// True when two device view points lie within the tap slop of each other.
bool isWithinTapSlop(const Vec2& viewPoint, const Vec2& otherViewPoint);

class Touch {
public:
    Touch(int id, const Vec2& viewPoint, const Vec2& previousViewPoint, bool tap = true)
        : id_(id), view_(viewPoint), previousView_(previousViewPoint), tap_(tap) {}
    int getId() const { return id_; }
    // Device view coordinates: pixels, origin top left, y down.
    const Vec2& getLocationInView() const { return view_; }
    const Vec2& getPreviousLocationInView() const { return previousView_; }
    // The same point in world (design) coordinates.
    Vec2 getLocation() const;
    // True while the touch has never wandered beyond the tap slop from where it began.
    bool isTap() const { return tap_; }

private:
    int id_;
    Vec2 view_;
    Vec2 previousView_;
    bool tap_;
};

// The keys the game reacts to: the back key, and Plus, Minus and Zero that zoom in, zoom out
// and undo the zoom.
enum class KeyCode { Back, Plus, Minus, Zero };

enum class PointerPhase { Down, Move, Up, Cancel };

// A pointer down now, as the pointer listeners heard it.
struct Pointer {
    long long id = 0;  // the backend's own: a finger's id, the mouse's
    Vec2 downViewPoint;  // where it went down, device view pixels
    Vec2 viewPoint;      // where it is now
    Vec2 previousViewPoint;  // where it was before its last move
    bool moved = false;  // it has wandered beyond the tap slop: no tap any more
};

class InputListener : public RefCounted {
public:
    // Which of the listeners below this is (the page's program has no run-time type information).
    enum class Kind { Touch, Key, Pointer };
    virtual Kind kind() const = 0;
    // The node whose scene-graph position orders this listener; nullptr once it is removed.
    Node* getNode() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    friend class InputDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
};

class TouchListener : public InputListener {
public:
    static constexpr Kind kKind = Kind::Touch;
    static TouchListener* create();
    Kind kind() const override { return kKind; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class KeyListener : public InputListener {
public:
    static constexpr Kind kKind = Kind::Key;
    static KeyListener* create();
    Kind kind() const override { return kKind; }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

class PointerListener : public InputListener {
public:
    static constexpr Kind kKind = Kind::Pointer;
    static PointerListener* create();
    Kind kind() const override { return kKind; }
    // id: the backend's own (a finger's, the mouse's); viewPoint in device view coordinates.
    std::function<void(long long id, PointerPhase phase, const Vec2& viewPoint)> onPointer;
    // The wheel turned steps notches (a fraction for a trackpad pinch) with the pointer at
    // viewPoint; positive: away from the user.
    std::function<void(const Vec2& viewPoint, float steps)> onWheel;
};

class InputDispatcher {
public:
    // Registers the listener (retained) in the scene-graph order of node. It receives events
    // while node is part of the running scene and is dropped when node leaves it for good.
    void addListenerWithSceneGraphPriority(InputListener* listener, Node* node);
    void removeListener(InputListener* listener);
    void removeListenersForNode(Node* node);

    // Fed by the platform, in device view coordinates.
    void touchBegan(int id, const Vec2& viewPoint);
    void touchMoved(int id, const Vec2& viewPoint);
    void touchEnded(int id, const Vec2& viewPoint);
    void touchCancelled(int id, const Vec2& viewPoint);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Every pointer, for the pointer listeners; a pointer going down while touches are off or
    // the scene is leaving is not heard, nor anything more of it. False when it was not heard.
    bool pointer(long long id, PointerPhase phase, const Vec2& viewPoint);
    void wheel(const Vec2& viewPoint, float steps);
    // The pointers heard going down that have not lifted, first down first.
    const std::vector<Pointer>& getPointers() const { return pointers_; }
    // True while the touch of that id has not wandered beyond the tap slop (or is not down).
    bool isTouchTap(int id) const;

    // While disabled (during a scene transition) touches are dropped.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    std::size_t getListenerCount() const { return listeners_.size(); }
    ~InputDispatcher();

private:
    struct ActiveTouch {
        int id;
        Vec2 beganView;
        Vec2 lastView;
        bool tap = true;
        std::vector<TouchListener*> claimedBy;  // retained
    };
    void dispatchKey(KeyCode key, std::function<void(KeyCode)> KeyListener::*handler);
    // Ends a touch: its claimers get handler once, then the touch is forgotten.
    void finishTouch(int id, const Vec2& viewPoint, std::function<void(Touch*)> TouchListener::*handler);
    std::vector<InputListener*> listeners_;  // retained
    std::vector<ActiveTouch> active_;
    std::vector<Pointer> pointers_;
    bool touchEnabled_ = true;
};

}  // namespace engine
