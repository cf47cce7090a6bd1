// quilmore-sim's arguments: any list of words (split at NUL bytes) reads as options in range,
// or a problem that prints as one line.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/SimArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += char(data[i]);
        }
    }
    SimOptions options;
    bool layouts = false, help = false;
    const ExtraOptions extra{{}, {{"--layouts", [&] { layouts = true; }}, {"--help", [&] { help = true; }}}};
    std::vector<std::string> positional;
    const std::string problem = parseSimArguments(args, options, extra, positional);
    if (problem.empty()) {
        const engine::Size frame = options.frame;
        if (!(frame.width >= 1 && frame.width <= 16384 && frame.height >= 1 && frame.height <= 16384)) __builtin_trap();
    } else if (oneLine(problem).find_first_of("\r\n") != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
