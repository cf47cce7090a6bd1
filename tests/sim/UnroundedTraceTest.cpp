// --unrounded: every example script's trace with its floats as computed, the trace that shows
// whether two machines do the same arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sim/SimRun.h"

namespace {

// The options of the script's "quilmore-sim ..." line, without the program and the script.
std::vector<std::string> runLineOptions(const std::filesystem::path& script) {
    std::ifstream file(script);
    for (std::string line; std::getline(file, line);) {
        const std::size_t program = line.find("quilmore-sim ");
        if (program == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(program + std::string("quilmore-sim ").size()));
        std::vector<std::string> options;
        for (std::string word; words >> word;) {
            options.push_back(word);
        }
        if (!options.empty() && options.back().ends_with(".sim")) {
            options.pop_back();
        }
        return options;
    }
    return {};
}

// The trace's rounding, applied afterwards: 3 decimals, -0 as 0.
nlohmann::ordered_json rounded(nlohmann::ordered_json value) {
    if (value.is_number_float()) {
        const double r = std::round(value.get<double>() * 1000.0) / 1000.0;
        return r == 0.0 ? 0.0 : r;
    }
    if (value.is_structured()) {
        for (auto& member : value) {
            member = rounded(member);
        }
    }
    return value;
}

std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QUILMORE_EXAMPLES)) {
        if (entry.path().extension() == ".sim") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class UnroundedExample : public testing::TestWithParam<std::string> {};

// Catches a raw mode that changes what the game does (not only how numbers print), a raw trace
// that differs between two runs (an uninitialised or time-dependent value the rounding hid),
// and a flag that leaves the rounding on, or keeps it off for the next session.
TEST_P(UnroundedExample, IsTheRoundedTraceBeforeRoundingAndRepeats) {
    const std::filesystem::path script = std::filesystem::path(QUILMORE_EXAMPLES) / (GetParam() + ".sim");
    std::vector<std::string> args = runLineOptions(script);
    args.push_back(script.string());
    std::vector<std::string> rawArgs = args;
    rawArgs.insert(rawArgs.begin(), "--unrounded");
    const SimRun raw = simulate(rawArgs);
    ASSERT_EQ(raw.code, 0) << raw.err;
    EXPECT_EQ(simulate(rawArgs).out, raw.out);
    // After a raw run the next session rounds again.
    const SimRun usual = simulate(args);
    EXPECT_NE(raw.out, usual.out);
    ASSERT_EQ(raw.events.size(), usual.events.size());
    for (std::size_t i = 0; i < raw.events.size(); ++i) {
        ASSERT_EQ(rounded(raw.events[i]), usual.events[i]) << "event " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, UnroundedExample, testing::ValuesIn(exampleNames()),
                         [](const testing::TestParamInfo<std::string>& example) {
                             std::string name = example.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
