// Tests of reading the report form stream: hand-built streams of versions 21 to 24 with their
// version rules, the class-name substitutions, missing add-in classes, and damaged streams
// with the message and the state each leaves.
#include "engine/core/format/ReportForm.h"

#include "ReportFormBytes.h"
#include "ReportFormFixture.h"
#include "TestAddInViews.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/core/printer/TrgPrinter.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orvane {
namespace {

using testing::Bytes;
using testing::TestGaugeView;
using testing::TestLookupControl;
using testing::TestResolvingView;

// The one message the reader shows when it refuses a stream, whether damaged, cut short or of a
// newer version.
constexpr const char* kUnsupported = "Unsupported RGF format";

// --- Builders of records in a given version ---

// A page record of `version` in A5 (code 11), landscape, with margins 1..4; `marker` selects
// the form with the -1 marker.
Bytes& pageRecord(Bytes& b, int version, bool marker = true) {
    // 255 opens a page record.
    b.u8(255);
    // With the -1 marker the size code comes next. Without it, the size code is the first field.
    if (marker) b.i32(-1);
    // Size code 11, width 2100, height 1480, margins 1 to 4, then a byte the tests read back as
    // landscape.
    b.i32(11).i32(2100).i32(1480).i32(1).i32(2).i32(3).i32(4).u8(1);
    // Six bytes present only before version 23; no test checks their content.
    if (version < 23) b.raw(std::string(6, '\x77'));
    // Only version 24 stores the paper bin. The tests expect 0xFFFF in every version, so older
    // streams get that value by default.
    if (version >= 24) b.i32(0xFFFF);
    b.i16(-1).i16(0).i32(2).i32(18);
    if (version >= 24) {
        // The dialog part of version 24 is read back as: name "Dlg", ptDialog, border style stored
        // as 0, caption "Question", form height 4 (the last of the four i32s), and position stored
        // as 2.
        b.u8(1).str("Dlg").u8(0).str("Question").i32(0xFFFFFF).i32(1).i32(2).i32(3).i32(4).u8(2);
        // The page script is written only in the marker form, so a version 24 page without the
        // marker has no script.
        if (marker) b.list({"page script"});
    }
    return b;
}

Bytes& str(Bytes& b, int version, std::string_view s) {
    // Strings are zero-terminated bytes before version 23, and length-prefixed from version 23 on.
    return version < 23 ? b.strOld(s) : b.str(s);
}

Bytes& lines(Bytes& b, int version, std::initializer_list<std::string_view> l) {
    return version < 23 ? b.listOld(l) : b.list(l);
}

// The common part of an object in the design form of `version`; `major` is the stored
// StreamMajor (version 24 only).
Bytes& commonPart(Bytes& b, int version, std::string_view name, int flags, int major = 2,
                  int minor = 0) {
    // Names are stored only from version 23. Older streams get generated names such as Memo1.
    if (version >= 23) str(b, version, name);
    // The record's StreamMajor and minor. A major above 1 adds the BandAlign byte at the end of
    // the common part.
    if (version >= 24) b.u8(major).u8(minor);
    // Among these fields the tests read back Width 200, the flags, FrameWidth 2 and a dashed
    // frame.
    b.i32(8).i32(16).i32(200).i32(20).i16(flags).i16(0).i32(2).i32(0xFF).i16(1).i32(0xFFFFFF);
    b.i32(0x22E);
    str(b, version, "#0.00");
    lines(b, version, {"[Value]", "x"});
    if (version >= 23) {
        // A script list and a 16-bit Visible of 0 exist only from version 23. Older objects keep
        // Visible -1.
        lines(b, version, {"script"});
        b.i16(0);
    }
    if (version >= 24) {
        // Restrictions, Tag and the values read as GapX 3 exist only in version 24. Older objects
        // default GapX to 2.
        b.i16(kRestrictSize);
        str(b, version, "tag");
        b.i32(3).i32(4);
    }
    if (version >= 24 && major > 1) b.u8(baRight);
    return b;
}

// The own data of a text object in the design form of `version`.
Bytes& memoData(Bytes& b, int version) {
    str(b, version, "Courier New");
    // The charset 204 is taken only from version 23 on. Versions 21 and 22 end up with
    // kDefaultCharset.
    b.i32(12).i16(fsBold).i32(0x0000FF).i32(kAlignRight).i16(204);
    b.i16(fsItalic).i32(0xFF00).i32(0xFF);
    str(b, version, "Value > 1");
    // LineSpacing 7 and CharSpacing 8 come only in version 24. Older objects get 2 and 0.
    if (version >= 24) b.i32(7).i32(8);
    return b;
}

// An object record opened by `tag` on page `page`; for version 24 the end offset is patched
// when the record is closed with endRecord.
struct Record {
    // Offset of the record's tag byte, used to find where the end offset sits.
    std::size_t start;
    // True when a 4-byte end-offset slot was reserved, which happens only in version 24.
    bool hasEndOffset;
};

Record beginRecord(Bytes& b, int version, int tag, int page, std::string_view className = {}) {
    const Record record{b.size(), version >= 24};
    b.u8(tag);
    // Tag 10 records name their class before the page byte.
    if (tag == 10) str(b, version, className);
    b.u8(page);
    // A zero placeholder that endRecord overwrites.
    if (record.hasEndOffset) b.i32(0);
    return record;
}

void endRecord(Bytes& b, const Record& record, std::string_view className = {}) {
    if (!record.hasEndOffset) return;
    // The slot follows the tag byte, the optional class name, and the page byte. The class name
    // uses the current string form (2-byte length, bytes, zero), since only version 24 has end
    // offsets. Example: for "TrgGaugeView" (12 bytes) the slot is at start+1+15+1 = start+17.
    const std::size_t offsetAt =
        record.start + 1 + (className.empty() ? 0 : 2 + className.size() + 1) + 1;
    // The end offset is the absolute stream position just past the record.
    b.patchI32(offsetAt, static_cast<std::int64_t>(b.size()));
}

Bytes header(int version) {
    Bytes b;
    // A version 21 stream has no version byte and starts straight with KeepPrinter.
    if (version > 21) b.u8(version);
    b.i16(0).i16(-1);
    return str(b, version, "\x01");
}

// A stream of `version` with one page and one text object on it.
std::string memoStream(int version) {
    // A version header, one page, then a text object (tag 0) on page 0 with flags 0x11.
    Bytes b = header(version);
    pageRecord(b, version);
    const Record r = beginRecord(b, version, 0, 0);
    commonPart(b, version, "Total", 0x11);
    memoData(b, version);
    endRecord(b, r);
    return b.str();
}

using ReportFormReaderTest = testing::ReportFormTest;

TEST_F(ReportFormReaderTest, TextObjectAndPageInEachVersion) {
    for (int version : {21, 22, 23, 24}) {
        SCOPED_TRACE(version);
        // Engine state left by the previous version's load must not carry into this one.
        ResetEngine();
        TrgReport report;
        load(report, memoStream(version));
        // messages()[0] is evaluated only when the assertion fails, which is when a box exists.
        ASSERT_TRUE(user.messageBoxes().empty()) << messages()[0];
        EXPECT_EQ(Engine().CurrentStreamVersion, version);
        EXPECT_EQ(Engine().CurrentReport, &report);
        EXPECT_EQ(report.TwoPass, -1);
        ASSERT_EQ(report.Pages.Count(), 1);

        const TrgPage& page = report.Pages[0];
        EXPECT_EQ(page.PaperSize, 11);
        EXPECT_EQ(page.PaperWidth, 2100);  // A5 landscape, as the change-paper step leaves it
        EXPECT_EQ(page.PaperHeight, 1480);
        EXPECT_EQ(page.Orientation, kLandscape);
        EXPECT_EQ(page.Margins, (TrgMargins{1, 2, 3, 4}));
        EXPECT_EQ(page.PrintToPrevPage, -1);
        EXPECT_EQ(page.UseMargins, 0);
        EXPECT_EQ(page.ColumnCount, 2);
        EXPECT_EQ(page.PaperBin, 0xFFFF);
        if (version >= 24) {
            EXPECT_EQ(page.Name, "Dlg");
            EXPECT_EQ(page.PageType, ptDialog);
            EXPECT_EQ(page.BorderStyle, kBorderStyleDialog);  // stored 0
            EXPECT_EQ(page.Caption, "Question");
            EXPECT_EQ(page.FormHeight, 4);
            EXPECT_EQ(page.Position, kPositionScreenCenter);  // stored 2
            EXPECT_EQ(page.Script, std::vector<std::string>{"page script"});
        } else {
            EXPECT_EQ(page.Name, "Page1");
            EXPECT_EQ(page.PageType, ptReport);
            EXPECT_EQ(page.Caption, "Form");
        }

        ASSERT_EQ(page.Objects.Count(), 1);
        const auto& memo = dynamic_cast<const TrgMemoView&>(page.Objects[0]);
        EXPECT_EQ(memo.Name(), version >= 23 ? "Total" : "Memo1");
        EXPECT_EQ(memo.Flags, version == 21 ? 0x13 : 0x11);  // word wrap added to version 21
        EXPECT_EQ(memo.Width, 200);
        EXPECT_FLOAT_EQ(memo.FrameWidth, 2.0f);
        EXPECT_EQ(memo.FrameStyle, psDash);
        EXPECT_EQ(memo.CustomFormat, "#0.00");
        EXPECT_EQ(memo.Memo, (std::vector<std::string>{"[Value]", "x"}));
        EXPECT_EQ(memo.Script.empty(), version < 23);
        // Visible is stored only from version 23; older objects keep -1.
        EXPECT_EQ(memo.Visible, version >= 23 ? 0 : -1);
        EXPECT_EQ(memo.Restrictions, version >= 24 ? kRestrictSize : 0);
        EXPECT_EQ(memo.Tag, version >= 24 ? "tag" : "");
        EXPECT_EQ(memo.GapX, version >= 24 ? 3 : 2);
        // baRight is read because the stored major, 2, is above 1.
        EXPECT_EQ(memo.BandAlign, version >= 24 ? baRight : baNone);
        EXPECT_EQ(memo.StreamMajor, version >= 24 ? 2 : 0);
        EXPECT_EQ(memo.Font.Name, "Courier New");
        EXPECT_EQ(memo.Font.Style, fsBold);
        EXPECT_EQ(memo.Font.Charset, version >= 23 ? 204 : kDefaultCharset);
        EXPECT_EQ(memo.Alignment, kAlignRight);
        EXPECT_EQ(memo.Highlight.FontStyle, fsItalic);
        EXPECT_EQ(memo.HighlightCondition, "Value > 1");
        EXPECT_EQ(memo.LineSpacing, version >= 24 ? 7 : 2);
        EXPECT_EQ(memo.CharSpacing, version >= 24 ? 8 : 0);
    }
}

// A first byte below 21 cannot be a version, so the reader takes it as the low byte of
// KeepPrinter.
TEST_F(ReportFormReaderTest, VersionByteBelow21MeansAStreamWithoutOne) {
    // KeepPrinter 20 makes the first byte 20: read from the start as version 21.
    Bytes b;
    b.i16(20).i16(0).strOld("\x01");
    pageRecord(b, 21, false);
    TrgReport report;
    load(report, b.str());
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(Engine().CurrentStreamVersion, 21);
    EXPECT_EQ(report.KeepPrinter, 20);
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].PaperSize, 11);  // no marker: the first field is the size code
}

