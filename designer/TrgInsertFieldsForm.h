// TrgInsertFieldsForm.h: the "Insert DB fields" dialog: the dataset box (DatasetCB) with the
// dictionary's datasets, the list of its fields (FieldsL, several may be selected), the layout
// (HorzRB "Horizontal" or VertRB "Vertical"), "Include headers" (HeaderCB) and "Include bands"
// (BandCB), OK and Cancel. Choosing a dataset lists its fields.
//
//     std::optional<TrgInsertFieldsRequest> request = AskInsertFields(report.Dictionary, &window);
//
// Not here: the layout of the fields on the page (DesignFieldInsertion.h).
#pragma once

#include "designer/DesignFieldInsertion.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;

namespace orvane {

class TrgDataDictionary;

class TrgInsertFieldsForm : public QDialog {
public:
    explicit TrgInsertFieldsForm(const TrgDataDictionary& dictionary, QWidget* parent = nullptr);

    // What the dialog shows as chosen: the dataset, the selected fields in list order, the
    // layout and the two check boxes.
    TrgInsertFieldsRequest Request() const;

    QComboBox* DatasetCB;
    QListWidget* FieldsL;
    QRadioButton* HorzRB;
    QRadioButton* VertRB;
    QCheckBox* HeaderCB;
    QCheckBox* BandCB;

private:
    void listFields();

    const TrgDataDictionary& dictionary_;
};

// Shows the dialog modally: the request on OK when a dataset is chosen and fields are
// selected, else nothing.
std::optional<TrgInsertFieldsRequest> AskInsertFields(const TrgDataDictionary& dictionary,
                                                      QWidget* parent = nullptr);

}  // namespace orvane
