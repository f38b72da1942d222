// RtfExportTest.cpp: the RTF filter's documents, asserted as exact bytes: lines as tabbed
// paragraphs and as table rows, the format changes between fragments, pages and empty lines,
// the font and colour tables with their line splitting, escaped text, pictures embedded as
// bitmaps inside metafiles; and a report's finished pages exported into a file.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "output/ExportPictures.h"
#include "output/TrgRTFExport.h"
#include "platform/image/Picture.h"
#include "tests/output/FinishedPages.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

constexpr const char* kHeader = "{\\rtf1\\ansi\r\n\\margl600\\margr600\\margt600\\margb600\r\n";
constexpr const char* kArialBlackTables =
    "{\\fonttbl{\\f0 Arial}}\r\n{\\colortbl;\\red0\\green0\\blue0;}\r\n";
// An A4 sheet, twips.
constexpr const char* kA4Paper = "\\paperw11906\\paperh16838\r\n";

// Bytes as the uppercase hexadecimal digits the document carries.
std::string hexOf(const std::vector<std::uint8_t>& bytes, std::size_t from = 0) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

// An embedded picture's metafile: header and records up to the bitmap, in bytes.
constexpr std::size_t kMetafileHead = 18 + 48 + 28;

// The metafiles of the document's pictures, from their hexadecimal digits.
std::vector<std::vector<std::uint8_t>> embeddedMetafiles(const std::string& document) {
    std::vector<std::vector<std::uint8_t>> metafiles;
    const std::string start = "\\picbpp4\r\n";
    for (std::size_t at = document.find(start); at != std::string::npos;
         at = document.find(start, at)) {
        at += start.size();
        std::vector<std::uint8_t> bytes;
        std::string digits;
        for (; at < document.size() && document[at] != '}'; ++at)
            if (document[at] != '\r' && document[at] != '\n') digits += document[at];
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        metafiles.push_back(std::move(bytes));
    }
    return metafiles;
}

class RtfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        filter_.OutStream = &out_;
        filter_.StartDocument();
        filter_.StartPage();
    }
    void TearDown() override { FinalizeEngine(); }

    // A fragment of a text object set in `font`, whose rectangle runs from x to `right`.
    void add(std::int32_t x, std::int32_t y, const std::string& text, const TrgFont& font,
             std::int32_t right = 0, std::int32_t alignment = kAlignLeft) {
        memo_.Font = font;
        memo_.Alignment = alignment;
        filter_.AddText(canvas::Rect{x, y, right, y + 14}, x, y, text, 0, &memo_);
    }
    // Ends the page and the document: the whole file.
    std::string document() {
        filter_.FinishPage();
        filter_.FinishDocument();
        return out_.str();
    }
    // A picture object at (x, y), 40 x 20, on the current page.
    void addPicture(std::int32_t x, std::int32_t y, TrgPictureKind kind,
                    std::vector<std::uint8_t> bytes) {
        TrgPictureView picture;
        picture.Width = 40;
        picture.Height = 20;
        picture.Picture.Kind = kind;
        picture.Picture.Bytes = std::move(bytes);
        filter_.AddObject(x, y, picture);
    }

    static TrgFont font(const char* name, std::int32_t size, std::uint16_t style = 0,
                        std::uint32_t color = 0) {
        TrgFont font;
        font.Name = name;
        font.Size = size;
        font.Style = style;
        font.Color = color;
        return font;
    }

    TrgRTFExport filter_;
    TrgMemoView memo_;
    std::ostringstream out_;
};

TEST_F(RtfExportTest, ALineIsAParagraphWithATabStopPerFragment) {
    add(0, 0, "text1", font("Arial", 10), 100);
    add(130, 0, "text2", font("Arial", 12, fsBold), 260);  // 130 / (1.3 / 1.3) x 20 twips
    EXPECT_EQ(document(), std::string(kHeader) + kArialBlackTables +
                              "\\pard\\tx0\\tx2600{\\tab\\f0\\fs20\\cf1 text1\\tab\\fs24\\b "
                              "text2\\par}\r\n\\par}");
}

TEST_F(RtfExportTest, ALineIsATableRowWithACellPerFragment) {
    filter_.ConvertToTable = true;
    add(0, 0, "text1", font("Arial", 10), 100);
    add(130, 0, "text2", font("Arial", 12, fsBold), 260);
    EXPECT_EQ(document(), std::string(kHeader) + kArialBlackTables +
                              "\\trowd \\trgaph108\\trleft0\\cellx2600\\cellx5200 \\pard \\intbl "
                              "{\\f0\\fs20\\cf1 text1}\\cell {\\f0\\fs24\\b\\cf1 text2}\\cell "
                              "\\pard \\intbl \\row\r\n\\pard\r\n\\par}");
}

