// TrgDocOptForm.cpp: the "Report options" dialog.
#include "designer/TrgDocOptForm.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

using namespace resources;

// Looks up a text by its resource id in the current locale and turns it into a QString for the
// widgets.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

}  // namespace

TrgDocOptForm::TrgDocOptForm(const TrgReport& report, QWidget* parent) : QDialog(parent) {
    const TrgPrinter& printer = Engine().GlobalPrinter();
    setWindowTitle(stringOf(kStrReportOptions));
    auto* layout = new QVBoxLayout(this);
    auto* printers = new QGroupBox(stringOf(kStrPrintDlgPrinter), this);
    auto* printersLayout = new QVBoxLayout(printers);
    CB1 = new QCheckBox(stringOf(kStrSelectWhenReportLoaded), printers);
    CB1->setObjectName("CB1");
    // CB1 shows the inverse of KeepPrinter: it is checked only when KeepPrinter is 0, so any
    // nonzero value leaves it cleared.
    CB1->setChecked(report.KeepPrinter == 0);
    LB1 = new QListWidget(printers);
    LB1->setObjectName("LB1");
    for (const std::string& name : printer.PrinterNames) LB1->addItem(QString::fromStdString(name));
    // The row index is taken straight from the engine's printer, so the list order must match
    // PrinterNames.
    LB1->setCurrentRow(printer.CurrentPrinter);
    printersLayout->addWidget(LB1);
    printersLayout->addWidget(CB1);
    layout->addWidget(printers);
    CB2 = new QCheckBox(stringOf(kStrTwoPassReport), this);
    CB2->setObjectName("CB2");
    // Any nonzero TwoPass checks the box; Apply writes it back as -1 or 0.
    CB2->setChecked(report.TwoPass != 0);
    layout->addWidget(CB2);

    const gui::DialogButtons buttons = gui::addOkCancelRow(
        *this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "Button1", "Button2");
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
}

void TrgDocOptForm::Apply(TrgReport& report) const {
    // Stores the flags as 0 or -1; for example, CB1 checked and CB2 checked give KeepPrinter 0 and
    // TwoPass -1.
    report.KeepPrinter = CB1->isChecked() ? 0 : -1;
    report.TwoPass = CB2->isChecked() ? -1 : 0;
    const std::int32_t current = Engine().GlobalPrinter().CurrentPrinter;
    // With no row selected currentRow() is -1, so the current printer is passed twice and the
    // printer is left as it was.
    const std::int32_t chosen = LB1->currentRow() >= 0 ? LB1->currentRow() : current;
    report.ChangePrinter(current, chosen);
}

bool EditReportOptions(TrgReport& report, QWidget* parent) {
    TrgDocOptForm form(report, parent);
    // Apply runs only on OK; any other result returns false with the report untouched.
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.Apply(report);
    return true;
}

}  // namespace orvane
