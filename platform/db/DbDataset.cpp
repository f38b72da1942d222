// DbDataset.cpp: fetching records, the cursor over the visible ones, bookmarks, fields, the
// filter and lookup fields.
#include "platform/db/DbDataset.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbConnection_p.h"
#include "platform/db/DbDataset_p.h"
#include "platform/db/SqlValues_p.h"
#include "platform/text/CaseMapping.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace orvane::db {

// Hands out stamps from one process-wide atomic counter that starts at 0 and is pre-incremented,
// so the first stamp is 1 and no two fetches or visible-row selections, in any dataset, share a
// stamp. Bookmarks and lookup caches compare stamps to tell whether the rows they were built on
// are still the current ones.
std::uint64_t nextDatasetStamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Turns a key value into text for lookup matching; Null gives no text, so a key with a Null part
// matches nothing. All numeric kinds share the "n:" prefix so equal numbers meet: integer 5,
// LargeInt 5, currency 50000 (scaled by 10000) and float 5.0 all give "n:5", and true gives "n:1".
// The "d:", "s:" and "b:" prefixes keep the string "5" apart from the number 5.
std::optional<std::string> keyText(const DbValue& value) {
    switch (value.kind()) {
    case DbValue::Kind::Null: return std::nullopt;
    case DbValue::Kind::Boolean: return std::string(value.asBoolean() ? "n:1" : "n:0");
    case DbValue::Kind::Integer: return "n:" + std::to_string(value.asInteger());
    case DbValue::Kind::LargeInt: return "n:" + std::to_string(value.asLargeInt());
    // A whole currency amount prints as an integer (120000 → "n:12"); any other falls back to
    // floatText of its double.
    case DbValue::Kind::Currency:
        if (value.asCurrency() % 10000 == 0)
            return "n:" + std::to_string(value.asCurrency() / 10000);
        return "n:" + floatText(value.toDouble());
    case DbValue::Kind::Float: {
        const double number = value.asFloat();
        // An integral float below 9.0e18 in magnitude fits in int64, so 3.0 prints as "n:3" and
        // matches integer 3; other floats go through floatText.
        if (number == std::trunc(number) && std::fabs(number) < 9.0e18)
            return "n:" + std::to_string(static_cast<std::int64_t>(number));
        return "n:" + floatText(number);
    }
    case DbValue::Kind::Date: return "d:" + floatText(value.asDate());
    case DbValue::Kind::String: return "s:" + value.asString();
    case DbValue::Kind::Bytes:
        return "b:" + std::string(value.asBytes().begin(), value.asBytes().end());
    }
    return std::nullopt;
}

// Compares two key values across kinds; a Null never equals anything, not even another Null.
// Integral kinds compare as __int128, and when either side is currency the integral side is scaled
// by 10000 in __int128 so a large LargeInt cannot overflow. For example, integer 3 against
// currency 30000 gives 30000 == 30000, so they are equal.
bool sameKeyValue(const DbValue& a, const DbValue& b) {
    using Kind = DbValue::Kind;
    if (a.isNull() || b.isNull()) return false;
    const auto integral = [](const DbValue& v) {
        return v.kind() == Kind::Integer || v.kind() == Kind::LargeInt || v.kind() == Kind::Boolean;
    };
    const auto integerOf = [](const DbValue& v) -> __int128 {
        switch (v.kind()) {
        case Kind::Integer: return v.asInteger();
        case Kind::LargeInt: return v.asLargeInt();
        case Kind::Boolean: return v.asBoolean() ? 1 : 0;
        default: return 0;
        }
    };
    if (integral(a) && integral(b)) return integerOf(a) == integerOf(b);
    const bool aCurrency = a.kind() == Kind::Currency, bCurrency = b.kind() == Kind::Currency;
    if ((aCurrency || integral(a)) && (bCurrency || integral(b))) {
        const __int128 x = aCurrency ? __int128{a.asCurrency()} : integerOf(a) * 10000;
        const __int128 y = bCurrency ? __int128{b.asCurrency()} : integerOf(b) * 10000;
        return x == y;
    }
    // With a float on either side, both sides must be numbers or booleans and are compared as
    // doubles; a float never equals a date, string or bytes.
    if (a.kind() == Kind::Float || b.kind() == Kind::Float) {
        if ((a.isNumber() || a.kind() == Kind::Boolean) &&
            (b.isNumber() || b.kind() == Kind::Boolean))
            return a.toDouble() == b.toDouble();
        return false;
    }
    // All other kinds must match exactly before their values are compared.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case Kind::Date: return a.asDate() == b.asDate();
    case Kind::String: return a.asString() == b.asString();
    case Kind::Bytes: return a.asBytes() == b.asBytes();
    default: return false;
    }
}

