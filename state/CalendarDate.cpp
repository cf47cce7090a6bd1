/*
 * Converts dates between year-month-day, a running day count, a packed integer and ISO text. The
 * day count makes "the next day" a plain +1 across month and year ends. dayNumberOf and
 * dateOfDayNumber are inverses that share the same March-based year, while both parsers pass their
 * result through isRealDate before returning it.
 */
#include "state/CalendarDate.h"

#include <cstdio>

namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1..12, as it indexes the table; isRealDate tests the month before calling this.
int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Floor division, as the era arithmetic below needs for days before year 0.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool isRealDate(const CalendarDate& date) {
    return date.year >= kFirstCalendarYear && date.year <= kLastCalendarYear && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

// Counted in 400-year eras of 146097 days from 0000-03-01, so leap days fall at an era's end.
long long dayNumberOf(const CalendarDate& date) {
    // January and February count as the end of the previous year, which puts the leap day last.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = floorDiv(y, 400);
    const long long yearOfEra = y - era * 400;
    const long long m = date.month;
    // (153 * m + 2) / 5 gives the days before month m counted from March as 0: April 31, May 61,
    // January 306.
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For that date era is 4 and dayOfEra
    // 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDayNumber(long long dayNumber) {
    const long long z = dayNumber + 719468;
    const long long era = floorDiv(z, 146097);
    const long long dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. On an era's last day, 146096 -
    // 100 + 4 - 1 = 145999 gives year 399; without the final term it would be 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {int(year), month, day};
}

int packedDate(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

std::optional<CalendarDate> unpackDate(long long packed) {
    if (packed <= 0) return std::nullopt;
    const CalendarDate date{int(packed / 10000 % 100000), int(packed / 100 % 100), int(packed % 100)};
    // The full year is tested as well, because the % 100000 above would let 1000020270103 pass as
    // 2027-01-03.
    if (packed / 10000 > kLastCalendarYear || !isRealDate(date)) return std::nullopt;
    return date;
}

std::string isoDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> parseIsoDate(const std::string& text) {
    // The length check comes first, so the fixed positions read below are within the text;
    // "2027-1-3" fails here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < lengths[p]; ++i) {
            const char c = text[std::size_t(starts[p] + i)];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    const CalendarDate date{parts[0], parts[1], parts[2]};
    if (!isRealDate(date)) return std::nullopt;
    return date;
}
