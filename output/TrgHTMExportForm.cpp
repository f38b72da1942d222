// TrgHTMExportForm.cpp: the HTML filter's options dialog, and the filter's AskOptions.
#include "output/TrgHTMExportForm.h"

#include "output/TrgHTMExport.h"
#include "resources/StringIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

using namespace resources;

// Only the Y scale has an edit; this dialog has no X scale or delimiter. The pictures switch
// reuses the RTF filter's label string.
TrgHTMExportForm::TrgHTMExportForm(const TrgHTMExport& filter)
    : TrgExportOptionsForm(kStrHtmlExportCaption, 229, 133) {
    CB1 = AddCheckBox("CB1", kStrTxtExportKillEmptyLines, filter.KillEmptyLines);
    CB2 = AddCheckBox("CB2", kStrRtfExportExportPictures, filter.ExportPictures);
    E2 = AddScaleEdit("Label3", "E2", "Y", filter.ScaleY);
}

// All three values are copied back; ParseScale decides what a scale that does not parse becomes.
void TrgHTMExportForm::ReadInto(TrgHTMExport& filter) const {
    filter.ScaleY = ParseScale(E2->text().toStdString());
    filter.KillEmptyLines = CB1->isChecked();
    filter.ExportPictures = CB2->isChecked();
}

std::int16_t TrgHTMExport::AskOptions() { return AskOptionsWith<TrgHTMExportForm>(*this); }

}  // namespace orvane
