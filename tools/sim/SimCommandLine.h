// quilmore-sim's command line: options, the script, and where the trace goes; the option reader
// is shared with the game's window program.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "tools/sim/SimSession.h"

// Runs the simulator as the program does, with args as after the program name; the script
// comes from the named file, or from input for "-" or none. Returns the exit code.
int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err);

// Options a program adds to the simulator's own. A valued option's handler returns "" or what
// is wrong with the value.
struct ExtraOptions {
    std::map<std::string, std::function<std::string(const std::string& value)>> valued;
    std::map<std::string, std::function<void()>> flags;
};

// Reads the simulator's options (--assets, --frame, --settings, --seed, --start, --set) into
// options, the extra ones through their handlers, and every other argument (a lone "-"
// included) into positional. Returns "" or what is wrong.
std::string parseSimArguments(const std::vector<std::string>& args, SimOptions& options, const ExtraOptions& extra,
                              std::vector<std::string>& positional);

// text on one line: control characters (an argument may hold a line break) shown as \xNN.
std::string oneLine(const std::string& text);
