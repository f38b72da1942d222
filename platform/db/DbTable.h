// DbTable.h: all records of one database table, ordered by an index, optionally the details
// of a master dataset.
//
//   DbTable orders(connection);
//   orders.SetTableName("Orders");
//   orders.SetIndexFieldNames("OrderDate;OrderNo");
//   orders.SetMasterSource(&customers);
//   orders.SetMasterFields("CustNo");
//   orders.Open();            // shows the orders of the customer current in `customers`
//
// The table name is quoted as an identifier, never pasted into SQL as it is. IndexName names one
// of the table's indexes (DbConnection::IndexNames) whose columns order the records;
// IndexFieldNames ("A;B") orders by those columns; setting one clears the other; changing either
// reopens an open table.
//
// Master-detail: MasterFields ("CustNo" or "CustNo;Region") names fields of the master dataset.
// The detail shows only the records whose detail fields equal the master's current values;
// the detail fields are the IndexFieldNames in order when those are set, otherwise fields of the
// same names. When the master moves, is reopened or closed, the detail follows (no records while
// the master is closed or empty; a master value that is Null matches nothing). A destroyed master
// unlinks itself, and the detail then shows all its records. A master field that the master or
// the detail lacks throws DatabaseError ("Field 'X' not found") when the link is next used: when
// it is set on an open detail, or when the master moves.
#pragma once

#include "platform/db/DbDataset.h"

#include <string>
#include <vector>

namespace orvane::db {

class DbTable : public DbDataset, private DbDatasetListener {
public:
    explicit DbTable(DbConnection* connection = nullptr);
    ~DbTable() override;

    const std::string& TableName() const { return tableName_; }
    // Closes the table when it changes.
    void SetTableName(std::string name);

    const std::string& IndexName() const { return indexName_; }
    void SetIndexName(std::string name);
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(std::string names);

    DbDataset* MasterSource() const { return master_; }
    // Throws DatabaseError when `master` is this table or would make a cycle of masters.
    void SetMasterSource(DbDataset* master);
    const std::string& MasterFields() const { return masterFields_; }
    void SetMasterFields(std::string fields);

protected:
    DbStatement SelectStatement() override;
    void BeginRecordSelection() override;
    bool AcceptsRecord(const DbRecordView& record) const override;

private:
    void DatasetNotify(DbDataset& dataset, DbDatasetEvent event) override;
    void ReopenIfOpen();

    std::string tableName_;
    std::string indexName_;
    std::string indexFieldNames_;
    DbDataset* master_ = nullptr;
    std::string masterFields_;

    // The link as BeginRecordSelection resolved it: the master's current key values (empty
    // when nothing matches) and the detail fields they are compared with.
    bool linkActive_ = false;
    bool linkMatchesNothing_ = false;
    std::vector<DbValue> linkValues_;
    std::vector<const DbField*> linkDetailFields_;
};

}  // namespace orvane::db
