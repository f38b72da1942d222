// DbTable.cpp: the SELECT of a table with its order, and the master-detail link.
#include "platform/db/DbTable.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDataset_p.h"
#include "platform/db/MasterLink_p.h"

namespace orvane::db {

DbTable::DbTable(DbConnection* connection) { SetConnection(connection); }

DbTable::~DbTable() {
    if (master_) master_->RemoveListener(this);
}

void DbTable::SetTableName(std::string name) {
    // Setting the same name again leaves an open table open.
    if (name == tableName_) return;
    Close();
    tableName_ = std::move(name);
}

void DbTable::ReopenIfOpen() {
    if (IsOpen()) Refresh();
}

void DbTable::SetIndexName(std::string name) {
    // The early return needs an empty field list too; otherwise setting the same index name still
    // drops the field list and refreshes.
    if (name == indexName_ && indexFieldNames_.empty()) return;
    indexName_ = std::move(name);
    indexFieldNames_.clear();
    // Only an open table is refreshed; a closed one picks up the new order at its next Open.
    ReopenIfOpen();
}

void DbTable::SetIndexFieldNames(std::string names) {
    if (names == indexFieldNames_ && indexName_.empty()) return;
    indexFieldNames_ = std::move(names);
    indexName_.clear();
    ReopenIfOpen();
}

void DbTable::SetMasterSource(DbDataset* master) {
    // The link is not part of the SELECT; it works through BeginRecordSelection and AcceptsRecord,
    // so a change of master only reruns the filter.
    if (relinkMaster(*this, *this, master_, master)) Refilter();
}

void DbTable::SetMasterFields(std::string fields) {
    if (fields == masterFields_) return;
    masterFields_ = std::move(fields);
    Refilter();
}

DbStatement DbTable::SelectStatement() {
    if (!Connection())
        throw DatabaseError("Dataset " + (Name().empty() ? std::string("table") : Name()) +
                            " has no connection");
    // A name made only of spaces and tabs counts as missing.
    if (tableName_.find_first_not_of(" \t") == std::string::npos)
        throw DatabaseError("Table name missing");
    DbConnection& connection = *Connection();
    DbStatement statement;
    statement.Sql = "SELECT * FROM " + connection.QuoteIdentifier(tableName_);
    std::vector<std::string> order = splitFieldList(indexFieldNames_);
    // The field list takes precedence; only when it is empty are the named index's columns fetched
    // from the connection.
    if (order.empty() && !indexName_.empty())
        order = connection.IndexFields(tableName_, indexName_);
    if (!order.empty()) {
        statement.Sql += " ORDER BY ";
        for (std::size_t i = 0; i < order.size(); ++i)
            statement.Sql += (i ? ", " : "") + connection.QuoteIdentifier(order[i]);
    }
    return statement;
}

// Resolves the link once per selection so that AcceptsRecord compares stored values instead of
// reading the master for each record; the reset comes first so no earlier values remain.
void DbTable::BeginRecordSelection() {
    linkActive_ = false;
    linkMatchesNothing_ = false;
    linkValues_.clear();
    linkDetailFields_.clear();
    const std::vector<std::string> masterNames = splitFieldList(masterFields_);
    // With no master or no master fields the link stays inactive and every record is accepted.
    if (!master_ || masterNames.empty()) return;
    linkActive_ = true;
    // Detail fields: the index fields in order when given, else the master fields' names.
    std::vector<std::string> detailNames = splitFieldList(indexFieldNames_);
    if (detailNames.empty()) detailNames = masterNames;
    // Extra detail names are ignored: with IndexFieldNames "CustNo;OrderDate" and MasterFields
    // "CustNo", only CustNo is compared. Fewer detail names than master names throws.
    if (detailNames.size() < masterNames.size())
        throw DatabaseError("The master fields of " + (Name().empty() ? tableName_ : Name()) +
                            " name more fields than its index fields");
    for (std::size_t i = 0; i < masterNames.size(); ++i)
        linkDetailFields_.push_back(&FieldByName(detailNames[i]));
    if (!master_->IsOpen() || master_->IsEmpty()) {
        linkMatchesNothing_ = true;
        return;
    }
    for (const std::string& name : masterNames) {
        // FieldByName throws for a master field that the master lacks.
        DbValue value = master_->FieldByName(name).Value();
        if (value.isNull()) {
            linkMatchesNothing_ = true;  // a Null master value matches no detail record
            return;
        }
        linkValues_.push_back(std::move(value));
    }
}

bool DbTable::AcceptsRecord(const DbRecordView& record) const {
    if (!linkActive_) return true;
    if (linkMatchesNothing_) return false;
    for (std::size_t i = 0; i < linkDetailFields_.size(); ++i)
        if (!sameKeyValue(record.value(*linkDetailFields_[i]), linkValues_[i])) return false;
    return true;
}

void DbTable::DatasetNotify(DbDataset& dataset, DbDatasetEvent event) {
    if (&dataset != master_) return;
    if (event == DbDatasetEvent::Destroying) {
        dataset.RemoveListener(this);
        master_ = nullptr;
    }
    // Refilter also runs after Destroying; with master_ now null the link goes inactive and all
    // records show.
    Refilter();
}

}  // namespace orvane::db
