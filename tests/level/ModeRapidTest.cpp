// Rapid rush: the round countdown and its pictures, a lost round's cross and banner, the
// differences revealed round by round on levels 12 and 32, and the rating and outcome by
// rounds won and lost.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "screens/LevelComplate.h"
#include "screens/LevelFailed.h"
#include "state/GameState.h"
#include "tests/support/Clock.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
// Runs until round `round` is open for finds.
bool runToRound(SimSession& session, const SimpleLevel& level, int round) {
    return runUntil(session, [&] { return levelscenevar == 0 && level.rapidround == round; }, 30.0);
}

// Plays rounds by a pattern: W finds the round's difference half a second in, L lets the
// round run out. Returns the moment the last round ended.
double playRounds(SimSession& session, SimpleLevel& level, const std::string& pattern) {
    double ended = -1.0;
    for (char round : pattern) {
        EXPECT_TRUE(runToRound(session, level, findobject + 1)) << pattern;
        if (round == 'W') {
            session.wait(0.5);
            const int difference = findobject - level.rapidmissed + 1;
            ended = session.now();
            tapOn(session, level.Mark_Icon_Up[difference]);
            EXPECT_TRUE(level.Mark_Icon_Up[difference]->isVisible()) << pattern;
        } else {
            const int missed = level.rapidmissed;
            EXPECT_TRUE(runUntil(session, [&] { return level.rapidmissed > missed; }, 21.0)) << pattern;
            ended = session.now();
        }
    }
    return ended;
}

double overlayTime(const SimSession& session, const std::string& name) {
    for (const auto& event : session.events("overlay")) {
        if (event["name"] == name) {
            return event["t"].get<double>();
        }
    }
    return -1.0;
}

struct Reveal {
    int roundsWon;  // rounds won when it comes into the picture
    engine::Sprite* SimpleLevel::*object;
    int difference;
    engine::Vec2 a;
    engine::Vec2 b;
};

struct RevealCase {
    int level;
    std::vector<Reveal> reveals;
};

class RapidReveals : public testing::TestWithParam<RevealCase> {};

struct RatingCase {
    int level;
    std::string rounds;
    bool won;
    int stars;
};

class RapidRating : public testing::TestWithParam<RatingCase> {};
}  // namespace

