// InspectorValues.h: a property's value as the object inspector shows it, and a typed text
// read back into the value the property takes, by the record's PropType bits.
//
//     PropertyText(record, Value::integer(18), kUnitsMm, false);         // "5.00"
//     PropertyValueFromText(record, "5,00", kUnitsMm, false);            // Integer 18
//     PropertyText(colorRecord, Value::integer(0xFF), kUnitsPixels, false);  // "clRed"
//
// Lengths (kPropLength) are shown in the designer's units, or as plain numbers on dialog
// pages (`plainLengths`); Booleans as "True"/"False"; colours as "$" and six hexadecimal digits,
// or by the name of a named colour constant; enumerations by their names; reals with two
// decimals. A typed Boolean is false for "FALSE" (any case), "0" or nothing and true for any
// other text; a typed colour is "$" and hexadecimal digits, a colour constant's name or a
// decimal number.
//
// Not here: which properties are listed (InspectorProperties.h), applying the value
// (InspectorEdit.h).
#pragma once

#include "engine/core/model/TrgPropRec.h"
#include "engine/expr/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The text shown for `value` of the property `record`; empty for Null and Empty.
std::string PropertyText(const TrgPropRec& record, const Value& value, int unitKind,
                         bool plainLengths);

// The value `text` gives the property `record`; nothing when it is no value of that kind (a
// number that cannot be read, an unknown colour or enumeration name).
std::optional<Value> PropertyValueFromText(const TrgPropRec& record, std::string_view text,
                                           int unitKind, bool plainLengths);

// The message for a text PropertyValueFromText could not read for `record`.
std::string InvalidValueMessage(const TrgPropRec& record, std::string_view text);

// Colours: "$" and at least six hexadecimal digits, or a named colour constant ("clRed").
std::string ColorText(std::uint32_t color);
std::optional<std::uint32_t> ColorFromText(std::string_view text);

}  // namespace orvane
