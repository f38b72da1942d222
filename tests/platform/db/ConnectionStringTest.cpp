// ConnectionStringTest.cpp: connection strings and data-link files.
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace orvane::db {
namespace {

// Each case checks one parser rule. Keys match in any case and are trimmed, and a quote doubled
// inside quotes stands for itself. Braces stay part of the value, empty entries are skipped, a
// repeated key keeps its last value, and a missing key reads as an empty string.
TEST(ConnectionStringTest, ReadsEntriesQuotesAndBraces) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Provider=SQLite;Data Source=/tmp/a.db", "data source", "/tmp/a.db"},
        {"  provider = PostgreSQL ; HOST = db.local ;", "Host", "db.local"},
        {"Password=\"a;b=c\";User ID=x", "password", "a;b=c"},
        {"Password='it''s'", "Password", "it's"},
        {"Password=\"say \"\"hi\"\"\"", "Password", "say \"hi\""},
        {"Driver={SQLite3 ODBC; Driver};Database=x", "Driver", "{SQLite3 ODBC; Driver}"},
        {";;Key=1;;Key=2", "key", "2"},
        {"A=1", "Missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConnectionString parsed = ConnectionString::parse(c.text);
        EXPECT_EQ(parsed.value(c.key), c.expected);
        // Written out and read again, the entries stay the same.
        EXPECT_EQ(ConnectionString::parse(parsed.toString()).entries(), parsed.entries());
    }
}

TEST(ConnectionStringTest, RejectsMalformedText) {
    // Each message is matched as a substring of what(), not as the whole text.
    const std::pair<const char*, const char*> cases[] = {
        {"Provider=SQLite;garbage", "'garbage' has no '='"},
        {"=value", "without a name"},
        {"Password=\"open", "no closing quote"},
        {"Password=\"a\"b", "text after its closing quote"},
        {"Driver={x", "no closing brace"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ConnectionString::parse(text);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // One character over kMaxLength is enough to be refused.
    EXPECT_THROW(ConnectionString::parse(std::string(ConnectionString::kMaxLength + 1, 'a')),
                 DatabaseError);
}

TEST(ConnectionStringTest, DataLinkFilesInUtf16AndPlainText) {
    orvane::testing::TemporaryDirectory directory("orvane-db");
    const std::string unicodeFile = (directory.path() / "unicode.udl").string();
    // Non-ASCII letters in the path must come back unchanged from writeDataLinkFile and
    // readDataLinkFile.
    writeDataLinkFile(unicodeFile, "Provider=SQLite;Data Source=/data/Łódź.db");
    EXPECT_EQ(readDataLinkFile(unicodeFile), "Provider=SQLite;Data Source=/data/Łódź.db");

    const std::string plainFile = (directory.path() / "plain.udl").string();
    // In a plain-text file the section line, lines beginning with ';' and blank lines are passed
    // over, and the remaining line is trimmed.
    std::ofstream(plainFile) << "[oledb]\n; a comment\n\n  Provider=MSDASQL;DSN=Sales  \n";
    EXPECT_EQ(readDataLinkFile(plainFile), "Provider=MSDASQL;DSN=Sales");

    const std::string emptyFile = (directory.path() / "empty.udl").string();
    std::ofstream(emptyFile) << "[oledb]\n; nothing else\n";
    // A file with no connection line and a file that does not exist both throw DatabaseError.
    EXPECT_THROW(readDataLinkFile(emptyFile), DatabaseError);
    EXPECT_THROW(readDataLinkFile((directory.path() / "missing.udl").string()), DatabaseError);
}

}  // namespace
}  // namespace orvane::db
