// FieldType.h: the data types of dataset fields.
//
// The values are the platform's field type codes; report files store them as bytes, so the
// order of the enumerators is fixed and must never change. Not here: how a database column's
// declared type becomes one of these (the connection's driver decides, see DbField.h).
#pragma once

#include <optional>
#include <string_view>

namespace orvane::db {

enum FieldType : int {
    ftUnknown = 0,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
};

// The highest code; a stored code above it is not a field type.
inline constexpr int kLastFieldType = ftGuid;

// The type of a stored code, or nothing when the code is out of range.
std::optional<FieldType> fieldTypeFromCode(int code);

// The enumerator's name ("ftString"), for messages and dumps.
std::string_view fieldTypeName(FieldType type);

// True for the types whose content is a blob: blob, memo, graphic, formatted memo, Paradox OLE,
// dBASE OLE and typed binary.
bool IsBlobField(FieldType type);

}  // namespace orvane::db
