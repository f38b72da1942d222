// DbDataset_p.h: the inside of a dataset: the fetched records, the visible ones and the cursor,
// the fields and the columns behind them, the compiled filter and the lookup caches.
// Internal to platform/db.
#pragma once

#include "platform/db/DbDataset.h"
#include "platform/db/RecordFilter_p.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvane::db {

// One column of the fetched result.
struct DbColumn {
    std::string name;
    FieldType type = ftUnknown;  // ftUnknown until the first non-null value decides
    int size = 0;
};

// A fetched record as the master link sees it (DbDataset::AcceptsRecord).
class DbRecordView {
public:
    DbRecordView(const DbDatasetPrivate& dataset, std::size_t row) : dataset_(dataset), row_(row) {}
    // The value of `field` (a field of the dataset the record belongs to) in this record.
    DbValue value(const DbField& field) const;

private:
    const DbDatasetPrivate& dataset_;
    std::size_t row_;
};

class DbDatasetPrivate final : private DbDatasetListener {
public:
    explicit DbDatasetPrivate(DbDataset& owner) : q(owner) {}
    ~DbDatasetPrivate();

    static DbDatasetPrivate& of(DbDataset& dataset) { return *dataset.d_; }
    static const DbDatasetPrivate& of(const DbDataset& dataset) { return *dataset.d_; }

    [[noreturn]] void throwClosed() const;
    void requireOpen() const {
        if (!open) throwClosed();
    }
    void requireRecord() const;
    std::string describe() const;  // "Orders" or "the dataset"

    // Opening: fetch the SELECT's records and build the fields.
    void fetch();
    // Only the column names of the SELECT.
    std::vector<std::string> describeColumns() const;
    void buildFields();
    void compileFilter();
    void chooseVisible();
    void clearRecords();

    // The value of field `fieldIndex` in fetched record `row`.
    DbValue valueAt(std::size_t row, int fieldIndex) const;
    DbValue lookupValue(std::size_t row, const DbField& field) const;
    std::size_t currentRow() const { return visible[static_cast<std::size_t>(cursor)]; }

    void watchLookupDatasets();
    void DatasetNotify(DbDataset& dataset, DbDatasetEvent event) override;

    DbDataset& q;
    std::string name;
    DbConnection* connection = nullptr;
    bool open = false;
    std::uint64_t generation = 0;      // unique per fetch, process-wide
    std::uint64_t visibleVersion = 0;  // changes whenever the visible records do

    std::vector<DbColumn> columns;
    std::vector<std::vector<DbValue>> rows;
    std::vector<std::size_t> visible;  // indices into rows
    int cursor = -1;                   // index into visible; -1 when there is none
    bool bof = true;
    bool eof = true;

    std::vector<std::unique_ptr<DbField>> fields;
    std::vector<int> fieldColumn;  // per field: its column, -1 for lookup fields
    std::vector<DbFieldDef> fieldDefs;
    std::vector<DbDataset*> watchedLookups;

    std::string filterText;
    bool filtered = false;
    std::optional<RecordFilter> filter;
    bool enableBCD = false;

    std::vector<DbDatasetListener*> listeners;

    // Per lookup field: key text → result, valid for one state of the lookup dataset.
    struct LookupCache {
        std::uint64_t generation = 0;
        std::uint64_t visibleVersion = 0;
        std::unordered_map<std::string, DbValue> results;
    };
    mutable std::unordered_map<int, LookupCache> lookupCaches;
};

// A process-wide counter for fetch generations and visible-record versions.
std::uint64_t nextDatasetStamp();

// The text that two equal key values share ("n:3" for 3, 3.0 and a LargeInt 3); nothing for Null.
std::optional<std::string> keyText(const DbValue& value);

// Whether two values are the same key as keyText sees them (without making the texts).
bool sameKeyValue(const DbValue& a, const DbValue& b);

// Splits "A;B" (blanks around names trimmed, empty parts dropped).
std::vector<std::string> splitFieldList(std::string_view list);

}  // namespace orvane::db
