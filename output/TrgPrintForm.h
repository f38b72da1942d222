// TrgPrintForm.h: the print dialog, "Print", that the preview's Print button shows before it
// prints: which printer (CB1, with its Properties), which pages (all, the current page or the
// pages typed in E2), how many copies (E1 with its up and down buttons), collated or not (with
// a picture of the sheets' order) and all, odd or even pages (CB2). OK and Cancel give the
// modal results 1 and 2. Every control carries its name as its object name, so that a test
// finds it.
//
// Choosing a printer selects it on the engine's printer at once; a dialog closed with anything
// but OK selects again the printer that was selected when it was made.
//
//     TrgPrintRequest request;
//     if (AskPrintRequest(report, currentPage, request))
//         report.PrintPrepared(request.PageList, request.Copies, request.Collate, request.Parity);
//
// Not here: the print job (TrgPrintJob.h), the printer itself (TrgPrinter.h).
#pragma once

#include "output/TrgPrintJob.h"

#include <QDialog>

#include <cstdint>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orvane {

class TrgReport;

class TrgPrintForm final : public QDialog {
public:
    // Lists the printers of the engine's printer (without the virtual printer), the one a print
    // job would use selected; one copy, collated, all pages.
    TrgPrintForm();

    // Runs the dialog modally: 1 for OK, 2 for Cancel.
    int Execute();

    // What the controls ask for; RB2 asks for `currentPage`.
    TrgPrintRequest Request(std::int32_t currentPage) const;

    QGroupBox* GroupBox1;  // "Printer"
    QLabel* Label4;        // "Name:"
    QComboBox* CB1;        // the printers
    QPushButton* PropButton;
    QGroupBox* GroupBox2;  // "Page range"
    QRadioButton* RB1;     // all pages
    QRadioButton* RB2;     // the current page
    QRadioButton* RB3;     // the pages typed in E2
    QLineEdit* E2;
    QLabel* Label2;               // how to type pages
    QGroupBox* GroupBox3;         // "Copies"
    QLabel* Label1;               // "Number of copies:"
    QLineEdit* E1;                // copies
    QToolButton* rgSpeedButton1;  // one copy more
    QToolButton* rgSpeedButton2;  // one copy less, never below 1
    QCheckBox* CollateCB;
    QLabel* Label3;        // "Collate"; a click toggles CollateCB
    QWidget* PB1;          // collated or uncollated sheets, as CollateCB says
    QLabel* Label5;        // "Print"
    QComboBox* CB2;        // all, odd or even pages: the page parity
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"

    // Ends the dialog; with anything but OK it first selects again the printer that was
    // selected when it was made.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectPrinter(int index);
    void showPrinterProperties();
    void stepCopies(int step);
    void restorePrinter();

    std::int32_t printerAtStart_ = -1;  // the engine printer's selected entry
    int listedPrinterAtStart_ = -1;     // CB1's entry at start (a real printer), or -1
};

// Copies as typed in E1: a whole decimal number from 1 up (spaces around it allowed); anything
// else counts as one copy.
std::int32_t CopiesFromText(std::string_view text);

// The preview's Print button asking what to print: fills the dialog's copies and collation
// from the report's DefaultCopies and DefaultCollate and runs it. With OK, or without
// ShowPrintDialog (then nothing is shown and the defaults count, as they do in a process that
// cannot show windows), fills `request` and returns true; `currentPage` (from 1) is the page RB2
// asks for. Cancel returns false and leaves `request` alone.
bool AskPrintRequest(TrgReport& report, std::int32_t currentPage, TrgPrintRequest& request);

}  // namespace orvane
