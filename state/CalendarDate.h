// A day of the proleptic Gregorian calendar, as the device's clock gives the local date: its
// day number, its YYYYMMDD and YYYY-MM-DD forms. Integers only, so every machine agrees.
#pragma once

#include <optional>
#include <string>

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// Years the game accepts: a clock far outside them is treated as no date at all.
constexpr int kFirstCalendarYear = 1;
constexpr int kLastCalendarYear = 9999;

// True for a date that exists (2027-02-29 does not) within the years above.
bool isRealDate(const CalendarDate& date);
// Days since 1970-01-01 (negative before it).
long long dayNumberOf(const CalendarDate& date);
// The date of a day number.
CalendarDate dateOfDayNumber(long long dayNumber);
// 20270103 for 2027-01-03.
int packedDate(const CalendarDate& date);
// The date of a packed YYYYMMDD, when it exists.
std::optional<CalendarDate> unpackDate(long long packed);
// "2027-01-03".
std::string isoDate(const CalendarDate& date);
// A real date written exactly as YYYY-MM-DD.
std::optional<CalendarDate> parseIsoDate(const std::string& text);