TEST_F(ReportFormReaderTest, PageWithoutMarkerHasNoScriptInVersion24) {
    Bytes b = header(24);
    pageRecord(b, 24, false);
    // Reading stops at tag 253, and the bytes after it are never parsed.
    b.u8(253).raw("ignored garbage \xFF\xFF");
    TrgReport report;
    load(report, b.str());
    EXPECT_TRUE(user.messageBoxes().empty());
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_TRUE(report.Pages[0].Script.empty());
    EXPECT_EQ(report.Pages[0].Name, "Dlg");
}

// Generated names count per kind across the whole report. The memo on the second page becomes
// Memo2, and the second page becomes Page2.
TEST_F(ReportFormReaderTest, GeneratedNamesDoNotRepeat) {
    Bytes b = header(22);
    pageRecord(b, 22);
    pageRecord(b, 22);
    for (int i = 0; i < 2; ++i) {
        beginRecord(b, 22, 0, i);
        commonPart(b, 22, "", 0);
        memoData(b, 22);
    }
    beginRecord(b, 22, 4, 1);
    commonPart(b, 22, "", 0);
    TrgReport report;
    load(report, b.str());
    ASSERT_EQ(report.Pages.Count(), 2);
    EXPECT_EQ(report.Pages[1].Name, "Page2");
    EXPECT_EQ(report.Pages[0].Objects[0].Name(), "Memo1");
    EXPECT_EQ(report.Pages[1].Objects[0].Name(), "Memo2");
    EXPECT_EQ(report.Pages[1].Objects[1].Name(), "Line1");
}

