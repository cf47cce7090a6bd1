// The parts of a dump event: the game state by name, the play layer's counters, and every
// node of a scene as the player sees it.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Node.h"

nlohmann::ordered_json dumpGameState();
// The play layer's integer members when content is a SimpleLevel, else null.
nlohmann::ordered_json dumpLevel(engine::Node* content);
// Every node under the scene, in drawing order.
nlohmann::ordered_json dumpNodes(engine::Scene* scene);

// The node's content rectangle on screen, in design points; for a node drawn through views (the
// zoomed picture), the parts of it they show.
engine::Rect screenBox(const engine::Node& node);

// The fields of a dump event for the scene the player sees: its name, the game state, the play
// layer's counters and every node.
nlohmann::ordered_json dumpShownScene();

// The top-most (last in drawing order) visible node of the scene with that name, or nullptr.
engine::Node* findVisibleNode(engine::Scene* scene, const std::string& name);

// The scene the player sees: during a slide-in, the incoming one.
engine::Scene* shownScene();
// The scene's content layer (its first child), or nullptr.
engine::Node* contentLayerOf(engine::Scene* scene);
