// ValueConversion.h: turning a Value into a number, a currency amount or a truth value for the
// evaluator's operators, by the platform's variant conversion rules.
//
//   valueToReal      Empty 0, Boolean -1/0, integers, Double, Currency, Date (its day number),
//                    String read as a number in the locale's form ("1,5" where the decimal
//                    separator is ","; thousands separators and exponents allowed)
//   valueToInteger   as valueToReal, then rounded to 32 bits, halves to the even neighbour
//   valueToCurrency  as valueToReal, rounded to four decimals (integers and currency exactly)
//   valueToBoolean   numbers: non-zero is true; String: "True"/"False" in any case or a number
//
// Null converts to nothing; a String that is no number fails. Both raise EVariantError with
// the platform's texts ("Could not convert variant of type (String) into type (Double)").
//
// Not here: the text form of a value (ValueText.h), reading number literals and the typed
// text conversions of expressions (TextConversion.h).
#pragma once

#include "engine/expr/EngineErrors.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <string_view>

namespace orvane {

double valueToReal(const Value& value);
std::int32_t valueToInteger(const Value& value);
Currency valueToCurrency(const Value& value);
bool valueToBoolean(const Value& value);

// The platform's variant errors.
// "Invalid variant operation": an operator that does not apply to its operands (Null).
EVariantError invalidVariantOperation();
// "Could not convert variant of type (String) into type (Double)".
EVariantError cannotConvertVariant(ValueKind from, std::string_view toKindName);
// "Overflow while converting variant of type (Double) into type (Integer)".
EVariantError variantOverflow(ValueKind from, std::string_view toKindName);

// Round to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4).
double roundHalfToEven(double value);

}  // namespace orvane
