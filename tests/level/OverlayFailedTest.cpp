// The level-failed overlay: its sounds, that it keeps every touch from the level beneath, and
// that retry builds the same level afresh.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "screens/LevelFailed.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
LevelFailed* showFailed(LevelPlayer& player) {
    SimpleLevel* level = &player.play();
    level->callLevel(2);
    auto overlays = childrenOf<LevelFailed>(level);
    return overlays.empty() ? nullptr : overlays.back();
}
}  // namespace

// Catches the pop-up or failure sound at the wrong moment, or a panel that does not pop up.
TEST(LevelFailedOverlay, PopsUpAtOnceAndPlaysTheFailureSoundAfterOneAndAHalfSeconds) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    session.clearEvents();
    const double shown = session.now();
    LevelFailed* overlay = showFailed(player);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    session.wait(0.25);
    EXPECT_NEAR(overlay->panelLayer->getScale(), 0.5f, 1e-4f);
    session.wait(2.0);
    ASSERT_EQ(effectTimes(session, "pop_up_open.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "pop_up_open.mp3")[0] - shown, kFrame, 1e-3);
    ASSERT_EQ(effectTimes(session, "level-fail.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "level-fail.mp3")[0] - shown, 1.5, 1e-3);
    EXPECT_FLOAT_EQ(overlay->panelLayer->getScale(), 1.0f);
}

// Catches touches that reach the play layer through the overlay: the pause button beneath
// must not answer.
TEST(LevelFailedOverlay, SwallowsTouchesOutsideItsButtons) {
    LevelPlayer player(7);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    ASSERT_NE(showFailed(player), nullptr);
    session.wait(0.6);
    tapOn(session, level->Pause_Icon);
    EXPECT_FALSE(level->pauselayer->isVisible());
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_EQ(session.sceneName(), "SimpleLevel");
}

// Catches a retry that starts another level, reuses the failed play layer, or changes the
// game state itself.
TEST(LevelFailedOverlay, RetryBuildsAFreshPlaySceneForTheSameLevel) {
    LevelPlayer player(12);
    SimSession& session = player.session();
    SimpleLevel* failed = player.level();
    LevelFailed* overlay = showFailed(player);
    ASSERT_NE(overlay, nullptr);
    session.wait(0.6);
    tapOn(session, overlay->retryButton);
    session.frame();
    SimpleLevel* retried = player.level();
    ASSERT_NE(retried, nullptr);
    EXPECT_NE(retried, failed);
    EXPECT_EQ(levelbgnumber, 12);
    EXPECT_EQ(retried->rapidmode, 1);
    EXPECT_TRUE(childrenOf<LevelFailed>(retried).empty());
}
