// DbParam.h: a parameter of a query, and the data types a parameter may have.
//
// A parameter is named in the SQL text as ":Name". Its value is always bound to a prepared
// statement, never pasted into the SQL text. Before binding, the value is converted to the
// parameter's type: numbers and numeric texts to numbers, Date/DateTime/Time from a Date value
// or a text ('YYYY-MM-DD[ HH:MM[:SS]]', 'DD.MM.YY[YY]', 'HH:MM[:SS]'), Boolean from a Boolean
// or a number; a value that does not convert throws DatabaseError naming the parameter. A Null
// value binds SQL NULL.
#pragma once

#include "platform/db/DbValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvane::db {

// The stored index of each type is its value.
enum class ParamType : int {
    BCD = 0,
    Boolean = 1,
    Currency = 2,
    Date = 3,
    DateTime = 4,
    Integer = 5,
    Float = 6,
    SmallInt = 7,
    String = 8,
    Time = 9,
    Word = 10,
};

inline constexpr int kParamTypeCount = 11;

// The type of a stored index, or nothing when it is out of range.
std::optional<ParamType> paramTypeFromIndex(int index);
// "BCD", "Boolean", … as listed above.
std::string_view paramTypeName(ParamType type);

struct DbParam {
    std::string Name;
    ParamType DataType = ParamType::String;
    DbValue Value;  // Null until given

    bool IsNull() const { return Value.isNull(); }
    void Clear() { Value = DbValue(); }
};

}  // namespace orvane::db
