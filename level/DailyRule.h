// The fixed rule that turns a date into today's puzzle: one of the fifty scenes and seven of
// its pool's candidates. It never changes between builds: integer arithmetic on the date's
// day number alone, so every platform and processor picks the same.
//
//   n      = days since 1970-01-01
//   scene  = 1 + (17 n mod 50)              consecutive dates 17 scenes apart, a scene every 50 days
//   seed   = n + 0x5D41402ABC4B2A76         (two's complement, 64 bits)
//   draws  = splitmix64 from seed: x += 0x9E3779B97F4A7C15; z = x;
//            z = (z ^ z>>30) * 0xBF58476D1CE4E5B9; z = (z ^ z>>27) * 0x94D049BB133111EB; z ^ z>>31
//   picks  = the first seven of 1..24 shuffled by Fisher-Yates from the top:
//            for i = 24 down to 18: swap slot i with slot 1 + (draw mod i); slot i is the next pick
#pragma once

#include <array>

#include "level/DailyPoolFiles.h"
#include "state/CalendarDate.h"

struct DailyChoice {
    int scene = 1;                                   // 1..50
    std::array<int, kDailyDifferences> differences{};  // candidate numbers 1..24, in pick order
    bool operator==(const DailyChoice&) const = default;
};

DailyChoice dailyChoiceFor(const CalendarDate& date);
