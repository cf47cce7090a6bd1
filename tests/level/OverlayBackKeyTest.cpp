// The back key about the frame of a press that leaves play (a result overlay's buttons, the
// exit pop-up's Yes): whichever comes first, the game arrives on the next screen and runs there.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
enum class From { Won, Lost, ExitPopUp };
enum class Back { FrameBefore, SameFrame, FrameAfter };

struct BackKeyCase {
    const char* name;
    From from;
    const char* button;
    Back back;
    // The back key meets a play layer that stays on screen, which asks whether to leave; the
    // player answers No (and presses the button again if the question took the press).
    bool asks;
    std::vector<std::string> scenes;  // the screens shown from the press on, the last one kept
};

void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class BackKeyAroundALeavingPress : public testing::TestWithParam<BackKeyCase> {};

// Plays level 2 to the screen the case starts from.
void reach(LevelPlayer& player, From from) {
    SimSession& session = player.session();
    player.openPlay();
    if (from == From::ExitPopUp) {
        session.wait(1.0);
        session.back();
        session.wait(0.5);
        return;
    }
    const char* overlay = from == From::Won ? "LevelComplate" : "LevelFailed";
    for (int i = 1; i <= 7 && from == From::Won; ++i) {
        player.find(i);
        session.wait(0.3);
    }
    for (int life = 0; life < 3 && from == From::Lost; ++life) {
        player.tap(player.emptySpot());
        session.wait(0.3);
    }
    ASSERT_TRUE(runUntil(session, [&] { return session.findNode(overlay) != nullptr; }, 5.0)) << overlay;
    session.wait(1.0);  // the panel has popped in
}
}  // namespace

// Catches the back key, arriving while a press has a scene change pending, opening the exit
// pop-up on the play layer that is leaving: the engine stayed paused on the next screen (the
// loading screen at 0 % for ever, the slide to level select stuck off screen, a retried level
// frozen at 1:30), the music paused, and open_check stuck at 1 so the back key was dead.
TEST_P(BackKeyAroundALeavingPress, TheGameArrivesRunningOnTheNextScreen) {
    const BackKeyCase& c = GetParam();
    LevelPlayer player(2);
    SimSession& session = player.session();
    reach(player, c.from);
    const engine::Node* button = session.findNode(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    const engine::Vec2 at = screenCentre(button);
    session.clearEvents();

    switch (c.back) {
    case Back::FrameBefore:
        session.back();
        session.frame();
        session.down(at.x, at.y);
        session.up(at.x, at.y);
        break;
    case Back::SameFrame:
        session.down(at.x, at.y);
        session.back();
        session.up(at.x, at.y);
        break;
    case Back::FrameAfter:
        session.down(at.x, at.y);
        session.up(at.x, at.y);
        session.frame();
        session.back();
        break;
    }
    session.frame();
    if (c.asks) {
        EXPECT_EQ(overlaysShown(session), std::vector<std::string>{"Exit_PopUp_Ad_View"});
        EXPECT_EQ(open_check, 1);
        ASSERT_TRUE(session.tapNode("noButton"));
        if (c.back == Back::FrameBefore) {
            session.tap(at.x, at.y);
        }
    } else {
        EXPECT_TRUE(overlaysShown(session).empty()) << "no question on a screen that is leaving";
    }

    ASSERT_TRUE(runUntil(session, [&] { return scenesShown(session) == c.scenes; }, 10.0));
    // The slide to level select has ended when its screen is the running one.
    ASSERT_TRUE(runUntil(session, [&] { return session.sceneName() == c.scenes.back(); }, 2.0));
    session.wait(2.0);
    EXPECT_EQ(scenesShown(session), c.scenes);
    EXPECT_FALSE(engine::Runtime::get().isPaused());
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(engine::Audio::isBackgroundMusicPlaying());
    if (const SimpleLevel* level = runningLayer<SimpleLevel>(session)) {
        EXPECT_LT(level->minute * 60 + level->second, 90) << "the level clock counts";
    }
}

using S = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    ByPressAndBackKey, BackKeyAroundALeavingPress,
    testing::Values(
        BackKeyCase{"NextBackBefore", From::Won, "nextButton", Back::FrameBefore, true, S{"loading_screen", "SimpleLevel"}},
        BackKeyCase{"NextBackSame", From::Won, "nextButton", Back::SameFrame, false, S{"loading_screen", "SimpleLevel"}},
        BackKeyCase{"NextBackAfter", From::Won, "nextButton", Back::FrameAfter, false, S{"loading_screen", "SimpleLevel"}},
        BackKeyCase{"WonLevelScreenBackBefore", From::Won, "levelScreenButton", Back::FrameBefore, true,
                    S{"Chaptel1LevelScene"}},
        BackKeyCase{"WonLevelScreenBackSame", From::Won, "levelScreenButton", Back::SameFrame, false,
                    S{"Chaptel1LevelScene"}},
        BackKeyCase{"WonLevelScreenBackAfter", From::Won, "levelScreenButton", Back::FrameAfter, false,
                    S{"Chaptel1LevelScene"}},
        BackKeyCase{"RetryBackBefore", From::Lost, "retryButton", Back::FrameBefore, true, S{"SimpleLevel"}},
        BackKeyCase{"RetryBackSame", From::Lost, "retryButton", Back::SameFrame, false, S{"SimpleLevel"}},
        // The retried level is running by then, and the back key asks there as in any level.
        BackKeyCase{"RetryBackAfter", From::Lost, "retryButton", Back::FrameAfter, true, S{"SimpleLevel"}},
        BackKeyCase{"LostLevelScreenBackBefore", From::Lost, "levelScreenButton", Back::FrameBefore, true,
                    S{"Chaptel1LevelScene"}},
        BackKeyCase{"LostLevelScreenBackSame", From::Lost, "levelScreenButton", Back::SameFrame, false,
                    S{"Chaptel1LevelScene"}},
        BackKeyCase{"LostLevelScreenBackAfter", From::Lost, "levelScreenButton", Back::FrameAfter, false,
                    S{"Chaptel1LevelScene"}},
        // With the pop-up open the back key is ignored; once chapter select runs it goes back.
        BackKeyCase{"YesBackBefore", From::ExitPopUp, "yesButton", Back::FrameBefore, false, S{"ChapterScene"}},
        BackKeyCase{"YesBackSame", From::ExitPopUp, "yesButton", Back::SameFrame, false, S{"ChapterScene"}},
        BackKeyCase{"YesBackAfter", From::ExitPopUp, "yesButton", Back::FrameAfter, false,
                    S{"ChapterScene", "MainScene"}}),
    [](const testing::TestParamInfo<BackKeyCase>& param) { return std::string(param.param.name); });
