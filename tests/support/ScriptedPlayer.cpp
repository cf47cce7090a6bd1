#include "tests/support/ScriptedPlayer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "level/LevelLayout.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"

namespace {
constexpr double kBetweenTaps = 0.2;
// A wrong tap at the same place again comes later than a double tap would.
constexpr double kBetweenMisses = 0.4;
// A level's slowest opening (night and hard) lasts 4 s; a lost rapid rush round 22 s.
constexpr double kOpeningTimeout = 5.0;
constexpr double kRapidRoundTimeout = 25.0;

// A point of the picture at least 100 design units from every marker of the level, away from
// the bars, the hint bulb and the pause button.
engine::Vec2 spotWithoutDifference(int level) {
    const LevelLayout* layout = levelLayoutFor(level);
    for (double y = 200.0; y <= 850.0; y += 25.0) {
        for (double x = 80.0; x <= 690.0; x += 25.0) {
            bool clear = true;
            for (const DifferenceLayout& d : layout->differences) {
                for (const LayoutPoint& p : {d.a, d.b}) {
                    clear = clear && std::hypot(p.x - x, p.y - y) > 100.0;
                }
            }
            if (clear) {
                return {float(x), float(y)};
            }
        }
    }
    return {384.0f, 512.0f};
}
}  // namespace

bool ScriptedPlayer::waitForScene(const std::string& name, double timeout) {
    return runUntil(session_, [&] { return session_.sceneName() == name; }, timeout);
}

bool ScriptedPlayer::waitForOverlay(const std::string& name, double timeout) {
    return runUntil(session_, [&] { return session_.findNode(name) != nullptr; }, timeout);
}

bool ScriptedPlayer::tapInto(const std::string& node, const std::string& scene, double settle) {
    session_.wait(settle);
    const std::size_t scenesBefore = session_.events("scene").size();
    if (!session_.tapNode(node)) {
        return false;
    }
    // A slide-in takes 1.0 s before its scene runs.
    const auto arrived = [&] { return session_.events("scene").size() > scenesBefore && session_.sceneName() == scene; };
    return runUntil(session_, arrived, 1.5);
}

bool ScriptedPlayer::waitForPlay(double timeout) {
    return runUntil(session_, [] { return levelscenevar == 0; }, timeout);
}

bool ScriptedPlayer::isFound(int difference) const {
    return session_.findNode("Mark_Icon_Up[" + std::to_string(difference) + "]") != nullptr;
}

bool ScriptedPlayer::findDifference(int level, int difference) {
    const LayoutPoint& a = levelLayoutFor(level)->differences[std::size_t(difference - 1)].a;
    session_.tap(float(a.x), float(a.y));
    session_.wait(kBetweenTaps);
    return isFound(difference);
}

bool ScriptedPlayer::playRapidRounds(int level, int firstDifference, int lastDifference) {
    for (int difference = firstDifference; difference <= lastDifference; ++difference) {
        // A round is open while play is; after a find it stays open until the banner.
        if (!waitForPlay(kRapidRoundTimeout) || !findDifference(level, difference) ||
            !runUntil(session_, [] { return levelscenevar != 0; }, kRapidRoundTimeout)) {
            return false;
        }
    }
    return true;
}

bool ScriptedPlayer::winLevel(int level) {
    if (levelModeFor(level) == LevelMode::Rapid) {
        return playRapidRounds(level, 1, kDifferencesPerLevel) && waitForOverlay("LevelComplate", 3.0);
    }
    if (!waitForPlay(kOpeningTimeout)) {
        return false;
    }
    for (int difference = 1; difference <= kDifferencesPerLevel; ++difference) {
        if (!findDifference(level, difference)) {
            return false;
        }
    }
    return waitForOverlay("LevelComplate", 2.0);
}

bool ScriptedPlayer::loseOnLives(int level) {
    if (!waitForPlay(kOpeningTimeout)) {
        return false;
    }
    const engine::Vec2 wrong = spotWithoutDifference(level);
    for (int touch = 0; touch < 3; ++touch) {
        session_.tap(wrong.x, wrong.y);
        session_.wait(kBetweenMisses);
    }
    return healthmanage == 0 && waitForOverlay("LevelFailed", 2.0);
}

bool ScriptedPlayer::loseOnTime() {
    // 1:30 of clock from the start of play, then the time-out tick and 2 s to the overlay.
    return waitForPlay(kOpeningTimeout) && waitForOverlay("LevelFailed", 95.0);
}

bool ScriptedPlayer::loseToOpponent(int level) {
    // The opponent takes a difference every 10 s without a find; after its fourth the
    // player finds the other three.
    const auto opponentFinds = [this] {
        int found = 0;
        for (int difference = 1; difference <= kDifferencesPerLevel; ++difference) {
            found += isFound(difference) ? 1 : 0;
        }
        return found;
    };
    if (!runUntil(session_, [&] { return opponentFinds() == 4; }, 45.0)) {
        return false;
    }
    for (int difference = 1; difference <= kDifferencesPerLevel; ++difference) {
        if (!isFound(difference) && !findDifference(level, difference)) {
            return false;
        }
    }
    return waitForOverlay("LevelFailed", 2.0);
}

bool ScriptedPlayer::loseRapidRushRounds(int level) {
    // Four rounds run out untouched; the last three are won.
    if (!runUntil(session_, [] { return findobject == 4; }, 4 * kRapidRoundTimeout) ||
        !runUntil(session_, [] { return levelscenevar != 0; }, kRapidRoundTimeout)) {
        return false;
    }
    return playRapidRounds(level, 1, 3) && waitForOverlay("LevelFailed", 3.0);
}
