// TrgEMFPagesTest.cpp: the store of finished pages: entries, prepared report files in their
// three layouts (each made byte by byte by a small writer here), materialising, drawing with
// and without kept objects, hit testing, and the frames and fills objects draw on a page.
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "tests/engine/core/CleanEngineTest.h"
#include "tests/platform/image/ImageTestSupport.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QImage>

#include <sstream>

namespace orvane::testing {
namespace {

using image::testing::rgbAt;
using image::testing::whiteImage;
using image::testing::WmfWriter;
using ::testing::HasSubstr;

// Engine colours keep red in the lowest byte, so kBlue = 0xFF0000 is drawn as the RRGGBB pixel
// "0000ff".
constexpr std::uint32_t kRed = 0x0000FF;  // engine colours: red in the lowest byte
constexpr std::uint32_t kBlue = 0xFF0000;

// Builds a positioned memo whose single work line is its own name. Materialised objects and click
// handlers can then identify it by that name.
std::unique_ptr<TrgMemoView> memoAt(const std::string& name, int left, int top, int width,
                                    int height) {
    auto memo = std::make_unique<TrgMemoView>();
    memo->SetName(name);
    memo->Left = left;
    memo->Top = top;
    memo->Width = width;
    memo->Height = height;
    memo->WorkLines = {name};
    return memo;
}

// A page record of `view` in a fresh page stream.
std::string pageStreamOf(std::initializer_list<TrgView*> views) {
    // Each stream starts with the single byte that a page without objects stores on its own. One
    // record per view is appended after it, in the order given.
    std::string stream(1, '\x18');
    for (TrgView* view : views) AppendPageRecord(stream, *view);
    return stream;
}

// "RRGGBB" of a pixel of an image drawn by a QtCanvas.
std::string colourAt(const QImage& image, int x, int y) { return rgbAt(image, x, y).substr(1); }

class TrgEMFPagesTest : public CleanEngineTest {
protected:
    // A store of three finished pages: A4 portrait with two text objects, A4 landscape with
    // none, and a custom 150 x 200 mm page with margins.
    void fillThreePages(TrgReport& report) {
        TrgPage& portrait = report.Pages.Add();
        TrgPage& landscape = report.Pages.Add();
        landscape.ChangePaper(9, 2100, 2970, -1, 1);
        TrgPage& custom = report.Pages.Add();
        custom.ChangePaper(kCustomPaperCode, 1500, 2000, -1, 0);
        custom.Margins = {10, 20, 30, 40};
        custom.UseMargins = 0;
        for (TrgPage* page : {&portrait, &landscape, &custom}) report.EMFPages.Add(*page);
        auto a = memoAt("Title", 10, 10, 200, 20);
        auto b = memoAt("Total", 10, 40, 200, 20);
        report.EMFPages[0].Stream = pageStreamOf({a.get(), b.get()});
    }

