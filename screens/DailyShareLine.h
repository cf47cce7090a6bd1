// The one line a player shares about a day's result: "Quilmore 2027-01-03 ★★☆ 0:41".
#pragma once

#include <string>

#include "state/CalendarDate.h"

// stars 1..3 as filled stars, the rest empty; seconds as m:ss.
std::string dailyShareLine(const CalendarDate& date, int stars, int seconds);
// seconds as m:ss ("0:41", "1:30").
std::string clockText(int seconds);
