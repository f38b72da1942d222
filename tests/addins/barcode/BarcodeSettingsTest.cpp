// The encoder's settings: which writes call OnChange, the Modul range, Ratio brought into each
// symbology's range, and Width read and written.
#include "addins/barcode/TrgBarcode.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using Type = TrgBarcodeType;

class BarcodeSettings : public ::testing::Test {
protected:
    BarcodeSettings() {
        barcode.OnChange = [this] { ++changes; };
    }
    TrgBarcode barcode;
    int changes = 0;
};

TEST_F(BarcodeSettings, ChangingWritesNotify) {
    barcode.SetText("1");
    barcode.SetText("1");
    barcode.SetTyp(Type::bcCode39);
    barcode.SetAngle(90);
    barcode.SetLeft(3);
    barcode.SetTop(4);
    barcode.SetHeight(5);
    barcode.SetHeight(5);
    barcode.SetChecksum(true);
    barcode.SetRatio(2.5);
    EXPECT_EQ(changes, 8);
    barcode.Color = canvas::kColorBlack;
    barcode.ColorBar = canvas::kColorWhite;
    barcode.CheckSumMethod = TrgCheckSumMethod::csmNone;
    EXPECT_EQ(changes, 8);
}

TEST_F(BarcodeSettings, ModulAcceptsOneToFortyNineAndNotifiesEveryAcceptedWrite) {
    barcode.SetModul(50);
    barcode.SetModul(0);
    EXPECT_EQ(barcode.Modul(), 1);
    EXPECT_EQ(changes, 0);
    barcode.SetModul(1);
    barcode.SetModul(49);
    EXPECT_EQ(barcode.Modul(), 49);
    EXPECT_EQ(changes, 2);
}

TEST_F(BarcodeSettings, EncodingBringsRatioIntoTheSymbologysRange) {
    struct Case {
        Type type;
        double ratio;
        double afterEncoding;
    };
    const Case cases[] = {
        {Type::bcCode39, 5.0, 3.0},           {Type::bcCode39, 1.0, 2.0},
        {Type::bcCode_2_5_matrix, 2.0, 2.25}, {Type::bcCodeEAN13, 2.5, 2.5},
        {Type::bcCode128B, 5.0, 5.0},         {Type::bcCodeMSI, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        barcode.SetTyp(c.type);
        barcode.SetText("12");
        barcode.SetRatio(c.ratio);
        changes = 0;
        barcode.EncodeModules();
        EXPECT_EQ(barcode.Ratio(), c.afterEncoding);
        EXPECT_EQ(changes, c.ratio == c.afterEncoding ? 0 : 1);
    }
}

TEST_F(BarcodeSettings, WidthAddsUpTheElementsAndWritingItScalesModul) {
    barcode.SetText("400638133393");
    barcode.SetChecksum(true);
    EXPECT_EQ(barcode.Width(), 95);  // EAN-13 is 95 modules
    barcode.SetWidth(200);
    EXPECT_EQ(barcode.Modul(), 2);
    EXPECT_EQ(barcode.Width(), 190);
    barcode.SetWidth(10);  // would be Modul 0: ignored
    EXPECT_EQ(barcode.Modul(), 2);

    // Wide elements of Code 39 are Modul x Ratio, rounded halves to even: 1 x 2.5 gives 2.
    barcode.SetTyp(Type::bcCode39);
    barcode.SetModul(1);
    barcode.SetRatio(2.5);
    barcode.SetChecksum(false);
    barcode.SetText("");
    EXPECT_EQ(barcode.Width(), 2 * (6 * 1 + 3 * 2) + 1);
    // The module codes keep whole modules whatever the Ratio.
    barcode.SetTyp(Type::bcCodeEAN13);
    barcode.SetText("400638133393");
    EXPECT_EQ(barcode.Width(), 95);
}

}  // namespace
}  // namespace orvane