// Splits a ';' list into names, trimming spaces and tabs and dropping empty parts: " A ; ;B" gives
// {"A", "B"} and "" gives an empty list. The loop runs while start <= size so that the text after
// the last ';' is also examined.
std::vector<std::string> splitFieldList(std::string_view list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view part = list.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty()) names.emplace_back(part);
        start = end + 1;
    }
    return names;
}

// --- DbRecordView ---------------------------------------------------------------------------

DbValue DbRecordView::value(const DbField& field) const {
    // Goes through valueAt, so a view reads lookup fields as well as data fields.
    return dataset_.valueAt(row_, field.Index());
}

// --- DbDatasetPrivate -----------------------------------------------------------------------

DbDatasetPrivate::~DbDatasetPrivate() {
    // Unregisters from every lookup dataset so that none of them notifies this object after it is
    // gone.
    for (DbDataset* lookup : watchedLookups) lookup->RemoveListener(this);
}

std::string DbDatasetPrivate::describe() const {
    return name.empty() ? std::string("the dataset") : name;
}

void DbDatasetPrivate::throwClosed() const {
    throw DatabaseError(name.empty()
                            ? std::string("Cannot perform this operation on a closed dataset")
                            : "Dataset " + name + " is closed");
}

// The cursor is -1 exactly when no record is visible.
void DbDatasetPrivate::requireRecord() const {
    requireOpen();
    if (cursor < 0) throw DatabaseError("No current record in " + describe());
}

namespace {

// The declared type of result column `column` when the query ran on SQLite; empty otherwise.
std::string sqliteDeclaredType(const QSqlQuery& query, int column) {
    // Qt's SQLite driver exposes its statement as a handle named "sqlite3_stmt*". The type-name
    // check makes the cast below happen only for that driver. sqlite3_column_decltype gives null
    // for a column with no declared type, such as an expression, which becomes an empty string
    // here.
    const QSqlResult* result = query.result();
    if (!result) return {};
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return {};
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!statement) return {};
    const char* declared = sqlite3_column_decltype(statement, column);
    return declared ? std::string(declared) : std::string();
}

}  // namespace

