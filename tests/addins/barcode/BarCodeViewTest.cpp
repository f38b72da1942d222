// BarCodeViewTest.cpp: the barcode report object: its stored record (and the 2D symbols' extra
// bytes) through a report stream, its property list, evaluating its code while printing, its
// size following the barcode, and finished pages drawn at 300 dpi that a reader decodes as the
// code, linear and 2D, upright and turned.
#include "addins/barcode/TrgBarCodeForm.h"
#include "addins/barcode/TrgBarCodeView.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/TrgVariables.h"
#include "output/FinishedPageDrawing.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "tests/addins/barcode/BarcodeReader.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace orvane::testing {
namespace {

// Each test starts from a reset engine with the barcode object registered, and TearDown undoes the
// two steps in reverse order, unregistering before the engine is finalized.
class BarCodeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterBarcodeObject();
    }
    void TearDown() override {
        UnregisterBarcodeObject();
        FinalizeEngine();
    }

    // A finished A4 page holding `view` as printed with `code`, drawn at 300 dpi; the part of
    // it around the object as a PNG, its path.
    std::filesystem::path printed(TrgBarCodeView& view, const std::string& code) {
        TrgReport report;
        // An A4 sheet: 2100 × 2970 matches 210 × 297 mm in tenths of a millimetre.
        TrgPage sheet(9, 2100, 2970, -1, kPortrait);
        report.EMFPages.Insert(0, sheet);
        // The code goes straight into WorkLines, the text a printed object carries, so no
        // expression is evaluated here.
        view.WorkLines = {code};
        AppendPageRecord(report.EMFPages[0].Stream, view);
        constexpr int kDpi = 300;
        // The A4 page at 300 dpi: 210 / 25.4 × 300 ≈ 2480 and 297 / 25.4 × 300 ≈ 3508 pixels.
        QImage image(2480, 3508, QImage::Format_RGB32);
        // 300 / 0.0254 = 11811.02, truncated to 11811 dots per metre.
        image.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254));
        image.fill(Qt::white);
        {
            // The canvas lives in its own block, so it is gone before the picture is copied and
            // saved.
            canvas::QtCanvas canvas(image);
            DrawFinishedPage(report.EMFPages, 0, canvas, kDpi);
        }
        // What a scanner is pointed at: the object (as long as its barcode) and a margin.
        const double scale = kDpi / 96.0;
        // A linear object widens to its barcode's length when drawn, so it gets far more room: a
        // 300-unit Code 128 crop is (300 + 400) × 3.125 ≈ 2187 pixels wide.
        const int extra = IsMatrixBarType(view.BarType) ? 80 : 400;
        const QRect seen(static_cast<int>((view.Left - 40) * scale),
                         static_cast<int>((view.Top - 40) * scale),
                         static_cast<int>((view.Width + extra) * scale),
                         static_cast<int>((view.Height + extra) * scale));
        // pictures_ numbers the files, so each case of a test keeps its own picture in the
        // temporary directory.
        const std::filesystem::path file =
            directory_.path() / ("page" + std::to_string(pictures_++) + ".png");
        image.copy(seen).save(QString::fromStdString(file.string()));
        return file;
    }

    TemporaryDirectory directory_{"orvane-barcode-view"};
    int pictures_ = 0;
};

