// CalendarTest.cpp: leap years, month lengths, the day numbers of known dates on both sides of
// day 0, dates around every month end, and date values with a time of day.
#include "platform/text/Calendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvane::text {

// gtest finds PrintTo through argument-dependent lookup, so it must sit in CalendarDate's
// namespace and not in the anonymous one below. Failure messages then show dates as year-month-day
// instead of raw bytes.
void PrintTo(const CalendarDate& date, std::ostream* out) {
    *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // The rows follow the Gregorian rule: every fourth year is leap, except a century year not
    // divisible by 400. So 1900 and 2100 are not leap and 1600 and 2000 are. Year 0 and negative
    // years keep the same rule, which makes -4 and -400 leap but -1 and -100 not.
    const Case cases[] = {
        {1900, false}, {2000, true},  {2024, true}, {2023, false}, {2100, false},
        {1600, true},  {1700, false}, {100, false}, {104, true},   {9996, true},
        {0, true},     {-1, false},   {-4, true},   {-100, false}, {-400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(isLeapYear(c.year), c.leap);
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29u : 28u);
    }
    const unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (unsigned month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(daysInMonth(2023, month), lengths[month - 1]);
    }
}

TEST(Calendar, DayNumbersOfKnownDates) {
    struct Case {
        CalendarDate date;
        std::int64_t dayNumber;
        unsigned dayOfWeek;  // 0 Sunday
    };
    // Day 0 is 1899-12-30 and weekdays count from Sunday as 0, so day 0 is a Saturday (6). Tracing
    // the 1900 rows: 31 December is 1, 1 January is 2, 28 February is 2 + 58 = 60, and 1 March is
    // 61 because 1900 has no 29 February. Each row is checked in both directions and for its
    // weekday.
    const Case cases[] = {
        {{1899, 12, 30}, 0, 6},         {{1899, 12, 31}, 1, 0},
        {{1900, 1, 1}, 2, 1},           {{1899, 12, 29}, -1, 5},
        {{1900, 2, 28}, 60, 3},         {{1900, 3, 1}, 61, 4},  // 1900 has no 29 February
        {{1970, 1, 1}, 25569, 4},       {{2000, 2, 29}, 36585, 2},
        {{2024, 12, 31}, 45657, 2},     {{1800, 1, 1}, -36522, 3},
        {{1600, 2, 29}, -109512, 2},    {{100, 1, 1}, -657434, 5},
        {{9999, 12, 31}, 2958465, 5},   {{1, 1, 1}, -693593, 1},
        {{0, 1, 1}, -693959, 6},        {{-32767, 1, 1}, -12661859, 6},
        {{32767, 12, 31}, 11274306, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(dayNumberOf(c.date), c.dayNumber);
        EXPECT_EQ(dateOfDayNumber(c.dayNumber), c.date);
        EXPECT_EQ(dayOfWeek(c.dayNumber), c.dayOfWeek);
    }
}

TEST(Calendar, MonthEndsRoundTripAndTheNextDayStartsTheNextMonth) {
    // The years straddle century and leap boundaries. The 12th month of -1 also tests the step
    // into year 0, and December of 9999 the step into 10000.
    for (const int year : {-1, 0, 100, 1600, 1899, 1900, 2000, 2023, 2024, 9999}) {
        for (unsigned month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            const CalendarDate last{year, month, daysInMonth(year, month)};
            const CalendarDate next{month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1};
            const std::int64_t dayNumber = dayNumberOf(last);
            EXPECT_EQ(dateOfDayNumber(dayNumber), last);
            EXPECT_EQ(dayNumberOf(next), dayNumber + 1);
            EXPECT_EQ(dateOfDayNumber(dayNumber + 1), next);
            EXPECT_EQ(dayOfWeek(dayNumber + 1), (dayOfWeek(dayNumber) + 1) % 7);
        }
    }
}

TEST(Calendar, DateValuesCountTheTimeForwardFromMidnightOnBothSidesOfDayZero) {
    struct Case {
        std::int64_t dayNumber;
        double timeOfDay;
        double value;
    };
    // A value is always dayNumber + timeOfDay, with the time added forward even on negative days:
    // day -1 at 06:00 is -1 + 0.25 = -1.25, not -0.75.
    const Case cases[] = {
        {0, 0.0, 0.0},   {1, 0.75, 1.75},   {0, 0.5, 0.5},         {-1, 0.25, -1.25},
        {-2, 0.0, -2.0}, {-1, 0.75, -1.75}, {45000, 0.5, 45000.5}, {-657434, 0.5, -657434.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dateValueOf(c.dayNumber, c.timeOfDay), c.value);
        const DayAndTime split = splitDateValue(c.value);
        EXPECT_EQ(split.dayNumber, c.dayNumber);
        EXPECT_EQ(split.timeOfDay, c.timeOfDay);
    }
    // Just before day 0 the value is still day 0: -0.25 is 30 December 1899, 06:00.
    const DayAndTime nearZero = splitDateValue(-0.25);
    // As with -1.25 splitting into day -1 and 0.25, the day is the whole part taken toward zero
    // and the time is the size of the fraction. So -0.25 gives day 0 and 0.25, just as 0.25 does.
    EXPECT_EQ(nearZero.dayNumber, 0);
    EXPECT_EQ(nearZero.timeOfDay, 0.25);
}

}  // namespace
}  // namespace orvane::text
