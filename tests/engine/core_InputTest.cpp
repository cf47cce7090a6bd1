// Touch and key dispatch: order, claiming and swallowing, conversion through transformed
// layers, listeners whose nodes leave the scene, and a scene that has asked to be replaced.
#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Probe;

namespace {

class InputTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
    }

    // A listener on node that logs "<tag>:began|moved|ended" and claims when told to.
    TouchListener* logTouches(Node* node, const std::string& tag, bool claims, bool swallows) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, tag, claims](Touch*) {
            log.push_back(tag + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, tag](Touch*) { log.push_back(tag + ":moved"); };
        listener->onTouchEnded = [this, tag](Touch*) { log.push_back(tag + ":ended"); };
        input().addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    static Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Catches dispatch in registration order instead of top-most node first (children after
// their parent, z-order before order of adding, negative z under the parent).
TEST_F(InputTest, TouchesReachTheTopMostNodeFirst) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* under = child(layer, -1);
    Node* front = child(layer, 1);
    Node* middle = child(layer, 0);
    Node* middleChild = child(middle, 0);
    for (auto [node, tag] : {std::pair<Node*, const char*>{under, "under"}, {layer, "layer"}, {middle, "middle"},
                             {front, "front"}, {middleChild, "middleChild"}}) {
        logTouches(node, tag, false, false);
    }
    touchDown(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "middleChild:began", "middle:began", "layer:began",
                                             "under:began"}));
}

// Catches a cancelled touch that is reported as ended or goes on reaching its claimer, and a
// touch that begins again before it ends keeping its old claim: the claimer hears it cancelled
// and then only the new touch.
TEST_F(InputTest, CancelledAndRestartedTouchesReleaseTheirClaimers) {
    TouchListener* listener = logTouches(scene, "a", true, false);
    listener->onTouchCancelled = [this](Touch*) { log.push_back("a:cancelled"); };
    touchDown(Vec2(5, 5));
    input().touchCancelled(0, toView(Vec2(5, 5)));
    touchMove(Vec2(6, 6));
    touchUp(Vec2(6, 6));
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled"}));

    log.clear();
    touchDown(Vec2(5, 5));
    touchDown(Vec2(7, 7));
    touchMove(Vec2(8, 8));
    touchUp(Vec2(8, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled", "a:began", "a:moved", "a:ended"}));
}

struct ClaimCase {
    const char* name;
    bool topClaims, topSwallows, bottomClaims;
    std::vector<std::string> expected;
};

class ClaimTest : public InputTest, public ::testing::WithParamInterface<ClaimCase> {};

// Catches swallowing without a claim, claims that do not swallow, and moves or ends sent to
// listeners that did not claim the touch.
TEST_P(ClaimTest, MovedAndEndedGoOnlyToClaimers) {
    const ClaimCase& c = GetParam();
    logTouches(scene, "bottom", c.bottomClaims, false);
    logTouches(child(scene, 0), "top", c.topClaims, c.topSwallows);
    touchDown(Vec2(5, 5));
    touchMove(Vec2(6, 6));
    touchUp(Vec2(6, 6));
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ClaimTest,
    ::testing::Values(
        ClaimCase{"swallowed", true, true, true, {"top:began", "top:moved", "top:ended"}},
        ClaimCase{"shared", true, false, true,
                  {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        ClaimCase{"passedOn", false, true, true, {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        ClaimCase{"unclaimed", false, false, false, {"top:began", "bottom:began"}}),
    core_test::CaseName());

// Catches touch points not converted through a squeezed layer: the game tests the point in
// layer space against its children's boxes.
TEST_F(InputTest, TouchGoesThroughASqueezedLayerToTheRightNode) {
    Layer* layer = Layer::create();
    layer->setAnchorPoint(Vec2(0.5f, 0));
    layer->setScaleY(0.9f);
    scene->addChild(layer);
    std::vector<Node*> targets;
    for (float y : {100.0f, 500.0f, 1000.0f}) {
        Node* target = Node::create();
        target->setContentSize(Size(100, 40));
        target->setPosition(384, y);
        layer->addChild(target);
        targets.push_back(target);
    }
    Node* hit = nullptr;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* touch) {
        const Vec2 p = layer->convertToNodeSpace(runtime().convertViewToGL(touch->getLocationInView()));
        hit = nullptr;
        for (Node* target : targets) {
            if (target->getBoundingBox().containsPoint(p)) {
                hit = target;
            }
        }
        return true;
    };
    input().addListenerWithSceneGraphPriority(listener, layer);

    const std::pair<float, int> cases[] = {{90.0f, 0}, {450.0f, 1}, {900.0f, 2}, {1000.0f, -1}, {500.0f, -1}};
    for (auto [worldY, expected] : cases) {
        touchDown(Vec2(384, worldY));
        touchUp(Vec2(384, worldY));
        EXPECT_EQ(hit, expected < 0 ? nullptr : targets[std::size_t(expected)]) << "world y " << worldY;
    }
}

// Catches listeners of nodes that are not (or no longer) in the running scene receiving touches.
TEST_F(InputTest, OnlyListenersInTheRunningSceneReceive) {
    Scene* other = Scene::create();
    logTouches(other, "otherScene", true, false);
    Node* removed = child(scene, 0);
    logTouches(removed, "removed", true, false);
    logTouches(scene, "running", true, false);
    removed->removeFromParent();
    touchDown(Vec2(5, 5));
    touchUp(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"running:began", "running:ended"}));
    EXPECT_EQ(input().getListenerCount(), 2u);
    frames(1);
    EXPECT_EQ(input().getListenerCount(), 1u);
}

// Catches use-after-free: a touch that ends after its claimer's scene was replaced and
// destroyed must reach no one (ASan reports the classic bug here).
TEST_F(InputTest, SceneReplacedWhileATouchIsDown) {
    bool destroyed = false;
    Probe* old = Probe::make(&destroyed);
    scene->addChild(old);
    logTouches(old, "old", true, true);
    touchDown(Vec2(5, 5));

    Scene* next = Scene::create();
    logTouches(next, "new", true, true);
    runtime().replaceScene(next);
    frames(1);
    EXPECT_TRUE(destroyed);
    touchMove(Vec2(7, 7));
    touchUp(Vec2(7, 7));
    EXPECT_EQ(log, (std::vector<std::string>{"old:began"}));

    touchDown(Vec2(5, 5));
    EXPECT_EQ(log.back(), "new:began");
}

// Catches dispatch over the live list: a listener may remove the nodes of listeners below it
// and replace the scene; the removed ones are skipped, nothing is freed under the dispatcher.
TEST_F(InputTest, CallbacksMayChangeTheSceneDuringDispatch) {
    Node* below = child(scene, 0);
    Node* top = child(scene, 1);
    logTouches(below, "below", true, false);
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) {
        below->removeFromParent();
        top->removeFromParent();
        runtime().replaceScene(Scene::create());
        log.push_back("top:began");
        return true;
    };
    input().addListenerWithSceneGraphPriority(listener, top);
    touchDown(Vec2(5, 5));
    touchUp(Vec2(5, 5));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));
    EXPECT_NE(runtime().getRunningScene(), scene);
}

