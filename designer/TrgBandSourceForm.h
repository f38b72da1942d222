// TrgBandSourceForm.h: the dialog a data band or a group header opens when it is edited: a
// data band's data source (an editable box offering the report's band datasets and database
// datasets; a number prints that many records without data), a group header's condition (an
// expression, with the expression builder one click away).
//
//     surface.Editors.EditBandSource = [&](const TrgView& band, DesignBandSource source) {
//         return AskBandSource(band, source, &report.Dictionary, &window);
//     };
//
// Not here: how the text is resolved when the report is built.
#pragma once

#include "designer/DesignEditors.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;

namespace orvane {

class TrgDataDictionary;

class TrgBandSourceForm : public QDialog {
public:
    TrgBandSourceForm(const TrgView& band, DesignBandSource source,
                      const TrgDataDictionary* dictionary, QWidget* parent = nullptr);

    // The text in the box.
    std::string Text() const;

    QComboBox* SourceCB;  // editable

private:
    const TrgDataDictionary* dictionary_;
};

// Shows the dialog modally: the text on OK, nullopt on Cancel.
std::optional<std::string> AskBandSource(const TrgView& band, DesignBandSource source,
                                         const TrgDataDictionary* dictionary,
                                         QWidget* parent = nullptr);

}  // namespace orvane
