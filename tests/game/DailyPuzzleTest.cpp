// Today's puzzle played through the simulator as a player plays it: the main menu's button,
// the day's screen, the puzzle as a plain level, the saved streak across dates, a won day's
// result and its share line, a loss retried on the same day.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Label.h"
#include "level/DailyPuzzle.h"
#include "level/SimpleLevel.h"
#include "screens/DailyScene.h"
#include "screens/DailyShareLine.h"
#include "screens/LevelComplate.h"
#include "state/DailyProgress.h"
#include "state/GameState.h"
#include "tests/support/Nodes.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"
#include "tools/sim/SimSession.h"

namespace {

class DailyPuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::filesystem::path(::testing::TempDir()) /
                   (std::string("daily-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(settings);
    }
    void TearDown() override { std::filesystem::remove(settings); }

    // A fresh run of the game on date, on the main menu, its settings kept in one file.
    std::unique_ptr<SimSession> onDate(const std::string& date) {
        SimOptions options;
        options.assets = QUILMORE_ASSET_DIR;
        options.settingsFile = settings.string();
        options.startClass = "MainScene";
        options.date = parseIsoDate(date);
        auto session = std::make_unique<SimSession>(options);
        std::string error;
        EXPECT_TRUE(session->start(&error)) << error;
        session->wait(1.0);
        return session;
    }

    static void tapNamed(SimSession& session, const std::string& name) {
        engine::Node* node = session.findNode(name);
        ASSERT_NE(node, nullptr) << name << " is not on the screen";
        tapOn(session, node);
        session.wait(0.5);
    }

    // From the main menu into the day's puzzle, until play opens.
    static SimpleLevel& openPuzzle(SimSession& session) {
        tapNamed(session, "dailyButton");
        EXPECT_EQ(session.sceneName(), "DailyScene");
        tapNamed(session, "dailyPlayButton");
        auto* level = runningLayer<SimpleLevel>(session);
        EXPECT_NE(level, nullptr);
        for (int frame = 0; frame < 600 && levelscenevar != 0; ++frame) session.frame();
        return *level;
    }

    // Finds all seven where the day's markers are, and waits for the result.
    static void winPuzzle(SimSession& session) {
        SimpleLevel& level = openPuzzle(session);
        for (int i = 1; i <= 7; ++i) {
            tapOn(session, level.Mark_Icon_Up[i]);
            session.wait(0.6);
        }
        session.wait(3.0);
    }

    void winOn(const std::string& date) {
        auto session = onDate(date);
        winPuzzle(*session);
        ASSERT_EQ(overlaysShown(*session), std::vector<std::string>{"LevelComplate"});
    }

    std::filesystem::path settings;
};

// The button opens the day's screen, whose play button starts the date's puzzle as a plain
// level: its composed picture, the date's markers, the 1:30 clock, no mode opening.
TEST_F(DailyPuzzleTest, TheButtonStartsTheDatesPuzzleAsAPlainLevel) {
    auto session = onDate("2027-01-03");
    SimpleLevel& level = openPuzzle(*session);
    const DailyPuzzle* daily = runningDailyPuzzle();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(levelbgnumber, daily->choice.scene);
    EXPECT_EQ(pictureOf(level.levelbg), "Daily_2027-01-03.png");
    EXPECT_EQ(level.minute, 1);
    EXPECT_EQ(level.computermode + level.rapidmode, 0);
    const nlohmann::ordered_json dump = session->dump();
    EXPECT_EQ(dump["level"]["daily"]["date"], "2027-01-03");
    EXPECT_EQ(dump["level"]["daily"]["scene"], daily->choice.scene);
    EXPECT_EQ(dump["level"]["daily"]["differences"].size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        const LayoutPoint a = daily->layout.differences[std::size_t(i - 1)].a;
        EXPECT_EQ(level.Mark_Icon_Up[i]->getPosition(), engine::Vec2(float(a.x), float(a.y))) << i;
    }
}

// A win saves the day's record; the next date's win raises the streak; a date skipped starts
// it again at 1 and keeps the best.
TEST_F(DailyPuzzleTest, WinsOnConsecutiveDatesMakeAStreakAndASkippedDateEndsIt) {
    struct Step {
        const char* date;
        int last, streak, best;
    };
    const Step steps[] = {
        {"2027-01-03", 20270103, 1, 1},
        {"2027-01-04", 20270104, 2, 2},
        {"2027-01-06", 20270106, 1, 2},
    };
    for (const Step& step : steps) {
        auto session = onDate(step.date);
        winPuzzle(*session);
        EXPECT_EQ(storedValues(*session, "DailyLast"), std::vector<int>{step.last}) << step.date;
        EXPECT_EQ(storedValues(*session, "DailyStreak").back(), step.streak) << step.date;
        EXPECT_EQ(readDailyRecord(*engine::Settings::getInstance()).best, step.best) << step.date;
        // A daily win opens no level and rates none.
        EXPECT_TRUE(storedValues(*session, "LevelnumberString").empty());
        EXPECT_TRUE(storedValues(*session, "LevelStars_" + std::to_string(levelbgnumber)).empty());
    }
}

// The win's panel shows the streak and best where the next level would be, and shares the
// win's own line.
TEST_F(DailyPuzzleTest, AWinShowsTheStreakAndSharesTheResult) {
    winOn("2027-01-03");
    auto session = onDate("2027-01-04");
    winPuzzle(*session);
    auto* complete = dynamic_cast<LevelComplate*>(childNamed(runningLayer<SimpleLevel>(*session), "LevelComplate"));
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->nextButton->isVisible());
    ASSERT_NE(complete->shareButton, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(session->findNode("streakLabel"))->getString(), "2");
    EXPECT_EQ(dynamic_cast<engine::Label*>(session->findNode("bestLabel"))->getString(), "2");
    tapNamed(*session, "shareButton");
    const DailyRecord record = readDailyRecord(*engine::Settings::getInstance());
    const auto shares = session->events("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["text"], dailyShareLine({2027, 1, 4}, record.stars, record.seconds));
    EXPECT_EQ(record.stars, starmanage);
}

// A won day opens its result, not a new puzzle: the stars, the streak, and a share button whose
// line is the date, the stars and the time.
TEST_F(DailyPuzzleTest, AWonDayShowsItsResultAgainAndSharesIt) {
    winOn("2027-01-03");
    auto session = onDate("2027-01-03");
    tapNamed(*session, "dailyButton");
    auto* screen = runningLayer<DailyScene>(*session);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dailyPlayButton, nullptr);
    EXPECT_EQ(screen->streakLabel->getString(), "1");
    const DailyRecord record = readDailyRecord(*engine::Settings::getInstance());
    EXPECT_EQ(screen->timeLabel->getString(), clockText(record.seconds));
    tapNamed(*session, "shareButton");
    const auto shares = session->events("share");
    ASSERT_EQ(shares.size(), 1u);
    std::string stars;
    for (int k = 1; k <= 3; ++k) stars += k <= record.stars ? "\u2605" : "\u2606";
    EXPECT_EQ(shares[0]["text"], "Quilmore 2027-01-03 " + stars + " " + clockText(record.seconds));
}

// A loss leaves the day open: its try-again button plays the same puzzle again.
TEST_F(DailyPuzzleTest, ALossCanBeRetriedTheSameDay) {
    auto session = onDate("2027-01-03");
    openPuzzle(*session);
    session->wait(95.0);
    ASSERT_EQ(overlaysShown(*session), std::vector<std::string>{"LevelFailed"});
    EXPECT_TRUE(storedValues(*session, "DailyLast").empty());
    tapNamed(*session, "retryButton");
    session->wait(2.0);
    ASSERT_NE(runningLayer<SimpleLevel>(*session), nullptr);
    EXPECT_EQ(session->dump()["level"]["daily"]["date"], "2027-01-03");
}

}  // namespace
