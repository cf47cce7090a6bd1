// The option reader of the programs that play the game (the simulator and the window):
// assets, frame, settings file, seed, start screen and game-state sets, and each program's own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"

// Options a program adds to the simulator's own. A valued option's handler returns "" or what
// is wrong with the value.
struct ExtraOptions {
    std::map<std::string, std::function<std::string(const std::string& value)>> valued;
    std::map<std::string, std::function<void()>> flags;
};

// Reads the simulator's options (--assets, --frame, --settings, --seed, --start, --set, --date) into
// options, the extra ones through their handlers, and every other argument (a lone "-"
// included) into positional. Returns "" or what is wrong.
std::string parseSimArguments(const std::vector<std::string>& args, SimOptions& options, const ExtraOptions& extra,
                              std::vector<std::string>& positional);

// text on one line: control characters (an argument may hold a line break) shown as \xNN.
std::string oneLine(const std::string& text);
