// The process ends while the game still runs, as Android ends it without asking: the engine is
// torn down with the other statics, and each screen's nodes leave through the game's own code.
// Each case exits a fresh process (a death test), where the statics come in a real run's order.
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FreshProcess.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/Session.h"

namespace {

struct ExitPoint {
    const char* name;
    const char* startClass;  // "" = the splash
    std::function<void(SimSession&)> reach;
};

const ExitPoint kExitPoints[] = {
    {"Splash", "", [](SimSession& session) { session.wait(1.0); }},
    {"LevelWithExitPopUp", "SimpleLevel",
     [](SimSession& session) {
         session.wait(1.0);
         session.back();
         session.wait(0.5);
     }},
    {"LevelFailed", "SimpleLevel", [](SimSession& session) { ScriptedPlayer(session).loseOnTime(); }},
    {"SlideToLevelSelect", "SimpleLevel",
     [](SimSession& session) {
         ScriptedPlayer(session).loseOnTime();
         session.wait(1.0);
         session.tapNode("levelScreenButton");
         session.wait(0.3);
     }},
};

class ExitMidRun : public ::testing::TestWithParam<ExitPoint> {
protected:
    void SetUp() override { useFreshProcessDeathTests(); }
};

[[noreturn]] void exitAt(const ExitPoint& point) {
    auto session = startSession(point.startClass, {{"levelbgnumber", "3"}});
    point.reach(*session);
    std::exit(0);
}

// Catches a screen whose nodes, leaving at exit, reach a service or a game-wide object that is
// already destroyed (the sanitizers fail the exit).
TEST_P(ExitMidRun, LeavesCleanly) {
    EXPECT_EXIT(exitAt(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Game, ExitMidRun, ::testing::ValuesIn(kExitPoints),
                         [](const ::testing::TestParamInfo<ExitPoint>& point) { return std::string(point.param.name); });

}  // namespace
