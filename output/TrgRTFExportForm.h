// TrgRTFExportForm.h: the RTF filter's options dialog, "RTF export options": its four switches
// and its two scales. TrgRTFExport::AskOptions runs it.
#pragma once

#include "output/ExportOptionsForm.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class TrgRTFExport;

class TrgRTFExportForm final : public TrgExportOptionsForm {
public:
    // Filled from `filter`'s properties.
    explicit TrgRTFExportForm(const TrgRTFExport& filter);
    // Writes the dialog's values into `filter`.
    void ReadInto(TrgRTFExport& filter) const;

    QCheckBox* CB1;  // KillEmptyLines
    QCheckBox* CB2;  // ExportBitmaps
    QCheckBox* CB3;  // ConvertToTable
    QCheckBox* CB5;  // PageBreaks
    QLineEdit* E1;   // ScaleX
    QLineEdit* E2;   // ScaleY
};

}  // namespace orvane
