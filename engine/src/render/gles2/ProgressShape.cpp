// Bar: a rectangle about the midpoint whose extent along each changing axis is the fraction
// shown, kept inside the picture. Radial: a clockwise sweep from twelve o'clock about the
// midpoint, out to the picture's edge.
#include "render/gles2/ProgressShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {
namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// [low, high] of extent `size` centred on `mid`, slid back inside 0..1.
std::pair<float, float> spanInside(float mid, float size) {
    float low = mid - size * 0.5f, high = mid + size * 0.5f;
    if (low < 0.0f) {
        high -= low;
        low = 0.0f;
    }
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
    return {std::max(low, 0.0f), high};
}

std::vector<Vec2> bar(float fraction, const Vec2& mid, const Vec2& rate) {
    const float rx = std::clamp(rate.x, 0.0f, 1.0f), ry = std::clamp(rate.y, 0.0f, 1.0f);
    const auto [x0, x1] = spanInside(std::clamp(mid.x, 0.0f, 1.0f), (1.0f - rx) + fraction * rx);
    const auto [y0, y1] = spanInside(std::clamp(mid.y, 0.0f, 1.0f), (1.0f - ry) + fraction * ry);
    if (x1 <= x0 || y1 <= y0) return {};
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
}

// Angle clockwise from straight up.
float clockAngle(const Vec2& from, const Vec2& to) {
    const float a = std::atan2(to.x - from.x, to.y - from.y);
    return a < 0.0f ? a + kTurn : a;
}

// Where the ray from `mid` at a clock angle leaves the unit square.
Vec2 edgePoint(const Vec2& mid, float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - mid.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -mid.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - mid.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -mid.y / dy);
    return Vec2(mid.x + dx * t, mid.y + dy * t);
}

std::vector<Vec2> radial(float fraction, const Vec2& m) {
    const Vec2 mid(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
    const float sweep = fraction * kTurn;
    std::vector<Vec2> rim{edgePoint(mid, 0.0f)};
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const float a = clockAngle(mid, corner);
        if (a > 0.0f && a < sweep) corners.push_back({a, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& corner : corners) rim.push_back(corner.second);
    rim.push_back(edgePoint(mid, sweep));
    std::vector<Vec2> triangles;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) triangles.insert(triangles.end(), {mid, rim[i], rim[i + 1]});
    return triangles;
}

}  // namespace

std::vector<Vec2> progressTriangles(ProgressBar::Kind kind, float percentage, const Vec2& midpoint,
                                    const Vec2& barChangeRate) {
    const float fraction = std::clamp(percentage / 100.0f, 0.0f, 1.0f);
    if (fraction <= 0.0f) return {};
    return kind == ProgressBar::Kind::Bar ? bar(fraction, midpoint, barChangeRate) : radial(fraction, midpoint);
}

}  // namespace engine::detail
