// TrgBarCodeForm.cpp: the barcode editor dialog.
#include "addins/barcode/TrgBarCodeForm.h"

#include "addins/barcode/TrgBarCodeView.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RasterImage.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

namespace orvane {
namespace {

using namespace resources;

// Looks up the localized string for `id` and converts it to a QString.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

}  // namespace

TrgBarCodeForm::TrgBarCodeForm(const TrgBarCodeView& view, QWidget* parent) : QDialog(parent) {
    setObjectName("TrgBarCodeForm");
    setWindowTitle(stringOf(kStrBarcodeCaption));
    auto* layout = new QVBoxLayout(this);

    auto* codeRow = new QHBoxLayout();
    auto* codeLabel = new QLabel(stringOf(kStrBarcodeCode), this);
    M1 = new QLineEdit(this);
    M1->setObjectName("M1");
    M1->setMinimumWidth(260);
    codeLabel->setBuddy(M1);
    auto* expression = new QPushButton(QStringLiteral("..."), this);
    expression->setObjectName("ExpressionB");
    expression->setToolTip(stringOf(kStrBarcodeInsertExpression));
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(M1, 1);
    codeRow->addWidget(expression);
    layout->addLayout(codeRow);

    auto* typeRow = new QHBoxLayout();
    auto* typeLabel = new QLabel(stringOf(kStrBarcodeTypeOfBarcode), this);
    cbType = new QComboBox(this);
    cbType->setObjectName("cbType");
    // Items are added in type order 0 to kBarTypeCount-1, so a combo index is a BarType. Store and
    // showMatrixOptions rely on this.
    for (int type = 0; type < kBarTypeCount; ++type)
        cbType->addItem(
            QString::fromStdString(BarTypeDisplayName(static_cast<std::uint8_t>(type))));
    typeLabel->setBuddy(cbType);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(cbType, 1);
    layout->addLayout(typeRow);

    auto* groups = new QHBoxLayout();
    auto* options = new QGroupBox(stringOf(kStrBarcodeOptions), this);
    auto* optionsLayout = new QFormLayout(options);
    ckCheckSum = new QCheckBox(stringOf(kStrBarcodeChecksum), options);
    ckCheckSum->setObjectName("ckCheckSum");
    ckViewText = new QCheckBox(stringOf(kStrBarcodeHumanReadable), options);
    ckViewText->setObjectName("ckViewText");
    eZoom = new QSpinBox(options);
    eZoom->setObjectName("eZoom");
    // Zoom is limited to 1-49, and the constructor clamps view.Modul into the same range.
    eZoom->setRange(1, 49);
    eErrorLevel = new QSpinBox(options);
    eErrorLevel->setObjectName("eErrorLevel");
    eErrorLevel->setRange(0, 8);
    eSymbolSize = new QSpinBox(options);
    eSymbolSize->setObjectName("eSymbolSize");
    eSymbolSize->setRange(0, 40);
    optionsLayout->addRow(ckCheckSum);
    optionsLayout->addRow(ckViewText);
    optionsLayout->addRow(stringOf(kStrBarcodeZoom), eZoom);
    optionsLayout->addRow(stringOf(kStrBarcodeErrorLevel), eErrorLevel);
    optionsLayout->addRow(stringOf(kStrBarcodeSymbolSize), eSymbolSize);
    groups->addWidget(options);
    auto* rotation = new QGroupBox(stringOf(kStrBarcodeRotation), this);
    auto* rotationLayout = new QVBoxLayout(rotation);
    RB1 = new QRadioButton(QStringLiteral("0°"), rotation);
    RB2 = new QRadioButton(QStringLiteral("90°"), rotation);
    RB3 = new QRadioButton(QStringLiteral("180°"), rotation);
    RB4 = new QRadioButton(QStringLiteral("270°"), rotation);
    int number = 1;
    for (QRadioButton* button : {RB1, RB2, RB3, RB4}) {
        button->setObjectName(QStringLiteral("RB%1").arg(number++));
        rotationLayout->addWidget(button);
    }
    groups->addWidget(rotation);
    layout->addLayout(groups);
    // CodeEncodes is handed to the OK button, so a text that fails to encode is reported when OK
    // is pressed.
    gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "bOk", "bCancel",
                        [this] { return CodeEncodes(); });

