// A bare runtime for the shell's tests: the sim's tracing Java side and sound engine record
// every call, and a test-only layer stands in for a screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "state/GameState.h"
#include "tools/sim/SimAudio.h"
#include "tools/sim/SimJava.h"

// Puts recording backends for Java and sound, and a log sink, in place before a test and replaces
// them afterwards. Both backends write into one list, so it keeps the order of calls across kinds.
// A derived fixture that overrides the set-up or tear-down must call these as well.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        resetGameState();
        engine::Assets::setRoot(QUILMORE_ASSET_DIR);
        auto java = std::make_unique<ScriptedJava>(recorder());
        // Taken before the move empties the pointer; the bridge then owns the object and this only
        // borrows it.
        java_ = java.get();
        engine::JavaBridge::setBackend(std::move(java));
        engine::Audio::setBackend(std::make_unique<TracingAudio>(recorder()));
        engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& text) {
            logs_.push_back({priority, tag, text});
        });
    }

    void TearDown() override {
        engine::Runtime::reset();
        // The recorders and the log sink capture this fixture, so they must be replaced before it
        // is destroyed.
        engine::JavaBridge::setBackend(nullptr);
        engine::Audio::setBackend(engine::createSilentAudioBackend());
        engine::resetLogSink();
        resetGameState();
    }

    TraceFn recorder() {
        return [this](const std::string& ev, nlohmann::ordered_json fields) {
            // Added last, and ordered_json compares keys in order, so expected values must end
            // with "ev" too.
            fields["ev"] = ev;
            calls_.push_back(std::move(fields));
        };
    }

    // The recorded calls of one kind ("java", "java-missing", "music", "effect").
    std::vector<nlohmann::ordered_json> calls(const std::string& ev) const {
        std::vector<nlohmann::ordered_json> chosen;
        for (const auto& call : calls_) {
            if (call["ev"] == ev) {
                chosen.push_back(call);
            }
        }
        return chosen;
    }

    struct LogLine {
        engine::LogPriority priority;
        std::string tag;
        std::string text;
    };

    ScriptedJava* java_ = nullptr;
    std::vector<nlohmann::ordered_json> calls_;
    std::vector<LogLine> logs_;
};
