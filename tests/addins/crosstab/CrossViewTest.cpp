// CrossViewTest.cpp: the cross-tab object: its stored form in every minor version, property
// list and names; the handler chain of several objects; and reports over a SQLite file built
// into finished pages: headers, cells, subtotals and grand totals where the row and column
// headers say (checked against sums SQLite computes), captions of two cell fields, abbreviated
// captions with their legend, a table wider and longer than one sheet, and configurations that
// leave the object out of the build.
#include "addins/crosstab/TrgCrossDictionaryForm.h"
#include "addins/crosstab/TrgCrossView.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/data/DatabaseComponents.h"
#include "output/FinishedPageDrawing.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/db/Db.h"
#include "platform/gui/Application.h"
#include "platform/gui/ModalWindow.h"
#include "tests/engine/build/BuildFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace orvane::testing {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

class CrossViewTest : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        RegisterCrossObject();
        const std::string file = (directory_.path() / "sales.db").string();
        connection_ = std::make_unique<db::DbConnection>("Provider=SQLite;Data Source=" + file +
                                                         ";Mode=Create");
        connection_->ExecSQL(
            "CREATE TABLE Sales (Region VARCHAR(10), City VARCHAR(20), Year INTEGER, "
            "Amount REAL, Qty INTEGER)");
        Engine().CurrentReport = report_.get();
    }
    void TearDown() override {
        report_.reset();
        UnregisterCrossObject();
        BuildFixture::TearDown();
    }

    void insert(const std::string& values) {
        connection_->ExecSQL("INSERT INTO Sales VALUES " + values);
    }
    // The query the cross-tab reads, a component of the report's owner called "Sales".
    void addSales(const std::string& sql = "SELECT * FROM Sales") {
        auto query = std::make_unique<db::DbQuery>(connection_.get());
        query->SetSQLText(sql);
        form_->InsertComponent(
            std::make_unique<DatabaseDataSetComponent>("Sales", std::move(query)));
    }
    double sqlNumber(const std::string& sql) {
        db::DbQuery query(connection_.get());
        query.SetSQLText(sql);
        query.Open();
        return query.Fields(0).Value().toDouble();
    }
    // A report page holding one cross-tab object configured with `memo`.
    TrgCrossView& addCross(std::vector<std::string> memo, TrgPage* page = nullptr) {
        if (page == nullptr) page = &report_->Pages.Add();
        Engine().CurrentReport = report_.get();
        auto& cross = static_cast<TrgCrossView&>(
            page->Objects.Add(CreateObject(kObjectKindAddIn, "TrgCrossView")));
        cross.SetName("Cross1");
        cross.Left = 36;
        cross.Top = 36;
        cross.Memo = std::move(memo);
        return cross;
    }

    // With ORVANE_KEEP_CROSSTAB_PICTURES=DIR, the first finished page drawn into DIR/NAME.png.
    void keepPicture(const std::string& name) {
        const char* folder = std::getenv("ORVANE_KEEP_CROSSTAB_PICTURES");
        if (folder == nullptr || report_->EMFPages.Count() == 0) return;
        for (int i = 0; i < report_->EMFPages.Count(); ++i) {
            QImage image(794, 1123, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                canvas::QtCanvas canvas(image);
                DrawFinishedPage(report_->EMFPages, i, canvas, 96);
            }
            image.save(QString::fromStdString(std::string(folder) + "/" + name + "-" +
                                              std::to_string(i + 1) + ".png"));
        }
    }

    TemporaryDirectory directory_{"orvane-crossview"};
    std::unique_ptr<db::DbConnection> connection_;
};

// The text printed where the column whose header reads `column` (the topmost object of that
// text) meets the row whose header reads `row` (the leftmost one); `subRow` counts the cells of
// one table row from the top. "<none>" when nothing is printed there.
std::string cellAt(const Sheet& sheet, const std::string& column, const std::string& row,
                   int subRow = 0) {
    const Printed* header = nullptr;
    const Printed* rowHeader = nullptr;
    for (const Printed& p : sheet) {
        if (p.text == column && (header == nullptr || p.top < header->top)) header = &p;
        if (p.text == row && (rowHeader == nullptr || p.left < rowHeader->left)) rowHeader = &p;
    }
    if (header == nullptr || rowHeader == nullptr) return "<no header>";
    std::vector<const Printed*> cells;
    for (const Printed& p : sheet)
        if (p.left == header->left && p.top >= rowHeader->top &&
            p.top < rowHeader->top + rowHeader->height)
            cells.push_back(&p);
    std::sort(cells.begin(), cells.end(),
              [](const Printed* a, const Printed* b) { return a->top < b->top; });
    if (subRow >= static_cast<int>(cells.size())) return "<none>";
    return cells[static_cast<std::size_t>(subRow)]->text;
}

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

