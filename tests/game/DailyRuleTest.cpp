// The calendar arithmetic, the fixed date rule of today's puzzle and the streak's rules: exact
// tables, since a change to any of them changes every player's puzzle or record.
#include <gtest/gtest.h>

#include <set>

#include "engine/Settings.h"
#include "level/DailyRule.h"
#include "state/CalendarDate.h"
#include "state/DailyProgress.h"

namespace {

// Dates and their day numbers both ways, leap days and the calendar's ends included.
TEST(CalendarDate, DayNumbersRoundTrip) {
    struct Case {
        CalendarDate date;
        long long day;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},         {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017},
        {{1900, 3, 1}, -25508},  {{2027, 1, 3}, 20821},        {{1, 1, 1}, -719162},   {{9999, 12, 31}, 2932896},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumberOf(c.date), c.day) << isoDate(c.date);
        EXPECT_EQ(dateOfDayNumber(c.day), c.date) << c.day;
    }
}

// Only dates that exist, written exactly, are taken; packed dates the same.
TEST(CalendarDate, RefusesDatesThatDoNotExist) {
    for (const char* text : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-04-31", "2027-00-10", "0000-01-01",
                             "2027-1-03", "2027-01-03x", " 2027-01-03", "2027/01/03", ""})
        EXPECT_FALSE(parseIsoDate(text)) << text;
    EXPECT_EQ(parseIsoDate("2028-02-29"), (CalendarDate{2028, 2, 29}));
    for (long long packed : {20270230LL, 20271301LL, 0LL, -20270103LL, 100000101LL, 1231LL})
        EXPECT_FALSE(unpackDate(packed)) << packed;
    EXPECT_EQ(unpackDate(20270103), (CalendarDate{2027, 1, 3}));
}

