// The simulator's option reader, shared with the game's window program.
#include <cstdio>
#include <optional>

#include "engine/Numbers.h"
#include "tools/sim/SimArguments.h"

namespace {

// The largest frame side the simulator accepts.
constexpr int kLargestFrame = 16384;

// Digits with an optional minus sign, nothing else.
std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest) {
    // A leading plus is turned away before the number reader sees it, so "+5" is no number here.
    // Both bounds are inclusive.
    const auto value = text.starts_with('+') ? std::nullopt : engine::readNumber<long long>(text);
    if (!value || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first small x: "768x1024" gives 768 and 1024, while "768x10x24" leaves "10x24" as
// the height, which is refused.
std::optional<engine::Size> frameSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto width = wholeNumber(text.substr(0, x), 1, kLargestFrame);
    const auto height = wholeNumber(text.substr(x + 1), 1, kLargestFrame);
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size(float(*width), float(*height));
}

}  // namespace

// Reads from left to right and stops at the first problem, so options may then be half filled and
// the caller should not run with them. A repeated option overwrites its earlier value, except
// --set, whose pairs add up in order.
std::string parseSimArguments(const std::vector<std::string>& args, SimOptions& options, const ExtraOptions& extra,
                              std::vector<std::string>& positional) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const auto flag = extra.flags.find(arg); flag != extra.flags.end()) {
            flag->second();
            continue;
        }
        // An empty argument has no dash either, so it lands among the positional ones.
        if (!arg.starts_with("-") || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        // The name is judged before its value is looked for, so an unknown option at the end is
        // called unknown, not short of a value.
        const auto valued = extra.valued.find(arg);
        if (valued == extra.valued.end() && arg != "--assets" && arg != "--frame" && arg != "--settings" &&
            arg != "--seed" && arg != "--start" && arg != "--set" && arg != "--date") {
            return "unknown option " + arg;
        }
        if (i + 1 == args.size()) {
            return arg + " needs a value";
        }
        // The next argument is the value whatever it looks like: "--settings --seed" names a file
        // "--seed". Stepping i keeps the loop from reading it again as an option.
        const std::string& value = args[++i];
        if (valued != extra.valued.end()) {
            if (std::string problem = valued->second(value); !problem.empty()) {
                return problem;
            }
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--settings") {
            options.settingsFile = value;
        } else if (arg == "--start") {
            options.startClass = value;
        } else if (arg == "--date") {
            options.date = parseIsoDate(value);
            if (!options.date) {
                return "--date takes a real date as YYYY-MM-DD (years 0001 to 9999), not '" + value + "'";
            }
        } else if (arg == "--frame") {
            const auto size = frameSize(value);
            if (!size) {
                return "--frame takes WxH in whole pixels from 1 to 16384, not '" + value + "'";
            }
            options.frame = *size;
        } else if (arg == "--seed") {
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
            const auto seed = wholeNumber(value, 0, 0xFFFFFFFFLL);
            if (!seed) {
                return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            // Only --set is left by now. The first equals sign splits, so "a=b=c" sets a to "b=c"
            // and "a=" sets it to nothing, while "=b" is refused.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0) {
                return "--set takes NAME=VALUE, not '" + value + "'";
            }
            options.sets.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
    }
    return "";
}

std::string oneLine(const std::string& text) {
    std::string line;
    // Unsigned, because a signed char would make the bytes of UTF-8 text negative and have them
    // escaped as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // Four characters and the closing zero: a line feed becomes \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            line += escaped;
        } else {
            line += char(c);
        }
    }
    return line;
}
