// Tests of writing the report form stream: the exact bytes of the current version, the round
// trip of every built-in kind, the FrameWidth coding, the finished-page form, copying objects,
// and saving to and loading from files.
#include "engine/core/format/ReportForm.h"

#include "ReportFormBytes.h"
#include "ReportFormFixture.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/EngineErrors.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace orvane {
namespace {

using testing::Bytes;
using testing::readFile;
using testing::TestResolvingView;

using ReportFormWriterTest = testing::ReportFormTest;

// The bytes of a page record as a new page on the virtual printer in A4 writes it.
Bytes& a4PageRecord(Bytes& b, const std::string& name) {
    // Only the page name varies between callers. The record starts with the byte 255, just as the
    // dictionary record starts with 254 and an object record with 4.
    return b.u8(255)
        .i32(-1)
        .i32(9)
        .i32(2100)
        .i32(2970)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .u8(0)
        .i32(0xFFFF)
        .i16(0)
        .i16(-1)
        .i32(0)
        .i32(0)
        .u8(0)
        .str(name)
        .u8(3)
        .str("Form")
        .i32(0x8000000F)
        .i32(220)
        .i32(120)
        .i32(380)
        .i32(300)
        .u8(4)
        .list({});
}

// An empty dictionary is the 254 tag, the i16 -2 and three i32 counts of 0, 15 bytes in all.
Bytes& emptyDictionary(Bytes& b) { return b.u8(254).i16(-2).i32(0).i32(0).i32(0); }

TEST_F(ReportFormWriterTest, EmptyReportIsHeaderAndDictionary) {
    TrgReport report;
    report.KeepPrinter = -1;
    report.TwoPass = 0;
    Bytes expected;
    // The header holds version 24, KeepPrinter and TwoPass as i16 values, and a one-character
    // string, followed directly by the dictionary when there are no pages.
    expected.u8(24).i16(-1).i16(0).str("\x01");
    emptyDictionary(expected);
    EXPECT_EQ(save(report), expected.str());

    TrgReport loaded;
    // The target gets a page first, to show that loading replaces the pages already there rather
    // than adding to them.
    loaded.Pages.Add();
    load(loaded, expected.str());
    EXPECT_EQ(loaded.Pages.Count(), 0);
    EXPECT_EQ(loaded.KeepPrinter, -1);
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST_F(ReportFormWriterTest, KeepPrinterIsWrittenBackAsABoolean) {
    // Any non-zero value read is kept and means true; a write stores true as -1.
    const struct {
        int stored;
        int written;
    } cases[] = {{0, 0}, {-1, -1}, {1, -1}, {5, -1}, {-2, -1}, {0x7FFF, -1}, {-0x8000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Bytes file;
        file.u8(24).i16(c.stored).i16(0).str("\x01");
        emptyDictionary(file);
        TrgReport report;
        load(report, file.str());
        ASSERT_TRUE(user.messageBoxes().empty());
        // The value read is kept as it stands, so 5 stays 5; only the write turns it into -1.
        EXPECT_EQ(report.KeepPrinter, c.stored);
        Bytes expected;
        expected.u8(24).i16(c.written).i16(0).str("\x01");
        emptyDictionary(expected);
        EXPECT_EQ(save(report), expected.str());
    }
}

TEST_F(ReportFormWriterTest, LineObjectRecordIsExactlyTheCommonPart) {
    TrgReport report;
    TrgPage& page = report.Pages.Add();
    page.Name = "Page1";
    auto& line = static_cast<TrgLineView&>(page.Objects.Add(std::make_unique<TrgLineView>()));
    line.SetName("Line1");
    line.Left = 10;
    line.Top = 20;
    line.Width = 0;
    line.Height = 100;
    line.FrameWidth = 0.5f;
    line.Memo = {"a"};

    Bytes expected;
    expected.u8(24).i16(0).i16(0).str("\x01");
    a4PageRecord(expected, "Page1");
    // recordStart marks the tag byte, so the end offset lies at recordStart + 2, after the tag and
    // the one-byte page index.
    const std::size_t recordStart = expected.size();
    expected.u8(4).u8(0).i32(0);  // tag, page index, end offset (patched below)
    expected.str("Line1")
        .u8(2)
        .u8(0)
        .i32(10)
        .i32(20)
        .i32(0)
        .i32(100)
        .i16(1)
        .i16(4)
        .i32(500)
        .i32(0)
        .i16(0)
        .i32(0xFFFFFF)
        .i32(line.DisplayFormat)
        .str("")
        .list({"a"})
        .list({})
        .i16(-1)
        .i16(0)
        .str("")
        .i32(2)
        .i32(1)
        .u8(0);  // ... Restrictions, Tag, gaps, BandAlign
    // The end offset is the absolute position just after the record's last byte, which is where
    // the dictionary then begins.
    expected.patchI32(recordStart + 2, static_cast<std::int64_t>(expected.size()));
    emptyDictionary(expected);

    EXPECT_EQ(save(report), expected.str());
    // Saving stamps the object with the version bytes 2 and 0 that follow its name in the record.
    EXPECT_EQ(line.StreamMajor, 2);
    EXPECT_EQ(line.StreamMinor, 0);
    EXPECT_FLOAT_EQ(line.FrameWidth, 0.5f);  // the coding is only for the write
}

// Whole widths are stored unchanged and other widths times 1000, cut to an integer: 0.5 gives 500
// and 0.0105 gives 10. On reading, values up to 10 come back as they are and larger ones are
// divided by 1000. So 11.0 reads back as 0.011, and 0.01 reads back as 10.
TEST_F(ReportFormWriterTest, FrameWidthCoding) {
    const struct {
        float width;
        std::int32_t stored;
        float readBack;
    } cases[] = {
        {1.0f, 1, 1.0f},    {2.0f, 2, 2.0f},      {0.5f, 500, 0.5f},  {2.5f, 2500, 2.5f},
        {10.0f, 10, 10.0f}, {11.0f, 11, 0.011f},  {0.01f, 10, 10.0f}, {0.0f, 0, 0.0f},
        {0.0025f, 2, 2.0f}, {0.0105f, 10, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(EncodeFrameWidth(c.width), c.stored);
        EXPECT_FLOAT_EQ(DecodeFrameWidth(c.stored), c.readBack);
    }
}

// A report with one object of each built-in kind and an add-in, every field away from its
// default, on two pages.
void buildEveryKind(TrgReport& report) {
    TrgPage& first = report.Pages.Add();
    first.Name = "First";
    first.Margins = {36, 37, 38, 39};
    first.Script = {"begin", "end"};
    first.ColumnCount = 2;
    first.ColumnGap = 18;
    TrgPage& second = report.Pages.Add();
    second.Name = "Dialog";
    second.PageType = ptDialog;
    second.BorderStyle = kBorderStyleSizeable;
    second.Caption = "Ask";
    second.Position = kPositionDesigned;
    report.KeepPrinter = -1;
    report.TwoPass = -1;

    auto memo = std::make_unique<TrgMemoView>();
    memo->SetName("Memo1");
    memo->Left = 1;
    memo->Top = -2;
    memo->Width = 300;
    memo->Height = 40;
    memo->Flags = 0x0147;
    memo->FrameTyp = 15;
    memo->FrameWidth = 1.5f;
    memo->FrameColor = 0xFF;
    memo->FrameStyle = psDashDot;
    memo->FillColor = 0x00FFFF;
    memo->DisplayFormat = 0x01020304;
    memo->CustomFormat = "#,##0.00";
    memo->Memo = {"[Total]", "", "second"};
    memo->Script = {"if Value > 0 then", "  Visible := True;"};
    memo->Visible = 0;
    memo->Restrictions = kRestrictMove | kRestrictDelete;
    memo->Tag = "[Tag]";
    memo->GapX = 5;
    memo->GapY = 6;
    memo->BandAlign = baWidth;
    memo->Font = {"Times New Roman", 14, fsBold | fsItalic, 0x0000FF, 204};
    memo->Alignment = kAlignCenter | kAlignBottom;
    memo->Highlight = {fsUnderline, 0xFF0000, 0x00FF00};
    memo->HighlightCondition = "Value < 0";
    memo->LineSpacing = 4;
    memo->CharSpacing = 1;
    first.Objects.Add(std::move(memo));

    auto band = std::make_unique<TrgBandView>();
    band->SetName("Band1");
    band->FrameTyp = kBandGroupHeader;
    band->CustomFormat = "[Customer]";
    band->ChildBand = "Band2";
    band->Master = "MasterData1";
    band->Columns = 3;
    band->ColumnWidth = 150;
    band->ColumnGap = 10;
    band->NewColumnAfter = 4;
    first.Objects.Add(std::move(band));

    auto picture = std::make_unique<TrgPictureView>();
    picture->SetName("Picture1");
    picture->BlobType = btJPG;
    picture->Picture.Kind = TrgPictureKind::Jpeg;
    picture->Picture.Bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    first.Objects.Add(std::move(picture));

    auto subReport = std::make_unique<TrgSubReportView>();
    subReport->SetName("SubReport1");
    // SubPageIndex 1 points at the second page, the dialog.
    subReport->SubPageIndex = 1;
    first.Objects.Add(std::move(subReport));

    auto line = std::make_unique<TrgLineView>();
    line->SetName("Line1");
    line->FrameTyp = kFrameTop;
    first.Objects.Add(std::move(line));

    auto addIn = std::make_unique<TestResolvingView>();
    addIn->SetName("Resolving1");
    // The add-in kind makes loading go through the test view's resolving step, which is counted in
    // resolveCalls.
    addIn->ObjectKind = kObjectKindAddIn;
    second.Objects.Add(std::move(addIn));
}

TEST_F(ReportFormWriterTest, EveryKindRoundTripsToTheSameBytes) {
    TrgReport original;
    buildEveryKind(original);
    // Saving, loading and saving again must give the same bytes, so every field that is written is
    // also read back.
    const std::string bytes = save(original);

    TrgReport loaded;
    load(loaded, bytes);
    EXPECT_TRUE(user.messageBoxes().empty()) << messages()[0];
    EXPECT_EQ(save(loaded), bytes);
    // Loading the single add-in object resolves it exactly once.
    EXPECT_EQ(TestResolvingView::resolveCalls, 1);

    ASSERT_EQ(loaded.Pages.Count(), 2);
    const TrgPage& first = loaded.Pages[0];
    EXPECT_EQ(first.Name, "First");
    EXPECT_EQ(first.Margins, (TrgMargins{36, 37, 38, 39}));
    EXPECT_EQ(first.Script, original.Pages[0].Script);
    EXPECT_EQ(loaded.Pages[1].BorderStyle, kBorderStyleSizeable);
    EXPECT_EQ(loaded.Pages[1].Position, kPositionDesigned);
    EXPECT_EQ(loaded.TwoPass, -1);
    ASSERT_EQ(first.Objects.Count(), 5);

    const auto& memo = dynamic_cast<const TrgMemoView&>(first.Objects[0]);
    const auto& expectedMemo = dynamic_cast<const TrgMemoView&>(original.Pages[0].Objects[0]);
    EXPECT_EQ(memo.Name(), "Memo1");
    EXPECT_FLOAT_EQ(memo.FrameWidth, 1.5f);
    EXPECT_EQ(memo.Memo, expectedMemo.Memo);
    EXPECT_EQ(memo.Script, expectedMemo.Script);
    EXPECT_EQ(memo.Visible, 0);
    EXPECT_EQ(memo.Font, expectedMemo.Font);
    EXPECT_EQ(memo.Highlight, expectedMemo.Highlight);
    EXPECT_EQ(memo.HighlightCondition, "Value < 0");
    EXPECT_EQ(memo.BandAlign, baWidth);
    EXPECT_EQ(memo.Restrictions, kRestrictMove | kRestrictDelete);

    const auto& band = dynamic_cast<const TrgBandView&>(first.Objects[1]);
    // The band's minor version comes from its record and is 1 here, unlike the line's 0.
    EXPECT_EQ(band.StreamMinor, 1);
    EXPECT_EQ(band.Master, "MasterData1");
    EXPECT_EQ(band.NewColumnAfter, 4);

    const auto& picture = dynamic_cast<const TrgPictureView&>(first.Objects[2]);
    EXPECT_EQ(picture.Picture,
              dynamic_cast<const TrgPictureView&>(original.Pages[0].Objects[2]).Picture);
    EXPECT_EQ(picture.BlobType, btJPG);
    EXPECT_EQ(dynamic_cast<const TrgSubReportView&>(first.Objects[3]).SubPageIndex, 1);
    // After resolving, the add-in reports the class name of the resolved view.
    EXPECT_EQ(loaded.Pages[1].Objects[0].ClassName(), "TrgResolvingView");
}

TEST_F(ReportFormWriterTest, DictionaryIsWrittenBackAsRead) {
    Bytes dictionary;
    // After -2 come a count of 2 followed by four strings, a count of 1 followed by two strings,
    // and a final count of 0. The loaded report must then save back to these same bytes.
    dictionary.i16(-2)
        .i32(2)
        .str(" Totals")
        .str("")
        .str("Sum")
        .str("Table1.\"Amount\"")
        .i32(1)
        .str("Table1")
        .str("Orders")
        .i32(0);
    Bytes stream;
    stream.u8(24).i16(0).i16(0).str("\x01").u8(254).raw(dictionary.str());
    TrgReport report;
    load(report, stream.str());
    EXPECT_EQ(report.Dictionary.Variables.Count(), 2);
    EXPECT_EQ(report.Dictionary.BandDatasources.Count(), 0);
    EXPECT_EQ(save(report), stream.str());

    report.ClearReport();
    EXPECT_EQ(report.Dictionary.Variables.Count(), 0);
    EXPECT_EQ(report.Dictionary.FieldAliases.Count(), 0);
    // After ClearReport the variables and aliases are gone, and the save ends with the bytes of an
    // empty dictionary after its tag.
    EXPECT_EQ(save(report).substr(save(report).size() - 14), EmptyDictionaryRecord());
}

TEST_F(ReportFormWriterTest, FinishedPageFormOfATextObject) {
    TrgMemoView memo;
    memo.SetName("Memo7");
    memo.Memo = {"[Amount]"};
    memo.WorkLines = {"12.50"};
    memo.Script = {"x"};
    memo.HighlightCondition = "1";
    // In page mode the record carries WorkLines where Memo would sit. It leaves out the format
    // string, the script and several other design fields, so it is shorter than the design form.
    memo.PageMode = true;
    TrgStreamWriter writer;
    memo.SaveToStream(writer);

    Bytes expected;
    expected.str("Memo7")
        .u8(2)
        .u8(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .i16(3)
        .i16(0)
        .i32(1)
        .i32(0)
        .i16(0)
        .i32(0x1FFFFFFF)
        .list({"12.50"})
        .i16(0)
        .str("")
        .i32(2)
        .i32(1)
        .u8(0)
        .str("Arial")
        .i32(10)
        .i16(0)
        .i32(0)
        .i32(0)
        .i16(1)
        .i32(2)
        .i32(0);
    EXPECT_EQ(writer.Bytes(), expected.str());

    TrgMemoView read;
    read.PageMode = true;
    TrgStreamReader reader(writer.Bytes());
    read.LoadFromStream(reader);
    // Reading with PageMode set uses up exactly these bytes. The work lines arrive in Memo, and
    // Script stays empty.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.Memo, std::vector<std::string>{"12.50"});
    EXPECT_TRUE(read.Script.empty());
}

TEST_F(ReportFormWriterTest, AssignObjectCopiesWhatAFileKeeps) {
    TrgReport report;
    buildEveryKind(report);
    auto& source = dynamic_cast<TrgMemoView&>(report.Pages[0].Objects[0]);
    source.WorkLines = {"not stored"};
    TrgMemoView target;
    // AssignObject acts as a save and load: WorkLines, which are not stored, are not copied. The
    // stream version of 21 set here is 24 afterwards, so the copy is not read in the version-21
    // form.
    Engine().CurrentStreamVersion = 21;
    AssignObject(target, source);
    EXPECT_EQ(Engine().CurrentStreamVersion, 24);
    EXPECT_EQ(target.Name(), "Memo1");
    EXPECT_EQ(target.Memo, source.Memo);
    EXPECT_EQ(target.Font, source.Font);
    EXPECT_EQ(target.Flags, source.Flags);  // no version-21 word wrap
    EXPECT_TRUE(target.WorkLines.empty());
}

TEST_F(ReportFormWriterTest, DesignsThatCannotBeStoredWriteNothing) {
    TrgReport report;
    for (int i = 0; i < 257; ++i) report.Pages.Add();
    // The page index is one byte, so an object on page 256 cannot be recorded.
    report.Pages[256].Objects.Add(std::make_unique<TrgLineView>());
    std::ostringstream out;
    EXPECT_THROW(report.SaveToStream(out), EStreamError);
    // The write fails before anything reaches the output stream.
    EXPECT_TRUE(out.str().empty());

    TrgReport oddKind;
    // An object kind of 7 is refused when writing.
    oddKind.Pages.Add().Objects.Add(std::make_unique<TrgLineView>()).ObjectKind = 7;
    EXPECT_THROW(oddKind.SaveToStream(out), EStreamError);

    TrgReport longText;
    // A Tag longer than 65535 bytes breaks the string length limit, and again the output stays
    // empty.
    longText.Pages.Add().Objects.Add(std::make_unique<TrgLineView>()).Tag = std::string(70000, 'x');
    EXPECT_THROW(longText.SaveToStream(out), EStreamError);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ReportFormWriterTest, StreamWrittenAfterOtherDataKeepsAbsoluteOffsets) {
    TrgReport report;
    buildEveryKind(report);
    std::stringstream stream;
    stream << "prefix";
    // The report follows 6 bytes of other data, and its end offsets count from the start of the
    // whole stream.
    report.SaveToStream(stream);
    stream.seekg(6);
    TrgReport loaded;
    // Loading from position 6 must find every record and finish at the stream's end.
    loaded.LoadFromStream(stream);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(loaded.Pages[0].Objects.Count(), 5);
    EXPECT_EQ(stream.tellg(), static_cast<std::streampos>(stream.str().size()));
}

TEST_F(ReportFormWriterTest, SaveToFileAndLoadFromFile) {
    testing::TemporaryDirectory directory;
    const std::string fileName = (directory.path() / "every.rgf").string();
    TrgReport report;
    buildEveryKind(report);
    report.SaveToFile(fileName);
    // SaveToFile leaves FileName unchanged, while LoadFromFile sets it to the path it read.
    EXPECT_EQ(report.FileName, "Untitled");
    EXPECT_EQ(readFile(fileName), save(report));

    TrgReport loaded;
    EXPECT_TRUE(loaded.LoadFromFile(fileName));
    EXPECT_EQ(loaded.FileName, fileName);
    EXPECT_EQ(loaded.Pages.Count(), 2);
    EXPECT_TRUE(user.messageBoxes().empty());

    // Replacing keeps the file's permissions.
    std::filesystem::permissions(
        fileName, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    loaded.Pages.Delete(1);
    // Rewriting an existing file keeps the permissions set just before.
    loaded.SaveToFile(fileName);
    EXPECT_EQ(std::filesystem::status(fileName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readFile(fileName), save(loaded));
}

TEST_F(ReportFormWriterTest, FailedSaveLeavesTheOldFileAndNoOther) {
    testing::TemporaryDirectory directory;
    const std::string fileName = (directory.path() / "kept.rgf").string();
    {
        std::ofstream file(fileName, std::ios::binary);
        file << "old content";
    }
    TrgReport report;
    report.Pages.Add().Objects.Add(std::make_unique<TrgLineView>()).Tag = std::string(70000, 'x');
    // A save that fails while building the stream leaves the existing file's content as it was.
    EXPECT_THROW(report.SaveToFile(fileName), EStreamError);
    EXPECT_EQ(readFile(fileName), "old content");

    const std::string missingDirectory = (directory.path() / "no" / "such.rgf").string();
    EXPECT_THROW(TrgReport().SaveToFile(missingDirectory), EStreamError);
    // Neither failed save leaves any file behind, so the directory holds only the original file.
    EXPECT_EQ(testing::directoryEntries(directory.path()), std::vector<std::string>{"kept.rgf"});
}

}  // namespace
}  // namespace orvane