TEST_F(RtfExportTest, ARightAlignedCellSpansItsObjectAndNoCellIsEmpty) {
    filter_.ConvertToTable = true;
    const TrgFont arial = font("Arial", 10);
    // Right-aligned text stands at its object's right edge; its cell starts at the left edge.
    add(0, 0, "Invoice", arial, 100);
    add(400, 0, "No. 1", arial, 700, kAlignRight);
    add(500, 14, "Total due", arial, 700, kAlignRight);
    // Two texts at one place still get a cell each.
    add(0, 28, "a", arial, 50);
    add(0, 28, "b", arial, 50);
    EXPECT_EQ(document(), std::string(kHeader) + kArialBlackTables +
                              "\\trowd \\trgaph108\\trleft0\\cellx8000\\cellx14000 \\pard "
                              "\\intbl {\\f0\\fs20\\cf1 Invoice}\\cell {\\f0\\fs20\\cf1 No. "
                              "1}\\cell \\pard \\intbl \\row\r\n"
                              "\\trowd \\trgaph108\\trleft10000\\cellx14000 \\pard \\intbl "
                              "{\\f0\\fs20\\cf1 Total due}\\cell \\pard \\intbl \\row\r\n"
                              "\\trowd \\trgaph108\\trleft0\\cellx1\\cellx1000 \\pard \\intbl "
                              "{\\f0\\fs20\\cf1 b}\\cell {\\f0\\fs20\\cf1 a}\\cell \\pard "
                              "\\intbl \\row\r\n\\pard\r\n\\par}");
}

TEST_F(RtfExportTest, FragmentsStateOnlyWhatChangesAndWhiteIsWrittenAsBlack) {
    filter_.ScaleX = 2.6;  // twips = x / 0.5 x 20
    add(0, 0, "A", font("Arial", 10, fsBold, 0xFFFFFF));
    // Plain after bold: nothing switches bold off, the paragraph stays bold.
    add(65, 0, "B", font("Arial", 10));
    // Right-aligned: the stop is a right tab at the object's right edge.
    add(100, 0, "C", font("Courier New", 10, fsItalic, 0x0000FF), 130, kAlignRight);
    EXPECT_EQ(document(), std::string(kHeader) +
                              "{\\fonttbl{\\f0 Arial}{\\f1 Courier New}}\r\n"
                              "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                              "\\pard\\tx0\\tx2600\\tqr\\tx5200{\\tab\\f0\\fs20\\b\\cf1 A\\tab "
                              "B\\tab\\f1\\i\\cf2 C\\par}\r\n\\par}");
}

TEST_F(RtfExportTest, PagesAreSeparatedByOnePageBreakAndEmptyLinesKeptOnRequest) {
    const TrgFont arial = font("Arial", 10);
    add(0, 0, "one", arial);
    filter_.FinishPage();
    filter_.StartPage();
    filter_.KillEmptyLines = false;
    add(0, 0, "two", arial);
    add(0, 28, "three", arial);  // line 2
    EXPECT_EQ(document(), std::string(kHeader) + kArialBlackTables +
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 one\\par}\r\n"
                              "\\page\r\n"
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 two\\par}\r\n"
                              "{\\pard \\par}\r\n"
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 three\\par}\r\n"
                              "\\par}");

    // Without page breaks and with empty lines dropped.
    out_.str("");
    filter_.PageBreaks = false;
    filter_.KillEmptyLines = true;
    filter_.StartDocument();
    filter_.StartPage();
    add(0, 0, "one", arial);
    filter_.FinishPage();
    filter_.StartPage();
    add(0, 28, "three", arial);
    EXPECT_EQ(document(), std::string(kHeader) + kArialBlackTables +
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 one\\par}\r\n"
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 three\\par}\r\n"
                              "\\par}");
}

TEST_F(RtfExportTest, TableLinesAreSplitBeforeTheyPass254Characters) {
    // "{\fonttbl" is 9 characters and each entry "{\fN name}" 6 + the name: six names of 30
    // make 225, a seventh of 23 fills the line to exactly 254, the eighth starts a new line.
    const std::string thirty(30, 'x');
    const std::vector<std::string> names = {thirty + "",
                                            std::string(29, 'x') + "1",
                                            std::string(29, 'x') + "2",
                                            std::string(29, 'x') + "3",
                                            std::string(29, 'x') + "4",
                                            std::string(29, 'x') + "5",
                                            std::string(23, 'y'),
                                            "Z"};
    for (std::size_t i = 0; i < names.size(); ++i)
        add(0, static_cast<std::int32_t>(14 * i), "t", font(names[i].c_str(), 10));
    const std::string file = document();
    std::string table = "{\\fonttbl";
    for (std::size_t i = 0; i < 7; ++i) table += "{\\f" + std::to_string(i) + " " + names[i] + "}";
    ASSERT_EQ(table.size(), 254u);
    table += "\r\n{\\f7 Z}}\r\n";
    EXPECT_EQ(file.substr(std::string(kHeader).size(), table.size()), table);
}

