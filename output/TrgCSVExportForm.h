// TrgCSVExportForm.h: the CSV filter's options dialog, "CSV export options": its two switches,
// its two scales and the delimiter. TrgCSVExport::AskOptions runs it.
#pragma once

#include "output/ExportOptionsForm.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class TrgCSVExport;

class TrgCSVExportForm final : public TrgExportOptionsForm {
public:
    // Filled from `filter`'s properties.
    explicit TrgCSVExportForm(const TrgCSVExport& filter);
    // Writes the dialog's values into `filter`; an empty delimiter field keeps the delimiter.
    void ReadInto(TrgCSVExport& filter) const;

    QCheckBox* CB1;  // KillEmptyLines
    QCheckBox* CB2;  // ConvertToOEM
    QLineEdit* E1;   // ScaleX
    QLineEdit* E2;   // ScaleY
    QLineEdit* E3;   // Delimiter: its first character
};

}  // namespace orvane