TEST_F(CrossViewTest, StoredFormInEveryMinorVersion) {
    TrgCrossView& cross = addCross({"Sales", "Region;", "Year;", "Amount+;"});
    EXPECT_EQ(cross.Flags, 0x6001);
    EXPECT_EQ(cross.FrameTyp, 15);
    EXPECT_EQ(cross.Restrictions, 17);
    EXPECT_EQ(cross.Width, 348);
    EXPECT_EQ(cross.Height, 94);
    EXPECT_EQ(cross.Visible, 0);
    cross.InternalFrame = true;
    cross.ShowGrandTotal = false;
    cross.DataWidth = 60;
    cross.Dictionary = {"Region=Area", "Year=Sales year"};
    cross.MaxNameLen = 12;
    cross.DataCaption = "Values";
    TrgStreamWriter writer;
    cross.SaveToStream(writer);
    EXPECT_EQ(cross.StreamMinor, 3);
    const std::string bytes = writer.TakeBytes();

    TrgCrossView back;
    TrgStreamReader reader(bytes);
    back.LoadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(back.InternalFrame);
    EXPECT_FALSE(back.ShowGrandTotal);
    EXPECT_EQ(back.DataWidth, 60);
    EXPECT_EQ(back.HeaderWidth, -1);
    EXPECT_EQ(back.Dictionary, cross.Dictionary);
    EXPECT_EQ(back.MaxNameLen, 12);
    EXPECT_EQ(back.DataCaption, "Values");

    // Older minor versions end earlier and keep the defaults of what they lack: after the
    // common data, 3 bytes (minor 0), 9 more (1), the dictionary and MaxNameLen (2).
    TrgStreamWriter common;
    cross.TrgView::SaveToStream(common);
    const std::size_t base = common.Bytes().size();
    const std::size_t minorAt = 2 + cross.Name().size() + 1 + 1;  // after the name and major
    const std::size_t dictionaryEnd =
        base + 12 + 2 + std::string("Region=Area\r\nYear=Sales year\r\n").size() + 1 + 4;
    const std::size_t lengths[] = {base + 3, base + 12, dictionaryEnd};
    for (std::uint8_t minor = 0; minor < 3; ++minor) {
        SCOPED_TRACE(static_cast<int>(minor));
        std::string older = bytes.substr(0, lengths[minor]);
        older[minorAt] = static_cast<char>(minor);
        TrgStreamReader olderReader(older);
        TrgCrossView read;
        read.LoadFromStream(olderReader);
        EXPECT_TRUE(olderReader.AtEnd());
        EXPECT_TRUE(read.InternalFrame);
        EXPECT_EQ(read.ShowGrandTotal, minor < 1);
        EXPECT_EQ(read.DataWidth, minor < 1 ? -1 : 60);
        EXPECT_EQ(read.Dictionary.size(), minor < 2 ? 0u : 2u);
        EXPECT_EQ(read.MaxNameLen, minor < 2 ? 100 : 12);
        EXPECT_EQ(read.DataCaption, "Data");
    }
}

TEST_F(CrossViewTest, PropertyListAndNames) {
    TrgCrossView& cross = addCross({});
    cross.DefineProperties();
    EXPECT_EQ(cross.FindProperty("Name"), nullptr);
    ASSERT_NE(cross.FindProperty("Dictionary"), nullptr);
    EXPECT_EQ(cross.FindProperty("Dictionary")->PropType, 0x140);
    EXPECT_EQ(cross.FindProperty("DataWidth")->PropType, kPropInteger);
    EXPECT_EQ(cross.FindProperty("ShowHeader")->PropType, kPropBoolean);
    EXPECT_EQ(cross.FindProperty("DataCaption")->PropType, kPropText);
    cross.SetPropValue("SHOWGRANDTOTAL", Value::boolean(false));
    cross.SetPropValue("maxnamelen", Value::integer(7));
    cross.SetPropValue("DataCaption", Value::string("Values"));
    EXPECT_FALSE(cross.ShowGrandTotal);
    EXPECT_EQ(cross.GetPropValue("MAXNAMELEN"), Value::integer(7));
    EXPECT_EQ(cross.GetPropValue("DATACAPTION"), Value::string("Values"));
}