// A linear code with no 2D settings writes stream minor version 0, a QR code with error level and
// symbol size writes 1; each is saved, then loaded into a fresh view and compared field by field.
TEST_F(BarCodeViewTest, RecordAndTwoDimensionalExtrasRoundTripThroughAReportStream) {
    TrgBarCodeView linear;
    linear.BarType = 14;  // EAN-13
    linear.Checksum = false;
    linear.ShowText = false;
    linear.Modul = 3;
    linear.Ratio = 2.5;
    linear.Angle = 90.0;
    EXPECT_EQ(linear.StreamMinorVersion(), 0);
    TrgBarCodeView matrix;
    matrix.BarType = kBarTypeQRCode;
    matrix.ErrorLevel = 4;
    matrix.SymbolSize = 5;
    EXPECT_EQ(matrix.StreamMinorVersion(), 1);

    for (TrgBarCodeView* view : {&linear, &matrix}) {
        // Set again before each save so that both views are written in the current stream format.
        Engine().CurrentStreamVersion = kCurrentStreamVersion;
        TrgStreamWriter writer;
        view->SaveToStream(writer);
        const std::string bytes = writer.TakeBytes();
        TrgStreamReader reader(bytes);
        TrgBarCodeView back;
        back.LoadFromStream(reader);
        // The load must consume exactly the bytes written, no more and no fewer, or the next
        // record of a report stream would be misread.
        EXPECT_EQ(reader.Position(), bytes.size());
        EXPECT_EQ(back.BarType, view->BarType);
        EXPECT_EQ(back.Checksum, view->Checksum);
        EXPECT_EQ(back.ShowText, view->ShowText);
        EXPECT_EQ(back.Modul, view->Modul);
        EXPECT_DOUBLE_EQ(back.Ratio, view->Ratio);
        EXPECT_DOUBLE_EQ(back.Angle, view->Angle);
        EXPECT_EQ(back.ErrorLevel, view->ErrorLevel);
        EXPECT_EQ(back.SymbolSize, view->SymbolSize);
    }
}

TEST_F(BarCodeViewTest, PropertiesKindAndPopupMenu) {
    // Creating by kind and class name only works because SetUp registered the barcode object.
    std::unique_ptr<TrgView> made = CreateObject(kObjectKindAddIn, "TrgBarCodeView");
    ASSERT_NE(made, nullptr);
    auto& view = dynamic_cast<TrgBarCodeView&>(*made);
    EXPECT_THAT(view.Memo, ::testing::ElementsAre("12345678"));
    EXPECT_EQ(view.BarType, 3);
    ASSERT_NE(view.FindProperty("Barcode"), nullptr);
    EXPECT_EQ(view.FindProperty("Barcode")->PropType, kPropEditor | kPropSingleObject);
    EXPECT_EQ(view.FindProperty("DataField")->PropType,
              kPropText | kPropEditor | kPropSingleObject);
    // The property list is fixed when it is defined: ErrorLevel appears only after BarType changes
    // and DefineProperties runs again.
    EXPECT_EQ(view.FindProperty("ErrorLevel"), nullptr);  // a linear code has none
    view.BarType = kBarTypeQRCode;
    view.DefineProperties();
    EXPECT_NE(view.FindProperty("ErrorLevel"), nullptr);
    TrgPopupMenu menu;
    view.BuildPopupMenu(menu);
    EXPECT_TRUE(menu.empty());  // no "Stretched"
}

TEST_F(BarCodeViewTest, PrintedCodesReadBackAtThreeHundredDpi) {
    // Both reader programs are needed, since the 2D cases below are read by ZXing and the rest by
    // zbar.
    if (!findReader(BarcodeReaderProgram::Zbar) || !findReader(BarcodeReaderProgram::ZXing))
        GTEST_SKIP() << "zbarimg or ZXingReader is not installed";
    struct Case {
        std::uint8_t barType;
        const char* code;
        double angle;
        BarcodeReaderProgram reader;
        const char* read;
    };
    // For EAN-13 the reader also returns the check digit: weights 1 and 3 over 400638133393 sum to
    // 89, so the check digit is 1.
    const Case cases[] = {
        {6, "ORDER-10248", 0.0, BarcodeReaderProgram::Zbar, "ORDER-10248"},      // Code 128 B
        {3, "SHIP 42", 90.0, BarcodeReaderProgram::Zbar, "SHIP 42"},             // Code 39, turned
        {14, "400638133393", 0.0, BarcodeReaderProgram::Zbar, "4006381333931"},  // EAN-13
        {kBarTypeQRCode, "Orders 10248 Grüße", 0.0, BarcodeReaderProgram::Zbar,
         "Orders 10248 Grüße"},
        {kBarTypeDataMatrix, "10248", 0.0, BarcodeReaderProgram::ZXing, "10248"},
        {kBarTypeDataMatrix, "10248", 270.0, BarcodeReaderProgram::ZXing, "10248"},
        {kBarTypePDF417, "Ship to Lyon", 0.0, BarcodeReaderProgram::ZXing, "Ship to Lyon"},
    };
    for (const Case& test : cases) {
        TrgBarCodeView view;
        view.BarType = test.barType;
        view.Checksum = test.barType != 3;  // Code 39's check character would be read as data
        view.Modul = 2;
        view.Angle = test.angle;
        view.Left = 96;
        view.Top = 96;
        // Heights are given for the upright symbol; for 90 and 270 degrees the sides are swapped
        // so the box fits the turned barcode.
        view.Width = test.barType == kBarTypeDataMatrix ? 60
                     : IsMatrixBarType(test.barType)    ? 160
                                                        : 300;
        view.Height = test.barType == kBarTypeDataMatrix ? 60
                      : IsMatrixBarType(test.barType)    ? 160
                                                         : 120;
        if (test.angle == 90.0 || test.angle == 270.0) std::swap(view.Width, view.Height);
        const std::filesystem::path picture = printed(view, test.code);
        // The failure message names the symbology and angle, since one test covers all cases.
        EXPECT_EQ(readBarcode(test.reader, picture), test.read)
            << BarTypeDisplayName(test.barType) << " at " << test.angle;
    }
}

