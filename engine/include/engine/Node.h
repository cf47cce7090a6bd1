// The scene graph: nodes with a transform, children, actions and scheduled member functions;
// layers and scenes, which cover the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

class Action;
class Label;
class ProgressBar;
class Renderer;
class Scene;
class Sprite;

// One way of showing a node: its subtree through transform (the parent's space to itself,
// applied before the node's own), cut to clip (a rectangle in the parent's space). A picture
// shown magnified in two windows at once is one node with two views.
struct NodeView {
    Transform transform;
    Rect clip;
};
using NodeViews = std::vector<NodeView>;

class Node : public RefCounted {
public:
    // A member function run by the scheduler; it gets the elapsed time in seconds.
    using Selector = void (Node::*)(float);

    static Node* create();
    ~Node() override;

    // Called by create(); subclasses extend it. Returns false when the node cannot be used.
    virtual bool init();

    // ---- Transform ----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Anchor in fractions of the content size: (0.5, 0.5) is the centre (the default).
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // When set, the position names the bottom-left corner, yet scale and rotation still
    // pivot about the anchor point (layers and scenes work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleY(float scaleY);
    // The x scale; meant for nodes scaled uniformly.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise. Not normalised: 720 is two turns.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Opacity and colour belong to this node only; children keep their own.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // This node's flag and every ancestor's.
    bool isVisibleOnScreen() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // An overlay over what is already settled (a result over a finished level): what the frame
    // draws before this node is its backdrop, which the renderer may keep as one picture and
    // show again while it stays the same.
    void setDrawnOverBackdrop(bool overBackdrop) { overBackdrop_ = overBackdrop; }
    bool isDrawnOverBackdrop() const { return overBackdrop_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // The axis-aligned box of the content rectangle (0, 0, width, height) in the parent's space.
    Rect getBoundingBox() const;

    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    // World space is the running scene's space: design units, origin bottom left, y up.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // ---- Tree ---------------------------------------------------------------------------
    // Children draw in order of z-order, then of adding; the parent draws before
    // children of z-order 0 or more and after those below 0.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Also stops the child's actions, scheduled functions and input listeners.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // In order of adding.
    const std::vector<Node*>& getChildren() const { return children_; }
    // Changes whenever a child is added or removed, and is never the same for two nodes that
    // have had children (0 before the first): a watcher of the child list looks again only then.
    std::uint64_t getChildListStamp() const { return childListStamp_; }
    // The newest stamp of any node: while it stays, no child list anywhere has changed.
    static std::uint64_t getLatestChildListStamp();
    // In drawing order (z-order, then order of adding); sorted again only after a child is
    // added or removed or changes its z-order.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    // Calls fn for this node and every descendant, in drawing order (back to front).
    void visitInDrawOrder(const std::function<void(Node&)>& fn);
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, scheduled functions and input listeners of this node and its descendants.
    void cleanup();

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- Actions ------------------------------------------------------------------------
    // Starts the action on this node from the next frame on; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    // ---- Scheduler ----------------------------------------------------------------------
    // Runs selector every interval seconds (the first time one interval from now).
    // Scheduling a selector that is already scheduled restarts its delay and never adds a second one.
    void schedule(Selector selector, float interval);
    // Runs selector once, delay seconds from now; same restart rule.
    void scheduleOnce(Selector selector, float delay);
    void unschedule(Selector selector);
    bool isScheduled(Selector selector) const;

    template <class T>
    void schedule(void (T::*selector)(float), float interval) { schedule(static_cast<Selector>(selector), interval); }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) { scheduleOnce(static_cast<Selector>(selector), delay); }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unschedule(static_cast<Selector>(selector)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const { return isScheduled(static_cast<Selector>(selector)); }

    // Calls update(dt) every frame while the runtime is not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // ---- Drawing ------------------------------------------------------------------------
    // Hands this node alone (not its children) to the renderer; world maps its space to the
    // world, parentWorld its parent's. A plain node draws nothing.
    virtual void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const;
    // Tells the renderer, before a frame is drawn, each picture drawing this node alone takes
    // (Renderer::needPicture). A plain node takes none.
    virtual void needPictures(Renderer& renderer) const;

    // ---- Kind ---------------------------------------------------------------------------
    // This node as one of the kinds the engine looks into, or nullptr: the page's program is
    // built without run-time type information.
    virtual Sprite* asSprite() { return nullptr; }
    virtual ProgressBar* asProgressBar() { return nullptr; }
    virtual Label* asLabel() { return nullptr; }
    // Draws this node and its subtree once per view, instead of once as placed; none (or an
    // empty list) draws it as placed. Views may be shared by many nodes and changed in place;
    // views inside a viewed subtree are not supported (they are drawn as placed).
    void setViews(std::shared_ptr<const NodeViews> views) { views_ = std::move(views); }
    const NodeViews* getViews() const { return views_.get(); }

protected:
    Node();

private:
    bool isAncestorOf(const Node* node) const;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool overBackdrop_ = false;
    int localZOrder_ = 0;
    Size contentSize_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderStale_ = true;
    std::uint64_t childListStamp_ = 0;
    bool running_ = false;
    std::string name_;
    std::shared_ptr<const NodeViews> views_;
};

// A node that covers the window: content size = window size, positioned by its bottom-left
// corner, scaling and rotating about its anchor point.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

// The root of what is shown; the runtime runs one scene at a time.
class SlideInFromTop;

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // The scene as a slide, or nullptr: one virtual call, which the frame loop makes every frame.
    virtual SlideInFromTop* asSlide() { return nullptr; }

protected:
    Scene() = default;
};

}  // namespace engine
