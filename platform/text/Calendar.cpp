// Calendar.cpp: day numbers and calendar dates through std::chrono's civil calendar, counted
// from 30 December 1899 instead of chrono's 1 January 1970.
#include "platform/text/Calendar.h"

#include <chrono>
#include <cmath>

namespace orvane::text {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day 0 as a sys_days, so subtracting it from any civil date gives the platform's day number
// instead of chrono's 1970 count.
constexpr sys_days kDayZero{year{1899} / 12 / 30};

}  // namespace

bool isLeapYear(int calendarYear) noexcept { return year{calendarYear}.is_leap(); }

unsigned daysInMonth(int calendarYear, unsigned month) noexcept {
    // The last day of the month comes from chrono, which counts leap years: February 2024 gives
    // 29.
    const auto lastDay = year{calendarYear} / std::chrono::month{month} / std::chrono::last;
    return static_cast<unsigned>(lastDay.day());
}

std::int64_t dayNumberOf(CalendarDate date) noexcept {
    const year_month_day civil{year{date.year}, std::chrono::month{date.month},
                               std::chrono::day{date.day}};
    // 31 December 1899 gives 1, and 1 January 1900 gives 2.
    return (sys_days{civil} - kDayZero).count();
}

CalendarDate dateOfDayNumber(std::int64_t dayNumber) noexcept {
    const year_month_day civil{kDayZero + days{dayNumber}};
    return {static_cast<int>(civil.year()), static_cast<unsigned>(civil.month()),
            static_cast<unsigned>(civil.day())};
}

unsigned dayOfWeek(std::int64_t dayNumber) noexcept {
    // c_encoding counts 0 for Sunday, so day 0, a Saturday, gives 6.
    return std::chrono::weekday{kDayZero + days{dayNumber}}.c_encoding();
}

double dateValueOf(std::int64_t dayNumber, double timeOfDay) noexcept {
    const auto day = static_cast<double>(dayNumber);
    // Before day 0 the time is subtracted: day -1 at 0.25 gives -1.25.
    return dayNumber >= 0 ? day + timeOfDay : day - timeOfDay;
}

DayAndTime splitDateValue(double date) noexcept {
    // trunc rounds toward zero and fabs drops the sign: -1.25 splits into day -1 and time 0.25.
    const double whole = std::trunc(date);
    return {static_cast<std::int64_t>(whole), std::fabs(date - whole)};
}

}  // namespace orvane::text
