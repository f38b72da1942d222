// ValueText.h: the text form of a Value, as STR, COPY and IF of expressions and every other
// place that turns a value into text see it.
//
//   Empty, Null   the empty string
//   Boolean       "True" / "False"
//   Byte, Integer decimal digits ("-42")
//   Double        the general form: at most 15 significant digits, trailing zeros dropped,
//                 the locale's decimal separator; exponent form ("1E20", "1.5E-7") for
//                 numbers from 1E15 up and below 1E-4; "NAN", "INF", "-INF"
//   Currency      up to four decimals, trailing zeros dropped ("1.5", "-3")
//   Date          the locale's short date format and long time format; a whole day shows the
//                 date only, day 0 (30 December 1899) the time only
//   String        itself
//
// Separators and formats come from orvane::text::currentLocaleSettings() at the moment of the
// call.
//
// Not here: reading text back (TextConversion.h), the display formats of report objects.
#pragma once

#include "engine/expr/Value.h"

#include <string>

namespace orvane {

std::string valueText(const Value& value);

std::string realText(double value);
std::string currencyText(Currency amount);
// Throws EConvertError for a date outside 1 January 100 to 31 December 9999.
std::string dateTimeText(DateTime date);

}  // namespace orvane
