// TrgPgoptForm.h: the "Page options" dialog of a report page, on four tabs: "Paper"
// (orientation, paper size, custom width and height, unlimited height), "Source" (the paper
// bin), "Margins" (four margins in millimetres) and "Other" (stretch to print area, print to
// previous page, columns and their gap). Every control carries its name (RB1, ComB1, E1, ...)
// as its object name, so that a test finds it.
//
// Papers and bins are those the engine's printer offers now (GlobalPrinter). Lengths are
// shown in millimetres and may be typed with a comma or a full stop; on OK they go back into
// the page as design units (18 units = 5 mm) and tenths of a millimetre, and the page takes
// its new format through its change-paper step:
//
//     bool unlimited = settings.UnlimitedHeight;
//     if (EditPageOptions(page, unlimited, &window)) { settings.UnlimitedHeight = unlimited; ... }
//
// A number that cannot be read falls back: a custom width or height makes the paper A4
// (code 9); any margin or the column gap sets all four margins and the gap to 0.
//
// Dialog pages have no paper: the dialog is for report pages only.
//
// Not here: marking the report modified and showing the page again (the designer window).
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace orvane {

class TrgPage;

class TrgPgoptForm : public QDialog {
public:
    // Filled from `page` (a report page) and the designer's UnlimitedHeight.
    TrgPgoptForm(const TrgPage& page, bool unlimitedHeight, QWidget* parent = nullptr);

    // What OK does: stores the dialog's values into `page` and `unlimitedHeight`, then runs the
    // page's ChangePaper with the chosen format.
    void Apply(TrgPage& page, bool& unlimitedHeight) const;

    QTabWidget* PageControl1;
    // "Paper"
    QRadioButton* RB1;  // "Portrait"
    QRadioButton* RB2;  // "Landscape"
    QComboBox* ComB1;   // paper sizes
    QLineEdit* E1;      // custom width, mm
    QLineEdit* E2;      // custom height, mm
    QCheckBox* CB2;     // "Unlimited height"
    // "Source"
    QListWidget* BinList;
    // "Margins"
    QLineEdit* E3;  // left, mm
    QLineEdit* E4;  // top, mm
    QLineEdit* E5;  // right, mm
    QLineEdit* E6;  // bottom, mm
    // "Other"
    QCheckBox* CB5;   // "Stretch to print area"
    QCheckBox* CB1;   // "Print to previous page"
    QSpinBox* Edit1;  // number of columns
    QLineEdit* E7;    // column gap, mm

    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"

private:
    // Enables the custom size edits while the custom paper is chosen; on choosing it, fills
    // them with the size the page has now.
    void paperChosen();

    std::int32_t sheetWidth_;  // the page's sheet when the dialog opened, tenths of a mm
    std::int32_t sheetHeight_;
};

// Shows the dialog modally on `page`; on OK applies it (TrgPgoptForm::Apply) and returns true.
// Cancel changes nothing and returns false, as does a dialog page (nothing is shown).
bool EditPageOptions(TrgPage& page, bool& unlimitedHeight, QWidget* parent = nullptr);

}  // namespace orvane
