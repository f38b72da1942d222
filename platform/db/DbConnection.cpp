// DbConnection.cpp: opening and closing Qt Sql connections from connection strings (the
// data-link file and each provider's driver settings in a function of their own), table and
// index names, and running statements.
#include "platform/db/DbConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DbConnection_p.h"
#include "platform/db/SqlValues_p.h"
#include "platform/text/CaseMapping.h"

#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace orvane::db {

namespace {

// The one login handler for the whole process, in a function-local static. Open, SetLoginHandler
// and HasLoginHandler all reach it through this function.
DbConnection::LoginHandler& loginHandlerSlot() {
    static DbConnection::LoginHandler handler;
    return handler;
}

// QSqlDatabase keeps connections in a registry keyed by name. The atomic counter gives
// "orvane-db-1", "orvane-db-2" and so on, even across threads, so no two opens share a Qt
// connection.
QString uniqueQtConnectionName() {
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("orvane-db-%1").arg(++counter);
}

void sortIgnoringCase(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::compareIgnoreCase(a, b) < 0;
    });
}

// The return after the switch only covers values outside the enumerators.
const char* qtDriverName(DbProvider provider) {
    switch (provider) {
    case DbProvider::SQLite: return "QSQLITE";
    case DbProvider::PostgreSQL: return "QPSQL";
    case DbProvider::ODBC: return "QODBC";
    }
    return "QSQLITE";
}

const char* providerName(DbProvider provider) {
    switch (provider) {
    case DbProvider::SQLite: return "SQLite";
    case DbProvider::PostgreSQL: return "PostgreSQL";
    case DbProvider::ODBC: return "ODBC";
    }
    return "SQLite";
}

// Prefers the database's own message, then Qt's text, then a fixed text, so a DatabaseError never
// carries an empty message.
std::string errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Unknown database error");
    return text.toStdString();
}