TEST_F(ReportFormReaderTest, RecordVersionDecidesBandMasterPictureBlobTypeAndBandAlign) {
    Bytes b = header(24);
    pageRecord(b, 24);
    // A band of record version 2.0: columns, no Master.
    Record r = beginRecord(b, 24, 2, 0);
    commonPart(b, 24, "Band1", 0x30, 2, 0);
    // The band's own data: child band "Child1", then values read back as ColumnWidth 90 and
    // NewColumnAfter 3. A record of major 2 stores no Master.
    b.str("Child1").i32(2).i32(90).i32(9).i32(3);
    endRecord(b, r);
    // A picture of record version 1.0: no BandAlign, no BlobType.
    r = beginRecord(b, 24, 1, 0);
    commonPart(b, 24, "Picture1", 5, 1, 0);
    // Picture data is an image-type byte, then an i32 end offset of the image. The +1 skips the
    // type byte to reach that offset.
    const std::size_t imageOffsetAt = b.size() + 1;
    b.u8(1).i32(0).raw("BM-bitmap-bytes");
    // The image offset is absolute, like the record end offsets.
    b.patchI32(imageOffsetAt, static_cast<std::int64_t>(b.size()));
    endRecord(b, r);
    // A sub-report.
    r = beginRecord(b, 24, 3, 0);
    commonPart(b, 24, "SubReport1", 1);
    // Read back as SubPageIndex 5.
    b.i32(5);
    endRecord(b, r);

    TrgReport report;
    load(report, b.str());
    ASSERT_TRUE(user.messageBoxes().empty()) << messages()[0];
    const TrgPage& page = report.Pages[0];
    ASSERT_EQ(page.Objects.Count(), 3);
    const auto& band = dynamic_cast<const TrgBandView&>(page.Objects[0]);
    EXPECT_EQ(band.ChildBand, "Child1");
    EXPECT_EQ(band.ColumnWidth, 90);
    EXPECT_EQ(band.NewColumnAfter, 3);
    EXPECT_EQ(band.Master, "");
    const auto& picture = dynamic_cast<const TrgPictureView&>(page.Objects[1]);
    EXPECT_EQ(picture.BandAlign, baNone);
    EXPECT_EQ(picture.BlobType, btBMP);
    EXPECT_EQ(picture.Picture.Kind, TrgPictureKind::Bitmap);
    EXPECT_EQ(std::string(picture.Picture.Bytes.begin(), picture.Picture.Bytes.end()),
              "BM-bitmap-bytes");
    EXPECT_EQ(dynamic_cast<const TrgSubReportView&>(page.Objects[2]).SubPageIndex, 5);
}

