/*
 * Builds a simulator session from a test's setup and starts it; the shorter overload fills a setup
 * and hands it to the other.
 */
#include "tests/support/Session.h"

#include <gtest/gtest.h>

std::unique_ptr<SimSession> startSession(const SessionSetup& setup) {
    SimOptions options;
    options.assets = QUILMORE_ASSET_DIR;
    options.frame = setup.frame;
    options.settingsFile = setup.settingsFile;
    options.startClass = setup.startClass;
    options.sets = setup.sets;
    auto session = std::make_unique<SimSession>(options);
    // The answers are in place before start, so code that runs during it can already get them.
    for (const auto& [method, answer] : setup.java) {
        session->javaAnswer(method, answer);
    }
    std::string error;
    EXPECT_TRUE(session->start(&error)) << error;
    return session;
}

std::unique_ptr<SimSession> startSession(const std::string& startClass, const GameStateSets& sets) {
    SessionSetup setup;
    setup.startClass = startClass;
    setup.sets = sets;
    return startSession(setup);
}
