// quilmore-sim's command line: options, the script, and where the trace goes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What follows a run once its trace is flushed: the engine torn down and the code returned (for
// callers that go on), or the process left at once with the code. The settings are saved as the
// game writes them, so leaving loses nothing and spares the program its teardown.
enum class SimEnd { ReturnCode, ExitProcess };

// Runs the simulator as the program does, with args as after the program name; the script
// comes from the named file, or from input for "-" or none. Returns the exit code.
int runSimulator(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err,
                 SimEnd end = SimEnd::ReturnCode);