TEST_F(CrossViewTest, TheDictionaryPropertyOpensItsEditor) {
    gui::ensureApplication();
    TrgCrossView& cross = addCross({"Sales", "Region+;City;", "Year;", "Amount+;"});
    cross.DefineProperties();
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgCrossDictionaryForm*>(window);
        ASSERT_NE(form, nullptr);
        form->LinesM->setPlainText("Region=Area\nCity=\nYear=\nAmount+=Sales");
        form->accept();
    });
    cross.FindProperty("Dictionary")->Editor(cross);
    EXPECT_EQ(cross.Dictionary,
              (std::vector<std::string>{"Region=Area", "City=", "Year=", "Amount+=Sales"}));
    EXPECT_EQ(cross.Translate("REGION"), "Area");
    EXPECT_EQ(cross.Translate("City"), "City");  // an empty caption keeps the name
}

TEST_F(CrossViewTest, ObjectsChainTheirHandlersPerReport) {
    std::vector<TrgCrossView*> views;
    std::vector<std::string> calls;
    // The host's handler runs last: every object has run before it (and, without a
    // configuration, made itself inactive).
    report_->OnBeforeBuild = [&] {
        std::string call = "host";
        for (const TrgCrossView* view : views)
            call += view->Inactive ? " after " + view->Name() : "";
        calls.push_back(call);
    };
    auto first = std::make_unique<TrgCrossView>();
    auto second = std::make_unique<TrgCrossView>();
    auto third = std::make_unique<TrgCrossView>();
    first->SetName("A");
    second->SetName("B");
    third->SetName("C");
    views = {first.get(), second.get(), third.get()};
    const auto run = [&] {
        for (TrgCrossView* view : views) view->Inactive = false;
        calls.clear();
        report_->OnBeforeBuild();
        return calls;
    };
    EXPECT_EQ(run(), std::vector<std::string>{"host after A after B after C"});
    // Leaving from the middle relinks the rest without a loop.
    second.reset();
    views = {first.get(), third.get()};
    EXPECT_EQ(run(), std::vector<std::string>{"host after A after C"});
    third.reset();
    views = {first.get()};
    EXPECT_EQ(run(), std::vector<std::string>{"host after A"});
    // The last one gives the report its own handler back.
    first.reset();
    views.clear();
    EXPECT_EQ(run(), std::vector<std::string>{"host"});

    // Objects of another report stay out of this one's chain.
    TrgReport other;
    Engine().CurrentReport = &other;
    TrgCrossView elsewhere;
    Engine().CurrentReport = report_.get();
    EXPECT_EQ(elsewhere.OwnerReport, &other);
    EXPECT_TRUE(static_cast<bool>(other.OnBeforeBuild));
    EXPECT_EQ(run(), std::vector<std::string>{"host"});
}

TEST_F(CrossViewTest, SubtotalsAndGrandTotalsWhereTheirHeadersAre) {
    insert(
        "('North', 'Oslo', 2023, 10, 1), ('North', 'Oslo', 2024, 20, 2), "
        "('North', 'Bergen', 2023, 5, 1), ('South', 'Rome', 2024, 7, 3), "
        "('south', 'Rome', 2024, 3, 1), ('South', 'Milan', 2022, NULL, 4)");
    addSales();
    addCross({"Sales", "Region+;City;", "Year;", "Amount+;"});
    const std::vector<Sheet> sheets = build();
    keepPicture("subtotals");
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& sheet = sheets[0];
    EXPECT_THAT(textsOf(sheet),
                IsSupersetOf({"     Year", "2022", "2023", "2024", "Region", "City", "North",
                              "South", "Oslo", "Bergen", "Rome", "Milan", "Итого", "Общий итог"}));
    for (const char* city : {"Oslo", "Bergen", "Rome"})
        for (const char* year : {"2023", "2024"}) {
            SCOPED_TRACE(std::string(city) + " " + year);
            const double expected =
                sqlNumber(std::string("SELECT TOTAL(Amount) FROM Sales WHERE City = '") + city +
                          "' AND Year = " + year);
            const std::string printed = cellAt(sheet, year, city);
            if (expected == 0) EXPECT_EQ(printed, "");
            else EXPECT_EQ(printed, number(expected));
        }
    // The grand total column and the grand total row.
    EXPECT_EQ(cellAt(sheet, "Общий итог", "Oslo"), "30");
    EXPECT_EQ(cellAt(sheet, "2024", "Общий итог"),
              number(sqlNumber("SELECT TOTAL(Amount) FROM Sales WHERE Year = 2024")));
    EXPECT_EQ(cellAt(sheet, "Общий итог", "Общий итог"),
              number(sqlNumber("SELECT TOTAL(Amount) FROM Sales")));
}

