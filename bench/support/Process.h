// Whole processes timed from spawn to exit, for the benchmarks that include start-up.
#pragma once

#include <string>
#include <vector>

// Runs args[0] (a path) with the rest as arguments, standard input from `input` and standard
// output to `output` ("" keeps the benchmark's own); the milliseconds from spawn to exit, or
// below 0 when it cannot start or does not exit with 0. With cpuMs, also the processor time it
// used (user and system), which a loaded machine disturbs less than the time to exit.
double runProcess(std::vector<std::string> args, const std::string& input = "", const std::string& output = "",
                  double* cpuMs = nullptr);
