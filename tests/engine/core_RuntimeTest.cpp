// The run level: scene changes and their order, the slide-in transition, a pause across a
// scene change, run-level calls, reset, misuse of the tree, and the headless platform.
#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Probe;

namespace {

// Records what the runtime reports.
class RecordingObserver : public RuntimeObserver {
public:
    void sceneChanged(Scene* scene) override { scenes.push_back(scene); }
    void runtimeCall(const char* op) override { calls.emplace_back(op); }
    std::vector<Scene*> scenes;
    std::vector<std::string> calls;
};

// A scene that logs when it enters and exits.
class LoggingScene : public Scene {
public:
    static LoggingScene* make(std::vector<std::string>& log, const std::string& tag) {
        auto* scene = new LoggingScene(log, tag);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~LoggingScene() override { log_.push_back(tag_ + ":destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(tag_ + ":enter");
    }
    void onExit() override {
        log_.push_back(tag_ + ":exit");
        Scene::onExit();
    }

private:
    LoggingScene(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::vector<std::string>& log_;
    std::string tag_;
};

class RuntimeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime().setObserver(&observer);
    }
    RecordingObserver observer;
    std::vector<std::string> log;
};

// Catches a replacement applied at once (mid-frame) instead of at the next frame, or exit,
// enter and release in the wrong order.
TEST_F(RuntimeTest, ReplaceSceneTakesEffectAtTheNextFrame) {
    Scene* first = LoggingScene::make(log, "first");
    runtime().runWithScene(first);
    EXPECT_EQ(runtime().getRunningScene(), first);
    Scene* second = LoggingScene::make(log, "second");
    runtime().replaceScene(second);
    EXPECT_EQ(runtime().getRunningScene(), first);
    frames(1);
    EXPECT_EQ(runtime().getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "second:enter", "first:destroyed"}));
    EXPECT_EQ(observer.scenes, (std::vector<Scene*>{first, second}));
}

// Catches a scene asked for twice before it is shown losing the actions it was built with,
// or an earlier request that is not dropped.
TEST_F(RuntimeTest, TheLatestPendingSceneWinsAndKeepsItsActions) {
    runtime().runWithScene(LoggingScene::make(log, "first"));
    Scene* dropped = LoggingScene::make(log, "dropped");
    Scene* next = LoggingScene::make(log, "next");
    Node* node = Node::create();
    next->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    for (Scene* scene : {dropped, next, next}) runtime().replaceScene(scene);
    frames(1);
    EXPECT_EQ(runtime().getRunningScene(), next);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "next:enter", "first:destroyed",
                                             "dropped:destroyed"}));
}

// Catches a slide with the wrong start, pace or end, touches during the slide, and the
// outgoing scene kept (or freed) at the wrong time.
TEST_F(RuntimeTest, SlideInFromTopMovesTheNewSceneDownOverOneSecond) {
    runtime().runWithScene(LoggingScene::make(log, "old"));
    frames(5);
    Scene* incoming = LoggingScene::make(log, "new");
    int touches = 0;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) { return ++touches > 0; };
    input().addListenerWithSceneGraphPriority(listener, incoming);
    runtime().replaceScene(SlideInFromTop::create(1.0f, incoming));

    frames(1);
    EXPECT_EQ(observer.scenes.back(), incoming);
    EXPECT_NE(runtime().getRunningScene(), incoming);
    EXPECT_NEAR(incoming->getPositionY(), 1024.0f * 59.0f / 60.0f, 1e-2);
    frames(29);
    EXPECT_NEAR(incoming->getPositionY(), 512.0f, 1e-2);
    touchDown(Vec2(10, 10));
    touchUp(Vec2(10, 10));
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "new:enter"}));
    frames(29);
    EXPECT_NE(runtime().getRunningScene(), incoming);
    frames(1);
    EXPECT_EQ(runtime().getRunningScene(), incoming);
    EXPECT_EQ(incoming->getPositionY(), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "new:enter", "old:exit", "old:destroyed"}));
    EXPECT_EQ(observer.scenes.size(), 2u);
    touchDown(Vec2(10, 10));
    EXPECT_EQ(touches, 1);
}

