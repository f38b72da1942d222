// ValueComparison.cpp: the six comparisons on Values. Each pair of operands is first brought
// to one ordering (less, equal, greater or unordered), then the relation reads it.
#include "engine/expr/ValueComparison.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/ValueConversion.h"

#include <cstdint>

namespace orvane {

namespace {

// Unordered comes only from a NaN operand; with it every relation below is false except NotEqual.
enum class Ordering { Less, Equal, Greater, Unordered };

// Uses only < and ==, so it serves ints, doubles and the sign of a string comparison alike; a NaN
// fails all three tests and falls through to Unordered.
template <typename T>
Ordering orderOf(const T& a, const T& b) {
    if (a < b) return Ordering::Less;
    if (b < a) return Ordering::Greater;
    if (a == b) return Ordering::Equal;
    return Ordering::Unordered;  // a NaN
}

bool isExactNumber(ValueKind kind) {
    return kind == ValueKind::Byte || kind == ValueKind::Integer || kind == ValueKind::Boolean ||
           kind == ValueKind::Currency;
}

// The ordering of two values neither of which is Null.
Ordering compare(const Value& left, const Value& right) {
    const ValueKind leftKind = left.kind();
    const ValueKind rightKind = right.kind();
    // Tested before any conversion, so Empty beside a String never reads the String as a number,
    // and Empty ranks below every other value, negative numbers included.
    if (leftKind == ValueKind::Empty || rightKind == ValueKind::Empty) {
        if (leftKind == rightKind) return Ordering::Equal;
        return leftKind == ValueKind::Empty ? Ordering::Less : Ordering::Greater;
    }
    // Ordering the signed result of std::string::compare against 0 turns its sign into Less, Equal
    // or Greater.
    if (leftKind == ValueKind::String && rightKind == ValueKind::String)
        return orderOf(left.asString().compare(right.asString()), 0);
    if (leftKind == ValueKind::Boolean || rightKind == ValueKind::Boolean) {
        // Both sides are read as truth values, so "2" against true gives -1 and -1, Equal. A
        // Boolean with a number skips this and falls to the numeric paths.
        if (leftKind == ValueKind::String || rightKind == ValueKind::String) {
            const int a = valueToBoolean(left) ? -1 : 0;
            const int b = valueToBoolean(right) ? -1 : 0;
            return orderOf(a, b);
        }
    }
    // Currency against Byte, Integer, Boolean or Currency compares the scaled 64-bit amounts, with
    // no rounding through double; Currency with a Double or String goes to reals.
    if (isExactNumber(leftKind) && isExactNumber(rightKind) &&
        (leftKind == ValueKind::Currency || rightKind == ValueKind::Currency)) {
        return orderOf(valueToCurrency(left).scaled, valueToCurrency(right).scaled);
    }
    // Two of Byte, Integer, Boolean compare as 32-bit integers, so true (-1) is less than 0.
    if (isExactNumber(leftKind) && isExactNumber(rightKind))
        return orderOf(valueToInteger(left), valueToInteger(right));
    // Double, Date and a String beside a number land here; valueToReal throws EVariantError for a
    // String that is no number.
    return orderOf(valueToReal(left), valueToReal(right));
}

}  // namespace

bool valueRelationHolds(const Value& left, ValueRelation relation, const Value& right) {
    // Handled first because compare assumes neither side is Null; Empty against Null gives
    // bothNull false, so = fails.
    if (left.isNull() || right.isNull()) {
        const bool bothNull = left.isNull() && right.isNull();
        switch (relation) {
        case ValueRelation::Equal: return bothNull;
        case ValueRelation::NotEqual: return !bothNull;
        default: throw invalidVariantOperation();
        }
    }
    const Ordering ordering = compare(left, right);
    switch (relation) {
    case ValueRelation::Equal: return ordering == Ordering::Equal;
    case ValueRelation::NotEqual: return ordering != Ordering::Equal;
    case ValueRelation::Less: return ordering == Ordering::Less;
    case ValueRelation::Greater: return ordering == Ordering::Greater;
    case ValueRelation::LessOrEqual:
        return ordering == Ordering::Less || ordering == Ordering::Equal;
    case ValueRelation::GreaterOrEqual:
        return ordering == Ordering::Greater || ordering == Ordering::Equal;
    }
    // Reached only for a relation value outside the enumerators.
    return false;
}

}  // namespace orvane
