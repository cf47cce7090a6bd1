// quilmore-sim: the game on the headless platform, driven by a script, printing a trace.
#include <iostream>

#include "tools/sim/SimCommandLine.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return runSimulator(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr,
                        SimEnd::ExitProcess);
}
