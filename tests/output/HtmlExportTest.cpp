// HtmlExportTest.cpp: the HTML filter's document, asserted as exact bytes: the frame around the
// table, a row per line, cells with font colour, size and style, escaped texts; picture objects
// as image files beside the document (bitmaps, other pictures as bitmaps, JPEG images as they
// are) and their cells; and a report's finished pages exported into a file.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/expr/EngineErrors.h"
#include "output/TrgHTMExport.h"
#include "platform/image/Picture.h"
#include "tests/output/FinishedPages.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// The exact bytes StartDocument writes before the first row: a UTF-8 head, a white body and the
// opening of the single table.
const std::string kHead =
    "<HTML>\r\n<Head><Meta Charset=\"UTF-8\"></Head>\r\n<Body bgColor=\"#FFFFFF\">\r\n"
    "<Table>\r\n";
// Written by FinishDocument after the last row, closing the table, the body and the document.
const std::string kTail = "</Table>\r\n</Body>\r\n</HTML>\r\n";

// A small picture of `kind` as the bytes of its file.
std::vector<std::uint8_t> pictureFile(image::PictureKind kind) {
    // A 4 by 3 raster in one colour with one pixel set to another, so a conversion that loses
    // pixels would fail the comparison.
    canvas::RasterImage raster(4, 3, 0xFF336699);
    raster.setPixel(0, 0, 0xFFFF0000);
    return image::Picture::fromRaster(raster, kind).bytes();
}

// Turns the bytes into a string so they can be compared with what readFile returns.
std::string bytesOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The document text goes to out_, while OutFileName's folder, directory_, receives the picture
// files written beside it.
class HtmlExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        filter_.OutStream = &out_;
        filter_.OutFileName = (directory_.path() / "report.htm").string();
        filter_.StartPage();
    }
    void TearDown() override { FinalizeEngine(); }

    void add(std::int32_t x, std::int32_t y, const std::string& text) {
        // Each text cell is 100 units wide and 14 high at (x, y); rows come from y in steps of 14,
        // and cells within a row are ordered by x.
        filter_.AddText(canvas::Rect{x, y, x + 100, y + 14}, x, y, text, 0, &memo_);
    }
    // A picture object of 120 x 80 units at (x, y) holding `kind` and `bytes`.
    void addPicture(std::int32_t x, std::int32_t y, TrgPictureKind kind,
                    std::vector<std::uint8_t> bytes) {
        TrgPictureView view;
        view.Left = x;
        view.Top = y;
        view.Width = 120;
        view.Height = 80;
        view.Picture.Kind = kind;
        view.Picture.Bytes = std::move(bytes);
        // AddObject takes the picture view itself rather than a drawn rectangle as AddText does.
        filter_.AddObject(x, y, view);
    }
    // The page's rows; the next page starts empty.
    std::string page() {
        filter_.FinishPage();
        std::string written = out_.str();
        out_.str(std::string());
        filter_.StartPage();
        return written;
    }
    std::string file(const char* name) { return readFile(directory_.path() / name); }

    TemporaryDirectory directory_{"orvane-html-export"};
    TrgHTMExport filter_;
    TrgMemoView memo_;
    std::ostringstream out_;
};

