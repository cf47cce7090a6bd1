// The mouse wheel and a drag on the game in a real X window: the wheel zooms the picture about
// the pointer, a drag moves the zoomed picture and costs nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "inspect/SimDump.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"
#include "tests/desktop/XWindowLevel.h"

namespace {

using xwindow::LevelOne;
using xwindow::mouse;
using xwindow::moveTo;

SimpleLevel& playLayer() {
    auto* layer = dynamic_cast<SimpleLevel*>(findVisibleNode(shownScene(), "SimpleLevel"));
    EXPECT_NE(layer, nullptr);
    return *layer;
}

// Catches a wheel that zooms about the wrong point or the wrong way, a notch that is not a third
// of a doubling, and a drag on the zoomed picture taken for a tap.
TEST(Wheel, ZoomsAboutThePointerAndADragPans) {
    LevelOne level;
    ASSERT_TRUE(level.start());
    const std::pair<int, int> four = level.onScreen(4);
    mouse(level.session(), moveTo(four) + "click --repeat 3 --delay 40 4");
    SimpleLevel& layer = playLayer();
    EXPECT_NEAR(layer.zoom.getScale(), 2.0f, 1e-3f) << "three notches away from the player";
    const DifferenceLayout& place = levelLayoutFor(1)->differences[3];
    const engine::Vec2 at(float(place.a.x + place.dx), float(place.a.y));
    const engine::Vec2 shown = layer.zoom.toLayer(at);
    // The scene point under the pointer stays there (within a window pixel).
    EXPECT_NEAR(shown.x, at.x, 768.0f / xwindow::kWindowWidth + 0.01f);
    EXPECT_NEAR(shown.y, at.y, 1024.0f / xwindow::kWindowHeight + 0.01f);

    // From a clear spot left of the difference (a press on a difference would find it).
    mouse(level.session(), "mousemove_relative -- -150 0");
    const engine::Vec2 centre = layer.zoom.getCentre();
    mouse(level.session(), "mousedown 1 mousemove_relative -- 60 0 mousemove_relative -- 60 0 mouseup 1");
    EXPECT_NEAR(layer.zoom.getCentre().x, centre.x - 120.0f * 768.0f / xwindow::kWindowWidth / 2.0f, 1.0f);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(findobject, 0);

    mouse(level.session(), "click --repeat 3 --delay 40 5");
    EXPECT_NEAR(layer.zoom.getScale(), 1.0f, 1e-3f) << "three notches back";
}

}  // namespace
