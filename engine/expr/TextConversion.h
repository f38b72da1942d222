// TextConversion.h: the platform's typed text conversions that expressions use: a number
// literal, the position and length of COPY, the condition of IF, and STRTODATE / STRTOTIME.
// Each failure is an EConvertError with the platform's text.
//
//   textToFloat    [blanks][sign]digits[sep digits][e|E[sign]digits][blanks], where sep is the
//                  locale's decimal separator and at least one digit comes before the exponent;
//                  no thousands separators. "'%s' is not a valid floating point value"
//   textToInteger  [blanks][sign]digits[blanks] within 32 bits. "'%s' is not a valid integer
//                  value"
//   textToDate     a date in the order of the locale's short date format, three numbers
//                  separated by its date separator, "/", "-" or "." (a first number of 3 or 4
//                  digits means year-month-day); no time. "'%s' is not a valid date"
//   textToTime     h:mm[:ss] with an optional AM/PM; a text that names a day other than day 0
//                  is refused. "'%s' is not a valid time"
// Dates and times are read by the platform's variant conversion, so they accept exactly what
// every other date text of the process accepts.
//
// Not here: a String operand of arithmetic, which follows the looser variant rules
// (ValueConversion.h).
#pragma once

#include "engine/expr/Value.h"

#include <cstdint>
#include <string_view>

namespace orvane {

double textToFloat(std::string_view text);
std::int32_t textToInteger(std::string_view text);
DateTime textToDate(std::string_view text);
DateTime textToTime(std::string_view text);

}  // namespace orvane