TEST_F(ReportFormReaderTest, ClassNameSubstitutions) {
    for (int version : {22, 24}) {
        SCOPED_TRACE(version);
        ResetEngine();
        // Registered again because ResetEngine ran just above.
        RegisterControl(TestLookupControl::StaticClass(), "", "");
        Bytes b = header(version);
        pageRecord(b, version);
        // The framed text object of older files: read as a text object, then 8 bytes skipped.
        Record r = beginRecord(b, version, 10, 0, "TRGFRAMEDMEMOVIEW");
        commonPart(b, version, "Framed", 0);
        memoData(b, version);
        b.raw("8 bytes!");
        endRecord(b, r, "TRGFRAMEDMEMOVIEW");
        // An exact spelling and an upper-case one of the old lookup names both map to
        // TestLookupControl.
        for (const char* old : {"TrgBDELookupControl", "TRGIBXLOOKUPCONTROL"}) {
            r = beginRecord(b, version, 10, 0, old);
            commonPart(b, version, old, 0);
            endRecord(b, r, old);
        }
        r = beginRecord(b, version, 4, 0);
        commonPart(b, version, "Line9", 0);
        endRecord(b, r);

        TrgReport report;
        load(report, b.str());
        ASSERT_TRUE(user.messageBoxes().empty()) << messages()[0];
        const TrgPage& page = report.Pages[0];
        ASSERT_EQ(page.Objects.Count(), 4);
        EXPECT_EQ(&page.Objects[0].Class(), &TrgMemoView::StaticClass());
        EXPECT_EQ(page.Objects[0].ObjectKind, kObjectKindMemo);
        EXPECT_EQ(&page.Objects[1].Class(), &TestLookupControl::StaticClass());
        EXPECT_EQ(&page.Objects[2].Class(), &TestLookupControl::StaticClass());
        EXPECT_EQ(&page.Objects[3].Class(), &TrgLineView::StaticClass());
    }
}

