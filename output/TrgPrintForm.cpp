// TrgPrintForm.cpp: the print dialog, its pictures (the printer icon of the printer list, the
// collated and uncollated sheets) and the preview's question what to print.
#include "output/TrgPrintForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <exception>
#include <initializer_list>
#include <limits>
#include <string>

namespace orvane {
namespace {

using namespace resources;

// A localized string by id, converted for Qt widgets.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

void showError(const std::string& text) {
    gui::messageBox(text, RgLocale().LoadStr(kStrError), gui::MB_ICONERROR);
}

// The printer icon beside each name of the printer list: a printer with a sheet going in at
// the back and one coming out at the front.
QPixmap printerIcon() {
    // This is 18 by 16 pixels, the icon size CB1 is given. The shapes go back to front: the
    // incoming sheet first, so the body covers its lower edge, and the outgoing sheet last, over
    // the front.
    QPixmap icon(18, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const QColor outline(64, 64, 64);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 0, 7, 6);  // the sheet going in
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(1, 5, 15, 7);  // the body
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(2, 10, 15, 10);  // its front
    painter.setPen(QColor(0, 160, 0));
    painter.drawPoint(14, 7);  // the power light
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 11, 9, 4);  // the sheet coming out
    return icon;
}

// A sheet of the collation pictures with its page number in the top right corner, which
// stays visible when the next sheet of a stack lies in front of it.
constexpr int kSheetWidth = 16;
constexpr int kSheetHeight = 22;
constexpr int kSheetStep = 9;  // how far each sheet lies right of and above the one in front

// A stroked QPainter rectangle is one pixel larger than its size, hence the -1, so each sheet
// covers exactly 16 by 22. The number sits in the top-right square kSheetStep wide: for left 8
// that is x 15 to 22.
void drawSheet(QPainter& painter, int left, int top, int number) {
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(left, top, kSheetWidth - 1, kSheetHeight - 1);
    painter.setPen(Qt::black);
    painter.drawText(QRect(left + kSheetWidth - kSheetStep, top + 1, kSheetStep - 1, kSheetStep),
                     Qt::AlignCenter, QString::number(number));
}

// A stack of sheets numbered `numbers` from its front sheet (bottom left) backwards.
void drawStack(QPainter& painter, int left, int bottom, std::initializer_list<int> numbers) {
    // Sheets are painted from the back one forwards, so each nearer sheet covers the one behind it
    // except its number corner. Sheet i sits i steps right and up: with {1, 2, 3} at left 8, the
    // back sheet 3 starts at x 26.
    const int count = static_cast<int>(numbers.size());
    for (int i = count - 1; i >= 0; --i)
        drawSheet(painter, left + i * kSheetStep, bottom - kSheetHeight - i * kSheetStep,
                  numbers.begin()[i]);
}

// PB1: two stacks "1 2 3" when the copies are collated, three stacks "1 1", "2 2", "3 3" when
// they are not. The collated picture fills (8, 0) to (82, 53), the uncollated one (0, 8) to
// (92, 48).
class CollationPicture final : public QWidget {
public:
    // The picture only reads the checkbox, which must outlive it; the form makes both children of
    // GroupBox3. The fixed size is the larger picture's extent.
    CollationPicture(const QCheckBox& collate, QWidget* parent)
        : QWidget(parent), collate_(collate) {
        setFixedSize(92, 53);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The whole widget is cleared first, because the two pictures cover different areas and
        // each toggle repaints over the other.
        painter.fillRect(rect(), palette().color(QPalette::Button));
        QFont font = painter.font();
        font.setPixelSize(8);
        painter.setFont(font);
        constexpr int collatedStack = kSheetWidth + 2 * kSheetStep;  // 34 wide, 40 high
        constexpr int uncollatedStack = kSheetWidth + kSheetStep;    // 25 wide, 31 high
        if (collate_.isChecked()) {
            // This centres the 40-high collated stacks vertically: 53 - (53 - 22 - 18) / 2 = 53 -
            // 6 = 47.
            const int bottom = 53 - (53 - kSheetHeight - 2 * kSheetStep) / 2;
            drawStack(painter, 8, bottom, {1, 2, 3});
            // The second stack ends at x 82, so it starts at 82 - 34 = 48.
            drawStack(painter, 82 - collatedStack, bottom, {1, 2, 3});
        } else {
            // For the 31-high stacks: 48 - (40 - 22 - 9) / 2 = 48 - 4 = 44.
            const int bottom = 48 - (40 - kSheetHeight - kSheetStep) / 2;
            // The gap is (92 - 75) / 2 = 8, so the stacks start at x 0, 33 and 66, and the last
            // ends at 91.
            const int gap = (92 - 3 * uncollatedStack) / 2;
            for (int page = 1; page <= 3; ++page)
                drawStack(painter, (page - 1) * (uncollatedStack + gap), bottom, {page, page});
        }
    }

private:
    const QCheckBox& collate_;
};

QLabel* newLabel(int textId, const char* name, QWidget* parent) {
    auto* label = new QLabel(stringOf(textId), parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TrgPrintForm::TrgPrintForm() {
    setWindowTitle(stringOf(kStrPrintDlgCaption));
    // Three rows: the printer box; the range and copies boxes side by side; and the parity choice
    // beside the buttons.
    auto* layout = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(stringOf(kStrPrintDlgPrinter), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* printerLayout = new QHBoxLayout(GroupBox1);
    Label4 = newLabel(kStrPrintDlgName, "Label4", GroupBox1);
    CB1 = new QComboBox(GroupBox1);
    CB1->setObjectName("CB1");
    CB1->setIconSize(QSize(18, 16));
    PropButton = new QPushButton(stringOf(kStrPrintDlgProperties), GroupBox1);
    PropButton->setObjectName("PropButton");
    Label4->setBuddy(CB1);
    printerLayout->addWidget(Label4);
    printerLayout->addWidget(CB1, 1);
    printerLayout->addWidget(PropButton);
    layout->addWidget(GroupBox1);

    auto* middle = new QHBoxLayout();
    GroupBox2 = new QGroupBox(stringOf(kStrPrintDlgPageRange), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* rangeLayout = new QGridLayout(GroupBox2);
    RB1 = new QRadioButton(stringOf(kStrPrintDlgAll), GroupBox2);
    RB1->setObjectName("RB1");
    // All pages is the starting range; Request leaves PageList unset for it.
    RB1->setChecked(true);
    RB2 = new QRadioButton(stringOf(kStrPrintDlgCurrentPage), GroupBox2);
    RB2->setObjectName("RB2");
    RB3 = new QRadioButton(stringOf(kStrPrintDlgPages), GroupBox2);
    RB3->setObjectName("RB3");
    E2 = new QLineEdit(GroupBox2);
    E2->setObjectName("E2");
    Label2 = newLabel(kStrPrintDlgPagesHint, "Label2", GroupBox2);
    Label2->setWordWrap(true);
    rangeLayout->addWidget(RB1, 0, 0, 1, 2);
    rangeLayout->addWidget(RB2, 1, 0, 1, 2);
    rangeLayout->addWidget(RB3, 2, 0);
    rangeLayout->addWidget(E2, 2, 1);
    rangeLayout->addWidget(Label2, 3, 0, 1, 2);
    rangeLayout->setColumnStretch(1, 1);
    middle->addWidget(GroupBox2, 1);

    GroupBox3 = new QGroupBox(stringOf(kStrPrintDlgCopies), this);
    GroupBox3->setObjectName("GroupBox3");
    auto* copiesLayout = new QGridLayout(GroupBox3);
    Label1 = newLabel(kStrPrintDlgNumberOfCopies, "Label1", GroupBox3);
    E1 = new QLineEdit(QStringLiteral("1"), GroupBox3);
    E1->setObjectName("E1");
    E1->setFixedWidth(48);
    Label1->setBuddy(E1);
    rgSpeedButton1 = new QToolButton(GroupBox3);
    rgSpeedButton1->setObjectName("rgSpeedButton1");
    rgSpeedButton1->setArrowType(Qt::UpArrow);
    rgSpeedButton2 = new QToolButton(GroupBox3);
    rgSpeedButton2->setObjectName("rgSpeedButton2");
    rgSpeedButton2->setArrowType(Qt::DownArrow);
    auto* spin = new QVBoxLayout();
    spin->setSpacing(0);
    for (QToolButton* button : {rgSpeedButton1, rgSpeedButton2}) {
        // Each arrow is half the edit's height, so the pair stacks beside E1.
        button->setFixedSize(16, E1->sizeHint().height() / 2);
        // Auto-repeat makes a held arrow keep stepping the copies.
        button->setAutoRepeat(true);
        // Without focus the arrows leave the caret and the typed text in E1.
        button->setFocusPolicy(Qt::NoFocus);
        spin->addWidget(button);
    }
    auto* copies = new QHBoxLayout();
    copies->setSpacing(0);
    copies->addWidget(E1);
    copies->addLayout(spin);
    // The box has no text of its own. Label3 carries it so it can wrap, and eventFilter makes a
    // left click on the label toggle the box.
    CollateCB = new QCheckBox(GroupBox3);
    CollateCB->setObjectName("CollateCB");
    CollateCB->setChecked(true);
    Label3 = newLabel(kStrPrintDlgCollate, "Label3", GroupBox3);
    Label3->setWordWrap(true);
    Label3->setBuddy(CollateCB);
    PB1 = new CollationPicture(*CollateCB, GroupBox3);
    PB1->setObjectName("PB1");
    auto* collate = new QHBoxLayout();
    collate->addWidget(CollateCB);
    collate->addWidget(Label3, 1);
    copiesLayout->addWidget(Label1, 0, 0);
    copiesLayout->addLayout(copies, 0, 1, Qt::AlignLeft);
    copiesLayout->addWidget(PB1, 1, 0, Qt::AlignLeft);
    copiesLayout->addLayout(collate, 1, 1);
    middle->addWidget(GroupBox3);
    layout->addLayout(middle);

    auto* bottom = new QHBoxLayout();
    Label5 = newLabel(kStrPrintDlgPrint, "Label5", this);
    CB2 = new QComboBox(this);
    CB2->setObjectName("CB2");
    // The item order matters: Request maps index 1 to odd pages and 2 to even pages.
    CB2->addItems({stringOf(kStrPrintDlgAllPages), stringOf(kStrPrintDlgOddPages),
                   stringOf(kStrPrintDlgEvenPages)});
    Label5->setBuddy(CB2);
    Button1 = new QPushButton(stringOf(kStrOk), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(stringOf(kStrCancel), this);
    Button2->setObjectName("Button2");
    bottom->addWidget(Label5);
    bottom->addSpacing(11 - bottom->spacing());
    bottom->addWidget(CB2);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    layout->addLayout(bottom);

    // The printers as a print job would find them: the engine's selected entry, or, while the
    // virtual printer is selected (which is not listed), the system's selected printer.
    const TrgPrinter& printer = Engine().GlobalPrinter();
    const QPixmap icon = printerIcon();
    // Only entries below VirtualPrinter are listed, so list index i is the engine's printer index
    // i.
    for (std::int32_t i = 0; i < printer.VirtualPrinter; ++i)
        CB1->addItem(icon, QString::fromStdString(printer.PrinterNames[i]));
    // The engine's selection, possibly the virtual printer, kept for restorePrinter.
    printerAtStart_ = printer.CurrentPrinter;
    if (printer.CurrentPrinter < printer.VirtualPrinter) {
        listedPrinterAtStart_ = printer.CurrentPrinter;
    } else if (CB1->count() > 0) {
        try {
            listedPrinterAtStart_ =
                std::clamp(printer.Target()->SelectedPrinter(), 0, CB1->count() - 1);
        } catch (const std::exception&) {
            listedPrinterAtStart_ = 0;
        }
    }
    // This is set before the signal is connected, so the starting selection does not call
    // selectPrinter.
    CB1->setCurrentIndex(listedPrinterAtStart_);

    QObject::connect(CB1, &QComboBox::currentIndexChanged, this,
                     [this](int index) { selectPrinter(index); });
    QObject::connect(PropButton, &QPushButton::clicked, this, [this] { showPrinterProperties(); });
    // Clicking Pages moves focus to the page field. Typing there, or focusing it (eventFilter),
    // selects Pages.
    QObject::connect(RB3, &QRadioButton::clicked, E2, [this] { E2->setFocus(); });
    QObject::connect(E2, &QLineEdit::textEdited, RB3, [this] { RB3->setChecked(true); });
    E2->installEventFilter(this);
    Label3->installEventFilter(this);
    QObject::connect(rgSpeedButton1, &QToolButton::clicked, this, [this] { stepCopies(1); });
    QObject::connect(rgSpeedButton2, &QToolButton::clicked, this, [this] { stepCopies(-1); });
    // PB1 repaints on each toggle to switch between its two pictures.
    QObject::connect(CollateCB, &QCheckBox::toggled, PB1, [this] { PB1->update(); });
    // Both buttons go through done, which restores the printer for any result other than mrOk.
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { done(gui::mrOk); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { done(gui::mrCancel); });

    E1->setFocus();
    // Fixed size: what the layout needs, at least the dialog's 485 x 226.
    const QSize size = sizeHint().expandedTo(QSize(485, 226));
    setFixedSize(size);
}

int TrgPrintForm::Execute() { return gui::runModal(this); }

// With Current page, PageList is the caller's number: 5 gives "5". With Pages, the field's text
// goes on unparsed. With All pages, PageList keeps TrgPrintRequest's default.
TrgPrintRequest TrgPrintForm::Request(std::int32_t currentPage) const {
    TrgPrintRequest request;
    if (RB2->isChecked()) request.PageList = std::to_string(currentPage);
    else if (RB3->isChecked()) request.PageList = E2->text().toStdString();
    // A blank or non-numeric field, or a count below 1, gives 1 copy.
    request.Copies = CopiesFromText(E1->text().toStdString());
    request.Collate = CollateCB->isChecked();
    switch (CB2->currentIndex()) {
    case 1: request.Parity = TrgPageParity::PrintOdd; break;
    case 2: request.Parity = TrgPageParity::PrintEven; break;
    default: request.Parity = TrgPageParity::PrintAll; break;
    }
    return request;
}

void TrgPrintForm::done(int result) {
    // The printer is restored before the base done, so it is back before the modal run returns.
    if (result != gui::mrOk) restorePrinter();
    QDialog::done(result);
}

// The event is always passed on, so E2 still gets its focus and Label3 still sees the press.
bool TrgPrintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E2 && event->type() == QEvent::FocusIn) {
        RB3->setChecked(true);
    } else if (watched == Label3 && (event->type() == QEvent::MouseButtonPress ||
                                     event->type() == QEvent::MouseButtonDblClick)) {
        // A double click arrives as a press and then a double-click event, so it toggles twice,
        // like two clicks.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) CollateCB->toggle();
    }
    return QDialog::eventFilter(watched, event);
}

void TrgPrintForm::selectPrinter(int index) {
    // QComboBox reports -1 when no item is current; there is nothing to select then.
    if (index < 0) return;
    TrgPrinter& printer = Engine().GlobalPrinter();
    try {
        printer.SelectPrinter(index);
    } catch (const std::exception&) {
        showError(RgLocale().LoadStr(kStrPrinterNotValid));
        // Show the printer that stays selected.
        const QSignalBlocker blocker(CB1);
        // Signals are blocked, so resetting the box does not call selectPrinter again. An engine
        // selection beyond the list, such as the virtual printer, shows as no item.
        CB1->setCurrentIndex(printer.CurrentPrinter < CB1->count() ? printer.CurrentPrinter : -1);
    }
}

void TrgPrintForm::showPrinterProperties() {
    try {
        // Errors from the printer's properties are shown with their own message, not the localized
        // generic one.
        Engine().GlobalPrinter().ShowPrinterProperties();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

void TrgPrintForm::stepCopies(int step) {
    // A field that does not parse counts as 1, so Up on "abc" gives 2 and Down gives 1.
    const std::int32_t copies = CopiesFromText(E1->text().toStdString());
    std::int32_t next = copies;
    // Up stops at the int32 maximum instead of overflowing; Down never goes below 1.
    if (step > 0 && copies < std::numeric_limits<std::int32_t>::max()) next = copies + 1;
    if (step < 0) next = std::max(copies - 1, 1);
    E1->setText(QString::number(next));
}

// A cancelled dialog leaves the printer as it found it: the system's selection first (which
// choosing a printer changed too), then the engine's, which may be the virtual printer.
void TrgPrintForm::restorePrinter() {
    TrgPrinter& printer = Engine().GlobalPrinter();
    // Only the engine's selection is compared; when it is unchanged, neither select runs.
    if (printer.CurrentPrinter == printerAtStart_) return;
    try {
        if (listedPrinterAtStart_ >= 0) printer.SelectPrinter(listedPrinterAtStart_);
        // When printerAtStart_ is the listed printer, this repeats the same selection.
        printer.SelectPrinter(printerAtStart_);
    } catch (const std::exception&) {
        showError(RgLocale().LoadStr(kStrPrinterNotValid));
    }
}

// Blanks and tabs around the number are ignored, but nothing else is. " 3 " gives 3, while "3x",
// "+3", "0", "-2", "" and values beyond int32 all give 1.
std::int32_t CopiesFromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::int32_t copies = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, copies);
    if (text.empty() || error != std::errc() || last != end || copies < 1) return 1;
    return copies;
}

// False only when the dialog is shown and not confirmed. Without the dialog, the report's defaults
// make the request.
bool AskPrintRequest(TrgReport& report, std::int32_t currentPage, TrgPrintRequest& request) {
    if (!report.ShowPrintDialog || !gui::ensureApplication()) {
        // Nothing to show (or nothing to show it on): the report's defaults are printed.
        request = TrgPrintRequest();
        // A DefaultCopies of 0 or below still prints one copy.
        request.Copies = std::max(report.DefaultCopies, 1);
        request.Collate = report.DefaultCollate;
        return true;
    }
    // The form starts with all pages and collated. The report's defaults then overwrite copies and
    // collation, and the picture follows through the toggled signal.
    TrgPrintForm form;
    form.E1->setText(QString::number(std::max(report.DefaultCopies, 1)));
    form.CollateCB->setChecked(report.DefaultCollate);
    if (form.Execute() != gui::mrOk) return false;
    // The request is built only after OK, so a cancelled dialog leaves the caller's request
    // untouched.
    request = form.Request(currentPage);
    return true;
}

}  // namespace orvane