// Runs the select statement, types each column by provider, maps field definitions to columns and
// reads every row into memory. The dataset's own columns, rows and generation are replaced only
// after all of this has succeeded, so a throw leaves the previous data as it was. The connection
// is opened first because a dataset may open on a closed connection.
void DbDatasetPrivate::fetch() {
    if (!connection) throw DatabaseError("Dataset " + describe() + " has no connection");
    connection->Open();
    const DbStatement statement = q.SelectStatement();
    DbConnectionPrivate& connectionPrivate = DbConnectionPrivate::of(*connection);
    QSqlQuery query = connectionPrivate.run(statement);
    const QSqlRecord record = query.record();
    // An empty record means the statement produces no result columns, for example an UPDATE.
    if (record.isEmpty())
        throw DatabaseError("The statement of " + describe() + " gives no records");

    std::vector<DbColumn> newColumns(static_cast<std::size_t>(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        DbColumn& column = newColumns[static_cast<std::size_t>(i)];
        const QSqlField field = record.field(i);
        column.name = field.name().toStdString();
        switch (connectionPrivate.provider()) {
        case DbProvider::SQLite:
            column.type =
                fieldTypeFromDeclaredType(sqliteDeclaredType(query, i), enableBCD, column.size);
            break;
        case DbProvider::PostgreSQL:
            column.type =
                fieldTypeFromPostgresType(field.typeID(), field.length(), enableBCD, column.size);
            // A PostgreSQL type id not known to the mapping falls back to the Qt type of the
            // column.
            if (column.type == ftUnknown)
                column.type = fieldTypeFromQtValue(QVariant(field.metaType()), enableBCD);
            break;
        case DbProvider::ODBC:
            column.type = fieldTypeFromQtValue(QVariant(field.metaType()), enableBCD);
            // An ODBC string column takes the driver's length as its size only for lengths from 1
            // to 65535.
            if (column.type == ftString && field.length() > 0 && field.length() <= 0xFFFF)
                column.size = field.length();
            break;
        }
    }

    // With field definitions, data fields find their columns now, and a defined type decides how
    // the column's values read.
    std::vector<int> newFieldColumn;
    if (!fieldDefs.empty()) {
        for (const DbFieldDef& definition : fieldDefs) {
            // Lookup fields have no column (-1). A data field is matched case-insensitively to the
            // first column with its name, and a missing column throws before any state changes.
            if (definition.Lookup) {
                newFieldColumn.push_back(-1);
                continue;
            }
            int found = -1;
            for (std::size_t c = 0; c < newColumns.size() && found < 0; ++c)
                if (text::equalsIgnoreCase(newColumns[c].name, definition.FieldName))
                    found = static_cast<int>(c);
            if (found < 0)
                throw DatabaseError(describe() + ": Field '" + definition.FieldName +
                                    "' not found");
            // A defined DataType replaces the column's type, so the rows below are converted to
            // the defined type.
            if (definition.DataType != ftUnknown)
                newColumns[static_cast<std::size_t>(found)].type = definition.DataType;
            newFieldColumn.push_back(found);
        }
    }

    std::vector<std::vector<DbValue>> newRows;
    while (query.next()) {
        std::vector<DbValue> row;
        row.reserve(newColumns.size());
        for (std::size_t c = 0; c < newColumns.size(); ++c) {
            const QVariant value = query.value(static_cast<int>(c));
            DbColumn& column = newColumns[c];
            // A column still untyped, such as an SQLite expression, takes its type from its first
            // non-Null value. Later rows convert with that type; earlier rows were Null and stay
            // Null.
            if (column.type == ftUnknown && !value.isNull())
                column.type = fieldTypeFromQtValue(value, enableBCD);
            row.push_back(dbValueFromQt(value, column.type));
        }
        newRows.push_back(std::move(row));
    }
    // next() returning false may mean an error rather than the end of the rows; the database's own
    // text is preferred when there is one.
    if (query.lastError().isValid())
        throw DatabaseError(query.lastError().databaseText().isEmpty()
                                ? query.lastError().text().toStdString()
                                : query.lastError().databaseText().toStdString());
    for (DbColumn& column : newColumns)
        if (column.type == ftUnknown) column.type = ftString;  // no value said otherwise

    columns = std::move(newColumns);
    rows = std::move(newRows);
    // A fresh generation invalidates older bookmarks and every lookup cache built on the previous
    // rows.
    generation = nextDatasetStamp();
    // Without definitions fieldColumn is rebuilt by buildFields instead.
    if (!fieldDefs.empty()) fieldColumn = std::move(newFieldColumn);
    buildFields();
}

// Runs the statement only to read its column names, leaving the dataset's rows and fields
// untouched; it opens the connection as a side effect.
std::vector<std::string> DbDatasetPrivate::describeColumns() const {
    if (!connection) throw DatabaseError("Dataset " + describe() + " has no connection");
    connection->Open();
    const DbStatement statement = q.SelectStatement();
    QSqlQuery query = DbConnectionPrivate::of(*connection).run(statement);
    const QSqlRecord record = query.record();
    std::vector<std::string> names;
    for (int i = 0; i < record.count(); ++i) names.push_back(record.fieldName(i).toStdString());
    return names;
}

void DbDatasetPrivate::buildFields() {
    if (!fieldDefs.empty()) {
        // Persistent fields: a field without a defined type takes its column's.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            DbField& field = *fields[i];
            const int column = fieldColumn[i];
            // Only data fields without a defined type follow their column, and a column's size is
            // copied only when the definition's Size is 0.
            if (column >= 0 && fieldDefs[i].DataType == ftUnknown) {
                field.type_ = columns[static_cast<std::size_t>(column)].type;
                if (fieldDefs[i].Size == 0)
                    field.size_ = columns[static_cast<std::size_t>(column)].size;
            }
        }
        return;
    }
    // Fields of the SELECT: the old objects stay when the columns are the same (a query that
    // runs again after its master moved), so that fields held by callers remain valid.
    bool same = fields.size() == columns.size();
    // The names are compared exactly, including case; any difference replaces every field object.
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same = fields[i]->FieldName() == columns[i].name;
    if (!same) {
        fields.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields.push_back(std::unique_ptr<DbField>(new DbField(
                q, columns[i].name, columns[i].type, columns[i].size, static_cast<int>(i), false)));
    }
    // Without definitions, field i always reads column i.
    fieldColumn.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        fields[i]->type_ = columns[i].type;
        fields[i]->size_ = columns[i].size;
        fieldColumn.push_back(static_cast<int>(i));
    }
}

