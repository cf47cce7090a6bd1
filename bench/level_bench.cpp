// How fast a whole level simulates headless, by kind, and how many nodes a long session of
// play keeps alive at its peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"
#include "tools/sim/SimSession.h"

namespace {
// The level is expected as the scene's first child; anything else gives null. Ask again after time
// has passed, as a retry can replace the layer.
SimpleLevel* playLayer(const SimSession& session) {
    engine::Scene* scene = session.runningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<SimpleLevel*>(scene->getChildren().front());
}

// Looks at recorded events, not at the screen: once an overlay has come this stays true until
// clearEvents().
bool hasOverlay(const SimSession& session) { return !session.events("overlay").empty(); }

void waitForPlay(SimSession& session) {
    // Gives up after 600 frames without telling the caller, so a level that never opens cannot
    // hang the run.
    for (int frame = 0; frame < 600 && levelscenevar != 0; ++frame) {
        session.frame();
    }
}

// Finds the first difference that is hidden and in the picture; false when there is none.
bool findNext(SimSession& session) {
    SimpleLevel* layer = playLayer(session);
    for (int i = 1; layer && i <= 7; ++i) {
        const engine::Sprite* marker = layer->Mark_Icon_Up[i];
        // A visible marker counts as found already, and a negative x as not in this picture.
        if (!marker->isVisible() && marker->getPositionX() >= 0.0f) {
            session.tap(marker->getPositionX(), marker->getPositionY());
            return true;
        }
    }
    return false;
}

// A point on the picture that hits no marker: a wrong touch.
engine::Vec2 emptySpot(const SimpleLevel& layer) {
    // Tries at most 45 rows of 31 points, and the first clear one is taken.
    for (float y = 150; y < 900; y += 17) {
        for (float x = 40; x < 740; x += 23) {
            const engine::Vec2 point(x, y);
            bool clear = true;
            for (int i = 1; clear && i <= 7; ++i) {
                // Both markers of an index must miss the point, or the touch could count as a
                // find.
                clear = !layer.Mark_Icon_Up[i]->getBoundingBox().containsPoint(point) &&
                        !layer.Mark_Icon_Down[i]->getBoundingBox().containsPoint(point);
            }
            if (clear) {
                return point;
            }
        }
    }
    // With no clear point left this is the middle of the frame, which may hit a marker.
    return {384.0f, 512.0f};
}

// A player who spots a difference every few seconds.
constexpr double kSecondsPerFind = 5.0;

void winByFinding(SimSession& session) {
    waitForPlay(session);
    // Ends on the overlay, when no marker is left, or when a tap leaves findobject unchanged;
    // without that last check a tap that does not count would be repeated.
    for (int found = findobject; !hasOverlay(session); found = findobject) {
        session.wait(kSecondsPerFind);
        if (!findNext(session) || findobject == found) {
            break;
        }
    }
}

void waitForResult(SimSession& session, double limit) {
    // The limit is in virtual seconds. Looking every half second means the result may be noticed
    // up to 0.5 s late.
    const double until = session.now() + limit;
    while (!hasOverlay(session) && session.now() < until) {
        session.wait(0.5);
    }
}

// Rapid rush: every round won a few seconds after it opens.
void winRounds(SimSession& session) {
    // The result of findNext() is not needed: each pass moves the clock by at least 5.2 s, so a
    // missed find is tried again until the count is 7 or an overlay comes.
    while (findobject < 7 && !hasOverlay(session)) {
        waitForPlay(session);
        session.wait(kSecondsPerFind);
        findNext(session);
        // Gives the tap time to take effect before findobject and levelscenevar are read again.
        session.wait(0.2);
    }
}

// play drives a started session; an empty one leaves the level to end by itself in
// waitForResult().
struct Kind {
    const char* name;
    int level;
    std::function<void(SimSession&)> play;
};

// A row's index is the benchmark's argument, so adding a row means widening the DenseRange below.
const Kind kKinds[] = {
    {"plain_won", 1, winByFinding}, {"plain_lost_on_time", 1, [](SimSession&) {}},
    {"night_won", 4, winByFinding}, {"computer_lost_to_opponent", 8, [](SimSession&) {}},
    {"rapid_won", 12, winRounds},   {"hard_won", 20, winByFinding},
};

void BM_WholeLevel(benchmark::State& state) {
    const Kind& kind = kKinds[state.range(0)];
    state.SetLabel(kind.name);
    double simulated = 0.0;
    for (auto _ : state) {
        SimOptions options;
        options.startClass = "SimpleLevel";
        options.sets = {{"levelbgnumber", std::to_string(kind.level)}};
        SimSession session(options);
        session.start();
        // Virtual time counts from here, while the measured time also holds the session's
        // start-up, so x_realtime comes out a little low.
        const double start = session.now();
        kind.play(session);
        waitForResult(session, 200.0);
        if (!hasOverlay(session)) {
            state.SkipWithError("the level never ended");
            break;
        }
        simulated += session.now() - start;
    }
    // Virtual seconds per wall second: how many times faster than real time.
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

int countNodes(const SimSession& session) {
    int count = 0;
    if (engine::Scene* scene = session.runningScene()) {
        scene->visitInDrawOrder([&](engine::Node&) { ++count; });
    }
    return count;
}

// Ten virtual minutes of finds, wrong taps, hints and pauses, retrying the level each time it
// ends; the peak node count must not grow with the time played.
void BM_LongSessionNodes(benchmark::State& state) {
    int peak = 0;
    int firstMinutePeak = 0;
    int retries = 0;
    for (auto _ : state) {
        SimOptions options;
        options.startClass = "SimpleLevel";
        options.sets = {{"levelbgnumber", "3"}, {"hintCurrentValue", "20"}};
        SimSession session(options);
        session.start();
        const double firstMinute = session.now() + 60.0;
        const double end = session.now() + 600.0;
        int step = 0;
        while (session.now() < end) {
            SimpleLevel* layer = playLayer(session);
            // Turns are played only while the level is open; otherwise this branch looks for a way
            // back into play.
            if (!layer || hasOverlay(session) || levelscenevar != 0) {
                // The next button is tried only when there is no retry button to tap.
                if (session.tapNode("retryButton") || session.tapNode("nextButton")) {
                    ++retries;
                    // Without this the old overlay event would keep hasOverlay() true and no turn
                    // would be played again.
                    session.clearEvents();
                }
                // Waits even when no button was there, so the clock still reaches the end.
                session.wait(0.5);
                peak = std::max(peak, countNodes(session));
                continue;
            }
            // Six turns make a round: find, wrong tap, hint, find, pause and retry, rest. Only
            // turns in play advance it.
            switch (step++ % 6) {
                case 0:
                case 3:
                    findNext(session);
                    break;
                case 1:
                    // Skipped at the last unit of healthmanage, so that wrong taps do not end the
                    // level.
                    if (healthmanage > 1) {
                        const engine::Vec2 spot = emptySpot(*layer);
                        session.tap(spot.x, spot.y);
                    }
                    break;
                case 2:
                    session.tapNode("Hint_Bulb");
                    break;
                case 4:
                    session.tapNode("Pause_Icon");
                    // Lets the pause screen come up before its retry button is looked for.
                    session.wait(0.3);
                    session.tapNode("Retry_Button");
                    break;
                default:
                    break;
            }
            session.wait(0.7);
            peak = std::max(peak, countNodes(session));
            if (session.now() < firstMinute) {
                // Copies the running peak, including nodes counted under overlays. A final peak
                // well above this one means nodes pile up with time.
                firstMinutePeak = peak;
            }
        }
    }
    state.counters["peak_nodes"] = peak;
    state.counters["peak_nodes_first_minute"] = firstMinutePeak;
    state.counters["levels_replayed"] = retries;
}
// One pass is already ten virtual minutes, and retries would add up over several.
BENCHMARK(BM_LongSessionNodes)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
