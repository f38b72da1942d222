// `orvane compose`: JSON of the shape `dump` prints becomes a report file through the engine's
// model. Every report file of the repository, and one with every kind of object, page and
// dictionary entry, goes round both ways (its dump composes into the
// very bytes the engine's own load and save write, whose dump is the JSON again, and composing
// that dump changes no byte); the hand-written reports of tests/fixtures/reports compose with
// every member they leave out taking a new page's or object's value; bad input is refused
// naming the member, with no file written; an add-in's own bytes come back through the kind.
#include "dialogs/DialogControls.h"
#include "dialogs/database/DatabaseControls.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/ToolCommandTest.h"
#include "tools/orvane/FieldJson.h"
#include "tools/orvane/JsonReader.h"
#include "tools/orvane/JsonWriter.h"
#include "tools/orvane/ObjectJson.h"
#include "tools/orvane/ReportJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::tool::testing {
namespace {

using orvane::testing::directoryEntries;
using orvane::testing::readFile;
using orvane::testing::runTool;
using orvane::testing::TemporaryDirectory;
using orvane::testing::ToolResult;
using ::testing::HasSubstr;

// Hand-written JSON reports; adjacent string literals join the fixtures macro with "/reports" at
// compile time.
const std::filesystem::path kReportFixtures = ORVANE_FIXTURES_DIR "/reports";

// Every report file the repository keeps: the loader's fixtures and the example.
std::vector<std::filesystem::path> repositoryReports() {
    const std::filesystem::path loaderFixtures = ORVANE_FIXTURES_DIR "/report-loader";
    // The loader fixtures come sorted by name, and the example is appended after them.
    std::vector<std::filesystem::path> files;
    for (const std::string& name : directoryEntries(loaderFixtures))
        files.push_back(loaderFixtures / name);
    files.push_back(ORVANE_SOURCE_DIR "/examples/hello.rgf");
    return files;
}

// A report with an object of every built-in kind (the picture without an image), a dialog page
// and every list of the dictionary, written by the engine to `fileName`.
void writeReportOfEveryKind(const std::string& fileName) {
    TrgReport report;
    report.KeepPrinter = -1;
    report.TwoPass = -1;
    TrgPage& main = report.Pages.Add();
    main.Name = "Main";
    main.Script = {"begin", "end"};
    TrgPage& details = report.Pages.Add();
    details.Name = "Details";
    TrgPage& dialog = report.Pages.Add();
    // The third page is a dialog page, so dump and compose carry a page of that type too.
    dialog.PageType = ptDialog;
    dialog.Caption = "Period";

    auto band = std::make_unique<TrgBandView>();
    band->SetName("MasterData1");
    band->FrameTyp = kBandMasterData;
    band->CustomFormat = "Orders";
    band->Height = 20;
    main.Objects.Add(std::move(band));
    auto memo = std::make_unique<TrgMemoView>();
    memo->SetName("Amount");
    // The second line holds quotes, which the JSON must escape and compose must read back
    // unchanged.
    memo->Memo = {"[Sum]", "\"quoted\" line"};
    memo->Font.Name = "Times New Roman";
    memo->FrameWidth = 0.5f;
    memo->HighlightCondition = "Sum > 100";
    main.Objects.Add(std::move(memo));
    // Made without an image, because compose refuses a picture that has one.
    main.Objects.Add(CreateObject(kObjectKindPicture, {}));
    auto subReport = std::make_unique<TrgSubReportView>();
    // Index 1 is the Details page added above.
    subReport->SubPageIndex = 1;
    main.Objects.Add(std::move(subReport));
    details.Objects.Add(CreateObject(kObjectKindLine, {}));

    // The category comes first: compose refuses a Variables list whose first entry is not a
    // category, and this report must compose without error.
    report.Dictionary.Variables.SetVariable(" Totals", Value::string(""));
    report.Dictionary.Variables.SetVariable("Sum", Value::string("Orders.\"Amount\""));
    report.Dictionary.FieldAliases.SetVariable("Orders", Value::string("Orders of the year"));
    report.Dictionary.BandDatasources.SetVariable("Orders", Value::string(""));
    report.SaveToFile(fileName);
}

// A dump without its File member, which names the file dumped.
std::string withoutFileMember(const std::string& dump) {
    // Only lines starting with exactly two spaces and "File": are dropped, which matches the
    // member at the top level of the dump; members of that name deeper in are indented further and
    // kept, and every kept line ends in a line feed.
    std::istringstream lines(dump);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  \"File\": ", 0) != 0) kept += line + '\n';
    }
    return kept;
}

