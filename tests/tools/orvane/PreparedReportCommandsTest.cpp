// `orvane export` and `orvane dump` of prepared reports: a three-page report written here
// (A4 portrait, A5 landscape, a custom 100 x 50 mm sheet; filled and framed pictures and a
// text object on them) comes out as a PDF whose pages have those sizes and whose text is
// text, as PNG pictures whose fills and frames sit where the sheet puts them at the
// resolution asked for, as well-formed SVG drawings, and as JSON; --pages picks and orders the
// pages; every error leaves no output file behind.
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPrinter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PdfInspection.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/orvane/ToolCommandTest.h"
#include "tools/orvane/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// Engine colours put red in the lowest byte, so the pixel and SVG checks below, which read colours
// as #rrggbb, see kRed as #ff0000, kBlue as #0000ff and kGreen as #00c000.
constexpr std::uint32_t kRed = 0x0000FF;  // engine colours: red in the lowest byte
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00C000;

// One page of the sample: its paper as the sheet lies, and its picture objects.
struct SamplePage {
    // code is the paper code the page is built with. A4 being 2100 by 2970 matches the "A4 210 x
    // 297 mm" of the printers' paper list, so width and height are in tenths of a millimetre.
    std::int32_t code, width, height;
    std::uint8_t orientation;
};
// The three pages, in this order, drive every expected size below: for example, A4 at 72 points
// per inch is 210/25.4*72 ≈ 595.3 by 841.9, the 595 x 842 the PDF test expects.
constexpr SamplePage kSamplePages[] = {
    {9, 2100, 2970, kPortrait},    // A4
    {11, 2100, 1480, kLandscape},  // A5 laid down
    {kCustomPaperCode, 1000, 500, kPortrait},
};

// Returns the picture on the heap so that callers can set more fields, such as the frame, before
// passing *picture to AppendPageRecord.
std::unique_ptr<TrgPictureView> pictureAt(const char* name, int left, int top, int width,
                                          int height, std::uint32_t fill) {
    auto picture = std::make_unique<TrgPictureView>();
    picture->SetName(name);
    picture->Left = left;
    picture->Top = top;
    picture->Width = width;
    picture->Height = height;
    picture->FillColor = fill;
    return picture;
}

// Fixture for the export and dump commands. run and path come from ToolCommandTest, and every file
// the tests write or expect lies in directory_, so a directory listing shows exactly what a
// command produced.
class PreparedReportCommands : public ToolCommandTest {
protected:
    PreparedReportCommands() : ToolCommandTest("orvane-export") {}

    // The sample: page 1 a red picture framed in blue (all four sides, 1 unit) and a text
    // object; page 2 a blue picture; page 3 one green picture over the whole sheet. With
    // `damageSecondPage` the second page's stream ends inside its first record.
    std::string writeSample(const std::string& name, bool damageSecondPage = false) {
        TrgReport report;
        TrgEMFPages& pages = report.EMFPages;
        // Inserting at Count() appends, so page i of the report is kSamplePages[i]; every page
        // number in the tests relies on this order.
        for (const SamplePage& sample : kSamplePages) {
            TrgPage page(sample.code, sample.width, sample.height, -1, sample.orientation);
            pages.Insert(pages.Count(), page);
        }
        auto framed = pictureAt("Framed", 100, 100, 200, 100, kRed);
        // FrameTyp 15 with a blue FrameColor gives the frame that the PNG test finds at both the
        // left and the right edge of the red fill.
        framed->FrameTyp = 15;
        framed->FrameColor = kBlue;
        TrgMemoView memo;
        memo.SetName("Total");
        // Memo holds the design text and WorkLines the finished text; the PDF and dump checks look
        // for the WorkLines text.
        memo.Memo = {"[Total]"};
        memo.WorkLines = {"Total 12.50"};
        memo.Left = 100;
        memo.Top = 300;
        memo.Width = 200;
        memo.Height = 20;
        AppendPageRecord(pages[0].Stream, *framed);
        AppendPageRecord(pages[0].Stream, memo);
        auto blue = pictureAt("Blue", 50, 50, 100, 100, kBlue);
        AppendPageRecord(pages[1].Stream, *blue);
        // Cutting 10 bytes off page 2 leaves page 1 intact, so the tool can draw page 1 before it
        // meets the error; ErrorsLeaveNoOutput relies on this to show that partial output is
        // removed.
        if (damageSecondPage) pages[1].Stream.resize(pages[1].Stream.size() - 10);
        const TrgPageMetrics& custom = pages[2].Metrics;
        // The box is sized from the custom page's own metrics, so the green fill covers the sheet
        // and every corner pixel of its picture is green.
        auto sheet = pictureAt("Sheet", 0, 0, custom.SheetWidth, custom.SheetHeight, kGreen);
        AppendPageRecord(pages[2].Stream, *sheet);
        // pixels() reads this, and only writeSample fills it, so pixels() must not be called
        // before writeSample.
        sheetUnits_ = {pages[0].Metrics.SheetWidth, pages[1].Metrics.SheetWidth,
                       pages[2].Metrics.SheetWidth};
        report.SavePreparedFile(path(name));
        return path(name);
    }

