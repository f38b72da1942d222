// Tests of a page's properties by name: the report page's sheet size in design units, the
// dialog page's window, the other fields, unknown names, and the property lists of both
// page types (a report page's "Size" offers the printer's papers).
#include "engine/core/model/TrgPage.h"

#include "CleanEngineTest.h"
#include "engine/core/EngineContext.h"
#include "engine/core/printer/TrgPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using TrgPagePropertiesTest = testing::CleanEngineTest;

// The constructor arguments are paper code, width, height, bin and orientation, as the
// change-paper cases of the page tests lay them out. Code 9 ignores the zero sizes and yields 2100
// x 2970 tenths of a millimetre. Reading multiplies by 0.36, so 2970 gives 1069.2 and reads as
// 1069.
TEST_F(TrgPagePropertiesTest, ReportPageWidthAndHeightAreTheSheetInDesignUnits) {
    TrgPage page(9, 0, 0, -1, 0);  // A4: 2100 x 2970
    EXPECT_EQ(page.GetPropValue("WIDTH"), Value::integer(756));
    EXPECT_EQ(page.GetPropValue("height"), Value::integer(1069));  // 1069.2

    // Each row pairs a PaperWidth in tenths of a millimetre with its value in design units. The
    // read table and the write table are separate because the conversion does not round-trip.
    struct Conversion {
        std::int32_t paper;
        std::int32_t units;
    };
    // Reading: round(paper / 10 * 18 / 5), halves to even.
    for (const Conversion& c : std::vector<Conversion>{
             {2100, 756}, {0, 0}, {5, 2}, {15, 5}, {25, 9}, {2970, 1069}, {-2100, -756}}) {
        // Small values show the rounding: 5 gives 1.8 and reads 2, and 15 gives 5.4 and reads 5. A
        // negative width keeps its sign, so -2100 reads as -756.
        SCOPED_TRACE(c.paper);
        page.PaperWidth = c.paper;
        EXPECT_EQ(page.GetPropValue("Width"), Value::integer(c.units));
    }
    // Writing: round(units * 10 * 5 / 18).
    for (const Conversion& c :
         std::vector<Conversion>{{2100, 756}, {0, 0}, {1050, 378}, {3, 1}, {-2100, -756}}) {
        // Writing multiplies by 50/18, so 378 units give 1050, and 1 unit gives 2.78, stored as 3.
        // That 3 would read back as 1.08, that is 1, so reading and writing need their own rows.
        SCOPED_TRACE(c.units);
        page.SetPropValue("Width", Value::integer(c.units));
        EXPECT_EQ(page.PaperWidth, c.paper);
        // Height goes through the same conversion into PaperHeight, so one table serves both
        // sides.
        page.SetPropValue("HEIGHT", Value::integer(c.units));
        EXPECT_EQ(page.PaperHeight, c.paper);
    }
    // On a report page, Width and Height touch only the paper fields; 380 x 300 are the window
    // sizes a new page starts with.
    EXPECT_EQ(page.FormWidth, 380);  // the dialog window is left alone
    EXPECT_EQ(page.FormHeight, 300);
}

TEST_F(TrgPagePropertiesTest, DialogPageWidthAndHeightAreItsWindow) {
    TrgPage page(9, 0, 0, -1, 0);
    // Setting Type to ptDialog by name switches PageType. From then on Width and Height map to
    // FormWidth and FormHeight instead of the paper.
    page.SetPropValue("Type", Value::integer(ptDialog));
    EXPECT_EQ(page.PageType, ptDialog);
    EXPECT_EQ(page.GetPropValue("Width"), Value::integer(380));
    page.SetPropValue("width", Value::integer(500));
    page.SetPropValue("Height", Value::integer(200));
    EXPECT_EQ(page.FormWidth, 500);
    EXPECT_EQ(page.FormHeight, 200);
    // The A4 size set by the constructor survives the window writes.
    EXPECT_EQ(page.PaperWidth, 2100);
    EXPECT_EQ(page.PaperHeight, 2970);
}

