// Actions: frame-exact timing, carried-over time, tween values, easing, and actions whose
// node goes away.
#include <cmath>

#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Probe;

namespace {

struct DelayCase {
    float seconds;
    int startAfterFrames;
    int expectedFrame;
};

class DelayTimingTest : public CoreTest, public ::testing::WithParamInterface<DelayCase> {};

// Catches an off-by-one frame (a first step that adds no time, float drift past 1.0) and a
// call-back that waits a frame after its delay.
TEST_P(DelayTimingTest, CallAfterDelayFiresOnTheFrameTheDelayEnds) {
    const DelayCase& c = GetParam();
    Scene* scene = runScene();
    frames(c.startAfterFrames);
    int firedOn = 0;
    scene->runAction(Sequence::create({Delay::create(c.seconds), Call::create([&] { firedOn = int(Probe::frameNow()); })}));
    Action* plain = scene->runAction(Delay::create(c.seconds));
    plain->retain();
    int plainEndedOn = frameWhen([&] { return plain->getTarget() == nullptr; });
    plain->release();
    EXPECT_EQ(firedOn, c.startAfterFrames + c.expectedFrame);
    EXPECT_EQ(plainEndedOn, c.expectedFrame);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, DelayTimingTest,
                         ::testing::Values(DelayCase{1.0f, 0, 60}, DelayCase{1.0f, 7, 60}, DelayCase{0.5f, 0, 30},
                                           DelayCase{0.1f, 3, 6}, DelayCase{2.0f, 0, 120},
                                           DelayCase{1.0f / 3.0f, 0, 20}, DelayCase{0.0f, 0, 1}));

class RepeatTimingTest : public CoreTest, public ::testing::WithParamInterface<float> {};

// Catches lost leftover time in repeats: a delay-and-call round must stay on its grid for a
// whole minute, also when the period is not a whole number of frames.
TEST_P(RepeatTimingTest, RepeatedDelayAndCallKeepsItsPeriod) {
    const float period = GetParam();
    Scene* scene = runScene();
    std::vector<unsigned long> calls;
    scene->runAction(RepeatForever::create(
        Sequence::create({Delay::create(period), Call::create([&] { calls.push_back(Probe::frameNow()); })})));
    frames(3600);
    EXPECT_EQ(calls, core_test::periodFrames(period, 3600));
}

INSTANTIATE_TEST_SUITE_P(Core, RepeatTimingTest, ::testing::Values(1.0f, 0.1f, 0.125f, 0.3f, 0.7f));

// The frame time of frame i, for frame times that change now and then.
using FrameTimes = float (*)(int);

class HeldStepsTest : public CoreTest, public ::testing::WithParamInterface<FrameTimes> {};

// Catches quiet steps the runner holds back and then loses, gives twice or adds up in another
// order: waits run by the runtime must call back on the same frames as twins stepped frame by
// frame, also when the frame time changes in the middle of a wait.
TEST_P(HeldStepsTest, WaitsCallBackOnTheFramesOfStepByStep) {
    const FrameTimes frameTime = GetParam();
    Scene* scene = runScene();
    int frame = 0;
    std::vector<std::vector<int>> run(3), twin(3);
    const auto record = [&frame](std::vector<int>& calls) { return Call::create([&] { calls.push_back(frame); }); };
    const auto makeActions = [&](std::vector<std::vector<int>>& calls) {
        return std::vector<Action*>{
            RepeatForever::create(Sequence::create({Delay::create(0.7f), record(calls[0])})),
            Sequence::create({Delay::create(2.5f), record(calls[1]), Delay::create(0.3f), record(calls[1])}),
            RepeatForever::create(
                Sequence::create({Delay::create(1.0f / 3.0f), record(calls[2]), Delay::create(0.0f)}))};
    };
    for (Action* action : makeActions(run)) {
        scene->runAction(action);
    }
    Node* twinNode = Node::create();
    scene->addChild(twinNode);
    std::vector<Action*> twins = makeActions(twin);
    for (Action* action : twins) {
        action->retain();
        action->startWithTarget(twinNode);
    }
    for (frame = 1; frame <= 2400; ++frame) {
        const float dt = frameTime(frame);
        runtime().step(dt);
        for (Action* action : twins) {
            if (!action->isDone()) {
                action->step(dt);
            }
        }
    }
    for (Action* action : twins) {
        action->stop();
        action->release();
    }
    EXPECT_GT(run[0].size(), 30u);
    EXPECT_EQ(run, twin);
}

INSTANTIATE_TEST_SUITE_P(Core, HeldStepsTest,
                         ::testing::Values([](int) { return 1.0f / 60.0f; },
                                           [](int i) { return i % 97 < 50 ? 1.0f / 60.0f : 1.0f / 30.0f; },
                                           [](int i) { return i % 13 == 0 ? 0.001f : 1.0f / 60.0f; },
                                           [](int i) { return i % 300 == 299 ? 0.9f : 1.0f / 60.0f; }));

// Catches actions started from a call-back or a scheduled function stepping in the frame
// that started them.
TEST_F(CoreTest, ActionsStartedDuringAFrameFirstStepNextFrame) {
    Scene* scene = runScene();
    Probe* probe = Probe::make();
    scene->addChild(probe);
    std::vector<unsigned long> order;
    scene->runAction(Call::create([&] {
        order.push_back(Probe::frameNow());
        scene->runAction(Call::create([&] { order.push_back(Probe::frameNow()); }));
    }));
    probe->onTick = [&] { probe->runAction(Call::create([&] { order.push_back(100 + Probe::frameNow()); })); };
    probe->scheduleOnce(&Probe::tick, 0.0f);
    frames(3);
    EXPECT_EQ(order, (std::vector<unsigned long>{1, 2, 102}));
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{1}));
}

