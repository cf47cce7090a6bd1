#include "tools/sim/SimCommandLine.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>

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

std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || value < lowest || value > highest) {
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

struct CommandLine {
    SimOptions options;
    std::string script;  // "" or "-" = the input stream
    bool layouts = false;
    bool help = false;
};

// Fills commandLine from args; returns "" or what is wrong.
std::string parse(const std::vector<std::string>& args, CommandLine& commandLine) {
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--layouts") {
            commandLine.layouts = true;
            continue;
        }
        if (arg == "--help") {
            commandLine.help = true;
            continue;
        }
        if (arg.starts_with("-") && arg != "-") {
            if (arg != "--assets" && arg != "--frame" && arg != "--settings" && arg != "--seed" &&
                arg != "--start" && arg != "--set") {
                return "unknown option " + arg;
            }
            if (i + 1 == args.size()) {
                return arg + " needs a value";
            }
            const std::string& value = args[++i];
            SimOptions& options = commandLine.options;
            if (arg == "--assets") {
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
            continue;
        }
        if (haveScript) {
            return "more than one script: " + arg;
        }
        commandLine.script = arg;
        haveScript = true;
    }
    return "";
}

}  // namespace

int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err) {
    CommandLine commandLine;
    if (const std::string problem = parse(args, commandLine); !problem.empty()) {
        err << "quilmore-sim: " << problem << '\n';
        return 2;
    }
    if (commandLine.help) {
        out << kUsage;
        return 0;
    }
    if (commandLine.layouts) {
        out << layoutsJson().dump() << '\n';
        return 0;
    }
    std::string problem;
    if (!SimSession::checkOptions(commandLine.options, &problem)) {
        err << "quilmore-sim: " << problem << '\n';
        return 2;
    }
    std::ifstream file;
    const bool fromInput = commandLine.script.empty() || commandLine.script == "-";
    if (!fromInput) {
        file.open(commandLine.script);
        if (!file) {
            err << "quilmore-sim: cannot read script " << commandLine.script << '\n';
            return 2;
        }
    }
    SimSession session(commandLine.options,
                       [&out](const nlohmann::ordered_json& event) { out << event.dump() << '\n'; });
    const int code = runSimScript(session, fromInput ? input : file);
    out.flush();
    return code;
}
