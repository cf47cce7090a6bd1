// How fast the engine runs a busy scene on the virtual clock: 300 sprites with endless
// moves, scales, fades and delayed call-backs, plus a few particle systems.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kParticleSystems = 4;
constexpr int kFramesPerSecond = 60;

// Returned as the base type, so callers cast down to the IntervalAction that RepeatForever takes.
FiniteTimeAction* there(FiniteTimeAction* out, FiniteTimeAction* back) {
    return Sequence::create({out, back});
}

// One of four endless behaviours, by index.
Action* busyAction(int index, long& calls) {
    // Neighbouring sprites behave differently, and 300 sprites give 75 of each behaviour.
    switch (index % 4) {
        case 0:
            // The two relative moves cancel out, so a sprite does not drift off however long the
            // run.
            return RepeatForever::create(
                static_cast<IntervalAction*>(there(MoveBy::create(1.0f, Vec2(40, 0)), MoveBy::create(1.0f, Vec2(-40, 0)))));
        case 1:
            return RepeatForever::create(
                static_cast<IntervalAction*>(there(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
        case 2:
            return RepeatForever::create(
                static_cast<IntervalAction*>(there(FadeTo::create(0.7f, 100), FadeTo::create(0.7f, 255))));
        default:
            // About four calls a second from each of 75 sprites, some 300 per virtual second. The
            // counter is captured by reference, so it must outlive the scene.
            return RepeatForever::create(
                static_cast<IntervalAction*>(there(Delay::create(0.25f), Call::create([&calls] { ++calls; }))));
    }
}

// Sets up the shared Runtime, so each benchmark has to call Runtime::reset() when it is done.
// Frame and design sizes are equal, which leaves nothing to scale.
void buildScene(long& calls) {
    View* view = View::create("bench");
    view->setFrameSize(Size(768, 1024));
    view->setDesignResolutionSize(768, 1024, FitPolicy::ExactFit);
    Runtime::get().setView(view);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setContentSize(Size(32, 32));
        // A grid of 20 columns and 15 rows: the last sprite, i = 299, sits at (704, 880), still
        // inside the frame.
        sprite->setPosition(float(20 + (i % 20) * 36), float(40 + (i / 20) * 60));
        layer->addChild(sprite);
        sprite->runAction(busyAction(i, calls));
    }
    ParticleConfig config;
    // 60 particles a second living 2 s make 120, just the maximum, so a system fills up and stays
    // full.
    config.emissionRate = 60.0f;
    config.maxParticles = 120;
    config.life = 2.0f;
    config.speed = 80.0f;
    config.angleVariance = 180.0f;
    config.gravity = Vec2(0, -50);
    for (int i = 0; i < kParticleSystems; ++i) {
        ParticleSystem* particles = ParticleSystem::createWithConfig(config);
        particles->setPosition(float(150 + i * 150), 500.0f);
        layer->addChild(particles);
    }
    Runtime::get().runWithScene(scene);
}

// One iteration is one virtual second: sixty frames.
void BM_BusySceneVirtualSeconds(benchmark::State& state) {
    setLogSink({});
    long calls = 0;
    buildScene(calls);
    Runtime& runtime = Runtime::get();
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerSecond; ++f) {
            runtime.step(1.0f / 60.0f);
        }
    }
    benchmark::DoNotOptimize(calls);
    // Iterations are virtual seconds, so their rate is how many times faster than real time the
    // scene runs.
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["actions"] = double(runtime.getActionRunner().getActionCount());
    // Done while calls is still alive, because the scene's call-backs refer to it.
    Runtime::reset();
}

// UseRealTime makes the rate above divide by wall time instead of processor time.
BENCHMARK(BM_BusySceneVirtualSeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes what the draw phase hands over and draws nothing: the walk alone is measured.
class NullRenderer : public Renderer {
public:
    void beginFrame(const FrameSetup&) override {}
    // Counting gives the walk a result that DoNotOptimize can keep.
    void drawSprite(const Sprite&, const Transform&) override { ++items; }
    void drawLabel(const Label&, const Transform&) override { ++items; }
    void drawProgressBar(const ProgressBar&, const Sprite&, const Transform&) override { ++items; }
    void drawParticles(const ParticleSystem&, const Transform&) override { ++items; }
    void setClip(const Rect*) override {}
    void endFrame() override {}
    void drawScreenImage(Texture&, const Rect&, float) override {}
    RenderStats getStats() const override { return {}; }
    void textureDestroyed(Texture&) override {}
    long items = 0;
};

// One iteration is one draw phase over the busy scene, with its drawing order settled.
void BM_DrawPhaseWalk(benchmark::State& state) {
    setLogSink({});
    long calls = 0;
    buildScene(calls);
    NullRenderer renderer;
    Runtime& runtime = Runtime::get();
    // One step before the renderer is attached keeps the work left over from building the scene
    // out of the timing.
    runtime.step(1.0f / 60.0f);
    runtime.setRenderer(&renderer);
    // No steps are taken between frames, so each iteration walks the same unchanged scene.
    for (auto _ : state) runtime.drawFrame();
    benchmark::DoNotOptimize(renderer.items);
    // The runtime was given the address of a local renderer, so it is reset before that goes out
    // of scope.
    Runtime::reset();
}

BENCHMARK(BM_DrawPhaseWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
