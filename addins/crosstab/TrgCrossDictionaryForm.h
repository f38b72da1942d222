// TrgCrossDictionaryForm.h: the "Dictionary editor" of a cross-tab object: the captions shown
// instead of field names, one line each, "name=caption", edited as one text.
//
// A cross-tab without captions yet starts from a line "name=" for each of its row, column and
// cell fields (DefaultDictionaryLines, CrossTabFields.h).
//
//     if (EditCrossTabDictionary(window, view.Dictionary, view.Memo)) { /* stored */ }
//
// Not here: the cross-tab editor (TrgCrossForm.h).
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;

namespace orvane {

class TrgCrossDictionaryForm : public QDialog {
public:
    explicit TrgCrossDictionaryForm(const std::vector<std::string>& lines,
                                    QWidget* parent = nullptr);

    // The edited lines; a line break at the very end makes no empty last line.
    std::vector<std::string> Lines() const;

    QPlainTextEdit* LinesM;
};

// Runs the dialog modally on `dictionary`, first filled from `memo` when empty; true when it
// closed with OK and `dictionary` changed. Cancel leaves `dictionary` as it was.
bool EditCrossTabDictionary(QWidget* parent, std::vector<std::string>& dictionary,
                            const std::vector<std::string>& memo);

}  // namespace orvane
