// DatabaseJsonTest.cpp: the database components in the JSON of `orvane dump` and back through
// `orvane compose`: their settings readable by name, their field and parameter lists in their
// own data, and the composed report storing the same bytes as the one dumped.
#include "engine/core/format/TrgStream.h"
#include "tests/dialogs/database/DatabaseFixture.h"
#include "tools/orvane/JsonReader.h"
#include "tools/orvane/JsonWriter.h"
#include "tools/orvane/ObjectJson.h"
#include "tools/orvane/ReportJson.h"

#include <gmock/gmock.h>

#include <sstream>

namespace orvane::testing {
namespace {

using ::testing::HasSubstr;

using DatabaseJsonTest = DatabaseFixture;

std::string storedPage(TrgPage& page) {
    TrgStreamWriter writer;
    for (int i = 0; i < page.Objects.Count(); ++i) page.Objects[i].SaveToStream(writer);
    return std::string(writer.Bytes());
}

TEST_F(DatabaseJsonTest, DumpedComponentsComposeToTheSameStoredForm) {
    placeDatabase().SetPropValue("LoginPrompt", Value::boolean(true));
    auto& table = place<TrgADOTable>("Customers");
    table.SetPropValue("Database", Value::string("Database1"));
    table.SetPropValue("TableName", Value::string("Customers"));
    table.SetPropValue("Filter", Value::string("CustNo > 1"));
    auto& query = placeQuery("Orders", "SELECT * FROM Orders\nWHERE OrderDate >= :DateFrom");
    query.SetPropValue("DataSource", Value::string("Customers"));
    query.SetParamExpression("DateFrom", db::ParamType::Date, "DateFrom");
    query.SetPropValue("Active", Value::boolean(true));
    const std::string before = storedPage(*dialogPage);

    std::ostringstream text;
    {
        tool::JsonWriter json(text);
        json.beginObject();
        json.field("Format", "report");
        json.key("Pages");
        json.beginArray();
        json.beginObject();
        json.field("PageType", 1);
        json.key("Objects");
        json.beginArray();
        for (int i = 0; i < dialogPage->Objects.Count(); ++i)
            tool::writeObject(json, dialogPage->Objects[i]);
        json.endArray();
        json.endObject();
        json.endArray();
        json.endObject();
        json.finish();
    }
    const std::string dumped = text.str();
    // The settings read as they are, the lists as the kinds' own bytes.
    EXPECT_THAT(dumped, HasSubstr("\"DatabaseName\": \"Data Source="));
    EXPECT_THAT(dumped, HasSubstr("\"TableName\": \"Customers\""));
    EXPECT_THAT(dumped, HasSubstr("\"DataSource\": \"Customers\""));
    EXPECT_THAT(dumped, HasSubstr("\"Active\": true"));
    EXPECT_THAT(dumped, HasSubstr("\"OwnData\""));

    report.reset();  // its components leave DialogForm before the composed ones come
    newReport();
    report->Pages.Clear();
    tool::composeReport(tool::parseJson(dumped), *report);
    ASSERT_EQ(report->Pages.Count(), 1);
    TrgPage& composed = report->Pages[0];
    EXPECT_EQ(storedPage(composed), before) << dumped;
    EXPECT_EQ(composed.FindObject("Orders")->GetPropValue("Active"), Value::boolean(true));
    EXPECT_EQ(composed.FindObject("Orders")->GetPropValue("RecordCount"), Value::integer(3));
}

}  // namespace
}  // namespace orvane::testing
