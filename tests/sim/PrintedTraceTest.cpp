// The trace as printed is the trace as kept: the printer writes each line from the event's
// fields without building the whole event, so the two must agree byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimScript.h"
#include "tools/sim/SimSession.h"

namespace {

// A level run that prints most kinds of event: sounds, Java calls and answers, taps, a dump,
// the store, a pause, the level's end, and an error line last.
constexpr const char* kScript =
    "java bannerHeight 48\n"
    "wait 1.5\n"
    "tap 384 700\n"
    "tap 100 900\n"
    "background\n"
    "wait 0.5\n"
    "foreground\n"
    "dump\n"
    "wait 95\n"
    "dump\n"
    "wait x\n";

std::vector<std::string> keptLines(const SimOptions& options) {
    SimSession session(options);
    std::istringstream script(kScript);
    runSimScript(session, script);
    std::vector<std::string> lines;
    for (const nlohmann::ordered_json& event : session.events()) {
        lines.push_back(event.dump() + "\n");
    }
    return lines;
}

std::vector<std::string> printedLines(const SimOptions& options) {
    std::vector<std::string> lines;
    SimSession session(options, [&lines](std::string_view line) { lines.emplace_back(line); });
    std::istringstream script(kScript);
    runSimScript(session, script);
    return lines;
}

// Catches a printed line that differs from its event: a field lost or doubled, a comma or
// brace astray (an event with no fields, the last field), the time or kind written otherwise.
TEST(PrintedTrace, EveryLineIsItsEventAsKept) {
    SimOptions options;
    options.startClass = "SimpleLevel";
    options.sets = {{"levelbgnumber", "8"}};
    const std::vector<std::string> kept = keptLines(options);
    const std::vector<std::string> printed = printedLines(options);
    ASSERT_GT(kept.size(), 50u);
    ASSERT_EQ(printed.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(printed[i], kept[i]) << "line " << i + 1;
    }
}

}  // namespace
