// DatabaseComponentsTest.cpp: the connection, table and query objects on their own: the
// components they stand for on DialogForm and their names, by-name access, query parameters
// inside and outside a build, the errors they let through, and their stored forms (round
// trips through report files, older records, connections that fail while a report loads).
#include "dialogs/database/ConnectionPath.h"
#include "engine/build/Preparation.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/data/TrgDBDataSet.h"
#include "engine/expr/EngineErrors.h"
#include "tests/dialogs/database/DatabaseFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using DatabaseComponentsTest = DatabaseFixture;

// Reads the whole file as raw bytes. The stored-form tests compare two saves byte for byte with
// it.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- Components and names ---

TEST_F(DatabaseComponentsTest, RenamingAQueryRenamesItsDataSourceAndReportDataset) {
    // Each query keeps three components on DialogForm, all named after it: the dataset under its
    // own name, a data source under 'S' plus the name, and the report dataset under '_' plus the
    // name. Renaming through the 'name' property moves all three and leaves none of the old names
    // behind.
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT OrderNo FROM Orders");
    ASSERT_NE(onDialogForm("_Query1"), nullptr);

    query.SetPropValue("name", Value::string("Orders"));

    EXPECT_EQ(onDialogForm("Query1"), nullptr);
    EXPECT_EQ(onDialogForm("SQuery1"), nullptr);
    EXPECT_EQ(onDialogForm("_Query1"), nullptr);
    EXPECT_EQ(onDialogForm("Orders"), query.DataSetComponent());
    EXPECT_EQ(onDialogForm("SOrders"), query.DataSource());
    EXPECT_EQ(onDialogForm("_Orders"), query.ReportDataSet());
    EXPECT_EQ(query.DataSource()->DataSet(), query.DataSetComponent());
    EXPECT_EQ(query.Dataset().Name(), "Orders");

    // Bands name the report dataset; it reads the query's records.
    TrgBandDataset band = ResolveBandDataset("_Orders");
    // Bands reach the query through the '_'-prefixed name. Walking that dataset yields the three
    // rows of the fixture's Orders table.
    ASSERT_EQ(band.Dataset, query.ReportDataSet());
    int records = 0;
    for (band.Dataset->First(); !band.Dataset->Eof(); band.Dataset->Next()) ++records;
    EXPECT_EQ(records, 3);
}

// The database, the query and the table together put seven components on DialogForm. newReport
// removes exactly those seven, and their names no longer resolve.
TEST_F(DatabaseComponentsTest, ComponentsLeaveDialogFormWithTheirObject) {
    placeDatabase();
    placeQuery("Query1", "SELECT 1");
    place<TrgADOTable>("Table1");
    const int before = Engine().DialogForm().ComponentCount();
    EXPECT_GE(before, 7);
    newReport();
    EXPECT_EQ(Engine().DialogForm().ComponentCount(), before - 7);
    EXPECT_EQ(onDialogForm("Database1"), nullptr);
    EXPECT_EQ(onDialogForm("_Table1"), nullptr);
}

// This query is made outside any report. ResetEngine takes away DialogForm and the query's
// components. The query then reports inactive, Dataset throws EDSError, and reset still destroys
// it with no engine behind it.
TEST_F(DatabaseComponentsTest, ObjectsOutlivingTheEngineDoNotReachForItsComponents) {
    auto query = std::make_unique<TrgADOQuery>();
    query->SetName("Query1");
    ResetEngine();  // DialogForm, and the query's components with it, are gone
    EXPECT_FALSE(query->Active());
    EXPECT_THROW(query->Dataset(), db::EDSError);
    query.reset();
}

