/*
 * Drives simulated game sessions with weighted random actions, gathers counts, errors and heap
 * samples into a report, and judges that report for growth. soak() builds one Player, whose loop
 * starts a session when there is none or the last has ended, acts once, collects errors and
 * samples when due. Sessions follow one another on the same settings file, and one generator
 * supplies both the actions and each session's seed. Simulated time, not the number of actions,
 * ends the loop.
 */
#include "tests/reliability/RandomPlayer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "state/GameState.h"
#include "tests/support/ScriptedPlayer.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the heap in use (its allocator replaces malloc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr double kSampleEvery = 60.0;
constexpr double kHour = 3600.0;

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

// A hidden node is skipped with its whole subtree, so a visible child of a hidden parent is not
// offered for tapping. A name shared by several nodes is listed for each, which raises its odds.
void visibleNames(const engine::Node* node, std::vector<std::string>& names) {
    if (!node->isVisible()) return;
    if (!node->getName().empty()) names.push_back(node->getName());
    for (const engine::Node* child : node->getChildren()) visibleNames(child, names);
}

class Player {
public:
    Player(std::uint32_t seed, const std::string& settingsFile) : random_(seed), settingsFile_(settingsFile) {}

    SoakReport play(double seconds, const std::function<void(const SoakSample&)>& sample) {
        report_.levelsPlayed.assign(51, 0);
        double nextSample = 0;
        while (elapsed() < seconds) {
            if (!session_ || session_->ended()) startRun();
            act();
            check();
            // The first action is followed by a sample, as nextSample starts at 0. It moves in
            // fixed steps of 60 s, so after one action of 150 s the next one is sampled too, until
            // it has caught up.
            if (elapsed() >= nextSample) {
                const SoakSample now = measure();
                record(now, seconds);
                if (sample) sample(now);
                nextSample += kSampleEvery;
            }
        }
        session_.reset();
        report_.scenes.assign(scenes_.begin(), scenes_.end());
        return report_;
    }

private:
    double elapsed() const { return done_ + (session_ ? session_->now() : 0.0); }

    void startRun() {
        // The old session's time must be added before the reset, or elapsed() would fall back. The
        // reset also ends that session before the new one is built.
        if (session_) done_ += session_->now();
        session_.reset();
        SimOptions options;
        options.settingsFile = settingsFile_;
        options.seed = std::uint32_t(random_());
        session_ = std::make_unique<SimSession>(options);
        std::string problem;
        if (!session_->start(&problem)) report_.errors.push_back("start: " + problem);
        ++report_.runs;
    }

    // below must be above zero, so act() checks for an empty name list first.
    int chance(int below) { return int(random_() % unsigned(below)); }
    float coordinate(float size) { return float(random_() % unsigned(size)); }

    void act() {
        SimSession& session = *session_;
        const bool inLevel = session.sceneName() == "SimpleLevel";
        // Counts a level when it is first seen, not on each action in it. An action begun on
        // another screen clears playedLevel_, so coming back to the same level counts again.
        if (inLevel && playedLevel_ != levelbgnumber) {
            playedLevel_ = levelbgnumber;
            if (levelbgnumber >= 1 && levelbgnumber <= 50) ++report_.levelsPlayed[std::size_t(levelbgnumber)];
        }
        if (!inLevel) playedLevel_ = 0;
        // Each branch takes the rolls left by those above it. Within a level, 88 to 94 win, since
        // the two branches tied to other screens do not apply there, 95 and 96 lose, and the rest
        // wait.
        const int roll = chance(100);
        ScriptedPlayer scripted(session);
        if (roll < 30) {
            session.tap(coordinate(768), coordinate(1024));
        } else if (roll < 62) {
            std::vector<std::string> names;
            if (engine::Scene* scene = session.runningScene()) visibleNames(scene, names);
            if (!names.empty()) session.tapNode(names[std::size_t(chance(int(names.size())))]);
        } else if (roll < 82) {
            session.wait(0.05 + chance(200) / 100.0);
        } else if (roll < 86) {
            session.back();
        } else if (roll < 88) {
            session.background();
            session.wait(chance(300) / 100.0);
            session.foreground();
        } else if (roll < 92 && session.sceneName() == "Chaptel1LevelScene") {
            // The newest open level, so the run moves on through all fifty.
            session.tapNode("levelBoxes[" + std::to_string(locknumber) + "]");
        } else if (roll < 92 && session.sceneName() == "ChapterScene") {
            session.tapNode("chapterCards[" + std::to_string(1 + chance(3)) + "]");
        } else if (inLevel && roll < 95) {
            if (scripted.winLevel(levelbgnumber)) {
                ++report_.levelsWon;
                if (chance(2)) scripted.tapInto("nextButton", "loading_screen");
            }
        } else if (inLevel && roll < 97) {
            if (scripted.loseOnTime()) ++report_.levelsLost;
        } else {
            session.wait(0.5);
        }
        if (session.sceneName() != "") scenes_.insert(session.sceneName());
    }