    // The dialog's values from the object.
    M1->setText(view.Memo.empty() ? QString() : QString::fromStdString(view.Memo.front()));
    // A BarType beyond the list falls back to type 0.
    cbType->setCurrentIndex(view.BarType < kBarTypeCount ? view.BarType : 0);
    ckCheckSum->setChecked(view.Checksum);
    ckViewText->setChecked(view.ShowText);
    eZoom->setValue(std::clamp(view.Modul, 1, 49));
    eErrorLevel->setValue(view.ErrorLevel);
    eSymbolSize->setValue(view.SymbolSize);
    (view.Angle == 0.0     ? RB1
     : view.Angle == 90.0  ? RB2
     : view.Angle == 180.0 ? RB3
                           : RB4)
        ->setChecked(true);
    // This is called once by hand because the connection below is made after the type is set and
    // only reacts to later changes.
    showMatrixOptions();
    M1->setFocus();

    QObject::connect(cbType, &QComboBox::currentIndexChanged, this,
                     [this] { showMatrixOptions(); });
    QObject::connect(expression, &QPushButton::clicked, this, [this] {
        // CurrentReport may be null; the expression builder then gets no dictionary.
        const TrgReport* report = Engine().CurrentReport;
        const std::optional<std::string> built = BuildExpression(
            this, TrgDictionaryItems::From(report != nullptr ? &report->Dictionary : nullptr),
            M1->text().toStdString());
        // The code text is replaced only when the builder returns a non-empty expression.
        if (built && !built->empty()) M1->setText(QString::fromStdString(*built));
    });
}

void TrgBarCodeForm::showMatrixOptions() {
    // Matrix types enable the error level and symbol size and disable the checksum and
    // human-readable options; linear types get the reverse.
    const bool matrix = IsMatrixBarType(static_cast<std::uint8_t>(cbType->currentIndex()));
    eErrorLevel->setEnabled(matrix);
    eSymbolSize->setEnabled(matrix);
    ckCheckSum->setEnabled(!matrix);
    ckViewText->setEnabled(!matrix);
}

bool TrgBarCodeForm::CodeEncodes() {
    const std::string code = M1->text().toStdString();
    // Text that begins with "[" is accepted here without a trial draw.
    if (code.starts_with("[")) return true;  // worked out while the report is built
    // The trial copies the dialog's current values, with text off and the smallest module. Only
    // whether Draw throws decides the result.
    TrgBarCodeView trial;
    Store(trial);
    trial.ShowText = false;
    trial.Modul = 1;
    try {
        // A 16x16 image is the target; the drawing itself is discarded.
        QImage image(16, 16, QImage::Format_RGB32);
        QPainter painter(&image);
        canvas::QtCanvas target(painter, canvas::CanvasKind::Screen, {16, 16}, 96, 96);
        trial.Draw(target);
        return true;
    } catch (const std::exception&) {
        // Engine().ErrorOccurred is reset so the failed trial leaves the engine flag clear before
        // the error message is shown and the dialog reports failure.
        Engine().ErrorOccurred = false;
        gui::messageBox(RgLocale().LoadStr(kStrErrorInBarcode), RgLocale().LoadStr(kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
}

void TrgBarCodeForm::Store(TrgBarCodeView& view) const {
    // Memo is replaced by a single line holding the code text.
    view.Memo = {M1->text().toStdString()};
    view.Modul = eZoom->value();
    view.Checksum = ckCheckSum->isChecked();
    view.ShowText = ckViewText->isChecked();
    view.BarType = static_cast<std::uint8_t>(cbType->currentIndex());
    // This mirrors the constructor's angle mapping, so the four buttons round-trip to 0, 90, 180
    // and 270.
    view.Angle = RB1->isChecked()   ? 0.0
                 : RB2->isChecked() ? 90.0
                 : RB3->isChecked() ? 180.0
                                    : 270.0;
    // The spin ranges 0-8 and 0-40 both fit in std::uint8_t.
    view.ErrorLevel = static_cast<std::uint8_t>(eErrorLevel->value());
    view.SymbolSize = static_cast<std::uint8_t>(eSymbolSize->value());
    // This runs after BarType is written, so the property set follows the chosen type.
    view.DefineProperties();  // the 2D rows come and go with the type
}

// The view is changed only when the dialog ends with OK. Cancel leaves it untouched, and the
// return value says whether anything was stored.
bool EditBarcode(TrgBarCodeView& view, QWidget* parent) {
    TrgBarCodeForm form(view, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.Store(view);
    return true;
}

}  // namespace orvane
