// MatrixCodeDrawingTest.cpp: drawing symbols on pictures: whole-pixel modules centred in the box
// over its light background, PDF417's tall rows, the four turns, and symbols drawn at 300 dpi
// and read back by the installed readers (ZXingReader for all three symbologies, zbarimg for
// QR Code; a test is skipped only when its reader is not installed).
#include "addins/barcode2d/MatrixCode.h"
#include "addins/barcode2d/MatrixCodeDrawing.h"

#include "engine/expr/EngineErrors.h"
#include "platform/canvas/QtCanvas.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

constexpr canvas::Color kDark = canvas::rgb(0x10, 0x20, 0x80);
constexpr canvas::Color kLight = canvas::rgb(0xF0, 0xF0, 0xC0);
constexpr QRgb kDarkPixel = qRgb(0x10, 0x20, 0x80);
constexpr QRgb kLightPixel = qRgb(0xF0, 0xF0, 0xC0);
constexpr QRgb kPagePixel = qRgb(0x80, 0x80, 0x80);

QImage pageImage(int width, int height, int dpi = 96) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(kPagePixel);
    return image;
}

void draw(QImage& image, const TrgMatrixCode& code, const canvas::Rect& box, int quietModules,
          int rotation = 0, canvas::Color dark = kDark, canvas::Color light = kLight) {
    canvas::QtCanvas canvas(image);
    DrawMatrixCode(canvas, code, box, dark, light, quietModules, rotation);
}

TEST(MatrixCodeDrawingTest, ModulesAreWholePixelsCentredOverTheLightBox) {
    // 21 modules and 4 on each side: 29 modules in 300 pixels give 10 pixels a module, and the
    // 210-pixel symbol starts 45 pixels into the box.
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::QRCode, "ORVANE", 1, 1);
    QImage image = pageImage(340, 340);
    const canvas::Rect box = canvas::Rect::fromSize(10, 20, 300, 300);
    EXPECT_EQ(MatrixModulePixels(code, {300, 300}, 4, 0), 10);
    draw(image, code, box, 4);

    const int left = 55, top = 65;
    for (int row = 0; row < 21; ++row) {
        for (int column = 0; column < 21; ++column) {
            const QRgb expected = code.At(row, column) ? kDarkPixel : kLightPixel;
            // Both corners of every module have its colour.
            ASSERT_EQ(image.pixel(left + column * 10, top + row * 10), expected) << row << column;
            ASSERT_EQ(image.pixel(left + column * 10 + 9, top + row * 10 + 9), expected);
        }
    }
    EXPECT_EQ(image.pixel(left - 1, top), kLightPixel);  // quiet zone
    EXPECT_EQ(image.pixel(left + 210, top), kLightPixel);
    EXPECT_EQ(image.pixel(10, 20), kLightPixel);  // the whole box is light
    EXPECT_EQ(image.pixel(309, 319), kLightPixel);
    EXPECT_EQ(image.pixel(9, 20), kPagePixel);  // and nothing outside it
    EXPECT_EQ(image.pixel(310, 320), kPagePixel);
}

TEST(MatrixCodeDrawingTest, BoxTooSmallDrawsOnePixelModulesInsideTheBoxOnly) {
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::QRCode, "ORVANE", 1, 1);
    QImage image = pageImage(40, 40);
    EXPECT_EQ(MatrixModulePixels(code, {10, 10}, 4, 0), 1);
    draw(image, code, canvas::Rect::fromSize(15, 15, 10, 10), 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inBox = x >= 15 && x < 25 && y >= 15 && y < 25;
            if (!inBox) {
                ASSERT_EQ(image.pixel(x, y), kPagePixel) << x << "," << y;
            }
        }
    }
}

TEST(MatrixCodeDrawingTest, PdfRowsKeepTheirHeight) {
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::PDF417, "ORVANE", 2, 1);
    ASSERT_EQ(code.Rows, 12);
    // 86 + 4 modules across and 36 + 4 down in 180 x 80 pixels: 2 pixels a module.
    QImage image = pageImage(180, 80);
    ASSERT_EQ(MatrixModulePixels(code, {180, 80}, 2, 0), 2);
    draw(image, code, canvas::Rect::fromSize(0, 0, 180, 80), 2);
    // The start pattern's first bar runs down the whole symbol: 36 modules, 72 pixels, from
    // (180 - 172) / 2 = 4, (80 - 72) / 2 = 4.
    int darkPixels = 0;
    for (int y = 0; y < 80; ++y) darkPixels += image.pixel(4, y) == kDarkPixel;
    EXPECT_EQ(darkPixels, 72);
    EXPECT_EQ(image.pixel(4, 4), kDarkPixel);
    EXPECT_EQ(image.pixel(4, 75), kDarkPixel);
}

TEST(MatrixCodeDrawingTest, TurnsAreQuarterTurnsCounterClockwise) {
    // A rectangular symbol, 18 x 8 modules and 1 around it, is 20 pixels a module in 400 x 400
    // in every turn and leaves even margins, so each turn is exactly the unturned picture
    // turned.
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::DataMatrix, "123456", 0, 25);
    const canvas::Rect box = canvas::Rect::fromSize(0, 0, 400, 400);
    QImage upright = pageImage(400, 400);
    draw(upright, code, box, 1);
    for (const int rotation : {90, 180, 270, -90, 450}) {
        SCOPED_TRACE(rotation);
        QImage turned = pageImage(400, 400);
        draw(turned, code, box, 1, rotation);
        // QTransform turns clockwise on the screen for positive angles.
        const int counterClockwise = (rotation % 360 + 360) % 360;
        EXPECT_EQ(turned, upright.transformed(QTransform().rotate(-counterClockwise)));
    }
    QImage image = pageImage(10, 10);
    EXPECT_THROW(draw(image, code, box, 1, 45), EngineError);
}

