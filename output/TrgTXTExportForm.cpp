// TrgTXTExportForm.cpp: the text filter's options dialog, and the filter's AskOptions.
#include "output/TrgTXTExportForm.h"

#include "output/TrgTextExport.h"
#include "resources/StringIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

using namespace resources;

// Each switch and scale starts from the filter's current value. The constructor passes one more
// argument for CB4 than for the other boxes.
TrgTXTExportForm::TrgTXTExportForm(const TrgTextExport& filter)
    : TrgExportOptionsForm(kStrTxtExportCaption, 229, 209) {
    CB1 = AddCheckBox("CB1", kStrTxtExportKillEmptyLines, filter.KillEmptyLines);
    CB2 = AddCheckBox("CB2", kStrTxtExportConvertToDos, filter.ConvertToOEM);
    CB3 = AddCheckBox("CB3", kStrTxtExportExportFrames, filter.ExportFrames);
    CB4 = AddCheckBox("CB4", kStrTxtExportUseDosPseudographic, filter.UsePseudographic, true);
    CB5 = AddCheckBox("CB5", kStrTxtExportInsertPageBreaks, filter.PageBreaks);
    E1 = AddScaleEdit("Label2", "E1", "X", filter.ScaleX);
    E2 = AddScaleEdit("Label3", "E2", "Y", filter.ScaleY);
    // CB4 starts enabled only when CB3 is checked, and the connection keeps it following CB3
    // afterwards. UsePseudographic only changes how frame cells are written, so it has no effect
    // without ExportFrames.
    CB4->setEnabled(CB3->isChecked());
    QObject::connect(CB3, &QCheckBox::toggled, CB4, &QCheckBox::setEnabled);
}

// UsePseudographic is read from CB4 even while the box is disabled, so the filter keeps the box's
// checked state either way.
void TrgTXTExportForm::ReadInto(TrgTextExport& filter) const {
    filter.ScaleX = ParseScale(E1->text().toStdString());
    filter.ScaleY = ParseScale(E2->text().toStdString());
    filter.KillEmptyLines = CB1->isChecked();
    filter.ConvertToOEM = CB2->isChecked();
    filter.ExportFrames = CB3->isChecked();
    filter.UsePseudographic = CB4->isChecked();
    filter.PageBreaks = CB5->isChecked();
}

// The text filter's AskOptions is defined here, next to its form, and runs it through
// AskOptionsWith.
std::int16_t TrgTextExport::AskOptions() { return AskOptionsWith<TrgTXTExportForm>(*this); }

}  // namespace orvane