// Catches a countdown that skips or repeats a second, a picture out of step with it, a cross
// on the wrong slot or at the wrong second, and a change of round or counter update that
// comes early or late.
TEST(RapidRound, RunsOutAfterTwentySecondsThenBannersTheNextRound) {
    LevelPlayer player(12);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    EXPECT_EQ(level->minutelabel->getString(), "00");
    EXPECT_EQ(level->secondlabel->getString(), "20");
    session.wait(3.0);
    EXPECT_TRUE(level->Icon_020[1]->isVisible());
    EXPECT_EQ(levelscenevar, 0);

    struct Second {
        double time;
        const char* label;
        const char* picture;
    };
    for (const Second& s : {Second{4.0, "19", "019.png"}, Second{13.5, "10", "010.png"},
                            Second{14.5, "09", "09.png"}, Second{22.5, "01", "01.png"}}) {
        waitUntilTime(session, s.time);
        EXPECT_EQ(level->secondlabel->getString(), s.label) << s.time;
        EXPECT_EQ(level->Icon_020[1]->getFileName(), s.picture) << s.time;
    }
    EXPECT_FALSE(level->rapidrushclose[1]->isVisible());

    waitUntilTime(session, 23.0);
    EXPECT_EQ(level->secondlabel->getString(), "00");
    EXPECT_TRUE(level->rapidrushclose[1]->isVisible());
    EXPECT_FALSE(level->Icon_020[1]->isVisible());
    EXPECT_EQ(level->rapidmissed, 1);
    EXPECT_EQ(findobject, 1);

    waitUntilTime(session, 23.5);
    EXPECT_EQ(level->rapidround, 2);
    EXPECT_EQ(level->Difference_Round_02->getFileName(), "Difference_Round_02.png");
    EXPECT_EQ(level->secondlabel->getString(), "20");
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_TRUE(level->Text_Transparent_Bg->isVisible());
    // The title drops in from above and the round number rises from below, then both leave.
    waitUntilTime(session, 24.0);
    EXPECT_FLOAT_EQ(level->Difference->getPositionY(), 590.0f);
    EXPECT_FLOAT_EQ(level->Difference_Round_02->getPositionY(), 450.0f);
    EXPECT_EQ(level->Numeric_Sequence_0->getFileName(), "Numeric_Sequence_1.png");
    EXPECT_EQ(effectTimes(session, "ho_clue.mp3"), std::vector<double>{24.0});
    waitUntilTime(session, 24.6);
    EXPECT_FALSE(level->Text_Transparent_Bg->isVisible());

    waitUntilTime(session, 25.0 - kFrame);
    EXPECT_EQ(levelscenevar, 1);
    session.frame();
    EXPECT_EQ(levelscenevar, 0);
    EXPECT_TRUE(level->Icon_020[2]->isVisible());
    EXPECT_FLOAT_EQ(level->Difference->getPositionY(), 2590.0f);
    EXPECT_FLOAT_EQ(level->Difference_Round_02->getPositionY(), -1550.0f);
    ASSERT_EQ(effectTimes(session, "panel_come.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(session, "panel_come.mp3")[0], 23.5 + kFrame, 1e-3);
}

// Catches a round closed by a find that still gets its cross when its twenty seconds end.
TEST(RapidRound, AFindAtNineteenSecondsLeavesNoCross) {
    LevelPlayer player(12);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(22.0);
    tapOn(session, level->Mark_Icon_Up[1]);
    EXPECT_TRUE(level->Mark_Icon_Up[1]->isVisible());
    EXPECT_FALSE(level->Icon_020[1]->isVisible());
    // Past the round's twenty seconds, before the change of round 2.0 s after the find.
    waitUntilTime(session, 23.5);
    EXPECT_FALSE(level->rapidrushclose[1]->isVisible());
    EXPECT_EQ(level->secondlabel->getString(), "01");
    EXPECT_EQ(level->rapidmissed, 0);
}

// Catches a late difference that can be found before its round, one revealed at the wrong
// change of round, with the wrong object, or with its markers anywhere but their places.
TEST_P(RapidReveals, EachLateDifferenceComesInWithItsObjectAfterTheOnesBeforeIt) {
    const RevealCase c = GetParam();
    LevelPlayer player(c.level);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    for (int round = 1; round <= 7; ++round) {
        ASSERT_TRUE(runToRound(session, *level, round));
        for (const Reveal& r : c.reveals) {
            const bool shown = level->rapidfound >= r.roundsWon;
            EXPECT_EQ((level->*r.object)->isVisible(), shown) << "round " << round << ", difference " << r.difference;
            if (shown) {
                EXPECT_NEAR(level->Mark_Icon_Up[r.difference]->getPositionX(), r.a.x, 1e-3f);
                EXPECT_NEAR(level->Mark_Icon_Up[r.difference]->getPositionY(), r.a.y, 1e-3f);
                EXPECT_NEAR(level->Mark_Icon_Down[r.difference]->getPositionX(), r.b.x, 1e-3f);
                EXPECT_NEAR(level->Mark_Icon_Down[r.difference]->getPositionY(), r.b.y, 1e-3f);
            } else {
                EXPECT_LT(level->Mark_Icon_Up[r.difference]->getBoundingBox().getMaxX(), 0.0f);
                EXPECT_LT(level->Mark_Icon_Down[r.difference]->getBoundingBox().getMaxX(), 0.0f);
            }
        }
        playRounds(session, *level, "W");
    }
    session.wait(2.0);
    EXPECT_EQ(childrenOf<LevelComplate>(level).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    ByLevel, RapidReveals,
    testing::Values(
        RevealCase{12,
                   {{3, &SimpleLevel::Level_Object_04, 4, {172.799316f, 545.352112f}, {172.799316f, 122.591759f}},
                    {4, &SimpleLevel::Level_Object_05, 5, {376.799194f, 621.971802f}, {376.799194f, 204.619843f}},
                    {5, &SimpleLevel::Level_Object_06, 6, {671.998962f, 862.647705f}, {671.998962f, 448.000061f}},
                    {6, &SimpleLevel::Level_Object_07, 7, {739.198975f, 576.901428f}, {739.198975f, 159.5495f}}}},
        RevealCase{32,
                   {{1, &SimpleLevel::Level32_Object_06, 2, {532.799072f, 647.211243f}, {532.799072f, 234.366348f}},
                    {2, &SimpleLevel::Level32_Object_03, 3, {697.198975f, 681.464722f}, {697.198975f, 268.619812f}},
                    {3, &SimpleLevel::Level32_Object_05, 4, {95.999344f, 777.915405f}, {95.999344f, 374.084595f}},
                    {4, &SimpleLevel::Level32_Object_01, 5, {542.399048f, 799.549194f}, {542.399048f, 387.605713f}},
                    {5, &SimpleLevel::Level32_Object_04, 6, {263.999237f, 660.732361f}, {263.999237f, 243.380463f}},
                    {6, &SimpleLevel::Level32_Object_07, 7, {25.199375f, 588.61969f}, {25.199375f, 183.887497f}}}}));

// Catches a lost round that reveals the next difference anyway, and a hint that points past
// the difference the round shows.
TEST(RapidRound, Level32KeepsTheSameDifferenceAfterALostRoundAndTheHintPointsAtIt) {
    LevelPlayer player(32, {{"hintCurrentValue", "5"}});
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    session.wait(3.5);
    // Difference 2 is not in the picture yet: its place is just picture.
    session.tap(532.799072f, 647.211243f);
    EXPECT_EQ(healthmanage, 2);
    EXPECT_FALSE(level->Mark_Icon_Up[2]->isVisible());

    playRounds(session, *level, "WWL");
    ASSERT_TRUE(runToRound(session, *level, 4));
    EXPECT_FALSE(level->Level32_Object_05->isVisible());
    tapOn(session, level->Hint_Bulb);
    EXPECT_EQ(level->hinttarget, 3);
}

// Catches a round that stays open once it has ended, so a second find in it, or a find just
// after it ran out, counts another round (or the same round twice) before the banner.
TEST(RapidRound, TouchesBetweenRoundsReachNothing) {
    struct Case {
        const char* name;
        int level;
        bool runOut;                   // round 1 runs out before the taps; else the first tap wins it
        std::vector<int> differences;  // tapped in this order, `gap` seconds apart
        double gap;
        int won, lost;
    };
    for (const Case& c : {Case{"second and third finds in round 1", 12, false, {1, 2, 3}, 0.4, 1, 0},
                          Case{"a find after round 1 ran out", 32, true, {1}, 0.2, 0, 1}}) {
        LevelPlayer player(c.level);
        SimSession& session = player.session();
        SimpleLevel* level = &player.play();
        ASSERT_TRUE(runToRound(session, *level, 1)) << c.name;
        if (c.runOut) {
            ASSERT_TRUE(runUntil(session, [&] { return level->rapidmissed == 1; }, 21.0)) << c.name;
        } else {
            session.wait(0.5);
        }
        for (std::size_t k = 0; k < c.differences.size(); ++k) {
            if (k > 0 || c.runOut) {
                session.wait(c.gap);
            }
            EXPECT_EQ(levelscenevar, 1 - int(k == 0 && !c.runOut)) << c.name << ", tap " << k;
            EXPECT_EQ(hintactive, levelscenevar) << c.name << ", tap " << k;
            tapOn(session, level->Mark_Icon_Up[c.differences[k]]);
        }
        EXPECT_EQ(level->rapidfound, c.won) << c.name;
        EXPECT_EQ(level->rapidmissed, c.lost) << c.name;
        EXPECT_EQ(findobject, 1) << c.name;
        EXPECT_EQ(healthmanage, 3) << c.name;
        EXPECT_EQ(effectTimes(session, "coloring_selected.mp3").size(), std::size_t(c.won)) << c.name;
        for (std::size_t k = c.won; k < c.differences.size(); ++k) {
            EXPECT_FALSE(level->Mark_Icon_Up[c.differences[k]]->isVisible()) << c.name << ", tap " << k;
        }

        // The round banner and the top slots agree: round 2 comes next, slot 1 shows how round 1 ended.
        ASSERT_TRUE(runToRound(session, *level, 2)) << c.name;
        EXPECT_EQ(level->Difference_Round_02->getFileName(), "Difference_Round_02.png") << c.name;
        EXPECT_EQ(level->rapidrushclose[1]->isVisible(), c.lost == 1) << c.name;
        EXPECT_FALSE(level->Icon_020[1]->isVisible()) << c.name;
        EXPECT_TRUE(level->Icon_020[2]->isVisible()) << c.name;
        EXPECT_EQ(level->Numeric_Sequence_0->getFileName(), "Numeric_Sequence_1.png") << c.name;
    }
}

// Catches a pause taken between a find and the next banner reopening play at its resume, so the
// round just won could be won again before the next one starts.
TEST(RapidRound, PauseAfterAFindKeepsPlayClosedUntilTheNextRound) {
    LevelPlayer player(12);
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    ASSERT_TRUE(runToRound(session, *level, 1));
    tapOn(session, level->Mark_Icon_Up[1]);
    const double found = session.now();
    session.wait(0.5);
    const double pausedAt = session.now();
    player.tapNode("Pause_Icon");
    session.wait(4.0);
    const double resumedAt = session.now();
    player.tapNode("Retry_Button");
    EXPECT_EQ(levelscenevar, 1);
    tapOn(session, level->Mark_Icon_Up[2]);
    EXPECT_FALSE(level->Mark_Icon_Up[2]->isVisible());
    EXPECT_EQ(level->rapidfound, 1);

    // The next round opens 3.5 s of play after the find; the pause does not count.
    ASSERT_TRUE(runToRound(session, *level, 2));
    EXPECT_NEAR(session.now(), found + 3.5 + (resumedAt - pausedAt), 2 * kFrame);
    EXPECT_EQ(findobject, 1);
}

// Catches ratings set at the wrong change of round or from the wrong count, and outcomes that
// ignore the at-most-three-lost rule or come at the wrong moment.
TEST_P(RapidRating, RatesByRoundsWonAndDecidesTwoSecondsAfterTheSeventh) {
    const RatingCase c = GetParam();
    // The rating an earlier level left must not leak into this one.
    LevelPlayer player(c.level, {{"starmanage", "3"}});
    SimSession& session = player.session();
    SimpleLevel* level = &player.play();
    const double ended = playRounds(session, *level, c.rounds);
    session.wait(2.5);
    const std::string overlay = c.won ? "LevelComplate" : "LevelFailed";
    EXPECT_NEAR(overlayTime(session, overlay), ended + 2.0, 1e-3);
    EXPECT_EQ(childrenOf<LevelComplate>(level).size(), c.won ? 1u : 0u);
    EXPECT_EQ(childrenOf<LevelFailed>(level).size(), c.won ? 0u : 1u);
    if (c.won) {
        EXPECT_EQ(starmanage, c.stars);
    }
}

INSTANTIATE_TEST_SUITE_P(ByRounds, RapidRating,
                         testing::Values(RatingCase{12, "WWWWWWL", true, 3}, RatingCase{12, "WWLWWLW", true, 1},
                                         RatingCase{12, "WWWLLLW", true, 1}, RatingCase{12, "LLLLWWW", false, 0},
                                         RatingCase{32, "WLWWWWW", true, 2}, RatingCase{32, "LWLWLWL", false, 0}));