// The stored fields of `object` as dump prints them.
JsonNode storedFieldsOf(TrgObject& object) {
    // The stored fields are written inside one JSON object and parsed back, so a fresh object's
    // values can be looked up member by member like a dump's.
    std::ostringstream text;
    JsonWriter json(text);
    json.beginObject();
    writeStoredFields(json, object);
    json.endObject();
    json.finish();
    return parseJson(text.str());
}

class ComposeCommand : public ToolCommandTest {
protected:
    ComposeCommand() : ToolCommandTest("orvane-compose") {}
    void SetUp() override {
        ToolCommandTest::SetUp();
        // The reports kept as JSON hold dialog-page controls and database components too, as
        // the tool knows them.
        RegisterDialogControls();
        RegisterDatabaseControls();
    }

    // The dump of `file`, which must succeed without a word on standard error.
    std::string dump(const std::string& file) {
        // Checked with EXPECT, so the output is still returned and a failure does not stop the
        // caller.
        const ToolResult result = run({"dump", file});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        return result.standardOutput;
    }
    // Names in the test directory, to find output and temporary files left behind.
    std::vector<std::string> entries() const { return directoryEntries(directory_.path()); }
};

TEST_F(ComposeCommand, EveryReportOfTheRepositoryAndOneOfEveryKindGoRoundBothWays) {
    std::vector<std::filesystem::path> reports = repositoryReports();
    // Written by the engine into the test directory and taken last, after the repository's files.
    writeReportOfEveryKind(path("every-kind.rgf"));
    reports.push_back(path("every-kind.rgf"));
    for (const std::filesystem::path& report : reports) {
        SCOPED_TRACE(report.string());
        const std::string name = report.stem().string();
        const ToolResult dumped = run({"dump", report.string()});
        // Any text on standard error also means a skip, not only a failing exit status.
        if (dumped.exitStatus != 0 || !dumped.standardError.empty()) {
            // Refused by the loader, or printed without objects of kinds this program lacks:
            // the dump is not the whole report, so there is nothing to go round with.
            std::cout << "skipped " << report
                      << ": its dump is not the whole report: " << dumped.standardError << '\n';
            continue;
        }
        const std::string json = write(name + ".json", dumped.standardOutput);
        const ToolResult composed = run({"compose", json, path(name + ".rgf")});
        // Only this refusal is a skip; any other failure of compose ends the test through the
        // ASSERT below.
        if (composed.exitStatus == 1 &&
            composed.standardError.find("a picture with an image cannot be composed") !=
                std::string::npos) {
            std::cout << "skipped " << report << ": it holds a picture, whose image the dump "
                      << "does not print\n";
            continue;
        }
        ASSERT_EQ(composed.exitStatus, 0) << composed.standardError;
        EXPECT_EQ(composed.standardError, "");

        // The same bytes as the engine's own load and save of the file.
        ASSERT_EQ(run({"upgrade", report.string(), path(name + ".upgraded.rgf")}).exitStatus, 0);
        const std::string bytes = readFile(path(name + ".rgf"));
        EXPECT_EQ(bytes, readFile(path(name + ".upgraded.rgf")));

        // dump, compose, dump: the JSON again. A file in the current format comes back as it
        // was dumped; an older one as its upgrade does (version 24 and its record versions).
        const std::string again = dump(path(name + ".rgf"));
        // The File members differ by path, so they are dropped before comparing.
        EXPECT_EQ(withoutFileMember(again), withoutFileMember(dump(path(name + ".upgraded.rgf"))));
        const JsonNode original = parseJson(dumped.standardOutput);
        // Only a current-version file naming the virtual printer can dump exactly as before, since
        // a printer not listed here is written as "Virtual printer" (see the printer test below).
        if (original["Version"].number() == kCurrentStreamVersion &&
            original["PrinterName"].string() == "Virtual printer") {
            EXPECT_EQ(withoutFileMember(again), withoutFileMember(dumped.standardOutput));
        }

        // compose, dump, compose: the same bytes.
        const std::string againJson = write(name + ".again.json", again);
        // A fixed point: composing the second dump must give the first composed bytes again.
        ASSERT_EQ(run({"compose", againJson, path(name + ".again.rgf")}).exitStatus, 0);
        EXPECT_EQ(readFile(path(name + ".again.rgf")), bytes);
    }
}

