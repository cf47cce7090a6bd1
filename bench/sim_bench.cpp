// The simulator's speed: how long start-up, a second of play and a dump take headless.
#include <benchmark/benchmark.h>

#include "inspect/SimSession.h"

namespace {

SimOptions levelOptions() {
    SimOptions options;
    options.startClass = "SimpleLevel";
    return options;
}

void StartUpOnALevel(benchmark::State& state) {
    for (auto _ : state) {
        SimSession session(levelOptions());
        if (!session.start()) {
            state.SkipWithError("the session did not start: are the assets built?");
            return;
        }
    }
}
BENCHMARK(StartUpOnALevel)->Unit(benchmark::kMicrosecond);

void OneSecondOfPlay(benchmark::State& state) {
    SimSession session(levelOptions());
    if (!session.start()) {
        state.SkipWithError("the session did not start: are the assets built?");
        return;
    }
    for (auto _ : state) {
        session.wait(1.0);
        session.clearEvents();
    }
}
BENCHMARK(OneSecondOfPlay)->Unit(benchmark::kMicrosecond);

void DumpOfALevel(benchmark::State& state) {
    SimSession session(levelOptions());
    if (!session.start()) {
        state.SkipWithError("the session did not start: are the assets built?");
        return;
    }
    session.wait(0.6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.dump());
        session.clearEvents();
    }
}
BENCHMARK(DumpOfALevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