// Each of the three classes is registered as a control, with its own button bitmap and hint. A
// query made the way a loader makes it gets the base name 'Query', width 28 and the no-undo flag.
TEST_F(DatabaseComponentsTest, KindsAreRegisteredAsDialogControls) {
    const TrgAddInRegistry& registry = Engine().AddInObjects();
    struct Case {
        const char* className;
        const char* bitmap;
        const char* hint;
    };
    for (const Case& c : {Case{"TrgADODatabase", "RG_ADODBCONTROL", "55470"},
                          Case{"TrgADOTable", "RG_ADOTABLECONTROL", "55471"},
                          Case{"TrgADOQuery", "RG_ADOQUERYCONTROL", "55472"}}) {
        SCOPED_TRACE(c.className);
        const TrgAddInObjectInfo* info = registry.FindClassName(c.className);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsControl);
        EXPECT_EQ(info->ButtonBitmap, c.bitmap);
        EXPECT_EQ(info->ButtonHint, c.hint);
    }
    auto query = CreateObject(kObjectKindAddIn, "TrgADOQuery");
    EXPECT_EQ(query->BaseName(), "Query");
    EXPECT_EQ(query->Width, 28);
    EXPECT_EQ(query->Flags & kFlagNoUndo, kFlagNoUndo);
}

// Property lists come in a fixed order. Table and query share the dataset part up to EnableBCD,
// and then each adds its own. After the table is connected and DefineProperties runs, choice lists
// come from the database's table names and from the database and query names on DialogForm.
// MasterSource offers Query1 only.
TEST_F(DatabaseComponentsTest, PropertyListsInTheirOrder) {
    placeDatabase();
    auto& table = place<TrgADOTable>("Table1");
    auto& query = placeQuery("Query1", "SELECT 1");
    auto& database = static_cast<TrgADODatabase&>((*dialogPage).Objects[0]);
    const auto names = [](TrgObject& object) {
        std::vector<std::string> result;
        for (const TrgPropRec& record : object.PropList()) result.push_back(record.PropName);
        return result;
    };
    EXPECT_THAT(names(database),
                ElementsAre("Name", "Restrictions", "Connected", "DatabaseName", "LoginPrompt"));
    EXPECT_THAT(names(table),
                ElementsAre("Name", "Restrictions", "Active", "Database", "Fields", "FieldCount",
                            "Filter", "EOF", "RecordCount", "IsEmpty", "EnableBCD", "IndexName",
                            "MasterFields", "MasterSource", "TableName"));
    EXPECT_THAT(names(query), ElementsAre("Name", "Restrictions", "Active", "Database", "Fields",
                                          "FieldCount", "Filter", "EOF", "RecordCount", "IsEmpty",
                                          "EnableBCD", "DataSource", "Params", "SQL", "SQL.Count"));
    // Choices come from the database and the dialog form.
    table.SetPropValue("Database", Value::string("Database1"));
    table.DefineProperties();
    EXPECT_THAT(table.FindProperty("TableName")->EnumNames, ElementsAre("Customers", "Orders"));
    EXPECT_THAT(table.FindProperty("Database")->EnumNames, ElementsAre("Database1"));
    EXPECT_THAT(table.FindProperty("MasterSource")->EnumNames, ElementsAre("Query1"));
}

// --- By-name access and methods ---

