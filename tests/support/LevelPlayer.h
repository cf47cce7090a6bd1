// A small player for the play layer's tests: starts one level in a simulator session, taps
// design points, finds differences where the layout table puts them, and reads the layer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "level/SimpleLevel.h"
#include "tests/support/Session.h"
#include "tools/sim/SimSession.h"

// Which copy of the picture a tap aims at: marker A (Mark_Icon_Up) or marker B (Mark_Icon_Down).
enum class Copy { A, B };

class LevelPlayer {
public:
    explicit LevelPlayer(int levelNumber, GameStateSets sets = {}, std::string settingsFile = "");

    SimSession& session() { return *session_; }

    // The running play layer (the first level's, or a retry's); nullptr when another screen runs.
    SimpleLevel* level() const { return runningLayer<SimpleLevel>(*session_); }
    // The running play layer; a test failure when there is none.
    SimpleLevel& play() const;

    void wait(double seconds) { session_->wait(seconds); }
    void frames(int count);
    // A tap of its own: at the place of the last one it first waits out the double-tap time,
    // as a player tapping there again does (sooner, the game folds it into the last).
    void tap(const engine::Vec2& point);
    void tapNode(const std::string& name);
    void back() { session_->back(); }

    // Where the table puts a marker of difference i, in design points (with its offset).
    engine::Vec2 markerPoint(int i, Copy copy) const;
    // Taps difference i where the layer has its marker now (rapid rush brings late ones in).
    void find(int i, Copy copy = Copy::A);
    bool isFound(int i) const { return level()->Mark_Icon_Down[i]->isVisible(); }

    // Runs frames until play opens (at most a few seconds of intro).
    void openPlay();

    // A point on the picture that hits no marker and no button: a wrong touch.
    engine::Vec2 emptySpot() const;

private:
    std::optional<engine::Vec2> lastTap_;
    double lastTapTime_ = 0.0;
    std::unique_ptr<SimSession> session_;
    int levelNumber_ = 0;
};
