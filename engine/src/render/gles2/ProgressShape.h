// The part of a progress bar's picture that shows, as triangles in unit coordinates of the
// bar's content rectangle (0..1 both ways, y up).
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ProgressBar.h"

namespace engine::detail {

// Three points a triangle.
std::vector<Vec2> progressTriangles(ProgressBar::Kind kind, float percentage, const Vec2& midpoint,
                                    const Vec2& barChangeRate);

}  // namespace engine::detail
