/*
 * Formats a day's result as plain text, with the time part usable alone.
 */
#include "screens/DailyShareLine.h"

#include <algorithm>
#include <cstdio>

std::string clockText(int seconds) {
    // Negative times become 0:00. Minutes run on past an hour, so 3725 gives 62:05.
    seconds = std::max(0, seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string dailyShareLine(const CalendarDate& date, int stars, int seconds) {
    std::string line = "Quilmore " + isoDate(date) + " ";
    for (int k = 1; k <= 3; ++k) line += k <= stars ? "\u2605" : "\u2606";
    return line + " " + clockText(seconds);
}
