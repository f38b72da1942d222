// DbConnection.h: a connection to a database, named by a connection string.
//
//   DbConnection connection("Provider=SQLite;Data Source=/data/sales.db");
//   connection.Open();
//   for (const std::string& table : connection.TableNames()) ...
//   connection.ExecSQL("DELETE FROM Orders WHERE Amount IS NULL");
//
// Providers (the "Provider" key of the connection string, ConnectionString.h):
//
//   SQLite (also SQLite3)            Data Source = the database file (Database is accepted
//                                    too). The default when there is no Provider and no DSN or
//                                    Driver key. A connection string without any "=" is taken
//                                    as the path of an SQLite file. The file must exist unless
//                                    the string says Mode=Create.
//   PostgreSQL (also Postgres,       Host / Server / Data Source, Port, Database / Initial
//   PgSQL)                           Catalog, User ID / UID / User, Password / PWD; the libpq
//                                    options sslmode, connect_timeout and application_name
//                                    are passed on, other keys are ignored.
//   MSDASQL (also ODBC)              DSN=… or Driver={…};… : the rest of the string goes to
//                                    the ODBC driver manager as it is. The default when the
//                                    string has a DSN or Driver key and no Provider.
//
// "FILE NAME=path" names a data-link file holding the connection string (ConnectionString.h).
//
// Connected: Open() connects (opening an open connection does nothing), Close() disconnects
// and closes the datasets that use this connection; SetConnected(b) does either. Changing the
// connection string closes the connection. A dataset that opens on a closed connection opens it.
//
// Login prompt: when LoginPrompt is set and a login handler is installed (a GUI layer installs
// one), Open() asks it for the user name and password, offering those of the connection
// string; a handler that returns false cancels the open (DatabaseError "Login cancelled").
// With no handler installed there is no prompt and the connection string's values are used.
//
// Errors: an unknown provider, a missing database driver or a failing open throw DatabaseError
// with the database's own message. Every connection owns a uniquely named Qt connection and
// removes it when destroyed. A connection and its datasets belong to one thread.
#pragma once

#include "platform/db/DbValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::db {

class DbDataset;
class DbConnectionPrivate;

enum class DbProvider { SQLite, PostgreSQL, ODBC };

class DbConnection {
public:
    // Asked for the user name and password when a connection with LoginPrompt opens. Both
    // come filled with the connection string's values; return false to cancel.
    using LoginHandler = std::function<bool(const DbConnection& connection, std::string& userName,
                                            std::string& password)>;

    DbConnection();
    explicit DbConnection(std::string connectionString);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    const std::string& ConnectionString() const;
    // Closes the connection first when it is open. The string is checked when it is opened.
    void SetConnectionString(std::string connectionString);

    bool LoginPrompt() const;
    void SetLoginPrompt(bool prompt);

    void Open();
    void Close();
    bool IsOpen() const;
    bool Connected() const { return IsOpen(); }
    void SetConnected(bool connected);

    // The provider the connection string names; throws DatabaseError for an unknown one or a
    // data-link file that cannot be read.
    DbProvider Provider() const;

    // The names of the tables and views, sorted ignoring case (system tables left out).
    // Opens the connection when it is closed.
    std::vector<std::string> TableNames();
    // The names of the indexes of `table`, sorted ignoring case; SQLite's automatic indexes
    // of primary keys and unique constraints are listed too. Empty for an unknown table.
    std::vector<std::string> IndexNames(const std::string& table);
    // The columns of index `index` of `table`, in index order; throws DatabaseError when the
    // table has no such index.
    std::vector<std::string> IndexFields(const std::string& table, const std::string& index);

    // Runs one statement that gives no result set, binding `params` to its "?" placeholders
    // in order; returns the number of rows it changed (-1 when the database does not say).
    // Opens the connection when it is closed.
    int ExecSQL(const std::string& sql, const std::vector<DbValue>& params = {});

    // Quotes an identifier for this connection's SQL ("Order Lines" → "Order Lines" in double
    // quotes, doubled inner quotes); throws DatabaseError for an empty name or one with a
    // NUL character. Dotted names are quoted part by part ("main.Orders").
    std::string QuoteIdentifier(std::string_view name) const;

    // The handler every connection asks when LoginPrompt is set (none by default). Returns the
    // handler it replaces.
    static LoginHandler SetLoginHandler(LoginHandler handler);
    static bool HasLoginHandler();

private:
    friend class DbDataset;
    friend class DbConnectionPrivate;
    std::unique_ptr<DbConnectionPrivate> d_;
};

}  // namespace orvane::db
