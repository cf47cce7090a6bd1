// Delivers touches and keys to the listeners of the running scene, top-most node first.
//
// Every dispatch works on a snapshot of retained listeners, so a callback may replace the
// scene or add and remove nodes and listeners; a listener removed meanwhile (its node left the
// scene) is skipped. Once a scene change is pending the running scene is leaving: it hears no
// new touch or key, and the event that asked for the change goes no further down.
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Assert.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// Retains a list of listeners for the length of one dispatch.
template <class L>
class Snapshot {
public:
    // Taken by value, so the loop over it is unaffected when a callback changes listeners_ or a
    // touch's claimedBy. The references keep a listener that is removed mid-dispatch in memory
    // until the snapshot ends.
    explicit Snapshot(std::vector<L*> listeners) : listeners_(std::move(listeners)) {
        for (L* l : listeners_) {
            l->retain();
        }
    }
    ~Snapshot() {
        for (L* l : listeners_) {
            l->release();
        }
    }
    // A copy would release every listener a second time for a single retain.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<L*>& get() const { return listeners_; }

private:
    std::vector<L*> listeners_;
};

// Asked again just before a callback, since an earlier callback of the same dispatch may have
// disabled the listener or removed it, which clears its node.
bool isLive(const InputListener* listener) {
    return listener->getNode() != nullptr && listener->isEnabled();
}

bool isSceneLeaving() { return Runtime::get().getPendingScene() != nullptr; }

// The listeners of type L whose nodes are in the running scene, top-most node first;
// listeners of the same node in order of registration.
template <class L>
std::vector<L*> inDispatchOrder(const std::vector<InputListener*>& listeners) {
    Scene* scene = Runtime::get().getRunningScene();
    if (!scene) {
        return {};
    }
    // Nodes are numbered as they are drawn, so a higher number lies further on top. With
    // background 0, panel 1 and button 2 the result runs button, panel, background. A node outside
    // the running scene gets no number, and its listeners are left out below.
    std::unordered_map<const Node*, int> drawIndex;
    int next = 0;
    scene->visitInDrawOrder([&](Node& node) { drawIndex[&node] = next++; });

    std::vector<std::pair<int, L*>> ordered;
    for (InputListener* listener : listeners) {
        // The kind check is what makes the static_cast below valid, so it has to come first.
        if (listener->kind() != L::kKind || !listener->isEnabled()) {
            continue;
        }
        auto* typed = static_cast<L*>(listener);
        auto found = drawIndex.find(listener->getNode());
        if (found != drawIndex.end()) {
            ordered.emplace_back(found->second, typed);
        }
    }
    // The sort must be stable: listeners of one node share an index and would otherwise lose their
    // order of registration.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<L*> result;
    result.reserve(ordered.size());
    for (const auto& entry : ordered) {
        result.push_back(entry.second);
    }
    return result;
}

}  // namespace

// Both points are converted first because kTapSlop is measured in GL coordinates, not view ones. A
// distance of exactly kTapSlop still counts as within.
bool isWithinTapSlop(const Vec2& viewPoint, const Vec2& otherViewPoint) {
    const Vec2 a = Runtime::get().convertViewToGL(viewPoint);
    const Vec2 b = Runtime::get().convertViewToGL(otherViewPoint);
    return std::hypot(a.x - b.x, a.y - b.y) <= kTapSlop;
}

// A listener holds one reference for its registration and one more for each touch it claimed; both
// kinds are given back here. Clearing node_ leaves a listener that somebody else still retains
// marked as unregistered.
InputDispatcher::~InputDispatcher() {
    for (ActiveTouch& touch : active_) {
        for (TouchListener* l : touch.claimedBy) {
            l->release();
        }
    }
    for (InputListener* l : listeners_) {
        l->node_ = nullptr;
        l->release();
    }
}

void InputDispatcher::addListenerWithSceneGraphPriority(InputListener* listener, Node* node) {
    if (!ENGINE_EXPECT(listener != nullptr && node != nullptr, "addListenerWithSceneGraphPriority: null listener or node")) {
        return;
    }
    // A set node_ doubles as the mark of being registered, so a listener belongs to one node at a
    // time and must be removed before it is added again. The node itself is not retained here.
    if (!ENGINE_EXPECT(listener->node_ == nullptr, "addListenerWithSceneGraphPriority: the listener is already registered")) {
        return;
    }
    listener->retain();
    listener->node_ = node;
    listeners_.push_back(listener);
}

