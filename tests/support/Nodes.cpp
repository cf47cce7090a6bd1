/*
 * Finds nodes in a session's scene tree and turns them into what a test needs: a place to tap, a
 * count or a picture's file name.
 */
#include "tests/support/Nodes.h"

#include "engine/Sprite.h"
#include "tools/sim/SimSession.h"

// Looks at direct children only; of several with the same name the first wins.
engine::Node* childNamed(const engine::Node* parent, const std::string& name) {
    for (engine::Node* child : parent->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
    }
    return nullptr;
}

// The bounding box is in the parent's coordinates, so the parent converts its centre. The node
// must therefore have a parent.
engine::Vec2 screenCentre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    return parent->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

void tapOn(SimSession& session, const engine::Node* node) {
    const engine::Vec2 at = screenCentre(node);
    session.tap(at.x, at.y);
}

int countNodes(const SimSession& session, const std::string& name) {
    int count = 0;
    session.runningScene()->visitInDrawOrder([&](engine::Node& node) { count += node.getName() == name; });
    return count;
}

int countAllNodes(const SimSession& session) {
    int count = 0;
    session.runningScene()->visitInDrawOrder([&](engine::Node&) { ++count; });
    return count;
}

std::string pictureOf(const engine::Node* node) {
    // The cast gives null for a null node as well as for another class, so both return an empty
    // string.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getFileName() : std::string();
}
