// TrgMemoEditorForm.cpp: the text editor of an object's text and script.
#include "designer/editors/TrgMemoEditorForm.h"

#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgView.h"
#include "engine/expr/ScriptCheck.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// What a dictionary leaf inserts into the text and into the script.
constexpr int kMemoTextRole = Qt::UserRole;
// Variables insert the same bracketed reference in both panes; a field goes in brackets into the
// text and bare into the script (see fillDictionary).
constexpr int kScriptTextRole = Qt::UserRole + 1;

// A size of zero or less falls back to 10 points; the style hint picks a similar family when the
// named one is not available.
QFont editorFont(const std::string& name, int size, QFont::StyleHint hint) {
    QFont font(qText(name));
    font.setStyleHint(hint);
    font.setPointSize(size > 0 ? size : 10);
    return font;
}

// The text pane's font: a text object's own when the settings ask for it, else the fixed one.
QFont textFont(const TrgView& view, const TrgEditorFonts& fonts) {
    const auto* memo = dynamic_cast<const TrgMemoView*>(&view);
    if (memo == nullptr || !fonts.UseDefaultFont)
        return editorFont(fonts.TextFontName, fonts.TextFontSize, QFont::SansSerif);
    QFont font = editorFont(memo->Font.Name, memo->Font.Size, QFont::SansSerif);
    font.setItalic((memo->Font.Style & fsItalic) != 0);
    font.setBold((memo->Font.Style & fsBold) != 0);
    font.setUnderline((memo->Font.Style & fsUnderline) != 0);
    font.setStrikeOut((memo->Font.Style & fsStrikeOut) != 0);
    return font;
}

// NoWrap keeps each of the object's lines on one screen row.
QPlainTextEdit* textPane(const char* name, const std::vector<std::string>& lines, bool readOnly,
                         const QFont& font) {
    auto* pane = new QPlainTextEdit();
    pane->setObjectName(name);
    pane->setFont(font);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setPlainText(JoinedLines(lines));
    pane->setReadOnly(readOnly);
    return pane;
}

QWidget* captioned(int captionId, QWidget* widget) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(textOf(captionId)));
    layout->addWidget(widget);
    return box;
}

// The pane's lines; the object's own lines while the pane shows them unchanged, so that lines
// the pane cannot tell apart (no line and one empty line) come back as they were.
std::vector<std::string> paneLines(const QPlainTextEdit& pane,
                                   const std::vector<std::string>& original) {
    // toRawText keeps the paragraph separators between blocks, which SplitLines counts as line
    // breaks. Example: original {""} joins to "" and splits to {}, as does an empty pane, so {""}
    // comes back instead of {}.
    std::vector<std::string> lines = SplitLines(pane.document()->toRawText());
    return lines == SplitLines(JoinedLines(original)) ? original : lines;
}

// Puts the cursor of `pane` on line `line`, column `column` (both from 1, columns in
// characters), or as near as the text allows.
void placeCursor(QPlainTextEdit& pane, int line, int column) {
    // Lines below 1 go to the first block and lines past the end to the last; the loop counts a
    // surrogate pair as one character, so in "a😀b" column 3 gives offset 3, just before "b", and a
    // column past the end stops at the line's end.
    QTextDocument& document = *pane.document();
    QTextBlock block = document.findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid()) block = document.lastBlock();
    const QString text = block.text();
    int offset = 0;
    for (int character = 1; character < column && offset < text.size(); ++character)
        offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + offset);
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
    pane.setFocus();
}

}  // namespace

// {"a", "b"} gives "a\nb"; both {} and {""} give "".
QString JoinedLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) joined.append(qText(line));
    return joined.join(QChar('\n'));
}

// Empty text gives no lines; otherwise n breaks give n+1 lines, so "a\n" gives {"a", ""}.
// Newlines, paragraph and line separators all break.
std::vector<std::string> SplitLines(const QString& text) {
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    QString line;
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar('\n')) {
            lines.push_back(line.toStdString());
            line.clear();
        } else {
            line.append(c);
        }
    }
    lines.push_back(line.toStdString());
    return lines;
}