// The pointer is only compared until it is found in the list, so null or an unregistered listener
// does nothing.
void InputDispatcher::removeListener(InputListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    listeners_.erase(it);
    // Touches it claimed are forgotten, so their ends never reach it.
    for (ActiveTouch& touch : active_) {
        auto claimed = std::find(touch.claimedBy.begin(), touch.claimedBy.end(), listener);
        if (claimed != touch.claimedBy.end()) {
            touch.claimedBy.erase(claimed);
            listener->release();
        }
    }
    // Cleared before the last release, which may destroy the listener. If a running snapshot still
    // holds it, the null node makes isLive skip it.
    listener->node_ = nullptr;
    listener->release();
}

void InputDispatcher::removeListenersForNode(Node* node) {
    // Runs backwards so that an erase shifts only entries already looked at. The index is checked
    // against the size again because a release may set off further removals and shorten the list
    // by more than one.
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        if (i < listeners_.size() && listeners_[i]->node_ == node) {
            removeListener(listeners_[i]);
        }
    }
}

// Offers a new touch to the listeners from the top down. Those whose onTouchBegan returns true
// claim it, and they alone hear its moves and its end.
void InputDispatcher::touchBegan(int id, const Vec2& viewPoint) {
    if (!touchEnabled_ || isSceneLeaving()) {
        return;
    }
    // A touch that begins again without having ended: its old claimers lose it.
    touchCancelled(id, viewPoint);
    // Recorded before any callback runs, so a callback can already ask isTouchTap about this touch
    // or end it.
    active_.push_back(ActiveTouch{id, viewPoint, viewPoint, true, {}});

    Touch touch(id, viewPoint, viewPoint);
    Snapshot<TouchListener> snapshot(inDispatchOrder<TouchListener>(listeners_));
    for (TouchListener* listener : snapshot.get()) {
        if (!isLive(listener) || !listener->onTouchBegan) {
            continue;
        }
        if (listener->onTouchBegan(&touch)) {
            // Searched for after each callback instead of keeping an iterator, since a callback
            // may add or erase active touches and so invalidate it.
            auto entry =
                std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.id == id; });
            // The callback may have ended the touch, or removed its own listener.
            if (entry == active_.end()) {
                break;
            }
            // A listener that was removed or disabled by its own callback gets no claim, yet it
            // can still swallow the touch below.
            if (isLive(listener)) {
                listener->retain();
                entry->claimedBy.push_back(listener);
            }
            if (listener->isSwallowTouches()) {
                break;
            }
        }
        if (isSceneLeaving()) {
            break;
        }
    }
}

// Goes to the claimers alone, without a new look at the scene. There is no check for a leaving
// scene, so a touch already claimed goes on being reported.
void InputDispatcher::touchMoved(int id, const Vec2& viewPoint) {
    if (!touchEnabled_) {
        return;
    }
    auto entry = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.id == id; });
    if (entry == active_.end()) {
        return;
    }
    // Once false it stays false: a finger that leaves the slop and returns to its starting point
    // is no longer a tap.
    entry->tap = entry->tap && isWithinTapSlop(viewPoint, entry->beganView);
    // Built before lastView is overwritten, because the touch carries the previous point as well
    // as the new one.
    Touch touch(id, viewPoint, entry->lastView, entry->tap);
    entry->lastView = viewPoint;
    // From here on entry is not used, as the callbacks may change active_.
    Snapshot<TouchListener> snapshot(entry->claimedBy);
    for (TouchListener* listener : snapshot.get()) {
        if (isLive(listener) && listener->onTouchMoved) {
            listener->onTouchMoved(&touch);
        }
    }
}

void InputDispatcher::touchEnded(int id, const Vec2& viewPoint) {
    if (!touchEnabled_) {
        return;
    }
    finishTouch(id, viewPoint, &TouchListener::onTouchEnded);
}

// Unlike touchMoved and touchEnded this does not look at touchEnabled_, so claimers hear a
// cancellation even while touch is disabled.
void InputDispatcher::touchCancelled(int id, const Vec2& viewPoint) {
    finishTouch(id, viewPoint, &TouchListener::onTouchCancelled);
}

