// Scheduled member functions and updates: their frames, restarts, cancelling, and pause.
#include "core_Fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Probe;

namespace {

class SchedulerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        probe = Probe::make();
        scene->addChild(probe);
    }
    Scene* scene = nullptr;
    Probe* probe = nullptr;
};

// Catches a first call before one interval has passed and an interval that drifts.
TEST_F(SchedulerTest, RepeatingSelectorRunsEveryIntervalWithoutDrift) {
    probe->schedule(&Probe::tick, 0.1f);
    probe->schedule(&Probe::tock, 0.125f);
    frames(600);
    EXPECT_EQ(probe->ticks, core_test::periodFrames(0.1f, 600));
    EXPECT_EQ(probe->tocks, core_test::periodFrames(0.125f, 600));
}

// Catches a once-timer that repeats, and a re-schedule that adds a second timer instead of
// restarting the pending one.
TEST_F(SchedulerTest, RescheduleOfAPendingSelectorRestartsItsDelay) {
    probe->scheduleOnce(&Probe::tick, 1.0f);
    frames(30);
    probe->scheduleOnce(&Probe::tick, 1.0f);
    EXPECT_TRUE(probe->isScheduled(&Probe::tick));
    frames(200);
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{90}));
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
    EXPECT_EQ(runtime().getScheduler().getTimerCount(), 0u);
}

// Catches use of a cancelled timer: a selector may unschedule itself or re-schedule itself
// from its own call.
TEST_F(SchedulerTest, SelectorMayUnscheduleOrRescheduleItself) {
    probe->onTick = [this] { probe->unschedule(&Probe::tick); };
    probe->schedule(&Probe::tick, 0.0f);
    frames(5);
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{1}));

    probe->ticks.clear();
    probe->onTick = [this] { probe->scheduleOnce(&Probe::tick, 0.5f); };
    probe->scheduleOnce(&Probe::tick, 0.5f);
    frames(90);
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{35, 65, 95}));
}

// Catches a timer that counts the frame in which an action's call-back scheduled it.
TEST_F(SchedulerTest, TimerScheduledDuringAFrameCountsFromTheNextOne) {
    scene->runAction(Sequence::create({Delay::create(0.5f), Call::create([this] { probe->scheduleOnce(&Probe::tick, 0.5f); })}));
    frames(120);
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{60}));
}

// Catches dangling timers: a removed node's scheduled functions and updates never run again.
TEST_F(SchedulerTest, RemovedNodeLosesItsTimers) {
    bool destroyed = false;
    Probe* doomed = Probe::make(&destroyed);
    scene->addChild(doomed);
    doomed->schedule(&Probe::tick, 0.1f);
    doomed->scheduleUpdate();
    frames(6);
    EXPECT_EQ(doomed->ticks.size(), 1u);
    doomed->removeFromParent();
    EXPECT_TRUE(destroyed);
    frames(30);
    EXPECT_EQ(runtime().getScheduler().getTimerCount(), 0u);
}

// Catches updates that miss frames or get the wrong time step.
TEST_F(SchedulerTest, ScheduledUpdateRunsEveryFrame) {
    probe->scheduleUpdate();
    probe->scheduleUpdate();
    frames(3);
    EXPECT_EQ(probe->updates, (std::vector<unsigned long>{1, 2, 3}));
    EXPECT_FLOAT_EQ(probe->lastDt, core_test::kFrame);
    probe->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(probe->updates.size(), 3u);
}

// Catches a pause that lets actions, timers or updates run, or that blocks touches; the
// time already waited is kept across the pause.
TEST_F(SchedulerTest, PauseFreezesTimeBasedWorkButNotTouches) {
    int firedOn = 0;
    scene->runAction(Sequence::create({Delay::create(1.0f), Call::create([&] { firedOn = int(Probe::frameNow()); })}));
    probe->scheduleOnce(&Probe::tick, 1.0f);
    probe->scheduleUpdate();
    int touches = 0;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) { return ++touches > 0; };
    input().addListenerWithSceneGraphPriority(listener, scene);

    frames(30);
    runtime().pause();
    frames(30);
    touchDown(Vec2(10, 10));
    touchUp(Vec2(10, 10));
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(probe->updates.size(), 30u);
    runtime().resume();
    frames(60);
    EXPECT_EQ(firedOn, 90);
    EXPECT_EQ(probe->ticks, (std::vector<unsigned long>{90}));
    EXPECT_EQ(probe->updates.size(), 90u);
}

// Catches a stopped frame loop that still passes time, steps actions or changes scene.
TEST_F(SchedulerTest, StoppedFrameLoopDoesNothing) {
    probe->scheduleOnce(&Probe::tick, 0.5f);
    frames(10);
    runtime().stopAnimation();
    Scene* next = Scene::create();
    runtime().replaceScene(next);
    frames(100);
    EXPECT_EQ(runtime().getFrameCount(), 10u);
    EXPECT_NEAR(runtime().getTime(), 10.0 / 60.0, 1e-6);
    EXPECT_TRUE(probe->ticks.empty());
    EXPECT_EQ(runtime().getRunningScene(), scene);
    runtime().startAnimation();
    frames(1);
    EXPECT_EQ(runtime().getRunningScene(), next);
}

}  // namespace