TEST_F(BarCodeViewTest, PrintingWorksOutTheCodeAndTheObjectTakesTheBarcodesLength) {
    TrgBarCodeView view;
    view.BarType = 6;  // Code 128 B
    TrgReport report;
    // The current report and the global variable let "[OrderCode]" be evaluated when printing.
    Engine().CurrentReport = &report;
    Engine().GlobalVariables().SetVariable("OrderCode", Value::string("A-17"));
    view.Memo = {"[OrderCode]"};
    view.Width = 10;
    view.Height = 60;
    std::string page;
    // PrintToPage evaluates Memo into WorkLines, which the page record then carries.
    view.PrintToPage(page);
    EXPECT_THAT(view.WorkLines, ::testing::ElementsAre("A-17"));
    view.Memo = {"[1 +]"};  // an expression that fails prints "0": nothing drawn
    view.PrintToPage(page);
    EXPECT_THAT(view.WorkLines, ::testing::ElementsAre("0"));

    // Drawn, the object is as long as its barcode: start, 8 characters and the check
    // character of 11 modules each, the stop of 13.
    view.Memo = {"12345678"};
    QImage image(400, 100, QImage::Format_RGB32);
    canvas::QtCanvas canvas(image);
    view.Draw(canvas);
    // Width was set to 10 above, so only drawing can change it: 11 for the start, 8 × 11 = 88 for
    // the characters and 11 for the check character make 110, plus 13 for the stop gives 123.
    EXPECT_EQ(view.Width, 10 * 11 + 13);
}

TEST_F(BarCodeViewTest, EditorRefusesACodeItsSymbologyCannotEncode) {
    gui::ensureApplication();
    TrgBarCodeView view;
    std::vector<std::string> messages;
    // Every message box is recorded and answered with OK instead of being shown.
    const gui::ScopedMessageBoxHandler boxes([&](const gui::MessageBoxRequest& request) {
        messages.push_back(request.caption + ": " + request.text);
        return gui::IDOK;
    });
    int shown = 0;
    // The hook runs whenever a modal window starts; only barcode forms are handled.
    gui::ScopedModalStartedHook hook([&](QWidget* window) {
        auto* form = dynamic_cast<TrgBarCodeForm*>(window);
        if (form == nullptr) return;
        // On the first showing a code Code 93 cannot encode is submitted, which must be refused
        // with a message and leave the dialog open; then a valid code is entered and the click
        // after this block accepts it.
        if (shown++ == 0) {
            form->cbType->setCurrentIndex(8);  // Code 93: no lower case
            form->M1->setText("abc");
            form->findChild<QPushButton*>("bOk")->click();  // refused: the dialog stays
            form->M1->setText("ABC");
        }
        form->findChild<QPushButton*>("bOk")->click();
    });
    // EditBarcode reports true because the dialog was finally accepted.
    EXPECT_TRUE(EditBarcode(view));
    EXPECT_THAT(messages, ::testing::ElementsAre("Error: Error in barcode"));
    EXPECT_THAT(view.Memo, ::testing::ElementsAre("ABC"));
    // The combo box index 8 becomes BarType 8, so list positions and bar type numbers line up
    // here.
    EXPECT_EQ(view.BarType, 8);
}

}  // namespace
}  // namespace orvane::testing