// The old filter is dropped first, so a constructor that throws leaves no filter in place. When
// Filtered is off or the text is blank there is no filter at all. Field names resolve through
// FindField, so this must run after fetch has built the fields.
void DbDatasetPrivate::compileFilter() {
    filter.reset();
    const bool blank = filterText.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!filtered || blank) return;
    filter.emplace(filterText, [this](std::string_view fieldName) -> std::optional<int> {
        if (DbField* field = q.FindField(fieldName)) return field->Index();
        return std::nullopt;
    });
}

// Runs the BeginRecordSelection hook, then keeps each row that passes the filter and
// AcceptsRecord. Rows are visited in order, so visible stays in ascending row order, which
// GotoBookmark's binary search needs. Afterwards the cursor is back on the first visible record.
void DbDatasetPrivate::chooseVisible() {
    q.BeginRecordSelection();
    std::vector<std::size_t> chosen;
    chosen.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (filter) {
            const bool match =
                filter->matches([&](int field) { return valueAt(row, field); },
                                [&](int field) { return valueText(valueAt(row, field)); });
            if (!match) continue;
        }
        if (!q.AcceptsRecord(DbRecordView(*this, row))) continue;
        chosen.push_back(row);
    }
    visible = std::move(chosen);
    visibleVersion = nextDatasetStamp();
    cursor = visible.empty() ? -1 : 0;
    bof = true;
    eof = visible.empty();
}

// shrink_to_fit releases the memory of the rows. Fields created from definitions survive, so
// DbField references held by callers stay valid across Close; fields that came from the SELECT are
// dropped.
void DbDatasetPrivate::clearRecords() {
    rows.clear();
    rows.shrink_to_fit();
    visible.clear();
    columns.clear();
    cursor = -1;
    bof = eof = true;
    lookupCaches.clear();
    if (fieldDefs.empty()) {
        fields.clear();
        fieldColumn.clear();
    }
}

// at() throws std::out_of_range for a bad field index; column -1 marks a lookup field, which is
// computed instead of read.
DbValue DbDatasetPrivate::valueAt(std::size_t row, int fieldIndex) const {
    const int column = fieldColumn.at(static_cast<std::size_t>(fieldIndex));
    if (column >= 0) return rows[row][static_cast<std::size_t>(column)];
    return lookupValue(row, *fields[static_cast<std::size_t>(fieldIndex)]);
}