    // Pixels of `units` engine units of page `page` drawn `sheetPixels` wide.
    int pixels(int page, int units, int sheetPixels) const {
        // Scales by picture width over sheet width and rounds. If a sheet were 800 units wide and
        // drawn 1600 pixels wide, 100 units would land on pixel 200.
        return static_cast<int>(std::lround(double(units) * sheetPixels / sheetUnits_[page]));
    }

    // Sheet width in engine units of each sample page, indexed from 0 like kSamplePages.
    std::vector<std::int32_t> sheetUnits_;
};

std::string rgbAt(const QImage& image, int x, int y) {
    char text[8];
    // The mask drops the alpha byte and %06x writes six lower-case digits, so '#', the six digits
    // and the terminator exactly fill the 8 chars.
    std::snprintf(text, sizeof text, "#%06x", unsigned(image.pixel(x, y) & 0xFFFFFF));
    return text;
}

TEST_F(PreparedReportCommands, PdfHasOneSheetPerPageInItsOwnPaper) {
    const std::string input = writeSample("sales.rgp");
    struct Case {
        std::vector<std::string> pages;  // the --pages words, if any
        // Expected width and height in PDF points of each output page, in output order.
        std::vector<std::vector<double>> points;
    };
    // The second case shows that --pages keeps order and repeats: "3, 2-" is page 3, then 2 to the
    // last, which gives 3, 2, 3. The third shows that an upper bound past the page count stops at
    // the last page, and that --dpi leaves PDF page sizes alone.
    const Case cases[] = {
        {{}, {{595, 842}, {595, 420}, {283, 142}}},
        {{"--pages", "3, 2-"}, {{283, 142}, {595, 420}, {283, 142}}},
        {{"--pages", "2-1000000000", "--dpi", "300"}, {{595, 420}, {283, 142}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pages));
        // The same output path serves every case, so each run must replace the previous PDF; the
        // page count check would catch pages left over.
        std::vector<std::string> arguments = {"export", input, "-o", path("sales.pdf")};
        arguments.insert(arguments.end(), c.pages.begin(), c.pages.end());
        const ToolResult result = run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        EXPECT_THAT(result.standardOutput, HasSubstr("written to " + path("sales.pdf")));
        const auto sizes = orvane::testing::pdfPageSizes(path("sales.pdf"));
        ASSERT_EQ(sizes.size(), c.points.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // A tolerance of 1 point absorbs rounding: the custom 100 mm side is 100/25.4*72 ≈
            // 283.5 points, and A5's 148 mm is ≈ 419.5.
            EXPECT_NEAR(sizes[i].width, c.points[i][0], 1) << "page " << i + 1;
            EXPECT_NEAR(sizes[i].height, c.points[i][1], 1) << "page " << i + 1;
        }
    }
    // The text object's finished text is text in the PDF.
    ASSERT_EQ(run({"export", input, "-o", path("first.pdf"), "--pages", "1"}).exitStatus, 0);
    EXPECT_THAT(orvane::testing::pdfText(path("first.pdf")), HasSubstr("Total 12.50"));
}

