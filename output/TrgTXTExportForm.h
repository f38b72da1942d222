// TrgTXTExportForm.h: the text filter's options dialog, "TXT export options": its five
// switches and its two scales. "Use DOS pseudographic" is enabled only while "Export frames"
// is checked. TrgTextExport::AskOptions runs it.
#pragma once

#include "output/ExportOptionsForm.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class TrgTextExport;

class TrgTXTExportForm final : public TrgExportOptionsForm {
public:
    // Filled from `filter`'s properties.
    explicit TrgTXTExportForm(const TrgTextExport& filter);
    // Writes the dialog's values into `filter`.
    void ReadInto(TrgTextExport& filter) const;

    QCheckBox* CB1;  // KillEmptyLines
    QCheckBox* CB2;  // ConvertToOEM
    QCheckBox* CB3;  // ExportFrames
    QCheckBox* CB4;  // UsePseudographic
    QCheckBox* CB5;  // PageBreaks
    QLineEdit* E1;   // ScaleX
    QLineEdit* E2;   // ScaleY
};

}  // namespace orvane
