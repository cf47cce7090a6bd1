// What the mode and overlay tests add to the level player: when the trace says things
// happened, the nodes a layer holds, and running the clock to a moment or a condition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "level/SimpleLevel.h"
#include "tests/level/LevelPlayer.h"
#include "tools/sim/SimSession.h"

// One frame of the virtual clock; times in the trace are exact to it. An action's instant
// first step (a sound "at once") comes one frame after the action is started.
constexpr double kFrame = 1.0 / 60.0;

// The running scene's content layer as its class, or nullptr.
template <class Screen>
Screen* runningLayer(const SimSession& session) {
    engine::Scene* scene = session.runningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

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

inline engine::Node* childNamed(const engine::Node* parent, const std::string& name) {
    for (engine::Node* child : parent->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
    }
    return nullptr;
}

// When each play of an effect file started, in trace seconds.
inline std::vector<double> effectTimes(const SimSession& session, const std::string& file) {
    std::vector<double> times;
    for (const auto& event : session.events("effect")) {
        if (event["op"] == "play" && event["file"] == file) {
            times.push_back(event["t"].get<double>());
        }
    }
    return times;
}

inline std::vector<nlohmann::ordered_json> javaCallsOf(const SimSession& session, const std::string& method) {
    std::vector<nlohmann::ordered_json> calls;
    for (const auto& event : session.events("java")) {
        if (event["method"] == method) {
            calls.push_back(event);
        }
    }
    return calls;
}

// The centre of a node's on-screen box, in design points (what the script's tap takes).
inline engine::Vec2 screenCentre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    return parent->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

inline void tapOn(SimSession& session, const engine::Node* node) {
    const engine::Vec2 at = screenCentre(node);
    session.tap(at.x, at.y);
}

// Steps frame by frame until done() holds or maxSeconds have passed; true if it held.
inline bool runUntil(SimSession& session, const std::function<bool()>& done, double maxSeconds) {
    const double end = session.now() + maxSeconds;
    while (!done()) {
        if (session.now() >= end) {
            return false;
        }
        session.frame();
    }
    return true;
}

// Runs to the trace time t (never backwards).
inline void waitUntilTime(SimSession& session, double t) {
    if (t > session.now()) {
        session.wait(t - session.now());
    }
}
