// Zooming the play picture: pinches, drags, the wheel and the keys through the simulator's
// fingers; what a touch on the zoomed picture finds; which touches cost a life; what is drawn
// through the picture's windows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspect/SimDump.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {

constexpr float kCopyOffset = 418.0f;

// Two fingers part along y about a point, from 2 * gap apart to 2 * gap * factor, in steps.
void pinch(SimSession& session, const engine::Vec2& about, float gap, float factor) {
    session.down(about.x, about.y - gap, 0);
    session.down(about.x, about.y + gap, 1);
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k) {
        const float spread = gap * (1.0f + (factor - 1.0f) * float(k) / kSteps);
        session.frame();
        session.move(about.x, about.y - spread, 0);
        session.move(about.x, about.y + spread, 1);
    }
    session.up(about.x, about.y - gap * factor, 0);
    session.up(about.x, about.y + gap * factor, 1);
    session.frame();
}

void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, float within = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
}

}  // namespace

// Catches a pinch that costs a life or plays a sound, a zoom not held about the pinch's centre,
// and a tap on the zoomed picture reaching the find routine at the wrong design point.
TEST(LevelZoom, PinchToTheSmallestDifferenceThenTapItThere) {
    LevelPlayer player(41);
    player.openPlay();
    SimpleLevel& layer = player.play();
    const engine::Vec2 six = layer.Mark_Icon_Up[6]->getPosition();
    const std::size_t effectsBefore = effectsPlayed(player.session()).size();

    pinch(player.session(), six, 50.0f, 3.0f);
    EXPECT_NEAR(layer.zoom.getScale(), 3.0f, 1e-3f);
    expectNear(layer.zoom.toLayer(six), six);
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(effectsPlayed(player.session()).size(), effectsBefore);
    EXPECT_FALSE(layer.Cancel_Button->isVisible());
    // The dump (and tapnode) see the marker where the window shows it: 3x as large, cut at the
    // window's right edge; the bar above the picture as placed.
    const engine::Rect box = screenBox(*layer.Mark_Icon_Up[6]);
    EXPECT_NEAR(box.getMinX(), six.x - 114.0f, 0.1f);
    EXPECT_NEAR(box.getMaxX(), 768.0f, 0.1f);
    EXPECT_NEAR(box.getMidY(), six.y, 0.1f);
    EXPECT_NEAR(box.size.height, 228.0f, 0.1f);
    const engine::Rect lowerBox = screenBox(*layer.Mark_Icon_Down[6]);
    EXPECT_NEAR(lowerBox.getMidY(), six.y - kCopyOffset, 0.1f);
    EXPECT_NEAR(screenBox(*layer.Panel_Up_Side).size.width, layer.Panel_Up_Side->getBoundingBox().size.width, 0.1f);

    // A scene point 30 left of the difference's middle (inside its marker, 38 each way) is
    // shown 90 to the left: a tap there at 1x would miss, zoomed it finds.
    player.tap(layer.zoom.toLayer(engine::Vec2(six.x - 30.0f, six.y)));
    EXPECT_TRUE(player.isFound(6));
    EXPECT_EQ(healthmanage, 3);
}

// Catches a drag taken for a tap, a pan that does not follow the finger, and a miss judged when
// the touch begins instead of when it ends.
TEST(LevelZoom, OnlyATapThatStayedATapCostsALife) {
    LevelPlayer player(2);
    player.openPlay();
    SimpleLevel& layer = player.play();
    const engine::Vec2 spot = player.emptySpot();
    SimSession& session = player.session();

    session.down(spot.x, spot.y, 0);
    session.frame();
    EXPECT_EQ(healthmanage, 3) << "a miss waits for the touch's end";
    session.move(spot.x + 4.0f, spot.y + 4.0f, 0);
    session.up(spot.x + 4.0f, spot.y + 4.0f, 0);
    EXPECT_EQ(healthmanage, 2) << "a touch that wandered a few points is still a tap";
    EXPECT_EQ(timesPlayed(session, "no.mp3"), 1);

    // A drag at 1x moves nothing and costs nothing.
    session.down(spot.x, spot.y, 0);
    session.move(spot.x + 40.0f, spot.y, 0);
    session.up(spot.x, spot.y, 0);
    EXPECT_EQ(healthmanage, 2);

    // Zoomed, a drag pans: the picture follows the finger.
    session.wheel(384.0f, 720.0f, 6.0f);
    ASSERT_NEAR(layer.zoom.getScale(), 4.0f, 1e-3f);
    const engine::Vec2 centre = layer.zoom.getCentre();
    session.down(300.0f, 700.0f, 0);
    session.move(320.0f, 700.0f, 0);
    session.move(340.0f, 690.0f, 0);
    session.up(340.0f, 690.0f, 0);
    expectNear(layer.zoom.getCentre(), centre - engine::Vec2(40.0f, -10.0f) * 0.25f);
    EXPECT_EQ(healthmanage, 2);
    EXPECT_EQ(timesPlayed(session, "no.mp3"), 1);

    // The exit pop-up opened before the touch ends: nothing is judged under it.
    const engine::Vec2 shown = layer.zoom.toLayer(spot);
    session.down(shown.x, shown.y, 0);
    session.back();
    session.up(shown.x, shown.y, 0);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(healthmanage, 2);
}

