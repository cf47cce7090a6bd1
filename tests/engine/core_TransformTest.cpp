// Node transforms, bounding boxes, world/node conversion and the view's device mapping.
#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;

namespace {

struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public CoreTest, public ::testing::WithParamInterface<BoxCase> {};

// Catches a wrong pivot, scale or rotation order in the node-to-parent transform.
TEST_P(BoundingBoxTest, BoxInParentSpace) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Core, BoundingBoxTest,
    ::testing::Values(BoxCase{"centred", {200, 300}, {0.5f, 0.5f}, false, 1, 1, 0, Rect(150, 275, 100, 50)},
                      BoxCase{"doubled", {200, 300}, {0.5f, 0.5f}, false, 2, 2, 0, Rect(100, 250, 200, 100)},
                      BoxCase{"stretched", {200, 300}, {0.5f, 0.5f}, false, 2, 0.5f, 0, Rect(100, 287.5f, 200, 25)},
                      BoxCase{"quarterTurn", {200, 300}, {0.5f, 0.5f}, false, 1, 1, 90, Rect(175, 250, 50, 100)},
                      BoxCase{"bottomLeftAnchor", {10, 20}, {0, 0}, false, 1, 1, 0, Rect(10, 20, 100, 50)},
                      BoxCase{"ignoreAnchor", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, Rect(10, 20, 100, 50)},
                      BoxCase{"ignoreAnchorScaled", {10, 20}, {0.5f, 0.5f}, true, 2, 2, 0, Rect(-40, -5, 200, 100)},
                      BoxCase{"collapsed", {200, 300}, {0.5f, 0.5f}, false, 0, 0, 0, Rect(200, 300, 0, 0)}),
    core_test::CaseName());

// Catches counter-clockwise rotation: positive degrees turn clockwise in a y-up space.
TEST_F(CoreTest, RotationIsClockwise) {
    Node* node = Node::create();
    node->setAnchorPoint(Vec2(0, 0));
    node->setRotation(90);
    const Vec2 p = node->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(p.x, 0.0f, 1e-4);
    EXPECT_NEAR(p.y, -10.0f, 1e-4);
}

// Catches layers that scale about their corner: a layer anchored at (0.5, 0) squeezed
// vertically keeps its bottom edge, and one at scale 0 collapses onto the window's centre.
TEST_F(CoreTest, LayerScalesAboutItsAnchorButIsPlacedByItsCorner) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 0));

    layer->setAnchorPoint(Vec2(0.5f, 0));
    layer->setScaleY(0.5f);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(100, 0)), Vec2(100, 0));
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(100, 1024)), Vec2(100, 512));

    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setScale(0);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(700, 30)), Vec2(384, 512));
    layer->setScale(0.5f);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(192, 256));
}

// Catches conversions that skip an ancestor or invert in the wrong order.
TEST_F(CoreTest, WorldAndNodeSpaceRoundTripThroughNestedTransforms) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setScale(0.8f, 0.6f);
    scene->addChild(layer);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setPosition(300, 700);
    child->setRotation(30);
    child->setScale(1.5f);
    layer->addChild(child);

    for (const Vec2& p : {Vec2(0, 0), Vec2(40, 20), Vec2(-7, 13)}) {
        const Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The child's centre (its anchor) sits at its position in the layer.
    const Vec2 centre = child->convertToWorldSpace(Vec2(20, 10));
    const Vec2 expected = layer->convertToWorldSpace(Vec2(300, 700));
    EXPECT_NEAR(centre.x, expected.x, 1e-3);
    EXPECT_NEAR(centre.y, expected.y, 1e-3);
}

struct ViewCase {
    const char* name;
    Size frame;
    Vec2 viewPoint;
    Vec2 world;
    FitPolicy policy = FitPolicy::ExactFit;
};

class ViewMappingTest : public CoreTest, public ::testing::WithParamInterface<ViewCase> {};

// Catches a y axis that is not flipped or a scale taken from the wrong axis under exact fit,
// and letterboxing that is not centred: show-all bars of unequal height (or width), a
// no-border crop taken from one side.
TEST_P(ViewMappingTest, DevicePointToDesignPoint) {
    const ViewCase& c = GetParam();
    runtime().getView()->setFrameSize(c.frame);
    runtime().getView()->setDesignResolutionSize(768, 1024, c.policy);
    const Vec2 world = runtime().convertViewToGL(c.viewPoint);
    EXPECT_NEAR(world.x, c.world.x, 1e-3);
    EXPECT_NEAR(world.y, c.world.y, 1e-3);
    const Vec2 back = runtime().getView()->worldToView(world);
    EXPECT_NEAR(back.x, c.viewPoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.viewPoint.y, 1e-3);
    EXPECT_EQ(runtime().getWinSize(), Size(768, 1024));
}

INSTANTIATE_TEST_SUITE_P(
    Core, ViewMappingTest,
    ::testing::Values(ViewCase{"sameSize", {768, 1024}, {0, 0}, {0, 1024}},
                      ViewCase{"half", {384, 512}, {192, 256}, {384, 512}},
                      ViewCase{"tallPhone", {1080, 1920}, {1080, 1920}, {768, 0}},
                      ViewCase{"tallPhoneMiddle", {1080, 1920}, {540, 480}, {384, 768}},
                      // 1080 / 768 = 1.40625: bars of 240 above and below.
                      ViewCase{"showAllTopLeft", {1080, 1920}, {0, 240}, {0, 1024}, FitPolicy::ShowAll},
                      ViewCase{"showAllCentre", {1080, 1920}, {540, 960}, {384, 512}, FitPolicy::ShowAll},
                      ViewCase{"showAllTopBar", {1080, 1920}, {540, 120}, {384, 1024 + 120 / 1.40625f},
                               FitPolicy::ShowAll},
                      // 1920 / 1024 = 1.875: 180 cut off left and right.
                      ViewCase{"noBorderTopLeft", {1080, 1920}, {0, 0}, {96, 1024}, FitPolicy::NoBorder},
                      ViewCase{"noBorderCentre", {1080, 1920}, {540, 960}, {384, 512}, FitPolicy::NoBorder},
                      // A landscape frame: bars of 640 left and right.
                      ViewCase{"showAllWide", {2048, 1024}, {640, 0}, {0, 1024}, FitPolicy::ShowAll}),
    core_test::CaseName());

}  // namespace
