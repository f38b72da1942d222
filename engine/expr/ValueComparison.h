// ValueComparison.h: the evaluator's comparisons of Values (=, <>, <, >, <=, >=), by the
// platform's variant rules.
//
//   Null = Null holds; Null against anything else is unequal (= fails, <> holds); Null in
//   <, >, <=, >= raises "Invalid variant operation" (EVariantError). Empty against Null
//   follows these Null rules.
//   Empty equals Empty and is less than any other value.
//   String with String: byte by byte of the UTF-8 text, which is code point order; letter
//   case counts, the empty string is the smallest.
//   String with Boolean: the String read as a truth value ("True", "False" or a number), both
//   then compared as numbers, true being -1.
//   String with a number or Date: the String read as a number in the locale's form.
//   Numbers (Byte, Integer, Double, Currency, Boolean as -1 / 0) and Dates (their day
//   number) compare numerically; two Currency amounts, or one with an integer, exactly.
//   A NaN is unequal to everything and neither less nor greater.
//
// Not here: arithmetic (ValueArithmetic.h).
#pragma once

#include "engine/expr/Value.h"

namespace orvane {

enum class ValueRelation { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// True when `left relation right` holds.
bool valueRelationHolds(const Value& left, ValueRelation relation, const Value& right);

}  // namespace orvane
