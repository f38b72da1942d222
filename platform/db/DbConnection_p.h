// DbConnection_p.h: the Qt side of a connection: its Qt connection name, how the connection
// string becomes driver settings, and running prepared statements. Internal to platform/db.
#pragma once

#include "platform/db/ConnectionString.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDataset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <string>
#include <vector>

namespace orvane::db {

// The settings a connection string stands for once data-link files and defaults are resolved.
struct ResolvedConnection {
    DbProvider provider = DbProvider::SQLite;
    ConnectionString entries;
};

// Reads a connection string (following "FILE NAME=" to its data-link file, once) and names its
// provider; throws DatabaseError for an unknown provider.
ResolvedConnection resolveConnectionString(const std::string& connectionString);

class DbConnectionPrivate {
public:
    static DbConnectionPrivate& of(DbConnection& connection) { return *connection.d_; }

    explicit DbConnectionPrivate(DbConnection& owner);

    // The Qt connection while open; an invalid QSqlDatabase when closed.
    QSqlDatabase database() const;
    DbProvider provider() const { return provider_; }

    // Prepares `statement`, binds its parameters in order and runs it; throws DatabaseError with
    // the database's message. The connection must be open.
    QSqlQuery run(const DbStatement& statement);
    // Same, with plain values bound as they are.
    QSqlQuery runPlain(const std::string& sql, const std::vector<DbValue>& params);

    void attach(DbDataset* dataset);
    void detach(DbDataset* dataset);

    DbConnection& q;
    std::string connectionString;
    bool loginPrompt = false;
    QString qtName;  // non-empty while open
    DbProvider provider_ = DbProvider::SQLite;
    std::vector<DbDataset*> datasets;

private:
    QSqlQuery execute(const std::string& sql, const QVariantList& values);
    [[noreturn]] void fail(const QSqlQuery& query) const;
};

}  // namespace orvane::db
