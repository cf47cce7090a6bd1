// How a colour looks to eyes missing one kind of cone, so the level pictures can be checked
// for players who cannot tell some hues apart.
#pragma once

#include <array>
#include <cstdint>

namespace colourvision {

// Normal sight and the three full dichromacies.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};
inline constexpr std::array<Vision, 3> kDichromacies{Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

// "normal", "protanopia", "deuteranopia" or "tritanopia".
const char* visionName(Vision vision);

// An 8-bit sRGB colour.
struct Rgb8 {
    uint8_t r, g, b;
    bool operator==(const Rgb8&) const = default;
};

// The colour as the vision sees it, as the 8-bit sRGB colour a screen would show for it.
Rgb8 seenAs(Vision vision, Rgb8 colour);

}  // namespace colourvision