TEST_F(RtfExportTest, TextAndFontNamesAreEscaped) {
    add(0, 0, "a\\b{c}<>&\"\tПривет 漢字 😀", font("My{Font}\\", 10));
    EXPECT_EQ(document(), std::string(kHeader) +
                              "{\\fonttbl{\\f0 My\\{Font\\}\\\\}}\r\n"
                              "{\\colortbl;\\red0\\green0\\blue0;}\r\n"
                              "\\pard\\tx0{\\tab\\f0\\fs20\\cf1 a\\\\b\\{c\\}<>&\"\\'09"
                              "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? "
                              "\\u28450?\\u23383? \\u-10179?\\u-8704?\\par}\r\n\\par}");
}

TEST_F(RtfExportTest, PicturesAreEmbeddedAsBitmapsInsideMetafiles) {
    filter_.ExportBitmaps = true;
    // 3 x 2 pixels: rows of 12 bytes, a bitmap of 54 + 24 = 78 bytes; 64 after the file header
    // make exactly one line of digits.
    canvas::RasterImage raster(3, 2);
    raster.setPixel(0, 0, 0xFFFF0000);
    raster.setPixel(2, 1, 0xFF0000FF);
    const image::Picture bitmap = image::Picture::fromRaster(raster, image::PictureKind::Bitmap);
    ASSERT_EQ(bitmap.bytes().size(), 78u);
    addPicture(130, 26, TrgPictureKind::Bitmap, bitmap.bytes());
    // A JPEG image goes in as the bitmap it decodes to: 5 x 3 pixels, 102 bytes, 88 after the
    // header, a full line and a shorter one.
    const image::Picture jpeg =
        image::Picture::fromRaster(canvas::RasterImage(5, 3), image::PictureKind::Jpeg);
    const std::vector<std::uint8_t> jpegAsBitmap = BitmapFileOf(jpeg);
    ASSERT_EQ(jpegAsBitmap.size(), 102u);
    addPicture(0, 0, TrgPictureKind::Jpeg, jpeg.bytes());
    // Left out: an empty picture and one that cannot be decoded.
    addPicture(0, 0, TrgPictureKind::None, {});
    addPicture(0, 0, TrgPictureKind::Bitmap, {'B', 'M', 1, 2, 3});

    const std::string records = "050000000b0200000000050000000c02";
    const std::string colours = "05000000090200000000050000000102ffffff000400000007010300";
    const std::string file = document();
    EXPECT_EQ(file,
              std::string(kHeader) + "{\\fonttbl}\r\n{\\colortbl;}\r\n" +
                  "\\pard\\phmrg\\posx2600\\posy400\\absh400\\absw800"
                  "{\\pict\\wmetafile8\\picw1059\\pich529 \\picbmp\\picbpp4\r\n"
                  // R = 78 / 2 + 7 = 46 words (0x2E), the metafile 46 + 36 = 82 (0x52); 2 high,
                  // 3 wide.
                  "01000900000352000000"
                  "00002E0000000000" +
                  records + "02000300" + colours +
                  "2E000000"
                  "430f2000cc000000"
                  "02000300"
                  "00000000"
                  "02000300"
                  "00000000\r\n" +
                  hexOf(bitmap.bytes(), 14) + "\r\n030000000000}\\par\r\n" +
                  "\\pard\\phmrg\\posx0\\posy0\\absh400\\absw800"
                  "{\\pict\\wmetafile8\\picw1059\\pich529 \\picbmp\\picbpp4\r\n"
                  // R = 102 / 2 + 7 = 58 words (0x3A), the metafile 94 (0x5E); 3 high, 5 wide.
                  "0100090000035E000000"
                  "00003A0000000000" +
                  records + "03000500" + colours +
                  "3A000000"
                  "430f2000cc000000"
                  "03000500"
                  "00000000"
                  "03000500"
                  "00000000\r\n" +
                  hexOf(jpegAsBitmap, 14).substr(0, 128) + "\r\n" +
                  hexOf(jpegAsBitmap, 14).substr(128) + "030000000000}\\par\r\n" + "\\par}");

    // Each picture is a metafile holding the bitmap after its file header, and it plays back
    // as the picture's own pixels.
    const std::vector<std::vector<std::uint8_t>> metafiles = embeddedMetafiles(file);
    ASSERT_EQ(metafiles.size(), 2u);
    const struct {
        const std::vector<std::uint8_t>& bitmapFile;
        const canvas::RasterImage& pixels;
    } expected[] = {{bitmap.bytes(), raster}, {jpegAsBitmap, *jpeg.raster()}};
    for (std::size_t i = 0; i < metafiles.size(); ++i) {
        const std::vector<std::uint8_t>& metafile = metafiles[i];
        const std::vector<std::uint8_t>& bitmapFile = expected[i].bitmapFile;
        ASSERT_EQ(metafile.size(), kMetafileHead + bitmapFile.size() - 14 + 6);
        EXPECT_TRUE(std::equal(bitmapFile.begin() + 14, bitmapFile.end(),
                               metafile.begin() + kMetafileHead));
        const image::Picture played = image::Picture::fromBytes(metafile);
        ASSERT_EQ(played.kind(), image::PictureKind::Metafile);
        const image::Picture drawn = image::Picture::fromBytes(BitmapFileOf(played));
        EXPECT_EQ(drawn.raster()->pixels, expected[i].pixels.pixels) << i;
    }
}