// Builds a key from this row's key fields and looks it up in a per-field cache that maps the
// lookup dataset's visible keys to its result values. The cache is rebuilt whenever the lookup
// dataset has refetched or reselected. For example, KeyFields "CustId" holding integer 7 gives the
// key "n:7\x1f", which matches a lookup row whose "Id" is LargeInt 7.
DbValue DbDatasetPrivate::lookupValue(std::size_t row, const DbField& field) const {
    const DbFieldDef& definition = fieldDefs[static_cast<std::size_t>(field.Index())];
    DbDataset* lookupDataset = definition.LookupDataSet;
    if (!lookupDataset) return DbValue();
    const std::vector<std::string> keyNames = splitFieldList(definition.KeyFields);
    const std::vector<std::string> lookupKeyNames = splitFieldList(definition.LookupKeyFields);
    // The key field count must be non-zero and equal to the lookup key field count.
    if (keyNames.empty() || keyNames.size() != lookupKeyNames.size())
        throw DatabaseError("Lookup field '" + field.FieldName() +
                            "' needs as many key fields as lookup key fields");

    std::string key;
    for (const std::string& keyName : keyNames) {
        const DbField& keyField = q.FieldByName(keyName);
        // Lookup fields are refused as keys, which keeps one lookup from computing through
        // another.
        if (keyField.IsLookup())
            throw DatabaseError("Lookup field '" + field.FieldName() +
                                "' cannot use lookup field '" + keyName + "' as its key");
        auto text = keyText(valueAt(row, keyField.Index()));
        if (!text) return DbValue();
        key += *text;
        // The 0x1f separator keeps the parts apart, so the parts "a"+"bc" and "ab"+"c" give
        // different keys.
        key += '\x1f';
    }

    // A closed lookup dataset is opened on demand.
    if (!lookupDataset->IsOpen()) lookupDataset->Open();
    const DbDatasetPrivate& lookup = of(*lookupDataset);
    LookupCache& cache = lookupCaches[field.Index()];
    if (cache.generation != lookup.generation || cache.visibleVersion != lookup.visibleVersion) {
        std::vector<int> lookupKeys;
        for (const std::string& name : lookupKeyNames)
            lookupKeys.push_back(lookupDataset->FieldByName(name).Index());
        const int result = lookupDataset->FieldByName(definition.LookupResultField).Index();
        cache.results.clear();
        // Only the lookup dataset's visible rows count, so its filter narrows the matches. On
        // duplicate keys emplace keeps the first row, and rows with a Null key part are skipped.
        for (std::size_t lookupRow : lookup.visible) {
            std::string lookupKey;
            bool complete = true;
            for (int keyIndex : lookupKeys) {
                auto text = keyText(lookup.valueAt(lookupRow, keyIndex));
                if (!text) {
                    complete = false;
                    break;
                }
                lookupKey += *text;
                lookupKey += '\x1f';
            }
            if (complete)
                cache.results.emplace(std::move(lookupKey), lookup.valueAt(lookupRow, result));
        }
        cache.generation = lookup.generation;
        cache.visibleVersion = lookup.visibleVersion;
    }
    const auto found = cache.results.find(key);
    return found == cache.results.end() ? DbValue() : found->second;
}

// Drops every registration, then registers once with each distinct lookup dataset named by the
// current definitions.
void DbDatasetPrivate::watchLookupDatasets() {
    for (DbDataset* lookup : watchedLookups) lookup->RemoveListener(this);
    watchedLookups.clear();
    for (const DbFieldDef& definition : fieldDefs) {
        if (definition.Lookup && definition.LookupDataSet &&
            std::find(watchedLookups.begin(), watchedLookups.end(), definition.LookupDataSet) ==
                watchedLookups.end()) {
            definition.LookupDataSet->AddListener(this);
            watchedLookups.push_back(definition.LookupDataSet);
        }
    }
}

// Once the pointers are cleared, lookupValue returns Null for those fields. The caches are cleared
// because they hold values taken from the departing dataset.
void DbDatasetPrivate::DatasetNotify(DbDataset& dataset, DbDatasetEvent event) {
    if (event != DbDatasetEvent::Destroying) return;
    // A lookup dataset goes away: its lookup fields give Null from now on.
    for (DbFieldDef& definition : fieldDefs)
        if (definition.LookupDataSet == &dataset) definition.LookupDataSet = nullptr;
    std::erase(watchedLookups, &dataset);
    dataset.RemoveListener(this);
    lookupCaches.clear();
}

// --- DbDataset ------------------------------------------------------------------------------

