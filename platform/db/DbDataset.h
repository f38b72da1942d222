// DbDataset.h: the records of a table or a query, read through a cursor.
//
//   DbQuery orders(connection);
//   orders.SetSQLText("SELECT * FROM Orders WHERE CustNo = :CustNo");
//   orders.ParamByName("CustNo").Value = DbValue::fromInteger(1221);
//   orders.Open();
//   for (orders.First(); !orders.Eof(); orders.Next()) ... orders.FieldByName("Amount") ...
//
// Open() runs the dataset's SELECT and fetches all its records into the dataset (a client-side
// cursor); the filter and the master link then choose which of them are visible, and the
// cursor moves over the visible ones. Navigation follows the platform's datasets:
//
//   - after Open and First the first record is current, Bof is true, Eof is true only when
//     there is no record;
//   - Next on the last record sets Eof and stays there; Prior on the first sets Bof;
//   - Last makes the last record current and sets Eof (as the platform's Last does);
//   - RecNo counts the visible records from 1 (0 when there is none); RecordCount is their number.
//
// Bookmarks name a fetched record; one stays valid while the dataset stays open (fetching again,
// as a reopen or a query following its master does, makes the old ones stale). Going to a stale
// bookmark, or to a record the filter or master link now hides, throws DatabaseError. Bookmarks
// are plain values: FreeBookmark only resets one.
//
// Filter (when Filtered is set and the text is not blank) is a condition over the fetched
// records, never pasted into SQL:
//
//   Amount > 100 AND (Region = 'North' OR Region = NULL)
//   Name LIKE 'M*'        ShipDate >= #2024-01-31#        Country <> 'O''Brien'
//
// comparisons = <> < > <= >= and LIKE (wildcards * and %, ? and _ for one character, ignoring
// case), AND/OR/NOT with AND binding tighter, parentheses; values 'text' (quote doubled inside),
// numbers, #dates# ('YYYY-MM-DD[ HH:MM[:SS]]'), TRUE/FALSE and NULL (Field = NULL / Field <> NULL
// test for null). A field name with blanks goes in [brackets]. A filter that does not parse or
// names an unknown field throws DatabaseError saying what is wrong, when it is set on an open
// dataset or when the dataset opens.
//
// Listeners hear when the dataset opens, closes, moves to another record (or its visible
// records change) and when it is destroyed; master-detail links and data sources use this, and
// every listener must remove itself (or be told of the destruction) before it goes away.
//
// Navigation, fields' values and bookmarks on a closed dataset throw DatabaseError
// ("Dataset Orders is closed"). Not here: the SELECT itself (DbTable.h, DbQuery.h).
#pragma once

#include "platform/db/DbField.h"
#include "platform/db/DbParam.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::db {

class DbConnection;
class DbDataset;
class DbDatasetPrivate;
class DbRecordView;

class DbBookmark {
public:
    DbBookmark() = default;
    bool IsNull() const { return row_ < 0; }
    friend bool operator==(const DbBookmark&, const DbBookmark&) = default;

private:
    friend class DbDataset;
    std::uint64_t generation_ = 0;
    std::int64_t row_ = -1;
};

enum class DbDatasetEvent {
    Opened,
    Closed,
    RecordChanged,  // another current record, or other visible records
    Destroying,
};

class DbDatasetListener {
public:
    virtual void DatasetNotify(DbDataset& dataset, DbDatasetEvent event) = 0;

protected:
    ~DbDatasetListener() = default;
};

// The statement a table or query runs to fetch its records: SQL with "?" placeholders and the
// parameters bound to them in order.
struct DbStatement {
    std::string Sql;
    std::vector<DbParam> Params;
};

class DbDataset {
public:
    virtual ~DbDataset();
    DbDataset(const DbDataset&) = delete;
    DbDataset& operator=(const DbDataset&) = delete;

    // A name for messages ("Dataset Orders is closed"); empty by default.
    const std::string& Name() const;
    void SetName(std::string name);

    // The connection the dataset reads through; cleared when the connection is destroyed.
    // Changing it closes the dataset.
    DbConnection* Connection() const;
    void SetConnection(DbConnection* connection);

    // Opens the connection when it is closed, runs the SELECT and fetches the records; opening
    // an open dataset does nothing. Throws DatabaseError (with the database's message) and
    // stays closed when anything fails.
    void Open();
    void Close();
    bool IsOpen() const;
    bool Active() const { return IsOpen(); }
    void SetActive(bool active);
    // Closes and opens again, keeping nothing of the old records (bookmarks become stale).
    void Refresh();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    bool IsEmpty() const;
    int RecNo() const;

    // The current record; a null bookmark when there is none.
    DbBookmark GetBookmark() const;
    void GotoBookmark(const DbBookmark& bookmark);
    void FreeBookmark(DbBookmark& bookmark) const { bookmark = DbBookmark(); }
    // 0 when both name the same record (or both are null), otherwise -1 or 1 in fetch order.
    int CompareBookmarks(const DbBookmark& a, const DbBookmark& b) const;
    // True when the bookmark names a record of the records fetched now.
    bool BookmarkValid(const DbBookmark& bookmark) const;

    // The fields: those of the SELECT when there are no field definitions, otherwise exactly
    // the defined ones. Without definitions the fields exist only while the dataset is open.
    int FieldCount() const;
    DbField& Fields(int index) const;  // throws DatabaseError for a bad index
    // Case-insensitive; nullptr when absent.
    DbField* FindField(std::string_view name) const;
    // Throws DatabaseError "Field 'X' not found" (naming the dataset when it has a name).
    DbField& FieldByName(std::string_view name) const;
    // The field names in order. On a closed dataset without field definitions the SELECT is run
    // to learn its columns, without fetching records.
    std::vector<std::string> GetFieldNames() const;

    const std::string& Filter() const;
    void SetFilter(std::string filter);
    bool Filtered() const;
    void SetFiltered(bool filtered);

    // Decimal columns are read as ftBCD (Currency values) when set, as ftFloat otherwise.
    // Takes effect when the dataset next opens.
    bool EnableBCD() const;
    void SetEnableBCD(bool enable);

    // The persistent field list; throws DatabaseError on an open dataset. An empty list means
    // "the SELECT's columns". A data field whose name the SELECT lacks makes Open throw.
    const std::vector<DbFieldDef>& FieldDefs() const;
    void SetFieldDefs(std::vector<DbFieldDef> definitions);

    void AddListener(DbDatasetListener* listener);
    void RemoveListener(DbDatasetListener* listener);

protected:
    DbDataset();

    // The SELECT that gives the records; called by Open.
    virtual DbStatement SelectStatement() = 0;
    // Called before the visible records are chosen, then AcceptsRecord for each fetched record:
    // whether it is visible as far as the master link goes (all are by default).
    virtual void BeginRecordSelection() {}
    virtual bool AcceptsRecord(const DbRecordView& record) const;

    // Chooses the visible records again (after the master moved); first record current.
    void Refilter();
    // Fetches again when open (a query following its master).
    void Requery();
    void Notify(DbDatasetEvent event);

private:
    friend class DbField;
    friend class DbDatasetPrivate;
    friend class DbRecordView;
    std::unique_ptr<DbDatasetPrivate> d_;
};

}  // namespace orvane::db