// Catches a second finger that finds what it lands on, and a first finger's miss counted once a
// second finger joined it.
TEST(LevelZoom, ASecondFingerNeitherFindsNorMisses) {
    LevelPlayer player(2);
    player.openPlay();
    const engine::Vec2 spot = player.emptySpot();
    const engine::Vec2 one = player.markerPoint(1, Copy::A);
    SimSession& session = player.session();

    session.down(spot.x, spot.y, 3);
    session.down(one.x, one.y, 4);
    session.up(one.x, one.y, 4);
    session.up(spot.x, spot.y, 3);
    session.frame();
    EXPECT_FALSE(player.isFound(1));
    EXPECT_EQ(healthmanage, 3);

    // The first finger lifts, the second stays; a third touch comes in the middle of the gesture.
    session.down(spot.x, spot.y, 0);
    session.down(spot.x, spot.y + 30.0f, 1);
    session.up(spot.x, spot.y, 0);
    session.down(one.x, one.y, 2);
    session.up(one.x, one.y, 2);
    session.up(spot.x, spot.y + 30.0f, 1);
    EXPECT_FALSE(player.isFound(1));
    EXPECT_EQ(healthmanage, 3);

    session.wait(0.4);  // a tap at once would be folded into the third finger's
    player.tap(one);
    EXPECT_TRUE(player.isFound(1));
}

// Catches the copies drifting apart: at every zoom the two markers of each difference (one in
// each copy, at the same place of the scene) are shown exactly one copy apart, and a tap on
// either shown place finds the difference.
TEST(LevelZoom, BothCopiesShowTheSameAreaAtEveryZoom) {
    struct Case {
        engine::Vec2 at;
        float steps;
    };
    for (const Case& c : {Case{{384, 720}, 3}, Case{{700, 900}, 6}, Case{{20, 110}, 4.5f}, Case{{400, 511}, 2},
                          Case{{600, 300}, 12}}) {
        SCOPED_TRACE(testing::Message() << "wheel " << c.steps << " at " << c.at.x << "," << c.at.y);
        LevelPlayer player(5);
        player.openPlay();
        SimpleLevel& layer = player.play();
        player.session().wheel(c.at.x, c.at.y, c.steps);
        EXPECT_NEAR(layer.zoom.getScale(), std::min(std::pow(2.0f, c.steps / 3.0f), 4.0f), 1e-3f);
        for (int i = 1; i <= 7; ++i) {
            const engine::Vec2 a = player.markerPoint(i, Copy::A);
            const engine::Vec2 b = player.markerPoint(i, Copy::B);
            const engine::Vec2 upper = a.y > b.y ? a : b;
            const engine::Vec2 lower = a.y > b.y ? b : a;
            if (std::fabs(upper.y - lower.y - kCopyOffset) > 0.5f) {
                continue;  // a difference whose markers are not one copy apart
            }
            expectNear(layer.zoom.toLayer(upper) - layer.zoom.toLayer(lower), engine::Vec2(0, kCopyOffset), 0.01f);
        }
        // The view at the wheel's point shows the same scene point in both copies.
        const auto top = layer.zoom.toPicture(engine::Vec2(c.at.x, 700));
        const auto bottom = layer.zoom.toPicture(engine::Vec2(c.at.x, 700 - kCopyOffset));
        ASSERT_TRUE(top && bottom);
        expectNear(*top - *bottom, engine::Vec2(0, kCopyOffset), 0.01f);
    }
}

