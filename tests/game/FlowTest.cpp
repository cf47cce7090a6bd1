// The ways out of play that the level run does not take: the exit pop-up opened by the back
// key, and the level-failed overlay's way back to level select.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Label.h"
#include "state/GameState.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/Session.h"

namespace {
std::size_t overlaysNamed(const SimSession& session, const std::string& name) {
    std::size_t count = 0;
    for (const auto& event : session.events("overlay")) {
        count += event["name"] == name ? 1 : 0;
    }
    return count;
}
}  // namespace

// Catches a back key that does not open the pop-up in play or opens a second one over it, a
// No that leaves play frozen, and a Yes that leads anywhere but chapter select.
TEST(Flow, BackKeyInPlayAsksWhetherToLeave) {
    auto session = startSession("Chaptel1LevelScene", {{"chapterManage", "1"}});
    ScriptedPlayer player(*session);
    ASSERT_TRUE(player.tapInto("levelBoxes[1]", "SimpleLevel", 0.1));
    session->wait(1.0);
    session->back();
    session->back();
    session->frame();
    EXPECT_EQ(overlaysNamed(*session, "Exit_PopUp_Ad_View"), 1u);
    EXPECT_EQ(open_check, 1);

    const auto* seconds = dynamic_cast<const engine::Label*>(session->findNode("secondlabel"));
    ASSERT_NE(seconds, nullptr);
    const std::string frozen = seconds->getString();
    session->wait(2.0);
    EXPECT_EQ(seconds->getString(), frozen) << "the clock stands still behind the pop-up";

    ASSERT_TRUE(session->tapNode("noButton"));
    EXPECT_EQ(open_check, 0);
    session->wait(2.0);
    EXPECT_NE(seconds->getString(), frozen) << "the clock goes on after No";

    session->back();
    session->frame();
    EXPECT_EQ(overlaysNamed(*session, "Exit_PopUp_Ad_View"), 2u);
    ASSERT_TRUE(player.tapInto("yesButton", "ChapterScene", 0.1));
}

// Catches a level-failed overlay whose level-screen button does not return to level select,
// and a back key that is lost while a result overlay is up.
TEST(Flow, LevelFailedLeadsBackToLevelSelect) {
    auto session = startSession("Chaptel1LevelScene", {{"chapterManage", "1"}});
    ScriptedPlayer player(*session);
    ASSERT_TRUE(player.tapInto("levelBoxes[1]", "SimpleLevel", 0.1));
    ASSERT_TRUE(player.loseOnLives(1));

    session->back();
    session->frame();
    EXPECT_EQ(overlaysNamed(*session, "Exit_PopUp_Ad_View"), 1u);
    ASSERT_TRUE(session->tapNode("noButton"));

    ASSERT_TRUE(player.tapInto("levelScreenButton", "Chaptel1LevelScene"));
}
