// TrgRTFExportForm.cpp: the RTF filter's options dialog, and the filter's AskOptions.
#include "output/TrgRTFExportForm.h"

#include "output/TrgRTFExport.h"
#include "resources/StringIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

using namespace resources;

// Each control starts from the filter's current value, so opening the dialog shows the settings in
// effect; the four switches and two scales here are the same six that ReadInto writes back.
TrgRTFExportForm::TrgRTFExportForm(const TrgRTFExport& filter)
    : TrgExportOptionsForm(kStrRtfExportCaption, 229, 186) {
    CB1 = AddCheckBox("CB1", kStrTxtExportKillEmptyLines, filter.KillEmptyLines);
    CB2 = AddCheckBox("CB2", kStrRtfExportExportPictures, filter.ExportBitmaps);
    CB3 = AddCheckBox("CB3", kStrRtfExportConvertToTable, filter.ConvertToTable);
    CB5 = AddCheckBox("CB5", kStrTxtExportInsertPageBreaks, filter.PageBreaks);
    E1 = AddScaleEdit("Label2", "E1", "X", filter.ScaleX);
    E2 = AddScaleEdit("Label3", "E2", "Y", filter.ScaleY);
}

// This mirrors the constructor control by control. A control added there needs its line here too,
// or its value is shown but never stored. Both scales pass through ParseScale.
void TrgRTFExportForm::ReadInto(TrgRTFExport& filter) const {
    filter.ScaleX = ParseScale(E1->text().toStdString());
    filter.ScaleY = ParseScale(E2->text().toStdString());
    filter.KillEmptyLines = CB1->isChecked();
    filter.ExportBitmaps = CB2->isChecked();
    filter.ConvertToTable = CB3->isChecked();
    filter.PageBreaks = CB5->isChecked();
}

// The RTF filter's AskOptions is defined here, next to its form, and hands itself to the shared
// AskOptionsWith keyed by this form type.
std::int16_t TrgRTFExport::AskOptions() { return AskOptionsWith<TrgRTFExportForm>(*this); }

}  // namespace orvane
