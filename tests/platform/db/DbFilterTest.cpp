// DbFilterTest.cpp: filter texts over the fetched records, and the errors of bad ones.
#include "tests/platform/db/SqliteTestDatabase.h"

namespace orvane::db::testing {
namespace {

// Fixture that gives each test a DbTable opened on the Customers table of the SQLite test
// database. With no filter, all four customer records are visible: Müller, Øster, O'Brien and
// Łódź.
class DbFilterTest : public SqliteTest {
protected:
    // The base SetUp must run first, because it creates the database and the connection. The table
    // needs both the connection and its table name before Open can succeed.
    void SetUp() override {
        SqliteTest::SetUp();
        customers.SetConnection(connection.get());
        customers.SetTableName("Customers");
        customers.Open();
    }
    DbTable customers;
};

TEST_F(DbFilterTest, SelectsRecordsByCondition) {
    // Each case pairs a filter text with the Names expected, in record order. The expectations
    // follow from the test rows. For example, "Credit >= 100.5" keeps Müller (100.5) and Łódź
    // (250), and drops Øster's Null credit and O'Brien's 0. "CustNo = '2'" compares an integer
    // field with text and still matches Øster. A blank filter keeps all four records.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Region = 'North'", {"Müller", "Łódź"}},
        {"region = 'NORTH'", {"Müller", "Łódź"}},  // names and text ignore case
        {"Region <> 'North'", {"Øster"}},          // Null is neither equal nor unequal
        {"Region = NULL", {"O'Brien"}},
        {"Region <> NULL", {"Müller", "Øster", "Łódź"}},
        {"Region IS NOT NULL AND Credit > 100", {"Müller", "Łódź"}},
        {"Credit >= 100.5", {"Müller", "Łódź"}},
        {"Credit < 100.5", {"O'Brien"}},
        {"Rate <= 2.5 OR Active = TRUE", {"Müller", "Øster", "Łódź"}},
        {"NOT (Region = 'North') AND Name <> 'x'", {"Øster", "O'Brien"}},
        {"Name = 'O''Brien'", {"O'Brien"}},
        {"Name LIKE 'm*'", {"Müller"}},
        {"Name LIKE '%ü%'", {"Müller"}},
        {"Name LIKE 'ł_dź'", {"Łódź"}},
        {"Name NOT LIKE '*r*'", {"Łódź"}},
        {"CustNo LIKE '3'", {"O'Brien"}},
        {"Since >= #2024-01-01# AND Since < #2024-02-29#", {"Müller"}},
        {"Since = #2024-02-29#", {"Łódź"}},
        {"(Region = 'South' OR Region = 'North') AND (CustNo > 1)", {"Øster", "Łódź"}},
        {"[Name] = 'Øster'", {"Øster"}},
        {"CustNo = '2'", {"Øster"}},
        {"   ", {"Müller", "Øster", "O'Brien", "Łódź"}},
    };
    // The filter is always set while Filtered is off, and switching it off again must bring back
    // all four records, so no case depends on the one before.
    for (const auto& [filter, names] : cases) {
        SCOPED_TRACE(filter);
        customers.SetFilter(filter);
        customers.SetFiltered(true);
        // column walks from First to Eof, so it sees only the records that pass the filter, and
        // RecordCount must agree with that walk.
        EXPECT_EQ(column(customers, "Name"), names);
        EXPECT_EQ(customers.RecordCount(), static_cast<int>(names.size()));
        customers.SetFiltered(false);
        EXPECT_EQ(customers.RecordCount(), 4);
    }
}

TEST_F(DbFilterTest, BadFiltersSayWhatIsWrong) {
    // A working filter is set first, so each rejected text can be shown to leave that filter and
    // its two North records in place.
    customers.SetFilter("Region = 'North'");
    customers.SetFiltered(true);
    const std::pair<const char*, const char*> cases[] = {
        {"Nope = 1", "unknown field 'Nope'"},
        {"Region = ", "expected a field or value at the end"},
        {"Region 'North'", "expected an operator"},
        {"(Region = 'North'", "missing ')'"},
        {"Region = 'North", "text without closing '"},
        {"Since = #someday#", "'someday' is not a date"},
        {"Region = 'North' AND", "expected a field or value"},
        {"Region = 'North')", "unexpected ')'"},
        {"Region == 'x'", "unknown operator '=='"},
        {"Region = 'x' ; DROP TABLE Customers", "unexpected character ';'"},
        {"[Region = 1", "'[' without ']'"},
    };
    for (const auto& [filter, message] : cases) {
        SCOPED_TRACE(filter);
        try {
            // On an open dataset, SetFilter parses the text at once, so a bad text throws here and
            // ADD_FAILURE is reached only if it was accepted.
            customers.SetFilter(filter);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& error) {
            // Both parts are checked as substrings: the common "Invalid filter: " prefix and the
            // part that names the problem.
            EXPECT_NE(std::string(error.what()).find("Invalid filter: "), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        // The dataset keeps its previous filter.
        EXPECT_EQ(customers.Filter(), "Region = 'North'");
        EXPECT_EQ(customers.RecordCount(), 2);
    }
    // Nested too deeply, on a closed dataset: the error comes when it opens.
    customers.Close();
    // The condition sits inside 200 opening and 200 closing parentheses. On a closed dataset
    // SetFilter accepts it without complaint, and the nesting is rejected only when Open parses
    // it.
    customers.SetFilter(std::string(200, '(') + "CustNo = 1" + std::string(200, ')'));
    // The failed Open leaves the dataset closed. Filtered is still on from the start of the test,
    // so switching it off lets the same table open again with all four records.
    EXPECT_THROW(customers.Open(), DatabaseError);
    EXPECT_FALSE(customers.IsOpen());
    customers.SetFiltered(false);
    customers.Open();
    EXPECT_EQ(customers.RecordCount(), 4);
}

}  // namespace
}  // namespace orvane::db::testing
