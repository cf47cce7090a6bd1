// How many pixels drawing covers, counted on the CPU from the triangles sent: the measure of
// overdraw (pixels shaded against pixels shown).
#pragma once

#include <cstddef>

#include "render/gles2/QuadBatch.h"

namespace engine::detail {

// Where the box's triangles would land, in pixels: the area each triangle covers inside box,
// after projection to clip space and a viewport width x height pixels from its bottom left.
double coveredPixels(const Vertex* vertices, std::size_t count, const Projection& projection, int width, int height,
                     const PixelBox& box);

}  // namespace engine::detail
