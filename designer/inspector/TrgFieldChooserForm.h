// TrgFieldChooserForm.h: the dialog a picture's DataField opens: the fields of the report's
// datasets, one line each as an expression names it (Orders."Photo"), to choose one.
//
//     if (auto field = ChooseDataField(TrgDictionaryItems::From(&report.Dictionary),
//                                      picture.Memo.empty() ? "" : picture.Memo[0], &window))
//         picture.SetPropValue("DataField", Value::string(*field));
//
// Not here: the dictionary's items (TrgDictionaryItems.h).
#pragma once

#include "designer/editors/TrgDictionaryItems.h"

#include <QDialog>

#include <optional>
#include <string>

class QListWidget;
class QPushButton;

namespace orvane {

class TrgFieldChooserForm : public QDialog {
public:
    // `current` is selected when it is listed.
    TrgFieldChooserForm(const TrgDictionaryItems& items, const std::string& current,
                        QWidget* parent = nullptr);

    // The selected field reference, or nothing when none is selected.
    std::optional<std::string> Chosen() const;

    QListWidget* FieldsLB;
    QPushButton* OkB;
    QPushButton* CancelB;
};

std::optional<std::string> ChooseDataField(const TrgDictionaryItems& items,
                                           const std::string& current, QWidget* parent);

}  // namespace orvane
