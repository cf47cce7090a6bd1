// Reaching nodes the way a player sees them: by class or name among a node's children,
// by their centre on screen, and by what they show.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

class SimSession;

// The children of parent that are of class T, in order of adding.
template <class T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren()) {
        if (T* t = dynamic_cast<T*>(child)) {
            found.push_back(t);
        }
    }
    return found;
}

engine::Node* childNamed(const engine::Node* parent, const std::string& name);

// The centre of a node's on-screen box, in design points (what the script's tap takes).
engine::Vec2 screenCentre(const engine::Node* node);
void tapOn(SimSession& session, const engine::Node* node);

// Nodes of the running scene with that name, visible or not; and all of them.
int countNodes(const SimSession& session, const std::string& name);
int countAllNodes(const SimSession& session);

// The picture a sprite shows ("" for none).
std::string pictureOf(const engine::Node* node);