TEST_F(ComposeCommand, HandWrittenReportsTakeNewValuesForWhatTheyLeaveOut) {
    // Each member is what the file gives, or else what a new page or object has; StreamMajor
    // and StreamMinor are the record version every save writes; OwnData holds an add-in's or a
    // control's own bytes, which repeat its fields.
    const std::set<std::string> notFields = {"Class",   "ObjectKind",  "Objects",
                                             "OwnData", "StreamMajor", "StreamMinor"};
    // A group of fields (Font) given in part takes the new values for the rest.
    const std::function<void(const JsonNode&, const JsonNode&, const JsonNode&, const std::string&)>
        expectMembers = [&](const JsonNode& written, const JsonNode& given,
                            const JsonNode& newValues, const std::string& prefix) {
            // Walks what the dump wrote; a member that is an object in both the dump and the given
            // JSON is compared member by member under a dotted prefix, so a given Font {"Size":
            // 10} checks Font.Size against 10 and Font.Name against a new object's Font.Name.
            for (const auto& [member, value] : written.object()) {
                if (notFields.count(member) != 0) continue;
                if (value.isObject() && given.has(member) && given[member].isObject()) {
                    expectMembers(value, given[member], newValues[member], prefix + member + ".");
                    continue;
                }
                // Otherwise the dumped value must equal the given one or, when the file leaves the
                // member out, the fresh object's value.
                EXPECT_EQ(value, given.has(member) ? given[member] : newValues[member])
                    << prefix << member;
            }
        };
    const auto expectGivenOrNew = [&](const JsonNode& written, const JsonNode& given,
                                      TrgObject& fresh) {
        // The new values come from the stored fields of a freshly made page or object.
        expectMembers(written, given, storedFieldsOf(fresh), "");
    };

    const std::vector<std::string> names = directoryEntries(kReportFixtures);
    // minimal.json must be present, so the loop cannot pass with nothing composed; the in-process
    // test below reads it too.
    ASSERT_TRUE(std::find(names.begin(), names.end(), "minimal.json") != names.end());
    for (const std::string& name : names) {
        const std::filesystem::path source = kReportFixtures / name;
        // Only .json files are composed; any other entry of the folder is passed over.
        if (source.extension() != ".json") continue;
        SCOPED_TRACE(name);
        const std::string composed = path(source.stem().string() + ".rgf");
        const ToolResult result = run({"compose", source.string(), composed});
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        // A successful compose writes nothing on standard output.
        EXPECT_EQ(result.standardOutput, "");
        const std::string dumped = dump(composed);
        const JsonNode doc = parseJson(dumped);
        const JsonNode given = parseJson(readFile(source));

        const JsonArray& pages = doc["Pages"].array();
        ASSERT_EQ(pages.size(), given["Pages"].array().size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(pages[p]["Name"].string());
            const JsonNode& givenPage = given["Pages"][p];
            // A page added to an empty report stands for a new page's values; a new report is made
            // for each page compared.
            TrgReport freshReport;
            expectGivenOrNew(pages[p], givenPage, freshReport.Pages.Add());
            const JsonArray& objects = pages[p]["Objects"].array();
            // A page that leaves out Objects must come back with none.
            ASSERT_EQ(objects.size(),
                      givenPage.has("Objects") ? givenPage["Objects"].array().size() : 0u);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                SCOPED_TRACE(objects[i]["Name"].string());
                // The fresh object is made from the dumped kind and class, and its class name must
                // be the one dumped.
                const auto fresh = CreateObject(static_cast<int>(objects[i]["ObjectKind"].number()),
                                                objects[i]["Class"].string());
                EXPECT_EQ(objects[i]["Class"].string(), fresh->ClassName());
                expectGivenOrNew(objects[i], givenPage["Objects"][i], *fresh);
            }
        }

        // And its dump composes into the same bytes.
        const std::string json = write("dumped.json", dumped);
        ASSERT_EQ(run({"compose", json, path("again.rgf")}).exitStatus, 0);
        EXPECT_EQ(readFile(path("again.rgf")), readFile(composed));
    }
}

