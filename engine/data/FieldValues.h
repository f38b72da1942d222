// FieldValues.h: reading database fields as the engine's Values, and the small helpers on
// database fields and datasets that the engine uses.
//
// A field's value as an expression sees it (FieldValue):
//   - the field's dataset is opened first when it is closed;
//   - a field with a display-text handler gives its display text, a 64-bit integer field its
//     display text (the engine has no 64-bit kind); both as Strings;
//   - otherwise the field's own value, converted by ToValue:
//         Integer -> Integer     LargeInt -> String (decimal)   Float -> Double
//         Currency -> Currency   Date -> Date                   Boolean -> Boolean
//         String -> String       Bytes -> String of the bytes   Null -> Null
//   - a Null becomes the empty String for string fields (ftString, ftFixedChar, ftWideString,
//     ftGuid), false for boolean fields and Byte 0 for every other type.
//
// Not here: which field a name refers to (DataAccess.h).
#pragma once

#include "engine/expr/Value.h"
#include "platform/db/DbDataset.h"
#include "platform/db/DbField.h"
#include "platform/db/DbValue.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace orvane {

// The engine's Value of a database value (table above).
Value ToValue(const db::DbValue& value);

// The database value of an engine Value, for a query parameter: Empty and Null give Null,
// Boolean, Byte and Integer, Double, Currency, Date and String their own kinds.
db::DbValue ToDbValue(const Value& value);

// The value of `field` in its dataset's current record (rules above). Errors of the database
// layer (no current record, an open that fails) pass on.
Value FieldValue(db::DbField& field);

// True for blob, memo, graphic, formatted memo, Paradox OLE, dBASE OLE and typed binary fields.
bool IsBlobField(const db::DbField& field);

// Copies the content of a blob field into `stream` at its position, then rewinds the stream
// (both positions) to 0. EStreamError when the stream cannot be written.
void AssignBlob(const db::DbField& field, std::iostream& stream);
// Copies the content of a blob field, as text, into `lines` (replacing them), split at line
// breaks (CR LF, LF or CR) as a string list takes a text.
void AssignBlob(const db::DbField& field, std::vector<std::string>& lines);

// Replaces `names` with the field names of `dataset`. A failure (a query that does not run)
// is swallowed and leaves `names` as it was.
void GetFieldNames(const db::DbDataset& dataset, std::vector<std::string>& names);

// How many characters field `fieldName` of `dataset` shows: a text field's size, a number's,
// date's or truth value's usual width. 0 when the dataset has no such field (it is closed and
// was given no field list) or the width is not known.
int FieldDisplayWidth(const db::DbDataset& dataset, const std::string& fieldName);

// Bookmark helpers: the current record's bookmark (null when there is none), going to one,
// freeing one, and whether two name the same record (two null bookmarks do).
db::DbBookmark GetBookmark(const db::DbDataset& dataset);
void GotoBookmark(db::DbDataset& dataset, const db::DbBookmark& bookmark);
void FreeBookmark(const db::DbDataset& dataset, db::DbBookmark& bookmark);
bool BookmarksEqual(const db::DbDataset& dataset, const db::DbBookmark& a, const db::DbBookmark& b);

}  // namespace orvane
