// The trace as printed is the trace as kept: the printer writes each line from the event's
// fields without building the whole event, so the two must agree byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimJavaFields.h"
#include "tools/sim/SimScript.h"
#include "tools/sim/SimSession.h"

namespace {

// A level run that prints most kinds of event: sounds, Java calls and answers (one that the
// JSON printer must escape), taps, a dump, the store, a pause, the level's end, and an error
// line last.
constexpr const char* kScript =
    "java bannerHeight 48\n"
    "wait 1.5\n"
    "java bannerHeight 50 \"tall\" \\ \t\xc3\xbc\n"
    "wait 1\n"
    "java bannerHeight 52\n"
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

struct JavaCall {
    std::string method, signature;
    std::vector<engine::JavaArg> args;
    std::optional<std::string> result;
};

// Catches the plain printer writing a call otherwise than the JSON printer (a comma, bracket
// or quote astray, a negative number), or printing a text or argument it cannot write.
TEST(PrintedTrace, PlainJavaFieldsAreTheirJsonOrAreLeftToIt) {
    const JavaCall calls[] = {
        {"bannerHeight", "()Ljava/lang/String;", {}, "0"},
        {"showIconAd", "(IIII)V", {0, 1024, -7, 2147483647}, std::nullopt},
        {"isIconLoaded", "()Ljava/lang/String;", {}, ""},
        {"bannerHeight", "()Ljava/lang/String;", {}, "say \"hi\""},
        {"bannerHeight", "()Ljava/lang/String;", {}, "back\\slash"},
        {"bannerHeight", "()Ljava/lang/String;", {}, "tab\there"},
        {"bannerHeight", "()Ljava/lang/String;", {}, "\xc3\xbc"},
        {"share", "(Ljava/lang/String;)V", {std::string("text")}, std::nullopt},
        {"volume", "(F)V", {0.5f}, std::nullopt},
        {"vibrate", "(Z)V", {true}, std::nullopt},
    };
    for (const JavaCall& call : calls) {
        nlohmann::ordered_json fields;
        fields["method"] = call.method;
        fields["sig"] = call.signature;
        fields["args"] = nlohmann::ordered_json::array();
        bool plain = true;
        for (const engine::JavaArg& arg : call.args) {
            std::visit([&fields](const auto& value) { fields["args"].push_back(value); }, arg);
            plain = plain && std::holds_alternative<int>(arg);
        }
        std::string printedResult;
        if (call.result) {
            fields["result"] = *call.result;
            printedResult = nlohmann::ordered_json(*call.result).dump();
        }
        plain = plain && printedResult.find('\\') == std::string::npos &&
                std::all_of(printedResult.begin(), printedResult.end(),
                            [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
        std::string out = "{";
        const bool printed =
            appendJavaFields(out, call.method, call.signature, call.args, call.result ? &*call.result : nullptr);
        const std::string label = call.method + " " + printedResult;
        EXPECT_EQ(printed, plain) << label;
        if (printed) {
            EXPECT_EQ(out + "}", fields.dump()) << label;
        } else {
            EXPECT_EQ(out, "{") << label;
        }
    }
}

}  // namespace
