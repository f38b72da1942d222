// PropValues_p.h: how property access by name turns Values into the fields' types and back
// into text, and the upper-cased names it compares.
//
// Integer, real and Boolean properties take any number kind and numeric text; text
// properties and list lines take the text form of any value. Numbers are read from Values as
// the evaluator reads them (valueToReal, ValueConversion.h). A value that does not convert
// raises EConvertError (text that is not a number) or EVariantError (Null where a number is
// needed), naming the value, and the property keeps its old value: the evaluator raises
// EVariantError for both, so property access keeps its own error kinds and texts.
//
// Not here: the evaluator's operators and comparisons.
#pragma once

#include "engine/core/model/TextLines.h"

#include "engine/expr/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::detail {

// The name as property access compares it: upper case.
std::string PropName(std::string_view name);

// Integer: Integer, Byte; Boolean (true -1); Double, Currency and Date rounded halves to even;
// text read as a decimal integer ("$" for hexadecimal) with blanks around it, else as a real;
// Empty 0. Out of the 32-bit range: EConvertError.
std::int32_t PropInteger(const Value& value);

// Real: any number kind; text as valueToReal reads it (the locale's decimal and thousands
// separators, an exponent), where the locale's decimal separator is another also with "." for
// it, blanks and control characters around it ignored; Empty 0. Text that is no finite number
// ("NaN", "1E400") raises EConvertError.
double PropReal(const Value& value);

// Boolean: Boolean; numbers non-zero; text: "FALSE" (any case), "" and numbers equal to 0 are
// false, any other text true; Empty false.
bool PropBoolean(const Value& value);

// Text form: Empty and Null the empty string; integers their digits; Doubles the shortest form
// up to 15 significant digits with the locale's decimal separator ("1.5", "1E20"); Currency up
// to four decimals; Dates the locale's short date and long time; Booleans "True"/"False".
std::string PropText(const Value& value);

// Lines and text: JoinLines, SplitLines (TextLines.h).
using orvane::JoinLines;
using orvane::SplitLines;

}  // namespace orvane::detail