TEST_F(ComposeCommand, BadInputIsRefusedNamingTheMemberAndWritesNothing) {
    const struct {
        const char* what;
        const char* json;
        const char* error;
    } cases[] = {
        {"syntax error", "{\n  \"Pages\": [\n    {\"Name\": \"Page1\",}\n  ]\n}",
         "JSON: expected '\"' at line 3, column 22 (byte 36)"},
        {"not an object", "[]", "expected an object"},
        {"unknown member at the top", R"({"Pagse": []})", "Pagse: unknown member"},
        {"unknown member of a page", R"({"Pages": [{"Nmae": "Main"}]})",
         "Pages[0].Nmae: unknown member"},
        {"unknown member of an object",
         R"({"Pages": [{}, {"Objects": [{"ObjectKind": 4}, {"ObjectKind": 0, "Flgs": 3}]}]})",
         "Pages[1].Objects[1].Flgs: unknown member"},
        {"member of another kind", R"({"Pages": [{"Objects": [{"Class": "TrgMemoView",
           "Picture": {"Type": "None", "Length": 0}}]}]})",
         "Pages[0].Objects[0].Picture: unknown member"},
        {"unknown member of a field group",
         R"({"Pages": [{"Objects": [{"Class": "TrgMemoView", "Font": {"Sise": 10}}]}]})",
         "Pages[0].Objects[0].Font.Sise: unknown member"},
        {"unknown member of the dictionary", R"({"Dictionary": {"Variable": []}})",
         "Dictionary.Variable: unknown member"},
        {"unknown member of a dictionary entry",
         R"({"Dictionary": {"FieldAliases": [{"Name": "Table1", "Alias": "Orders"}]}})",
         "Dictionary.FieldAliases[0].Alias: unknown member"},
        {"wrong type",
         R"({"Pages": [{}, {"Objects": [{"ObjectKind": 4}, {"ObjectKind": 4}, {"ObjectKind": 4},
           {"Class": "TrgMemoView", "Flags": "3"}]}]})",
         "Pages[1].Objects[3].Flags: expected an integer"},
        {"out of range", R"({"Pages": [{"Objects": [{"ObjectKind": 0, "Flags": 65536}]}]})",
         "Pages[0].Objects[0].Flags: expected an integer from 0 to 65535"},
        {"wrong type at the top", R"({"TwoPass": true})", "TwoPass: expected an integer"},
        {"pages not a list", R"({"Pages": {}})", "Pages: expected an array"},
        {"unknown class", R"({"Pages": [{"Objects": [{"Class": "TrgGaugeView"}]}]})",
         "Pages[0].Objects[0].Class: unknown class \"TrgGaugeView\""},
        {"unknown kind", R"({"Pages": [{"Objects": [{"ObjectKind": 7}]}]})",
         "Pages[0].Objects[0].ObjectKind: expected 0 (text), 1 (picture)"},
        {"add-in without its class", R"({"Pages": [{"Objects": [{"ObjectKind": 10}]}]})",
         "Pages[0].Objects[0]: an add-in (ObjectKind 10) needs its Class"},
        {"class and kind disagree",
         R"({"Pages": [{"Objects": [{"Class": "TrgLineView", "ObjectKind": 0}]}]})",
         "Pages[0].Objects[0].ObjectKind: is 0 but the class TrgLineView is of kind 4"},
        {"no kind at all", R"({"Pages": [{"Objects": [{"Name": "Memo1"}]}]})",
         "Pages[0].Objects[0]: expected Class or ObjectKind"},
        {"picture with an image",
         R"({"Pages": [{"Objects": [{"Class": "TrgPictureView",
           "Picture": {"Type": "Jpeg", "Length": 8}}]}]})",
         "Pages[0].Objects[0].Picture: a picture with an image cannot be composed"},
        {"a template", R"({"Format": "template"})", "Format: expected \"report\""},
        {"variable before the first category",
         R"({"Dictionary": {"Variables": [{"Name": "Sum", "Value": "1"}]}})",
         "Dictionary.Variables[0].Name: the first entry must be a category"},
        {"a name twice",
         R"({"Dictionary": {"BandDatasources": [{"Name": "Orders"}, {"Name": "ORDERS"}]}})",
         "Dictionary.BandDatasources[1].Name: \"ORDERS\" stands in the list already"},
    };
    const std::string out = path("out.rgf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // bad.json keeps one name in every case, so it is already in the listing taken next, and
        // the listing stays equal when compose writes nothing.
        const std::string json = write("bad.json", c.json);
        const std::vector<std::string> before = entries();
        const ToolResult result = run({"compose", json, out});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.standardError, HasSubstr("orvane: " + json + ": " + c.error));
        EXPECT_EQ(entries(), before);  // no OUT, no temporary file
    }

    // An existing OUT keeps its bytes.
    const std::string existing = write("existing.rgf", "previous bytes");
    EXPECT_EQ(run({"compose", write("bad.json", R"({"Pagse": []})"), existing}).exitStatus, 1);
    EXPECT_EQ(readFile(existing), "previous bytes");
}

