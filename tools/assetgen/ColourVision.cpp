// Dichromat simulation: decode sRGB to linear light, apply the vision's matrix, clamp to the
// screen's range and encode back to 8-bit sRGB.
#include "ColourVision.h"

#include <algorithm>
#include <cmath>

namespace colourvision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The full-severity (1.0) matrices of Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE Transactions on Visualization and
// Computer Graphics 15(6), 2009, from the table of matrices the authors publish beside the
// paper. Each row sums to 1, so greys (and white) stay what they are.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// The sRGB transfer curve, both ways.
double linear(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t encoded(double l) {
    l = std::clamp(l, 0.0, 1.0);
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(c * 255));
}

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) t[std::size_t(v)] = linear(uint8_t(v));
        return t;
    }();
    return table;
}

}  // namespace

const char* visionName(Vision vision) {
    switch (vision) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "normal";
}

Rgb8 seenAs(Vision vision, Rgb8 colour) {
    if (vision == Vision::Normal) return colour;
    const Matrix& m = vision == Vision::Protanopia     ? kProtanopia
                      : vision == Vision::Deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
    const auto& lin = linearTable();
    const double in[3] = {lin[colour.r], lin[colour.g], lin[colour.b]};
    uint8_t out[3];
    for (std::size_t i = 0; i < 3; ++i) out[i] = encoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    return {out[0], out[1], out[2]};
}

}  // namespace colourvision
