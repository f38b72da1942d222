// LocaleSettings_p.h: the pieces of LocaleSettings.cpp that turn POSIX locale data into the
// engine's settings, visible to the tests of this folder. Not part of the public interface.
#pragma once

#include <string>
#include <string_view>

namespace orvane::text::detail {

// Translates a strftime-style pattern (D_FMT, T_FMT, T_FMT_AMPM) into the engine's format
// letters: "%d.%m.%Y" -> "dd.MM.yyyy", "%I:%M:%S %p" -> "hh:nn:ss AMPM". Literal text that
// holds ASCII letters is quoted; conversions with no equivalent (time zone, era, week
// number, ...) are left out.
std::string translatePosixFormat(std::string_view posixFormat);

// The first ASCII punctuation character written between the fields of a strftime pattern
// (its separator), or `fallback` when there is none: "%d.%m.%Y" -> ".", "%T" -> ":".
std::string separatorOfPosixFormat(std::string_view posixFormat, std::string_view fallback);

// A time pattern in the engine's letters without its seconds field and the separator before
// it: "hh:nn:ss AMPM" -> "hh:nn AMPM".
std::string withoutSeconds(std::string_view timeFormat);

// A long date pattern in the order of the given short date pattern: day first gives
// "d MMMM yyyy", month first "dddd, MMMM d, yyyy", year first "yyyy MMMM d".
std::string longDateFormatFor(std::string_view shortDateFormat);

// The platform's currency format numbers from the POSIX LC_MONETARY fields. Return -1 when a
// field is out of range (the C locale leaves them all undefined).
int currencyFormatFromPosix(int csPrecedes, int sepBySpace);
int negativeCurrencyFormatFromPosix(int csPrecedes, int sepBySpace, int signPosition);

}  // namespace orvane::text::detail
