// A scripted player for the whole-game tests: plays a level of each mode as a person would,
// through the simulator session, with the layout table as its eyes.
#pragma once

#include <string>

#include "tools/sim/SimSession.h"

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(SimSession& session) : session_(session) {}

    bool waitForScene(const std::string& name, double timeout);
    // Waits for a result overlay (a node of that name) on the play layer.
    bool waitForOverlay(const std::string& name, double timeout);
    // Waits for the screen to settle, taps the named node and waits for the new scene it
    // leads to (a fresh one, also when it is of the same class).
    bool tapInto(const std::string& node, const std::string& scene, double settle = 0.6);

    // Wins the level just set up: every difference found, one per round in rapid rush.
    bool winLevel(int level);
    // Ways to lose the level just set up; each ends with the level-failed overlay.
    bool loseOnLives(int level);
    bool loseOnTime();
    bool loseToOpponent(int level);
    bool loseRapidRushRounds(int level);

private:
    bool waitForPlay(double timeout);
    bool isFound(int difference) const;
    // Taps difference i where its first marker sits once it is in the picture.
    bool findDifference(int level, int difference);
    // Plays rapid rush rounds from the next one on, finding the given differences in turn.
    bool playRapidRounds(int level, int firstDifference, int lastDifference);

    SimSession& session_;
};
