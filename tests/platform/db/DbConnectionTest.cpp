// DbConnectionTest.cpp: opening connections in every form, their failures, table and index
// names, the login prompt hook and the Qt connections they leave behind (none).
#include "tests/platform/db/SqliteTestDatabase.h"

#include <QSqlDatabase>
#include <QStringList>

namespace orvane::db::testing {
namespace {

// SqliteTest supplies the database path, its directory, connectionString() and the shared
// connection. The sample database holds four customers.
class DbConnectionTest : public SqliteTest {};

// Opening the query opens the connection on demand, which the next test relies on when it checks
// Connected() afterwards.
int countCustomers(DbConnection& connection) {
    DbQuery query(&connection);
    query.SetSQLText("SELECT COUNT(*) AS N FROM Customers");
    query.Open();
    return query.FieldByName("N").Value().asInteger();
}

TEST_F(DbConnectionTest, OpensByConnectionStringBarePathAndDataLinkFile) {
    const std::string dataLink = (directory.path() / "test.udl").string();
    writeDataLinkFile(dataLink, connectionString());
    // Four ways reach the same file: the full string, the bare path, a FILE NAME entry naming a
    // data link file, and a Data Source with no Provider. Each must be taken as SQLite.
    for (const std::string& text :
         {connectionString(), path, "FILE NAME=" + dataLink, "Data Source=" + path}) {
        SCOPED_TRACE(text);
        DbConnection other(text);
        EXPECT_EQ(other.Provider(), DbProvider::SQLite);
        EXPECT_EQ(countCustomers(other), 4);
        EXPECT_TRUE(other.Connected());
        other.SetConnected(false);
        EXPECT_FALSE(other.IsOpen());
    }
}

TEST_F(DbConnectionTest, FailuresSayWhy) {
    // The last case names a file in a directory that does not exist, so even Mode=Create cannot
    // make it. After every failure the connection must be left closed.
    const std::pair<std::string, std::string> cases[] = {
        {"Provider=Oracle;Data Source=x", "Unknown database provider 'Oracle'"},
        {"Provider=SQLite;Data Source=" + path + ".missing", "does not exist"},
        {"Provider=SQLite", "names no database file"},
        {"FILE NAME=" + path + ".udl", "Cannot open data link file"},
        {"", "empty"},
        {"Provider=SQLite;Data Source=" + (directory.path() / "no-dir" / "x.db").string() +
             ";Mode=Create",
         "database"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        DbConnection failing(text);
        try {
            failing.Open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(failing.IsOpen());
    }
}

TEST_F(DbConnectionTest, StatementErrorsCarryTheDatabaseMessage) {
    try {
        connection->ExecSQL("DELETE FROM Nowhere");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        // what() is the database engine's own message with nothing added, and className() gives
        // EDatabaseError.
        EXPECT_STREQ(error.what(), "no such table: Nowhere");
        EXPECT_STREQ(error.className(), "EDatabaseError");
    }
    // ExecSQL binds the values in order to the ? marks and returns the number of rows changed,
    // here the three orders of customer 4.
    EXPECT_EQ(connection->ExecSQL("UPDATE Orders SET Note = ? WHERE CustNo = ?",
                                  {DbValue::fromString("n"), DbValue::fromInteger(4)}),
              3);
}

TEST_F(DbConnectionTest, ListsTablesIndexesAndIndexFields) {
    EXPECT_EQ(connection->TableNames(), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(connection->IndexNames("Orders"), std::vector<std::string>{"OrdersByCustomer"});
    EXPECT_EQ(connection->IndexFields("Orders", "OrdersByCustomer"),
              (std::vector<std::string>{"CustNo", "Placed"}));
    // An unknown table gives no index names, but an unknown index is an error.
    EXPECT_TRUE(connection->IndexNames("Nothing").empty());
    EXPECT_THROW(connection->IndexFields("Orders", "Nothing"), DatabaseError);
    // Quotes inside a name are doubled, a dotted name is quoted part by part, and a blank name is
    // refused.
    EXPECT_EQ(connection->QuoteIdentifier("Order \"Lines\""), "\"Order \"\"Lines\"\"\"");
    EXPECT_EQ(connection->QuoteIdentifier("main.Orders"), "\"main\".\"Orders\"");
    EXPECT_THROW(connection->QuoteIdentifier(" "), DatabaseError);
}

TEST_F(DbConnectionTest, LoginPromptAsksTheInstalledHandler) {
    std::vector<std::string> asked;
    bool answer = true;
    // The handler is shared by all connections. SetLoginHandler returns the one it replaces, which
    // is kept and put back at the end.
    const auto previous = DbConnection::SetLoginHandler(
        [&](const DbConnection&, std::string& user, std::string& password) {
            asked.push_back(user);
            password = "secret";
            return answer;
        });
    // The handler receives the user from User ID and returns whether to go on.
    DbConnection withPrompt(connectionString() + ";User ID=clerk");
    withPrompt.Open();  // no prompt unless asked for
    EXPECT_TRUE(asked.empty());
    withPrompt.Close();

    withPrompt.SetLoginPrompt(true);
    withPrompt.Open();
    EXPECT_EQ(asked, std::vector<std::string>{"clerk"});
    withPrompt.Close();
    // With the handler answering false, the open fails with Login cancelled and leaves the
    // connection closed.
    answer = false;
    try {
        withPrompt.Open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), "Login cancelled");
    }
    EXPECT_FALSE(withPrompt.IsOpen());
    DbConnection::SetLoginHandler(previous);
    EXPECT_EQ(DbConnection::HasLoginHandler(), static_cast<bool>(previous));
}

TEST_F(DbConnectionTest, ClosingClosesDatasetsAndLeavesNoQtConnection) {
    {
        DbConnection other(connectionString());
        DbTable table(&other);
        table.SetTableName("Orders");
        table.Open();
        // Opening a dataset creates a Qt database connection.
        EXPECT_FALSE(QSqlDatabase::connectionNames().isEmpty());
        other.Close();
        EXPECT_FALSE(table.IsOpen());
        table.Open();  // opens the connection again
        EXPECT_TRUE(other.IsOpen());
        // Changing the connection string closes the connection and its open datasets, just as
        // Close does.
        other.SetConnectionString(connectionString() + ";Mode=Create");  // closes
        EXPECT_FALSE(table.IsOpen());
        table.Open();
    }
    // Once the fixture's connection is destroyed too, no Qt connection name is left, so each
    // DbConnection removes its own on destruction.
    connection.reset();
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty())
        << QSqlDatabase::connectionNames().join(",").toStdString();
}

TEST_F(DbConnectionTest, DestroyedConnectionLeavesItsDatasetsUnlinked) {
    DbTable table;
    {
        DbConnection other(connectionString());
        table.SetConnection(&other);
        table.SetTableName("Orders");
        table.Open();
    }
    // Destroying the connection clears the table's link to it. Connection() is then nullptr, and
    // Open throws instead of using the destroyed object.
    EXPECT_EQ(table.Connection(), nullptr);
    EXPECT_FALSE(table.IsOpen());
    EXPECT_THROW(table.Open(), DatabaseError);
}

}  // namespace
}  // namespace orvane::db::testing
