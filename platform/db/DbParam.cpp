// DbParam.cpp: names of the parameter data types.
#include "platform/db/DbParam.h"

#include <array>

namespace orvane::db {

namespace {
// Indexed by the int value of a ParamType, so the names must stay in the order of the enumerators.
constexpr std::array<std::string_view, kParamTypeCount> kNames = {
    "BCD",   "Boolean",  "Currency", "Date", "DateTime", "Integer",
    "Float", "SmallInt", "String",   "Time", "Word",
};
}  // namespace

std::optional<ParamType> paramTypeFromIndex(int index) {
    if (index < 0 || index >= kParamTypeCount) return std::nullopt;
    return static_cast<ParamType>(index);
}

std::string_view paramTypeName(ParamType type) {
    const int index = static_cast<int>(type);
    // A value outside the enumerators, possible only through a cast, is named "String", the same
    // as the default type of a DbParam.
    return index >= 0 && index < kParamTypeCount ? kNames[static_cast<std::size_t>(index)]
                                                 : "String";
}

}  // namespace orvane::db
