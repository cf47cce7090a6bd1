/*
 * Turns the argument list into one of four outcomes: the usage text, the layout table, a picture
 * file or a scripted run. Parsing comes first, and the options are checked only for the outcomes
 * that need a session. Problems go to err as a line and give code 2, a picture that could not be
 * written gives 1, and a run gives the script's own code.
 */
#include "tools/sim/SimCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "tools/sim/SimArguments.h"
#include "tools/sim/SimDailyPicture.h"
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
    "  --unrounded         print the trace's floats as computed, not rounded to 3 decimals\n"
    "  --date YYYY-MM-DD   the local date the game reads (default: today's)\n"
    "  --daily-picture FILE  write the PNG of the date's puzzle (both copies) and exit\n"
    "  --layouts           print the level layout table as JSON and exit\n"
    "  --help              print this and exit\n";

}  // namespace

int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err,
                 SimEnd end) {
    SimOptions options;
    bool layouts = false;
    bool help = false;
    std::string dailyPicture;
    // The handlers write to this function's locals by reference, so extra must not outlive them.
    const ExtraOptions extra{{{"--daily-picture",
                               [&](const std::string& value) {
                                   dailyPicture = value;
                                   // An empty name is refused because an empty dailyPicture means
                                   // below that no picture was asked for.
                                   return value.empty() ? std::string("--daily-picture needs a file name") : std::string();
                               }}},
                             {{"--layouts", [&] { layouts = true; }},
                              {"--unrounded", [&] { options.unrounded = true; }},
                              {"--help", [&] { help = true; }}}};
    std::vector<std::string> scripts;
    std::string problem = parseSimArguments(args, options, extra, scripts);
    // With "a.txt b.txt" the message names b.txt, the first script too many.
    if (problem.empty() && scripts.size() > 1) {
        problem = "more than one script: " + scripts[1];
    }
    if (!problem.empty()) {
        err << "quilmore-sim: " << oneLine(problem) << '\n';
        return 2;
    }
    // A parsing problem wins over --help, as it has already returned; help in turn wins over
    // --layouts.
    if (help) {
        out << kUsage;
        return 0;
    }
    // Answered before the options are checked, so the table prints even where a run would be
    // refused.
    if (layouts) {
        out << layoutsJson().dump() << '\n';
        return 0;
    }
    if (!checkSimOptions(options, &problem)) {
        err << "quilmore-sim: " << oneLine(problem) << '\n';
        return 2;
    }
    // A script given along with --daily-picture is neither opened nor run.
    if (!dailyPicture.empty()) {
        if (const std::string failure = writeDailyPicture(options, dailyPicture); !failure.empty()) {
            err << "quilmore-sim: " << oneLine(failure) << '\n';
            return 1;
        }
        return 0;
    }
    // No script and "-" become the same case here, both reading from input.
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
    // One write of each whole line.
    SimSession session(options, [&out](std::string_view line) { out.write(line.data(), std::streamsize(line.size())); });
    const int code = runSimScript(session, fromInput ? input : file);
    out.flush();
    // Leaving by _Exit runs no destructors, the session's included, and need not flush open
    // streams, so out, err and the C library's streams are flushed by hand first.
    if (end == SimEnd::ExitProcess) {
        err.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
