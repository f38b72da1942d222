// TrgHTMExportForm.h: the HTML filter's options dialog, "HTML export options": its two
// switches and its line scale. TrgHTMExport::AskOptions runs it.
#pragma once

#include "output/ExportOptionsForm.h"

class QCheckBox;
class QLineEdit;

namespace orvane {

class TrgHTMExport;

class TrgHTMExportForm final : public TrgExportOptionsForm {
public:
    // Filled from `filter`'s properties.
    explicit TrgHTMExportForm(const TrgHTMExport& filter);
    // Writes the dialog's values into `filter`.
    void ReadInto(TrgHTMExport& filter) const;

    QCheckBox* CB1;  // KillEmptyLines
    QCheckBox* CB2;  // ExportPictures
    QLineEdit* E2;   // ScaleY
};

}  // namespace orvane