struct LeavingCase {
    const char* name;
    std::function<void(InputDispatcher&)> send;
    const char* heard;  // what a listener logs for it
};

void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }

class LeavingSceneTest : public InputTest, public testing::WithParamInterface<LeavingCase> {
protected:
    // Touch and key listeners on node, logging "<tag>:<what they heard>".
    void listen(Node* node, const std::string& tag) {
        logTouches(node, tag, true, false);
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this, tag](KeyCode) { log.push_back(tag + ":keyPressed"); };
        keys->onKeyReleased = [this, tag](KeyCode) { log.push_back(tag + ":keyReleased"); };
        input().addListenerWithSceneGraphPriority(keys, node);
    }
};

// Catches a scene that has asked to be replaced still hearing new touches and keys until the
// next frame (a back key then opens a question on a screen that is about to go), and a new
// scene that does not hear them once it runs.
TEST_P(LeavingSceneTest, APendingSceneChangeSilencesTheLeavingScene) {
    listen(scene, "old");
    Scene* next = Scene::create();
    listen(next, "new");
    runtime().replaceScene(next);
    GetParam().send(input());
    EXPECT_TRUE(log.empty());
    frames(1);
    GetParam().send(input());
    EXPECT_EQ(log, (std::vector<std::string>{std::string("new:") + GetParam().heard}));
}

// Catches the rest of the scene hearing the event whose listener asked for the change: a
// listener below, not swallowed, would act on a screen that is leaving.
TEST_P(LeavingSceneTest, TheEventThatAsksForAChangeGoesNoFurther) {
    listen(scene, "below");
    Node* top = child(scene, 1);
    auto* touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch*) {
        log.push_back("top:began");
        runtime().replaceScene(Scene::create());
        return false;
    };
    input().addListenerWithSceneGraphPriority(touches, top);
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [this](KeyCode) {
        log.push_back("top:keyPressed");
        runtime().replaceScene(Scene::create());
    };
    keys->onKeyReleased = [this](KeyCode) {
        log.push_back("top:keyReleased");
        runtime().replaceScene(Scene::create());
    };
    input().addListenerWithSceneGraphPriority(keys, top);
    GetParam().send(input());
    EXPECT_EQ(log, (std::vector<std::string>{std::string("top:") + GetParam().heard}));
}

