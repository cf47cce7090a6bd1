// Layers and scenes: nodes that cover the window.
#include <new>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// Window-sized, placed by the bottom-left corner, scaled and rotated about the centre.
void coverWindow(Node& node) {
    node.setContentSize(Runtime::get().getWinSize());
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setIgnoreAnchorPointForPosition(true);
}

template <class T>
T* initialiseOrDelete(T* node) {
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

}  // namespace

Layer* Layer::create() {
    return initialiseOrDelete(new (std::nothrow) Layer());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow(*this);
    return true;
}

Scene* Scene::create() {
    return initialiseOrDelete(new (std::nothrow) Scene());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow(*this);
    return true;
}

}  // namespace engine