TEST_F(HtmlExportTest, CellsCarryColourSizeAndStyle) {
    const struct {
        std::int32_t size;
        std::uint16_t style;
        std::uint32_t color;
        std::string cell;
    } cases[] = {
        {12, 0, 0x000000, "<td>text</td>"},
        {16, fsBold, 0x0000FF, "<td><Font Color=\"#FF0000\" Size=4><b>text</td>"},
        {16, 0, 0x000000, "<td><Font  Size=4>text</td>"},
        {12, 0, 0xFFFFFF, "<td>text</td>"},    // white: no colour
        {12, 0, 0x1FFFFFFF, "<td>text</td>"},  // no colour
        {12, 0, 0x80000008, "<td>text</td>"},  // window text: black
        {10, fsItalic | fsBold | fsUnderline | fsStrikeOut, 0x563412,
         "<td><Font Color=\"#123456\"><i><b><u>text</td>"},
        {6, 0, 0, "<td><Font  Size=1>text</td>"},
        {9, 0, 0, "<td><Font  Size=2>text</td>"},
        {13, 0, 0, "<td>text</td>"},
        {23, 0, 0, "<td><Font  Size=5>text</td>"},
        {24, 0, 0, "<td><Font  Size=6>text</td>"},
        {35, 0, 0, "<td><Font  Size=6>text</td>"},
        {36, 0, 0, "<td><Font  Size=7>text</td>"},
        {5, 0, 0, "<td><Font  Size=7>text</td>"},
    };
    for (const auto& c : cases) {
        // Font sizes map to HTML sizes by range: 6 gives 1, 9 gives 2, 12 and 13 give none, 16
        // gives 4, 23 gives 5, 24 to 35 give 6 and 36 gives 7.
        memo_.Font.Size = c.size;
        memo_.Font.Style = c.style;
        // Colours are stored with blue in the high byte, so 0x0000FF is written as #FF0000 and
        // 0x563412 as #123456.
        memo_.Font.Color = c.color;
        add(0, 0, "text");
        EXPECT_EQ(page(), "<tr>" + c.cell + "</tr>\r\n") << c.size << " " << c.color;
    }
}

TEST_F(HtmlExportTest, TheDocumentHoldsOneTableOfAllPagesAndEscapesTexts) {
    // StartDocument writes kHead into out_; the rows of both pages follow in one table, and
    // FinishDocument adds kTail.
    filter_.StartDocument();
    // "right" is added before "left", yet the row lists "left" first because cells are sorted by
    // x.
    add(100, 0, "right");
    add(0, 0, "left");
    add(0, 42, "\\{}<>&\";\nПривет 漢字");  // line 3
    filter_.FinishPage();
    filter_.StartPage();
    filter_.KillEmptyLines = false;
    add(0, 14, "second page");  // line 1
    filter_.FinishPage();
    filter_.FinishDocument();
    EXPECT_EQ(out_.str(), kHead +
                              "<tr><td>left</td><td>right</td></tr>\r\n"
                              "<tr><td>\\{}&lt;&gt;&amp;\";\nПривет 漢字</td></tr>\r\n"
                              "<tr></tr>\r\n"
                              "<tr><td>second page</td></tr>\r\n" +
                              kTail);
}

