// Drawing the module string: every element exactly its width in canvas units, spaces painted,
// the box kept in place when turned, print-resolution drawing in whole pixels, and the canvas's
// state left as it was.
#include "addins/barcode/TrgBarcode.h"

#include "platform/canvas/QtCanvas.h"

#include <gtest/gtest.h>
#include <QImage>

#include <vector>

namespace orvane {
namespace {

using Type = TrgBarcodeType;

constexpr QRgb kBackground = 0xFF808080;  // neither bar nor space colour

QImage drawn(TrgBarcode& barcode, int width, int height, double scale = 0) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    canvas::QtCanvas canvas(image);
    if (scale > 0) barcode.DrawBarcode(canvas, scale);
    else barcode.DrawBarcode(canvas);
    return image;
}

// The colours along row `y` from `x` as runs: their lengths, dark runs at even places.
std::vector<int> runsAlongRow(const QImage& image, int x, int y) {
    std::vector<int> runs;
    QRgb current = image.pixel(x, y);
    int length = 0;
    for (; x < image.width() && image.pixel(x, y) != kBackground; ++x) {
        if (image.pixel(x, y) == current) {
            ++length;
            continue;
        }
        runs.push_back(length);
        current = image.pixel(x, y);
        length = 1;
    }
    runs.push_back(length);
    return runs;
}

// Element widths in canvas units of a module string whose elements all alternate.
std::vector<int> elementWidths(const std::string& modules, const std::vector<int>& widths) {
    std::vector<int> result;
    for (char module : modules) result.push_back(widths[std::size_t((module - '0') % 5)]);
    return result;
}

TrgBarcode& ean8(TrgBarcode& barcode) {
    barcode.SetTyp(Type::bcCodeEAN8);
    barcode.SetChecksum(true);
    barcode.SetText("1234567");
    barcode.SetLeft(5);
    barcode.SetTop(3);
    barcode.SetHeight(20);
    return barcode;
}

TEST(BarcodeDrawing, EachElementIsItsWidthAndTheBoxStartsAtLeftTop) {
    TrgBarcode barcode;
    ean8(barcode).SetModul(2);
    const QImage image = drawn(barcode, 160, 30);
    EXPECT_EQ(runsAlongRow(image, 5, 10), elementWidths(barcode.EncodeModules(), {2, 4, 6, 8}));
    EXPECT_EQ(image.pixel(4, 10), kBackground);
    EXPECT_EQ(image.pixel(5, 2), kBackground);
    EXPECT_EQ(image.pixel(5, 3), qRgb(0, 0, 0));   // guard bar from Top
    EXPECT_EQ(image.pixel(5, 23), qRgb(0, 0, 0));  // to Top + Height
    EXPECT_EQ(image.pixel(5, 24), kBackground);
    EXPECT_EQ(image.pixel(7, 10), qRgb(255, 255, 255));  // spaces are painted
}

TEST(BarcodeDrawing, ShortBarsAreTwoFifthsHigh) {
    TrgBarcode barcode;
    barcode.SetTyp(Type::bcCodePostNet);
    barcode.SetText("1");
    barcode.SetHeight(20);
    const QImage image = drawn(barcode, 40, 30);
    // The first digit's first bar is short: 20 x 2 / 5 = 8 high, the frame bar 20.
    EXPECT_EQ(image.pixel(3, 8), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 9), kBackground);
    EXPECT_EQ(image.pixel(0, 20), qRgb(0, 0, 0));
}

TEST(BarcodeDrawing, TurnedBarcodesKeepTheirBox) {
    TrgBarcode upright;
    ean8(upright);
    const QImage straight = drawn(upright, 120, 120);
    const int w = upright.Width();
    const int h = upright.Height();
    struct Case {
        double angle;
        int (*x)(int px, int py, int w, int h);
        int (*y)(int px, int py, int w, int h);
    };
    const Case cases[] = {
        {90, [](int, int py, int, int) { return py; },
         [](int px, int, int w, int) { return w - px; }},
        {180, [](int px, int, int w, int) { return w - px; },
         [](int, int py, int, int h) { return h - py; }},
        {270, [](int, int py, int, int h) { return h - py; },
         [](int px, int, int, int) { return px; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        TrgBarcode turned;
        ean8(turned).SetAngle(c.angle);
        const QImage image = drawn(turned, 120, 120);
        for (int px = 0; px < w; ++px) {
            for (int py = 0; py <= h; ++py) {
                ASSERT_EQ(image.pixel(5 + c.x(px, py, w, h), 3 + c.y(px, py, w, h)),
                          straight.pixel(5 + px, 3 + py))
                    << px << "," << py;
            }
        }
    }
}

TEST(BarcodeDrawing, PrintResolutionGivesWholePixelMultiplesOfTheNarrowElement) {
    struct Case {
        Type type;
        int modul;
        double ratio;
        double scale;
        std::vector<int> pixels;  // w0 to w3 on the device
    };
    const Case cases[] = {
        {Type::bcCodeEAN8, 1, 2.0, 300.0 / 96, {3, 6, 9, 12}},
        {Type::bcCodeEAN8, 1, 2.0, 600.0 / 96, {6, 12, 18, 24}},
        {Type::bcCodeEAN8, 1, 2.0, 0.3, {1, 2, 3, 4}},  // never below one pixel
        // Code 39 with Modul 2 and Ratio 2.5: wide 5 units, 2.5 narrow ones.
        {Type::bcCode39, 2, 2.5, 300.0 / 96, {6, 15, 21, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TrgBarcode barcode;
        barcode.SetTyp(c.type);
        barcode.SetText(c.type == Type::bcCode39 ? "A" : "1234567");
        barcode.SetModul(c.modul);
        barcode.SetRatio(c.ratio);
        barcode.SetLeft(4);
        barcode.SetTop(4);
        barcode.SetHeight(10);
        const QImage image = drawn(barcode, 1000, 100, c.scale);
        const int left = static_cast<int>(std::nearbyint(4 * c.scale));
        EXPECT_EQ(runsAlongRow(image, left, left + 2),
                  elementWidths(barcode.EncodeModules(), c.pixels));
        EXPECT_EQ(image.pixel(left - 1, left + 2), kBackground);
    }
}

TEST(BarcodeDrawing, TheCanvasStateIsKept) {
    QImage image(10, 10, QImage::Format_RGB32);
    canvas::QtCanvas canvas(image);
    canvas.setPen(canvas::Pen{canvas::rgb(1, 2, 3), 3, canvas::PenStyle::Dot});
    canvas.setBrush(canvas::Brush{canvas::rgb(4, 5, 6), canvas::BrushStyle::Clear});
    TrgBarcode barcode;
    barcode.SetText("1.5");  // fails to encode
    EXPECT_ANY_THROW(barcode.DrawBarcode(canvas));
    barcode.SetText("1");
    barcode.DrawBarcode(canvas);
    EXPECT_EQ(canvas.pen().color, canvas::rgb(1, 2, 3));
    EXPECT_EQ(canvas.pen().width, 3);
    EXPECT_EQ(canvas.brush().color, canvas::rgb(4, 5, 6));
    EXPECT_EQ(canvas.brush().style, canvas::BrushStyle::Clear);
}

}  // namespace
}  // namespace orvane