TEST_F(DatabaseComponentsTest, TableByNameAndMethods) {
    // Property and method names match in any case. The filter keeps its surrounding spaces and
    // still applies, leaving 2 of the 3 customers with CustNo over 1. GetIndexProperty reads the
    // current row's field by name.
    placeDatabase();
    auto& table = place<TrgADOTable>("Table1");
    table.SetPropValue("DATABASE", Value::string("Database1"));
    table.SetPropValue("TableName", Value::string("Customers"));
    table.SetPropValue("Filter", Value::string("  CustNo > 1 "));
    table.SetPropValue("Active", Value::boolean(true));

    EXPECT_EQ(table.GetPropValue("ACTIVE"), Value::boolean(true));
    EXPECT_EQ(table.GetPropValue("Database"), Value::string("Database1"));
    EXPECT_EQ(table.GetPropValue("RecordCount"), Value::integer(2));
    EXPECT_EQ(table.GetPropValue("FieldCount"), Value::integer(2));
    EXPECT_EQ(table.GetPropValue("IsEmpty"), Value::boolean(false));
    EXPECT_EQ(table.DoMethod("GetIndexProperty", Value::string("Fields"), Value::string("Company")),
              Value::string("Bolt"));
    // LAST moves to the last filtered row, CustNo 3. EOF reads true there.
    table.DoMethod("LAST");
    EXPECT_EQ(table.GetPropValue("EOF"), Value::boolean(true));
    EXPECT_EQ(table.DoMethod("GETINDEXPROPERTY", Value::string("FIELDS"), Value::string("CUSTNO")),
              Value::integer(3));

    // A blank filter turns filtering off.
    table.SetPropValue("Filter", Value::string("   "));
    // With filtering off, all 3 customers count again.
    EXPECT_EQ(table.GetPropValue("RecordCount"), Value::integer(3));
    table.DoMethod("Close");
    EXPECT_EQ(table.GetPropValue("Active"), Value::boolean(false));
    // DATABASE closes the dataset and connects it elsewhere; a name that finds nothing, none.
    table.DoMethod("Open");
    // Setting Database closes the open table. 'Nowhere' names no connection, so the table is left
    // with none.
    table.SetPropValue("Database", Value::string("Nowhere"));
    EXPECT_EQ(table.GetPropValue("Active"), Value::boolean(false));
    EXPECT_EQ(table.Dataset().Connection(), nullptr);
}

// This connection is owned by another globally registered component. It is reached by the
// qualified name 'form1.Connection1' in any case, and read back with the owner's and component's
// own spelling.
TEST_F(DatabaseComponentsTest, ConnectionOfAnotherOwnerIsNamedQualified) {
    TrgComponent form("Form1");
    RegisterGlobalComponent(form);
    form.InsertComponent(std::make_unique<DatabaseConnectionComponent>(
        "Connection1", std::make_unique<db::DbConnection>(databaseFile)));
    auto& query = placeQuery("Query1", "SELECT * FROM Customers", "form1.Connection1");
    EXPECT_EQ(query.GetPropValue("Database"), Value::string("Form1.Connection1"));
    query.SetPropValue("Active", Value::boolean(true));
    EXPECT_EQ(query.GetPropValue("RecordCount"), Value::integer(3));
}

// SQL.ADD takes a script string literal, in which doubled quotes stand for one. Adding the INSERT
// line creates parameter No, and ExecSQL runs it with 4, adding a customer 'Dent'. The later
// SELECT, sorted by CustNo from highest to lowest, reads that new row first.
TEST_F(DatabaseComponentsTest, QuerySqlListMethodsAndExecSql) {
    placeDatabase();
    auto& query = placeQuery("Query1", "");
    query.DoMethod("SQL.ADD", Value::string("'INSERT INTO Customers VALUES (:No, ''Dent'')'"));
    EXPECT_EQ(query.GetPropValue("SQL.Count"), Value::integer(1));
    ASSERT_EQ(query.Query().Params().size(), 1u);
    query.Query().ParamByName("No").Value = db::DbValue::fromInteger(4);
    query.DoMethod("ExecSQL");

    query.DoMethod("SQL.Clear");
    query.DoMethod("SQL.Add", Value::string("'SELECT Company FROM Customers'"));
    query.DoMethod("SQL.Add", Value::string("'ORDER BY CustNo DESC'"));
    // SQL reads the list back as one string, with its lines joined by CR LF.
    EXPECT_EQ(query.GetPropValue("SQL"),
              Value::string("SELECT Company FROM Customers\r\nORDER BY CustNo DESC"));
    query.DoMethod("Open");
    EXPECT_EQ(query.DoMethod("GetIndexProperty", Value::string("Fields"), Value::string("Company")),
              Value::string("Dent"));
}

// --- Query parameters ---

