// quilmore-sim's command line: options, the script, and where the trace goes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs the simulator as the program does, with args as after the program name; the script
// comes from the named file, or from input for "-" or none. Returns the exit code.
int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err);