DbDataset::DbDataset() : d_(std::make_unique<DbDatasetPrivate>(*this)) {}

// Close sends Closed first. Destroying then lets data sources and datasets that use this one for
// lookups drop their pointers, and detaching last keeps the connection from closing a dataset that
// is being destroyed.
DbDataset::~DbDataset() {
    Close();
    Notify(DbDatasetEvent::Destroying);
    if (d_->connection) DbConnectionPrivate::of(*d_->connection).detach(this);
}

const std::string& DbDataset::Name() const { return d_->name; }
void DbDataset::SetName(std::string name) { d_->name = std::move(name); }

DbConnection* DbDataset::Connection() const { return d_->connection; }

// The dataset closes before switching so no rows from the old connection remain. attach lets the
// new connection close this dataset when the connection closes.
void DbDataset::SetConnection(DbConnection* connection) {
    if (connection == d_->connection) return;
    Close();
    if (d_->connection) DbConnectionPrivate::of(*d_->connection).detach(this);
    d_->connection = connection;
    if (connection) DbConnectionPrivate::of(*connection).attach(this);
}

// The steps run in order: fetch builds the fields, then the filter compiles against them, then the
// visible rows are chosen. A failure at any step clears everything back to closed and rethrows, so
// Opened is sent only after a complete open.
void DbDataset::Open() {
    if (d_->open) return;
    try {
        d_->fetch();
        d_->open = true;
        d_->compileFilter();
        d_->chooseVisible();
    } catch (...) {
        d_->open = false;
        d_->filter.reset();
        d_->clearRecords();
        throw;
    }
    Notify(DbDatasetEvent::Opened);
}

void DbDataset::Close() {
    if (!d_->open) return;
    d_->open = false;
    d_->filter.reset();
    d_->clearRecords();
    Notify(DbDatasetEvent::Closed);
}

bool DbDataset::IsOpen() const { return d_->open; }

void DbDataset::SetActive(bool active) {
    if (active) Open();
    else Close();
}

// Listeners see Closed and then Opened, unlike Requery, which keeps the dataset open.
void DbDataset::Refresh() {
    Close();
    Open();
}

// Bof is set even when the cursor was already first; RecordChanged is sent only if the cursor
// actually moved.
void DbDataset::First() {
    d_->requireOpen();
    const int before = d_->cursor;
    d_->cursor = d_->visible.empty() ? -1 : 0;
    d_->bof = true;
    d_->eof = d_->visible.empty();
    if (d_->cursor != before) Notify(DbDatasetEvent::RecordChanged);
}

// On the last record, Next only sets Eof, without moving or notifying. On an empty dataset it does
// nothing, since chooseVisible left Eof true.
void DbDataset::Next() {
    d_->requireOpen();
    if (d_->visible.empty()) return;
    d_->bof = false;
    if (static_cast<std::size_t>(d_->cursor) + 1 < d_->visible.size()) {
        ++d_->cursor;
        d_->eof = false;
        Notify(DbDatasetEvent::RecordChanged);
    } else {
        d_->eof = true;
    }
}

void DbDataset::Prior() {
    d_->requireOpen();
    if (d_->visible.empty()) return;
    d_->eof = false;
    if (d_->cursor > 0) {
        --d_->cursor;
        d_->bof = false;
        Notify(DbDatasetEvent::RecordChanged);
    } else {
        d_->bof = true;
    }
}

// An empty dataset leaves the cursor at -1 with both Bof and Eof true.
void DbDataset::Last() {
    d_->requireOpen();
    const int before = d_->cursor;
    d_->cursor = static_cast<int>(d_->visible.size()) - 1;
    d_->eof = true;
    d_->bof = d_->visible.empty();
    if (d_->cursor != before) Notify(DbDatasetEvent::RecordChanged);
}

bool DbDataset::Eof() const {
    d_->requireOpen();
    return d_->eof;
}

bool DbDataset::Bof() const {
    d_->requireOpen();
    return d_->bof;
}

// Counts the visible records after the filter and AcceptsRecord, not every fetched row.
int DbDataset::RecordCount() const {
    d_->requireOpen();
    return static_cast<int>(d_->visible.size());
}