INSTANTIATE_TEST_SUITE_P(
    ByEvent, LeavingSceneTest,
    testing::Values(LeavingCase{"touchBegan", [](InputDispatcher& in) { in.touchBegan(0, Vec2(5, 5)); }, "began"},
                    LeavingCase{"keyPressed", [](InputDispatcher& in) { in.keyPressed(KeyCode::Back); }, "keyPressed"},
                    LeavingCase{"keyReleased", [](InputDispatcher& in) { in.keyReleased(KeyCode::Back); },
                                "keyReleased"}),
    core_test::CaseName());

// Catches a touch claimed before the change was asked for losing its end: the claimer still
// hears how its touch finishes until its scene leaves.
TEST_F(InputTest, ATouchClaimedBeforeTheChangeStillEnds) {
    logTouches(scene, "old", true, false);
    touchDown(Vec2(5, 5));
    runtime().replaceScene(Scene::create());
    touchMove(Vec2(6, 6));
    touchUp(Vec2(6, 6));
    EXPECT_EQ(log, (std::vector<std::string>{"old:began", "old:moved", "old:ended"}));
}

// Catches keys that are swallowed or sent to listeners outside the running scene.
TEST_F(InputTest, EveryKeyListenerOfTheRunningSceneGetsEveryKey) {
    Scene* other = Scene::create();
    std::vector<std::string> keys;
    auto listen = [&](Node* node, const std::string& tag) {
        auto* listener = KeyListener::create();
        listener->onKeyPressed = [&keys, tag](KeyCode) { keys.push_back(tag + ":pressed"); };
        listener->onKeyReleased = [&keys, tag](KeyCode code) {
            if (code == KeyCode::Back) {
                keys.push_back(tag + ":released");
            }
        };
        input().addListenerWithSceneGraphPriority(listener, node);
    };
    listen(scene, "scene");
    listen(child(scene, 0), "child");
    listen(other, "other");
    engine::HeadlessPlatform platform(Size(768, 1024));
    platform.backKey();
    EXPECT_EQ(keys, (std::vector<std::string>{"child:pressed", "scene:pressed", "child:released", "scene:released"}));
}

