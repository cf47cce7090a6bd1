// The draw phase: the running scene's visible nodes, back to front, each with its world
// transform built on its parent's as the walk goes down; a node with views once per view.
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

void drawPlaced(const Node& node, const Transform& parentWorld, Renderer& renderer, bool inView);

void drawTree(const Node& node, const Transform& parentWorld, Renderer& renderer, bool inView = false) {
    if (!node.isVisible()) {
        return;
    }
    if (node.isDrawnOverBackdrop()) {
        renderer.backdropDrawn();
    }
    const NodeViews* views = node.getViews();
    // Views inside a view are ignored and the node is drawn once, so the reset of the clip below
    // cannot drop an outer view's clip halfway through its subtree.
    if (inView || !views || views->empty()) {
        drawPlaced(node, parentWorld, renderer, inView);
        return;
    }
    for (const NodeView& view : *views) {
        const Rect clip = parentWorld.applyToRect(view.clip);
        renderer.setClip(&clip);
        // The view's transform acts between parent and node: with plain shifts of 100, 50 and 10
        // for parent, view and node, the node lands at 160.
        drawPlaced(node, parentWorld * view.transform, renderer, true);
    }
    renderer.setClip(nullptr);
}

void drawPlaced(const Node& node, const Transform& parentWorld, Renderer& renderer, bool inView) {
    const Transform world = parentWorld * node.getNodeToParentTransform();
    const std::vector<Node*>& children = node.getChildrenInDrawOrder();
    auto child = children.begin();
    // Relies on children sorted by rising z order: with -1, 0 and 2, the first is drawn behind the
    // node and the others over it.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        drawTree(**child, world, renderer, inView);
    }
    node.draw(renderer, world, parentWorld);
    for (; child != children.end(); ++child) {
        drawTree(**child, world, renderer, inView);
    }
}

}  // namespace

void Runtime::drawFrame() {
    if (!renderer_ || !view_) {
        return;
    }
    renderer_->beginFrame(FrameSetup{view_->getFrameSize(), view_->getViewportRect(), getWinSize()});
    if (running_) {
        drawTree(*running_, Transform(), *renderer_);
        if (auto* slide = asSlideIn(running_)) {
            // A slide begun with no scene running has no outgoing one. The incoming scene is drawn
            // last, so it covers the outgoing.
            if (slide->getOutgoing()) {
                drawTree(*slide->getOutgoing(), Transform(), *renderer_);
            }
            drawTree(*slide->getIncoming(), Transform(), *renderer_);
        }
    }
    renderer_->endFrame();
}

}  // namespace engine
