/*
 * Answers questions about a run from the events its session has recorded, without moving the clock
 * or changing the session. Each function takes the events of one kind, keeps those that match and
 * returns a field of them, a count or a yes or no. Lists stay in the order in which the session
 * hands out its events.
 */
#include "tests/support/Trace.h"

#include <nlohmann/json.hpp>

#include "tools/sim/SimSession.h"

namespace {
// One string field of every event of a kind that passes the filter.
template <class Keep>
std::vector<std::string> fieldOf(const SimSession& session, const std::string& ev, const char* field, Keep keep) {
    // The filter runs before the field is read, because events of one kind differ in shape: an
    // effect's volume event has no file. The field must be a string, or the JSON conversion
    // throws.
    std::vector<std::string> values;
    for (const auto& event : session.events(ev)) {
        if (keep(event)) {
            values.push_back(event[field]);
        }
    }
    return values;
}

bool always(const nlohmann::ordered_json&) { return true; }
}  // namespace

std::vector<std::string> effectsPlayed(const SimSession& session) {
    return fieldOf(session, "effect", "file", [](const auto& event) { return event["op"] == "play"; });
}

int timesPlayed(const SimSession& session, const std::string& file) {
    int count = 0;
    for (const std::string& played : effectsPlayed(session)) {
        count += played == file;
    }
    return count;
}

std::vector<double> effectTimes(const SimSession& session, const std::string& file) {
    std::vector<double> times;
    for (const auto& event : session.events("effect")) {
        if (event["op"] == "play" && event["file"] == file) {
            // In a rounded trace this has 3 decimals: frame 47 reads 0.783, not 47/60.
            times.push_back(event["t"].get<double>());
        }
    }
    return times;
}

std::vector<std::vector<int>> javaCalls(const SimSession& session, const std::string& method) {
    std::vector<std::vector<int>> calls;
    for (const auto& event : session.events("java")) {
        if (event["method"] == method) {
            // A call without arguments adds an empty list, so the result's size is still the
            // number of calls. An argument that is not a number makes the conversion throw.
            calls.push_back(event["args"].get<std::vector<int>>());
        }
    }
    return calls;
}

// Calls to methods set as missing are traced under another kind, java-missing, and do not appear
// here.
std::vector<std::string> javaMethods(const SimSession& session) { return fieldOf(session, "java", "method", always); }

std::vector<std::string> scenesShown(const SimSession& session) { return fieldOf(session, "scene", "name", always); }

std::vector<std::string> overlaysShown(const SimSession& session) {
    return fieldOf(session, "overlay", "name", always);
}

std::vector<int> storedValues(const SimSession& session, const std::string& key) {
    std::vector<int> values;
    for (const auto& event : session.events("store")) {
        // The op is tested first because a flush event has no key.
        if (event["op"] == "set" && event["key"] == key) {
            values.push_back(event["value"]);
        }
    }
    return values;
}

bool programEnded(const SimSession& session) {
    for (const auto& event : session.events("director")) {
        if (event["op"] == "end") {
            return true;
        }
    }
    return false;
}
