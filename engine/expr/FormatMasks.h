// FormatMasks.h: the number, date and edit masks through which FORMATFLOAT, FORMATDATETIME,
// FORMATTEXT, DAYOF, MONTHOF and YEAROF turn values into text; the mask part of the display
// formats (DisplayFormats.h), which render the values of report objects through them.
//
// Number masks ("#,##0.00", "0.0E+00", "0.00;(0.00);'zero'"):
//   0        a digit, always shown            #    a digit, shown only when significant
//   .        the decimal point, written as the locale's decimal separator (or the separator
//            the caller passes); with no digit after it ("##0.") no decimal part is written
//   ,        before the point: group thousands with the locale's thousands separator
//   E+ E-    scientific notation (E+ always writes the exponent's sign, E- only a minus);
//   e+ e-    the zeros after it give the exponent's least number of digits
//   '…' "…"  copied without the quotes       ;    separates the sections for positive,
//            negative and zero values (a negative value in the second section loses its sign)
//   other characters are copied as they stand. The value is rounded, halves away from zero,
//   to the places the mask shows, reading it to 15 significant digits first. An empty mask
//   gives the value's general text form.
//
// Date masks ("dd.mm.yyyy", "h:nn am/pm"; letters in any case):
//   d dd      day of month          ddd dddd    short and long day name
//   ddddd     short date format     dddddd      long date format
//   m mm      month (minutes right after an hour code)   mmm mmmm   short and long month name
//   yy yyyy   year in two / four digits   h hh   hour   n nn   minute   s ss   second
//   z zzz     milliseconds          t tt        short and long time format
//   c         short date, then the long time when the time is not midnight
//   am/pm a/p ampm   12-hour clock with "am"/"pm", "a"/"p" as written, or the locale's strings
//   / :       the locale's date and time separators;   '…' "…" copied without the quotes
//   other characters are copied. An empty mask is "c". Names and separators come from
//   orvane::text::currentLocaleSettings().
//
// Edit masks ("!(999) 000-0000;0; "): the first field is the mask proper, the second says
// whether literals are part of the text (0: they are not, so they are inserted here), the
// third is the blank written for a missing character. Data positions L l A a C c 0 9 # take the
// text's characters in turn (positions count code points); > and < switch to upper and lower
// case, <> back to as-is; \ makes the next character a literal; ! is accepted and ignored;
// / and : are the locale's separators; other characters are literals.
//
// Not here: the display-format descriptors of report objects, their predefined formats and the
// format suffix of bracketed expressions (DisplayFormats.h), the value's plain text form
// (ValueText.h).
#pragma once

#include "engine/expr/Value.h"

#include <string>
#include <string_view>

namespace orvane {

// The number `value` written with the number mask `mask`.
std::string formatNumberMask(std::string_view mask, double value);
// The same with `decimalSeparator` written for the point instead of the locale's separator
// (the thousands separator stays the locale's); an empty mask gives the general text form with
// that separator. The process-wide locale settings are read, never changed.
std::string formatNumberMask(std::string_view mask, double value,
                             std::string_view decimalSeparator);

// The point in time `date` written with the date mask `mask`. Throws EConvertError for a date
// outside 1 January 100 to 31 December 9999.
std::string formatDateMask(std::string_view mask, DateTime date);

// The text `text` written with the edit mask `mask` (all three fields).
std::string formatEditMask(std::string_view mask, std::string_view text);

// The value as a point in time, by the platform's variant conversion: a Date as it is, a
// String read as a date and time in the locale's form, anything else as its day number.
// Failures raise EVariantError (EConvertError for a String that is no date).
DateTime valueToDateTime(const Value& value);

}  // namespace orvane