TEST_F(DatabaseComponentsTest, DateParameterIsAPlaceholderOutsideABuildAndTheVariableInOne) {
    // Outside a build the parameter holds its type's placeholder, the string '01.01.00', so the
    // date test passes all 3 orders. Inside a build, Init evaluates the expression DateFrom from
    // the globals and binds it as a date. That leaves orders 11 and 20.
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT OrderNo FROM Orders WHERE OrderDate >= :DateFrom");
    query.SetParamExpression("DateFrom", db::ParamType::Date, "DateFrom");
    Engine().GlobalVariables().SetVariable("DateFrom", Value::date(45351.0));  // 2024-02-29

    query.SetPropValue("Active", Value::boolean(true));
    EXPECT_EQ(query.Query().ParamByName("DateFrom").Value, db::DbValue::fromString("01.01.00"));
    EXPECT_EQ(query.GetPropValue("RecordCount"), Value::integer(3));

    // A build opening the query stored active runs it again with the variable's value.
    const WhileBuilding building(*report);
    TrgDBDataSet& band = *query.ReportDataSet();
    band.Init();
    EXPECT_EQ(query.Query().ParamByName("DateFrom").Value, db::DbValue::fromDate(45351.0));
    std::vector<int> orders;
    for (band.First(); !band.Eof(); band.Next())
        orders.push_back(query.Dataset().FieldByName("OrderNo").Value().asInteger());
    EXPECT_THAT(orders, ElementsAre(11, 20));
}

// Every parameter gets the expression '1/0', but outside a build ComputeParams binds only
// placeholders: '01.01.00' for date and date-time, '00:00' for time, '0' for integer, string and
// float. Open then runs with them without throwing.
TEST_F(DatabaseComponentsTest, PlaceholdersByType) {
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT :D, :DT, :T, :I, :S, :B");
    const struct {
        const char* name;
        db::ParamType type;
        const char* placeholder;
    } cases[] = {
        {"D", db::ParamType::Date, "01.01.00"}, {"DT", db::ParamType::DateTime, "01.01.00"},
        {"T", db::ParamType::Time, "00:00"},    {"I", db::ParamType::Integer, "0"},
        {"S", db::ParamType::String, "0"},      {"B", db::ParamType::Float, "0"}};
    for (const auto& c : cases) query.SetParamExpression(c.name, c.type, "1/0");
    query.ComputeParams();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(query.Query().ParamByName(c.name).Value, db::DbValue::fromString(c.placeholder));
    }
    EXPECT_NO_THROW(query.DoMethod("Open"));  // every placeholder binds to its type
}

// Inside a build, the failing expression makes Init throw. Afterwards Memo holds the expression
// that failed, CurrentView is the query, and the query stays closed.
TEST_F(DatabaseComponentsTest, FailingParameterExpressionNamesTheQuery) {
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT OrderNo FROM Orders WHERE CustNo = :CustNo");
    query.SetParamExpression("CustNo", db::ParamType::Integer, "NoSuchVariable + 1");
    query.Memo = {"unchanged"};
    const WhileBuilding building(*report);
    EXPECT_ANY_THROW(query.ReportDataSet()->Init());
    EXPECT_THAT(query.Memo, ElementsAre("NoSuchVariable + 1"));
    EXPECT_EQ(Engine().CurrentView, &query);
    EXPECT_FALSE(query.Active());
}

// --- Errors ---

TEST_F(DatabaseComponentsTest, DatabaseFailuresInABuildAreEngineErrorsWithTheDatabaseMessage) {
    // The same bad SQL throws db::DatabaseError outside a build. Inside one it throws an
    // EngineError that carries the database's own message. Connecting a database whose file does
    // not exist, done here while the build is still active, is an EngineError too.
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT * FROM NoSuchTable");
    // Outside a build the database layer's own error.
    EXPECT_THROW(query.SetPropValue("Active", Value::boolean(true)), db::DatabaseError);
    const WhileBuilding building(*report);
    try {
        query.ReportDataSet()->Init();
        FAIL() << "opened";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no such table"));
    }
    auto& missing = place<TrgADODatabase>("Database2");
    missing.SetPropValue("DatabaseName", Value::string((directory.path() / "none.db").string()));
    EXPECT_THROW(missing.SetPropValue("Connected", Value::boolean(true)), EngineError);
}