TEST_F(RtfExportTest, PicturesAreLeftOutUnlessAsked) {
    addPicture(
        0, 0, TrgPictureKind::Bitmap,
        image::Picture::fromRaster(canvas::RasterImage(3, 2), image::PictureKind::Bitmap).bytes());
    EXPECT_EQ(document(), std::string(kHeader) + "{\\fonttbl}\r\n{\\colortbl;}\r\n\\par}");
}

// Two finished pages: a heading and a Cyrillic line, then a picture and a line in bold.
void addSamplePages(TrgReport& report) {
    AddFinishedPages(report, 2);
    AddFinishedText(report, 0, 0, 0, "Orders {2024}", 200, fsBold);
    AddFinishedText(report, 0, 0, 28, "Привет");
    AddFinishedPicture(report, 1, 0, 0, 40, 20, TrgPictureKind::Bitmap,
                       image::Picture::fromRaster(canvas::RasterImage(3, 2, 0xFF3366CC),
                                                  image::PictureKind::Bitmap)
                           .bytes());
    AddFinishedText(report, 1, 0, 56, "Total", 200, fsBold);
    // Past the A4 sheet's right margin at ScaleX 1.3: its tab stop stays within the margin.
    AddFinishedText(report, 1, 600, 84, "Far");
}

TEST(RtfExport, AReportsFinishedPagesGoIntoTheFile) {
    ResetEngine();
    TemporaryDirectory directory("orvane-rtf-export");
    TrgReport report;
    addSamplePages(report);
    TrgRTFExport filter;
    ASSERT_EQ(ExportFilters().size(), 1u);
    EXPECT_EQ(ExportFilters()[0].Description, "Rich Text file (*.rtf)");
    EXPECT_EQ(ExportFilters()[0].Mask, "*.rtf");
    filter.ShowDialog = false;
    filter.ExportBitmaps = true;
    const std::string file = (directory.path() / "pages.rtf").string();
    ASSERT_TRUE(ExportPrepared(report, filter, file));
    // Texts start 2 units into their objects (40 twips); the picture comes first on its page.
    // The document takes the first page's paper, and "Far" (602 units: 12040 twips) is held
    // at the right margin (11906 - 2 x 600).
    EXPECT_EQ(readFile(file),
              std::string(kHeader) + kArialBlackTables + kA4Paper +
                  "\\pard\\tx40{\\tab\\f0\\fs20\\b\\cf1 Orders \\{2024\\}\\par}\r\n"
                  "\\pard\\tx40{\\tab\\f0\\fs20\\cf1 "
                  "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090?\\par}\r\n"
                  "\\page\r\n"
                  "\\pard\\phmrg\\posx0\\posy0\\absh400\\absw800"
                  "{\\pict\\wmetafile8\\picw1059\\pich529 \\picbmp\\picbpp4\r\n"
                  "0100090000035200000000002E0000000000050000000b0200000000050000000c02"
                  "02000300"
                  "05000000090200000000050000000102ffffff0004000000070103002E000000"
                  "430f2000cc000000"
                  "02000300"
                  "00000000"
                  "02000300"
                  "00000000\r\n"
                  "280000000300000002000000010018000000000018000000C40E0000C40E0000"
                  "0000000000000000CC6633CC6633CC6633000000CC6633CC6633CC6633000000\r\n"
                  "030000000000}\\par\r\n"
                  "\\pard\\tx40{\\tab\\f0\\fs20\\b\\cf1 Total\\par}\r\n"
                  "\\pard\\tx10706{\\tab\\f0\\fs20\\cf1 Far\\par}\r\n"
                  "\\par}");
    FinalizeEngine();
}

}  // namespace
}  // namespace orvane::testing
