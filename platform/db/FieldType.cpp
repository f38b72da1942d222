// FieldType.cpp: names and classes of the field type codes.
#include "platform/db/FieldType.h"

#include <array>

namespace orvane::db {

namespace {
// Indexed by the enumerator's code, so the entries follow the enum order one for one. Its size,
// kLastFieldType + 1, leaves no slot for codes above the last.
constexpr std::array<std::string_view, kLastFieldType + 1> kNames = {
    "ftUnknown",    "ftString",     "ftSmallint", "ftInteger",     "ftWord",      "ftBoolean",
    "ftFloat",      "ftCurrency",   "ftBCD",      "ftDate",        "ftTime",      "ftDateTime",
    "ftBytes",      "ftVarBytes",   "ftAutoInc",  "ftBlob",        "ftMemo",      "ftGraphic",
    "ftFmtMemo",    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",    "ftFixedChar",
    "ftWideString", "ftLargeint",   "ftADT",      "ftArray",       "ftReference", "ftDataSet",
    "ftOraBlob",    "ftOraClob",    "ftVariant",  "ftInterface",   "ftIDispatch", "ftGuid",
};
}  // namespace

std::optional<FieldType> fieldTypeFromCode(int code) {
    // Negative codes and codes above kLastFieldType give nothing; every code in between is an
    // enumerator.
    if (code < 0 || code > kLastFieldType) return std::nullopt;
    return static_cast<FieldType>(code);
}

std::string_view fieldTypeName(FieldType type) {
    const int code = static_cast<int>(type);
    // A value outside the enumerators' range, which a cast can produce, is named "ftUnknown"
    // rather than read past the table.
    return code >= 0 && code <= kLastFieldType ? kNames[static_cast<std::size_t>(code)]
                                               : "ftUnknown";
}

// ftOraBlob and ftOraClob fall to the default and are not counted as blob types here.
bool IsBlobField(FieldType type) {
    switch (type) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary: return true;
    default: return false;
    }
}

}  // namespace orvane::db