TEST_F(HtmlExportTest, PicturesBecomeFilesBesideTheDocumentAndCells) {
    filter_.ExportPictures = true;
    filter_.StartDocument();
    // Clears the head that StartDocument wrote, so page() returns only the rows.
    out_.str(std::string());
    // A file already named htm0.bmp is overwritten, because the picture count starts at 0 whatever
    // the folder holds.
    std::ofstream(directory_.path() / "htm0.bmp") << "an older file";
    const std::vector<std::uint8_t> bitmap = pictureFile(image::PictureKind::Bitmap);
    const std::vector<std::uint8_t> icon = pictureFile(image::PictureKind::Icon);
    add(0, 0, "text");
    addPicture(10, 0, TrgPictureKind::Bitmap, bitmap);
    addPicture(10, 28, TrgPictureKind::Icon, icon);
    addPicture(10, 42, TrgPictureKind::None, {});                     // empty
    addPicture(10, 42, TrgPictureKind::Bitmap, {'B', 'M', 1, 2, 3});  // not decodable
    // The empty and the undecodable pictures give neither a cell nor a number, and with
    // KillEmptyLines on their line writes no row; only the two usable pictures take the numbers 0
    // and 1.
    EXPECT_EQ(page(),
              "<tr><td>text</td><td><img src=\"htm0.bmp\" width=\"120\" height=\"80\"></td>"
              "</tr>\r\n"
              "<tr><td><img src=\"htm1.bmp\" width=\"120\" height=\"80\"></td></tr>\r\n");
    // A bitmap is written with its own bytes unchanged.
    EXPECT_EQ(file("htm0.bmp"), bytesOf(bitmap));
    // Any other picture is written as a bitmap of the same pixels.
    const std::string written = file("htm1.bmp");
    const image::Picture converted =
        image::Picture::fromBytes(std::vector<std::uint8_t>(written.begin(), written.end()));
    EXPECT_EQ(converted.kind(), image::PictureKind::Bitmap);
    // The icon came back as a bitmap with the same pixels as the decoded icon.
    EXPECT_EQ(converted.raster()->pixels, image::Picture::fromBytes(icon).raster()->pixels);

    // The count goes on through the document: a JPEG image keeps its own bytes.
    const std::vector<std::uint8_t> jpeg = pictureFile(image::PictureKind::Jpeg);
    addPicture(0, 0, TrgPictureKind::Jpeg, jpeg);
    // The next number, 2, follows htm1 from the earlier page, and the extension comes from the
    // picture's kind.
    EXPECT_EQ(page(), "<tr><td><img src=\"htm2.jpg\" width=\"120\" height=\"80\"></td></tr>\r\n");
    EXPECT_EQ(file("htm2.jpg"), bytesOf(jpeg));

    // A new document counts from 0 again.
    filter_.StartDocument();
    out_.str(std::string());
    addPicture(0, 0, TrgPictureKind::Jpeg, jpeg);
    EXPECT_EQ(page(), "<tr><td><img src=\"htm0.jpg\" width=\"120\" height=\"80\"></td></tr>\r\n");
    EXPECT_EQ(file("htm0.jpg"), bytesOf(jpeg));
    // Only these four names exist, so neither the empty nor the undecodable picture left a file.
    EXPECT_EQ(directoryEntries(directory_.path()),
              (std::vector<std::string>{"htm0.bmp", "htm0.jpg", "htm1.bmp", "htm2.jpg"}));

    // A picture below the page's last line fails before its file is written.
    addPicture(0, 3000, TrgPictureKind::Bitmap, bitmap);
    // After htm0.jpg the next name would be htm1.bmp, so its unchanged bytes show that the failing
    // page wrote no picture.
    EXPECT_THROW(filter_.FinishPage(), EListError);
    EXPECT_EQ(file("htm1.bmp"), written);

    // Without ExportPictures pictures are left out.
    filter_.StartPage();
    // StartPage opens a fresh page after the failed FinishPage, and the left-out picture gives no
    // row, so the page writes nothing.
    filter_.ExportPictures = false;
    addPicture(0, 0, TrgPictureKind::Bitmap, bitmap);
    EXPECT_EQ(page(), "");
}

TEST(HtmlExport, AReportsFinishedPagesGoIntoTheDocumentWithItsPictures) {
    ResetEngine();
    TemporaryDirectory directory("orvane-html-export");
    const std::vector<std::uint8_t> bitmap = pictureFile(image::PictureKind::Bitmap);
    const std::vector<std::uint8_t> jpeg = pictureFile(image::PictureKind::Jpeg);
    TrgReport report;
    AddFinishedPages(report, 2);
    for (int i = 0; i < 2; ++i) {
        // The <&> in each text checks escaping along the whole export path.
        AddFinishedText(report, i, 0, 0, "Page " + std::to_string(i + 1) + " <&>", 100);
        // Page 1 gets a bitmap and page 2 a JPEG, so the names htm0.bmp and htm1.jpg show the
        // count running across pages, with the extension taken from the kind.
        AddFinishedPicture(report, i, 200, 0, 120, 80,
                           i == 0 ? TrgPictureKind::Bitmap : TrgPictureKind::Jpeg,
                           i == 0 ? bitmap : jpeg);
    }
    TrgHTMExport filter;
    filter.ShowDialog = false;
    filter.ExportPictures = true;
    const std::string file = (directory.path() / "pages.htm").string();
    // ExportPrepared writes the head, both pages' rows and the tail into pages.htm, and puts the
    // picture files beside it in the same folder.
    ASSERT_TRUE(ExportPrepared(report, filter, file));
    EXPECT_EQ(readFile(file),
              kHead +
                  "<tr><td>Page 1 &lt;&amp;&gt;</td><td><img src=\"htm0.bmp\" width=\"120\" "
                  "height=\"80\"></td></tr>\r\n"
                  "<tr><td>Page 2 &lt;&amp;&gt;</td><td><img src=\"htm1.jpg\" width=\"120\" "
                  "height=\"80\"></td></tr>\r\n" +
                  kTail);
    EXPECT_EQ(readFile(directory.path() / "htm0.bmp"), bytesOf(bitmap));
    EXPECT_EQ(readFile(directory.path() / "htm1.jpg"), bytesOf(jpeg));
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
