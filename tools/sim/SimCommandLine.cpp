#include "tools/sim/SimCommandLine.h"

#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Numbers.h"
#include "tools/sim/SimLayouts.h"
#include "tools/sim/SimSession.h"

namespace {

constexpr const char* kUsage =
    "usage: quilmore-sim [OPTIONS] [SCRIPT]\n"
    "Runs the game headless on a virtual clock, reading a script (a file, or standard input for -\n"
    "or none) and printing a trace of JSON lines.\n"
    "  --assets DIR        folder of the game's assets (default: the build's generated assets)\n"
    "  --frame WxH         device drawing-surface size in pixels (default 768x1024)\n"
    "  --settings FILE     keep the settings store in FILE (default: a fresh in-memory store)\n"
    "  --seed N            seed of the game's random numbers (default 1)\n"
    "  --start CLASS       first screen instead of the splash\n"
    "  --set NAME=VALUE    set a game-state variable before the first screen (repeatable)\n"
    "  --layouts           print the level layout table as JSON and exit\n"
    "  --help              print this and exit\n";

// The largest frame side the simulator accepts.
constexpr int kLargestFrame = 16384;

// Digits with an optional minus sign, nothing else.
std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest) {
    const auto value = text.starts_with('+') ? std::nullopt : engine::readNumber<long long>(text);
    if (!value || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return value;
}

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

std::string parseSimArguments(const std::vector<std::string>& args, SimOptions& options, const ExtraOptions& extra,
                              std::vector<std::string>& positional) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const auto flag = extra.flags.find(arg); flag != extra.flags.end()) {
            flag->second();
            continue;
        }
        if (!arg.starts_with("-") || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        const auto valued = extra.valued.find(arg);
        if (valued == extra.valued.end() && arg != "--assets" && arg != "--frame" && arg != "--settings" &&
            arg != "--seed" && arg != "--start" && arg != "--set") {
            return "unknown option " + arg;
        }
        if (i + 1 == args.size()) {
            return arg + " needs a value";
        }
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
        } else if (arg == "--frame") {
            const auto size = frameSize(value);
            if (!size) {
                return "--frame takes WxH in whole pixels from 1 to 16384, not '" + value + "'";
            }
            options.frame = *size;
        } else if (arg == "--seed") {
            const auto seed = wholeNumber(value, 0, 0xFFFFFFFFLL);
            if (!seed) {
                return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0) {
                return "--set takes NAME=VALUE, not '" + value + "'";
            }
            options.sets.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
    }
    return "";
}


int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err) {
    SimOptions options;
    bool layouts = false;
    bool help = false;
    const ExtraOptions extra{{}, {{"--layouts", [&] { layouts = true; }}, {"--help", [&] { help = true; }}}};
    std::vector<std::string> scripts;
    std::string problem = parseSimArguments(args, options, extra, scripts);
    if (problem.empty() && scripts.size() > 1) {
        problem = "more than one script: " + scripts[1];
    }
    if (!problem.empty()) {
        err << "quilmore-sim: " << problem << '\n';
        return 2;
    }
    if (help) {
        out << kUsage;
        return 0;
    }
    if (layouts) {
        out << layoutsJson().dump() << '\n';
        return 0;
    }
    if (!SimSession::checkOptions(options, &problem)) {
        err << "quilmore-sim: " << problem << '\n';
        return 2;
    }
    const std::string script = scripts.empty() ? "-" : scripts.front();
    std::ifstream file;
    const bool fromInput = script == "-";
    if (!fromInput) {
        file.open(script);
        if (!file) {
            err << "quilmore-sim: cannot read script " << script << '\n';
            return 2;
        }
    }
    SimSession session(options, [&out](const nlohmann::ordered_json& event) { out << event.dump() << '\n'; });
    const int code = runSimScript(session, fromInput ? input : file);
    out.flush();
    return code;
}
