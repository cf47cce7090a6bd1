/*
 * A single optional date, shared by both functions, decides whether the clock is read.
 */
#include "state/Today.h"

#include <ctime>

namespace {
std::optional<CalendarDate> gFixed;
}  // namespace

CalendarDate todaysDate() {
    if (gFixed) return *gFixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now != std::time_t(-1) && localtime_r(&now, &local)) {
        // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
        const CalendarDate date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
        if (isRealDate(date)) return date;
    }
    return {2000, 1, 1};
}

void fixTodaysDate(std::optional<CalendarDate> date) { gFixed = date; }
