// Starting a simulator session on one screen and reading what it did from the trace.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "tools/sim/SimSession.h"

// Settings for one simulator run, which the full startSession copies into SimOptions and Java
// answers before it starts the session. Tests that need just a class and game state use the
// shorter overload instead. The readers further down go through one kind of trace event and keep
// its order.
struct SessionSetup {
    std::string startClass;  // "" = the splash, as on a device
    std::vector<std::pair<std::string, std::string>> sets;  // game-state name, value
    std::vector<std::pair<std::string, std::string>> java;  // method, answer
    engine::Size frame{768.0f, 1024.0f};
    std::string settingsFile;
};

inline std::unique_ptr<SimSession> startSession(const SessionSetup& setup) {
    SimOptions options;
    options.assets = QUILMORE_ASSET_DIR;
    options.frame = setup.frame;
    options.settingsFile = setup.settingsFile;
    options.startClass = setup.startClass;
    options.sets = setup.sets;
    auto session = std::make_unique<SimSession>(options);
    // Answers go in before start, so Java calls made while the screen sets itself up can already
    // get them.
    for (const auto& [method, answer] : setup.java) {
        session->javaAnswer(method, answer);
    }
    std::string error;
    // gtest's ASSERT macros need a void function, so a failed start is recorded with its error
    // text and the session is still returned.
    EXPECT_TRUE(session->start(&error)) << error;
    return session;
}

using GameStateSets = std::vector<std::pair<std::string, std::string>>;

// The other fields keep their defaults: a 768 by 1024 frame, no Java answers and no settings file.
inline std::unique_ptr<SimSession> startSession(const std::string& startClass, const GameStateSets& sets = {}) {
    SessionSetup setup;
    setup.startClass = startClass;
    setup.sets = sets;
    return startSession(setup);
}

// The running scene's content layer as its class, or nullptr.
template <class Screen>
Screen* runningScreen(const SimSession& session) {
    engine::Scene* scene = session.runningScene();
    // Calling front() on an empty child list would be undefined, so a bare scene gives nullptr.
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    // A layer of another class also gives nullptr, so callers check the pointer before using it.
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

inline std::vector<nlohmann::ordered_json> javaCalls(const SimSession& session, const std::string& method) {
    std::vector<nlohmann::ordered_json> calls;
    for (const auto& event : session.events("java")) {
        if (event["method"] == method) {
            // The whole event is kept, so a test can look at the arguments as well as the count.
            calls.push_back(event);
        }
    }
    return calls;
}

inline std::vector<std::string> javaMethods(const SimSession& session) {
    std::vector<std::string> methods;
    for (const auto& event : session.events("java")) {
        methods.push_back(event["method"]);
    }
    return methods;
}

// Every effect started, by file, in order.
inline std::vector<std::string> effectsPlayed(const SimSession& session) {
    std::vector<std::string> files;
    for (const auto& event : session.events("effect")) {
        if (event["op"] == "play") {
            files.push_back(event["file"]);
        }
    }
    return files;
}

inline std::vector<std::string> scenesShown(const SimSession& session) {
    std::vector<std::string> names;
    for (const auto& event : session.events("scene")) {
        names.push_back(event["name"]);
    }
    return names;
}

inline bool programEnded(const SimSession& session) {
    for (const auto& event : session.events("director")) {
        if (event["op"] == "end") {
            return true;
        }
    }
    return false;
}
