// Barcodes drawn at print resolution (300 dpi) with a quiet zone of ten modules, read back by
// the installed barcode readers: what a scanner reads must be what was encoded.
#include "addins/barcode/TrgBarcode.h"
#include "tests/addins/barcode/BarcodeReader.h"
#include "tests/support/TemporaryDirectory.h"

#include "platform/canvas/QtCanvas.h"

#include <gtest/gtest.h>
#include <QImage>

#include <cmath>
#include <string>

namespace orvane {
namespace {

using Type = TrgBarcodeType;
using testing::BarcodeReaderProgram;

// The expected read can differ from the text the encoder keeps: a reader may add the check digit
// or report another number form.
struct ReadCase {
    Type type;
    std::string text;
    bool checksum;
    std::string read;  // what the reader gives back
};

// Barcode units are taken at 96 dpi, so each unit is 300 / 96 = 3.125 pixels.
constexpr double kPrintScale = 300.0 / 96.0;

// Draws the barcode at 300 dpi on white with ten modules all round and saves it as a PNG.
void renderToPng(TrgBarcode& barcode, const std::filesystem::path& file) {
    // With the default Modul of 1 this is 10 units on each side.
    const int quiet = 10 * barcode.Modul();
    const int height = 50;
    barcode.SetLeft(quiet);
    barcode.SetTop(quiet);
    barcode.SetHeight(height);
    // Width is read only after the position and height are set, so it describes the barcode
    // exactly as it will be drawn.
    const int width = barcode.Width();
    // Rounds up so the picture never clips the last bar. For example, an EAN-13 is 95 + 20 units =
    // 115 units, and 359.375 pixels become 360.
    const auto pixels = [](int units) { return static_cast<int>(std::ceil(units * kPrintScale)); };
    // At 90 or 270 degrees the bars run across, so the picture's width and height swap.
    const bool upright = barcode.Angle() == 90 || barcode.Angle() == 270;
    const int across = pixels((upright ? height : width) + 2 * quiet);
    const int down = pixels((upright ? width : height) + 2 * quiet);
    QImage image(across, down, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        canvas::QtCanvas canvas(image);
        barcode.DrawBarcode(canvas, kPrintScale);
    }
    // An ASSERT in a void helper returns only from this function, so the caller still goes on and
    // tries to read the file.
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

void expectReadBack(BarcodeReaderProgram reader, const std::vector<ReadCase>& cases) {
    // GTEST_SKIP returns from this helper only. Each TEST calls it as its last statement, so the
    // whole test ends skipped.
    if (!testing::findReader(reader))
        GTEST_SKIP() << testing::readerProgramName(reader) << " is not installed";
    const testing::TemporaryDirectory directory("orvane-barcode");
    // Each case is drawn twice (0 and 90 degrees), and the running index gives every drawing its
    // own file.
    int index = 0;
    for (const ReadCase& c : cases) {
        // kBarcodeDescriptions is indexed by the type's value to name the failing case.
        SCOPED_TRACE(std::string(kBarcodeDescriptions[std::size_t(c.type)].Name) + " " + c.text);
        // A fresh barcode for each angle keeps settings from one drawing out of the next.
        for (double angle : {0.0, 90.0}) {
            TrgBarcode barcode;
            barcode.SetTyp(c.type);
            barcode.SetChecksum(c.checksum);
            barcode.SetText(c.text);
            barcode.SetAngle(angle);
            const std::filesystem::path file =
                directory.path() / ("barcode" + std::to_string(index++) + ".png");
            renderToPng(barcode, file);
            EXPECT_EQ(testing::readBarcode(reader, file), c.read) << "angle " << angle;
        }
    }
}

// Here the expected reads are zbar's. EAN-8 "1234567" reads as "12345670" with its check digit.
// Code 39 with a checksum shows the check character X. Code 39 Extended read as plain Code 39
// shows the lower-case b as "+B". Codabar shows the start and stop characters A and B.
TEST(BarcodeReadBack, ZbarReadsWhatWasEncoded) {
    expectReadBack(BarcodeReaderProgram::Zbar,
                   {
                       {Type::bcCodeEAN8, "1234567", true, "12345670"},
                       {Type::bcCodeEAN13, "400638133393", true, "4006381333931"},
                       // zbar gives UPC-A and UPC-E as the EAN-13 numbers they stand for.
                       {Type::bcCodeUPC_A, "03600029145", true, "0036000291452"},
                       {Type::bcCodeUPC_E0, "123456", true, "0012345000065"},
                       {Type::bcCode39, "CODE-39 $/+%", false, "CODE-39 $/+%"},
                       {Type::bcCode39, "ABC", true, "ABCX"},
                       {Type::bcCode39Extended, "Ab1", false, "A+B1"},
                       {Type::bcCode93, "TEST93", false, "TEST93"},
                       {Type::bcCode93Extended, "Code 93!", false, "Code 93!"},
                       {Type::bcCode128A, "HELLO, 128", false, "HELLO, 128"},
                       {Type::bcCode128B, "Hello {World}~", false, "Hello {World}~"},
                       {Type::bcCode128C, "12345678", false, "12345678"},
                       {Type::bcCode_2_5_interleaved, "1234567890", false, "1234567890"},
                       {Type::bcCode_2_5_interleaved, "12345", false, "012345"},
                       {Type::bcCodeCodabar, "40156", false, "A40156B"},
                   });
}

// The main code keeps the default type, which the encoding tests show is EAN-13, 95 modules wide.
TEST(BarcodeReadBack, ZbarReadsTheAddOnsBesideAnEan13) {
    if (!testing::findReader(BarcodeReaderProgram::Zbar))
        GTEST_SKIP() << "zbarimg is not installed";
    const testing::TemporaryDirectory directory("orvane-barcode");
    for (const auto& [type, text] :
         {std::pair{Type::bcCodeUPC_Supp2, "34"}, std::pair{Type::bcCodeUPC_Supp5, "52495"}}) {
        TrgBarcode main;
        main.SetText("400638133393");
        main.SetChecksum(true);
        main.SetLeft(10);
        main.SetTop(10);
        main.SetHeight(50);
        TrgBarcode addOn;
        addOn.SetTyp(type);
        addOn.SetText(text);
        // The left edge is 10 + 95 + 9 = 114 units, leaving the gap of nine modules between the
        // codes.
        addOn.SetLeft(10 + main.Width() + 9);  // nine modules after the main code
        addOn.SetTop(10);
        addOn.SetHeight(50);
        // The width runs from the add-on's right edge plus a 10-unit margin. The height of 70 is
        // 10 + 50 + 10. Each dimension gets one extra pixel for the truncation by the cast.
        QImage image(static_cast<int>((addOn.Left() + addOn.Width() + 10) * kPrintScale) + 1,
                     static_cast<int>(70 * kPrintScale) + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            canvas::QtCanvas canvas(image);
            main.DrawBarcode(canvas, kPrintScale);
            addOn.DrawBarcode(canvas, kPrintScale);
        }
        const std::filesystem::path file = directory.path() / "addon.png";
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        // One line per symbol found: the add-on's digits and the main code's.
        const std::string read = testing::readBarcode(BarcodeReaderProgram::Zbar, file,
                                                      {"-Sean2.enable", "-Sean5.enable"});
        // Matching the digits with a newline after them requires the add-on's line to come before
        // the main code's, since readBarcode strips the final line break.
        EXPECT_NE(read.find(std::string(text) + "\n"), std::string::npos) << read;
        // The main code reads back with its check digit 1 added.
        EXPECT_NE(read.find("4006381333931"), std::string::npos) << read;
    }
}

// ZXing reports UPC-A as 12 digits and UPC-E as 8 digits: the number system, six digits and the
// check digit, e.g. "01234565". An EAN-128 C text comes back exactly as the encoder wrote it,
// "012348".
TEST(BarcodeReadBack, ZXingReadsWhatWasEncoded) {
    expectReadBack(BarcodeReaderProgram::ZXing,
                   {
                       {Type::bcCodeEAN8, "1234567", true, "12345670"},
                       {Type::bcCodeEAN13, "400638133393", true, "4006381333931"},
                       {Type::bcCodeUPC_A, "03600029145", true, "036000291452"},
                       {Type::bcCodeUPC_E0, "123456", true, "01234565"},
                       {Type::bcCodeUPC_E1, "123456", true, "11234562"},
                       {Type::bcCode39, "ABC", true, "ABCX"},
                       {Type::bcCode93, "TEST93", false, "TEST93"},
                       {Type::bcCode128B, "Hello {World}~", false, "Hello {World}~"},
                       {Type::bcCodeEAN128C, "1234", true, "012348"},
                       {Type::bcCode_2_5_interleaved, "1234567890", false, "1234567890"},
                       // ZXing leaves out the start and stop characters.
                       {Type::bcCodeCodabar, "40156", false, "40156"},
                   });
}

}  // namespace
}  // namespace orvane