// Trims only spaces and tabs, unlike ConnectionString's trimming, which also drops CR and LF.
std::string trimmedCopy(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// --- Data-link files and providers --------------------------------------------------------

// The entries of the connection string kept in the data-link file `path`; that string may not
// name a data-link file again.
ConnectionString dataLinkFileEntries(const std::string& path) {
    ConnectionString entries = ConnectionString::parse(readDataLinkFile(path));
    // A data-link file may not point at another one, so resolving follows at most one file.
    if (entries.contains("File Name"))
        throw DatabaseError("Data link file " + path + " names another data link file");
    return entries;
}

// The provider the entries name; without a Provider key, ODBC when they name a DSN or a
// driver, else SQLite.
DbProvider providerOf(const ConnectionString& entries) {
    // Provider values are matched ignoring case against fixed aliases, so "postgres" gives
    // PostgreSQL. Any other value throws rather than falling back.
    const std::string provider = entries.value("Provider");
    if (provider.empty())
        return entries.contains("DSN") || entries.contains("Driver") ? DbProvider::ODBC
                                                                     : DbProvider::SQLite;
    if (text::equalsIgnoreCase(provider, "SQLite") || text::equalsIgnoreCase(provider, "SQLite3"))
        return DbProvider::SQLite;
    if (text::equalsIgnoreCase(provider, "PostgreSQL") ||
        text::equalsIgnoreCase(provider, "Postgres") || text::equalsIgnoreCase(provider, "PgSQL"))
        return DbProvider::PostgreSQL;
    if (text::equalsIgnoreCase(provider, "MSDASQL") || text::equalsIgnoreCase(provider, "ODBC") ||
        text::equalsIgnoreCase(provider, "MSDASQL.1"))
        return DbProvider::ODBC;
    throw DatabaseError("Unknown database provider '" + provider + "'");
}

// --- What each provider hands to its Qt driver ----------------------------------------------

// The settings of a Qt connection: the database name (a file, a database, or the ODBC
// connection text), the server, the driver options and whether the user name and password go
// to the driver.
struct DriverSettings {
    std::string databaseName;
    std::string hostName;
    int port = -1;  // -1: the driver's default
    std::string connectOptions;
    // Only sqliteSettings sets this to false; Open then gives the driver no user name or password.
    bool withCredentials = true;
};

// SQLite: the database file, which must exist unless the string says Mode=Create (":memory:"
// is a database of its own); no server, no credentials.
DriverSettings sqliteSettings(const ConnectionString& entries) {
    DriverSettings settings;
    // "Data Source" wins over "Database" when both are present.
    settings.databaseName = entries.firstValue({"Data Source", "Database"});
    if (settings.databaseName.empty())
        throw DatabaseError("The connection string names no database file (Data Source)");
    const bool create = text::equalsIgnoreCase(entries.value("Mode"), "Create");
    std::error_code error;
    // The error_code overload of exists reports a path it cannot check as missing instead of
    // throwing, so that case also ends in "does not exist". ":memory:" and Mode=Create (any case)
    // skip the check.
    if (!create && settings.databaseName != ":memory:" &&
        !std::filesystem::exists(settings.databaseName, error))
        throw DatabaseError("Database file " + settings.databaseName + " does not exist");
    settings.withCredentials = false;
    return settings;
}

// PostgreSQL: database, server, port, and the libpq options passed on.
DriverSettings postgresSettings(const ConnectionString& entries) {
    DriverSettings settings;
    settings.databaseName = entries.firstValue({"Database", "Initial Catalog"});
    // "Data Source" names the server only when neither Host nor Server is given.
    settings.hostName = entries.firstValue({"Host", "Server", "Data Source"});
    const std::string port = entries.value("Port");
    if (!port.empty()) {
        bool ok = false;
        // "Port=abc", "Port=0" and "Port=70000" all throw; an absent Port leaves -1, so the
        // driver's default is used.
        settings.port = QString::fromStdString(port).toInt(&ok);
        if (!ok || settings.port <= 0 || settings.port > 65535)
            throw DatabaseError("Invalid port '" + port + "' in the connection string");
    }
    QStringList options;
    // Only these three keys reach libpq, joined by ';' into Qt's connect options. Any other key in
    // the string is not passed on.
    for (const char* option : {"sslmode", "connect_timeout", "application_name"})
        if (entries.contains(option))
            options << QStringLiteral("%1=%2").arg(QLatin1String(option),
                                                   QString::fromStdString(entries.value(option)));
    settings.connectOptions = options.join(QLatin1Char(';')).toStdString();
    return settings;
}

// ODBC: the string goes to the driver manager without the provider, with the user name and
// password (as given or from the login prompt) as UID and PWD; a string of a DSN alone goes
// as the DSN's name.
DriverSettings odbcSettings(const ConnectionString& entries, const std::string& userName,
                            const std::string& password) {
    // Works on a copy, so the resolved entries stay as they were. set replaces an existing UID or
    // PWD ignoring case. An empty user name or password leaves any UID or PWD already in the
    // string.
    ConnectionString odbc = entries;
    odbc.remove("Provider");
    odbc.remove("User ID");
    odbc.remove("Password");
    if (!userName.empty()) odbc.set("UID", userName);
    if (!password.empty()) odbc.set("PWD", password);
    DriverSettings settings;
    // "DSN=Sales" alone gives the name "Sales". Anything more, such as "DSN=Sales;UID=u", goes as
    // the whole string again through toString.
    settings.databaseName =
        odbc.entries().size() == 1 && text::equalsIgnoreCase(odbc.entries()[0].first, "DSN")
            ? odbc.entries()[0].second
            : odbc.toString();
    return settings;
}

DriverSettings driverSettings(const ResolvedConnection& resolved, const std::string& userName,
                              const std::string& password) {
    switch (resolved.provider) {
    case DbProvider::SQLite: return sqliteSettings(resolved.entries);
    case DbProvider::PostgreSQL: return postgresSettings(resolved.entries);
    case DbProvider::ODBC: return odbcSettings(resolved.entries, userName, password);
    }
    return sqliteSettings(resolved.entries);
}

}  // namespace

// A string that is only blanks throws. Text with no '=' is taken as an SQLite file path:
// "/data/sales.db" becomes Data Source. A File Name key replaces every entry with the file's
// entries, so other keys in the string are dropped. The provider is chosen from the final entries.
ResolvedConnection resolveConnectionString(const std::string& connectionString) {
    const std::string text = trimmedCopy(connectionString);
    ResolvedConnection resolved;
    if (text.empty()) throw DatabaseError("The connection string is empty");
    if (text.find('=') == std::string::npos) {
        resolved.provider = DbProvider::SQLite;
        resolved.entries.set("Data Source", text);
        return resolved;
    }
    resolved.entries = ConnectionString::parse(text);
    const std::string dataLinkFile = resolved.entries.value("File Name");
    if (!dataLinkFile.empty()) resolved.entries = dataLinkFileEntries(dataLinkFile);
    resolved.provider = providerOf(resolved.entries);
    return resolved;
}

