// PageFilesTest.cpp: page files as a reader sees them: a PDF whose pages each have their own
// paper (sizes read back by pdfinfo) and whose text is real, embedded-font text (pdftotext,
// pdffonts); PNG pages of the sheet's size at their resolution on white; SVG pages that are
// well-formed drawings of the sheet's size; and the failures that leave no file behind.
#include "CanvasTestSupport.h"

#include "platform/canvas/PageFiles.h"
#include "platform/canvas/PdfDocument.h"
#include "tests/support/PdfInspection.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <stdexcept>

namespace orvane::canvas {
namespace {

using ::testing::HasSubstr;
using testing::rgbAt;

// A 10-pixel green square at (10, 10) with a black outline, and one line of text below it.
void drawSample(Canvas& canvas, const std::string& text) {
    // The square's coordinates are not scaled by resolution, so it covers the same pixels (10 to
    // 20) at every dpi; only the font height and the text's y position are scaled.
    canvas.setPen(Pen{kColorBlack, 1});
    canvas.setBrush(Brush{rgb(0, 160, 0)});
    canvas.drawRectangle({10, 10, 20, 20});
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    // The font height is multiplied by dpiY/96 so the text keeps its physical size. The
    // multiplication runs before the integer division, so at 300 dpi the 12-point height becomes
    // height * 300 / 96, which is 3.125 times the 96-dpi height.
    canvas.setFont(Font{.name = "Arial", .height = pixelHeightForPoints(12) * canvas.dpiY() / 96});
    canvas.textOut({10, 30 * canvas.dpiY() / 96}, text);
}

// Paper sizes are in tenths of a millimetre: 2100 x 2970 is 210 x 297 mm. The third paper is a
// custom 150 x 200 mm sheet, so it checks that each page gets its own size rather than the first
// page's.
TEST(PageFiles, PdfPagesHaveTheirOwnPaperAndRealText) {
    orvane::testing::TemporaryDirectory directory("canvas-pages");
    const std::string path = (directory.path() / "mixed.pdf").string();
    const PdfPaper papers[] = {
        {2100, 2970, false},  // A4
        {2970, 2100, true},   // A4 laid down
        {1500, 2000, false},  // custom
    };
    // The drawing callback appends to this vector, so the checks below also show that it ran once
    // per page, in page order 0, 1, 2.
    std::vector<Size> canvasSizes;
    writePdf(
        path, 3, PdfPageSetup{.dpi = 96, .title = "Mixed"},
        [&](int index) { return papers[index]; },
        [&](Canvas& canvas, int index) {
            canvasSizes.push_back(canvas.size());
            drawSample(canvas, "Sheet number " + std::to_string(index + 1));
        });

    // At 96 dpi, 210 mm is 210 / 25.4 * 96 = 793.7 pixels, and 150 x 200 mm is 566.9 x 755.9. The
    // tolerance of 1 allows for rounding either way.
    const std::vector<Size> expectedCanvases = {{794, 1123}, {1123, 794}, {567, 756}};
    ASSERT_EQ(canvasSizes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(canvasSizes[i].width, expectedCanvases[i].width, 1) << i;
        EXPECT_NEAR(canvasSizes[i].height, expectedCanvases[i].height, 1) << i;
    }
    // pdfinfo reports sizes in points (1/72 inch): 210 mm is 595.3 and 297 mm is 841.9. The custom
    // sheet comes out at 425.2 x 566.9.
    const std::vector<orvane::testing::PdfPageSize> sizes = orvane::testing::pdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 3u);
    const double expectedPoints[3][2] = {{595, 842}, {842, 595}, {425, 567}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(sizes[i].width, expectedPoints[i][0], 1) << i;
        EXPECT_NEAR(sizes[i].height, expectedPoints[i][1], 1) << i;
    }