TEST_F(TrgPagePropertiesTest, FieldsReadAndWriteByName) {
    struct Row {
        const char* name;
        Value written;
        Value read;
    };
    const std::vector<Row> table = {
        {"Type", Value::integer(ptReport), Value::integer(ptReport)},
        {"Visible", Value::boolean(false), Value::boolean(false)},
        {"Name", Value::string("Page3"), Value::string("Page3")},
        {"Caption", Value::string("Parameters"), Value::string("Parameters")},
        {"BorderStyle", Value::integer(2), Value::integer(2)},
        {"Color", Value::integer(0xC0C0C0), Value::integer(0xC0C0C0)},
        {"Position", Value::integer(0), Value::integer(0)},
        {"Left", Value::integer(10), Value::integer(10)},
        {"Top", Value::integer(20), Value::integer(20)},
        {"Size", Value::integer(256), Value::integer(256)},
        {"Orientation", Value::integer(1), Value::integer(1)},
        {"PrintToPrevPage", Value::boolean(true), Value::boolean(true)},
        {"StretchToPrintable", Value::boolean(true), Value::boolean(true)},
        {"Columns", Value::integer(2), Value::integer(2)},
        {"ColumnGap", Value::integer(36), Value::integer(36)},
        {"LeftMargin", Value::integer(1), Value::integer(1)},
        {"TopMargin", Value::integer(2), Value::integer(2)},
        {"RightMargin", Value::integer(3), Value::integer(3)},
        {"BottomMargin", Value::integer(4), Value::integer(4)},
    };
    // Each row runs on a fresh page, so one write cannot leak into the next read. Every value
    // written here reads back unchanged, including dialog fields such as Caption and BorderStyle,
    // which a report page still stores.
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        TrgPage page(9, 0, 0, -1, 0);
        page.SetPropValue(row.name, row.written);
        EXPECT_EQ(page.GetPropValue(std::string(row.name)), row.read);
    }

    TrgPage page(9, 0, 0, -1, 0);
    // A new page, whose UseMargins is -1, reads StretchToPrintable as false. Writing true,
    // whatever the letter case, sets UseMargins to 0.
    EXPECT_EQ(page.GetPropValue("StretchToPrintable"), Value::boolean(false));
    page.SetPropValue("STRETCHTOPRINTABLE", Value::boolean(true));
    EXPECT_EQ(page.UseMargins, 0);
    page.SetPropValue("LeftMargin", Value::integer(5));
    page.SetPropValue("BottomMargin", Value::integer(8));
    // Each margin name writes one member of Margins: LeftMargin the first and BottomMargin the
    // last, leaving the other two at zero.
    EXPECT_EQ(page.Margins, (TrgMargins{5, 0, 0, 8}));
    // The names Left and Columns map to fields with other names, FormLeft and ColumnCount.
    page.SetPropValue("Left", Value::integer(33));
    EXPECT_EQ(page.FormLeft, 33);
    page.SetPropValue("Columns", Value::integer(3));
    EXPECT_EQ(page.ColumnCount, 3);
}

