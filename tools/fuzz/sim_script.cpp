// The simulator's script lines: any text reads as nothing, a command, or a reason, and a
// command read is one the runner knows.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/sim/SimScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const SimCommand command = readSimLine(text.substr(start, end - start));
        if (!command.problem.empty() && command.kind != SimCommand::Kind::None) __builtin_trap();
        if (command.kind == SimCommand::Kind::Wait && !(command.seconds >= 0.0 && command.seconds <= 86400.0)) __builtin_trap();
        if (!std::isfinite(command.x) || !std::isfinite(command.y)) __builtin_trap();
        if (command.finger < 0 || command.finger > 9 || !(std::fabs(command.steps) <= 100.0f)) __builtin_trap();
        start = end + 1;
    }
    return 0;
}
