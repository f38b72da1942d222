// TrgRichEditForm.h: the "Rich Edit" window of a rich text object: the formatted text in an
// editor, with opening and saving RTF files, undo, bold, italic, underline, the three
// alignments, bullets, the font name and size, and inserting an expression (the expression
// builder) or a variable of the report's dictionary; "Apply changes" keeps the text, "Cancel
// changes" (or Escape) leaves the object as it was.
//
//     if (EditRichText(window, view.RichText)) { /* the RTF text was replaced */ }
//
// Not here: RTF itself (platform/richtext), the object (TrgRichView.h).
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolButton;
class QPushButton;

namespace orvane {

class TrgRichEditForm : public QDialog {
public:
    explicit TrgRichEditForm(const std::string& rtf, QWidget* parent = nullptr);

    // The edited text as RTF.
    std::string Rtf() const;
    // Reads an RTF file into the editor (a message box for a file that cannot be read; false).
    bool OpenFile(const std::string& fileName);
    // Writes the text to an RTF file (a message box when it cannot be written; false).
    bool SaveFile(const std::string& fileName);
    // Inserts `text` at the cursor in the current format.
    void InsertText(const std::string& text);

    QTextEdit* Editor;
    QToolButton* OpenButton;
    QToolButton* SaveButton;
    QToolButton* UndoButton;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* LeftButton;
    QToolButton* CenterButton;
    QToolButton* RightButton;
    QToolButton* BulletsButton;
    QToolButton* ExpressionButton;
    QToolButton* VariableButton;
    QFontComboBox* FontNameBox;
    QComboBox* FontSizeBox;
    QPushButton* CancelButton;
    QPushButton* ApplyButton;

private:
    void showFormat();
    void insertExpression();
    void insertVariable();
};

// Runs the window modally on `rtf`: true when "Apply changes" changed it (`rtf` then holds the
// new text).
bool EditRichText(QWidget* parent, std::string& rtf);

}  // namespace orvane