    TemporaryDirectory directory_{"orvane-prepared"};
};

// Loading a prepared file clears CanRebuild. Saving the loaded pages again reproduces the file
// exactly. Materialising with KeepObjects gives the two memos in record order, each with its work
// lines.
TEST_F(TrgEMFPagesTest, SavedAndLoadedPagesKeepFormatsAndStreams) {
    TrgReport report;
    fillThreePages(report);
    const std::string fileName = (directory_.path() / "three.rgp").string();
    report.SavePreparedFile(fileName);

    TrgReport loaded;
    loaded.CanRebuild = true;
    loaded.LoadPreparedFile(fileName);
    EXPECT_FALSE(loaded.CanRebuild);
    ASSERT_EQ(loaded.EMFPages.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TrgPreparedPage& a = report.EMFPages[i];
        const TrgPreparedPage& b = loaded.EMFPages[i];
        EXPECT_EQ(b.PaperSize, a.PaperSize);
        EXPECT_EQ(b.PaperWidth, a.PaperWidth);
        EXPECT_EQ(b.PaperHeight, a.PaperHeight);
        EXPECT_EQ(b.Orientation, a.Orientation);
        EXPECT_EQ(b.PaperBin, a.PaperBin);
        EXPECT_EQ(b.UseMargins, a.UseMargins);
        EXPECT_EQ(b.Margins, a.Margins);
        EXPECT_EQ(b.Metrics.SheetWidth, a.Metrics.SheetWidth);
        EXPECT_EQ(b.Stream, a.Stream);
    }
    EXPECT_EQ(loaded.EMFPages[1].Orientation, 1);
    EXPECT_EQ(loaded.EMFPages[2].Margins, (TrgMargins{10, 20, 30, 40}));
    EXPECT_EQ(loaded.EMFPages[1].Stream, "\x18");  // a page without objects

    // Written again, the file is the same byte for byte.
    const std::string again = (directory_.path() / "again.rgp").string();
    loaded.SavePreparedFile(again);
    EXPECT_EQ(readFile(again), readFile(fileName));

    loaded.EMFPages[0].KeepObjects = true;
    loaded.EMFPages.MaterializePage(0);
    ASSERT_EQ(loaded.EMFPages[0].Page->Objects.Count(), 2);
    EXPECT_EQ(loaded.EMFPages[0].Page->Objects[1].Memo, std::vector<std::string>{"Total"});
}

// The page record here holds the paper fields and then the page stream, but no bin and no margins.
// Loading fills in bin -1 and zero margins, and it computes the sheet metrics from the paper size.
TEST_F(TrgEMFPagesTest, FileWithoutVersionByteHasNoBinsOrMargins) {
    auto memo = memoAt("Only", 5, 5, 50, 10);
    const std::string pageStream = pageStreamOf({memo.get()});
    TrgStreamWriter file;
    file.WriteByte(0);  // the compression flag: there is no version byte
    file.WriteString("Virtual printer");
    file.WriteI32(1);
    // The placeholder is filled by PatchEndOffset once the whole record is written, so it points
    // at the end of this page.
    const std::uint64_t next = file.WritePlaceholderI32();
    file.WriteU16(9);
    file.WriteI32(2100);
    file.WriteI32(2970);
    file.WriteByte(0);
    file.WriteByte(1);  // UseMargins
    file.WriteBytes(pageStream);
    file.PatchEndOffset(next);

    TrgReport report;
    std::istringstream in(file.Bytes());
    report.EMFPages.LoadFromStream(in);
    ASSERT_EQ(report.EMFPages.Count(), 1);
    const TrgPreparedPage& page = report.EMFPages[0];
    EXPECT_EQ(page.PaperBin, -1);
    EXPECT_EQ(page.Margins, TrgMargins{});
    EXPECT_TRUE(page.UseMargins);
    EXPECT_EQ(page.Stream, pageStream);
    EXPECT_GT(page.Metrics.SheetWidth, 0);
}

// In the oldest layout the page stream is a bare metafile. Materialising wraps it in one metafile
// picture that covers the whole sheet, and drawing it colours the middle of the image blue.
TEST_F(TrgEMFPagesTest, OldestLayoutPageBecomesOneMetafilePicture) {
    // A placeable metafile that fills its whole box with blue.
    const std::vector<std::uint8_t> metafile =
        WmfWriter(true, 0, 0, 1000, 1000, 1000)
            .record(0x02FC, {0, 0x0000, 0x00FF, 0})  // CreateBrushIndirect: solid blue
            .record(0x012D, {0})                     // SelectObject
            .record(0x0041B, {1000, 1000, 0, 0})     // Rectangle
            .finish();
    TrgStreamWriter file;
    file.WriteBytes(std::string("Virtual printer\0", 16));  // a string list in the old form
    file.WriteI32(1);
    const std::uint64_t next = file.WritePlaceholderI32();
    file.WriteU16(9);
    file.WriteI32(2100);
    file.WriteI32(2970);
    file.WriteByte(0);
    file.WriteByte(1);
    file.WriteBytes(
        std::string_view(reinterpret_cast<const char*>(metafile.data()), metafile.size()));
    file.PatchEndOffset(next);

    TrgReport report;
    std::istringstream in(file.Bytes());
    report.EMFPages.LoadFromStream(in);
    ASSERT_EQ(report.EMFPages.Count(), 1);
    TrgPreparedPage& page = report.EMFPages[0];
    EXPECT_EQ(page.PaperBin, -1);
    report.EMFPages.MaterializePage(0);
    ASSERT_EQ(page.Page->Objects.Count(), 1);
    auto* picture = dynamic_cast<TrgPictureView*>(&page.Page->Objects[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture.Kind, TrgPictureKind::Metafile);
    EXPECT_EQ(picture->Picture.Bytes, metafile);
    EXPECT_EQ(picture->Width, page.Metrics.SheetWidth);
    EXPECT_EQ(picture->Height, page.Metrics.SheetHeight);

    QImage image = whiteImage(210, 297);
    {
        canvas::QtCanvas canvas(image);
        // KeepObjects is set so that DrawPage draws the materialised picture and keeps it.
        page.KeepObjects = true;
        report.EMFPages.DrawPage(0, canvas, canvas::Rect{0, 0, 210, 297});
    }
    EXPECT_EQ(colourAt(image, 100, 100), "0000ff");
}

// Each damaged copy must throw EStreamError with the given text, and an empty expected text
// matches any message. Pages read before the damage stay in the store.
TEST_F(TrgEMFPagesTest, DamagedAndCompressedFilesFailClearly) {
    TrgReport source;
    fillThreePages(source);
    std::ostringstream saved;
    source.EMFPages.SaveToStream(saved);
    const std::string good = saved.str();

    // Where the first page record starts: after the version, the flag, the printer name and
    // the page count.
    TrgStreamWriter header;
    header.WriteByte(24);
    header.WriteByte(0);
    const TrgPrinter& printer = Engine().GlobalPrinter();
    header.WriteString(printer.PrinterNames[static_cast<std::size_t>(printer.CurrentPrinter)]);
    // The page count takes four bytes, so the first page record starts four bytes after the
    // printer name.
    const std::size_t firstRecord = header.Bytes().size() + 4;
    // A header that claims a huge page count but ends right after it.
    header.WriteI32(0x7FFFFFFF);

    std::string compressed = good;
    // Index 1 holds the compression flag, right after the version byte.
    compressed[1] = 1;
    std::string badOffset = good;
    // Offset + 3 is the highest byte of the first page's 32-bit next offset.
    badOffset[firstRecord + 3] = 0x7F;  // the first page's next offset points far beyond the end
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
        int pagesKept;
    } cases[] = {
        {"compressed", compressed, "Compressed prepared report files cannot be read", 0},
        {"truncated in the last page", good.substr(0, good.size() - 3), "", 2},
        {"page count beyond the file", header.Bytes(), "Invalid page count", 0},
        {"next offset outside", badOffset, "ends outside the file", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrgReport report;
        std::istringstream in(c.bytes);
        try {
            report.EMFPages.LoadFromStream(in);
            ADD_FAILURE() << "accepted";
        } catch (const EStreamError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        EXPECT_EQ(report.EMFPages.Count(), c.pagesKept);
    }
}

// An index beyond the end (5 with three entries) appends the new entry at position 3 with an empty
// page stream. Index 0 inserts at the front. Deleting an index equal to the count throws
// EListError.
TEST_F(TrgEMFPagesTest, InsertPastTheEndAppends) {
    TrgReport report;
    fillThreePages(report);
    TrgPage& other = report.Pages.Add();
    other.ChangePaper(kCustomPaperCode, 1000, 1000, -1, 0);
    report.EMFPages.Insert(5, other);
    ASSERT_EQ(report.EMFPages.Count(), 4);
    EXPECT_EQ(report.EMFPages[3].PaperWidth, 1000);
    EXPECT_EQ(report.EMFPages[3].Stream, "\x18");
    report.EMFPages.Insert(0, other);
    EXPECT_EQ(report.EMFPages[0].PaperWidth, 1000);
    report.EMFPages.Delete(0);
    EXPECT_EQ(report.EMFPages.Count(), 4);
    EXPECT_THROW(report.EMFPages.Delete(4), EListError);
}

// A preview takes a report's pages by exchanging stores; a click on a taken page still goes to
// the report that owns the store it sits in.
TEST_F(TrgEMFPagesTest, SwapExchangesEntriesAndKeepsEachOwner) {
    TrgReport report;
    fillThreePages(report);
    TrgReport other;
    TrgEMFPages held(other);
    held.Swap(report.EMFPages);
    EXPECT_EQ(report.EMFPages.Count(), 0);
    ASSERT_EQ(held.Count(), 3);
    EXPECT_EQ(held[2].PaperWidth, 1500);

    std::string clicked;
    other.OnObjectClick = [&](TrgView& view) { clicked = view.Name(); };
    std::int32_t cursor = 0;
    held[0].UseMargins = true;
    EXPECT_TRUE(held.HitObject(0, {20, 45}, cursor, true));
    EXPECT_EQ(clicked, "Total");

    // Swapping back returns the three entries and leaves held empty.
    report.EMFPages.Swap(held);
    EXPECT_EQ(held.Count(), 0);
    EXPECT_EQ(report.EMFPages.Count(), 3);
}

// With KeepObjects false, the materialised page is released after drawing, and the pixel inside
// the box stays white. With KeepObjects true, DrawPage materialises the page itself, the red fill
// appears, and a later draw reuses the same TrgPage. PrintMode is false after drawing.
TEST_F(TrgEMFPagesTest, DrawingReleasesOrKeepsTheLiveObjects) {
    TrgReport report;
    TrgPage& design = report.Pages.Add();
    report.EMFPages.Add(design);
    auto box = memoAt("Box", 100, 100, 200, 100);
    box->FillColor = kRed;
    report.EMFPages[0].Stream = pageStreamOf({box.get()});
    TrgPreparedPage& page = report.EMFPages[0];
    const canvas::Rect sheet{0, 0, page.Metrics.SheetWidth, page.Metrics.SheetHeight};

    QImage image = whiteImage(sheet.right, sheet.bottom);
    {
        canvas::QtCanvas canvas(image);
        report.EMFPages.MaterializePage(0);
        report.EMFPages.DrawPage(0, canvas, sheet);  // KeepObjects false
    }
    EXPECT_EQ(page.Page, nullptr);
    EXPECT_EQ(colourAt(image, 150, 150), "ffffff");

    page.KeepObjects = true;
    {
        canvas::QtCanvas canvas(image);
        report.EMFPages.DrawPage(0, canvas, sheet);
    }
    ASSERT_NE(page.Page, nullptr);
    const TrgPage* live = page.Page.get();
    EXPECT_EQ(colourAt(image, 150, 150), "ff0000");
    {
        canvas::QtCanvas canvas(image);
        report.EMFPages.DrawPage(0, canvas, sheet);
    }
    EXPECT_EQ(page.Page.get(), live);
    EXPECT_FALSE(Engine().PrintMode);
}

// With no OnObjectClick handler a hit returns false. Where objects overlap, the one recorded later
// wins at (60, 60), while (20, 20) lies only inside Under and (400, 400) inside neither. With the
// last argument false, the mouse-over handler's shape is passed back through cursor.
TEST_F(TrgEMFPagesTest, HitObjectFindsTheLaterOfOverlappingObjects) {
    TrgReport report;
    TrgPage& design = report.Pages.Add();
    report.EMFPages.Add(design);
    report.EMFPages[0].UseMargins = true;
    auto under = memoAt("Under", 10, 10, 100, 100);
    auto over = memoAt("Over", 50, 50, 100, 100);
    report.EMFPages[0].Stream = pageStreamOf({under.get(), over.get()});

    std::string clicked;
    std::int32_t cursor = 0;
    EXPECT_FALSE(report.EMFPages.HitObject(0, {60, 60}, cursor, true));  // nobody listens
    report.OnObjectClick = [&](TrgView& view) { clicked = view.Name(); };
    EXPECT_TRUE(report.EMFPages.HitObject(0, {60, 60}, cursor, true));
    EXPECT_EQ(clicked, "Over");
    EXPECT_TRUE(report.EMFPages.HitObject(0, {20, 20}, cursor, true));
    EXPECT_EQ(clicked, "Under");
    EXPECT_FALSE(report.EMFPages.HitObject(0, {400, 400}, cursor, true));
    report.OnMouseOverObject = [](TrgView&, std::int32_t& shape) { shape = 7; };
    EXPECT_TRUE(report.EMFPages.HitObject(0, {60, 60}, cursor, false));
    EXPECT_EQ(cursor, 7);
}

// Frames and fills on a finished page, checked on the pixels drawn at scale 1.
TEST_F(TrgEMFPagesTest, FramesAndFillsLandOnTheirPixels) {
    struct Case {
        const char* name;
        std::uint16_t style;
        float width;
        std::uint32_t fill;
        // (x, y, colour) the frame's right edge at x = 200 must show.
        std::vector<std::tuple<int, int, const char*>> pixels;
    };
    const Case cases[] = {
        {"solid, transparent fill",
         psSolid,
         1.0f,
         kNoColor,
         {{200, 150, "000000"}, {150, 150, "ffffff"}, {201, 150, "ffffff"}}},
        {"solid, red fill",
         psSolid,
         1.0f,
         kRed,
         {{150, 150, "ff0000"}, {200, 150, "000000"}, {100, 150, "000000"}}},
        {"thick solid",
         psSolid,
         3.0f,
         kNoColor,
         {{199, 150, "000000"}, {200, 150, "000000"}, {201, 150, "000000"}, {202, 150, "ffffff"}}},
        {"double, blue fill",
         psDouble,
         1.0f,
         kBlue,
         {{199, 150, "000000"}, {200, 150, "0000ff"}, {201, 150, "000000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrgReport report;
        report.EMFPages.Add(report.Pages.Add());
        TrgPictureView box;  // an empty picture draws its fill and frame only
        box.Left = 100;
        box.Top = 100;
        box.Width = 100;
        box.Height = 100;
        box.FrameTyp = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom;
        box.FrameStyle = c.style;
        box.FrameWidth = c.width;
        box.FillColor = c.fill;
        report.EMFPages[0].Stream = pageStreamOf({&box});
        TrgPreparedPage& page = report.EMFPages[0];
        page.KeepObjects = true;
        // The image is exactly the sheet size, so page units map one to one onto pixels.
        QImage image = whiteImage(page.Metrics.SheetWidth, page.Metrics.SheetHeight);
        {
            canvas::QtCanvas canvas(image);
            report.EMFPages.DrawPage(0, canvas, canvas::Rect{0, 0, image.width(), image.height()});
        }
        for (const auto& [x, y, colour] : c.pixels)
            EXPECT_EQ(colourAt(image, x, y), colour) << "at " << x << "," << y;
    }
}

// Inputs the prepared file fuzzer found: each loads (or fails with a stream error), draws every
// page it read on a recording and saves again, within the time limit.
TEST_F(TrgEMFPagesTest, FuzzerFindingsLoadDrawAndSaveSafely) {
    replayFixtureFiles("prepared-file", std::chrono::seconds(20), [](const std::string& bytes) {
        TrgReport report;
        std::istringstream in(bytes);
        try {
            report.EMFPages.LoadFromStream(in);
        } catch (const EStreamError&) {}
        for (int i = 0; i < report.EMFPages.Count(); ++i) {
            // Setting KeepObjects makes DrawPage materialise each page's objects from the loaded
            // bytes.
            report.EMFPages[i].KeepObjects = true;
            canvas::RecordingCanvas canvas(canvas::Size{200, 280});
            try {
                report.EMFPages.DrawPage(i, canvas, canvas::Rect{0, 0, 200, 280});
            } catch (const EngineError&) {}
        }
        std::ostringstream saved;
        report.EMFPages.SaveToStream(saved);
    });
}

}  // namespace
}  // namespace orvane::testing