// The missing class's record is skipped through its end offset. Its name is shown once after the
// load, and the records after it are still read.
TEST_F(ReportFormReaderTest, MissingAddInClassIsNamedOnceAndTheRestLoads) {
    Bytes b = header(24);
    pageRecord(b, 24);
    Record r = beginRecord(b, 24, 10, 0, "TrgResolvingView");
    commonPart(b, 24, "Resolving1", 0);
    endRecord(b, r, "TrgResolvingView");
    r = beginRecord(b, 24, 10, 0, "TrgMissingView");
    // The reader never parses these bytes; the end offset carries it past them.
    b.raw("whatever the missing kind stored");
    endRecord(b, r, "TrgMissingView");
    r = beginRecord(b, 24, 4, 0);
    commonPart(b, 24, "Line1", 0);
    endRecord(b, r);
    // A dictionary record (tag 254) holding the band data source Query1 with the value "Orders".
    b.u8(254).i16(-2).i32(0).i32(0).i32(1).str("Query1").str("Orders");

    TrgReport report;
    load(report, b.str());
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    const auto& box = user.messageBoxes()[0];
    EXPECT_EQ(box.text,
              "Report contains the following non-plugged components:\rTrgMissingView\r"
              "You must include these components into your project.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, gui::MessageIcon::Error);
    ASSERT_EQ(report.Pages.Count(), 1);
    ASSERT_EQ(report.Pages[0].Objects.Count(), 2);
    EXPECT_EQ(report.Pages[0].Objects[0].Name(), "Resolving1");
    EXPECT_EQ(report.Pages[0].Objects[1].Name(), "Line1");
    EXPECT_EQ(report.Dictionary.BandDatasources.GetVariable("Query1"),
              Value::string("Orders"));             // read after the missing class
    EXPECT_EQ(TestResolvingView::resolveCalls, 0);  // no after-load step
    EXPECT_TRUE(Engine().ErrorOccurred);

    // The next load starts with a clean error report.
    load(report, memoStream(24));
    // Still one box: the clean load added none.
    EXPECT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_FALSE(Engine().ErrorOccurred);
}

// Three kinds of broken object record are each absorbed without a message, and the line after them
// still loads.
TEST_F(ReportFormReaderTest, FailedObjectRecordsDoNotStopTheLoad) {
    Bytes b = header(24);
    pageRecord(b, 24);
    // Page index 3 names no page: dropped.
    Record r = beginRecord(b, 24, 4, 3);
    commonPart(b, 24, "Lost", 0);
    endRecord(b, r);
    // Kind 7 creates nothing: skipped to its end offset.
    r = beginRecord(b, 24, 7, 0);
    b.raw("unknown kind data");
    endRecord(b, r);
    // A picture whose image type is unknown: kept with the fields read before it.
    r = beginRecord(b, 24, 1, 0);
    commonPart(b, 24, "Broken", 5);
    // Image type 9 is unknown. The picture keeps its common part (Width 200), and reading goes on
    // at the record's end offset.
    b.u8(9).u8(0).i32(0).raw("junk");
    endRecord(b, r);
    r = beginRecord(b, 24, 4, 0);
    commonPart(b, 24, "Line1", 0);
    endRecord(b, r);

    TrgReport report;
    load(report, b.str());
    EXPECT_TRUE(user.messageBoxes().empty()) << messages()[0];
    ASSERT_EQ(report.Pages.Count(), 1);
    const TrgPage& page = report.Pages[0];
    ASSERT_EQ(page.Objects.Count(), 2);
    EXPECT_EQ(page.Objects[0].Name(), "Broken");
    EXPECT_EQ(page.Objects[0].Width, 200);
    EXPECT_EQ(page.Objects[1].Name(), "Line1");
}

TEST_F(ReportFormReaderTest, ObjectOfNoPageIsPassedOverInEveryVersion) {
    // Without end offsets (before version 24) the data of an object whose page index names no
    // page must still be read: taken for records, its bytes would make a bogus object and
    // lose the real ones after it.
    for (int version : {21, 22, 23, 24}) {
        SCOPED_TRACE(version);
        ResetEngine();
        Bytes b = header(version);
        pageRecord(b, version);
        Record r = beginRecord(b, version, 0, 3);  // a text object of page 4, which is missing
        commonPart(b, version, "Orphan", 0x11);
        memoData(b, version);
        endRecord(b, r);
        r = beginRecord(b, version, 4, 0);
        commonPart(b, version, "Line7", 0);
        endRecord(b, r);
        r = beginRecord(b, version, 0, 0);
        commonPart(b, version, "Total", 0x11);
        memoData(b, version);
        endRecord(b, r);

        TrgReport report;
        load(report, b.str());
        ASSERT_TRUE(user.messageBoxes().empty()) << messages()[0];
        ASSERT_EQ(report.Pages.Count(), 1);
        const TrgPage& page = report.Pages[0];
        ASSERT_EQ(page.Objects.Count(), 2);
        EXPECT_EQ(&page.Objects[0].Class(), &TrgLineView::StaticClass());
        // Before version 23 the line is Line1, because the dropped object used no generated name.
        EXPECT_EQ(page.Objects[0].Name(), version >= 23 ? "Line7" : "Line1");
        EXPECT_EQ(page.Objects[0].Width, 200);
        const auto& memo = dynamic_cast<const TrgMemoView&>(page.Objects[1]);
        EXPECT_EQ(memo.Name(), version >= 23 ? "Total" : "Memo1");  // the dropped one took none
        EXPECT_EQ(memo.HighlightCondition, "Value > 1");
    }
}

// A stream may end right after a page record; that is not damage.
TEST_F(ReportFormReaderTest, StreamEndingAfterAPageRecordIsWhole) {
    Bytes b = header(23);
    pageRecord(b, 23);
    TrgReport report;
    load(report, b.str());
    EXPECT_TRUE(user.messageBoxes().empty());
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].Objects.Count(), 0);
}

