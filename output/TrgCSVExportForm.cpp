// TrgCSVExportForm.cpp: the CSV filter's options dialog, and the filter's AskOptions.
#include "output/TrgCSVExportForm.h"

#include "output/TrgCSVExport.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

using namespace resources;

// Each control starts from the filter's current value; the delimiter code point is turned back
// into its UTF-8 text for the edit field.
TrgCSVExportForm::TrgCSVExportForm(const TrgCSVExport& filter)
    : TrgExportOptionsForm(kStrCsvExportCaption, 229, 166) {
    CB1 = AddCheckBox("CB1", kStrTxtExportKillEmptyLines, filter.KillEmptyLines);
    CB2 = AddCheckBox("CB2", kStrTxtExportConvertToDos, filter.ConvertToOEM);
    E1 = AddScaleEdit("Label2", "E1", "X", filter.ScaleX);
    E2 = AddScaleEdit("Label3", "E2", "Y", filter.ScaleY);
    E3 = AddEdit("Label4", kStrCsvExportDelimiter, "E3", text::encodeCodePoint(filter.Delimiter));
}

// Both scales go through the base form's ParseScale, so it decides what text that does not parse
// becomes.
void TrgCSVExportForm::ReadInto(TrgCSVExport& filter) const {
    filter.ScaleX = ParseScale(E1->text().toStdString());
    filter.ScaleY = ParseScale(E2->text().toStdString());
    filter.KillEmptyLines = CB1->isChecked();
    filter.ConvertToOEM = CB2->isChecked();
    const std::string delimiter = E3->text().toStdString();
    // Only the field's first code point counts: ";;" or "; x" both set ';'. A decoded length of 0
    // leaves the filter's delimiter as it was.
    const text::DecodedCodePoint first = text::decodeCodePoint(delimiter, 0);
    if (first.length != 0) filter.Delimiter = first.codePoint;
}

// This filter only names its form; AskOptionsWith runs the dialog and gives the result.
std::int16_t TrgCSVExport::AskOptions() { return AskOptionsWith<TrgCSVExportForm>(*this); }

}  // namespace orvane
