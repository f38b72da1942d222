// TrgDocOptForm.h: the "Report options" dialog: "Select when report loaded" (the inverse of
// the report's KeepPrinter), "Two-pass report" (TwoPass) and the list of printers (the
// engine's printer list) with the current one selected. Every control carries its name (CB1,
// CB2, LB1, ...) as its object name, so that a test finds it.
//
//     if (EditReportOptions(report, &window)) { /* the report is modified */ }
//
// Not here: marking the report modified and showing the page again (the designer window).
#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace orvane {

class TrgReport;

class TrgDocOptForm : public QDialog {
public:
    explicit TrgDocOptForm(const TrgReport& report, QWidget* parent = nullptr);

    // What OK does: stores KeepPrinter (-1 when CB1 is unchecked, else 0) and TwoPass (-1 or
    // 0), then changes the report's printer from the current one to the chosen one.
    void Apply(TrgReport& report) const;

    QCheckBox* CB1;    // "Select when report loaded"
    QCheckBox* CB2;    // "Two-pass report"
    QListWidget* LB1;  // printers

    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"
};

// Shows the dialog modally on `report`; on OK applies it (TrgDocOptForm::Apply) and returns
// true. Cancel changes nothing and returns false.
bool EditReportOptions(TrgReport& report, QWidget* parent = nullptr);

}  // namespace orvane