struct PausedChangeCase {
    const char* name;
    bool slide;
};

void PrintTo(const PausedChangeCase& c, std::ostream* out) { *out << c.name; }

class PausedSceneChange : public RuntimeTest, public testing::WithParamInterface<PausedChangeCase> {};

// Catches a pause that outlives the scene that made it: the next scene (or the slide to it)
// would stand still for good, with nothing left on screen that could resume it.
TEST_P(PausedSceneChange, APauseEndsWithTheSceneThatMadeIt) {
    runtime().runWithScene(LoggingScene::make(log, "old"));
    Scene* incoming = LoggingScene::make(log, "new");
    Node* mover = Node::create();
    incoming->addChild(mover);
    mover->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    runtime().pause();
    runtime().replaceScene(GetParam().slide ? SlideInFromTop::create(1.0f, incoming) : incoming);
    frames(1);
    EXPECT_FALSE(runtime().isPaused());
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"pause", "resume"}));
    frames(60);
    EXPECT_EQ(runtime().getRunningScene(), incoming);
    EXPECT_EQ(incoming->getPositionY(), 0.0f);
    EXPECT_EQ(mover->getPositionX(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(ByChange, PausedSceneChange,
                         testing::Values(PausedChangeCase{"replace", false}, PausedChangeCase{"slideIn", true}),
                         core_test::CaseName());

// Catches a scene asking again for itself being taken for a change that ends its pause.
TEST_F(RuntimeTest, APauseStaysWhenTheRunningSceneIsAskedForAgain) {
    Scene* scene = LoggingScene::make(log, "only");
    runtime().runWithScene(scene);
    runtime().pause();
    runtime().replaceScene(scene);
    frames(1);
    EXPECT_TRUE(runtime().isPaused());
    EXPECT_EQ(log, (std::vector<std::string>{"only:enter"}));
}

// Catches run-level calls that are not reported, or reported only when the state changes.
TEST_F(RuntimeTest, EveryRunLevelCallIsReported) {
    runtime().pause();
    runtime().pause();
    runtime().resume();
    runtime().stopAnimation();
    runtime().startAnimation();
    runtime().end();
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"pause", "pause", "resume", "stopAnimation", "startAnimation", "end"}));
    EXPECT_TRUE(runtime().isEnding());
}

// Catches a reset that leaves scenes, timers, actions, listeners, flags or time behind.
TEST_F(RuntimeTest, ResetTearsEverythingDown) {
    Scene* scene = LoggingScene::make(log, "running");
    runtime().runWithScene(scene);
    Probe* probe = Probe::make();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.1f);
    probe->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 1))));
    input().addListenerWithSceneGraphPriority(TouchListener::create(), probe);
    runtime().replaceScene(LoggingScene::make(log, "pending"));
    runtime().pause();
    runtime().stopAnimation();
    runtime().end();

    Runtime::reset();
    EXPECT_EQ(runtime().getRunningScene(), nullptr);
    EXPECT_EQ(runtime().getView(), nullptr);
    EXPECT_EQ(runtime().getScheduler().getTimerCount(), 0u);
    EXPECT_EQ(runtime().getActionRunner().getActionCount(), 0u);
    EXPECT_EQ(input().getListenerCount(), 0u);
    EXPECT_FALSE(runtime().isPaused());
    EXPECT_TRUE(runtime().isAnimating());
    EXPECT_FALSE(runtime().isEnding());
    EXPECT_EQ(runtime().getTime(), 0.0);
    EXPECT_EQ(runtime().getFrameCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"running:enter", "running:exit", "running:destroyed", "pending:destroyed"}));
}

// A node that runs hooks once it has entered or left the scene.
class HookNode : public Node {
public:
    using Hook = std::function<void(Node*)>;
    static HookNode* make(Hook onEntered, Hook onLeft) {
        auto* node = new HookNode();
        node->init();
        node->entered_ = std::move(onEntered);
        node->left_ = std::move(onLeft);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        if (entered_) entered_(this);
    }
    void onExit() override {
        Node::onExit();
        if (left_) left_(this);
    }

private:
    Hook entered_, left_;
};