// Every case shows one message and leaves the report with one empty, unnamed page. The dictionary
// survives only when it was read before the damage.
TEST_F(ReportFormReaderTest, DamagedStreamsLeaveOneEmptyPage) {
    const std::string whole = memoStream(24);
    Bytes withDictionaryFirst = header(24);
    // A dictionary holding one variable, read before the invalid tag 77, so it is kept.
    withDictionaryFirst.u8(254).i16(-2).i32(1).str("a").str("b").i32(0).i32(0);
    pageRecord(withDictionaryFirst, 24).u8(77);  // an invalid tag
    std::string endOffsetBeyondEnd = whole;
    // Dropping the last 5 bytes leaves the memo record's end offset pointing past the end of the
    // stream.
    endOffsetBeyondEnd.resize(whole.size() - 5);  // the text object is cut short
    Bytes endOffsetBackwards = header(24);
    pageRecord(endOffsetBackwards, 24);
    // A line record on page 0 whose end offset, 3, lies before the record itself.
    endOffsetBackwards.u8(4).u8(0).i32(3);
    Bytes impossibleDictionary = header(24);
    // A count of 0x7FFFFFFF cannot fit in the bytes that remain.
    impossibleDictionary.u8(254).i16(-2).i32(0x7FFFFFFF);

    const struct {
        const char* name;
        std::string bytes;
        bool dictionaryKept;
    } cases[] = {
        {"header cut short", whole.substr(0, 4), false},
        {"page record cut short", whole.substr(0, 40), false},
        {"invalid tag after a dictionary", withDictionaryFirst.str(), true},
        {"end offset beyond the end", endOffsetBeyondEnd, false},
        {"end offset before the record", endOffsetBackwards.str(), false},
        {"dictionary count larger than the stream", impossibleDictionary.str(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.clear();
        TrgReport report;
        // Two pages before the load, to show that a damaged load replaces them with one.
        report.Pages.Add();
        report.Pages.Add();
        load(report, c.bytes);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, kUnsupported);
        EXPECT_EQ(user.messageBoxes()[0].caption, "Error");
        EXPECT_EQ(user.messageBoxes()[0].icon, gui::MessageIcon::Error);
        ASSERT_EQ(report.Pages.Count(), 1);
        EXPECT_EQ(report.Pages[0].Objects.Count(), 0);
        EXPECT_EQ(report.Pages[0].Name, "");
        EXPECT_EQ(report.Dictionary.Variables.Count() == 1, c.dictionaryKept);
    }
}

TEST_F(ReportFormReaderTest, OlderStreamCutShortInsideAnObjectKeepsWhatWasRead) {
    // Without end offsets there is nowhere to go on from: the object keeps what was read and
    // the load ends at the end of the stream.
    const std::string whole = memoStream(22);
    TrgReport report;
    load(report, whole.substr(0, whole.size() - 3));
    EXPECT_TRUE(user.messageBoxes().empty());
    ASSERT_EQ(report.Pages.Count(), 1);
    ASSERT_EQ(report.Pages[0].Objects.Count(), 1);
    EXPECT_EQ(report.Pages[0].Objects[0].Width, 200);
}

TEST_F(ReportFormReaderTest, NewerVersionIsRefusedAndNothingChanges) {
    TrgReport report;
    report.Pages.Add().Name = "Kept";
    report.TwoPass = -1;
    // Set beforehand to show that a refused load does not overwrite it.
    Engine().CurrentStreamVersion = 23;
    std::string newer = memoStream(24);
    // The first byte is the version byte, so the stream now claims version 25.
    newer[0] = 25;
    load(report, newer);
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text, kUnsupported);
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].Name, "Kept");
    EXPECT_EQ(report.TwoPass, -1);
    EXPECT_EQ(Engine().CurrentStreamVersion, 23);
}

