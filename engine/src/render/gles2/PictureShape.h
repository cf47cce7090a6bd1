// Where a picture has anything to draw. A texel wholly clear (premultiplied, all four bytes 0)
// adds nothing over what is behind, so a picture mostly clear (a frame around a window, a
// panel with a wide margin) need not be filled where it is clear; a picture of one colour
// reads the same with either filter.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/gles2/QuadBatch.h"

namespace engine::detail {

// Texels of a picture, from its top left.
struct TexelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const TexelBox&) const = default;
};

struct PictureShape {
    // Every texel that is not wholly clear lies inside; empty: the picture draws nothing.
    TexelBox content;
    // Wholly clear texels inside the content, in one box; empty: none worth leaving out.
    TexelBox hole;
    bool uniform = false;  // every texel the same
};

// Pictures up to this side share atlas pages and are drawn whole; a larger one has a texture of
// its own, and only such a one is drawn by its shape.
inline constexpr int kLargestSharedPicture = 512;
inline bool hasOwnTexture(int width, int height) {
    return width > kLargestSharedPicture || height > kLargestSharedPicture;
}

// The shape of premultiplied RGBA pixels, rows top to bottom.
PictureShape shapeOf(const std::vector<std::uint8_t>& rgba, int width, int height, bool opaque);

// Where a texel lands in the frame: pixel = origin + scale * texel, from the frame's bottom left
// (a texel's y counts down from the picture's top, so scaleY is below 0 for a picture upright).
struct TexelMapping {
    float originX = 0, originY = 0, scaleX = 1, scaleY = 1;
};

// The boxes of the frame, inside bound and apart, that hold every pixel the picture drawn
// through the mapping can change, with margins for linear filtering and rounding; nothing when
// the picture is to be drawn whole.
std::optional<std::vector<PixelBox>> drawnParts(const PictureShape& shape, int width, int height,
                                                const TexelMapping& mapping, const PixelBox& bound);

}  // namespace engine::detail