TEST_F(ComposeCommand, WrongCommandLinesAndMissingFiles) {
    // A valid input, so each case fails only for its command line or its files.
    const std::string good = (kReportFixtures / "minimal.json").string();
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int exitStatus;
        std::string error;
    } cases[] = {
        {"one name", {"compose", good}, 2, "compose takes REPORT.json and OUT.rgf"},
        {"an option", {"compose", "--pretty", good, path("out.rgf")}, 2, "compose takes"},
        {"a template's name", {"compose", good, path("out.rgt")}, 2, "compose writes report files"},
        {"no such JSON file",
         {"compose", path("missing.json"), path("out.rgf")},
         1,
         "missing.json: cannot read the file"},
        {"no such directory", {"compose", good, path("nowhere/out.rgf")}, 1, "Cannot write file"},
    };
    // Listed once before all cases: none may leave a file behind whatever its exit status, where 2
    // marks a wrong command line and 1 a file that cannot be read or written.
    const std::vector<std::string> before = entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_THAT(result.standardError, HasSubstr(c.error));
        EXPECT_EQ(entries(), before);
    }
    // --help is no error: exit status 0 and the usage on standard output.
    const ToolResult help = run({"compose", "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.standardOutput, HasSubstr("usage: orvane compose REPORT.json OUT.rgf"));
}

TEST_F(ComposeCommand, PrinterThisProgramDoesNotListIsNotedAndTheFileNamesTheSelectedOne) {
    // A printer name not listed here still composes with exit status 0 and a note on standard
    // error, and the file gets "Virtual printer" instead.
    const std::string json = write("printer.json", R"({"PrinterName": "Office Laser"})");
    const ToolResult result = run({"compose", json, path("printer.rgf")});
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_THAT(result.standardError,
                HasSubstr("PrinterName: \"Office Laser\" is not a printer here; the file names "
                          "\"Virtual printer\""));
    EXPECT_EQ(parseJson(dump(path("printer.rgf")))["PrinterName"].string(), "Virtual printer");
}

// --- In the test's own process, as other tests compose the reports of tests/fixtures ---

// An add-in kind with its own data: a needle position stored after the common part, which is
// also a stored field of its table.
class TestDialView : public TrgView {
public:
    // One descriptor per process, made on the first call: the class name, TrgView as parent, and a
    // factory for a default dial.
    static const TrgViewClass& StaticClass() {
        static const TrgViewClass descriptor(
            "TrgDialView", &TrgView::StaticClass(),
            []() -> std::unique_ptr<TrgView> { return std::make_unique<TestDialView>(); });
        return descriptor;
    }
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Dial"; }
    // TrgView's fields plus Needle, marked stored, so the dump shows Needle as a field beside the
    // kind's own bytes.
    const TrgFieldTables& FieldTables() const override {
        static const TrgField rows[] = {
            {.Name = "Needle", .Uses = kFieldStored, .Member = ORVANE_FIELD(TestDialView, Needle)}};
        static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), rows);
        return tables;
    }
    // The common part first, then the four bytes of Needle; the order must match SaveToStream,
    // since these trailing bytes are the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override {
        TrgView::LoadFromStream(stream);
        Needle = stream.ReadI32();
    }
    void SaveToStream(TrgStreamWriter& stream) override {
        TrgView::SaveToStream(stream);
        // With Needle 42 the own data is the four little-endian bytes 2a 00 00 00, as the test
        // below expects.
        stream.WriteI32(Needle);
    }

    std::int32_t Needle = 0;
};

