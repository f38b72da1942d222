// TrgHTMExportForm.cpp: the HTML filter's options dialog, and the filter's AskOptions.
#include "output/TrgHTMExportForm.h"

#include "output/TrgHTMExport.h"
#include "platform/gui/Application.h"
#include "resources/StringIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

using namespace resources;

TrgHTMExportForm::TrgHTMExportForm(const TrgHTMExport& filter)
    : TrgExportOptionsForm(kStrHtmlExportCaption, 229, 133) {
    CB1 = AddCheckBox("CB1", kStrTxtExportKillEmptyLines, filter.KillEmptyLines);
    CB2 = AddCheckBox("CB2", kStrRtfExportExportPictures, filter.ExportPictures);
    E2 = AddScaleEdit("Label3", "E2", "Y", filter.ScaleY);
}

void TrgHTMExportForm::ReadInto(TrgHTMExport& filter) const {
    filter.ScaleY = ParseScale(E2->text().toStdString());
    filter.KillEmptyLines = CB1->isChecked();
    filter.ExportPictures = CB2->isChecked();
}

std::int16_t TrgHTMExport::AskOptions() {
    // Without a window system the export goes on with the options as they are.
    if (!ShowDialog || !gui::ensureApplication()) return 1;
    TrgHTMExportForm form(*this);
    const int result = form.Execute();
    // The values count whatever button closed the dialog.
    form.ReadInto(*this);
    return static_cast<std::int16_t>(result);
}

}  // namespace orvane