bool DbDataset::IsEmpty() const { return RecordCount() == 0; }

// One-based; 0 when there is no current record.
int DbDataset::RecNo() const {
    d_->requireOpen();
    return d_->cursor + 1;
}

// With no current record the bookmark stays null. It stores the underlying row index rather than
// the visible position, so it survives a refilter but not a refetch.
DbBookmark DbDataset::GetBookmark() const {
    d_->requireOpen();
    DbBookmark bookmark;
    if (d_->cursor >= 0) {
        bookmark.generation_ = d_->generation;
        bookmark.row_ = static_cast<std::int64_t>(d_->currentRow());
    }
    return bookmark;
}

// Returns false rather than throwing when the dataset is closed.
bool DbDataset::BookmarkValid(const DbBookmark& bookmark) const {
    return d_->open && !bookmark.IsNull() && bookmark.generation_ == d_->generation &&
           static_cast<std::size_t>(bookmark.row_) < d_->rows.size();
}

// Binary search over the ascending visible rows. A bookmark to a row that the filter now hides
// throws "Record not found", and a successful jump clears both Bof and Eof.
void DbDataset::GotoBookmark(const DbBookmark& bookmark) {
    d_->requireOpen();
    if (!BookmarkValid(bookmark)) throw DatabaseError("Bookmark not found in " + d_->describe());
    const auto row = static_cast<std::size_t>(bookmark.row_);
    const auto found = std::lower_bound(d_->visible.begin(), d_->visible.end(), row);
    if (found == d_->visible.end() || *found != row)
        throw DatabaseError("Record not found in " + d_->describe());
    const int before = d_->cursor;
    d_->cursor = static_cast<int>(found - d_->visible.begin());
    d_->bof = d_->eof = false;
    if (d_->cursor != before) Notify(DbDatasetEvent::RecordChanged);
}

// A null bookmark sorts first, then bookmarks order by fetch stamp, then by row index; for
// example, rows 3 and 5 of one fetch give -1.
int DbDataset::CompareBookmarks(const DbBookmark& a, const DbBookmark& b) const {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    if (a.generation_ != b.generation_) return a.generation_ < b.generation_ ? -1 : 1;
    return a.row_ < b.row_ ? -1 : a.row_ > b.row_ ? 1 : 0;
}

int DbDataset::FieldCount() const { return static_cast<int>(d_->fields.size()); }

DbField& DbDataset::Fields(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= d_->fields.size())
        throw DatabaseError("Field index " + std::to_string(index) + " out of range in " +
                            d_->describe());
    return *d_->fields[static_cast<std::size_t>(index)];
}

// A linear, case-insensitive search that returns the first matching field.
DbField* DbDataset::FindField(std::string_view name) const {
    for (const auto& field : d_->fields)
        if (text::equalsIgnoreCase(field->FieldName(), name)) return field.get();
    return nullptr;
}

DbField& DbDataset::FieldByName(std::string_view name) const {
    if (DbField* field = FindField(name)) return *field;
    const std::string message = "Field '" + std::string(name) + "' not found";
    throw DatabaseError(d_->name.empty() ? message : d_->name + ": " + message);
}

// With fields built or the dataset open, the names come from the fields. A closed dataset without
// definitions runs its statement to learn them, which opens the connection.
std::vector<std::string> DbDataset::GetFieldNames() const {
    if (!d_->fields.empty() || d_->open) {
        std::vector<std::string> names;
        for (const auto& field : d_->fields) names.push_back(field->FieldName());
        return names;
    }
    return d_->describeColumns();
}

const std::string& DbDataset::Filter() const { return d_->filterText; }

// While closed, the text is only stored and is compiled at Open. If it fails to compile, the
// previous text is restored and recompiled so the old filter stays in effect, and then the error
// is rethrown.
void DbDataset::SetFilter(std::string filter) {
    if (filter == d_->filterText) return;
    std::string previous = std::exchange(d_->filterText, std::move(filter));
    if (!d_->open) return;
    try {
        d_->compileFilter();
    } catch (...) {
        d_->filterText = std::move(previous);
        d_->compileFilter();
        throw;
    }
    Refilter();
}