TEST_F(ReportFormReaderTest, EmptyStreamChangesNothing) {
    TrgReport report;
    report.Pages.Add();
    report.Dictionary.Variables.SetVariable("Sum", Value::string("1"));
    std::istringstream empty;
    // An empty stream is not damage. The dictionary is cleared and CurrentReport is set, but the
    // pages stay.
    report.LoadFromStream(empty);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Dictionary.Variables.Count(), 0);  // the dictionary is emptied first
    EXPECT_EQ(Engine().CurrentReport, &report);
}

TEST_F(ReportFormReaderTest, PreviousDictionaryFormatIsReadInTheStreamsVersion) {
    Bytes dictionaryRecords;
    // Old-form dictionary records for a Sum entry with Table1 and Amount, and a Page entry. No
    // test decodes their other bytes.
    dictionaryRecords.i32(2)
        .u8(1)
        .i32(0)
        .u8(6)
        .raw("Table1")
        .u8(6)
        .raw("Amount")
        .u8(3)
        .raw("Sum")
        .u8(2)
        .i32(0)
        .u8(0)
        .u8(0)
        .u8(4)
        .raw("Page");
    Bytes b = header(22);
    // The grouping list after the records uses the old string-list form, matching the stream's
    // version 22.
    b.u8(254).raw(dictionaryRecords.str()).listOld({"Totals", " Sum", " Page"});
    pageRecord(b, 22);
    TrgReport report;
    load(report, b.str());
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(report.Pages.Count(), 1);
    // Read with the old string-list form of version 22; the blank-marked variables are
    // turned into the current marking, where categories carry the blank.
    const TrgVariables& variables = report.Dictionary.Variables;
    ASSERT_EQ(variables.Count(), 3);
    EXPECT_EQ(variables.GetName(0), " Totals");
    EXPECT_EQ(variables.GetName(1), "Sum");
    EXPECT_EQ(variables.GetValue(1), Value::string("Table1.\"Amount\""));
    EXPECT_EQ(variables.GetName(2), "Page");
    EXPECT_EQ(variables.GetValue(2), Value::string("PAGE#"));
    EXPECT_EQ(report.Dictionary.FieldAliases.Count(), 0);
}