// The handler is a pointer to a member, choosing between onTouchEnded and onTouchCancelled. An
// unknown id is ignored.
void InputDispatcher::finishTouch(int id, const Vec2& viewPoint,
                                  std::function<void(Touch*)> TouchListener::*handler) {
    auto entry = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.id == id; });
    if (entry == active_.end()) {
        return;
    }
    // The last point is tested too, so a touch released far away without a move in between is no
    // tap. This needs the entry, so it comes before the erase.
    Touch touch(id, viewPoint, entry->lastView, entry->tap && isWithinTapSlop(viewPoint, entry->beganView));
    // Taken out first: the claimers' references now belong to this call.
    std::vector<TouchListener*> claimers = std::move(entry->claimedBy);
    // With the entry gone, a callback that removes a listener finds no claim to release a second
    // time, and one that begins the same id starts afresh.
    active_.erase(entry);
    for (TouchListener* listener : claimers) {
        if (isLive(listener) && listener->*handler) {
            (listener->*handler)(&touch);
        }
    }
    // Released only after all callbacks, so each claimer still exists when isLive reads it.
    for (TouchListener* listener : claimers) {
        listener->release();
    }
}

// An id that is not active, such as one already ended, counts as a tap.
bool InputDispatcher::isTouchTap(int id) const {
    auto entry = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.id == id; });
    return entry == active_.end() || entry->tap;
}

// Tracks pointers apart from touches and reports them to every live pointer listener, with no
// claiming or swallowing. Returns false when the event was ignored.
bool InputDispatcher::pointer(long long id, PointerPhase phase, const Vec2& viewPoint) {
    auto known = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (phase == PointerPhase::Down) {
        if (!touchEnabled_ || isSceneLeaving()) {
            return false;
        }
        if (known == pointers_.end()) {
            pointers_.push_back(Pointer{id, viewPoint, viewPoint, viewPoint, false});
        } else {
            // A second Down for a known pointer only updates its position; the point where it
            // first went down and its moved flag stay.
            known->previousViewPoint = known->viewPoint;
            known->viewPoint = viewPoint;
        }
    } else if (known == pointers_.end()) {
        // A pointer whose Down was refused or never came has no entry, so its later phases are
        // dropped.
        return false;
    } else if (phase == PointerPhase::Move) {
        known->previousViewPoint = known->viewPoint;
        known->viewPoint = viewPoint;
        // Latches like a touch's tap flag, but the other way round: once moved, the pointer stays
        // moved.
        known->moved = known->moved || !isWithinTapSlop(viewPoint, known->downViewPoint);
    } else {
        // Forgotten before the listeners hear of it, so the pointer is no longer tracked during
        // their callbacks.
        pointers_.erase(known);
    }
    Snapshot<PointerListener> snapshot(inDispatchOrder<PointerListener>(listeners_));
    for (PointerListener* listener : snapshot.get()) {
        if (isLive(listener) && listener->onPointer) {
            listener->onPointer(id, phase, viewPoint);
        }
    }
    return true;
}

// Wheel steps belong to no tracked pointer, so nothing is stored. Every live listener hears them
// until one asks for a scene change.
void InputDispatcher::wheel(const Vec2& viewPoint, float steps) {
    if (!touchEnabled_ || isSceneLeaving()) {
        return;
    }
    Snapshot<PointerListener> snapshot(inDispatchOrder<PointerListener>(listeners_));
    for (PointerListener* listener : snapshot.get()) {
        if (isLive(listener) && listener->onWheel) {
            listener->onWheel(viewPoint, steps);
        }
        if (isSceneLeaving()) {
            break;
        }
    }
}

void InputDispatcher::keyPressed(KeyCode key) { dispatchKey(key, &KeyListener::onKeyPressed); }

void InputDispatcher::keyReleased(KeyCode key) { dispatchKey(key, &KeyListener::onKeyReleased); }

// Serves both key directions through a pointer to the handler member. Keys ignore touchEnabled_
// and cannot be swallowed; only a pending scene change stops them on their way down.
void InputDispatcher::dispatchKey(KeyCode key, std::function<void(KeyCode)> KeyListener::*handler) {
    if (isSceneLeaving()) {
        return;
    }
    Snapshot<KeyListener> snapshot(inDispatchOrder<KeyListener>(listeners_));
    for (KeyListener* listener : snapshot.get()) {
        if (isLive(listener) && listener->*handler) {
            (listener->*handler)(key);
        }
        if (isSceneLeaving()) {
            break;
        }
    }
}

}  // namespace engine
