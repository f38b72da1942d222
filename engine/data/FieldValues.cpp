// FieldValues.cpp: database fields as Values, blobs, field names and bookmarks.
#include "engine/data/FieldValues.h"

#include "engine/expr/EngineErrors.h"
#include "platform/db/FieldType.h"

#include <iostream>

namespace orvane {

namespace {

bool isStringField(db::FieldType type) {
    return type == db::ftString || type == db::ftFixedChar || type == db::ftWideString ||
           type == db::ftGuid;
}

// What a Null reads as, by field type.
Value nullReplacement(db::FieldType type) {
    // Null string-like fields read as "", Null booleans as false, and Nulls of every other type as
    // byte 0.
    if (isStringField(type)) return Value::string("");
    if (type == db::ftBoolean) return Value::boolean(false);
    return Value::byte(0);
}

}  // namespace

Value ToValue(const db::DbValue& value) {
    using Kind = db::DbValue::Kind;
    switch (value.kind()) {
    case Kind::Null: return Value::null();
    case Kind::Boolean: return Value::boolean(value.asBoolean());
    case Kind::Integer: return Value::integer(value.asInteger());
    // Large integers become decimal text, so no digits are lost to a narrower numeric kind.
    case Kind::LargeInt: return Value::string(std::to_string(value.asLargeInt()));
    case Kind::Float: return Value::real(value.asFloat());
    // Currency travels as its scaled integer in both directions.
    case Kind::Currency: return Value::currency(Currency::fromScaled(value.asCurrency()));
    case Kind::Date: return Value::date(value.asDate());
    case Kind::String: return Value::string(value.asString());
    case Kind::Bytes: {
        const std::vector<std::uint8_t>& bytes = value.asBytes();
        // Binary values become a string holding the raw bytes.
        return Value::string(std::string(bytes.begin(), bytes.end()));
    }
    }
    // Reached only for a kind the switch does not list; it reads as Null.
    return Value::null();
}

db::DbValue ToDbValue(const Value& value) {
    switch (value.kind()) {
    // Empty and Null both become a database Null.
    case ValueKind::Empty:
    case ValueKind::Null: return db::DbValue::null();
    case ValueKind::Boolean: return db::DbValue::fromBoolean(value.asBoolean());
    // A byte is widened to a database integer.
    case ValueKind::Byte: return db::DbValue::fromInteger(value.asByte());
    case ValueKind::Integer: return db::DbValue::fromInteger(value.asInteger());
    case ValueKind::Double: return db::DbValue::fromFloat(value.asDouble());
    case ValueKind::Currency: return db::DbValue::fromCurrency(value.asCurrency().scaled);
    case ValueKind::Date: return db::DbValue::fromDate(value.asDate().days);
    case ValueKind::String: return db::DbValue::fromString(value.asString());
    }
    return db::DbValue::null();
}

Value FieldValue(db::DbField& field) {
    db::DbDataset& dataset = field.DataSet();
    // The field's dataset is opened on demand before the value is read.
    if (!dataset.IsOpen()) dataset.Open();
    Value value;
    // Fields with a get-text handler and large integers read as their display text, so the value
    // is what the field shows.
    if (field.HasOnGetText() || field.DataType() == db::ftLargeint) {
        value = Value::string(field.DisplayText());
    } else {
        value = ToValue(field.Value());
    }
    if (value.isNull()) return nullReplacement(field.DataType());
    return value;
}

bool IsBlobField(const db::DbField& field) { return db::IsBlobField(field.DataType()); }

void AssignBlob(const db::DbField& field, std::iostream& stream) {
    const std::vector<std::uint8_t> bytes = field.BlobBytes();
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // A failed write throws EStreamError instead of leaving a short stream.
    if (!stream) throw EStreamError("Stream write error");
    // Both positions go back to the start so that the caller can read the blob from the beginning.
    stream.seekp(0);
    stream.seekg(0);
}

void AssignBlob(const db::DbField& field, std::vector<std::string>& lines) {
    const std::vector<std::uint8_t> bytes = field.BlobBytes();
    lines.clear();
    std::string line;
    bool lineOpen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        // CR, LF and CR LF each end one line: "a\r\nb" gives a and b, "a\n\nb" gives a, an empty
        // line and b.
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            lineOpen = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
            lineOpen = true;
        }
    }
    // Trailing text without a line break still is a line, but a final break adds no empty line:
    // "a\n" gives only a.
    if (lineOpen) lines.push_back(std::move(line));
}

void GetFieldNames(const db::DbDataset& dataset, std::vector<std::string>& names) {
    // A failure leaves `names` as the caller passed it, which callers use as an empty default.
    try {
        names = dataset.GetFieldNames();
    } catch (const std::exception&) {
        // The names could not be read: the list stays as it was.
    }
}

int FieldDisplayWidth(const db::DbDataset& dataset, const std::string& fieldName) {
    const db::DbField* field = dataset.FindField(fieldName);
    if (field == nullptr) return 0;
    // Widths by field type: string fields use their Size, the listed types fixed counts, any other
    // type 0.
    switch (field->DataType()) {
    case db::ftString:
    case db::ftFixedChar:
    case db::ftWideString: return field->Size();
    case db::ftSmallint: return 6;
    case db::ftWord: return 5;
    case db::ftInteger:
    case db::ftAutoInc: return 11;
    case db::ftLargeint: return 15;
    case db::ftBoolean: return 5;
    case db::ftFloat:
    case db::ftCurrency:
    case db::ftBCD: return 10;
    case db::ftDate:
    case db::ftTime: return 10;
    case db::ftDateTime: return 18;
    default: return 0;
    }
}

db::DbBookmark GetBookmark(const db::DbDataset& dataset) { return dataset.GetBookmark(); }

void GotoBookmark(db::DbDataset& dataset, const db::DbBookmark& bookmark) {
    dataset.GotoBookmark(bookmark);
}

void FreeBookmark(const db::DbDataset& dataset, db::DbBookmark& bookmark) {
    dataset.FreeBookmark(bookmark);
}

bool BookmarksEqual(const db::DbDataset& dataset, const db::DbBookmark& a,
                    const db::DbBookmark& b) {
    // Two bookmarks are equal when the dataset's comparison gives 0.
    return dataset.CompareBookmarks(a, b) == 0;
}

}  // namespace orvane