// The rule's picks for fixed dates: the documented arithmetic, kept for ever.
TEST(DailyRule, PicksTheDocumentedSceneAndCandidates) {
    struct Case {
        CalendarDate date;
        DailyChoice choice;
    };
    const Case cases[] = {
        {{1970, 1, 1}, {1, {1, 23, 9, 13, 14, 20, 11}}},
        {{2000, 2, 29}, {23, {23, 24, 9, 17, 13, 1, 3}}},
        {{2026, 12, 31}, {7, {19, 4, 14, 10, 13, 21, 17}}},
        {{2027, 1, 1}, {24, {17, 19, 4, 12, 7, 2, 11}}},
        {{2027, 1, 3}, {8, {13, 6, 12, 11, 22, 14, 8}}},
        {{2027, 1, 4}, {25, {10, 4, 9, 7, 1, 8, 5}}},
        {{2028, 2, 29}, {32, {12, 16, 19, 24, 3, 18, 10}}},
        {{2100, 3, 1}, {48, {21, 11, 13, 5, 10, 14, 6}}},
        {{1, 1, 1}, {47, {22, 13, 19, 15, 2, 4, 10}}},
        {{9999, 12, 31}, {33, {13, 12, 15, 10, 23, 22, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(dailyChoiceFor(c.date), c.choice) << isoDate(c.date);
}

// Over a century every date has seven distinct candidates of the pool and a scene other than
// the day before's.
TEST(DailyRule, ConsecutiveDatesGiveDifferentPuzzles) {
    DailyChoice before = dailyChoiceFor({2026, 12, 31});
    for (long long n = dayNumberOf({2027, 1, 1}); n <= dayNumberOf({2126, 12, 31}); ++n) {
        const DailyChoice choice = dailyChoiceFor(dateOfDayNumber(n));
        ASSERT_NE(choice.scene, before.scene) << isoDate(dateOfDayNumber(n));
        ASSERT_GE(choice.scene, 1);
        ASSERT_LE(choice.scene, 50);
        const std::set<int> ids(choice.differences.begin(), choice.differences.end());
        ASSERT_EQ(ids.size(), 7u) << isoDate(dateOfDayNumber(n));
        ASSERT_GE(*ids.begin(), 1);
        ASSERT_LE(*ids.rbegin(), kDailyPoolSize);
        before = choice;
    }
}

// The streak after a win, from every kind of saved record and clock.
TEST(DailyRecord, AWinMovesTheStreakByTheDatesAlone) {
    const CalendarDate jan3{2027, 1, 3};
    struct Case {
        const char* what;
        DailyRecord before;
        CalendarDate won;
        std::optional<CalendarDate> last;
        int streak, best;
    };
    const Case cases[] = {
        {"first win", {}, jan3, jan3, 1, 1},
        {"the next day", {CalendarDate{2027, 1, 2}, 4, 6, 3, 40}, jan3, jan3, 5, 6},
        {"a new best", {CalendarDate{2027, 1, 2}, 6, 6, 3, 40}, jan3, jan3, 7, 7},
        {"over the new year", {CalendarDate{2026, 12, 31}, 2, 2, 3, 40}, {2027, 1, 1}, CalendarDate{2027, 1, 1}, 3, 3},
        {"a day skipped", {CalendarDate{2027, 1, 1}, 4, 9, 3, 40}, jan3, jan3, 1, 9},
        {"the same day again", {jan3, 4, 9, 2, 50}, jan3, jan3, 4, 9},
        {"clock set back", {jan3, 4, 9, 2, 50}, {2026, 6, 1}, jan3, 4, 9},
        {"clock forward by years", {jan3, 4, 9, 2, 50}, {2035, 5, 5}, CalendarDate{2035, 5, 5}, 1, 9},
    };
    for (const Case& c : cases) {
        const DailyRecord after = recordAfterWin(c.before, c.won, 3, 41);
        EXPECT_EQ(after.last, c.last) << c.what;
        EXPECT_EQ(after.streak, c.streak) << c.what;
        EXPECT_EQ(after.best, c.best) << c.what;
    }
}

// The streak shown on a date: it lives while the last win is today or yesterday (or the clock
// is behind it), and is 0 once a day is missed.
TEST(DailyRecord, TheStreakShownEndsOnceADayIsMissed) {
    const DailyRecord record{CalendarDate{2027, 1, 3}, 5, 8, 3, 41};
    EXPECT_EQ(streakOn(record, {2027, 1, 3}), 5);
    EXPECT_EQ(streakOn(record, {2027, 1, 4}), 5);
    EXPECT_EQ(streakOn(record, {2027, 1, 5}), 0);
    EXPECT_EQ(streakOn(record, {2026, 1, 1}), 5);
    EXPECT_EQ(streakOn(DailyRecord{}, {2027, 1, 3}), 0);
}

// Hand-written values read within their ranges: a date that does not exist is no win, the
// best never below the streak, nothing out of range.
TEST(DailyRecord, ReadsHandWrittenValuesSensibly) {
    struct Case {
        int last, streak, best;
        bool won;
        int readStreak, readBest;
    };
    const Case cases[] = {
        {20270103, 3, 5, true, 3, 5},
        {20270230, 3, 5, false, 0, 5},
        {20270103, -4, 2, true, 1, 2},
        {20270103, 9, 2, true, 9, 9},
        {20270103, 2000000000, -1, true, kMaxDailyStreak, kMaxDailyStreak},
        {-1, 3, 5, false, 0, 5},
    };
    for (const Case& c : cases) {
        engine::Settings::setBackend(engine::createMemorySettingsBackend());
        engine::Settings& store = *engine::Settings::getInstance();
        store.setIntegerForKey("DailyLast", c.last);
        store.setIntegerForKey("DailyStreak", c.streak);
        store.setIntegerForKey("DailyBest", c.best);
        const DailyRecord r = readDailyRecord(store);
        EXPECT_EQ(r.last.has_value(), c.won) << c.last;
        EXPECT_EQ(r.streak, c.readStreak) << c.last << " " << c.streak;
        EXPECT_EQ(r.best, c.readBest) << c.last << " " << c.best;
    }
    engine::Settings::setBackend(nullptr);
}

}  // namespace