TEST(MatrixCodeDrawingTest, EmptySymbolAndClearColours) {
    QImage image = pageImage(20, 20);
    draw(image, TrgMatrixCode{}, canvas::Rect::fromSize(5, 5, 10, 10), 4);
    EXPECT_EQ(image.pixel(5, 5), kLightPixel);
    EXPECT_EQ(image.pixel(14, 14), kLightPixel);
    EXPECT_EQ(image.pixel(4, 4), kPagePixel);

    // A clear background leaves the page showing between the modules.
    QImage clear = pageImage(100, 100);
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::QRCode, "ORVANE", 1, 1);
    draw(clear, code, canvas::Rect::fromSize(0, 0, 100, 100), 4, 0, kDark, canvas::kColorNone);
    int darkPixels = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_NE(clear.pixel(x, y), kLightPixel);
            darkPixels += clear.pixel(x, y) == kDarkPixel;
        }
    }
    EXPECT_GT(darkPixels, 0);
}

constexpr const char* kZXingReader = "/usr/bin/ZXingReader";
constexpr const char* kZbarImg = "/usr/bin/zbarimg";

// Symbols drawn at 300 dpi into PNG files and read back by the barcode readers.
class MatrixCodeReadBackTest : public ::testing::Test {
protected:
    // Draws `code` 2 inches square at 300 dpi and returns the PNG file's path.
    std::string png(const TrgMatrixCode& code, int quietModules, int rotation = 0) {
        QImage image = pageImage(600, 600, 300);
        draw(image, code, canvas::Rect::fromSize(0, 0, 600, 600), quietModules, rotation,
             canvas::kColorBlack, canvas::kColorWhite);
        const std::string path =
            (directory_.path() / ("symbol" + std::to_string(++count_) + ".png")).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // What `reader` prints for `arguments`.
    std::string run(const std::string& reader, const std::vector<std::string>& arguments) {
        return runProgram(reader, arguments, directory_.path()).standardOutput;
    }

    // The texts ZXingReader finds in `file`, one a line, from its lines `Text:  "…"`.
    std::string readWithZXing(const std::string& format, const std::string& file) {
        std::istringstream output(run(kZXingReader, {"-format", format, file}));
        std::string texts;
        for (std::string line; std::getline(output, line);) {
            const std::string label = "Text:";
            if (!line.starts_with(label)) continue;
            const std::size_t first = line.find('"'), last = line.rfind('"');
            if (first == std::string::npos || last <= first) continue;
            if (!texts.empty()) texts += '\n';
            texts += line.substr(first + 1, last - first - 1);
        }
        return texts;
    }

    TemporaryDirectory directory_{"orvane-matrix"};
    int count_ = 0;
};

struct ReadBackCase {
    TrgMatrixSymbology symbology;
    const char* format;  // ZXingReader's name of the symbology
    std::string text;
    int ecc;
    int quietModules;
    int rotation;
};

TEST_F(MatrixCodeReadBackTest, ZXingReadsEverySymbologyBack) {
    if (!std::filesystem::exists(kZXingReader)) GTEST_SKIP() << kZXingReader << " is missing";
    const std::vector<ReadBackCase> cases = {
        {TrgMatrixSymbology::QRCode, "QRCode", "Grüße 東京", 2, 4, 0},
        {TrgMatrixSymbology::QRCode, "QRCode", "https://example.org/?q=1&r=2", 4, 4, 90},
        {TrgMatrixSymbology::DataMatrix, "DataMatrix", "Orvane 2D – Grüße", 0, 1, 0},
        {TrgMatrixSymbology::DataMatrix, "DataMatrix", "0123456789", 0, 1, 270},
        {TrgMatrixSymbology::PDF417, "PDF417", "Invoice 4711, Grüße 東京", 3, 2, 0},
        {TrgMatrixSymbology::PDF417, "PDF417", "Turned PDF417", 2, 2, 90},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.text + " turned " + std::to_string(c.rotation));
        const std::string file =
            png(EncodeMatrixCode(c.symbology, c.text, c.ecc, 0), c.quietModules, c.rotation);
        EXPECT_EQ(readWithZXing(c.format, file), c.text);
    }
}

TEST_F(MatrixCodeReadBackTest, ZbarReadsQrCodeBack) {
    if (!std::filesystem::exists(kZbarImg)) GTEST_SKIP() << kZbarImg << " is missing";
    for (const std::string text : {"Grüße 東京", "ORVANE 12345"}) {
        SCOPED_TRACE(text);
        const std::string file = png(EncodeMatrixCode(TrgMatrixSymbology::QRCode, text, 3, 0), 4);
        EXPECT_EQ(run(kZbarImg, {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", file}),
                  text + "\n");
    }
}

}  // namespace
}  // namespace orvane::testing
