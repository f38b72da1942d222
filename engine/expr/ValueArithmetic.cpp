// ValueArithmetic.cpp: the operators +, -, *, /, MOD, OR and negation on Values. Each operator
// first settles the class of the operand pair, then computes in that class.
#include "engine/expr/ValueArithmetic.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueConversion.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace orvane {

namespace {

enum class Operation { Add, Subtract, Multiply, Divide, Mod, Or };

bool isIntegerKind(ValueKind kind) { return kind == ValueKind::Byte || kind == ValueKind::Integer; }

bool isIntegerOrBoolean(ValueKind kind) {
    return isIntegerKind(kind) || kind == ValueKind::Boolean;
}

EZeroDivide divisionByZero() { return EZeroDivide("Division by zero"); }

// Zero of `kind`, which an Empty operand stands for beside an operand of that kind.
Value zeroOfKind(ValueKind kind) {
    // Integer and any kind not listed fall to Integer 0. Empty plus Double 2.5 thus becomes Double
    // 0.0 plus 2.5, giving Double 2.5.
    switch (kind) {
    case ValueKind::Boolean: return Value::boolean(false);
    case ValueKind::Byte: return Value::byte(0);
    case ValueKind::Double: return Value::real(0.0);
    case ValueKind::Currency: return Value::currency(Currency{});
    case ValueKind::Date: return Value::date(0.0);
    case ValueKind::String: return Value::string("");
    default: return Value::integer(0);
    }
}

// A 64-bit integer result as an Integer, or as a Double when it leaves 32 bits.
Value integerResult(std::int64_t value) {
    // A sum such as 2147483647 + 1 comes back as Double 2147483648 rather than wrapping to a
    // negative Integer.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return Value::real(static_cast<double>(value));
    }
    return Value::integer(static_cast<std::int32_t>(value));
}

Value modOfIntegers(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) throw divisionByZero();
    // In 64 bits, so that -2147483648 MOD -1 is 0 rather than a trap.
    return Value::integer(static_cast<std::int32_t>(std::int64_t{dividend} % divisor));
}

Value realArithmetic(Operation operation, double left, double right) {
    // Only the four arithmetic operations are handled here. MOD or OR arriving here throws
    // invalidVariantOperation.
    switch (operation) {
    case Operation::Add: return Value::real(left + right);
    case Operation::Subtract: return Value::real(left - right);
    case Operation::Multiply: return Value::real(left * right);
    case Operation::Divide:
        // Dividing by exactly 0.0 throws, rather than yielding an infinity or a NaN.
        if (right == 0.0) throw divisionByZero();
        return Value::real(left / right);
    default: break;
    }
    throw invalidVariantOperation();
}

// MOD and OR outside the Boolean class: both operands as 32-bit integers.
Value integerOperation(Operation operation, const Value& left, const Value& right) {
    // Both operands go through valueToInteger, so Double, Currency and Date operands are turned to
    // integers by its rules before MOD or OR.
    const std::int32_t a = valueToInteger(left);
    const std::int32_t b = valueToInteger(right);
    if (operation == Operation::Mod) return modOfIntegers(a, b);
    return Value::integer(a | b);
}

