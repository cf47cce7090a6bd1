// A scene change held while a picture of the incoming scene is still on its way: the back key
// calls it off, and the scene that asked for it runs and hears input again.
#include <vector>

#include "ArrivingBackend.h"
#include "core_Fixture.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"

using namespace engine;
using core_test::CoreTest;

namespace {

class HeldSceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        current = runScene();
        frame.setClockMode(ClockMode::Lockstep);
        auto* keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyCode key) { heard.push_back(int(key)); };
        input().addListenerWithSceneGraphPriority(keys, current);
        step();
    }
    void step() {
        backend.now += 1.0 / 60.0;
        frame.refresh(backend.now);
    }
    // Asks for a scene showing a picture that has not come.
    void askForSceneWithLatePicture() {
        backend.arriving = {"late.png"};
        Scene* next = Scene::create();
        next->addChild(Sprite::create("late.png"));
        runtime().replaceScene(next);
        step();
    }

    ArrivingBackend backend;
    EngineFrame frame{backend};
    Scene* current = nullptr;
    std::vector<int> heard;
};

}  // namespace

// Catches a player stuck on "Loading the picture…" for a picture that cannot come: the back key
// must leave the wait, keep the scene they were on, and give it the clock and the keys back.
TEST_F(HeldSceneTest, TheBackKeyCallsOffAChangeWaitingForAPicture) {
    askForSceneWithLatePicture();
    ASSERT_TRUE(frame.isHoldingScene());
    const long long held = frame.getStepCount();
    step();
    EXPECT_EQ(frame.getStepCount(), held) << "the game played on while it waited";

    frame.backKey();
    EXPECT_FALSE(frame.isHoldingScene());
    EXPECT_EQ(runtime().getPendingScene(), nullptr);
    EXPECT_EQ(backend.waits, (std::vector<bool>{true, false}));
    EXPECT_TRUE(heard.empty()) << "the back key that called the change off went on to the scene";
    step();
    EXPECT_EQ(runtime().getRunningScene(), current);
    EXPECT_GT(frame.getStepCount(), held);

    frame.backKey();
    EXPECT_EQ(heard, (std::vector<int>{int(KeyCode::Back)}));
}

// Catches the back key calling off a change whose pictures are all in (it is about to happen).
TEST_F(HeldSceneTest, TheBackKeyLeavesAChangeThatDoesNotWait) {
    Scene* next = Scene::create();
    runtime().replaceScene(next);
    frame.backKey();
    step();
    EXPECT_EQ(runtime().getRunningScene(), next);
}