TEST_F(PreparedReportCommands, PngPicturesShowFillsAndFramesWhereTheSheetPutsThem) {
    const std::string input = writeSample("sales.rgp");
    // One output name with a .png extension gives one numbered file per page next to the input.
    const ToolResult result = run({"export", input, "-o", path("page.png"), "--dpi", "192"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(directoryEntries(directory_.path()),
              (std::vector<std::string>{"page-1.png", "page-2.png", "page-3.png", "sales.rgp"}));

    // A4, A5 laid down and 100 x 50 mm at 192 dpi.
    const int widths[] = {1587, 1587, 756};
    // Each size is the paper in millimetres times 192/25.4, rounded. A4's 210 mm gives ≈ 1587.4,
    // so 1587, and its 297 mm ≈ 2245.0; A5's 148 mm gives ≈ 1118.7, so 1119; 100 by 50 mm gives
    // 756 by 378.
    const int heights[] = {2245, 1119, 378};
    QImage images[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        images[i] = QImage(QString::fromStdString(path("page-" + std::to_string(i + 1) + ".png")));
        ASSERT_FALSE(images[i].isNull());
        EXPECT_EQ(images[i].width(), widths[i]);
        EXPECT_EQ(images[i].height(), heights[i]);
        // dotsPerMeterX counts dots per metre, and times 0.0254 gives dots per inch; the file must
        // carry the resolution asked for, within half a dot.
        EXPECT_NEAR(images[i].dotsPerMeterX() * 0.0254, 192, 0.5);
    }

    const QImage& first = images[0];
    // left and right are the picture's left edge (100) and left plus width (300); middle is half
    // way down its 100 units of height, which start at 100.
    const int left = pixels(0, 100, widths[0]);
    const int right = pixels(0, 300, widths[0]);
    const int middle = pixels(0, 150, widths[0]);
    EXPECT_EQ(rgbAt(first, 0, 0), "#ffffff");
    // The pixels three to the outside of each frame must be white, so a frame drawn wider or
    // shifted fails.
    EXPECT_EQ(rgbAt(first, left - 3, middle), "#ffffff");
    EXPECT_EQ(rgbAt(first, left, middle), "#0000ff");  // the left frame
    EXPECT_EQ(rgbAt(first, (left + right) / 2, middle), "#ff0000");
    EXPECT_EQ(rgbAt(first, right, middle), "#0000ff");  // the right frame
    EXPECT_EQ(rgbAt(first, right + 3, middle), "#ffffff");

    // The blue picture spans 50 to 150 units, so 100 is its centre both ways, while 160 lies to
    // its right on the same row.
    const int blueAt = pixels(1, 100, widths[1]);
    EXPECT_EQ(rgbAt(images[1], blueAt, blueAt), "#0000ff");
    EXPECT_EQ(rgbAt(images[1], pixels(1, 160, widths[1]), blueAt), "#ffffff");

    // The page is stretched over the whole sheet: its corners are the green picture's.
    for (const auto& [x, y] : {std::pair{0, 0}, {755, 0}, {0, 377}, {755, 377}})
        EXPECT_EQ(rgbAt(images[2], x, y), "#00c000") << x << "," << y;
}

// A page of text objects in every alignment, rotated, justified, underlined, right to left and
// in Cyrillic: the PDF keeps their words as text, and the picture puts each text's ink where
// its alignment says.
TEST_F(PreparedReportCommands, TextObjectsKeepTheirWordsAndAlignmentsInPdfAndPng) {
    // One text object per entry: its words, engine alignment bits, extra memo flags and its box in
    // engine units.
    struct Text {
        const char* words;
        std::int32_t alignment;
        std::uint16_t flags;
        int left, top, width, height;
    };
    // No two boxes overlap, so the ink found in a box belongs to that text alone; the rotated
    // entry is a tall, narrow box at x 400, right of the column that runs from 40 to 340.
    const Text texts[] = {
        {"Left aligned", kAlignLeft, 0, 40, 40, 300, 24},
        {"Right aligned", kAlignRight, 0, 40, 80, 300, 24},
        {"Centred", kAlignCenter | kAlignVerticalCenter, 0, 40, 120, 300, 40},
        {"Justified lines spread over the whole width of the object until the last", kAlignJustify,
         kMemoWordWrap, 40, 180, 160, 80},
        {"Underlined", kAlignLeft, kMemoUnderlines, 40, 280, 300, 24},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", kAlignLeft, kMemoRTLReading, 40, 320, 300, 24},
        {"\xD0\x98\xD1\x82\xD0\xBE\xD0\xB3\xD0\xBE", kAlignRight, 0, 40, 360, 300, 24},
        {"Rotated", kAlignRotated | kAlignBottom, 0, 400, 40, 30, 200},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", kAlignLeft, 0, 40, 400, 300, 24},  // Tokyo
    };
    TrgReport report;
    // One A4 portrait page holds every text object.
    TrgPage sheet(9, 2100, 2970, -1, kPortrait);
    report.EMFPages.Insert(0, sheet);
    for (const Text& text : texts) {
        TrgMemoView memo;
        memo.Memo = {text.words};
        // With WorkLines equal to Memo, the finished text is the words themselves, so the checks
        // look for the same strings.
        memo.WorkLines = memo.Memo;
        memo.Alignment = text.alignment;
        // The OR keeps whatever flags a new TrgMemoView starts with; the cast is needed because |
        // promotes both operands to int.
        memo.Flags = static_cast<std::uint16_t>(memo.Flags | text.flags);
        memo.Left = text.left;
        memo.Top = text.top;
        memo.Width = text.width;
        memo.Height = text.height;
        AppendPageRecord(report.EMFPages[0].Stream, memo);
    }
    report.SavePreparedFile(path("texts.rgp"));
    const ToolResult pdfExport = run({"export", path("texts.rgp"), "-o", path("texts.pdf")});
    ASSERT_EQ(pdfExport.exitStatus, 0) << pdfExport.standardError;
    ToolResult png = run({"export", path("texts.rgp"), "-o", path("texts.png"), "--dpi", "96"});
    ASSERT_EQ(png.exitStatus, 0) << png.standardError;

    const std::string pdf = orvane::testing::pdfText(path("texts.pdf"));
    // The right-to-left entry is left out of this list, so for it only the placement in the
    // picture is checked, not its text in the PDF.
    for (const char* words : {"Left aligned", "Right aligned", "Centred", "Underlined",
                              "\xD0\x98\xD1\x82\xD0\xBE\xD0\xB3\xD0\xBE", "Rotated", "Justified",
                              "\xE6\x9D\xB1\xE4\xBA\xAC"})
        EXPECT_THAT(pdf, HasSubstr(words));

    // Ink is found in pixels and given back in engine units (18 units to 5 mm).
    const QImage image(QString::fromStdString(path("texts-1.png")));
    ASSERT_FALSE(image.isNull());
    // Pixels per engine unit: inkIn uses it both to turn a box into pixels and to turn ink pixels
    // back into units.
    const double pixelsPerUnit = double(image.width()) / report.EMFPages[0].Metrics.SheetWidth;
    struct Ink {
        // An empty box keeps these starting values, with left beyond right and top beyond bottom,
        // which checks such as left.left < 50 reject.
        double left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    // Scans every pixel of the box, whose bounds are truncated to whole pixels, and keeps the
    // extent of pixels with grey level under 100, returned in engine units.
    auto inkIn = [&](int left, int top, int width, int height) {
        Ink ink;
        const int x0 = int(left * pixelsPerUnit), x1 = int((left + width) * pixelsPerUnit);
        const int y0 = int(top * pixelsPerUnit), y1 = int((top + height) * pixelsPerUnit);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    ink.left = std::min(ink.left, x / pixelsPerUnit);
                    ink.right = std::max(ink.right, x / pixelsPerUnit);
                    ink.top = std::min(ink.top, y / pixelsPerUnit);
                    ink.bottom = std::max(ink.bottom, y / pixelsPerUnit);
                }
        return ink;
    };
    auto inkOf = [&](const Text& text) {
        return inkIn(text.left + 1, text.top + 1, text.width - 2, text.height - 2);
    };
    const Ink left = inkOf(texts[0]);
    const Ink right = inkOf(texts[1]);
    const Ink centred = inkOf(texts[2]);
    const Ink justified = inkOf(texts[3]);
    const Ink underlined = inkOf(texts[4]);
    const Ink rightToLeft = inkOf(texts[5]);
    const Ink cyrillic = inkOf(texts[6]);
    const Ink rotated = inkOf(texts[7]);
    // The left and right texts both span 40 to 340: left-aligned ink starts within 10 units of 40
    // and ends before 200, right-aligned ink starts past 200 and ends within 10 units of 340.
    EXPECT_LT(left.left, 50);
    EXPECT_LT(left.right, 200);
    EXPECT_GT(right.left, 200);
    EXPECT_GT(right.right, 330);
    // The centred box runs from 40 to 340 across and from 120 to 160 down, so its middle is (190,
    // 140).
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 190, 4);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 140, 5);
    // The justified box spans 40 to 200 across and starts at 180, so ink past 190 is near its
    // right edge and ink below 220 lies more than 40 units down.
    EXPECT_GT(justified.right, 190);                     // the first lines reach the right edge
    EXPECT_GT(justified.bottom, 220);                    // on several lines
    EXPECT_GT(underlined.right - underlined.left, 290);  // the line runs under the whole object
    EXPECT_LT(rightToLeft.left, 60);  // reading order aside, left alignment places it
    EXPECT_GT(rightToLeft.right, rightToLeft.left + 10);
    EXPECT_GT(cyrillic.right, 330);
    // Rotated text reads upwards from the foot; bottom alignment puts it at the right.
    EXPECT_GT(rotated.bottom, 230);
    // The rotated box runs from 400 to 430 across and from 40 to 240 down: its ink must lie right
    // of 410, be narrower than 25 units and taller than 30, and reach below 230, near the foot.
    EXPECT_GT(rotated.left, 410);
    EXPECT_LT(rotated.right - rotated.left, 25);
    EXPECT_GT(rotated.bottom - rotated.top, 30);
}