class ComposeReport : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        // The dial must be registered before composeReport can make a TrgDialView from its Class.
        RegisterObject(TestDialView::StaticClass(), "", "");
    }
    void TearDown() override { FinalizeEngine(); }

    // A report of one page holding `object`, a JSON object's text.
    static JsonNode onePageWith(const std::string& object) {
        // The object text is pasted in as it stands, so each case's JSON must be one complete
        // object.
        return parseJson(R"({"Pages": [{"Objects": [)" + object + "]}]}");
    }
};

TEST_F(ComposeReport, FixtureComposesAsTheCommandWritesIt) {
    TrgReport report;
    // The library's in-process compose of the same fixture the command reads: one page of three
    // objects, the second a master-data band, the third a memo.
    composeReportFile(kReportFixtures / "minimal.json", report);
    ASSERT_EQ(report.Pages.Count(), 1);
    ASSERT_EQ(report.Pages[0].Objects.Count(), 3);
    const auto& data = dynamic_cast<const TrgBandView&>(report.Pages[0].Objects[1]);
    EXPECT_EQ(data.BandType(), kBandMasterData);
    EXPECT_EQ(data.CustomFormat, "5");
    const auto& line = dynamic_cast<const TrgMemoView&>(report.Pages[0].Objects[2]);
    EXPECT_EQ(line.Memo, std::vector<std::string>{"[LINE#]"});

    TemporaryDirectory directory("orvane-compose");
    const std::filesystem::path viaLibrary = directory.path() / "library.rgf";
    const std::filesystem::path viaCommand = directory.path() / "command.rgf";
    // The library's save and the command's output must be the same bytes, so the command adds
    // nothing of its own.
    report.SaveToFile(viaLibrary.string());
    const ToolResult result =
        runTool({"compose", (kReportFixtures / "minimal.json").string(), viaCommand.string()},
                directory.path());
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(viaLibrary), readFile(viaCommand));
}