    // Each page's own sentence must come back from text extraction, which would not happen if the
    // text had been drawn as pixels.
    const std::string text = orvane::testing::pdfText(path);
    for (const char* sheet : {"Sheet number 1", "Sheet number 2", "Sheet number 3"})
        EXPECT_THAT(text, HasSubstr(sheet));
    const std::vector<std::string> fonts = orvane::testing::pdfFonts(path);
    ASSERT_FALSE(fonts.empty());
    // Every font pdffonts reports must end in " emb", so none of the text relies on a font the
    // reader has to supply.
    for (const std::string& font : fonts) EXPECT_THAT(font, ::testing::EndsWith(" emb"));
}

TEST(PageFiles, PngPageIsTheSheetAtItsResolutionOnWhite) {
    orvane::testing::TemporaryDirectory directory("canvas-pages");
    struct Case {
        PageFileSetup setup;
        Size pixels;
    };
    // The expected pixel counts come from paper / 25.4 * dpi. At 72 dpi, 297 x 210 mm gives 841.9
    // x 595.3. At 300 dpi, 50.8 x 25.4 mm is exactly 2 x 1 inch, so it gives 600 x 300.
    const Case cases[] = {
        {{.paperWidth = 2100, .paperHeight = 2970, .dpi = 96}, {794, 1123}},
        {{.paperWidth = 2970, .paperHeight = 2100, .dpi = 72}, {842, 595}},
        {{.paperWidth = 508, .paperHeight = 254, .dpi = 300}, {600, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setup.dpi) + " dpi");
        // sheetPixels must agree with the size the file actually gets, so callers can know a
        // page's pixel size before writing it.
        EXPECT_EQ(sheetPixels(c.setup.paperWidth, c.setup.paperHeight, c.setup.dpi), c.pixels);
        const std::string path = (directory.path() / "page.png").string();
        writePng(path, c.setup, [&](Canvas& canvas) {
            EXPECT_EQ(canvas.kind(), CanvasKind::Image);
            EXPECT_EQ(canvas.dpiX(), c.setup.dpi);
            drawSample(canvas, "Total");
        });
        QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.pixels.width);
        EXPECT_EQ(image.height(), c.pixels.height);
        // PNG stores resolution as whole dots per metre. 96 dpi is 3779.5 per metre, so converting
        // back through 0.0254 may be off by a fraction; the tolerance is 0.5.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.setup.dpi, 0.5);
        // The page starts white: (0,0) lies above and to the left of everything drawSample paints.
        EXPECT_EQ(rgbAt(image, 0, 0), "#ffffff");
        EXPECT_EQ(rgbAt(image, 10, 10), "#000000");  // the outline
        EXPECT_EQ(rgbAt(image, 15, 15), "#00a000");  // the fill
        // The bottom-right pixel must stay white, so nothing was drawn at the sheet's far edge and
        // the image is not padded beyond the sheet.
        EXPECT_EQ(rgbAt(image, c.pixels.width - 1, c.pixels.height - 1), "#ffffff");
    }
}

TEST(PageFiles, SvgPageIsAWellFormedDrawingOfTheSheet) {
    orvane::testing::TemporaryDirectory directory("canvas-pages");
    const std::string path = (directory.path() / "page.svg").string();
    writeSvg(
        path,
        PageFileSetup{.paperWidth = 2970, .paperHeight = 2100, .dpi = 96, .title = "Landscape"},
        [](Canvas& canvas) {
            EXPECT_EQ(canvas.kind(), CanvasKind::Svg);
            // A 297 x 210 mm sheet at 96 dpi is 1122.5 x 793.7 pixels, rounded here to 1123 x 794.
            EXPECT_EQ(canvas.size(), (Size{1123, 794}));
            drawSample(canvas, "Total");
        });
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name().toString().toStdString(), "svg");
    EXPECT_EQ(xml.attributes().value("viewBox").toString().toStdString(), "0 0 1123 794");
    // The width is derived back from the rounded pixel count, not taken from the paper: 1123 / 96
    // * 25.4 = 297.127 mm, not 297.
    EXPECT_EQ(xml.attributes().value("width").toString().toStdString(), "297.127mm");
    int texts = 0;
    // Reading every token to the end is what makes hasError a check that the whole document is
    // well-formed XML, not just its root element.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") ++texts;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(texts, 1);
}

TEST(PageFiles, FailuresLeaveNoFile) {
    orvane::testing::TemporaryDirectory directory("canvas-pages");
    const auto in = [&](const char* name) { return (directory.path() / name).string(); };
    // throwing makes the drawing step itself fail, while nothing succeeds at drawing so that any
    // failure comes from the path, resolution or size.
    const auto throwing = [](Canvas&) { throw std::runtime_error("drawing failed"); };
    const auto nothing = [](Canvas&) {};
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* error;
    };
    const Case cases[] = {
        {"png drawing fails", [&] { writePng(in("a.png"), {}, throwing); }, "drawing failed"},
        {"svg drawing fails", [&] { writeSvg(in("a.svg"), {}, throwing); }, "drawing failed"},
        {"png folder missing", [&] { writePng(in("no/a.png"), {}, nothing); }, "cannot write"},
        {"svg folder missing", [&] { writeSvg(in("no/a.svg"), {}, nothing); }, "cannot write"},
        {"png dpi", [&] { writePng(in("a.png"), {.dpi = 71}, nothing); },
         "resolution out of range"},
        {"svg dpi", [&] { writeSvg(in("a.svg"), {.dpi = 1201}, nothing); },
         "resolution out of range"},
        {"png paper", [&] { writePng(in("a.png"), {.paperWidth = 9}, nothing); }, "paper size"},
        {"png too large",
         [&] {
             // 100000 tenths of a millimetre is 10 m, which at 1200 dpi is about 472441 pixels a
             // side, or roughly 2.2e11 pixels in total. That image is refused up front.
             writePng(in("a.png"), {.paperWidth = 100000, .paperHeight = 100000, .dpi = 1200},
                      nothing);
         },
         "too large"},
        {"pdf paper of page 2",
         [&] {
             writePdf(
                 in("a.pdf"), 2, PdfPageSetup{},
                 [](int index) {
                     // Page 1 is valid and only page 2's paper is out of range, so the check
                     // covers a failure that happens after the file has been started.
                     return PdfPaper{index == 0 ? 2100 : 100001, 2970, false};
                 },
                 [](Canvas&, int) {});
         },
         "paper size out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write();
            // This line is reached only if the writer returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        // The directory is checked after every case, so a partial file left by any one case fails
        // that case.
        EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
    }
}

}  // namespace
}  // namespace orvane::canvas
