// Shared set-up of the core tests: a 768 x 1024 exact-fit view, a running scene, frame
// stepping and probes that record what happens on which frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Headless.h"

namespace core_test {

constexpr float kFrame = 1.0f / 60.0f;

// The frames (1-based) at which something due every period seconds happens, up to a frame:
// time left over in one round counts towards the next, so 0.125 s gives 8, 15, 23, 30, ...
inline std::vector<unsigned long> periodFrames(double period, unsigned long upTo) {
    std::vector<unsigned long> frames;
    for (int round = 1;; ++round) {
        const auto frame = static_cast<unsigned long>(std::ceil(round * period * 60.0 - 1e-3));
        if (frame > upTo) {
            return frames;
        }
        frames.push_back(frame);
    }
}

// Names parameterised cases after their name field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& testInfo) const {
        return testInfo.param.name;
    }
};

// A node that records its scheduled calls, updates and lifetime.
class Probe : public engine::Node {
public:
    static Probe* make(bool* destroyed = nullptr) {
        auto* probe = new Probe();
        probe->init();
        probe->destroyed_ = destroyed;
        probe->autorelease();
        return probe;
    }
    ~Probe() override {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }

    // The frame (1-based) in progress, as seen from inside a callback.
    static unsigned long frameNow() { return engine::Runtime::get().getFrameCount() + 1; }

    void tick(float) {
        ticks.push_back(frameNow());
        if (onTick) {
            onTick();
        }
    }
    void tock(float) { tocks.push_back(frameNow()); }
    void update(float dt) override {
        updates.push_back(frameNow());
        lastDt = dt;
    }

    std::vector<unsigned long> ticks, tocks, updates;
    std::function<void()> onTick;
    float lastDt = 0.0f;

private:
    Probe() = default;
    bool* destroyed_ = nullptr;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::View::setDefaultFrameSize(engine::Size(768, 1024));
        engine::View* view = engine::View::create("core-test");
        view->setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
        runtime().setView(view);
    }
    void TearDown() override { engine::Runtime::reset(); }

    static engine::Runtime& runtime() { return engine::Runtime::get(); }
    static engine::InputDispatcher& input() { return runtime().getInputDispatcher(); }

    // A new scene, running at once.
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        runtime().runWithScene(scene);
        return scene;
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime().step(kFrame);
        }
    }
    // Runs frames until done() holds after one; returns that frame's number (1-based), or 0.
    static int frameWhen(const std::function<bool()>& done, int maxFrames = 600) {
        for (int f = 1; f <= maxFrames; ++f) {
            runtime().step(kFrame);
            if (done()) {
                return f;
            }
        }
        return 0;
    }
    // Touches in world (design) points, sent as the device would send them.
    static engine::Vec2 toView(const engine::Vec2& world) { return runtime().getView()->worldToView(world); }
    static void touchDown(const engine::Vec2& world) { input().touchBegan(0, toView(world)); }
    static void touchMove(const engine::Vec2& world) { input().touchMoved(0, toView(world)); }
    static void touchUp(const engine::Vec2& world) { input().touchEnded(0, toView(world)); }
};

}  // namespace core_test