// memo_ and script_ keep the object's lines so that paneLines and Result can tell an unchanged
// pane.
TrgMemoEditorForm::TrgMemoEditorForm(const TrgView& view, const TrgDictionaryItems& items,
                                     const TrgEditorFonts& fonts, QWidget* parent)
    : QDialog(parent), memo_(view.Memo), script_(view.Script), items_(items) {
    setWindowTitle(view.Name().empty()
                       ? textOf(kStrTextEditor)
                       : QStringLiteral("%1 - %2").arg(textOf(kStrTextEditor), qText(view.Name())));
    auto* layout = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout();
    ExpressionButton = new QPushButton(textOf(kStrInsertExpression), this);
    ExpressionButton->setObjectName("ExpressionB");
    InsertItemButton = new QPushButton(textOf(kStrInsertVariableOrField), this);
    InsertItemButton->setObjectName("InsertItemB");
    for (QPushButton* button : {ExpressionButton, InsertItemButton}) {
        button->setAutoDefault(false);
        tools->addWidget(button);
    }
    tools->addStretch();
    layout->addLayout(tools);

    // The view's restriction bits make a pane read-only.
    MemoEdit = textPane("MemoE", memo_, (view.Restrictions & kRestrictMemoEdit) != 0,
                        textFont(view, fonts));
    ScriptEdit =
        textPane("ScriptE", script_, (view.Restrictions & kRestrictScriptEdit) != 0,
                 editorFont(fonts.ScriptFontName, fonts.ScriptFontSize, QFont::TypeWriter));
    Dictionary = new QTreeWidget();
    Dictionary->setObjectName("DictionaryT");
    Dictionary->setHeaderHidden(true);
    fillDictionary(items_);

    auto* panes = new QSplitter(Qt::Vertical);
    panes->addWidget(captioned(kStrText, MemoEdit));
    panes->addWidget(captioned(kStrScript, ScriptEdit));
    panes->setStretchFactor(0, 3);
    panes->setStretchFactor(1, 2);
    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->addWidget(panes);
    sides->addWidget(captioned(kStrDataDictionary, Dictionary));
    sides->setStretchFactor(0, 3);
    sides->setStretchFactor(1, 1);
    layout->addWidget(sides, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OkButton = new QPushButton(textOf(kStrOk), this);
    OkButton->setObjectName("OkB");
    CancelButton = new QPushButton(textOf(kStrCancel), this);
    CancelButton->setObjectName("CancelB");
    // Enter makes new lines in the panes: no button is pressed by it.
    for (QPushButton* button : {OkButton, CancelButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    QObject::connect(ExpressionButton, &QPushButton::clicked, this, [this] { askExpression(); });
    QObject::connect(InsertItemButton, &QPushButton::clicked, this, [this] { InsertChosenItem(); });
    QObject::connect(Dictionary, &QTreeWidget::itemDoubleClicked, this,
                     [this] { InsertChosenItem(); });
    QObject::connect(OkButton, &QPushButton::clicked, this, &TrgMemoEditorForm::accept);
    QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons and the tree take the focus when used, so the filter remembers the last pane
    // that had it; insertions go there.
    MemoEdit->installEventFilter(this);
    ScriptEdit->installEventFilter(this);

    // Work starts in the text, or in the script when the text may not be edited.
    setInsertionPane(MemoEdit->isReadOnly() && !ScriptEdit->isReadOnly() ? ScriptEdit : MemoEdit);
    pane_->setFocus();
    resize(720, 520);
}

// Both roots are made even when items has nothing. Only leaves get role data, so roots, categories
// and datasets are ignored by InsertChosenItem. Example: dataset "Orders", field "Order No" gives
// [Orders."Order No"] for the text and Orders."Order No" for the script.
void TrgMemoEditorForm::fillDictionary(const TrgDictionaryItems& items) {
    auto* variables = new QTreeWidgetItem(Dictionary, {textOf(kStrVariables)});
    for (const TrgDictionaryItems::Category& category : items.Categories) {
        auto* node = new QTreeWidgetItem(variables, {qText(category.Name)});
        for (const std::string& name : category.Variables) {
            auto* leaf = new QTreeWidgetItem(node, {qText(name)});
            const QString reference = qText(VariableReference(name));
            leaf->setData(0, kMemoTextRole, reference);
            leaf->setData(0, kScriptTextRole, reference);
        }
    }
    auto* fields = new QTreeWidgetItem(Dictionary, {textOf(kStrDataFields)});
    for (const TrgDictionaryItems::Dataset& dataset : items.Datasets) {
        auto* node = new QTreeWidgetItem(fields, {qText(dataset.Name)});
        for (const std::string& field : dataset.Fields) {
            auto* leaf = new QTreeWidgetItem(node, {qText(field)});
            const std::string reference = FieldReference(dataset.Name, field);
            leaf->setData(0, kMemoTextRole, qText(BracketedExpression(reference)));
            leaf->setData(0, kScriptTextRole, qText(reference));
        }
    }
    Dictionary->expandAll();
}

std::optional<TrgTextEdit> TrgMemoEditorForm::Result() const {
    TrgTextEdit edit{paneLines(*MemoEdit, memo_), paneLines(*ScriptEdit, script_)};
    // nullopt when neither pane differs from the object's lines.
    if (edit.Memo == memo_ && edit.Script == script_) return std::nullopt;
    return edit;
}

// The expression goes in brackets into the text and bare into the script; the current pane picks
// which.
void TrgMemoEditorForm::InsertExpression(const std::string& expression) {
    insertIntoPane(BracketedExpression(expression), expression);
}

void TrgMemoEditorForm::InsertChosenItem() {
    const QTreeWidgetItem* item = Dictionary->currentItem();
    // Nodes without role data, such as categories, insert nothing.
    if (item == nullptr || !item->data(0, kMemoTextRole).isValid()) return;
    insertIntoPane(item->data(0, kMemoTextRole).toString().toStdString(),
                   item->data(0, kScriptTextRole).toString().toStdString());
}

// OK is connected to this override; on a script error the dialog stays open with the cursor at the
// error's line and column in the script pane.
void TrgMemoEditorForm::accept() {
    // A script that cannot be edited here is not checked: its error could not be mended.
    if (!ScriptEdit->isReadOnly()) {
        if (std::optional<ScriptError> error = CheckScript(paneLines(*ScriptEdit, script_))) {
            gui::messageBox(error->Text(), RgLocale().LoadStr(kStrError),
                            gui::MB_OK | gui::MB_ICONERROR);
            setInsertionPane(ScriptEdit);
            placeCursor(*ScriptEdit, error->Line, error->Column);
            return;
        }
    }
    QDialog::accept();
}

bool TrgMemoEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == MemoEdit || watched == ScriptEdit))
        setInsertionPane(static_cast<QPlainTextEdit*>(watched));
    // The base result is returned, so the focus event still reaches the pane.
    return QDialog::eventFilter(watched, event);
}

