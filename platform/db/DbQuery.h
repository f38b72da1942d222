// DbQuery.h: the records of an SQL statement with parameters.
//
//   DbQuery lines(connection);
//   lines.SetSQLText("SELECT * FROM OrderLines WHERE OrderNo = :OrderNo ORDER BY LineNo");
//   lines.SetDataSource(&orders);   // :OrderNo follows the current order
//   lines.Open();
//
// Parameters are the ":Name" marks of the SQL text, in order of first appearance (a name used
// twice is one parameter). Marks inside 'string literals', "quoted identifiers", -- line
// comments, /* block comments */ and PostgreSQL $$dollar strings$$ are not parameters, nor is
// a "::" cast. Setting the SQL keeps the type and value of parameters whose names remain. Each
// value is bound to a prepared statement, never pasted into the SQL text (DbParam.h).
//
// DataSource names a master dataset: a parameter whose value is Null takes the master's field of
// the same name (ignoring case) from the master's current record, bound with the type of that
// value (a LargeInt as its decimal text), and an open query runs again
// whenever the master moves, reopens or closes (a closed or empty master gives Null). A destroyed
// master unlinks itself.
//
// ExecSQL runs a statement that gives no records (INSERT, UPDATE, DELETE, CREATE …) with the same
// parameters.
#pragma once

#include "platform/db/DbDataset.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::db {

class DbQuery : public DbDataset, private DbDatasetListener {
public:
    explicit DbQuery(DbConnection* connection = nullptr);
    ~DbQuery() override;

    // The SQL text as lines; changing it closes the query and parses its parameters again.
    const std::vector<std::string>& SQL() const { return sql_; }
    void SetSQL(std::vector<std::string> lines);
    // The lines joined with "\n"; setting splits at line breaks.
    std::string SQLText() const;
    void SetSQLText(std::string_view text);

    std::vector<DbParam>& Params() { return params_; }
    const std::vector<DbParam>& Params() const { return params_; }
    // Case-insensitive; nullptr when absent.
    DbParam* FindParam(std::string_view name);
    // Throws DatabaseError "Parameter 'X' not found".
    DbParam& ParamByName(std::string_view name);

    DbDataset* DataSource() const { return master_; }
    // Throws DatabaseError when `master` is this query or would make a cycle.
    void SetDataSource(DbDataset* master);

    // Runs the SQL as a statement without records; returns the number of rows it changed (-1
    // when the database does not say).
    int ExecSQL();

    // The names of the ":Name" marks of `sql`, in order of first appearance, without repeats.
    static std::vector<std::string> ParseParamNames(std::string_view sql);

protected:
    DbStatement SelectStatement() override;

private:
    void DatasetNotify(DbDataset& dataset, DbDatasetEvent event) override;
    DbStatement BoundStatement();

    std::vector<std::string> sql_;
    std::vector<DbParam> params_;
    DbDataset* master_ = nullptr;
};

}  // namespace orvane::db
