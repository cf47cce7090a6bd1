// Frames drawn over a surface that still holds the last one: only what changed is drawn, and
// the frame looks as if it had been drawn whole.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "render/gles2/FrameDamage.h"

using namespace engine;
using render_test::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
// Any number of pixels: the frame may be drawn whole.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

class PartialRedrawTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        solidPng("red.png", 100, 100, kRed);
        solidPng("blue.png", 50, 50, kBlue);
        solidPng("white.png", 16, 16, kWhite);
        solidPng("green.png", 40, 20, kGreen);
        scene = runScene();
    }
    Sprite* add(Node* parent, const char* file, Vec2 position, int z = 0) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(position);
        parent->addChild(sprite, z);
        return sprite;
    }
    Scene* scene = nullptr;
};

// Catches a partial frame that leaves a stale or black part (the old place of what moved, a
// text grown shorter, a part of a kept backdrop, a picture drawn over the last frame), one that
// blends a part twice, and a frame at rest that draws more than what changed.
TEST_F(PartialRedrawTest, OnlyWhatChangesIsDrawnAndTheFrameLooksAsDrawnWhole) {
    copyFont("font.ttf");
    Sprite* back = add(scene, "red.png", Vec2(384, 512));
    back->setScale(7.0f);
    Sprite* tilted = add(scene, "blue.png", Vec2(300, 300));
    tilted->setRotation(20.0f);
    tilted->setOpacity(150);
    Sprite* mover = add(scene, "white.png", Vec2(100, 900));
    Label* clock = Label::createWithTTF("1:29", "font.ttf", 40);
    clock->setPosition(600, 950);
    scene->addChild(clock);
    Node* zoomed = Node::create();
    scene->addChild(zoomed);
    Sprite* inView = add(zoomed, "green.png", Vec2(200, 200));
    Transform twice;
    twice.a = twice.d = 2.0f;
    zoomed->setViews(std::make_shared<NodeViews>(NodeViews{{twice, Rect(0, 0, 768, 300)}}));
    Node* overlay = Node::create();
    scene->addChild(overlay, 10);
    add(overlay, "green.png", Vec2(500, 700))->setOpacity(200);
    Texture* notice = Runtime::get().getTextureCache().addImage("green.png");
    bool noticeShown = false;
    renderer->setSurfaceAge(1);
    drawn();  // whole: the surface holds nothing known yet

    const struct {
        const char* what;
        std::function<void()> change;
        std::size_t mostCovered;  // by the frame drawn in part
    } changes[] = {
        {"nothing", [] {}, 0},
        {"a small picture moves", [&] { mover->setPosition(110, 905); }, 40 * 30},
        {"a text changes, as long", [&] { clock->setString("1:92"); }, 200 * 80},
        {"a text grows shorter", [&] { clock->setString("59"); }, kAny},
        {"a tilted picture fades", [&] { tilted->setOpacity(90); }, 100 * 100},
        {"a picture in a view moves", [&] { inView->setPosition(230, 180); }, 200 * 160},
        {"a picture hides", [&] { mover->setVisible(false); }, kAny},
        {"a new picture shows", [&] { add(scene, "blue.png", Vec2(650, 150)); }, kAny},
        {"the frame is kept beneath an overlay", [&] { overlay->setDrawnOverBackdrop(true); }, kAny},
        {"a picture beneath the overlay moves", [&] { tilted->setPosition(320, 310); }, kAny},
        {"a picture is shown over the frame", [&] { noticeShown = true; }, kAny},
        {"the picture over the frame goes", [&] { noticeShown = false; }, kAny},
        {"the frame moves on the surface", [&] { renderer->setFrameOrigin(0, 0); }, kAny},
    };
    for (const auto& c : changes) {
        c.change();
        for (int frame = 0; frame < 3; ++frame) {
            renderer->setSurfaceAge(1);
            Runtime::get().drawFrame();
            if (noticeShown) renderer->drawScreenImage(*notice, Rect(300, 100, 80, 40));
            const Image inPart = renderer->readPixels();
            if (frame == 0) {
                EXPECT_LE(renderer->getStats().coveredPixels, c.mostCovered) << c.what;
            }
            renderer->setSurfaceAge(0);
            Runtime::get().drawFrame();
            if (noticeShown) renderer->drawScreenImage(*notice, Rect(300, 100, 80, 40));
            EXPECT_EQ(inPart.rgba, renderer->readPixels().rgba) << c.what << ", frame " << frame;
        }
    }
}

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
// date with the last change only, an age the frames before cannot answer drawn in part, and a
// change of texture, of content or of a frame drawn over taken for a change of place.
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
        {"another texture", {squares({{1, {10, 10}}})}, squares({{2, {10, 10}}}), 1, false, setup, {}, true},
        {"a square more in a run", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}, {1, {40, 40}}}), 1, false, setup,
         {{45, 45}}, false},
        {"a square fewer in a run", {squares({{1, {10, 10}}, {1, {40, 40}}})}, squares({{1, {10, 10}}}), 1, false, setup,
         {{45, 45}}, false},
        {"a run more", {squares({{1, {10, 10}}})}, squares({{1, {10, 10}}, {2, {40, 40}}}), 1, false, setup, {}, true},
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
    const std::vector<std::vector<PixelBox>> cases = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
        {{0, 0, 4, 4}, {8, 0, 4, 4}, {16, 0, 4, 4}, {24, 0, 4, 4}, {32, 0, 4, 4}, {40, 0, 4, 4}, {48, 0, 4, 4},
         {56, 0, 4, 4}, {64, 0, 4, 4}, {72, 0, 4, 4}, {2, 2, 70, 1}},
        {{0, 0, 0, 10}, {3, 3, 2, 2}},
    };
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
