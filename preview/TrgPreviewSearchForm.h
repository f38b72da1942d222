// TrgPreviewSearchForm.h: the preview's search dialog, "Find text": the text, "Case sensitive",
// and the origin ("1st page" or "Current page").
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvane {

class TrgPreviewSearchForm final : public QDialog {
public:
    TrgPreviewSearchForm();

    QLabel* Label1;
    QLineEdit* Edit1;      // the text to find
    QCheckBox* CB1;        // case sensitive
    QRadioButton* RB1;     // from the first page (checked at first)
    QRadioButton* RB2;     // from the current page
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Cancel
};

// What the user asked for in the search dialog.
struct TrgSearchRequest {
    std::string Text;
    bool CaseSensitive = false;
    bool FromFirstPage = true;
};

// Shows the search dialog modally, filled from `request`; true, with `request` read back,
// when it was closed with OK.
bool AskSearch(TrgSearchRequest& request);

}  // namespace orvane
