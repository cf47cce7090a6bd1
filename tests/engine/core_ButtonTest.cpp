// Button widgets: which touches they take and the events they report.
#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;

namespace {

using Type = Button::TouchEventType;

class ButtonTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        layer = Layer::create();
        scene->addChild(layer);
        auto* below = TouchListener::create();
        below->onTouchBegan = [this](Touch*) {
            ++layerTouches;
            return true;
        };
        input().addListenerWithSceneGraphPriority(below, layer);

        // A picture-less button given an area: 200 x 100 centred on (400, 500).
        button = Button::create("core_missing_button.png");
        button->setContentSize(Size(200, 100));
        button->setPosition(400, 500);
        button->addTouchEventListener([this](Button* sender, Type type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        layer->addChild(button);
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Button* button = nullptr;
    std::vector<Type> events;
    int layerTouches = 0;
};

struct GestureCase {
    const char* name;
    Vec2 down, move, up;
    std::vector<Type> expected;
};

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

// Catches a button that reports taps released outside it as ended, or takes touches that
// began outside it.
TEST_P(ButtonGestureTest, ReportsTheGesture) {
    const GestureCase& c = GetParam();
    touchDown(c.down);
    touchMove(c.move);
    touchUp(c.up);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Core, ButtonGestureTest,
    ::testing::Values(GestureCase{"tap", {400, 500}, {410, 510}, {410, 510}, {Type::Began, Type::Moved, Type::Ended}},
                      GestureCase{"edge", {300, 450}, {300, 450}, {500, 550}, {Type::Began, Type::Moved, Type::Ended}},
                      GestureCase{"slideOff", {400, 500}, {700, 900}, {700, 900},
                                  {Type::Began, Type::Moved, Type::Cancelled}},
                      GestureCase{"outside", {100, 100}, {400, 500}, {400, 500}, {}}),
    core_test::CaseName());

// Catches a button that lets a touch it took fall through to the layer below.
TEST_F(ButtonTest, ButtonSwallowsTheTouchesItTakes) {
    touchDown(Vec2(400, 500));
    touchUp(Vec2(400, 500));
    EXPECT_EQ(layerTouches, 0);
    touchDown(Vec2(50, 50));
    touchUp(Vec2(50, 50));
    EXPECT_EQ(layerTouches, 1);
}

// Catches hidden or disabled buttons that still take touches (the touch goes to the layer).
TEST_F(ButtonTest, HiddenOrDisabledButtonsTakeNothing) {
    const std::function<void(bool)> states[] = {
        [this](bool on) { layer->setVisible(on); },
        [this](bool on) { button->setVisible(on); },
        [this](bool on) { button->setTouchEnabled(on); },
    };
    for (const auto& setOn : states) {
        setOn(false);
        touchDown(Vec2(400, 500));
        touchUp(Vec2(400, 500));
        setOn(true);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(layerTouches, 3);
}

// Catches hit tests in parent space: a button inside a squeezed layer is hit where it is drawn.
TEST_F(ButtonTest, HitTestFollowsTheButtonsTransform) {
    layer->setAnchorPoint(Vec2(0.5f, 0));
    layer->setScaleY(0.5f);
    EXPECT_TRUE(button->hitTest(Vec2(400, 250)));
    EXPECT_FALSE(button->hitTest(Vec2(400, 500)));
    button->setContentSize(Size(0, 0));
    EXPECT_FALSE(button->hitTest(button->convertToWorldSpace(Vec2(0, 0))));
}

// Catches a held button that never hears of its scene going away, and use-after-free when
// the touch ends afterwards.
TEST_F(ButtonTest, SceneGoingAwayCancelsAHeldButton) {
    touchDown(Vec2(400, 500));
    EXPECT_TRUE(button->isPressed());
    runtime().replaceScene(Scene::create());
    frames(1);
    touchUp(Vec2(400, 500));
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Cancelled}));
}

// Catches a handler that frees its own button mid-dispatch (the button is kept alive).
TEST_F(ButtonTest, HandlerMayRemoveItsButton) {
    button->addTouchEventListener([this](Button* sender, Type type) {
        events.push_back(type);
        if (type == Type::Ended) {
            sender->removeFromParent();
        }
    });
    frames(1);
    touchDown(Vec2(400, 500));
    touchUp(Vec2(400, 500));
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
    EXPECT_TRUE(layer->getChildren().empty());
}

}  // namespace
