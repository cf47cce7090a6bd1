/*
 * Builds the level layout table as JSON, walking the levels from 1 to kLevelCount. The ordered
 * JSON type keeps keys in the order they are inserted, so the printed text is stable.
 */
#include "tools/sim/SimLayouts.h"

#include "level/LevelLayout.h"

namespace {

// Offsets are whole numbers in the table; print them as such.
nlohmann::ordered_json wholeOrFraction(double value) {
    // The cast drops the fraction, so only a whole value survives the round trip: 512.0 gives the
    // integer 512, while 2.5 becomes 2, differs and stays 2.5.
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) {
        return whole;
    }
    return value;
}

}  // namespace

nlohmann::ordered_json layoutsJson() {
    using nlohmann::ordered_json;
    ordered_json levels = ordered_json::array();
    for (int level = 1; level <= kLevelCount; ++level) {
        // Starts as an explicit array so that a level without a layout prints [] rather than null.
        ordered_json differences = ordered_json::array();
        if (const LevelLayout* layout = levelLayoutFor(level)) {
            for (const DifferenceLayout& difference : layout->differences) {
                differences.push_back({
                    {"a", ordered_json::array({difference.a.x, difference.a.y})},
                    {"b", ordered_json::array({difference.b.x, difference.b.y})},
                    {"dx", wholeOrFraction(difference.dx)},
                });
            }
        }
        levels.push_back({{"level", level}, {"mode", levelModeName(levelModeFor(level))}, {"differences", differences}});
    }
    return {{"levels", levels}};
}
