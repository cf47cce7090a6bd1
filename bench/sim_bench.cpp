// The simulator's speed: how long start-up, a second of play and a dump take headless, and
// whole levels played by the quilmore-sim program, start-up included, against real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/Process.h"
#include "tools/sim/SimSession.h"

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

// The virtual seconds from start-up to the level's result overlay, left to play itself out (lost
// on time or to the opponent); 0 when no overlay comes.
double secondsToResult(int level) {
    const std::string script = "/tmp/quilmore-bench-sim-probe.sim";
    const std::string trace = "/tmp/quilmore-bench-sim-probe.jsonl";
    std::ofstream(script) << "wait 600\n";
    if (runProcess({QUILMORE_SIM, "--start", "SimpleLevel", "--set", "levelbgnumber=" + std::to_string(level)},
                   script, trace) < 0.0) {
        return 0.0;
    }
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["ev"] == "overlay") {
            return event["t"].get<double>();
        }
    }
    return 0.0;
}

double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Whole processes: each level from start-up to its result; the figure is the slowest level's
// virtual time over its median wall time. A program that does nothing runs beside them: its
// time is what any process costs here, the floor under every level's.
void WholeLevelProcesses(benchmark::State& state) {
    const int levels[] = {1, 4, 8, 12, 20, 24, 40};
    std::map<int, double> seconds;
    std::map<int, std::vector<double>> wall;
    std::vector<double> empty;
    for (int level : levels) {
        seconds[level] = secondsToResult(level);
        if (seconds[level] <= 0.0) {
            state.SkipWithError(("level " + std::to_string(level) + " never ended").c_str());
            return;
        }
        std::ofstream("/tmp/quilmore-bench-sim-" + std::to_string(level) + ".sim")
            << "wait " << seconds[level] << "\n";
    }
    for (auto _ : state) {
        empty.push_back(runProcess({QUILMORE_EMPTY_PROCESS}, "", "/dev/null"));
        for (int level : levels) {
            const std::string name = "/tmp/quilmore-bench-sim-" + std::to_string(level);
            wall[level].push_back(runProcess(
                {QUILMORE_SIM, "--start", "SimpleLevel", "--set", "levelbgnumber=" + std::to_string(level)},
                name + ".sim", "/dev/null"));
        }
    }
    double slowest = 0.0;
    int slowestLevel = 0;
    double slowestMs = 0.0;
    for (auto& [level, times] : wall) {
        const double ms = medianOf(times);
        const double ratio = seconds[level] * 1000.0 / ms;
        state.counters["x_realtime_level_" + std::to_string(level)] = ratio;
        if (slowestLevel == 0 || ratio < slowest) {
            slowest = ratio;
            slowestLevel = level;
            slowestMs = ms;
        }
    }
    state.counters["x_realtime_slowest"] = slowest;
    state.counters["ms_slowest_level"] = slowestMs;
    state.counters["ms_empty_process"] = medianOf(empty);
    state.SetLabel("slowest: level " + std::to_string(slowestLevel));
}
BENCHMARK(WholeLevelProcesses)->Iterations(9)->Unit(benchmark::kMillisecond);

// The fixed cost of a process: each level played 200 s as a whole quilmore-sim run, against the
// empty program run just before it. The figure is the slowest level's median over the empty
// program's median; the range is the slowest level's ratio to its own empty run, round by round.
// The same for the processor time each used, which the machine's other work disturbs less.
// With QUILMORE_SIM_BEFORE naming another build's quilmore-sim, that one plays each level too,
// the programs taking turns at going first, and its figures come prefixed "before_": both in one
// run. Several builds, separated by ':', come prefixed "before_", "before_2_" and so on.
struct ProcessTimes {
    std::vector<double> wall, cpu, wallRatio;
};

// The run's figures for one program's levels, against the empty program's times.
void reportLevels(benchmark::State& state, const std::string& prefix, std::map<int, ProcessTimes>& times,
                  const ProcessTimes& empty) {
    int slowest = 0;
    for (auto& [level, t] : times) {
        state.counters[prefix + "x_empty_level_" + std::to_string(level)] = medianOf(t.wall) / medianOf(empty.wall);
        if (slowest == 0 || medianOf(t.wall) > medianOf(times[slowest].wall)) {
            slowest = level;
        }
    }
    const ProcessTimes& worst = times[slowest];
    state.counters[prefix + "x_empty_slowest"] = medianOf(worst.wall) / medianOf(empty.wall);
    state.counters[prefix + "x_empty_slowest_least"] = *std::min_element(worst.wallRatio.begin(), worst.wallRatio.end());
    state.counters[prefix + "x_empty_slowest_most"] = *std::max_element(worst.wallRatio.begin(), worst.wallRatio.end());
    state.counters[prefix + "x_empty_cpu_slowest"] = medianOf(worst.cpu) / medianOf(empty.cpu);
    state.counters[prefix + "ms_slowest_level"] = medianOf(worst.wall);
    state.counters[prefix + "slowest_level"] = slowest;
    if (prefix.empty()) {
        state.SetLabel("slowest: level " + std::to_string(slowest));
    }
}

void ProcessesAgainstAnEmptyOne(benchmark::State& state) {
    const int levels[] = {1, 8, 12, 24, 40};
    const std::string script = "/tmp/quilmore-bench-sim-200s.sim";
    std::ofstream(script) << "wait 200\n";
    const char* before = std::getenv("QUILMORE_SIM_BEFORE");
    std::vector<std::pair<std::string, std::string>> programs = {{"", QUILMORE_SIM}};
    for (std::string_view rest = before ? before : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(':'), rest.size());
        if (end > 0) {
            const std::string number = programs.size() > 1 ? std::to_string(programs.size()) + "_" : "";
            programs.emplace_back("before_" + number, std::string(rest.substr(0, end)));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    ProcessTimes empty;
    std::map<std::string, std::map<int, ProcessTimes>> times;
    for (auto _ : state) {
        std::rotate(programs.begin(), programs.begin() + 1, programs.end());
        for (int level : levels) {
            double floorCpu = 0.0;
            const double floor = runProcess({QUILMORE_EMPTY_PROCESS}, "", "/dev/null", &floorCpu);
            if (floor <= 0.0) {
                state.SkipWithError("the empty program did not run");
                return;
            }
            empty.wall.push_back(floor);
            empty.cpu.push_back(floorCpu);
            for (const auto& [prefix, program] : programs) {
                double cpu = 0.0;
                const double wall = runProcess(
                    {program, "--start", "SimpleLevel", "--set", "levelbgnumber=" + std::to_string(level)}, script,
                    "/dev/null", &cpu);
                if (wall <= 0.0) {
                    state.SkipWithError((program + ": level " + std::to_string(level) + " did not run").c_str());
                    return;
                }
                ProcessTimes& run = times[prefix][level];
                run.wall.push_back(wall);
                run.cpu.push_back(cpu);
                run.wallRatio.push_back(wall / floor);
            }
        }
    }
    for (auto& [prefix, levelTimes] : times) {
        reportLevels(state, prefix, levelTimes, empty);
    }
    state.counters["ms_empty_process"] = medianOf(empty.wall);
}
BENCHMARK(ProcessesAgainstAnEmptyOne)->Iterations(61)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