TEST_F(CrossViewTest, TwoCellFieldsGetACaptionColumnAndAbbreviations) {
    insert(
        "('North', 'Oslo', 2023, 10, 1), ('North', 'Oslo', 2023, 20, 2), "
        "('North', 'Bergen', 2024, 5, NULL)");
    addSales();
    TrgCrossView& cross = addCross({"Sales", "City;", "Year;", "Amount+;Qty+count;"});
    cross.MaxNameLen = 7;
    cross.Dictionary = {"Amount+=Sum of amounts", "Year=Year of sale"};
    const std::vector<Sheet> sheets = build();
    keepPicture("two-cells");
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& sheet = sheets[0];
    // The longer caption is abbreviated in the caption column, the corner says "Data", and a
    // legend after the table explains the abbreviation.
    EXPECT_THAT(textsOf(sheet), IsSupersetOf({"     Year of sale", "City", "Data", "*|**",
                                              "* - Sum of amounts|** - Qty+count"}));
    EXPECT_EQ(cellAt(sheet, "2023", "Oslo", 0), "30");   // the amount
    EXPECT_EQ(cellAt(sheet, "2023", "Oslo", 1), "2");    // the count of quantities
    EXPECT_EQ(cellAt(sheet, "2024", "Bergen", 1), "0");  // a Null quantity is not counted
    EXPECT_EQ(cellAt(sheet, "2024", "Oslo", 0), "");     // a combination that never occurs
}

TEST_F(CrossViewTest, ATableWiderAndLongerThanASheetPrintsEveryCellOnce) {
    std::string values;
    for (int city = 0; city < 60; ++city)
        for (int year = 1990; year < 2020; year += 1 + city % 3) {
            if (!values.empty()) values += ", ";
            values += "('R', 'City " + std::to_string(100 + city) + "', " + std::to_string(year) +
                      ", " + std::to_string(city * 100 + year % 100) + ", 1)";
        }
    insert(values);
    addSales();
    // Repeated captions: the row headers on every sheet across, the column headers on every
    // sheet down.
    addCross({"Sales", "City;", "Year;", "Amount+;"}).RepeatCaptions = true;
    const std::vector<Sheet> sheets = build();
    keepPicture("wide");
    ASSERT_GE(sheets.size(), 4u);  // two sheets across, at least two down
    // Every city's row header and every year's column header on some sheet, and the grand total
    // printed once, where SQLite puts it.
    std::multiset<std::string> texts;
    for (const Sheet& sheet : sheets)
        for (const Printed& printed : sheet) texts.insert(printed.text);
    for (int city = 0; city < 60; ++city)
        EXPECT_GE(texts.count("City " + std::to_string(100 + city)), 1u) << city;
    for (int year = 1990; year < 2020; ++year)
        EXPECT_GE(texts.count(std::to_string(year)), 1u) << year;
    EXPECT_EQ(texts.count(number(sqlNumber("SELECT SUM(Amount) FROM Sales"))), 1u);
    // The cells of one city, wherever they printed, add up to its total.
    double cityTotal = 0;
    for (const Sheet& sheet : sheets)
        for (int year = 1990; year < 2020; ++year) {
            const std::string cell = cellAt(sheet, std::to_string(year), "City 107");
            if (!cell.empty() && cell[0] != '<') cityTotal += std::stod(cell);
        }
    EXPECT_EQ(cityTotal, sqlNumber("SELECT SUM(Amount) FROM Sales WHERE City = 'City 107'"));
}

TEST_F(CrossViewTest, AnIncompleteConfigurationOrNoRecordsPrintNothing) {
    addSales();
    const std::vector<std::vector<std::string>> memos = {
        {"Sales", "City;", "Year;"},
        {"Sales", "City;", " ", "Amount+;"},
        {"Sales", "City;", "Year;", "Amount+;"},  // the table has no records
    };
    for (const auto& memo : memos) {
        SCOPED_TRACE(memo.size());
        report_->Pages.Clear();
        TrgCrossView& cross = addCross(memo);
        TrgPage& page = *cross.Page();
        auto& title =
            static_cast<TrgBandView&>(page.Objects.Add(CreateObject(kObjectKindBand, "")));
        title.FrameTyp = kBandReportTitle;
        title.Height = 40;
        auto& text = static_cast<TrgMemoView&>(page.Objects.Add(CreateObject(kObjectKindMemo, "")));
        text.Memo = {"Title"};
        text.Width = 100;
        text.Height = 20;
        const std::vector<Sheet> sheets = build();
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(textsOf(sheets[0]), std::vector<std::string>{"Title"});
    }
    // A dataset the report does not have is an error of the build.
    report_->Pages.Clear();
    addCross({"Missing", "City;", "Year;", "Amount+;"});
    report_->Prepare();
    EXPECT_TRUE(Engine().ErrorOccurred);
    EXPECT_THAT(Engine().ErrorMessage, ::testing::HasSubstr("Missing"));
}

}  // namespace
}  // namespace orvane::testing