bool DbDataset::Filtered() const { return d_->filtered; }

// Uses the same restore-on-failure order as SetFilter, with the flag put back to its old value.
void DbDataset::SetFiltered(bool filtered) {
    if (filtered == d_->filtered) return;
    d_->filtered = filtered;
    if (!d_->open) return;
    try {
        d_->compileFilter();
    } catch (...) {
        d_->filtered = !filtered;
        d_->compileFilter();
        throw;
    }
    Refilter();
}

bool DbDataset::EnableBCD() const { return d_->enableBCD; }
// Takes effect only when fetch next types the columns.
void DbDataset::SetEnableBCD(bool enable) { d_->enableBCD = enable; }

const std::vector<DbFieldDef>& DbDataset::FieldDefs() const { return d_->fieldDefs; }

// Every definition is checked before any state changes: each needs a name, names must be unique
// ignoring case, and a lookup may not target its own dataset. The previous DbField objects are
// then destroyed, and the new data fields have no column (-1) until fetch maps them.
void DbDataset::SetFieldDefs(std::vector<DbFieldDef> definitions) {
    if (d_->open) throw DatabaseError("Cannot change the fields of open dataset " + d_->describe());
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (definitions[i].FieldName.empty())
            throw DatabaseError("A field definition of " + d_->describe() + " has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (text::equalsIgnoreCase(definitions[i].FieldName, definitions[j].FieldName))
                throw DatabaseError("Duplicate field name '" + definitions[i].FieldName + "' in " +
                                    d_->describe());
        if (definitions[i].Lookup && definitions[i].LookupDataSet == this)
            throw DatabaseError("Lookup field '" + definitions[i].FieldName +
                                "' cannot look up its own dataset");
    }
    d_->fieldDefs = std::move(definitions);
    d_->fields.clear();
    d_->fieldColumn.assign(d_->fieldDefs.size(), -1);
    for (std::size_t i = 0; i < d_->fieldDefs.size(); ++i) {
        const DbFieldDef& definition = d_->fieldDefs[i];
        d_->fields.push_back(std::unique_ptr<DbField>(
            new DbField(*this, definition.FieldName, definition.DataType, definition.Size,
                        static_cast<int>(i), definition.Lookup)));
    }
    d_->lookupCaches.clear();
    d_->watchLookupDatasets();
}

// Null listeners and duplicate registrations are ignored, so each listener is told at most once
// per event.
void DbDataset::AddListener(DbDatasetListener* listener) {
    if (listener &&
        std::find(d_->listeners.begin(), d_->listeners.end(), listener) == d_->listeners.end())
        d_->listeners.push_back(listener);
}

void DbDataset::RemoveListener(DbDatasetListener* listener) { std::erase(d_->listeners, listener); }

// By default every record is accepted; chooseVisible asks once per row that has passed the filter.
bool DbDataset::AcceptsRecord(const DbRecordView&) const { return true; }

// Reselects from the rows already fetched without querying again, and moves the cursor back to the
// first record.
void DbDataset::Refilter() {
    if (!d_->open) return;
    d_->chooseVisible();
    Notify(DbDatasetEvent::RecordChanged);
}

// Refetches while staying open. The fields are kept when the columns are unchanged, but the new
// generation invalidates bookmarks. A failure closes the dataset before rethrowing.
void DbDataset::Requery() {
    if (!d_->open) return;
    try {
        d_->fetch();
        d_->chooseVisible();
    } catch (...) {
        Close();
        throw;
    }
    Notify(DbDatasetEvent::RecordChanged);
}

void DbDataset::Notify(DbDatasetEvent event) {
    // A listener may remove itself or others while being told: each is asked only while it is
    // still registered.
    const std::vector<DbDatasetListener*> snapshot = d_->listeners;
    for (DbDatasetListener* listener : snapshot)
        if (std::find(d_->listeners.begin(), d_->listeners.end(), listener) != d_->listeners.end())
            listener->DatasetNotify(*this, event);
}

}  // namespace orvane::db