// The insert buttons are disabled while the pane is read-only, matching insertIntoPane, which
// ignores such a pane.
void TrgMemoEditorForm::setInsertionPane(QPlainTextEdit* pane) {
    pane_ = pane;
    const bool editable = !pane_->isReadOnly();
    ExpressionButton->setEnabled(editable);
    InsertItemButton->setEnabled(editable);
}

void TrgMemoEditorForm::insertIntoPane(const std::string& memoText, const std::string& scriptText) {
    if (pane_->isReadOnly()) return;
    QTextCursor cursor = pane_->textCursor();
    // insertText replaces any selection in the pane.
    cursor.insertText(qText(pane_ == MemoEdit ? memoText : scriptText));
    pane_->setTextCursor(cursor);
    pane_->ensureCursorVisible();
    pane_->setFocus();
}

void TrgMemoEditorForm::askExpression() {
    // The builder starts empty; its result is inserted as InsertExpression does.
    if (std::optional<std::string> expression = BuildExpression(this, items_))
        InsertExpression(*expression);
}

std::optional<TrgTextEdit> EditText(QWidget* parent, const TrgView& view,
                                    const TrgDataDictionary* dictionary,
                                    const TrgEditorFonts& fonts) {
    TrgMemoEditorForm form(view, TrgDictionaryItems::From(dictionary), fonts, parent);
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    // Result is nullopt when nothing changed, so nullopt here means Cancel or no change.
    return form.Result();
}

}  // namespace orvane
