// Composition, inversion and bounding boxes of 2D affine transforms.
#include "engine/Math.h"

#include <algorithm>
#include <limits>

namespace engine {

// The result applies o first and this transform second, so o's translation goes through this
// matrix before tx and ty are added. With a scale of 2 and tx 10 here, an o that moves by 5 gives
// 2 * 5 + 10 = 20.
Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A collapsed node has no area: send every point far outside any content so nothing is hit.
        const float far = std::numeric_limits<float>::lowest();
        return Transform{0.0f, 0.0f, 0.0f, 0.0f, far, far};
    }
    Transform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The translation is undone through the inverted matrix. For a = d = 2 and tx = 10, det is 4
    // and this gives -20 / 4 = -5.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Rect Transform::applyToRect(const Rect& rect) const {
    const Vec2 corners[4] = {
        apply({rect.getMinX(), rect.getMinY()}),
        apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}),
        apply({rect.getMaxX(), rect.getMaxY()}),
    };
    // A rotation can make any corner the outermost, so the box starts at one mapped corner and
    // grows over all four.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