Currency checkedCurrency(__int128 scaled) {
    // Sums, products and quotients are formed in 128 bits. Only a final result outside 64 bits
    // raises "Arithmetic overflow".
    if (scaled < std::numeric_limits<std::int64_t>::min() ||
        scaled > std::numeric_limits<std::int64_t>::max()) {
        throw EVariantError("Arithmetic overflow");
    }
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

// numerator / denominator rounded to the nearest integer, halves to even.
__int128 divideRoundingHalfToEven(__int128 numerator, __int128 denominator) {
    // C++ division truncates toward zero, and the remainder takes the numerator's sign. Doubling
    // the remainder's size and comparing it with the divisor decides the rounding. 25/10 gives q 2
    // with a tie, and 2 is even, so 2. 35/10 gives 3 with a tie, odd, so 4. -35/10 gives -3 with a
    // tie, so -4.
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 twiceRemainder = (remainder < 0 ? -remainder : remainder) * 2;
    const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    const bool negative = (numerator < 0) != (denominator < 0);
    if (twiceRemainder > absDenominator || (twiceRemainder == absDenominator && quotient % 2 != 0))
        quotient += negative ? -1 : 1;
    return quotient;
}

Value currencyArithmetic(Operation operation, const Value& left, const Value& right) {
    if (operation == Operation::Mod || operation == Operation::Or)
        return integerOperation(operation, left, right);
    // Widening to 128 bits keeps the product of two scaled amounts from overflowing before it is
    // scaled back.
    const __int128 a = valueToCurrency(left).scaled;
    const __int128 b = valueToCurrency(right).scaled;
    switch (operation) {
    case Operation::Add: return Value::currency(checkedCurrency(a + b));
    case Operation::Subtract: return Value::currency(checkedCurrency(a - b));
    case Operation::Multiply:
        // The product carries the scale twice, so it is divided by kScale once. 1.5 × 2.5 is 15000
        // × 25000 = 375000000, and dividing gives 37500, which is 3.75.
        return Value::currency(checkedCurrency(divideRoundingHalfToEven(a * b, Currency::kScale)));
    default:
        if (b == 0) throw divisionByZero();
        // The dividend is scaled up first so the quotient stays scaled. 1 / 3 is 100000000 / 30000
        // = 3333.33, rounded to 3333, which is 0.3333.
        return Value::currency(checkedCurrency(divideRoundingHalfToEven(a * Currency::kScale, b)));
    }
}

Value dateArithmetic(Operation operation, const Value& left, const Value& right) {
    if (operation == Operation::Mod || operation == Operation::Or)
        return integerOperation(operation, left, right);
    // Date operands are computed as day numbers. Only + and - are tagged Date again, so Date −
    // Date is also a Date (45000.5 − 45000 gives Date 0.5), while × and / give a Double.
    const Value result = realArithmetic(operation, valueToReal(left), valueToReal(right));
    if (operation == Operation::Add || operation == Operation::Subtract)
        return Value::date(result.asDouble());
    return result;
}

// Integers and Booleans with each other (Boolean as -1 / 0).
Value integerArithmetic(Operation operation, const Value& left, const Value& right) {
    // Widened to 64 bits, so the sum, difference or product of two 32-bit values cannot overflow
    // before integerResult checks the range.
    const std::int64_t a = valueToInteger(left);
    const std::int64_t b = valueToInteger(right);
    switch (operation) {
    case Operation::Add: return integerResult(a + b);
    case Operation::Subtract: return integerResult(a - b);
    case Operation::Multiply: return integerResult(a * b);
    case Operation::Divide:
        // Division always gives a Double: 7 / 2 is Double 3.5.
        return realArithmetic(operation, static_cast<double>(a), static_cast<double>(b));
    case Operation::Mod:
        // Narrowing back to 32 bits is exact, since both values came from valueToInteger.
        return modOfIntegers(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
    case Operation::Or:
        // A Boolean on either side makes OR logical with a Boolean result. Two integers are ORed
        // bitwise.
        if (left.isBoolean() || right.isBoolean())
            return Value::boolean(valueToBoolean(left) || valueToBoolean(right));
        return Value::integer(static_cast<std::int32_t>(a | b));
    }
    throw invalidVariantOperation();
}

Value binaryOperation(Operation operation, const Value& left, const Value& right) {
    const ValueKind leftKind = left.kind();
    const ValueKind rightKind = right.kind();
    // Null is tested before Empty, so Null beside Empty throws as well.
    if (leftKind == ValueKind::Null || rightKind == ValueKind::Null)
        throw invalidVariantOperation();
    if (leftKind == ValueKind::Empty && rightKind == ValueKind::Empty) return Value();
    // Empty beside a String is the empty text for "+" and the number 0 for the rest.
    if (leftKind == ValueKind::Empty) {
        // Empty + "ab" becomes "" + "ab", giving "ab". Empty − "5" becomes Integer 0 − "5", which
        // falls through to realArithmetic as a Double.
        const bool asNumber = rightKind == ValueKind::String && operation != Operation::Add;
        return binaryOperation(operation, asNumber ? Value::integer(0) : zeroOfKind(rightKind),
                               right);
    }
    if (rightKind == ValueKind::Empty) {
        const bool asNumber = leftKind == ValueKind::String && operation != Operation::Add;
        return binaryOperation(operation, left,
                               asNumber ? Value::integer(0) : zeroOfKind(leftKind));
    }

    const bool leftString = leftKind == ValueKind::String;
    const bool rightString = rightKind == ValueKind::String;
    // Two Strings concatenate under "+". Under the other arithmetic operators both are read as
    // numbers, so "6" * "2" is Double 12. MOD and OR between two Strings throw.
    if (leftString && rightString) {
        if (operation == Operation::Add) return Value::string(left.asString() + right.asString());
        if (operation == Operation::Mod || operation == Operation::Or)
            throw invalidVariantOperation();
        return realArithmetic(operation, valueToReal(left), valueToReal(right));
    }
    // The order of these tests sets precedence: a Date on either side wins over Currency, and
    // Currency wins over integers.
    if (leftKind == ValueKind::Date || rightKind == ValueKind::Date)
        return dateArithmetic(operation, left, right);
    if (leftKind == ValueKind::Currency || rightKind == ValueKind::Currency)
        return currencyArithmetic(operation, left, right);
    if (isIntegerOrBoolean(leftKind) && isIntegerOrBoolean(rightKind))
        return integerArithmetic(operation, left, right);
    // A Boolean with a String: logical OR; every other operation on numbers.
    if (operation == Operation::Or && ((leftKind == ValueKind::Boolean && rightString) ||
                                       (rightKind == ValueKind::Boolean && leftString))) {
        return Value::boolean(valueToBoolean(left) || valueToBoolean(right));
    }
    if (operation == Operation::Mod || operation == Operation::Or)
        return integerOperation(operation, left, right);
    // What remains is a Double with anything, or a String with a number, and all of these are
    // computed as doubles.
    return realArithmetic(operation, valueToReal(left), valueToReal(right));
}

}  // namespace

Value addValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Add, left, right);
}

Value subtractValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Subtract, left, right);
}

Value multiplyValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Multiply, left, right);
}

Value divideValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Divide, left, right);
}

Value modValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Mod, left, right);
}

Value orValues(const Value& left, const Value& right) {
    return binaryOperation(Operation::Or, left, right);
}

Value negateValue(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Empty:
    // Unlike the binary operators, negation returns Empty and Null unchanged instead of throwing.
    case ValueKind::Null: return value;
    case ValueKind::Boolean:
    case ValueKind::Byte:
    // Computed in 64 bits, so negating -2147483648 gives Double 2147483648 through integerResult.
    case ValueKind::Integer: return integerResult(-std::int64_t{valueToInteger(value)});
    case ValueKind::Double: return Value::real(-value.asDouble());
    case ValueKind::Currency:
        // Negating the most negative amount leaves the 64-bit range, and checkedCurrency throws on
        // it.
        return Value::currency(checkedCurrency(-__int128{value.asCurrency().scaled}));
    case ValueKind::Date: return Value::date(-value.asDate().days);
    // A String is negated as the number it reads as, and the result is a Double.
    case ValueKind::String: return Value::real(-valueToReal(value));
    }
    return value;
}

}  // namespace orvane
