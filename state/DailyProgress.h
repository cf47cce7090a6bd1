// Today's puzzle as saved: the last date won, the streak of consecutive dates won ending there,
// the best streak, and the last win's stars and seconds (so a won day shows its result again).
// Every read and write of these keys is here.
//
// Clocks: a win on the day after the last win adds to the streak, a win on the same day changes
// nothing, a win after a gap starts a new streak of 1. A win on a date before the last one (the
// clock set back) leaves the record as it is, so nothing saved is lost and the streak is not
// rebuilt from a wrong date. A saved date that does not exist reads as no win at all; the best
// streak is never lowered and is never below the streak.
#pragma once

#include <optional>

#include "engine/Settings.h"
#include "state/CalendarDate.h"

constexpr int kMaxDailyStreak = 3660000;  // more days than the calendar's years hold
constexpr int kDailySecondsLimit = 90;

struct DailyRecord {
    std::optional<CalendarDate> last;  // the last date won
    int streak = 0;
    int best = 0;
    int stars = 0;    // of the win on last, 1..3
    int seconds = 0;  // taken by that win, 0..90
};

DailyRecord readDailyRecord(const engine::Settings& store);
// The record after a win on date with stars in seconds.
DailyRecord recordAfterWin(const DailyRecord& record, const CalendarDate& date, int stars, int seconds);
// Writes the keys a win changes; nothing when the record equals the store's.
void saveDailyRecord(engine::Settings& store, const DailyRecord& record);
// Reads the record, applies a win on date and saves it.
void saveDailyWin(engine::Settings& store, const CalendarDate& date, int stars, int seconds);
// True when date is the last date won.
bool wonOn(const DailyRecord& record, const CalendarDate& date);
// The streak as it stands on date: the saved one while it can still go on (last won today or
// yesterday, or on a later date than the clock says), else 0.
int streakOn(const DailyRecord& record, const CalendarDate& date);
