// Calendar.h: the platform's day numbers and the calendar dates they stand for.
//
// A date value counts days from 30 December 1899 (day 0, a Saturday) in the proleptic
// Gregorian calendar; its fraction is the time of day. Before day 0 the fraction still counts
// forward from midnight, so the time moves the value away from zero: -1.25 is 29 December
// 1899, 06:00, and 1.75 is 31 December 1899, 18:00. Every layer that turns dates into numbers
// (the database values, the variant conversions, the engine's date masks) counts this way.
//
// Years run from -32767 to 32767, those std::chrono::year holds (day numbers -12661859 to
// 11274306); callers refuse dates outside the range they accept before they ask. Dates handed
// in must exist (month 1 to 12, day within the month).
//
// Not here: dates as text (platform/com's variant conversion, the engine's format masks), the
// range of dates each conversion accepts, and how a caller rounds the time of day.
#pragma once

#include <cstdint>

namespace orvane::text {

struct CalendarDate {
    int year = 1899;
    unsigned month = 12;  // 1 to 12
    unsigned day = 30;    // 1 to 31

    bool operator==(const CalendarDate&) const = default;
};

// True for the leap years of the Gregorian calendar: every fourth year, but of the full
// centuries only every fourth (2000 is one, 1900 is not).
bool isLeapYear(int year) noexcept;

// 28 to 31: the days of `month` (1 to 12) in `year`.
unsigned daysInMonth(int year, unsigned month) noexcept;

// The day number of a date, and the date of a day number.
std::int64_t dayNumberOf(CalendarDate date) noexcept;
CalendarDate dateOfDayNumber(std::int64_t dayNumber) noexcept;

// 0 (Sunday) to 6 (Saturday).
unsigned dayOfWeek(std::int64_t dayNumber) noexcept;

// A day number and a time of day (0 <= timeOfDay < 1, in days) as one date value.
double dateValueOf(std::int64_t dayNumber, double timeOfDay) noexcept;

// The day number and the time of day of a finite date value, the inverse of dateValueOf; the
// time is left unrounded for the caller to round to its own unit.
struct DayAndTime {
    std::int64_t dayNumber = 0;
    double timeOfDay = 0.0;
};
DayAndTime splitDateValue(double date) noexcept;

}  // namespace orvane::text
