// Nodes: transform, tree, and the hooks into the runtime's actions and scheduler.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "base/Assert.h"
#include "engine/Actions.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"
#include "runtime/NodeServices.h"

namespace engine {

namespace {

// One sequence for every node's child list: a stamp is never reused.
std::uint64_t latestChildListStamp = 0;

std::uint64_t nextChildListStamp() {
    return ++latestChildListStamp;
}

}  // namespace

// Comparing this with a value read earlier shows whether addChild or removeChild changed a child
// list in between, without walking the tree. A new z-order alone does not move it.
std::uint64_t Node::getLatestChildListStamp() {
    return latestChildListStamp;
}

Node::Node() = default;

// The node comes back autoreleased: add it to a parent or retain it, or it goes when the pool
// drains. A failed allocation or init gives null.
Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::~Node() {
    for (Node* child : children_) {
        // A child someone else still holds outlives this node, so its parent pointer is cleared
        // before the tree's reference goes.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    drawOrder_.clear();
    // The scheduler keeps plain node pointers, so timers must go before the memory does.
    detail::forgetNode(this);
}

bool Node::init() {
    return true;
}

// ---- Transform --------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    // Like most setters here this only stores: transforms are worked out on each query, so there
    // is no cached one to invalidate.
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleOnScreen() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// The parent sorts again only when its draw order is next asked for, so several changes in a row
// cost one sort.
void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        parent_->drawOrderStale_ = true;
    }
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

// In the parent's space and from this node's own content size; children reaching outside it are
// not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

Transform Node::getNodeToParentTransform() const {
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const float cosR = float(std::cos(radians));
    const float sinR = float(std::sin(radians));
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);

    // Clockwise rotation in a y-up space, after scaling about the anchor point.
    Transform t;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes
    // to (0, -1): right turns to down.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The anchor point lands on the position, or (ignoring it for position) stays where it
    // is when the bottom-left corner is on the position.
    const Vec2 pivot = ignoreAnchorForPosition_ ? position_ + anchorInPoints : position_;
    // Size 100x50, anchor (0.5, 0.5), position (10, 20), scale 2, no rotation: the anchor is (50,
    // 25) in points, so the corner lands on (-90, -30). Ignoring the anchor, the pivot is (60, 45)
    // and the corner lands on (-40, -5).
    t.tx = pivot.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = pivot.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_) {
        // Each ancestor multiplies from the left, so a point goes through the node's own transform
        // first and the root's last.
        t = node->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// ---- Tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child still goes on, with z-order 0, so that the check in the next overload reports
    // it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!ENGINE_EXPECT(child != nullptr, "addChild: the child is null")) {
        return;
    }
    if (!ENGINE_EXPECT(child->parent_ == nullptr, "addChild: the child already has a parent")) {
        return;
    }
    // A loop in the tree would keep every walk up the parents, such as getNodeToWorldTransform,
    // from ending.
    if (!ENGINE_EXPECT(child != this && !child->isAncestorOf(this), "addChild: the child is this node or an ancestor")) {
        return;
    }
    // The tree's own reference, given back by removeChild or by the parent's destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    children_.push_back(child);
    drawOrderStale_ = true;
    childListStamp_ = nextChildListStamp();
    // Last, because onEnter may use the parent or change the tree and must find the child fully
    // linked. Under a parent that is not running, the child enters when the parent does.
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

// Removal is for good: the child's whole subtree loses its actions, timers and input listeners, so
// a node moved to another parent must start them again.
void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) {
        return;
    }
    // Held until the end: the child's onExit may itself remove it.
    child->retain();
    if (child->running_) {
        child->onExit();
    }
    child->cleanup();
    // Looked up only now, since onExit may have changed the list. If the child is already gone,
    // its tree reference was released then and must not be released twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        drawOrderStale_ = true;
        childListStamp_ = nextChildListStamp();
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeFromParent() {
    if (parent_) {
        // This may drop the last reference and destroy the node, so a caller without its own must
        // not touch it afterwards.
        parent_->removeChild(this);
    }
}

void Node::removeAllChildren() {
    while (!children_.empty()) {
        // Taking the last child shifts no others, and reading the list anew each time copes with
        // an onExit that changes it.
        removeChild(children_.back());
    }
}

