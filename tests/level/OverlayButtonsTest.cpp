// The result overlays' buttons work once each, whatever the finger does before the scene changes.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "screens/LevelComplate.h"
#include "screens/LevelFailed.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
struct ButtonCase {
    int kind;  // 1 level complete, 2 level failed
    const char* button;
    const char* nextScene;
    int levelAfter;
};

class OverlayButton : public testing::TestWithParam<ButtonCase> {};
}  // namespace

// Catches a button that acts twice (two scene changes, two clicks, the level raised twice)
// when pressed again before its scene has changed, or one that does not act at all.
TEST_P(OverlayButton, ActsOnceOnTheFirstPress) {
    const ButtonCase c = GetParam();
    LevelPlayer player(7);
    SimSession& session = player.session();
    player.play().callLevel(c.kind);
    session.wait(0.6);
    engine::Node* button = session.findNode(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getOpacity(), 255);
    const engine::Vec2 at = screenCentre(button);
    session.clearEvents();
    for (int press = 0; press < 2; ++press) {
        session.down(at.x, at.y);
        session.up(at.x, at.y);
    }
    EXPECT_EQ(button->getOpacity(), 254);
    EXPECT_EQ(effectTimes(session, "button_touch.mp3").size(), 1u);
    EXPECT_EQ(levelbgnumber, c.levelAfter);
    session.wait(1.1);
    EXPECT_EQ(session.events("scene").size(), 1u);
    EXPECT_EQ(session.sceneName(), c.nextScene);
}

INSTANTIATE_TEST_SUITE_P(
    ByButton, OverlayButton,
    testing::Values(ButtonCase{1, "nextButton", "loading_screen", 8},
                    ButtonCase{1, "levelScreenButton", "Chaptel1LevelScene", 7},
                    ButtonCase{2, "retryButton", "SimpleLevel", 7},
                    ButtonCase{2, "levelScreenButton", "Chaptel1LevelScene", 7}));
