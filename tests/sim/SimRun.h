// Runs quilmore-sim in process on a script and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimCommandLine.h"

// Holds one in-process run's exit code and raw output, plus the output parsed line by line for
// tests to query.
struct SimRun {
    int code = -1;
    std::string out;
    std::string err;
    // ordered_json keeps keys as printed, so tests can check field order.
    std::vector<nlohmann::ordered_json> events;

    // Returns copies in trace order, empty if none match. Every event must have an "ev" key, since
    // const operator[] doesn't handle a missing one.
    std::vector<nlohmann::ordered_json> only(const std::string& ev) const {
        std::vector<nlohmann::ordered_json> chosen;
        for (const auto& event : events) {
            if (event["ev"] == ev) {
                chosen.push_back(event);
            }
        }
        return chosen;
    }
};

inline SimRun simulate(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream input(script);
    std::ostringstream out;
    std::ostringstream err;
    SimRun run;
    run.code = runSimulator(args, input, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Each output line must be complete JSON by itself, or parse throws; empty output gives no
        // events.
        run.events.push_back(nlohmann::ordered_json::parse(line));
    }
    return run;
}