// The database starts disconnected. Init of the table's report dataset inside a build connects it
// first and then opens Orders, which has 3 rows.
TEST_F(DatabaseComponentsTest, AClosedConnectionOpensWithTheDataset) {
    auto& database = placeDatabase();
    auto& table = place<TrgADOTable>("Table1");
    table.SetPropValue("Database", Value::string("Database1"));
    table.SetPropValue("TableName", Value::string("Orders"));
    ASSERT_EQ(database.GetPropValue("Connected"), Value::boolean(false));
    const WhileBuilding building(*report);
    table.ReportDataSet()->Init();
    EXPECT_EQ(database.GetPropValue("Connected"), Value::boolean(true));
    EXPECT_EQ(table.GetPropValue("RecordCount"), Value::integer(3));
}

// --- Band data sources ---

TEST_F(DatabaseComponentsTest, BandDataSourceIsFoundOnDialogFormAfterTheReportOwner) {
    // Without an owner, and with an owner that lacks the name, the band name resolves on
    // DialogForm, in any case. Once the owner has its own '_Query1' component, that one wins.
    // FindFieldReference returns the field part and sets its out-parameter to the query's dataset.
    // The owner reference is cleared before the local form goes away.
    placeDatabase();
    auto& query = placeQuery("Query1", "SELECT OrderNo FROM Orders");
    // Without an owner, and with an owner that lacks the name: DialogForm's.
    EXPECT_EQ(ResolveBandDataset("_Query1").Dataset, query.ReportDataSet());
    TrgComponent form("Form1");
    report->SetOwnerReference(&form);
    EXPECT_EQ(ResolveBandDataset("_query1").Dataset, query.ReportDataSet());
    // The owner's own component of that name comes first.
    auto& own = form.InsertComponent(std::make_unique<TrgDBDataSet>("_Query1"));
    own.SetDataSet(query.DataSetComponent());
    EXPECT_EQ(ResolveBandDataset("_Query1").Dataset, &own);
    // Field references reach the query on DialogForm too.
    DatabaseDataSetComponent* dataset = nullptr;
    EXPECT_EQ(FindFieldReference("Query1.OrderNo", dataset), "OrderNo");
    EXPECT_EQ(dataset, query.DataSetComponent());
    report->SetOwnerReference(nullptr);
}

// --- Connection strings ---