// Catches a gesture that misses a finger, a finger the single-touch listeners also get, a
// wheel that does not arrive, an overlay's touch heard by gestures, and a new finger heard by
// a scene that is leaving.
TEST_F(InputTest, PointerListenersHearEveryFingerAndTheWheel) {
    HeadlessPlatform platform(Size(768, 1024));
    logTouches(scene, "touch", true, true);
    std::vector<std::string> heard;
    auto* pointers = PointerListener::create();
    pointers->onPointer = [&heard](long long id, PointerPhase phase, const Vec2&) {
        static const char* const kPhases[] = {"down", "move", "up", "cancel"};
        heard.push_back(std::to_string(id) + ":" + kPhases[int(phase)]);
    };
    pointers->onWheel = [&heard](const Vec2& at, float steps) {
        heard.push_back("wheel " + std::to_string(int(at.x)) + " " + std::to_string(int(steps)));
    };
    input().addListenerWithSceneGraphPriority(pointers, scene);

    EngineFrame& frame = platform.engineFrame();
    frame.pointer({7, PointerPhase::Down, Vec2(10, 10)});
    frame.pointer({7, PointerPhase::Move, Vec2(40, 10)});  // beyond the tap slop: it holds the touch
    frame.pointer({8, PointerPhase::Down, Vec2(20, 20)});
    frame.pointer({8, PointerPhase::Move, Vec2(30, 30)});
    frame.pointer({7, PointerPhase::Up, Vec2(40, 10)});
    frame.pointer({8, PointerPhase::Cancel, Vec2(30, 30)});
    frame.pointer({9, PointerPhase::Move, Vec2(30, 30)});  // never went down
    frame.wheel(Vec2(40, 50), 3.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"7:down", "7:move", "8:down", "8:move", "7:up", "8:cancel", "wheel 40 3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"touch:began", "touch:moved", "touch:ended"}));
    EXPECT_TRUE(input().getPointers().empty());

    // An overlay that takes a touch keeps all of it.
    struct Taker : ScreenOverlay {
        bool press(const Vec2&, const Size&) override { return true; }
        bool back() override { return false; }
        void draw(Renderer&, const Size&) override {}
    } taker;
    frame.setOverlay(&taker);
    heard.clear();
    frame.pointer({5, PointerPhase::Down, Vec2(10, 10)});
    frame.pointer({5, PointerPhase::Move, Vec2(12, 10)});
    frame.pointer({5, PointerPhase::Up, Vec2(12, 10)});
    frame.setOverlay(nullptr);
    EXPECT_TRUE(heard.empty());

    // A leaving scene hears no new finger, nor anything more of it.
    frame.pointer({1, PointerPhase::Down, Vec2(100, 100)});
    Runtime::get().replaceScene(Scene::create());
    frame.pointer({2, PointerPhase::Down, Vec2(200, 200)});
    frame.pointer({2, PointerPhase::Up, Vec2(200, 200)});
    frame.pointer({1, PointerPhase::Up, Vec2(100, 100)});
    frame.wheel(Vec2(1, 1), 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:down", "1:up"}));
}

// Catches a resting finger that keeps every other finger from the game (a thumb on a bar), a
// moving one that loses its touch to a new finger, and a double tap heard as two taps. Each
// case is pointer events in turn, a number of steps before each; the log is what the game's
// single-touch listener heard.
TEST_F(InputTest, TheGameTouchPassesFromARestingFingerAndADoubleTapIsOne) {
    struct Event {
        int stepsBefore;
        long long id;
        PointerPhase phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<std::string> heard;
    };
    constexpr auto kDown = PointerPhase::Down, kMove = PointerPhase::Move, kUp = PointerPhase::Up;
    const Case cases[] = {
        {"a finger resting where it went down gives the touch to the next",
         {{0, 1, kDown, {10, 900}}, {5, 2, kDown, {300, 300}}, {1, 2, kUp, {300, 300}}, {1, 1, kUp, {10, 900}}},
         {"began 10", "cancelled", "began 300", "ended"}},
        {"a finger that moved keeps it",
         {{0, 1, kDown, {10, 900}}, {1, 1, kMove, {60, 900}}, {1, 2, kDown, {300, 300}}, {1, 2, kUp, {300, 300}},
          {1, 1, kUp, {60, 900}}},
         {"began 10", "moved", "ended"}},
        {"a second tap at once at the same place is the first one's",
         {{0, 1, kDown, {300, 300}}, {1, 1, kUp, {300, 300}}, {5, 2, kDown, {304, 303}}, {1, 2, kUp, {304, 303}}},
         {"began 300", "ended"}},
        {"a second tap after the double-tap time is its own",
         {{0, 1, kDown, {300, 300}}, {1, 1, kUp, {300, 300}}, {18, 2, kDown, {300, 300}}, {1, 2, kUp, {300, 300}}},
         {"began 300", "ended", "began 300", "ended"}},
        {"a second tap beyond the tap slop is its own",
         {{0, 1, kDown, {300, 300}}, {1, 1, kUp, {300, 300}}, {5, 2, kDown, {315, 300}}, {1, 2, kUp, {315, 300}}},
         {"began 300", "ended", "began 315", "ended"}},
        {"a press after a drag is its own",
         {{0, 1, kDown, {300, 300}}, {1, 1, kMove, {340, 300}}, {1, 1, kUp, {300, 300}}, {1, 2, kDown, {300, 300}},
          {1, 2, kUp, {300, 300}}},
         {"began 300", "moved", "ended", "began 300", "ended"}},
    };
    for (const Case& c : cases) {
        Runtime::reset();
        Scene* fresh = Scene::create();
        runtime().runWithScene(fresh);
        std::vector<std::string> heard;
        auto* listener = TouchListener::create();
        listener->onTouchBegan = [&heard](Touch* touch) {
            heard.push_back("began " + std::to_string(int(touch->getLocationInView().x)));
            return true;
        };
        listener->onTouchMoved = [&heard](Touch*) { heard.push_back("moved"); };
        listener->onTouchEnded = [&heard](Touch*) { heard.push_back("ended"); };
        listener->onTouchCancelled = [&heard](Touch*) { heard.push_back("cancelled"); };
        input().addListenerWithSceneGraphPriority(listener, fresh);
        HeadlessPlatform platform(Size(768, 1024));
        for (const Event& event : c.events) {
            for (int step = 0; step < event.stepsBefore; ++step) {
                platform.advanceFrame();
            }
            platform.pointer({event.id, event.phase, event.at});
        }
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

}  // namespace
