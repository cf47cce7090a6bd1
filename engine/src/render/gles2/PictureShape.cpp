#include "render/gles2/PictureShape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine::detail {
namespace {

// The hole is sought in cells of this many texels a side: a pass over cells, not texels.
constexpr int kCell = 4;
// Texels a linear filter reads beyond the one a pixel's centre falls on, with one to spare for
// rounding: a pixel whose centre lies farther than this inside a clear box reads only clear texels.
constexpr int kReach = 2;

std::uint32_t texelAt(const std::uint8_t* p) {
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The largest box of clear cells: for each row of cells, the largest rectangle under the
// heights of the clear columns ending there.
TexelBox largestClearBox(const std::vector<std::uint8_t>& clear, int columns, int rows) {
    std::vector<int> heights(std::size_t(columns) + 1, 0);  // the last stays 0 and empties the stack
    std::vector<int> stack;
    TexelBox best;
    long long bestArea = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            heights[std::size_t(column)] = clear[std::size_t(row) * std::size_t(columns) + std::size_t(column)]
                                               ? heights[std::size_t(column)] + 1
                                               : 0;
        }
        stack.clear();
        for (int column = 0; column <= columns; ++column) {
            while (!stack.empty() && heights[std::size_t(stack.back())] >= heights[std::size_t(column)]) {
                const int height = heights[std::size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = (long long)height * (column - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, row - height + 1, column - left, height};
                }
            }
            stack.push_back(column);
        }
    }
    return best;
}

// A pixel box from float edges, within bound (and with no float too large for an int).
PixelBox pixelBox(float left, float bottom, float right, float top, const PixelBox& bound) {
    const auto limit = [](float v, int low, int high) {
        return int(std::clamp(v, float(low) - 2.0f, float(high) + 2.0f));
    };
    const int x0 = limit(left, bound.x, bound.x + bound.width), x1 = limit(right, bound.x, bound.x + bound.width);
    const int y0 = limit(bottom, bound.y, bound.y + bound.height), y1 = limit(top, bound.y, bound.y + bound.height);
    return intersection({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)}, bound);
}

}  // namespace

PictureShape shapeOf(const std::vector<std::uint8_t>& rgba, int width, int height, bool opaque) {
    PictureShape shape;
    shape.content = {0, 0, width, height};
    const std::size_t count = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    if (count == 0 || rgba.size() < count * 4) return shape;
    const std::uint8_t* pixels = rgba.data();
    const std::uint32_t first = texelAt(pixels);
    std::size_t same = 1;
    while (same < count && texelAt(pixels + same * 4) == first) ++same;
    shape.uniform = same == count;
    if (opaque || shape.uniform) return shape;

    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<std::uint8_t> clearCells(std::size_t(columns) * std::size_t(rows), 1);
    int left = width, right = -1, top = height, bottom = -1;
    std::size_t clear = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(width) * 4;
        std::uint8_t* cells = &clearCells[std::size_t(y / kCell) * std::size_t(columns)];
        for (int x = 0; x < width; ++x) {
            if (texelAt(row + std::size_t(x) * 4) == 0) {
                ++clear;
                continue;
            }
            cells[x / kCell] = 0;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        shape.content = {};
        return shape;
    }
    shape.content = {left, top, right - left + 1, bottom - top + 1};
    // A hole pays for the draws it splits the picture into only when it is large.
    if (clear * 4 < count) return shape;
    const TexelBox cells = largestClearBox(clearCells, columns, rows);
    const int x0 = cells.x * kCell, y0 = cells.y * kCell;
    const TexelBox hole{x0, y0, std::min((cells.x + cells.width) * kCell, width) - x0,
                        std::min((cells.y + cells.height) * kCell, height) - y0};
    if ((long long)hole.width * hole.height * 8 >= (long long)count) shape.hole = hole;
    return shape;
}

std::optional<std::vector<PixelBox>> drawnParts(const PictureShape& shape, int width, int height,
                                                const TexelMapping& mapping, const PixelBox& bound) {
    if (shape.content == TexelBox{0, 0, width, height} && shape.hole.empty()) return std::nullopt;
    std::vector<PixelBox> parts;
    if (shape.content.empty()) return parts;
    // The box's edges in the frame, grown by `grow` texels each side (shrunk when below 0).
    struct Edges {
        float left, bottom, right, top;
    };
    const auto edges = [&](const TexelBox& box, int grow) {
        const float ax = mapping.originX + mapping.scaleX * float(box.x - grow);
        const float bx = mapping.originX + mapping.scaleX * float(box.x + box.width + grow);
        const float ay = mapping.originY + mapping.scaleY * float(box.y - grow);
        const float by = mapping.originY + mapping.scaleY * float(box.y + box.height + grow);
        return Edges{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    };
    const Edges outer = edges(shape.content, kReach);
    if (std::isnan(outer.left + outer.bottom + outer.right + outer.top)) return std::nullopt;
    // Outwards, and a pixel more each side for rounding.
    const PixelBox content = pixelBox(std::floor(outer.left) - 1.0f, std::floor(outer.bottom) - 1.0f,
                                      std::ceil(outer.right) + 1.0f, std::ceil(outer.top) + 1.0f, bound);
    if (content.width == 0 || content.height == 0) return parts;
    if (shape.hole.width <= 2 * kReach || shape.hole.height <= 2 * kReach) return std::vector<PixelBox>{content};
    // Inwards: only pixels whose centres lie inside, less a pixel each side for rounding.
    const Edges inner = edges({shape.hole.x + kReach, shape.hole.y + kReach, shape.hole.width - 2 * kReach,
                               shape.hole.height - 2 * kReach},
                              0);
    const PixelBox hole = pixelBox(std::ceil(inner.left) + 1.0f, std::ceil(inner.bottom) + 1.0f,
                                   std::floor(inner.right) - 1.0f, std::floor(inner.top) - 1.0f, content);
    if (hole.width == 0 || hole.height == 0) return std::vector<PixelBox>{content};
    return outside(content, hole);
}

}  // namespace engine::detail