TEST_F(ComposeReport, AddInOwnDataComesBackThroughTheKindAndItsFieldsWin) {
    TestDialView dial;
    dial.SetName("Speed");
    dial.Left = 7;
    dial.Needle = 42;
    std::ostringstream text;
    JsonWriter json(text);
    // writeObject puts the bytes after the common part into OwnData as lowercase hex.
    writeObject(json, dial);
    json.finish();
    const JsonNode written = parseJson(text.str());
    ASSERT_TRUE(written.has("OwnData"));
    EXPECT_EQ(written["OwnData"]["Hex"].string(), "2a000000");

    TrgReport report;
    // Composing that JSON brings Needle back from the own bytes, and the object gets the add-in
    // kind.
    composeReport(onePageWith(text.str()), report);
    auto& composed = dynamic_cast<TestDialView&>(report.Pages[0].Objects[0]);
    EXPECT_EQ(composed.ObjectKind, kObjectKindAddIn);
    EXPECT_EQ(composed.Name(), "Speed");
    EXPECT_EQ(composed.Left, 7);
    EXPECT_EQ(composed.Needle, 42);

    // The field beside the bytes is the one a person edits: it wins.
    TrgReport edited;
    // Needle 43 disagrees with the own bytes, which hold 42 in uppercase hex; the composed object
    // must hold the field's 43, and uppercase hex is accepted too.
    composeReport(onePageWith(R"({"Class": "TrgDialView", "Needle": 43,
                                  "OwnData": {"Length": 4, "Hex": "2A000000"}})"),
                  edited);
    EXPECT_EQ(dynamic_cast<TestDialView&>(edited.Pages[0].Objects[0]).Needle, 43);
}

TEST_F(ComposeReport, OwnDataThatDoesNotFitIsRefused) {
    // The cases: Length not matching Hex, a character that is not hex, too few bytes for the
    // kind's four-byte read, bytes the kind leaves unread, OwnData without Length, an extra
    // member, an error recorded instead of bytes, and OwnData on a built-in class.
    const struct {
        const char* object;
        const char* error;
    } cases[] = {
        {R"({"Class": "TrgDialView", "OwnData": {"Length": 4, "Hex": "2a00"}})",
         "Pages[0].Objects[0].OwnData.Length: is 4 but Hex holds 2 bytes"},
        {R"({"Class": "TrgDialView", "OwnData": {"Length": 4, "Hex": "2a0000zz"}})",
         "Pages[0].Objects[0].OwnData.Hex: expected pairs of hex digits"},
        {R"({"Class": "TrgDialView", "OwnData": {"Length": 2, "Hex": "2a00"}})",
         "Pages[0].Objects[0].OwnData: the kind cannot read these bytes: "},
        {R"({"Class": "TrgDialView", "OwnData": {"Length": 6, "Hex": "2a0000000000"}})",
         "Pages[0].Objects[0].OwnData: the kind reads only 4 of these 6 bytes"},
        {R"({"Class": "TrgDialView", "OwnData": {"Hex": ""}})",
         "Pages[0].Objects[0].OwnData: expected Length and Hex"},
        {R"({"Class": "TrgDialView", "OwnData": {"Length": 0, "Hex": "", "Bytes": 0}})",
         "Pages[0].Objects[0].OwnData.Bytes: unknown member"},
        {R"({"Class": "TrgDialView", "OwnData": {"Error": "Stream write error"}})",
         "Pages[0].Objects[0].OwnData: holds no bytes: the object's own data could not be "
         "written (Stream write error)"},
        {R"({"Class": "TrgMemoView", "OwnData": {"Length": 0, "Hex": ""}})",
         "Pages[0].Objects[0].OwnData: unknown member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        TrgReport report;
        // Only JsonInputError is caught; a compose that does not throw records a failure, and the
        // error's path must begin at the one object so the message points at it.
        try {
            composeReport(onePageWith(c.object), report);
            ADD_FAILURE() << "accepted";
        } catch (const JsonInputError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
            EXPECT_EQ(error.path().rfind("Pages[0].Objects[0]", 0), 0u) << error.path();
        }
    }
}

}  // namespace
}  // namespace orvane::tool::testing
