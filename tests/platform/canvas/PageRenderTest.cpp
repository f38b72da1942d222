// PageRenderTest.cpp: a whole page (text, lines, shapes, a picture) recorded once, rendered to
// PNG at screen and double resolution and to PDF, with sampled pixels that would show a
// regression in placement, colours or text.
#include "CanvasTestSupport.h"

#include "platform/canvas/PdfDocument.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QImage>

namespace orvane::canvas {
namespace {

using testing::rgbAt;

// The page's size in pixels at scale 1. Every recorded coordinate below is in this space.
constexpr Size kPage{400, 300};

// Records the page into a Metafile once, so the same drawing can be played onto image and PDF
// canvases at any scale.
Metafile samplePage() {
    RecordingCanvas page(kPage);
    // Text is drawn with a transparent background, so a text call leaves ink only where its glyphs
    // are. The ink counts and the empty clipped area depend on this.
    page.setBackgroundMode(BackgroundMode::Transparent);

    Font title{.name = "Arial", .height = pixelHeightForPoints(14), .style = kFontBold};
    page.setFont(title);
    page.textOut({20, 15}, "Quarterly report");
    page.setPen(Pen{kColorBlack, 2});
    // A 2-pixel pen centred on y = 40 covers rows 39 and 40, which the PNG test samples.
    page.drawLine({20, 40}, {380, 40});

    page.setFont(Font{.name = "Times New Roman", .height = pixelHeightForPoints(10)});
    page.textOut({20, 50}, "Sales grew in every region.");
    page.setFont(
        Font{.name = "Courier New", .height = pixelHeightForPoints(10), .color = rgb(0, 0, 160)});
    // The clip rectangle ends at x = 120, so the digits and words past that point must leave no
    // ink.
    page.textOutClipped({20, 70, 120, 90}, {20, 72}, "1234567890 clipped here");

    page.setPen(Pen{rgb(0, 100, 0), 1});
    page.setBrush(Brush{rgb(144, 238, 144)});
    page.drawRectangle({20, 110, 120, 170});
    page.setBrush(Brush{rgb(255, 165, 0)});
    page.drawEllipse({140, 110, 240, 170});
    page.setBrush(Brush{0x8000000F});
    // The pie's box is centred on (300,140) and it runs from the point east of the centre to the
    // point north of it. The expected pixels show that only the upper-right quarter is filled.
    page.drawPie({260, 100, 340, 180}, {340, 140}, {300, 100});
    page.setPen(Pen{kColorBlack, 1, PenStyle::Dash});
    page.setBrush(Brush{kColorNone});
    // The dashed frame has no brush, so it outlines every shape without covering them.
    page.drawRectangle({15, 105, 385, 185});

    page.drawImage({20, 200, 100, 260}, testing::smallPicture());

    Font upward{.name = "Arial", .height = pixelHeightForPoints(9), .angle = 900};
    page.setFont(upward);
    page.textOut({370, 280}, "Rotated");
    return page.metafile();
}

// PlayTransform scales both axes by the same factor with no offset, so a recorded point (70,140)
// lands at (140,280) when scale is 2.
QImage render(const Metafile& page, int scale) {
    QImage image = testing::makeImage(kPage.width * scale, kPage.height * scale);
    QtCanvas canvas(image);
    page.play(canvas, PlayTransform{double(scale), double(scale), 0, 0});
    return image;
}

// Counts pixels darker than gray level 160 in the half-open rectangle (right and bottom excluded),
// so faint antialiased edges count as background.
int inkIn(const QImage& image, const Rect& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

TEST(PageRender, PageRendersToPngWithItsPixelsInPlace) {
    orvane::testing::TemporaryDirectory directory("canvas-page");
    Metafile page = samplePage();
    QImage image = render(page, 1);
    std::string path = (directory.path() / "page.png").string();
    // The image is saved and read back, so the colour checks also cover what PNG encoding
    // preserves.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    QImage loaded(QString::fromStdString(path));
    ASSERT_FALSE(loaded.isNull());

    EXPECT_EQ(rgbAt(loaded, 70, 140), "#90ee90");   // rectangle fill
    EXPECT_EQ(rgbAt(loaded, 20, 140), "#006400");   // its outline
    EXPECT_EQ(rgbAt(loaded, 190, 140), "#ffa500");  // ellipse
    EXPECT_EQ(rgbAt(loaded, 141, 111), "#ffffff");  // outside the ellipse, in its corner
    EXPECT_EQ(rgbAt(loaded, 320, 130), "#d4d0c8");  // pie in button face
    EXPECT_EQ(rgbAt(loaded, 280, 160), "#ffffff");  // outside the pie's quarter
    EXPECT_EQ(rgbAt(loaded, 200, 38), "#ffffff");   // the 2-pixel rule, centred on y = 40
    EXPECT_EQ(rgbAt(loaded, 200, 39), "#000000");
    EXPECT_EQ(rgbAt(loaded, 200, 40), "#000000");
    EXPECT_EQ(rgbAt(loaded, 200, 41), "#ffffff");
    EXPECT_EQ(rgbAt(loaded, 15, 105), "#000000");  // first dash of the dashed frame
    // Both sides are masked to RGB so that alpha differences between the picture and the page do
    // not matter. The two samples check that the picture's corner pixels land at the corners of
    // its target rectangle.
    EXPECT_EQ(loaded.pixel(20, 200) & 0xFFFFFF, testing::smallPicture().pixel(0, 0) & 0xFFFFFF);
    EXPECT_EQ(loaded.pixel(99, 259) & 0xFFFFFF, testing::smallPicture().pixel(3, 2) & 0xFFFFFF);

    std::vector<MetafileText> texts = page.texts();
    // There are four texts: the title, the Times line, the clipped Courier line and the rotated
    // word. Each must leave real ink inside its reported bounds.
    ASSERT_EQ(texts.size(), 4u);
    for (const MetafileText& text : texts) {
        SCOPED_TRACE(text.text);
        EXPECT_GT(inkIn(loaded, text.bounds), 20);
    }
    // Pins the title's measured extent, so a change in font metrics or text placement shows up
    // here.
    EXPECT_EQ(texts[0].bounds, (Rect{20, 15, 165, 36}));
    EXPECT_EQ(inkIn(loaded, Rect{121, 70, 250, 90}), 0);  // clipped part of the Courier line
}

TEST(PageRender, DoubleResolutionScalesTheSameLayout) {
    Metafile page = samplePage();
    QImage normal = render(page, 1);
    QImage twice = render(page, 2);
    EXPECT_EQ(rgbAt(twice, 140, 280), rgbAt(normal, 70, 140));
    EXPECT_EQ(rgbAt(twice, 380, 280), rgbAt(normal, 190, 140));
    // Text keeps its place: each text's ink lies in its bounds doubled.
    for (const MetafileText& text : page.texts()) {
        SCOPED_TRACE(text.text);
        Rect doubled{text.bounds.left * 2, text.bounds.top * 2, text.bounds.right * 2,
                     text.bounds.bottom * 2};
        // Doubling the scale quadruples the area, so the ink must exceed half of four times the 1x
        // count. For example, 100 ink pixels at 1x require more than 200 at 2x.
        EXPECT_GT(inkIn(twice, doubled), 4 * inkIn(normal, text.bounds) / 2);
    }
}

TEST(PageRender, PageRendersToPdf) {
    orvane::testing::TemporaryDirectory directory("canvas-pdf");
    Metafile page = samplePage();
    std::string path = (directory.path() / "pages.pdf").string();
    PdfPageSetup setup;
    setup.dpi = 300;
    setup.title = "Canvas test";
    std::vector<Size> canvasSizes;
    writePdf(path, 2, setup, [&](Canvas& canvas, int index) {
        EXPECT_EQ(canvas.kind(), CanvasKind::Pdf);
        canvasSizes.push_back(canvas.size());
        // The page was recorded at 96 dpi, so it is scaled by dpi / 96, which is 3.125 at 300 dpi.
        double scale = canvas.dpiX() / 96.0;
        page.play(canvas, PlayTransform{scale, scale, 0, index * 100});
    });
    const std::string content = orvane::testing::readFile(path);
    // Checks both the header and the end-of-file marker, so the file is complete and not cut off.
    EXPECT_EQ(content.substr(0, 5), "%PDF-");
    EXPECT_NE(content.find("%%EOF"), std::string::npos);
    ASSERT_EQ(canvasSizes.size(), 2u);
    // The default paper is A4: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9 pixels.
    EXPECT_NEAR(canvasSizes[0].width, 2480, 2);  // A4 at 300 dpi
    EXPECT_NEAR(canvasSizes[0].height, 3508, 2);
}

TEST(PageRender, FailedPdfLeavesNoFile) {
    orvane::testing::TemporaryDirectory directory("canvas-pdf");
    std::string path = (directory.path() / "broken.pdf").string();
    EXPECT_THROW(writePdf(path, 3, PdfPageSetup{},
                          [](Canvas&, int index) {
                              // Page 1 has already been drawn when page 2 throws, yet no file may
                              // remain.
                              if (index == 1) throw std::runtime_error("drawing failed");
                          }),
                 std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THROW(writePdf((directory.path() / "no" / "such" / "x.pdf").string(), 1, PdfPageSetup{},
                          [](Canvas&, int) {}),
                 CanvasError);
    // Asking for zero pages is refused as an error.
    EXPECT_THROW(writePdf(path, 0, PdfPageSetup{}, [](Canvas&, int) {}), CanvasError);
    // An empty directory also rules out any temporary file left behind by the three failures.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace orvane::canvas