DbConnectionPrivate::DbConnectionPrivate(DbConnection& owner) : q(owner) {}

QSqlDatabase DbConnectionPrivate::database() const {
    // Closed means an empty handle. Passing false to database() looks the connection up without
    // opening it.
    if (qtName.isEmpty()) return QSqlDatabase();
    return QSqlDatabase::database(qtName, false);
}

void DbConnectionPrivate::fail(const QSqlQuery& query) const {
    throw DatabaseError(errorText(query.lastError()));
}

// Throws when closed. Values are bound by position in list order, so they must match the order of
// the '?' placeholders in sql.
QSqlQuery DbConnectionPrivate::execute(const std::string& sql, const QVariantList& values) {
    if (qtName.isEmpty()) throw DatabaseError("The database connection is closed");
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (provider_ == DbProvider::PostgreSQL)
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);  // numerics as exact text
    // Without values the statement runs directly: PostgreSQL prepares only queries and data
    // changes, not CREATE and the like.
    if (values.isEmpty()) {
        if (!query.exec(QString::fromStdString(sql))) fail(query);
        return query;
    }
    if (!query.prepare(QString::fromStdString(sql))) fail(query);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) fail(query);
    return query;
}

QSqlQuery DbConnectionPrivate::run(const DbStatement& statement) {
    QVariantList values;
    // Each parameter is converted to a QVariant for the current provider, in statement order.
    for (const DbParam& param : statement.Params) values.append(qtValueForParam(param, provider_));
    return execute(statement.Sql, values);
}

QSqlQuery DbConnectionPrivate::runPlain(const std::string& sql,
                                        const std::vector<DbValue>& params) {
    QVariantList values;
    for (const DbValue& value : params) values.append(qtValueForPlain(value, provider_));
    return execute(sql, values);
}

void DbConnectionPrivate::attach(DbDataset* dataset) {
    // Attaching the same dataset twice keeps one pointer, and detach removes it.
    if (std::find(datasets.begin(), datasets.end(), dataset) == datasets.end())
        datasets.push_back(dataset);
}

void DbConnectionPrivate::detach(DbDataset* dataset) { std::erase(datasets, dataset); }

DbConnection::DbConnection() : d_(std::make_unique<DbConnectionPrivate>(*this)) {}

DbConnection::DbConnection(std::string connectionString) : DbConnection() {
    d_->connectionString = std::move(connectionString);
}

DbConnection::~DbConnection() {
    Close();
    // Datasets that still name this connection forget it.
    for (DbDataset* dataset : std::vector<DbDataset*>(d_->datasets))
        dataset->SetConnection(nullptr);
}

const std::string& DbConnection::ConnectionString() const { return d_->connectionString; }

void DbConnection::SetConnectionString(std::string connectionString) {
    // The same string keeps an open connection open. A new string closes first, so the next Open
    // uses it.
    if (connectionString == d_->connectionString) return;
    Close();
    d_->connectionString = std::move(connectionString);
}

bool DbConnection::LoginPrompt() const { return d_->loginPrompt; }
void DbConnection::SetLoginPrompt(bool prompt) { d_->loginPrompt = prompt; }

// Resolves the string on every call, whether or not the connection is open, so it can throw and
// can read a data-link file.
DbProvider DbConnection::Provider() const {
    return resolveConnectionString(d_->connectionString).provider;
}

