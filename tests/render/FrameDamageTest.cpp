// What of a frame must be drawn again over a surface holding an earlier one: boxes of what
// changed since, kept few and apart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Math.h"
#include "render/gles2/FrameDamage.h"

using namespace engine;

namespace {

// A frame of squares, each of a texture, in pixels of a 200 x 100 frame.
detail::DrawList squares(const std::vector<std::pair<GLuint, Vec2>>& placed, float side = 10.0f) {
    detail::DrawList list;
    const detail::Projection pixels{2.0f / 200.0f, 2.0f / 100.0f, -1.0f, -1.0f};
    for (const auto& [texture, at] : placed) {
        const detail::Vertex c[4] = {{at.x, at.y, 0, 0, 255, 255, 255, 255},
                                     {at.x + side, at.y, 1, 0, 255, 255, 255, 255},
                                     {at.x + side, at.y + side, 1, 1, 255, 255, 255, 255},
                                     {at.x, at.y + side, 0, 1, 255, 255, 255, 255}};
        // One run for squares of one texture in a row, as the batch queues them.
        if (!list.runs.empty() && list.runs.back().texture == texture) {
            list.runs.back().count += 6;
        } else {
            list.runs.push_back({texture, detail::Blend::Normal, pixels, std::nullopt, detail::Filter::Linear,
                                 list.vertices.size(), 6});
        }
        list.vertices.insert(list.vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    }
    return list;
}

bool covers(const std::vector<detail::PixelBox>& boxes, int x, int y) {
    for (const detail::PixelBox& b : boxes)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return true;
    return false;
}

// Catches a surface some frames behind (a swap chain of two or three buffers) brought up to
// date with the last change only, an age the frames before cannot answer drawn in part, runs
// come, gone or drawn from another texture left out of the boxes, and a picture gone from the
// GPU, another frame size or a frame drawn over taken for a change of place.
TEST(FrameDamage, ASurfaceFramesBehindGetsEveryChangeSince) {
    const detail::FrameDamage::Setup setup{200, 100, 1};
    const struct {
        const char* what;
        std::vector<detail::DrawList> before;  // the frames drawn earlier, oldest first
        detail::DrawList now;
        int age;
        bool overDrawn;
        detail::FrameDamage::Setup nowSetup;
        std::vector<Vec2> mustCover;  // empty with whole: the frame is drawn whole
        bool whole;
    } cases[] = {
        {"still", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 1, false, setup, {}, false},
        {"moved", {squares({{1, {10, 10}}})}, squares({{1, {50, 10}}}), 1, false, setup, {{15, 15}, {55, 15}}, false},
        {"moved twice, two behind",
         {squares({{1, {10, 10}}}), squares({{1, {50, 10}}})}, squares({{1, {90, 10}}}), 2, false, setup,
         {{15, 15}, {55, 15}, {95, 15}}, false},
        {"moved once, two behind", {squares({{1, {10, 10}}}), squares({{1, {50, 10}}})}, squares({{1, {50, 10}}}), 2,
         false, setup, {{15, 15}, {55, 15}}, false},
        {"older than the frames known", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 2, false, setup, {}, true},
        {"no frame before", {}, squares({{1, {10, 10}}}), 1, false, setup, {}, true},
        {"surface unknown", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 0, false, setup, {}, true},
        {"another texture", {squares({{1, {10, 10}}, {2, {90, 10}}})}, squares({{3, {10, 10}}, {2, {90, 10}}}), 1, false,
         setup, {{15, 15}}, false},
        {"a run more between", {squares({{1, {10, 10}}, {2, {90, 10}}})},
         squares({{1, {10, 10}}, {3, {50, 50}}, {2, {90, 10}}}), 1, false, setup, {{55, 55}}, false},
        {"a run fewer between", {squares({{1, {10, 10}}, {3, {50, 50}}, {2, {90, 10}}})},
         squares({{1, {10, 10}}, {2, {90, 10}}}), 1, false, setup, {{55, 55}}, false},
        {"a run more, the last moved", {squares({{1, {10, 10}}, {2, {90, 10}}})},
         squares({{1, {10, 10}}, {3, {50, 50}}, {2, {130, 10}}}), 1, false, setup, {{55, 55}, {95, 15}, {135, 15}},
         false},
        {"a square more in a run", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}, {1, {40, 40}}}), 1, false, setup,
         {{45, 45}}, false},
        {"a square fewer in a run", {squares({{1, {10, 10}}, {1, {40, 40}}})}, squares({{1, {10, 10}}}), 1, false, setup,
         {{45, 45}}, false},
        {"a run more at the end", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}, {2, {40, 40}}}), 1, false, setup,
         {{45, 45}}, false},
        {"pictures changed", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 1, false, {200, 100, 2}, {}, true},
        {"another frame size", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 1, false, {201, 100, 1}, {}, true},
        {"drawn over after the last frame", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}}), 1, true, setup, {}, true},
        {"most of the frame moved", {squares({{1, {0, 0}}}, 90.0f)}, squares({{1, {100, 0}}}, 90.0f), 1, false, setup, {},
         true},
    };
    for (const auto& c : cases) {
        detail::FrameDamage damage;
        for (const detail::DrawList& frame : c.before) damage.next(frame, setup, 0);
        const auto boxes = damage.next(c.now, c.nowSetup, c.age, c.overDrawn);
        ASSERT_EQ(!boxes, c.whole) << c.what;
        if (!boxes) continue;
        for (const Vec2& point : c.mustCover) EXPECT_TRUE(covers(*boxes, int(point.x), int(point.y))) << c.what;
        int area = 0;
        for (const detail::PixelBox& box : *boxes) area += box.width * box.height;
        EXPECT_LE(area, int(c.mustCover.size()) * 15 * 15) << c.what;
    }
}

// Catches boxes that overlap (a part blended twice), too many boxes, and a change left out.
TEST(FrameDamage, BoxesStayApartFewAndCoverEveryChange) {
    using detail::PixelBox;
    std::vector<std::vector<PixelBox>> cases = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
        {},  // more apart than may be kept: made below
        {{0, 0, 0, 10}, {3, 3, 2, 2}},
    };
    for (int i = 0; i < int(2 * detail::FrameDamage::kMostBoxes); ++i) cases[2].push_back({8 * i, 0, 4, 4});
    cases[2].push_back({2, 2, 70, 1});
    for (std::size_t k = 0; k < cases.size(); ++k) {
        std::vector<PixelBox> boxes;
        for (const PixelBox& box : cases[k]) detail::addDisjoint(boxes, box);
        EXPECT_LE(boxes.size(), detail::FrameDamage::kMostBoxes) << "case " << k;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_EQ(detail::intersection(boxes[i], boxes[j]).width * detail::intersection(boxes[i], boxes[j]).height, 0)
                    << "case " << k;
        for (const PixelBox& box : cases[k]) {
            if (box.width <= 0 || box.height <= 0) continue;
            int inside = 0;
            for (const PixelBox& b : boxes) {
                const PixelBox in = detail::intersection(b, box);
                inside += in.width * in.height;
            }
            EXPECT_EQ(inside, box.width * box.height) << "case " << k;
        }
    }
}

}  // namespace
