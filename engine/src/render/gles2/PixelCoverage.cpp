// Each triangle is clipped to the box (one edge at a time) and its area taken; a triangle
// inside the box skips the clipping.
#include "render/gles2/PixelCoverage.h"

#include <cmath>

namespace engine::detail {
namespace {

struct Point {
    float x, y;
};

// A triangle cut by four edges has at most seven corners.
struct Polygon {
    Point corners[8];
    int count = 0;
};

float area(const Polygon& polygon) {
    float twice = 0.0f;
    for (int i = 0; i < polygon.count; ++i) {
        const Point& a = polygon.corners[i];
        const Point& b = polygon.corners[(i + 1) % polygon.count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

// Keeps the part where side(point) >= 0; side is linear along an edge.
template <typename Side>
Polygon keep(const Polygon& in, Side side) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Point& a = in.corners[i];
        const Point& b = in.corners[(i + 1) % in.count];
        const float sa = side(a), sb = side(b);
        if (sa >= 0.0f) out.corners[out.count++] = a;
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            const float t = sa / (sa - sb);
            out.corners[out.count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return out;
}

float clippedArea(const Polygon& triangle, float left, float bottom, float right, float top) {
    Polygon p = keep(triangle, [left](const Point& q) { return q.x - left; });
    p = keep(p, [right](const Point& q) { return right - q.x; });
    p = keep(p, [bottom](const Point& q) { return q.y - bottom; });
    p = keep(p, [top](const Point& q) { return top - q.y; });
    return p.count >= 3 ? area(p) : 0.0f;
}

}  // namespace

double coveredPixels(const Vertex* vertices, std::size_t count, const Projection& projection, int width, int height,
                     const PixelBox& box) {
    if (box.width <= 0 || box.height <= 0) return 0.0;
    // Clip space to pixels: x * scale + offset.
    const float sx = projection.scaleX * 0.5f * float(width), ox = (projection.offsetX + 1.0f) * 0.5f * float(width);
    const float sy = projection.scaleY * 0.5f * float(height), oy = (projection.offsetY + 1.0f) * 0.5f * float(height);
    const float left = float(box.x), bottom = float(box.y);
    const float right = left + float(box.width), top = bottom + float(box.height);
    double total = 0.0;
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        Polygon triangle;
        triangle.count = 3;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const Point p{vertices[i + k].x * sx + ox, vertices[i + k].y * sy + oy};
            triangle.corners[k] = p;
            inside = inside && p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
        }
        total += inside ? area(triangle) : clippedArea(triangle, left, bottom, right, top);
    }
    return total;
}

}  // namespace engine::detail
