// DbField.cpp: a field's value, display text and blob bytes in the dataset's current record.
#include "platform/db/DbField.h"

#include "platform/db/DbDataset_p.h"
#include "platform/db/SqlValues_p.h"

#include <cmath>

namespace orvane::db {

namespace {

const char* blobCaption(FieldType type, bool isNull) {
    switch (type) {
    case ftMemo:
    case ftFmtMemo: return isNull ? "(Memo)" : "(MEMO)";
    case ftGraphic: return isNull ? "(Graphic)" : "(GRAPHIC)";
    default: return isNull ? "(Blob)" : "(BLOB)";
    }
}

}  // namespace

DbField::DbField(DbDataset& dataset, std::string name, FieldType type, int size, int index,
                 bool lookup)
    : dataset_(&dataset),
      name_(std::move(name)),
      type_(type),
      size_(size),
      index_(index),
      lookup_(lookup) {}

// Reads the current record through the dataset's private part: requireRecord throws first, so
// currentRow never indexes the visible list with a cursor of -1.
DbValue DbField::Value() const {
    const DbDatasetPrivate& dataset = DbDatasetPrivate::of(*dataset_);
    dataset.requireRecord();
    return dataset.valueAt(dataset.currentRow(), index_);
}

// Blob types give only a caption and never their content; Date values are shaped by the field's
// declared type, and every other kind goes through valueText.
std::string DbField::AsString() const {
    const DbValue value = Value();
    if (IsBlobField(type_)) return blobCaption(type_, value.isNull());
    if (value.kind() == DbValue::Kind::Date) {
        const double date = value.asDate();
        if (type_ == ftDate) return dateText(date);
        if (type_ == ftTime) return timeText(date);
        // The fraction of the day times 86400000 is milliseconds past midnight; under half a
        // millisecond counts as midnight, so 45000.000000001 prints as the date alone.
        const double days = std::trunc(date);
        if (std::fabs(date - days) * 86400000.0 < 0.5)
            return dateText(date);  // midnight: the date alone
        return dateTimeText(date);
    }
    return valueText(value);
}

// The handler, when set, replaces AsString entirely.
std::string DbField::DisplayText() const { return onGetText_ ? onGetText_(*this) : AsString(); }

std::vector<std::uint8_t> DbField::BlobBytes() const {
    const DbValue value = Value();
    switch (value.kind()) {
    case DbValue::Kind::Null: return {};
    case DbValue::Kind::Bytes: return value.asBytes();
    case DbValue::Kind::String:
        return std::vector<std::uint8_t>(value.asString().begin(), value.asString().end());
    // Numbers, booleans and dates become the bytes of their valueText.
    default: {
        const std::string text = valueText(value);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    }
}

// Writes the raw bytes with no length or terminator; a Null value writes nothing.
void DbField::SaveToStream(std::ostream& stream) const {
    const std::vector<std::uint8_t> bytes = BlobBytes();
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orvane::db