TEST_F(TrgPagePropertiesTest, UnknownNamesReadNullAndWriteNothing) {
    TrgPage page(9, 0, 0, -1, 0);
    // OnBeforePrint is in a report page's property list yet reads null here, so being listed does
    // not make a name readable. The empty name is handled like any unknown one.
    for (const char* name : {"NoSuchProperty", "Memo", "OnBeforePrint", "Flags", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(page.GetPropValue(name), Value::null());
        page.SetPropValue(name, Value::integer(1));
    }
    // None of the writes above reached a field: paper, name and visibility keep the constructor's
    // values.
    EXPECT_EQ(page.PaperWidth, 2100);
    EXPECT_EQ(page.Name, "");
    EXPECT_TRUE(page.Visible);
    EXPECT_EQ(page.DoMethod("HIDE"), Value::null());  // a page has no methods
    // HIDE leaves Visible alone as well.
    EXPECT_TRUE(page.Visible);
}

// Pairs each record's name with its PropType in list order, so one comparison checks order, names
// and flags at once. Calling PropList builds the list on first use.
std::vector<std::pair<std::string, std::uint16_t>> listOf(TrgObject& object) {
    std::vector<std::pair<std::string, std::uint16_t>> list;
    for (const TrgPropRec& record : object.PropList())
        list.emplace_back(record.PropName, record.PropType);
    return list;
}

TEST_F(TrgPagePropertiesTest, PropertyListsOfBothPageTypes) {
    TrgPage page(9, 0, 0, -1, 0);
    // The list follows the page type. The 0x140 on OnBeforePrint is the value AddProperty is shown
    // to store for kPropEditor combined with kPropSingleObject.
    EXPECT_EQ(listOf(page),
              (std::vector<std::pair<std::string, std::uint16_t>>{{"Type", 0x20},
                                                                  {"Visible", 0},
                                                                  {"Size", 0x20},
                                                                  {"Width", 0x80},
                                                                  {"Height", 0x80},
                                                                  {"LeftMargin", 0x80},
                                                                  {"TopMargin", 0x80},
                                                                  {"RightMargin", 0x80},
                                                                  {"BottomMargin", 0x80},
                                                                  {"Orientation", 0x20},
                                                                  {"PrintToPrevPage", 8},
                                                                  {"StretchToPrintable", 8},
                                                                  {"Columns", 2},
                                                                  {"ColumnGap", 0x80},
                                                                  {"OnBeforePrint", 0x140}}));
    // Size takes its choices from the engine's global printer, name by name and code by code, so
    // the check reads the printer instead of fixed paper names. The check needs more than one
    // paper to mean anything.
    const TrgPrinter& printer = Engine().GlobalPrinter();
    const TrgPropRec* size = page.FindProperty("size");
    ASSERT_NE(size, nullptr);
    ASSERT_GT(printer.PaperCount, 1);
    ASSERT_EQ(size->EnumNames.size(), static_cast<std::size_t>(printer.PaperCount));
    ASSERT_EQ(size->EnumValues.size(), size->EnumNames.size());
    for (int i = 0; i < printer.PaperCount; ++i) {
        EXPECT_EQ(size->EnumNames[i], printer.PaperNameList[i]);
        EXPECT_EQ(size->EnumValues[i], Value::integer(printer.PaperCodes[i]));
    }
    EXPECT_EQ(page.FindProperty("Orientation")->EnumNames,
              (std::vector<std::string>{"poPortrait", "poLandscape"}));
    EXPECT_EQ(page.FindProperty("Type")->EnumValues,
              (std::vector<Value>{Value::integer(0), Value::integer(1)}));

    // Changing PageType alone does not rebuild the list, which is built once. Calling
    // DefineProperties again frees the old records and builds the dialog set.
    page.PageType = ptDialog;
    page.DefineProperties();
    // A dialog page's list swaps the paper and margin entries for window ones, and its Width and
    // Height carry a different type from the report page's.
    EXPECT_EQ(listOf(page),
              (std::vector<std::pair<std::string, std::uint16_t>>{{"Type", 0x20},
                                                                  {"Visible", 0},
                                                                  {"BorderStyle", 0x20},
                                                                  {"Caption", 1},
                                                                  {"Color", 0x10},
                                                                  {"Left", 0x80},
                                                                  {"Top", 0x80},
                                                                  {"Width", 2},
                                                                  {"Height", 2},
                                                                  {"Position", 0x20},
                                                                  {"OnActivate", 0x140}}));
    // BorderStyle's values come in the order 3, 2, which does not follow any sorting. A new page's
    // BorderStyle 3 and Position 4 are among the listed values.
    EXPECT_EQ(page.FindProperty("BorderStyle")->EnumValues,
              (std::vector<Value>{Value::integer(3), Value::integer(2)}));
    EXPECT_EQ(page.FindProperty("Position")->EnumNames,
              (std::vector<std::string>{"poDesigned", "poScreenCenter"}));
    EXPECT_EQ(page.FindProperty("Position")->EnumValues,
              (std::vector<Value>{Value::integer(0), Value::integer(4)}));
}

}  // namespace
}  // namespace orvane