TEST_F(PreparedReportCommands, PagesAreNumberedByTheirPlaceInTheOutput) {
    const std::string input = writeSample("sales.rgp");
    // The extension keeps its case, and files are numbered by their place in the output, so page 3
    // becomes pick-1.PNG.
    const ToolResult result = run({"export", input, "-o", path("pick.PNG"), "--pages", "3,1"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(directoryEntries(directory_.path()),
              (std::vector<std::string>{"pick-1.PNG", "pick-2.PNG", "sales.rgp"}));
    // Without --dpi the sizes match 96 dpi: 100 mm is 100/25.4*96 ≈ 377.95, so 378 pixels, and A4
    // gives 794 by 1123.
    EXPECT_EQ(QImage(QString::fromStdString(path("pick-1.PNG"))).size(), QSize(378, 189));
    EXPECT_EQ(QImage(QString::fromStdString(path("pick-2.PNG"))).size(), QSize(794, 1123));
}

TEST_F(PreparedReportCommands, SvgDrawingsAreWellFormedOnePerPage) {
    const std::string input = writeSample("sales.rgp");
    const ToolResult result = run({"export", input, "-o", path("page.svg")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(directoryEntries(directory_.path()),
              (std::vector<std::string>{"page-1.svg", "page-2.svg", "page-3.svg", "sales.rgp"}));
    // Each viewBox is the page at 96 pixels per inch, as PNG is without --dpi; A5 laid down gives
    // 794 by 559, since 148 mm is ≈ 559.4.
    const char* viewBoxes[] = {"0 0 794 1123", "0 0 794 559", "0 0 378 189"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        QFile file(QString::fromStdString(path("page-" + std::to_string(i + 1) + ".svg")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // The root element must be svg; the loop after it reads on to the end, so malformed XML
        // anywhere later sets hasError.
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name().toString().toStdString(), "svg");
        EXPECT_EQ(xml.attributes().value("viewBox").toString().toStdString(), viewBoxes[i]);
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    // The red picture's fill must show up as an SVG fill attribute in RGB order.
    EXPECT_THAT(readFile(path("page-1.svg")), HasSubstr("fill=\"#ff0000\""));
}

TEST_F(PreparedReportCommands, DumpPrintsPagesAndTheirFinishedObjects) {
    const std::string input = writeSample("sales.rgp");
    const ToolResult result = run({"dump", input});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    // Dump writes one JSON document on standard output and nothing on standard error.
    const JsonNode doc = parseJson(result.standardOutput);
    EXPECT_EQ(doc["File"].string(), input);
    EXPECT_EQ(doc["Format"].string(), "prepared");
    EXPECT_EQ(doc["Printer"].string(), "Virtual printer");
    ASSERT_EQ(doc["Pages"].array().size(), 3u);

    const JsonNode& second = doc["Pages"][1];
    EXPECT_EQ(second["PaperSize"].number(), 11);
    EXPECT_EQ(second["PaperWidth"].number(), 2100);
    EXPECT_EQ(second["PaperHeight"].number(), 1480);
    // Orientation 1 is the landscape A5 page; the printers test also reports orientation 1 for
    // "9,landscape".
    EXPECT_EQ(second["Orientation"].number(), 1);
    EXPECT_TRUE(second.has("PaperBin"));
    // std::get<bool> requires the value to hold a bool, so the check fails if dump writes
    // UseMargins as any other JSON type.
    EXPECT_TRUE(std::get<bool>(second["UseMargins"].data));
    EXPECT_TRUE(second["Margins"].has("Bottom"));
    EXPECT_EQ(doc["Pages"][2]["PaperSize"].number(), kCustomPaperCode);

    const JsonNode& objects = doc["Pages"][0]["Objects"];
    // Page 1 holds the framed picture and then the text, in the order writeSample appended them.
    ASSERT_EQ(objects.array().size(), 2u);
    EXPECT_EQ(objects[0]["Class"].string(), "TrgPictureView");
    EXPECT_EQ(objects[0]["Name"].string(), "Framed");
    EXPECT_EQ(objects[0]["FrameTyp"].number(), 15);
    // FillColor is dumped as the engine number, with red in its lowest byte, not as an #rrggbb
    // string.
    EXPECT_EQ(objects[0]["FillColor"].number(), kRed);
    EXPECT_EQ(objects[0]["Picture"]["Type"].string(), "None");
    EXPECT_EQ(objects[1]["Class"].string(), "TrgMemoView");
    ASSERT_EQ(objects[1]["Memo"].array().size(), 1u);
    // This is the WorkLines text, not the "[Total]" that writeSample set as Memo.
    EXPECT_EQ(objects[1]["Memo"][0].string(), "Total 12.50");  // the finished text
    EXPECT_TRUE(objects[1].has("Font"));
}

TEST_F(PreparedReportCommands, ErrorsLeaveNoOutput) {
    const std::string good = writeSample("sales.rgp");
    // The damaged copy has page 1 intact and page 2 cut inside its record.
    const std::string damaged = writeSample("damaged.rgp", true);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    };
    // A good file cut after 40 bytes is expected to fail with "Invalid page count".
    const std::string cut = write("cut.rgp", readFile(good).substr(0, 40));
    const std::string compressed = write("packed.rgp", std::string("\x18\x01\x00\x00\x00\x00", 6));
    const std::string report = write("design.rgf", "\x18");
    const std::string pdf = path("out.pdf");
    const std::string png = path("out.png");
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        const char* error;
    };
    // Status 1 is for inputs or outputs that fail while running, 2 for command lines that do not
    // parse. The dpi cases test both ends of the range with 71 and 1201, and "96dpi" shows that
    // the whole word must be a number. A missing file is "no such file" for export but "Cannot
    // open file" for dump.
    const Case cases[] = {
        {{"export", path("missing.rgp"), "-o", pdf}, 1, "no such file"},
        {{"export", report, "-o", pdf}, 1, "Unsupported RGF format"},  // a damaged report file
        {{"export", cut, "-o", pdf}, 1, "Invalid page count"},
        {{"export", compressed, "-o", png}, 1, "Compressed prepared report files cannot be read"},
        {{"export", damaged, "-o", pdf}, 1, "Stream read error"},
        {{"export", damaged, "-o", png}, 1, "Stream read error"},  // after page 1 was drawn
        {{"export", damaged, "-o", path("out.svg")}, 1, "Stream read error"},
        {{"export", good, "-o", path("out.doc")}, 1, "unknown output type"},
        {{"export", good, "-o", png, "--pages", "1,x"}, 1, "'x' is not a valid integer value"},
        {{"export", good, "-o", png, "--pages", "7-9"}, 1, "names none of its 3 pages"},
        {{"export", good, "-o", png, "--dpi", "71"}, 1, "from 72 to 1200"},
        {{"export", good, "-o", pdf, "--dpi", "1201"}, 1, "from 72 to 1200"},
        {{"export", good, "-o", png, "--dpi", "96dpi"}, 1, "from 72 to 1200"},
        {{"export", good, "-o", path("nowhere/out.pdf")}, 1, "Cannot write file"},
        {{"export", good, "-o", path("nowhere/out.png")}, 1, "cannot write"},
        {{"dump", cut}, 1, "Invalid page count"},
        {{"dump", compressed}, 1, "Compressed prepared report files cannot be read"},
        {{"dump", damaged}, 1, "Stream read error"},
        {{"dump", path("missing.rgp")}, 1, "Cannot open file"},
        {{"export"}, 2, "FILE is missing"},
        {{"export", good}, 2, "-o OUT is missing"},
        {{"export", good, "-o"}, 2, "-o needs a value"},
        {{"export", good, "-o", pdf, "--copies", "2"}, 2, "unknown argument '--copies'"},
        {{"export", good, good, "-o", pdf}, 2, "several FILEs are reports"},
        {{"export", good, "-o", pdf, "-o", png}, 2, "-o given twice"},
    };
    // The listing is taken after every input exists, so each case must leave it unchanged, with no
    // partial PDF, PNG or SVG, even where page 1 was already drawn.
    const std::vector<std::string> before = directoryEntries(directory_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_THAT(result.standardError, HasSubstr(c.error));
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(directoryEntries(directory_.path()), before);  // nothing written, nothing left
    }
}

TEST_F(PreparedReportCommands, HelpDocumentsExport) {
    // Help goes to standard output with status 0.
    const ToolResult result = run({"export", "--help"});
    EXPECT_EQ(result.exitStatus, 0);
    // The export help must contain the usage line, each input and output extension, the numbered
    // PNG name, each option with the dpi range, and both error exit statuses.
    for (const char* word : {"usage: orvane export FILE... -o OUT", ".rgp", ".pdf", ".png", ".svg",
                             "OUT-1.png", "--pages LIST", "--dpi N", "72 to 1200",
                             "--var NAME=VALUE", "--quiet", "exit status 1", "exit status 2"})
        EXPECT_THAT(result.standardOutput, HasSubstr(word));
    // The top-level help lists export, and dump's help names the "prepared" format it reports.
    EXPECT_THAT(run({"--help"}).standardOutput, HasSubstr("export FILE... -o OUT"));
    EXPECT_THAT(run({"dump", "--help"}).standardOutput, HasSubstr("\"prepared\""));
}

}  // namespace
}  // namespace orvane::tool::testing