TEST(ConnectionPathTest, RelativeDatabaseFilesAreTakenFromTheReportFolder) {
    // A bare relative path is joined to the folder and normalised. An absolute path, or an empty
    // folder, leaves it as it is. Inside connection strings, the Data Source, SQLite3 Database and
    // FILE NAME values are rewritten. ':memory:', 'file:' values, the PostgreSQL and DSN strings,
    // and the unclosed quote all pass through unchanged.
    struct Case {
        const char* stored;
        const char* folder;
        const char* resolved;
    };
    const Case cases[] = {
        {"sales.db", "/reports", "/reports/sales.db"},
        {"data/../sales.db", "/reports", "/reports/sales.db"},
        {"/data/sales.db", "/reports", "/data/sales.db"},
        {"sales.db", "", "sales.db"},
        {"Data Source=db/sales.db", "/reports", "Data Source=/reports/db/sales.db"},
        {"Provider=SQLite3;Database=s.db;Mode=Create", "/r",
         "Provider=SQLite3;Database=/r/s.db;Mode=Create"},
        {"Data Source=:memory:", "/reports", "Data Source=:memory:"},
        {"Data Source=file:s.db?mode=ro", "/reports", "Data Source=file:s.db?mode=ro"},
        {"Provider=PostgreSQL;Host=db;Database=sales", "/reports",
         "Provider=PostgreSQL;Host=db;Database=sales"},
        {"DSN=Sales;Database=sales", "/reports", "DSN=Sales;Database=sales"},
        {"FILE NAME=sales.udl", "/reports", "FILE NAME=/reports/sales.udl"},
        {"Data Source='unclosed", "/reports", "Data Source='unclosed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ResolveConnectionPath(c.stored, c.folder), c.resolved);
    }
}

// --- Stored forms ---

TEST_F(DatabaseComponentsTest, ReportFileRoundTripReopensEverythingAsStored) {
    // Saves a report holding a connected database, a filtered active table with EnableBCD, and an
    // active query. The query has an integer parameter expression and a lookup field, Company,
    // that reads Customers through the table by CustNo. After reload everything reopens as stored,
    // and saving again gives the same bytes.
    const std::filesystem::path first = directory.path() / "first.rgf";
    report->FileName = first.string();
    auto& database = place<TrgADODatabase>("Database1");
    database.SetPropValue("DatabaseName", Value::string("sales.db"));  // beside the report
    database.SetPropValue("LoginPrompt", Value::boolean(false));
    database.SetPropValue("Connected", Value::boolean(true));
    auto& table = place<TrgADOTable>("Customers");
    table.SetPropValue("Database", Value::string("Database1"));
    table.SetPropValue("TableName", Value::string("Customers"));
    table.SetPropValue("Filter", Value::string("CustNo < 3"));
    table.SetPropValue("EnableBCD", Value::boolean(true));
    table.SetPropValue("Active", Value::boolean(true));
    auto& query =
        placeQuery("Orders", "SELECT OrderNo, CustNo FROM Orders\nWHERE OrderNo >= :First");
    query.SetParamExpression("First", db::ParamType::Integer, "10 + 1");
    db::DbFieldDef company;
    company.DataType = db::ftString;
    company.FieldName = "Company";
    company.Size = 30;
    company.Lookup = true;
    company.KeyFields = "CustNo";
    company.LookupDataSet = &table.Dataset();
    company.LookupKeyFields = "CustNo";
    company.LookupResultField = "Company";
    const auto dataField = [](const char* name) {
        db::DbFieldDef definition;
        definition.DataType = db::ftInteger;
        definition.FieldName = name;
        return definition;
    };
    query.Dataset().SetFieldDefs({dataField("OrderNo"), dataField("CustNo"), company});
    query.SetPropValue("Active", Value::boolean(true));
    report->SaveToFile(first.string());

    newReport();
    ASSERT_TRUE(report->LoadFromFile(first.string()));
    EXPECT_FALSE(Engine().ErrorOccurred) << Engine().ErrorMessage;
    TrgPage& page = report->Pages[0];
    ASSERT_EQ(page.Objects.Count(), 3);
    auto& loadedDatabase = dynamic_cast<TrgADODatabase&>(page.Objects[0]);
    auto& loadedTable = dynamic_cast<TrgADOTable&>(page.Objects[1]);
    auto& loadedQuery = dynamic_cast<TrgADOQuery&>(page.Objects[2]);
    EXPECT_EQ(loadedDatabase.GetPropValue("DatabaseName"), Value::string("sales.db"));
    EXPECT_EQ(loadedDatabase.GetPropValue("Connected"), Value::boolean(true));
    // A table saved now carries minor version 2, the form that includes EnableBCD.
    EXPECT_EQ(loadedTable.StreamMinor, 2);
    EXPECT_EQ(loadedTable.GetPropValue("Active"), Value::boolean(true));
    EXPECT_EQ(loadedTable.GetPropValue("EnableBCD"), Value::boolean(true));
    EXPECT_EQ(loadedTable.GetPropValue("RecordCount"), Value::integer(2));
    EXPECT_EQ(loadedQuery.GetPropValue("Database"), Value::string("Database1"));
    EXPECT_EQ(loadedQuery.GetPropValue("Active"), Value::boolean(true));
    EXPECT_EQ(loadedQuery.Query().ParamByName("First").DataType, db::ParamType::Integer);
    EXPECT_EQ(loadedQuery.ParamSource("First").Expression, "10 + 1");
    // Outside a build the parameter is its placeholder: every order.
    EXPECT_EQ(loadedQuery.GetPropValue("RecordCount"), Value::integer(3));
    // The lookup definition is rebuilt to point at the reloaded table's dataset, not the destroyed
    // one. Reading Company on the first order then gives 'Acme'.
    ASSERT_EQ(loadedQuery.Dataset().FieldDefs().size(), 3u);
    EXPECT_EQ(loadedQuery.Dataset().FieldDefs()[2].LookupDataSet, &loadedTable.Dataset());
    EXPECT_EQ(
        loadedQuery.DoMethod("GetIndexProperty", Value::string("Fields"), Value::string("Company")),
        Value::string("Acme"));

    const std::filesystem::path second = directory.path() / "second.rgf";
    report->SaveToFile(second.string());
    // Byte equality shows the reload kept every stored value, including the relative 'sales.db'
    // name and the parameter expression.
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}

// The bad database and its table fail to open before saving. While loading, those failures are
// ignored and do not set ErrorOccurred. The good database connects, while the bad one and its
// table stay closed, and the table keeps Database 'Bad'. Saving again reproduces the first file
// byte for byte.
TEST_F(DatabaseComponentsTest, FailingConnectionsWhileLoadingAreIgnoredAndKeptAsStored) {
    const std::filesystem::path file = directory.path() / "report.rgf";
    report->FileName = file.string();
    placeDatabase("Good").SetPropValue("Connected", Value::boolean(true));
    auto& bad = place<TrgADODatabase>("Bad");
    bad.SetPropValue("DatabaseName", Value::string("missing.db"));
    EXPECT_THROW(bad.SetPropValue("Connected", Value::boolean(true)), db::DatabaseError);
    auto& table = place<TrgADOTable>("Table1");
    table.SetPropValue("TableName", Value::string("Orders"));
    table.SetPropValue("Database", Value::string("Bad"));
    EXPECT_THROW(table.SetPropValue("Active", Value::boolean(true)), db::DatabaseError);
    report->SaveToFile(file.string());
    const std::string stored = fileBytes(file);

    newReport();
    ASSERT_TRUE(report->LoadFromFile(file.string()));
    EXPECT_FALSE(Engine().ErrorOccurred) << Engine().ErrorMessage;
    TrgPage& page = report->Pages[0];
    ASSERT_EQ(page.Objects.Count(), 3);
    EXPECT_EQ(page.Objects[0].GetPropValue("Connected"), Value::boolean(true));
    EXPECT_EQ(page.Objects[1].GetPropValue("Connected"), Value::boolean(false));
    EXPECT_EQ(page.Objects[2].GetPropValue("Active"), Value::boolean(false));
    EXPECT_EQ(page.Objects[2].GetPropValue("Database"), Value::string("Bad"));
    // Saved as the author left them.
    report->SaveToFile(file.string());
    EXPECT_EQ(fileBytes(file), stored);
}

// A table that writes its record as version 1 did.
class TableOfMinor1 : public TrgADOTable {
public:
    // Returning 1 makes the saved view header carry minor version 1. The loader then reads the
    // older record, which has no EnableBCD flag.
    std::uint8_t StreamMinorVersion() const override { return 1; }
};

// Each pass writes the view header through TrgView::SaveToStream, then the table's own data by
// hand: six strings, the active flag, EnableBCD only for minor 2, a count of one field, then the
// field's type byte, name, a flag and its size. Loading must use up every byte, take its minor
// from the header, and open with the 'Bolt' row filtered out.
TEST_F(DatabaseComponentsTest, TableRecordsOfBothMinorVersions) {
    placeDatabase();
    for (const bool minor1 : {true, false}) {
        SCOPED_TRACE(minor1 ? "StreamMinor 1" : "StreamMinor 2");
        TrgStreamWriter writer;
        if (minor1) {
            TableOfMinor1 old;
            old.TrgView::SaveToStream(writer);
        } else {
            TrgADOTable current;
            current.TrgView::SaveToStream(writer);
        }
        for (const char* text : {"Database1", "Company <> 'Bolt'", "", "", "", "Customers"})
            writer.WriteString(text);
        writer.WriteBoolean(true);               // active
        if (!minor1) writer.WriteBoolean(true);  // EnableBCD
        writer.WriteU16(1);                      // one field
        writer.WriteByte(db::ftString);
        writer.WriteString("Company");
        writer.WriteBoolean(false);
        writer.WriteU16(30);

        // The reader checks records against Engine().CurrentStreamVersion, so it is set to the
        // current version before each load.
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        TrgReport holder;
        TrgPage& page = holder.Pages.Add();
        page.PageType = ptDialog;
        auto& table = static_cast<TrgADOTable&>(page.Objects.Add(std::make_unique<TrgADOTable>()));
        TrgStreamReader reader(writer.Bytes());
        table.LoadFromStream(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(table.StreamMinor, minor1 ? 1 : 2);
        EXPECT_EQ(table.GetPropValue("EnableBCD"), Value::boolean(!minor1));
        EXPECT_EQ(table.GetPropValue("TableName"), Value::string("Customers"));
        EXPECT_EQ(table.GetPropValue("Active"), Value::boolean(true));
        EXPECT_EQ(table.GetPropValue("RecordCount"), Value::integer(2));
        EXPECT_EQ(table.GetPropValue("FieldCount"), Value::integer(1));
    }
}

// Each case writes a valid header followed by a broken table body. The first stops after one
// string. The second gives a field type byte of 200. The third declares 0xFFFF fields with no data
// after it. Each one must make LoadFromStream throw EStreamError.
TEST_F(DatabaseComponentsTest, DamagedRecordsAreStreamErrors) {
    struct Case {
        const char* what;
        std::function<void(TrgStreamWriter&)> ownData;
    };
    const Case cases[] = {
        {"ends early", [](TrgStreamWriter& w) { w.WriteString("Database1"); }},
        {"unknown field type",
         [](TrgStreamWriter& w) {
             for (int i = 0; i < 6; ++i) w.WriteString("");
             w.WriteBoolean(false);
             w.WriteBoolean(false);
             w.WriteU16(1);
             w.WriteByte(200);
         }},
        {"field count beyond the data",
         [](TrgStreamWriter& w) {
             for (int i = 0; i < 6; ++i) w.WriteString("");
             w.WriteBoolean(false);
             w.WriteBoolean(false);
             w.WriteU16(0xFFFF);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrgStreamWriter writer;
        TrgADOTable table;
        table.TrgView::SaveToStream(writer);
        c.ownData(writer);
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        TrgStreamReader reader(writer.Bytes());
        EXPECT_THROW(table.LoadFromStream(reader), EStreamError);
    }
    // A parameter type beyond the table.
    TrgStreamWriter writer;
    TrgADOQuery query;
    query.TrgView::SaveToStream(writer);
    // The query body follows: three empty strings, the SQL list, two booleans, then the U16 values
    // of the parameter part. In these, 11 is the parameter type that lies beyond the known types,
    // so loading throws EStreamError.
    for (int i = 0; i < 3; ++i) writer.WriteString("");
    writer.WriteStringList({"SELECT :A"});
    writer.WriteBoolean(false);
    writer.WriteBoolean(false);
    writer.WriteU16(0);
    writer.WriteU16(1);
    writer.WriteU16(11);
    writer.WriteU16(0);
    writer.WriteString("");
    TrgStreamReader reader(writer.Bytes());
    EXPECT_THROW(query.LoadFromStream(reader), EStreamError);
}

}  // namespace
}  // namespace orvane::testing
