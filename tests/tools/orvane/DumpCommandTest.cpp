// `orvane dump`: a report and a template written by the engine come out as JSON that parses
// and names the model's fields; files the loader complains about, files this version cannot
// read and wrong command lines give a message and a non-zero status with nothing printed.
#include "engine/core/EngineContext.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/orvane/JsonReader.h"

#include "tests/tools/orvane/ToolCommandTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using orvane::tool::JsonNode;
using orvane::tool::parseJson;
using ::testing::HasSubstr;

// Fixture for the dump tests, which get path() and run() from ToolCommandTest.
class DumpCommand : public ToolCommandTest {
protected:
    DumpCommand() : ToolCommandTest("orvane-dump") {}

    // One page named "Main" with a band, a text object, a picture, a sub-report and a line.
    static void fillReport(TrgReport& report) {
        // TwoPass is set to -1 so the first test can check that the dump keeps a negative value.
        report.TwoPass = -1;
        TrgPage& page = report.Pages.Add();
        page.Name = "Main";
        // The second script line, "end", is read back from the dump as Script[1].
        page.Script = {"begin", "end"};

        auto band = std::make_unique<TrgBandView>();
        band->SetName("Band1");
        band->ChildBand = "Band2";
        // ChildBand and Columns are given non-default values so the dump of Band1 can be checked
        // against them.
        band->Columns = 3;
        page.Objects.Add(std::move(band));

        auto memo = std::make_unique<TrgMemoView>();
        memo->SetName("Title");
        // The first line contains double quotes, so it only comes back unchanged if the JSON
        // writer escapes them.
        memo->Memo = {"Sales \"2026\"", "[Total]"};
        memo->Font.Name = "Times New Roman";
        memo->Font.Size = 14;
        // 0.5 is exact in float, so the dumped number compares equal to the double 0.5.
        memo->FrameWidth = 0.5f;
        memo->HighlightCondition = "Total > 0";
        page.Objects.Add(std::move(memo));

        auto picture = std::make_unique<TrgPictureView>();
        picture->SetName("Logo");
        picture->Picture.Kind = TrgPictureKind::Jpeg;
        // Eight bytes, which the dump reports as Picture Length 8.
        picture->Picture.Bytes = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4};
        page.Objects.Add(std::move(picture));

        auto subReport = std::make_unique<TrgSubReportView>();
        subReport->SetName("Details");
        subReport->SubPageIndex = 0;
        page.Objects.Add(std::move(subReport));

        // Nothing beyond the name is set on the line. The first test asserts that its dump carries
        // no OwnData field.
        auto line = std::make_unique<TrgLineView>();
        line->SetName("Rule");
        page.Objects.Add(std::move(line));

        // Also used alone by the dictionary-file test, so that test and the report test expect the
        // same lists.
        fillDictionary(report.Dictionary);
    }

    // A category with one variable, a dataset alias and a band data source alias.
    static void fillDictionary(TrgDataDictionary& dictionary) {
        // The leading space and the empty value are expected back exactly at index 0. The dump
        // neither trims names nor reorders variables.
        dictionary.Variables.SetVariable(" Totals", Value::string(""));
        dictionary.Variables.SetVariable("Sum", Value::string("Table1.\"Amount\""));
        dictionary.FieldAliases.SetVariable("Table1", Value::string("Orders"));
        dictionary.BandDatasources.SetVariable("Dataset1", Value::string(""));
    }

    // The dictionary fillDictionary makes, as dumped.
    static void expectFilledDictionary(const JsonNode& dictionary) {
        // Each size is asserted before its elements are indexed. A wrong count then stops this
        // helper instead of reading past the array.
        ASSERT_EQ(dictionary["Variables"].array().size(), 2u);
        EXPECT_EQ(dictionary["Variables"][0]["Name"].string(), " Totals");
        EXPECT_EQ(dictionary["Variables"][0]["Value"].string(), "");
        EXPECT_EQ(dictionary["Variables"][1]["Name"].string(), "Sum");
        EXPECT_EQ(dictionary["Variables"][1]["Value"].string(), "Table1.\"Amount\"");
        ASSERT_EQ(dictionary["FieldAliases"].array().size(), 1u);
        EXPECT_EQ(dictionary["FieldAliases"][0]["Value"].string(), "Orders");
        ASSERT_EQ(dictionary["BandDatasources"].array().size(), 1u);
        EXPECT_EQ(dictionary["BandDatasources"][0]["Name"].string(), "Dataset1");
    }
};