// Catches a scene asked for while reset takes the old one down surviving into the next run,
// where it would take the place of that run's first scene.
TEST_F(RuntimeTest, ASceneAskedForDuringResetStaysInTheOldRun) {
    Scene* scene = LoggingScene::make(log, "running");
    runtime().runWithScene(scene);
    scene->addChild(HookNode::make({}, [this](Node*) { runtime().replaceScene(LoggingScene::make(log, "late")); }));
    Runtime::reset();
    EXPECT_EQ(log, (std::vector<std::string>{"running:enter", "running:exit", "running:destroyed", "late:destroyed"}));
    Scene* first = Scene::create();
    runtime().runWithScene(first);
    EXPECT_EQ(runtime().getRunningScene(), first);
}

// Catches the sibling after a child that removes itself as it enters or leaves being skipped:
// it would never enter the scene, or stay running after its scene has gone.
TEST_F(RuntimeTest, AChildRemovingItselfOnEnterOrExitLeavesItsSiblingsInStep) {
    const auto removeSelf = [](Node* node) { node->removeFromParent(); };
    Scene* scene = Scene::create();
    scene->addChild(HookNode::make(removeSelf, {}));
    Node* first = Node::create();
    scene->addChild(first);
    runtime().runWithScene(scene);
    EXPECT_TRUE(first->isRunning());
    scene->removeAllChildren();
    Node* second = Node::create();
    second->retain();
    for (Node* child : {static_cast<Node*>(HookNode::make({}, removeSelf)), second}) scene->addChild(child);
    runtime().replaceScene(Scene::create());
    frames(1);
    EXPECT_FALSE(second->isRunning());
    second->release();
}

// Catches misuse that corrupts the tree: a second parent, a null child or a cycle is refused.
TEST_F(RuntimeTest, MisusedAddChildIsRefused) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_DEBUG_DEATH(other->addChild(child), "already has a parent");
    EXPECT_DEBUG_DEATH(parent->addChild(nullptr), "null");
    EXPECT_DEBUG_DEATH(child->addChild(parent), "ancestor");
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_EQ(parent->getParent(), nullptr);
}

// Records the platform's calls into the application.
class RecordingApp : public Application {
public:
    void initSurfaceAttributes() override { calls.push_back("surface"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        View* view = View::create("headless");
        frameAtLaunch = view->getFrameSize();
        view->setDesignResolutionSize(768, 1024, FitPolicy::ExactFit);
        Runtime::get().setView(view);
        Runtime::get().runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Runtime::get().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Runtime::get().startAnimation();
    }
    std::vector<std::string> calls;
    Size frameAtLaunch;
};

// Catches a platform that launches out of order, loses the frame size, counts no virtual
// time while the loop is stopped, or delivers touches in the wrong coordinates.
TEST_F(CoreTest, HeadlessPlatformDrivesTheApplication) {
    Runtime::reset();
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    HeadlessPlatform platform(Size(384, 512));
    platform.launch(app);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"surface", "launched"}));
    EXPECT_EQ(app.frameAtLaunch, Size(384, 512));

    platform.advance(0.5);
    platform.advance(1.0 / 120.0 + 1e-9);
    EXPECT_EQ(platform.getFrame(), 31u);
    platform.background();
    platform.advance(1.0);
    EXPECT_EQ(platform.getFrame(), 91u);
    EXPECT_DOUBLE_EQ(platform.now(), 91.0 / 60.0);
    EXPECT_EQ(runtime().getFrameCount(), 31u);
    platform.foreground();
    EXPECT_EQ(app.calls.back(), "foreground");

    Vec2 seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* touch) {
        seen = touch->getLocation();
        EXPECT_EQ(touch->getId(), 0);
        return true;
    };
    input().addListenerWithSceneGraphPriority(listener, runtime().getRunningScene());
    platform.pointer({0, PointerPhase::Down, Vec2(96, 128)});
    platform.pointer({0, PointerPhase::Up, Vec2(96, 128)});
    EXPECT_EQ(seen, Vec2(192, 768));
}

}  // namespace
