/*
 * Plays one level through a simulator session for a test. The constructor starts the session
 * directly on the play layer, and the other methods either step its clock, send it taps or read
 * the layer. The layer is looked up again on each use and not kept, so the calls still work after
 * a retry has replaced it. Play opens only after an intro, which openPlay() steps through.
 */
#include "tests/support/LevelPlayer.h"

#include "engine/Platform.h"

#include <utility>

#include <gtest/gtest.h>

#include "level/LevelLayout.h"
#include "state/GameState.h"

LevelPlayer::LevelPlayer(int levelNumber, GameStateSets sets, std::string settingsFile) : levelNumber_(levelNumber) {
    SessionSetup setup;
    setup.startClass = "SimpleLevel";
    setup.settingsFile = std::move(settingsFile);
    setup.sets = std::move(sets);
    setup.sets.insert(setup.sets.begin(), {"levelbgnumber", std::to_string(levelNumber)});
    session_ = startSession(setup);
}

SimpleLevel& LevelPlayer::play() const {
    SimpleLevel* layer = level();
    EXPECT_NE(layer, nullptr);
    return *layer;
}

void LevelPlayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        session_->frame();
    }
}

void LevelPlayer::tap(const engine::Vec2& point) {
    // On the first tap lastTap_ is empty and equals no point, so nothing is waited. Afterwards a
    // repeat at the same point waits the full double-tap time, however much of it has already
    // passed.
    if (lastTap_ == point && session_->now() - lastTapTime_ <= engine::EngineFrame::kDoubleTapSeconds) {
        session_->wait(engine::EngineFrame::kDoubleTapSeconds);
    }
    lastTap_ = point;
    lastTapTime_ = session_->now();
    session_->tap(point.x, point.y);
}

void LevelPlayer::tapNode(const std::string& name) { EXPECT_TRUE(session_->tapNode(name)) << name; }

engine::Vec2 LevelPlayer::markerPoint(int i, Copy copy) const {
    // Differences count from 1 but the table from 0, so difference 1 is entry 0. The offset dx
    // shifts x for both copies; y has none.
    const DifferenceLayout& d = levelLayoutFor(levelNumber_)->differences[i - 1];
    const LayoutPoint& point = copy == Copy::A ? d.a : d.b;
    return {float(point.x + d.dx), float(point.y)};
}

void LevelPlayer::find(int i, Copy copy) {
    const engine::Sprite* marker = copy == Copy::A ? play().Mark_Icon_Up[i] : play().Mark_Icon_Down[i];
    tap(marker->getPosition());
}

void LevelPlayer::openPlay() {
    // At 60 frames a second, 600 frames give the intro 10 s before the test fails.
    for (int frame = 0; frame < 600 && levelscenevar != 0; ++frame) {
        session_->frame();
    }
    ASSERT_EQ(levelscenevar, 0) << "play never opened";
}

engine::Vec2 LevelPlayer::emptySpot() const {
    const SimpleLevel& layer = play();
    // Tries points row by row, 23 apart across and 17 down, and takes the first inside the
    // picture's box and outside all 14 marker boxes, hidden markers included.
    for (float y = 150; y < 900; y += 17) {
        for (float x = 40; x < 740; x += 23) {
            const engine::Vec2 point(x, y);
            bool clear = layer.levelbg->getBoundingBox().containsPoint(point);
            for (int i = 1; clear && i <= 7; ++i) {
                clear = !layer.Mark_Icon_Up[i]->getBoundingBox().containsPoint(point) &&
                        !layer.Mark_Icon_Down[i]->getBoundingBox().containsPoint(point);
            }
            if (clear) {
                return point;
            }
        }
    }
    ADD_FAILURE() << "no empty spot on the picture";
    return {};
}