// Catches a Sequence that ends with its shortest branch, or a Parallel that restarts.
TEST_F(CoreTest, ParallelLastsAsLongAsItsLongestStep) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int firedOn = 0;
    node->runAction(Sequence::create({Parallel::create({MoveTo::create(0.5f, Vec2(50, 0)), ScaleTo::create(1.0f, 3.0f)}),
                                      Call::create([&] { firedOn = int(Probe::frameNow()); })}));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_LT(node->getScale(), 3.0f);
    frames(40);
    EXPECT_EQ(firedOn, 60);
    EXPECT_EQ(node->getScale(), 3.0f);
}

struct RotateCase {
    float from, to, halfway;
};

class RotateToTest : public CoreTest, public ::testing::WithParamInterface<RotateCase> {};

// Catches angle wrapping: rotate-to turns linearly through every degree between the angles.
TEST_P(RotateToTest, TurnsLinearlyWithoutWrapping) {
    const RotateCase& c = GetParam();
    Node* node = Node::create();
    runScene()->addChild(node);
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    frames(30);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-2);
    frames(30);
    EXPECT_EQ(node->getRotation(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Core, RotateToTest,
                         ::testing::Values(RotateCase{0, 720, 360}, RotateCase{-40, 690, 325}, RotateCase{350, 10, 180},
                                           RotateCase{90, 90, 90}));

// Catches tweens that start from the wrong value or miss their end value.
TEST_F(CoreTest, TweensGoFromTheCurrentValueToTheTarget) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(100, 100);
    node->setOpacity(55);
    node->setScale(2.0f);
    node->runAction(MoveBy::create(1.0f, Vec2(60, -30)));
    node->runAction(FadeTo::create(1.0f, 255));
    node->runAction(ScaleTo::create(1.0f, 1.0f, 3.0f));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 130.0f, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 85.0f, 1e-2);
    EXPECT_EQ(node->getOpacity(), 155);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 2.5f, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(160, 70));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
}

// Catches a jump that does not arc or does not land on its end point.
TEST_F(CoreTest, JumpToArcsAndLands) {
    Node* node = Node::create();
    runScene()->addChild(node);
    node->runAction(JumpTo::create(1.0f, Vec2(100, 0), 40.0f, 1));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-2);
    frames(45);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

struct EaseCase {
    const char* name;
    bool inOut;
    int frame;
    float expected;
};

class BackEaseTest : public CoreTest, public ::testing::WithParamInterface<EaseCase> {};

