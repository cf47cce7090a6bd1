// Starting a simulator session on the build's assets, on one screen, and reaching the screen
// that runs.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "tools/sim/SimSession.h"

using GameStateSets = std::vector<std::pair<std::string, std::string>>;

struct SessionSetup {
    std::string startClass;  // "" = the splash, as on a device
    GameStateSets sets;      // game-state name, value
    std::vector<std::pair<std::string, std::string>> java;  // method, answer
    engine::Size frame{768.0f, 1024.0f};
    std::string settingsFile;
};

// A start that fails is a test failure (with the session's message).
std::unique_ptr<SimSession> startSession(const SessionSetup& setup);
std::unique_ptr<SimSession> startSession(const std::string& startClass, const GameStateSets& sets = {});

// The running scene's content layer as its class, or nullptr.
template <class Screen>
Screen* runningLayer(const SimSession& session) {
    engine::Scene* scene = session.runningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<Screen*>(scene->getChildren().front());
}
