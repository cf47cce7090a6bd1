/*
 * Keeps the daily puzzle's record in the settings store. saveDailyWin is the whole path: read and
 * repair the record, apply the win to a copy, write back what differs. The rules in between are
 * pure functions of a record and a date, so they need neither a store nor a clock.
 */
#include "state/DailyProgress.h"

#include <algorithm>

namespace {
// These names are the saved format; renaming one makes existing players' values unreadable.
constexpr const char* kLastKey = "DailyLast";
constexpr const char* kStreakKey = "DailyStreak";
constexpr const char* kBestKey = "DailyBest";
constexpr const char* kStarsKey = "DailyStars";
constexpr const char* kSecondsKey = "DailySeconds";
}  // namespace

DailyRecord readDailyRecord(const engine::Settings& store) {
    DailyRecord r;
    if (store.hasKey(kLastKey)) r.last = unpackDate(store.getIntegerForKey(kLastKey, 0));
    // A saved win implies a streak of at least 1, so a missing or too small value becomes 1;
    // without a valid date it is 0.
    r.streak = r.last ? std::clamp(store.getIntegerForKey(kStreakKey, 1), 1, kMaxDailyStreak) : 0;
    r.best = std::max(r.streak, std::clamp(store.getIntegerForKey(kBestKey, 0), 0, kMaxDailyStreak));
    r.stars = r.last ? std::clamp(store.getIntegerForKey(kStarsKey, 1), 1, 3) : 0;
    r.seconds = r.last ? std::clamp(store.getIntegerForKey(kSecondsKey, 0), 0, kDailySecondsLimit) : 0;
    return r;
}

DailyRecord recordAfterWin(const DailyRecord& record, const CalendarDate& date, int stars, int seconds) {
    if (!isRealDate(date)) return record;
    const long long day = dayNumberOf(date);
    DailyRecord r = record;
    if (record.last) {
        const long long last = dayNumberOf(*record.last);
        // Covers both a repeated win on the same day and an earlier date.
        if (day <= last) return record;
        // With a streak of 4 ending on 2027-01-31, a win on 02-01 gives 5 and one on 02-02 gives
        // 1.
        r.streak = day == last + 1 ? std::min(record.streak + 1, kMaxDailyStreak) : 1;
    } else {
        r.streak = 1;
    }
    r.last = date;
    r.best = std::max(record.best, r.streak);
    r.stars = std::clamp(stars, 1, 3);
    r.seconds = std::clamp(seconds, 0, kDailySecondsLimit);
    return r;
}

void saveDailyRecord(engine::Settings& store, const DailyRecord& record) {
    if (!record.last) return;
    const auto put = [&store](const char* key, int value) {
        // The hasKey test matters for a value of 0, which would otherwise equal the default and
        // never be stored.
        if (!store.hasKey(key) || store.getIntegerForKey(key, 0) != value) store.setIntegerForKey(key, value);
    };
    put(kLastKey, packedDate(*record.last));
    put(kStreakKey, record.streak);
    put(kBestKey, record.best);
    put(kStarsKey, record.stars);
    put(kSecondsKey, record.seconds);
}

void saveDailyWin(engine::Settings& store, const CalendarDate& date, int stars, int seconds) {
    saveDailyRecord(store, recordAfterWin(readDailyRecord(store), date, stars, seconds));
}

bool wonOn(const DailyRecord& record, const CalendarDate& date) { return record.last && *record.last == date; }

int streakOn(const DailyRecord& record, const CalendarDate& date) {
    if (!record.last) return 0;
    // A lapsed streak only reads as 0 here; the saved number stays until the next win replaces it.
    return dayNumberOf(date) <= dayNumberOf(*record.last) + 1 ? record.streak : 0;
}
