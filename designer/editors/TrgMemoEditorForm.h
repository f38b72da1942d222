// TrgMemoEditorForm.h: the text editor of an object: its text (Memo) in one pane and its
// script (Script) in another, one above the other, with the data dictionary's variables and
// fields beside them. "Insert expression..." opens the expression builder and inserts its
// result at the cursor of the pane last worked in: in brackets in the text, bare in the
// script; a double click on a variable or field (or "Insert variable or field") inserts it the
// same way. The object's restrictions make the text ("Don't edit memo") or the script ("Don't
// edit script") read-only.
//
// OK checks the script as a build would compile it: on an error the error's text is shown,
// the cursor is put where it is, and the editor stays open.
//
// The editor never changes the object: EditText returns the new lines, and the design surface
// records its undo entry before it writes them.
//
//     if (std::optional<TrgTextEdit> edit = EditText(this, view, &report.Dictionary, fonts)) {
//         view.Memo = edit->Memo;
//         view.Script = edit->Script;
//     }
//
// Not here: the expression builder (TrgExpressionForm.h), the settings the fonts come from.
#pragma once

#include "designer/DesignEditors.h"
#include "designer/editors/TrgDictionaryItems.h"
#include "designer/editors/TrgEditorFonts.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class TrgDataDictionary;
class TrgView;

class TrgMemoEditorForm : public QDialog {
public:
    TrgMemoEditorForm(const TrgView& view, const TrgDictionaryItems& items,
                      const TrgEditorFonts& fonts, QWidget* parent = nullptr);

    // The lines as edited; nullopt when neither pane changed them.
    std::optional<TrgTextEdit> Result() const;

    // Inserts `expression` at the cursor of the pane last worked in: in brackets in the text,
    // as it is in the script. Nothing happens when that pane is read-only.
    void InsertExpression(const std::string& expression);
    // Inserts the dictionary tree's current variable or field the same way.
    void InsertChosenItem();

    // OK: closes only when the script compiles (or cannot be edited here).
    void accept() override;

    QPlainTextEdit* MemoEdit;
    QPlainTextEdit* ScriptEdit;
    QTreeWidget* Dictionary;
    QPushButton* ExpressionButton;
    QPushButton* InsertItemButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setInsertionPane(QPlainTextEdit* pane);
    void insertIntoPane(const std::string& memoText, const std::string& scriptText);
    void askExpression();
    void fillDictionary(const TrgDictionaryItems& items);

    std::vector<std::string> memo_;
    std::vector<std::string> script_;
    TrgDictionaryItems items_;
    QPlainTextEdit* pane_ = nullptr;  // the pane last worked in
};

// Runs the text editor of `view` modally. The new lines on OK when something changed, else
// nullopt; `view` is left as it is. `dictionary` may be null (nothing to insert from it).
std::optional<TrgTextEdit> EditText(QWidget* parent, const TrgView& view,
                                    const TrgDataDictionary* dictionary,
                                    const TrgEditorFonts& fonts = {});

// The text a pane shows for `lines`, and the lines of a pane's text. A pane's own line breaks
// (paragraph and line separators) both end a line; empty text is no line at all.
QString JoinedLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const QString& text);

}  // namespace orvane
