// DbField.h: one field (column) of a dataset, and the definition of a persistent field.
//
// A field reads the dataset's current record:
//
//   DbField& amount = orders.FieldByName("Amount");
//   for (orders.First(); !orders.Eof(); orders.Next())
//       if (!amount.IsNull()) total += amount.Value().toDouble();
//
// DataType comes from the column's declared type (SQLite: INTEGER/INT → ftInteger,
// BIGINT → ftLargeint, SMALLINT → ftSmallint, BOOLEAN/BOOL/BIT → ftBoolean,
// REAL/DOUBLE/FLOAT → ftFloat, NUMERIC/DECIMAL → ftBCD with EnableBCD and ftFloat without,
// MONEY/CURRENCY → ftCurrency, DATE → ftDate, TIME → ftTime, DATETIME/TIMESTAMP → ftDateTime,
// VARCHAR(n)/CHAR(n)/TEXT → ftString with Size n (0 when not given), CLOB/MEMO → ftMemo,
// BLOB → ftBlob; a column without a declared type takes its type from its first non-null
// value); PostgreSQL columns take theirs from the server's type.
//
// Value() by type: ftString/ftMemo/ftFixedChar/ftWideString/ftGuid → String, ftSmallint/
// ftInteger/ftWord/ftAutoInc → Integer, ftLargeint → LargeInt, ftBoolean → Boolean, ftFloat →
// Float, ftCurrency and ftBCD → Currency, ftDate/ftTime/ftDateTime → Date, blob types other than
// memo → Bytes; Null for SQL NULL. SQLite dates may be stored as ISO text ('YYYY-MM-DD',
// 'YYYY-MM-DD HH:MM:SS[.fff]', 'HH:MM[:SS]', a "T" instead of the blank is accepted too) or as
// numbers read as SQLite's date functions read them (up to 5373484.5 a Julian day number, above
// that Unix seconds). A stored value that does not convert to the field's type (text in a
// number column of SQLite) keeps its own kind.
//
// DisplayText() is the handler's text when a display-text handler is set; otherwise: "" for
// Null (but "(Blob)", "(Memo)", "(Graphic)" for null blobs, "(BLOB)", "(MEMO)", "(GRAPHIC)" for
// others), "True"/"False", integers in decimal, floats in their shortest exact form ("0.1"),
// currency with up to four decimals ("12.5"), dates in a fixed ISO form: 'YYYY-MM-DD' for
// ftDate, 'HH:MM:SS' for ftTime, 'YYYY-MM-DD HH:MM:SS' for ftDateTime (time left out at
// midnight), text as it is.
//
// A lookup field's value is the result field of the lookup dataset's record whose key fields
// equal this record's key fields (Null when none does; the lookup dataset is opened when
// closed). A field object stays valid while its dataset exists and is not reopened; the fields
// of a dataset with field definitions live as long as the dataset.
#pragma once

#include "platform/db/DbValue.h"
#include "platform/db/FieldType.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::db {

class DbDataset;

// A persistent field: the field list a dataset may be given (DbDataset::SetFieldDefs).
struct DbFieldDef {
    FieldType DataType = ftUnknown;  // ftUnknown: take the column's type
    std::string FieldName;
    bool Lookup = false;
    int Size = 0;
    // Lookup fields only: "Key1;Key2" of this dataset, the dataset searched, its key fields in
    // the same order, and the field whose value is taken. LookupDataSet is cleared when that
    // dataset is destroyed.
    std::string KeyFields;
    DbDataset* LookupDataSet = nullptr;
    std::string LookupKeyFields;
    std::string LookupResultField;
};

class DbField {
public:
    using GetTextHandler = std::function<std::string(const DbField& field)>;

    DbField(const DbField&) = delete;
    DbField& operator=(const DbField&) = delete;

    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    // Position in the dataset's field list, from 0.
    int Index() const { return index_; }
    bool IsLookup() const { return lookup_; }
    bool IsBlob() const { return IsBlobField(type_); }
    DbDataset& DataSet() const { return *dataset_; }

    // The current record's value; throws DatabaseError when the dataset is closed or has no
    // current record.
    DbValue Value() const;
    bool IsNull() const { return Value().isNull(); }
    std::string DisplayText() const;
    // The text as DisplayText() gives it without a handler.
    std::string AsString() const;

    void SetOnGetText(GetTextHandler handler) { onGetText_ = std::move(handler); }
    bool HasOnGetText() const { return static_cast<bool>(onGetText_); }

    // The content as bytes: blobs as stored, text as its UTF-8 bytes, Null as nothing, other
    // kinds as their AsString() text.
    std::vector<std::uint8_t> BlobBytes() const;
    void SaveToStream(std::ostream& stream) const;

private:
    friend class DbDataset;
    friend class DbDatasetPrivate;
    DbField(DbDataset& dataset, std::string name, FieldType type, int size, int index, bool lookup);

    DbDataset* dataset_;
    std::string name_;
    FieldType type_;
    int size_;
    int index_;
    bool lookup_;
    GetTextHandler onGetText_;
};

}  // namespace orvane::db
