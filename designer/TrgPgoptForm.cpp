// TrgPgoptForm.cpp: the "Page options" dialog.
#include "designer/TrgPgoptForm.h"

#include "designer/DesignUnits.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

namespace orvane {
namespace {

using namespace resources;

// The paper code that marks a custom size; paperChosen and Apply compare the combo box's item data
// against it.
constexpr std::int32_t kCustomPaper = 256;
constexpr std::int32_t kFallbackPaper = 9;  // A4
// Upper bound of the column count spin box.
constexpr int kMaxColumns = 100;
// A custom sheet side goes to the printer as a 16-bit length in tenths of a millimetre.
constexpr std::int32_t kLargestSheetSide = std::numeric_limits<std::int16_t>::max();

// Looks up a localized string by resource id and converts it for Qt.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }
QString textOf(const std::string& text) { return QString::fromStdString(text); }

// Adds a labelled line edit as a new form row; the layout's widget takes ownership of it.
QLineEdit* addLengthEdit(QFormLayout* layout, const char* name, int labelId) {
    auto* edit = new QLineEdit();
    edit->setObjectName(name);
    layout->addRow(stringOf(labelId), edit);
    return edit;
}

// A length typed in millimetres as design units, or nothing when it is no number or no
// design length.
std::optional<std::int32_t> unitsOfMmText(const QLineEdit& edit) {
    const std::optional<double> mm = ParseDecimalEntry(edit.text().toStdString());
    if (!mm) return std::nullopt;
    // Converts to design units and rounds half to even, e.g. 10 mm gives 36 units and 2.5 mm gives
    // 9.
    const double units = RoundHalfEven(MmToUnits(*mm));
    // Rejects values the int32 cast could not hold, in either sign. Negative lengths within range
    // are accepted.
    if (std::fabs(units) > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(units);
}

// A custom sheet side typed in millimetres as tenths of a millimetre, or nothing when it is no
// number or no sheet a printer could take.
std::optional<std::int32_t> tenthsOfMmText(const QLineEdit& edit) {
    const std::optional<double> mm = ParseDecimalEntry(edit.text().toStdString());
    if (!mm) return std::nullopt;
    // E.g. "210.5" gives 2105 tenths of a millimetre.
    const double tenths = RoundHalfEven(*mm * 10);
    // Refuses zero, negative sides and sides above 32767 tenths, that is above 3276.7 mm.
    if (tenths < 1 || tenths > kLargestSheetSide) return std::nullopt;
    return static_cast<std::int32_t>(tenths);
}

// Shows a stored length in millimetres, the reverse of unitsOfMmText, e.g. 36 units as 10.
QString mmTextOfUnits(std::int32_t units) { return textOf(GeneralNumberText(UnitsToMm(units))); }

}  // namespace

// The sheet size at opening is kept only to prefill the custom size edits in paperChosen.
TrgPgoptForm::TrgPgoptForm(const TrgPage& page, bool unlimitedHeight, QWidget* parent)
    : QDialog(parent), sheetWidth_(page.PaperWidth), sheetHeight_(page.PaperHeight) {
    // Papers and bins are read from the printer once, here; the dialog does not follow later
    // printer changes.
    const TrgPrinter& printer = Engine().GlobalPrinter();
    setWindowTitle(stringOf(kStrMenuPageOptions53190));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    // "Paper": orientation, size, custom size, unlimited height.
    auto* paperTab = new QWidget();
    auto* paperLayout = new QVBoxLayout(paperTab);
    auto* orientation = new QGroupBox(stringOf(kStrOrientation), paperTab);
    auto* orientationLayout = new QHBoxLayout(orientation);
    RB1 = new QRadioButton(stringOf(kStrPortrait), orientation);
    RB1->setObjectName("RB1");
    RB2 = new QRadioButton(stringOf(kStrLandscape), orientation);
    RB2->setObjectName("RB2");
    orientationLayout->addWidget(RB1);
    orientationLayout->addWidget(RB2);
    (page.Orientation == kPortrait ? RB1 : RB2)->setChecked(true);
    paperLayout->addWidget(orientation);

    auto* size = new QGroupBox(stringOf(kStrSize), paperTab);
    auto* sizeLayout = new QFormLayout(size);
    ComB1 = new QComboBox(size);
    ComB1->setObjectName("ComB1");
    // A name list shorter than PaperCount gives empty item texts. Each item's data holds the paper
    // code, which Apply stores in page.PaperSize.
    for (std::int32_t i = 0; i < printer.PaperCount; ++i) {
        const std::string name = i < static_cast<std::int32_t>(printer.PaperNameList.size())
                                     ? printer.PaperNameList[i]
                                     : std::string();
        ComB1->addItem(textOf(name), static_cast<int>(printer.PaperCodes[i]));
    }
    sizeLayout->addRow(ComB1);
    E1 = addLengthEdit(sizeLayout, "E1", kStrWidthMm);
    E2 = addLengthEdit(sizeLayout, "E2", kStrHeightMm);
    paperLayout->addWidget(size);
    CB2 = new QCheckBox(stringOf(kStrUnlimitedHeight), paperTab);
    CB2->setObjectName("CB2");
    CB2->setChecked(unlimitedHeight);
    paperLayout->addWidget(CB2);
    paperLayout->addStretch();
    PageControl1->addTab(paperTab, stringOf(kStrPaper));

    // Selected before the signal is connected, so the first paperChosen call happens explicitly on
    // the next line and only once.
    ComB1->setCurrentIndex(printer.PaperIndexOf(page.PaperSize));
    paperChosen();  // a custom page shows its size
    QObject::connect(ComB1, &QComboBox::currentIndexChanged, this, [this] { paperChosen(); });

    // "Source": the paper bins.
    auto* sourceTab = new QWidget();
    auto* sourceLayout = new QVBoxLayout(sourceTab);
    BinList = new QListWidget(sourceTab);
    BinList->setObjectName("BinList");
    for (std::int32_t i = 0; i < printer.BinCount; ++i) {
        const std::string name = i < static_cast<std::int32_t>(printer.BinNameList.size())
                                     ? printer.BinNameList[i]
                                     : std::string();
        auto* item = new QListWidgetItem(textOf(name), BinList);
        // The bin code travels in UserRole; Apply reads it back from the current item.
        item->setData(Qt::UserRole, static_cast<int>(printer.BinCodes[i]));
    }
    // Without bins no row is current, and Apply then keeps the page's PaperBin.
    if (printer.BinCount > 0) BinList->setCurrentRow(printer.BinIndexOf(page.PaperBin));
    sourceLayout->addWidget(BinList);
    PageControl1->addTab(sourceTab, stringOf(kStrSource));

    // "Margins".
    auto* marginsTab = new QWidget();
    auto* marginsLayout = new QFormLayout(marginsTab);
    E3 = addLengthEdit(marginsLayout, "E3", kStrLeftMm);
    E4 = addLengthEdit(marginsLayout, "E4", kStrTopMm);
    E5 = addLengthEdit(marginsLayout, "E5", kStrRightMm);
    E6 = addLengthEdit(marginsLayout, "E6", kStrBottomMm);
    E3->setText(mmTextOfUnits(page.Margins.Left));
    E4->setText(mmTextOfUnits(page.Margins.Top));
    E5->setText(mmTextOfUnits(page.Margins.Right));
    E6->setText(mmTextOfUnits(page.Margins.Bottom));
    PageControl1->addTab(marginsTab, stringOf(kStrMargins));

    // "Other": stretching, previous page, columns.
    auto* otherTab = new QWidget();
    auto* otherLayout = new QVBoxLayout(otherTab);
    CB5 = new QCheckBox(stringOf(kStrStretchToPrintArea), otherTab);
    CB5->setObjectName("CB5");
    // UseMargins 0 means stretch to the print area; Apply writes 0 for checked and -1 for
    // unchecked.
    CB5->setChecked(page.UseMargins == 0);
    CB1 = new QCheckBox(stringOf(kStrPrintToPreviousPage), otherTab);
    CB1->setObjectName("CB1");
    // Any nonzero value counts as on; Apply writes -1 for on.
    CB1->setChecked(page.PrintToPrevPage != 0);
    otherLayout->addWidget(CB5);
    otherLayout->addWidget(CB1);
    auto* columns = new QGroupBox(stringOf(kStrColumns), otherTab);
    auto* columnsLayout = new QFormLayout(columns);
    Edit1 = new QSpinBox(columns);
    Edit1->setObjectName("Edit1");
    Edit1->setRange(0, kMaxColumns);
    // A ColumnCount outside 0 to 100 is clamped by the spin box's range.
    Edit1->setValue(page.ColumnCount);
    columnsLayout->addRow(stringOf(kStrNumber), Edit1);
    E7 = addLengthEdit(columnsLayout, "E7", kStrGapMm);
    E7->setText(mmTextOfUnits(page.ColumnGap));
    otherLayout->addWidget(columns);
    otherLayout->addStretch();
    PageControl1->addTab(otherTab, stringOf(kStrOther));

    // The buttons get the object names Button1 and Button2, as the other controls carry theirs.
    const gui::DialogButtons buttons = gui::addOkCancelRow(
        *this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "Button1", "Button2");
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
}

void TrgPgoptForm::paperChosen() {
    // Decided by the chosen item's paper code, not by its position in the box.
    const bool custom = ComB1->currentData().toInt() == kCustomPaper;
    E1->setEnabled(custom);
    E2->setEnabled(custom);
    // Prefills only when both edits are empty, so sizes typed before survive switching to another
    // paper and back. E.g. sheetWidth_ 2100 shows as 210.
    if (custom && E1->text().isEmpty() && E2->text().isEmpty()) {
        E1->setText(textOf(GeneralNumberText(sheetWidth_ / 10.0)));
        E2->setText(textOf(GeneralNumberText(sheetHeight_ / 10.0)));
    }
}

void TrgPgoptForm::Apply(TrgPage& page, bool& unlimitedHeight) const {
    page.Orientation = RB1->isChecked() ? kPortrait : kLandscape;
    // With no paper selected, the page keeps its paper code.
    if (ComB1->currentIndex() >= 0) page.PaperSize = ComB1->currentData().toInt();
    // Tests the resulting code, so a page that was already custom also has its size read from the
    // edits.
    if (page.PaperSize == kCustomPaper) {
        const std::optional<std::int32_t> width = tenthsOfMmText(*E1);
        const std::optional<std::int32_t> height = tenthsOfMmText(*E2);
        if (width && height) {
            page.PaperWidth = *width;
            page.PaperHeight = *height;
        } else {
            // If either side cannot be read, neither side is stored and the paper becomes A4,
            // while the old PaperWidth and PaperHeight stay in the page.
            page.PaperSize = kFallbackPaper;
        }
    }
    unlimitedHeight = CB2->isChecked();
    // A current row of 0 or more means currentItem is not null.
    if (BinList->currentRow() >= 0)
        page.PaperBin = BinList->currentItem()->data(Qt::UserRole).toInt();

    const std::optional<std::int32_t> left = unitsOfMmText(*E3);
    const std::optional<std::int32_t> top = unitsOfMmText(*E4);
    const std::optional<std::int32_t> right = unitsOfMmText(*E5);
    const std::optional<std::int32_t> bottom = unitsOfMmText(*E6);
    const std::optional<std::int32_t> gap = unitsOfMmText(*E7);
    // The lengths are checked only for being numbers within int32 range, not for fitting the
    // sheet.
    if (left && top && right && bottom && gap) {
        page.Margins = TrgMargins{*left, *top, *right, *bottom};
        page.ColumnGap = *gap;
    } else {
        page.Margins = TrgMargins{};
        page.ColumnGap = 0;
    }
    // The reverse of the constructor's test: checked stretch gives 0, otherwise -1.
    page.UseMargins = CB5->isChecked() ? 0 : -1;
    page.PrintToPrevPage = CB1->isChecked() ? -1 : 0;
    page.ColumnCount = Edit1->value();

    // Runs last, after every field is set, so ChangePaper receives the final code, size, bin and
    // orientation taken from the page itself.
    page.ChangePaper(page.PaperSize, page.PaperWidth, page.PaperHeight, page.PaperBin,
                     page.Orientation);
}

bool EditPageOptions(TrgPage& page, bool& unlimitedHeight, QWidget* parent) {
    // Non-report pages return before any dialog is built.
    if (page.PageType != ptReport) return false;
    TrgPgoptForm form(page, unlimitedHeight, parent);
    // Cancel leaves page and unlimitedHeight untouched, because only Apply writes them.
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.Apply(page, unlimitedHeight);
    return true;
}

}  // namespace orvane