// A node is not its own ancestor, which is why addChild tests for itself separately; null gives
// false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node ? node->parent_ : nullptr; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (drawOrderStale_) {
        drawOrder_ = children_;
        // Stable, so children of equal z-order keep the order they were added in: A, B, C with z
        // 1, -1, 1 come out as B, A, C.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                         [](const Node* l, const Node* r) { return l->localZOrder_ < r->localZOrder_; });
        drawOrderStale_ = false;
    }
    return drawOrder_;
}

void Node::visitInDrawOrder(const std::function<void(Node&)>& fn) {
    // A copy: fn may add or remove children.
    const std::vector<Node*> ordered = getChildrenInDrawOrder();
    // The list is sorted, so this one point splits it: children with z -1, 0 and 2 are visited as
    // -1, this node, 0, 2.
    auto firstInFront = std::find_if(ordered.begin(), ordered.end(), [](const Node* n) { return n->localZOrder_ >= 0; });
    for (auto it = ordered.begin(); it != firstInFront; ++it) {
        (*it)->visitInDrawOrder(fn);
    }
    fn(*this);
    for (auto it = firstInFront; it != ordered.end(); ++it) {
        (*it)->visitInDrawOrder(fn);
    }
}

namespace {

// Calls fn for each child there was at the start, while it is still a child: a child's
// onEnter or onExit may add or remove children (children added enter by themselves).
template <class Fn>
void forEachChildStillThere(Node& parent, const std::vector<Node*>& children, Fn fn) {
    const std::vector<Node*> snapshot = children;
    for (Node* child : snapshot) {
        // All are retained before the first call, so one child's hook cannot destroy another still
        // waiting in the snapshot.
        child->retain();
    }
    for (Node* child : snapshot) {
        if (child->getParent() == &parent) {
            fn(*child);
        }
    }
    for (Node* child : snapshot) {
        child->release();
    }
}

}  // namespace

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their onEnter calls is entered by
    // addChild.
    running_ = true;
    forEachChildStillThere(*this, children_, [this](Node& child) {
        // Skips children that have already entered, and stops entering the rest if a child's
        // onEnter made this node leave.
        if (running_ && !child.running_) {
            child.onEnter();
        }
    });
}

void Node::onExit() {
    forEachChildStillThere(*this, children_, [](Node& child) {
        if (child.running_) {
            child.onExit();
        }
    });
    // Children leave first, so during their onExit this node still counts as running.
    running_ = false;
}

// Covers the whole subtree but leaves the parent links and running_ alone; removeChild and the
// runtime call onExit before it.
void Node::cleanup() {
    detail::forgetNode(this);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->cleanup();
    }
}

// ---- Actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    Runtime::get().getActionRunner().add(action, this);
    return action;
}

void Node::stopAllActions() {
    Runtime::get().getActionRunner().removeAllFor(this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Runtime::get().getActionRunner().countFor(this);
}

// ---- Scheduler --------------------------------------------------------------------------

void Node::schedule(Selector selector, float interval) {
    // Scheduling a selector that is still pending restarts its delay with the new interval instead
    // of adding a second timer.
    Runtime::get().getScheduler().schedule(this, selector, interval, true);
}

void Node::scheduleOnce(Selector selector, float delay) {
    // A negative delay counts as zero, and even then the call comes in a later update, not in one
    // already under way.
    Runtime::get().getScheduler().schedule(this, selector, delay, false);
}

void Node::unschedule(Selector selector) {
    Runtime::get().getScheduler().unschedule(this, selector);
}

bool Node::isScheduled(Selector selector) const {
    return Runtime::get().getScheduler().isScheduled(this, selector);
}

void Node::scheduleUpdate() {
    // Kept apart from selector timers: unschedule does not stop it, and asking twice still gives
    // one update a frame.
    Runtime::get().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Runtime::get().getScheduler().unscheduleUpdate(this);
}

// Does nothing by default, and the scheduler calls it only after scheduleUpdate.
void Node::update(float) {}

void Node::draw(Renderer&, const Transform&, const Transform&) const {}

void Node::needPictures(Renderer&) const {}

}  // namespace engine