    void check() {
        // Runs after every action, so errors from one that ended the session are gathered before
        // startRun() drops it. Clearing keeps them from being recorded twice.
        for (const auto& event : session_->events("error")) report_.errors.push_back(event.dump());
        session_->clearEvents();
    }

    SoakSample measure() const {
        engine::Scene* scene = session_ ? session_->runningScene() : nullptr;
        return {elapsed(), scene ? countNodes(scene) : 0, heapInUse()};
    }

    void record(const SoakSample& now, double seconds) {
        report_.samples.push_back(now);
        // The last sample may fall a moment past the end; it counts for the last hour.
        const std::size_t hours = std::size_t(std::ceil(seconds / kHour));
        // For a soak of 3600 s, hours is 1 and a sample at 3610 s is put in hour 0. hours - 1
        // cannot wrap, because play() records nothing unless seconds is above 0.
        const std::size_t hour = std::min(std::size_t(now.seconds / kHour), hours - 1);
        if (report_.hourPeaks.size() <= hour) report_.hourPeaks.resize(hour + 1, {double(hour) * kHour, 0, 0});
        SoakSample& peak = report_.hourPeaks[hour];
        peak.nodes = std::max(peak.nodes, now.nodes);
        peak.heapBytes = std::max(peak.heapBytes, now.heapBytes);
    }

    std::mt19937 random_;
    std::string settingsFile_;
    std::unique_ptr<SimSession> session_;
    double done_ = 0;  // simulated seconds of the runs before this one
    int playedLevel_ = 0;
    std::set<std::string> scenes_;
    SoakReport report_;
};

}  // namespace

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string soakVerdict(const SoakReport& report) {
    if (!report.errors.empty()) return std::to_string(report.errors.size()) + " errors";
    if (report.samples.size() < 3) return "too short to judge";
    // Ten samples split into six before and four after; the minimum of three gives two and one.
    const std::size_t split = report.samples.size() * 2 / 3;
    SoakSample before{0, 0, 0}, after{0, 0, 0};
    for (std::size_t i = 0; i < report.samples.size(); ++i) {
        SoakSample& peak = i < split ? before : after;
        peak.nodes = std::max(peak.nodes, report.samples[i].nodes);
        peak.heapBytes = std::max(peak.heapBytes, report.samples[i].heapBytes);
    }
    // A peak of 200 nodes before allows 290 after, 240 plus the margin of 50. The heap's margin is
    // 2 MiB, so 10 MiB allows 14.
    if (after.nodes > before.nodes * 6 / 5 + 50) return "node count grew";
    if (after.heapBytes > before.heapBytes * 6 / 5 + (2u << 20)) return "heap grew";
    return "";
}

SoakReport soak(std::uint32_t seed, double seconds, const std::string& settingsFile,
                const std::function<void(const SoakSample&)>& sample) {
    return Player(seed, settingsFile).play(seconds, sample);
}