// The object named `name` on the first page of a dumped design.
const JsonNode& objectNamed(const JsonNode& doc, const std::string& name) {
    // Only the first page's Objects are searched, by exact Name. A miss throws, and gtest reports
    // that as a failure of the calling test.
    for (const JsonNode& object : doc["Pages"][0]["Objects"].array())
        if (object["Name"].string() == name) return object;
    throw std::runtime_error("no object " + name);
}

TEST_F(DumpCommand, ReportComesOutAsJsonNamingTheModelsFields) {
    TrgReport report;
    fillReport(report);
    // The file is written by the engine itself, so the dump must succeed with no warning.
    report.SaveToFile(path("sales.rgf"));

    const ToolResult result = run({"dump", path("sales.rgf")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    // The engine's own file produces nothing at all on standard error.
    EXPECT_EQ(result.standardError, "");
    const JsonNode doc = parseJson(result.standardOutput);

    EXPECT_EQ(doc["Format"].string(), "report");
    // 24 is the version number the engine writes. The hand-built stream in a later test starts
    // with the same number.
    EXPECT_EQ(doc["Version"].number(), 24);
    EXPECT_EQ(doc["KeepPrinter"].number(), 0);
    EXPECT_EQ(doc["TwoPass"].number(), -1);
    // fillReport never sets a printer name, so this is the value a new report already has.
    EXPECT_EQ(doc["PrinterName"].string(), "Virtual printer");
    expectFilledDictionary(doc["Dictionary"]);

    ASSERT_EQ(doc["Pages"].array().size(), 1u);
    const JsonNode& page = doc["Pages"][0];
    EXPECT_EQ(page["Name"].string(), "Main");
    // Only the presence of these page fields is checked, not their values.
    for (const char* field :
         {"PageType", "PaperSize", "PaperWidth", "PaperHeight", "Orientation", "PaperBin",
          "PrintToPrevPage", "UseMargins", "ColumnCount", "ColumnGap", "BorderStyle", "Caption",
          "Color", "FormLeft", "FormTop", "FormWidth", "FormHeight", "Position"})
        EXPECT_TRUE(page.has(field)) << field;
    // fillReport does not set the paper width, so 2100 is the width a new page already has.
    EXPECT_EQ(page["PaperWidth"].number(), 2100);
    EXPECT_TRUE(page["Margins"].has("Bottom"));
    EXPECT_EQ(page["Script"][1].string(), "end");
    // Five objects, one for each object fillReport adds, in any order the lookups below can
    // handle.
    ASSERT_EQ(page["Objects"].array().size(), 5u);

    // Every object carries the common fields, in any kind.
    for (const JsonNode& object : page["Objects"].array()) {
        for (const char* field :
             {"Class",         "ObjectKind",   "Name",       "StreamMajor", "StreamMinor",
              "Left",          "Top",          "Width",      "Height",      "Flags",
              "FrameTyp",      "FrameWidth",   "FrameColor", "FrameStyle",  "FillColor",
              "DisplayFormat", "CustomFormat", "Memo",       "Script",      "Visible",
              "Restrictions",  "Tag",          "GapX",       "GapY",        "BandAlign"})
            EXPECT_TRUE(object.has(field)) << object["Name"].string() << " lacks " << field;
    }
    // Looked up by name rather than by index, so the checks do not depend on object order.
    const JsonNode& memo = objectNamed(doc, "Title");
    EXPECT_EQ(memo["Class"].string(), "TrgMemoView");
    EXPECT_EQ(memo["Memo"][0].string(), "Sales \"2026\"");
    EXPECT_EQ(memo["FrameWidth"].number(), 0.5);
    EXPECT_EQ(memo["Font"]["Name"].string(), "Times New Roman");
    EXPECT_EQ(memo["Font"]["Size"].number(), 14);
    EXPECT_EQ(memo["HighlightCondition"].string(), "Total > 0");
    // Only the condition was set, yet the Highlight object still carries its FillColor.
    EXPECT_TRUE(memo["Highlight"].has("FillColor"));
    EXPECT_TRUE(memo.has("LineSpacing"));

    const JsonNode& band = objectNamed(doc, "Band1");
    EXPECT_EQ(band["StreamMinor"].number(), 1);
    EXPECT_EQ(band["ChildBand"].string(), "Band2");
    EXPECT_EQ(band["Columns"].number(), 3);
    // Master was never set, but the band's dump still includes the field.
    EXPECT_TRUE(band.has("Master"));

    const JsonNode& picture = objectNamed(doc, "Logo");
    // The picture kind is dumped as its name, and Length counts the eight stored bytes.
    EXPECT_EQ(picture["Picture"]["Type"].string(), "Jpeg");
    EXPECT_EQ(picture["Picture"]["Length"].number(), 8);
    EXPECT_TRUE(picture.has("BlobType"));

    EXPECT_EQ(objectNamed(doc, "Details")["SubPageIndex"].number(), 0);
    EXPECT_EQ(objectNamed(doc, "Rule")["Class"].string(), "TrgLineView");
    // has() checks that the field is present, so a line object must leave OwnData out entirely.
    EXPECT_FALSE(objectNamed(doc, "Rule").has("OwnData"));
}

TEST_F(DumpCommand, TemplateAddsDescriptionAndPicture) {
    TrgReport report;
    fillReport(report);
    TrgPictureData bitmap;
    bitmap.Kind = TrgPictureKind::Bitmap;
    // The picture is 26 zero bytes with only the first two replaced, which the dump reports as
    // Length 26.
    bitmap.Bytes.assign(26, 0);
    bitmap.Bytes[0] = 'B';
    bitmap.Bytes[1] = 'M';
    // The two description lines and the picture are stored alongside the report that fillReport
    // built.
    report.SaveTemplate(path("letter.rgt"), {"Letter", "two lines"}, bitmap);

    const ToolResult result = run({"dump", path("letter.rgt")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const JsonNode doc = parseJson(result.standardOutput);
    // A template reports its own Format but the same Version as a report file.
    EXPECT_EQ(doc["Format"].string(), "template");
    EXPECT_EQ(doc["Version"].number(), 24);
    ASSERT_EQ(doc["Description"].array().size(), 2u);
    EXPECT_EQ(doc["Description"][1].string(), "two lines");
    EXPECT_EQ(doc["Picture"]["Type"].string(), "Bitmap");
    EXPECT_EQ(doc["Picture"]["Length"].number(), 26);
    // The report content is still dumped after the template's extra fields.
    EXPECT_EQ(objectNamed(doc, "Title")["Memo"][1].string(), "[Total]");
}

TEST_F(DumpCommand, DictionaryFileComesOutAsItsThreeLists) {
    TrgDataDictionary dictionary;
    fillDictionary(dictionary);
    // A file holding only the dictionary, with no report around it.
    dictionary.SaveToFile(path("sales.rgd"));

    const ToolResult result = run({"dump", path("sales.rgd")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const JsonNode doc = parseJson(result.standardOutput);
    EXPECT_EQ(doc["Format"].string(), "dictionary");
    // File echoes the path exactly as it was given on the command line.
    EXPECT_EQ(doc["File"].string(), path("sales.rgd"));
    EXPECT_FALSE(doc.has("Pages"));
    expectFilledDictionary(doc["Dictionary"]);
}

TEST_F(DumpCommand, FileWithUnknownAddInKindsIsPrintedWithoutThemButNotUpgraded) {
    // Version 24: a page, an add-in object of a class nobody registered, then a text object.
    TrgStreamWriter file;
    // The version byte comes first, written as the engine writes it.
    file.WriteByte(24);
    // The remaining header fields are written as two zero 16-bit values and an empty string.
    file.WriteI16(0);
    file.WriteI16(0);
    file.WriteString("");
    file.WriteByte(kTagPage);
    TrgReport source;
    // The page's own stream is taken from a fresh report's page, so it is whatever the engine
    // writes for a new page.
    source.Pages.Add().SaveToStream(file);
    file.WriteByte(kObjectKindAddIn);
    // A class name that is not registered, so the loader cannot build this object.
    file.WriteString("TrgGaugeView");
    file.WriteByte(0);
    // The end offset is patched right after its placeholder is written, so the add-in record has
    // no body.
    file.PatchEndOffset(file.WritePlaceholderI32());
    file.WriteByte(kObjectKindMemo);
    file.WriteByte(0);
    // The memo's end offset is written as a placeholder here and patched once the memo's body has
    // been saved.
    const std::uint64_t end = file.WritePlaceholderI32();
    TrgMemoView memo;
    memo.SetName("AfterGauge");
    memo.Memo = {"still here"};
    memo.SaveToStream(file);
    file.PatchEndOffset(end);
    // The raw bytes are written in binary mode, so the file is exactly the stream built above.
    std::ofstream(path("gauge.rgf"), std::ios::binary) << file.Bytes();

    // The dump still succeeds: it names the unknown class on standard error and lists only the
    // memo that follows it.
    const ToolResult dumped = run({"dump", path("gauge.rgf")});
    EXPECT_EQ(dumped.exitStatus, 0);
    EXPECT_THAT(dumped.standardError, HasSubstr("TrgGaugeView"));
    const JsonNode doc = parseJson(dumped.standardOutput);
    ASSERT_EQ(doc["Pages"][0]["Objects"].array().size(), 1u);
    EXPECT_EQ(objectNamed(doc, "AfterGauge")["Memo"][0].string(), "still here");

    // Upgrade refuses the same file with status 1, names the class, and creates no output file.
    const ToolResult upgraded = run({"upgrade", path("gauge.rgf"), path("new.rgf")});
    EXPECT_EQ(upgraded.exitStatus, 1);
    EXPECT_THAT(upgraded.standardError, HasSubstr("not upgraded"));
    EXPECT_THAT(upgraded.standardError, HasSubstr("TrgGaugeView"));
    EXPECT_FALSE(std::filesystem::exists(path("new.rgf")));
}

TEST_F(DumpCommand, LoaderMessagesAndUnreadableFilesFailWithNothingPrinted) {
    // Writes `bytes` in binary mode and returns the full path, so a file can be created inside an
    // argument list.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    };
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        const char* error;
    };
    // Status 1 is for files that cannot be read and 2 for wrong argument counts. The tag.rgf bytes
    // use an explicit length of 9 because the literal contains NUL bytes. A missing .rgd file and
    // a missing .rgf file give different messages.
    const Case cases[] = {
        {{"dump", write("future.rgf", "\x19")}, 1, "Error: Unsupported RGF format"},
        {{"dump", write("tag.rgf", std::string("\x18\0\0\0\0\0\0\0\xC8", 9))},
         1,
         "Unsupported RGF format"},
        {{"dump", write("bad.rgt", "\x01")}, 1, "Stream read error"},
        {{"dump", write("pages.rgp", "\x18")}, 1, "Stream read error"},
        {{"dump", write("data.RGD", "\x18")}, 1, "Stream read error"},
        {{"dump", path("missing.rgd")}, 1, "Cannot open file"},
        {{"dump", path("missing.rgf")}, 1, "no such file"},
        {{"dump"}, 2, "dump takes one FILE"},
        {{"dump", path("a.rgf"), path("b.rgf")}, 2, "dump takes one FILE"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the last argument, which is the file name or, for a bare
        // "dump", the command itself.
        SCOPED_TRACE(c.arguments.back());
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_THAT(result.standardError, HasSubstr(c.error));
        // Every failing case leaves standard output empty, so no partial JSON is ever printed.
        EXPECT_EQ(result.standardOutput, "");
    }
}

TEST_F(DumpCommand, HelpDocumentsTheOutput) {
    const ToolResult result = run({"dump", "--help"});
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* word : {"usage: orvane dump FILE", "KeepPrinter", "Pages", "Objects",
                             "Dictionary", "standard error", ".rgp"})
        EXPECT_THAT(result.standardOutput, HasSubstr(word));
    // The tool's top-level help also lists the dump command.
    EXPECT_THAT(run({"--help"}).standardOutput, HasSubstr("dump FILE"));
}

}  // namespace
}  // namespace orvane::tool::testing