// Catches a hint that points at a difference out of view, and a view that must zoom out
// to show it but does not.
TEST(LevelZoom, TheHintBringsItsDifferenceIntoView) {
    LevelPlayer player(2);
    player.openPlay();
    SimpleLevel& layer = player.play();
    const int target = layer.nextUnfoundFromTop();
    const engine::Rect box = layer.Mark_Icon_Up[target]->getBoundingBox();
    // Zoomed 4x into the corner farthest from the target.
    const engine::Vec2 far(box.getMidX() < 384 ? 760.0f : 8.0f, box.getMidY() < 720 ? 920.0f : 520.0f);
    player.session().wheel(far.x, far.y, 6.0f);
    const engine::Vec2 middle(box.getMidX(), box.getMidY());
    const auto shownBefore = layer.zoom.toPicture(layer.zoom.toLayer(middle));
    ASSERT_TRUE(shownBefore);
    ASSERT_GT(std::hypot(shownBefore->x - middle.x, shownBefore->y - middle.y), 10.0f) << "out of view before";
    player.tapNode("Hint_Bulb");
    EXPECT_EQ(layer.hinttarget, target);
    for (const engine::Vec2 corner : {box.origin, box.origin + engine::Vec2(box.size.width, box.size.height)}) {
        const engine::Vec2 shown = layer.zoom.toLayer(corner);
        const engine::Rect& window = corner.y > 511 ? PictureZoom::kUpperCopy : PictureZoom::kLowerCopy;
        EXPECT_TRUE(window.containsPoint(shown)) << shown.x << "," << shown.y;
        expectNear(*layer.zoom.toPicture(shown), corner, 0.01f);
    }
    EXPECT_GT(layer.zoom.getScale(), 1.0f) << "a marker fits at 4x: no need to zoom out";

    // A box larger than the view at this zoom makes it zoom out until the box fits.
    layer.zoom.bringIntoView(engine::Rect(20, 530, 700, 380));
    EXPECT_LE(layer.zoom.getScale(), 768.0f / 748.0f + 1e-3f);
}

// Catches a node on the picture left unzoomed (or a bar, panel or trail zoomed): at 3x the
// markers, the shades of the night, the finds' bursts (also the robot's), the hint's indication
// and the cross are drawn through the picture's two windows, and nothing else is.
TEST(LevelZoom, WhatLiesOnThePictureZoomsWithIt) {
    const std::vector<std::string> zoomed = {"levelbg", "Mark_Icon_Up[3]", "Mark_Icon_Down[7]", "Cancel_Button",
                                             "Night_Mode_Find_Background", "Night_Mode_Find_Backgroundfull",
                                             "hiddenobjectfindgame.plist", "indication_particle.plist",
                                             "Level_Object_04", "Level32_Object_07"};
    const std::vector<std::string> placed = {"Frame_Up_Part", "Panel_Up_Side", "Panel_Down_Side", "Hint_Bulb",
                                             "Life_Heart_Back_Part[1]", "Night_Mode_Panel", "Torch_Use",
                                             "Move_Particle_star.plist", "Move_Particlered.plist", "pauselayer",
                                             "Difference", "Robot_In_Panel", "Empty_Icon[1]"};
    std::vector<std::string> seen;
    auto check = [&](SimpleLevel& layer) {
        ASSERT_EQ(layer.pictureviews->size(), 2u);
        for (engine::Node* node : layer.getChildren()) {
            const std::string& name = node->getName();
            const bool onPicture = node->getViews() == layer.pictureviews.get();
            seen.push_back(name);
            if (std::find(zoomed.begin(), zoomed.end(), name) != zoomed.end()) {
                EXPECT_TRUE(onPicture) << name << " on level " << levelbgnumber;
            }
            if (std::find(placed.begin(), placed.end(), name) != placed.end()) {
                EXPECT_FALSE(onPicture) << name << " on level " << levelbgnumber;
            }
        }
    };

    LevelPlayer night(44);
    night.openPlay();
    SimpleLevel& dark = night.play();
    night.tap(night.emptySpot());  // at 1x: the red trail flies
    night.session().wheel(384, 720, 4.755f);
    ASSERT_NEAR(dark.zoom.getScale(), 3.0f, 0.01f);
    check(dark);
    night.tapNode("Hint_Bulb");
    night.wait(1.1);  // the indication is made
    check(dark);
    night.tap(dark.zoom.toLayer(dark.Mark_Icon_Up[dark.hinttarget]->getPosition()));
    EXPECT_TRUE(night.isFound(dark.hinttarget));
    check(dark);

    LevelPlayer robot(8);
    robot.openPlay();
    robot.session().wheel(384, 720, 4.755f);
    robot.wait(7.2);  // the robot's first find, 10 s after set-up
    EXPECT_EQ(robot.play().computerfound, 1);
    check(robot.play());

    for (const std::vector<std::string>* names : {&zoomed, &placed}) {
        for (const std::string& name : *names) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " never looked at";
        }
    }
}

