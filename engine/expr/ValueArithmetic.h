// ValueArithmetic.h: the evaluator's arithmetic on Values, by the platform's variant rules.
//
// Operands fall into classes: Empty, Null, integer (Byte, Integer), real (Double), Currency,
// String, Boolean, Date. For a pair of operands:
//
//   Null with anything             "Invalid variant operation" (EVariantError)
//   Empty with Empty               Empty
//   Empty with another             Empty acts as 0 of the other's kind ("" beside a String)
//   String + String                the two texts joined
//   String - * / String            both read as numbers, Double result; MOD and OR refused
//   Date with a number or String   + and - give a Date (days and fractions added or
//                                  subtracted); * and / a Double
//   Currency with a number,        fixed point with four decimals, a Currency result
//   Boolean or String              (products and quotients rounded halves to even)
//   Double with anything numeric,  Double arithmetic; a String is read as a number in the
//   integer with String            locale's form ("Could not convert variant of type (String)
//                                  into type (Double)" when it is none)
//   integer or Boolean with        32-bit integer arithmetic giving an Integer, a Double when
//   integer or Boolean             the result leaves 32 bits; Boolean counts -1 (true), 0
//   Boolean with String            as Double with the Boolean as -1 / 0
//
//   /    always a Double (Currency / Currency a Currency); a zero divisor raises EZeroDivide
//        "Division by zero" (the evaluator's "/" tests for zero first and gives 0 instead)
//   MOD  the remainder of both operands as 32-bit integers (reals rounded halves to even),
//        with the sign of the dividend; by 0 EZeroDivide "Division by zero"
//   OR   bitwise or of both operands as 32-bit integers, an Integer; logical or, a Boolean,
//        when a Boolean meets a Boolean, an integer or a String
//
// Not here: comparison (ValueComparison.h), the text form (ValueText.h).
#pragma once

#include "engine/expr/Value.h"

namespace orvane {

Value addValues(const Value& left, const Value& right);
Value subtractValues(const Value& left, const Value& right);
Value multiplyValues(const Value& left, const Value& right);
Value divideValues(const Value& left, const Value& right);
Value modValues(const Value& left, const Value& right);
Value orValues(const Value& left, const Value& right);

// The negation: Empty and Null stay as they are; Byte, Integer and Boolean give an Integer
// (a Double for -(-2147483648)); a String is read as a number and gives a Double; Double,
// Currency and Date keep their kind.
Value negateValue(const Value& value);

}  // namespace orvane
