// The dichromat simulation the fairness check looks through: colours worked out by hand from
// the published matrices in linear light, and greys that every eye sees unchanged.
#include "ColourVision.h"

#include <gtest/gtest.h>

using colourvision::Rgb8;
using colourvision::seenAs;
using colourvision::Vision;

namespace {

std::string text(Rgb8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// A swapped or mistyped matrix, or one applied to the encoded values instead of linear light
// (pure red would turn 39,29,0 to protanopes), changes these.
TEST(ColourVision, PrimariesAndPaletteColoursLookAsTheMatricesSay) {
    struct Case {
        Vision vision;
        Rgb8 colour, seen;
    };
    const Case cases[] = {
        {Vision::Normal, {226, 70, 63}, {226, 70, 63}},
        {Vision::Protanopia, {255, 0, 0}, {109, 95, 0}},
        {Vision::Protanopia, {0, 255, 0}, {255, 229, 0}},
        {Vision::Protanopia, {0, 0, 255}, {0, 89, 255}},
        {Vision::Protanopia, {226, 70, 63}, {115, 105, 61}},
        {Vision::Deuteranopia, {255, 0, 0}, {163, 144, 0}},
        {Vision::Deuteranopia, {0, 255, 0}, {239, 214, 58}},
        {Vision::Deuteranopia, {124, 179, 86}, {177, 163, 92}},
        {Vision::Tritanopia, {255, 0, 0}, {255, 0, 15}},
        {Vision::Tritanopia, {0, 0, 255}, {0, 107, 150}},
        {Vision::Tritanopia, {124, 179, 86}, {124, 173, 158}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(seenAs(c.vision, c.colour)), text(c.seen))
            << colourvision::visionName(c.vision) << " of " << text(c.colour);
}

// Each matrix keeps white white and every grey grey, so decoding and encoding must be exact
// inverses on all 256 levels; a mismatched transfer curve shifts some of them.
TEST(ColourVision, EveryGreyStaysTheSameGreyToEveryEye) {
    for (Vision vision : colourvision::kVisions)
        for (int v = 0; v < 256; ++v) {
            const Rgb8 grey{uint8_t(v), uint8_t(v), uint8_t(v)};
            ASSERT_EQ(text(seenAs(vision, grey)), text(grey)) << colourvision::visionName(vision);
        }
}