TEST_F(ReportFormReaderTest, LoadFromFileReadsTheFile) {
    testing::TemporaryDirectory directory;
    const std::string fileName = (directory.path() / "old.rgf").string();
    {
        std::ofstream file(fileName, std::ios::binary);
        file << memoStream(22);
    }
    TrgReport report;
    // A missing file returns false and leaves FileName at "Untitled". A successful load sets it to
    // the path.
    EXPECT_FALSE(report.LoadFromFile((directory.path() / "missing.rgf").string()));
    EXPECT_EQ(report.FileName, "Untitled");
    EXPECT_TRUE(report.LoadFromFile(fileName));
    EXPECT_EQ(report.FileName, fileName);
    ASSERT_EQ(report.Pages.Count(), 1);
    EXPECT_EQ(report.Pages[0].Objects[0].Name(), "Memo1");
}

// Every prefix of a stream, and every single-byte change of it, loads without crashing or
// hanging; a page record takes more than 40 bytes, which bounds the pages a load can make.
TEST_F(ReportFormReaderTest, DamagedCopiesOfAStreamNeverBreakTheLoader) {
    // Registered so the add-in record below creates an object.
    RegisterObject(TestGaugeView::StaticClass(), "", "");
    Bytes b = header(24);
    pageRecord(b, 24);
    Record r = beginRecord(b, 24, 0, 0);
    commonPart(b, 24, "Memo1", 0);
    memoData(b, 24);
    endRecord(b, r);
    r = beginRecord(b, 24, 10, 0, "TrgGaugeView");
    commonPart(b, 24, "Gauge1", 0);
    endRecord(b, r, "TrgGaugeView");
    // A dictionary record whose three counts are all zero.
    b.u8(254).i16(-2).i32(0).i32(0).i32(0);
    const std::string stream = b.str();
    // Each proper prefix, from empty up to one byte short.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        TrgReport report;
        load(report, stream.substr(0, length));
        EXPECT_LE(report.Pages.Count(), 1);  // damaged: one empty page; else the stream's
    }
    for (std::size_t at = 0; at < stream.size(); ++at) {
        // Seven replacement values are tried at every byte position.
        for (int value : {0x00, 0x0A, 0x0D, 0x18, 0x7F, 0xFD, 0xFF}) {
            std::string changed = stream;
            changed[at] = static_cast<char>(value);
            TrgReport report;
            load(report, changed);
            // A page record takes more than 40 bytes, which bounds the pages. For example, a
            // 400-byte stream can yield at most 11 pages.
            EXPECT_LE(report.Pages.Count(), static_cast<int>(1 + changed.size() / 40));
        }
    }
}

}  // namespace
}  // namespace orvane
