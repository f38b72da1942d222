// PageWithPicturesTest.cpp: a page of text, lines, shapes, a JPEG and a metafile recorded once,
// then rendered to PNG and to PDF, as finished pages are shown and printed: the picture keeps
// its place and colours through the recording, and the PDF is a whole one-page file.
#include "platform/canvas/PdfDocument.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/Picture.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestFiles.h"

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace orvane::image {
namespace {

using namespace testing;

// An 8 x 8 JPEG of one strong colour, so that compression keeps it close to that colour.
Picture solidJpeg(std::uint32_t argb) {
    canvas::RasterImage image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, argb);
    return Picture::fromBytes(encodeJpeg(image, 90));
}

// A placeable metafile holding one blue-filled rectangle over its whole frame.
Picture blueMetafile() {
    WmfWriter wmf(true, 0, 0, 1440, 1440, 1440);
    wmf.record(0x02FC, {0, 0x0000, 0x00FF, 0});  // CreateBrushIndirect: solid, 0x00FF0000 (blue)
    wmf.record(0x012D, {0});                     // SelectObject(0)
    wmf.record(0x041B, {1440, 1440, 0, 0});      // Rectangle: bottom, right, top, left
    return Picture::fromBytes(wmf.finish());
}

canvas::Metafile samplePage(const Picture& jpeg, const Picture& metafile) {
    canvas::RecordingCanvas page({300, 200});
    page.setBackgroundMode(canvas::BackgroundMode::Transparent);
    page.setFont(canvas::Font{.name = "Arial", .height = canvas::pixelHeightForPoints(12)});
    page.textOut({10, 8}, "Invoice 1042");
    page.setPen(canvas::Pen{canvas::kColorBlack, 1});
    page.drawLine({10, 30}, {290, 30});
    page.setBrush(canvas::Brush{0x0000FF00});  // engine colour: green
    page.drawEllipse({200, 50, 280, 110});
    jpeg.draw(page, {20, 50, 100, 110});
    metafile.draw(page, {110, 50, 170, 110});
    return page.metafile();
}

TEST(PageWithPictures, RendersToPngAndPdfWithThePicturesInPlace) {
    const Picture jpeg = solidJpeg(0xFFE00000);
    ASSERT_EQ(jpeg.kind(), PictureKind::Jpeg);
    const canvas::Metafile page = samplePage(jpeg, blueMetafile());

    orvane::testing::TemporaryDirectory directory("page-pictures");
    QImage image = whiteImage(300, 200);
    {
        canvas::QtCanvas canvas(image);
        page.play(canvas);
    }
    ASSERT_TRUE(
        image.save(QString::fromStdString((directory.path() / "page.png").string()), "PNG"));

    const QColor jpegPixel = image.pixelColor(60, 80);
    EXPECT_GT(jpegPixel.red(), 200);
    EXPECT_LT(jpegPixel.green(), 40);
    EXPECT_LT(jpegPixel.blue(), 40);
    EXPECT_EQ(rgbAt(image, 140, 80), "#0000ff");  // the metafile's rectangle
    EXPECT_EQ(rgbAt(image, 240, 80), "#00ff00");  // the ellipse's fill
    EXPECT_EQ(rgbAt(image, 60, 40), "#ffffff");   // between the rule and the pictures
    int ink = 0;
    for (int y = 8; y < 26; ++y)
        for (int x = 10; x < 110; ++x) ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 60) << "the heading's text is missing";

    const std::string pdfPath = (directory.path() / "page.pdf").string();
    canvas::writePdf(pdfPath, 1,
                     canvas::PdfPageSetup{
                         .paperWidth = 794, .paperHeight = 529, .dpi = 96, .title = "Invoice 1042"},
                     [&](canvas::Canvas& canvas, int) { page.play(canvas); });
    const std::string bytes = orvane::testing::readFile(pdfPath);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

}  // namespace
}  // namespace orvane::image
