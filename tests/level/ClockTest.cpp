// The 1:30 level clock: labels, star rating, the ticking window and the time-out.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Trace.h"

namespace {
// A plain level with play just opened (the tick's one-second delay starts now).
struct OpenLevel {
    LevelPlayer player{1};
    OpenLevel() { player.openPlay(); }
    void ticks(int count) { player.frames(60 * count); }
    const SimpleLevel& play() { return player.play(); }
};

std::vector<nlohmann::ordered_json> effectOps(SimSession& session, const std::string& op) {
    std::vector<nlohmann::ordered_json> events;
    for (const auto& event : session.events("effect")) {
        if (event["op"] == op) {
            events.push_back(event);
        }
    }
    return events;
}
}  // namespace

// Catches the labels' formatting (the minute loses its leading zero once it wraps) and the
// rating table, one tick at a time.
TEST(LevelClock, LabelsAndStarsFollowEachTick) {
    struct Row {
        int ticks;  // since play opened
        const char* minute;
        const char* second;
        int stars;
    };
    OpenLevel level;
    int done = 0;
    for (const Row& row : std::vector<Row>{{1, "01", "29", 3},
                                           {30, "01", "00", 3},
                                           {31, "0", "59", 2},
                                           {59, "0", "31", 2},
                                           {60, "0", "30", 2},
                                           {61, "0", "29", 1},
                                           {81, "0", "09", 1},
                                           {90, "0", "00", 1}}) {
        level.ticks(row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(level.play().minutelabel->getString(), row.minute) << row.ticks;
        EXPECT_EQ(level.play().secondlabel->getString(), row.second) << row.ticks;
        EXPECT_EQ(starmanage, row.stars) << row.ticks;
    }
}

// Catches the first tick a frame early or late.
TEST(LevelClock, FirstTickComesOneSecondAfterPlayOpens) {
    OpenLevel level;
    level.player.frames(59);
    EXPECT_EQ(level.play().second, 30);
    level.player.frames(1);
    EXPECT_EQ(level.play().second, 29);
}

// Catches the tick heard outside its window: from 0.1 s after 0:10 until the time-out stops it.
TEST(LevelClock, TicksAudiblyOnlyInTheLastTenSeconds) {
    OpenLevel level;
    SimSession& session = level.player.session();
    const auto started = effectOps(session, "play");
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back()["file"], "NFF-clock-tick.mp3");
    EXPECT_EQ(started.back()["loop"], true);
    const unsigned id = started.back()["id"];
    EXPECT_EQ(level.play().clocksoundid, id);
    EXPECT_EQ(effectOps(session, "pause").size(), 1u) << "ready but silent";

    level.ticks(80);  // shows 0:10
    level.player.frames(5);
    EXPECT_TRUE(effectOps(session, "resume").empty());
    level.player.frames(1);
    ASSERT_EQ(effectOps(session, "resume").size(), 1u);
    EXPECT_EQ(effectOps(session, "resume")[0]["id"], id);

    level.player.frames(60 * 11 - 6);  // the tick after 0:00
    ASSERT_EQ(effectOps(session, "stop").size(), 1u);
    EXPECT_EQ(effectOps(session, "stop")[0]["id"], id);
}

// Catches a time-out at the wrong tick, play left open after it, or the overlay not 2.0 s later.
TEST(LevelClock, TimeOutLocksPlayAndFailsTheLevelTwoSecondsLater) {
    OpenLevel level;
    level.ticks(90);
    EXPECT_EQ(levelscenevar, 0);
    level.ticks(1);
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_EQ(level.play().minutelabel->getString(), "0");
    EXPECT_EQ(level.play().secondlabel->getString(), "00");
    EXPECT_EQ(starmanage, 1) << "the time-out tick leaves the rating alone";
    // Locked at once: a difference is not found and costs nothing.
    level.player.find(1);
    EXPECT_FALSE(level.player.isFound(1));
    EXPECT_EQ(healthmanage, 3);
    level.player.frames(118);  // the tap took one frame
    EXPECT_TRUE(overlaysShown(level.player.session()).empty());
    level.player.frames(1);
    EXPECT_EQ(overlaysShown(level.player.session()), std::vector<std::string>{"LevelFailed"});
    level.player.wait(5.0);
    EXPECT_EQ(overlaysShown(level.player.session()).size(), 1u);
}

// Catches the ring or the hand moving at the wrong speed: both take the whole 90 s.
TEST(LevelClock, RingAndHandSweepOverNinetySeconds) {
    OpenLevel level;
    level.ticks(45);
    EXPECT_NEAR(level.play().clockprogress->getPercentage(), 50.0f, 0.5f);
    EXPECT_NEAR(level.play().Clock_Minutes_Hand->getRotation(), -40.0f + 730.0f * 0.5f, 2.0f);
    level.ticks(45);
    EXPECT_EQ(level.play().clockprogress->getPercentage(), 100.0f);
    EXPECT_EQ(level.play().Clock_Minutes_Hand->getRotation(), 690.0f);
}