// Catches a decided level shown zoomed under its overlay, and a zoom carried into the retry.
TEST(LevelZoom, TheOverlayAndTheRetryShowTheLevelAt1x) {
    LevelPlayer player(2);
    player.openPlay();
    SimpleLevel& first = player.play();
    const engine::Vec2 spot = player.emptySpot();
    player.session().wheel(spot.x, spot.y, 1.0f);
    ASSERT_GT(first.zoom.getScale(), 1.0f);
    const engine::Vec2 shown = first.zoom.toLayer(spot);
    ASSERT_TRUE(first.zoom.toPicture(shown));
    expectNear(*first.zoom.toPicture(shown), spot, 0.01f);
    for (int k = 0; k < 3; ++k) {
        player.tap(shown);
    }
    EXPECT_EQ(healthmanage, 0);
    EXPECT_GT(first.zoom.getScale(), 1.0f);
    player.wait(1.1);
    ASSERT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
    EXPECT_EQ(first.zoom.getScale(), 1.0f);
    EXPECT_TRUE(first.pictureviews->empty());
    player.session().wheel(spot.x, spot.y, 3.0f);
    EXPECT_EQ(first.zoom.getScale(), 1.0f) << "the decided level stays whole";

    player.wait(1.5);
    player.tapNode("retryButton");
    player.wait(1.0);
    SimpleLevel& retry = player.play();
    ASSERT_NE(&retry, &first);
    EXPECT_EQ(retry.zoom.getScale(), 1.0f);
    EXPECT_TRUE(retry.pictureviews->empty());
}

// Catches a wheel turned over the top or the bottom bar zooming the picture: only over the
// picture does it zoom.
TEST(LevelZoom, TheWheelZoomsOnlyOverThePicture) {
    struct Case {
        const char* where;
        engine::Vec2 at;
        bool zooms;
    };
    for (const Case& c : {Case{"the top bar", {384, 990}, false}, Case{"the pause button", {717, 979}, false},
                          Case{"the bottom bar", {300, 45}, false}, Case{"the upper copy", {384, 900}, true},
                          Case{"the lower copy", {384, 120}, true}}) {
        SCOPED_TRACE(c.where);
        LevelPlayer player(5);
        player.openPlay();
        player.session().wheel(c.at.x, c.at.y, 3.0f);
        EXPECT_NEAR(player.play().zoom.getScale(), c.zooms ? 2.0f : 1.0f, 1e-3f);
    }
}

// Catches keys that zoom about the wrong point, a 0 that leaves the view panned, and zoom keys
// taken for the back key (which would open the exit pop-up).
TEST(LevelZoom, PlusMinusAndZeroKeys) {
    LevelPlayer player(2);
    player.openPlay();
    SimpleLevel& layer = player.play();
    SimSession& frame = player.session();
    frame.key(engine::KeyCode::Plus);
    frame.key(engine::KeyCode::Plus);
    frame.key(engine::KeyCode::Plus);
    EXPECT_NEAR(layer.zoom.getScale(), 2.0f, 1e-3f);
    expectNear(layer.zoom.getCentre(), engine::Vec2(384, 720));
    frame.key(engine::KeyCode::Minus);
    EXPECT_NEAR(layer.zoom.getScale(), std::pow(2.0f, 2.0f / 3.0f), 1e-3f);
    player.session().wheel(700, 900, 2.0f);
    frame.key(engine::KeyCode::Zero);
    EXPECT_EQ(layer.zoom.getScale(), 1.0f);
    expectNear(layer.zoom.getCentre(), engine::Vec2(384, 720));
    player.frames(2);
    EXPECT_TRUE(overlaysShown(player.session()).empty());
    EXPECT_EQ(open_check, 0);
}