void DbConnection::Open() {
    if (IsOpen()) return;
    // Order matters: the credentials are gathered and passed to the login handler before
    // driverSettings, because the ODBC settings embed them as UID and PWD.
    const ResolvedConnection resolved = resolveConnectionString(d_->connectionString);
    // Qt loads its SQL driver plugins without an application object, so none is made here.
    const char* driver = qtDriverName(resolved.provider);
    if (!QSqlDatabase::isDriverAvailable(QString::fromLatin1(driver)))
        throw DatabaseError(std::string("The database driver for ") +
                            providerName(resolved.provider) + " is not available (Qt driver " +
                            driver + " is not installed)");

    std::string userName = resolved.entries.firstValue({"User ID", "UID", "User", "User Name"});
    std::string password = resolved.entries.firstValue({"Password", "PWD"});
    if (d_->loginPrompt && loginHandlerSlot()) {
        const LoginHandler handler = loginHandlerSlot();  // a copy: the handler may replace itself
        // The handler runs only when login prompting is on and a handler is installed; a false
        // result aborts Open.
        if (!handler(*this, userName, password)) throw DatabaseError("Login cancelled");
    }
    const DriverSettings settings = driverSettings(resolved, userName, password);

    const QString name = uniqueQtConnectionName();
    std::string failure;
    {
        // The handle lives in an inner scope so it is destroyed before removeDatabase, which Qt
        // expects when no QSqlDatabase object still uses the connection. That is why the error
        // text is captured inside the scope.
        QSqlDatabase database = QSqlDatabase::addDatabase(QString::fromLatin1(driver), name);
        database.setDatabaseName(QString::fromStdString(settings.databaseName));
        database.setHostName(QString::fromStdString(settings.hostName));
        if (settings.port > 0) database.setPort(settings.port);
        database.setConnectOptions(QString::fromStdString(settings.connectOptions));
        if (settings.withCredentials) {
            database.setUserName(QString::fromStdString(userName));
            database.setPassword(QString::fromStdString(password));
        }
        if (!database.open()) failure = errorText(database.lastError());
    }
    if (!failure.empty()) {
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(failure);
    }
    // The name is stored only after a successful open, so after any throw IsOpen stays false and
    // no registry entry remains.
    d_->qtName = name;
    d_->provider_ = resolved.provider;
}