// Catches wrong overshoot constants or a curve that does not settle exactly on the target.
TEST_P(BackEaseTest, FollowsTheBackCurve) {
    const EaseCase& c = GetParam();
    Node* node = Node::create();
    runScene()->addChild(node);
    node->setScale(0.0f);
    ScaleTo* scale = ScaleTo::create(1.0f, 1.0f);
    node->runAction(c.inOut ? static_cast<Action*>(BackEaseInOut::create(scale)) : BackEaseOut::create(scale));
    frames(c.frame);
    EXPECT_NEAR(node->getScale(), c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Core, BackEaseTest,
                         ::testing::Values(EaseCase{"outHalf", false, 30, 1.0876975f}, EaseCase{"outEnd", false, 60, 1.0f},
                                           EaseCase{"inOutQuarter", true, 15, -0.0996818f},
                                           EaseCase{"inOutThreeQuarters", true, 45, 1.0996818f},
                                           EaseCase{"inOutEnd", true, 60, 1.0f}),
                         core_test::CaseName());

// Catches instant actions that do nothing or act twice.
TEST_F(CoreTest, ShowHideAndRemoveSelfAct) {
    Scene* scene = runScene();
    bool destroyed = false;
    Probe* probe = Probe::make(&destroyed);
    scene->addChild(probe);
    bool afterRemoval = false;
    probe->runAction(Sequence::create({Hide::create(), Delay::create(0.5f), Show::create(), Delay::create(0.5f),
                                       RemoveSelf::create(), Call::create([&] { afterRemoval = true; })}));
    frames(1);
    EXPECT_FALSE(probe->isVisible());
    frames(29);
    EXPECT_TRUE(probe->isVisible());
    frames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(afterRemoval);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(runtime().getActionRunner().getActionCount(), 0u);
}

// Catches use-after-free: actions of a removed node must stop and be released, and a
// call-back may stop every action of its own node.
TEST_F(CoreTest, StoppingActionsFromInsideTheirOwnCallbackIsSafe) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    bool secondCall = false;
    node->runAction(Sequence::create({Call::create([node] { node->stopAllActions(); }),
                                      Call::create([&] { secondCall = true; })}));
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    frames(2);
    EXPECT_FALSE(secondCall);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    bool destroyed = false;
    Probe* probe = Probe::make(&destroyed);
    scene->addChild(probe);
    probe->runAction(RepeatForever::create(Sequence::create({Delay::create(0.1f), Call::create([probe] {
                                                                  probe->removeFromParent();
                                                              })})));
    probe->runAction(RepeatForever::create(RotateTo::create(1.0f, 90.0f)));
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(runtime().getActionRunner().getActionCount(), 0u);
}

// Catches a sequence or group that a call-back stopped and re-ran carrying on with the old
// run: the new run must start from its first step, on the next frame.
TEST_F(CoreTest, ACompositeReRunFromItsOwnCallBackStartsAfresh) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<unsigned long> calls, ends;
    FiniteTimeAction* composite = nullptr;
    const auto rerunTwice = [&] {
        return Call::create([&] {
            calls.push_back(Probe::frameNow());
            if (calls.size() < 3) {
                node->stopAllActions();
                node->runAction(composite);
            }
        });
    };
    const auto end = [&] { return Call::create([&] { ends.push_back(Probe::frameNow()); }); };
    const std::vector<std::function<FiniteTimeAction*()>> makers = {
        [&] { return Sequence::create({rerunTwice(), Delay::create(0.1f), end()}); },
        [&] { return Parallel::create({rerunTwice(), end()}); },
    };
    for (const auto& make : makers) {
        calls.clear();
        ends.clear();
        composite = make();
        node->runAction(composite);
        frames(20);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls, (std::vector<unsigned long>{calls.front(), calls.front() + 1, calls.front() + 2}));
        EXPECT_EQ(ends.size(), 1u);
    }
}

// Catches frame animations that skip a frame or do not stop on the last one.
TEST_F(CoreTest, FrameAnimationShowsEachFrameInTurn) {
    Sprite* sprite = Sprite::create();
    runScene()->addChild(sprite);
    Animation animation;
    animation.frames = {"core_a.png", "core_b.png", "core_c.png"};
    animation.delayPerFrame = 0.1f;
    sprite->runAction(FrameAnimation::create(animation));
    std::vector<std::string> shown;
    for (int f = 1; f <= 24; ++f) {
        frames(1);
        shown.push_back(sprite->getFileName());
    }
    EXPECT_EQ(shown[0], "core_a.png");
    EXPECT_EQ(shown[4], "core_a.png");
    EXPECT_EQ(shown[5], "core_b.png");
    EXPECT_EQ(shown[11], "core_c.png");
    EXPECT_EQ(shown[23], "core_c.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