void DbConnection::Close() {
    if (!IsOpen()) return;
    // Attached datasets are closed before the Qt connection goes; iterating a copy guards against
    // the list changing. qtName is cleared first so IsOpen is already false.
    for (DbDataset* dataset : std::vector<DbDataset*>(d_->datasets)) dataset->Close();
    const QString name = d_->qtName;
    d_->qtName.clear();
    {
        QSqlDatabase database = QSqlDatabase::database(name, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool DbConnection::IsOpen() const { return !d_->qtName.isEmpty(); }

void DbConnection::SetConnected(bool connected) {
    if (connected) Open();
    else Close();
}

// Opens the connection if needed, which can throw. Tables and views are listed together, and
// SQLite's internal "sqlite_" tables are skipped. unique removes only exact duplicates such as a
// table and view of the same name; names differing in case both stay.
std::vector<std::string> DbConnection::TableNames() {
    Open();
    std::vector<std::string> names;
    const QSqlDatabase database = d_->database();
    QStringList tables = database.tables(QSql::Tables);
    tables += database.tables(QSql::Views);
    for (const QString& table : tables) {
        if (d_->provider_ == DbProvider::SQLite && table.startsWith(QLatin1String("sqlite_")))
            continue;
        names.push_back(table.toStdString());
    }
    sortIgnoringCase(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> DbConnection::IndexNames(const std::string& table) {
    Open();
    std::vector<std::string> names;
    const auto collect = [&](const std::string& sql) {
        QSqlQuery query = d_->runPlain(sql, {DbValue::fromString(table)});
        while (query.next()) names.push_back(query.value(0).toString().toStdString());
    };
    switch (d_->provider_) {
    case DbProvider::SQLite: collect("SELECT name FROM pragma_index_list(?)"); break;
    case DbProvider::PostgreSQL: {
        // "schema.table" names the schema; a bare name is looked for on the search path.
        const std::size_t dot = table.find('.');
        QSqlQuery query =
            dot == std::string::npos
                ? d_->runPlain(
                      "SELECT indexname FROM pg_indexes WHERE tablename = ? "
                      "AND schemaname = ANY (current_schemas(false))",
                      {DbValue::fromString(table)})
                : d_->runPlain(
                      "SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ?",
                      {DbValue::fromString(table.substr(0, dot)),
                       DbValue::fromString(table.substr(dot + 1))});
        while (query.next()) names.push_back(query.value(0).toString().toStdString());
        break;
    }
    case DbProvider::ODBC: {
        const QSqlIndex primary = d_->database().primaryIndex(QString::fromStdString(table));
        if (!primary.name().isEmpty()) names.push_back(primary.name().toStdString());
        break;
    }
    }
    sortIgnoringCase(names);
    return names;
}

std::vector<std::string> DbConnection::IndexFields(const std::string& table,
                                                   const std::string& index) {
    Open();
    std::vector<std::string> fields;
    bool found = false;
    // The index must appear in IndexNames, ignoring case, before its fields are looked up;
    // otherwise this throws.
    for (const std::string& name : IndexNames(table))
        found = found || text::equalsIgnoreCase(name, index);
    if (!found) throw DatabaseError("Index '" + index + "' not found in table " + table);
    const auto collect = [&](const std::string& sql, std::vector<DbValue> params) {
        QSqlQuery query = d_->runPlain(sql, params);
        while (query.next()) fields.push_back(query.value(0).toString().toStdString());
    };
    switch (d_->provider_) {
    case DbProvider::SQLite:
        collect("SELECT name FROM pragma_index_info(?) ORDER BY seqno",
                {DbValue::fromString(index)});
        break;
    case DbProvider::PostgreSQL: {
        const std::size_t dot = table.find('.');
        const std::string bareTable = dot == std::string::npos ? table : table.substr(dot + 1);
        const std::string schemaTest =
            dot == std::string::npos ? "n.nspname = ANY (current_schemas(false))" : "n.nspname = ?";
        // Parameter order (index, table, then schema when dotted) follows the order of the '?'
        // marks in the query. array_position keeps the columns in index order.
        std::vector<DbValue> params{DbValue::fromString(index), DbValue::fromString(bareTable)};
        if (dot != std::string::npos) params.push_back(DbValue::fromString(table.substr(0, dot)));
        collect(
            "SELECT a.attname FROM pg_index i "
            "JOIN pg_class ic ON ic.oid = i.indexrelid "
            "JOIN pg_class t ON t.oid = i.indrelid "
            "JOIN pg_namespace n ON n.oid = t.relnamespace "
            "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
            "WHERE ic.relname = ? AND t.relname = ? AND " +
                schemaTest + " ORDER BY array_position(i.indkey::int2[], a.attnum)",
            params);
        break;
    }
    case DbProvider::ODBC: {
        // For ODBC the only index IndexNames reports is the primary key, so its fields are
        // returned.
        const QSqlIndex primary = d_->database().primaryIndex(QString::fromStdString(table));
        for (int i = 0; i < primary.count(); ++i)
            fields.push_back(primary.fieldName(i).toStdString());
        break;
    }
    }
    return fields;
}

int DbConnection::ExecSQL(const std::string& sql, const std::vector<DbValue>& params) {
    Open();
    QSqlQuery query = d_->runPlain(sql, params);
    // Qt gives -1 when the driver cannot tell how many rows changed.
    return query.numRowsAffected();
}

std::string DbConnection::QuoteIdentifier(std::string_view name) const {
    // Names made only of spaces and tabs, names holding NUL, and names over 1024 bytes are
    // rejected before any splitting.
    if (trimmedCopy(name).empty()) throw DatabaseError("Empty identifier");
    if (name.find('\0') != std::string_view::npos)
        throw DatabaseError("Identifier with a NUL character");
    if (name.size() > 1024) throw DatabaseError("Identifier too long");
    std::string out;
    std::size_t start = 0;
    // Each dot-separated part is wrapped in double quotes with inner quotes doubled: my"t.x
    // becomes "my""t"."x". An empty part, as in "a..b", ".a" or "a.", throws.
    while (true) {
        const std::size_t dot = name.find('.', start);
        const std::string_view part = name.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty()) throw DatabaseError("Invalid identifier '" + std::string(name) + "'");
        out += '"';
        for (char c : part) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
        if (dot == std::string_view::npos) break;
        out += '.';
        start = dot + 1;
    }
    return out;
}

DbConnection::LoginHandler DbConnection::SetLoginHandler(LoginHandler handler) {
    // Swaps in the new handler and returns the old one, so a caller can put it back. An empty
    // handler turns prompting off for every connection.
    LoginHandler previous = std::move(loginHandlerSlot());
    loginHandlerSlot() = std::move(handler);
    return previous;
}

bool DbConnection::HasLoginHandler() { return static_cast<bool>(loginHandlerSlot()); }

}  // namespace orvane::db
