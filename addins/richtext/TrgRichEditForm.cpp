// TrgRichEditForm.cpp: the rich text object's editor window.
#include "addins/richtext/TrgRichEditForm.h"

#include "designer/editors/TrgDictionaryItems.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

namespace orvane {
namespace {

using namespace resources;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// With no current report, the items are built from a null dictionary.
TrgDictionaryItems dictionaryItems() {
    const TrgReport* report = Engine().CurrentReport;
    return TrgDictionaryItems::From(report != nullptr ? &report->Dictionary : nullptr);
}

}  // namespace

TrgRichEditForm::TrgRichEditForm(const std::string& rtf, QWidget* parent) : QDialog(parent) {
    setWindowTitle(stringOf(kStrRichCaption));
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout();
    // The hint id gives the tooltip; object names let the buttons be found by name; only the
    // toggles are made checkable.
    const auto button = [&](const char* name, int hint, const QString& text, bool checkable) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(name);
        tool->setText(text);
        tool->setToolTip(stringOf(hint));
        tool->setCheckable(checkable);
        tools->addWidget(tool);
        return tool;
    };
    OpenButton = button("OpenB", kStrRichOpenFile, stringOf(kStrRichOpenFile), false);
    SaveButton = button("SaveB", kStrRichSaveFile, stringOf(kStrRichSaveFile), false);
    UndoButton = button("UndoB", kStrRichUndo, stringOf(kStrRichUndo), false);
    BoldButton = button("BoldB", kStrRichBold, QStringLiteral("B"), true);
    ItalicButton = button("ItalicB", kStrRichItalic, QStringLiteral("I"), true);
    UnderlineButton = button("UnderlineB", kStrRichUnderline, QStringLiteral("U"), true);
    LeftButton = button("LeftB", kStrRichLeftAlign, QStringLiteral("\u2190"), true);
    CenterButton = button("CenterB", kStrRichCenterAlign, QStringLiteral("\u2194"), true);
    RightButton = button("RightB", kStrRichRightAlign, QStringLiteral("\u2192"), true);
    BulletsButton = button("BulletsB", kStrRichBullets, QStringLiteral("\u2022"), true);
    QFont bold = BoldButton->font();
    bold.setBold(true);
    BoldButton->setFont(bold);
    QFont italic = ItalicButton->font();
    italic.setItalic(true);
    ItalicButton->setFont(italic);
    QFont underline = UnderlineButton->font();
    underline.setUnderline(true);
    UnderlineButton->setFont(underline);
    FontNameBox = new QFontComboBox(this);
    FontNameBox->setObjectName("FontNameCB");
    FontNameBox->setToolTip(stringOf(kStrRichFontName));
    tools->addWidget(FontNameBox);
    FontSizeBox = new QComboBox(this);
    FontSizeBox->setObjectName("FontSizeCB");
    FontSizeBox->setToolTip(stringOf(kStrRichFontSize));
    // Editable so any size can be typed; both a typed size and a picked one arrive through
    // textActivated.
    FontSizeBox->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        FontSizeBox->addItem(QString::number(size));
    tools->addWidget(FontSizeBox);
    ExpressionButton =
        button("ExpressionB", kStrRichInsertExpression, stringOf(kStrRichInsertExpression), false);
    VariableButton =
        button("VariableB", kStrRichInsertVariable, stringOf(kStrRichInsertVariable), false);
    tools->addStretch();
    layout->addLayout(tools);

    Editor = new QTextEdit(this);
    Editor->setObjectName("RichEdit");
    Editor->setAcceptRichText(true);
    layout->addWidget(Editor, 1);
    try {
        // An empty text is not parsed, and the editor starts empty.
        if (!rtf.empty()) richtext::readRtfInto(rtf, *Editor->document());
    } catch (const richtext::RtfError&) {
        // A damaged text opens empty; applying then stores the new one.
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    CancelButton = new QPushButton(stringOf(kStrRichCancelChanges), this);
    CancelButton->setObjectName("CancelB");
    ApplyButton = new QPushButton(stringOf(kStrRichApplyChanges), this);
    ApplyButton->setObjectName("OkB");
    buttons->addWidget(CancelButton);
    buttons->addWidget(ApplyButton);
    layout->addLayout(buttons);

    // The format carries only the one changed property, and merging it keeps the other properties
    // of the selection or of the cursor's format.
    const auto mergeFormat = [this](const auto& change) {
        QTextCharFormat format;
        change(format);
        Editor->mergeCurrentCharFormat(format);
    };
    // clicked passes the button's new checked state, which decides whether the property is set or
    // cleared.
    QObject::connect(BoldButton, &QToolButton::clicked, this, [=](bool on) {
        mergeFormat(
            [on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    QObject::connect(ItalicButton, &QToolButton::clicked, this, [=](bool on) {
        mergeFormat([on](QTextCharFormat& f) { f.setFontItalic(on); });
    });
    QObject::connect(UnderlineButton, &QToolButton::clicked, this, [=](bool on) {
        mergeFormat([on](QTextCharFormat& f) { f.setFontUnderline(on); });
    });
    QObject::connect(FontNameBox, &QFontComboBox::currentFontChanged, this, [=](const QFont& font) {
        mergeFormat([&font](QTextCharFormat& f) { f.setFontFamilies({font.family()}); });
    });
    QObject::connect(FontSizeBox, &QComboBox::textActivated, this, [=](const QString& text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        // A size that does not parse as a positive number is ignored.
        if (ok && size > 0) mergeFormat([size](QTextCharFormat& f) { f.setFontPointSize(size); });
    });
    // showFormat runs after aligning so the buttons follow the paragraph; otherwise clicking the
    // checked alignment button again would uncheck it.
    const auto align = [this](Qt::Alignment alignment) {
        Editor->setAlignment(alignment);
        showFormat();
    };
    QObject::connect(LeftButton, &QToolButton::clicked, this, [=] { align(Qt::AlignLeft); });
    QObject::connect(CenterButton, &QToolButton::clicked, this, [=] { align(Qt::AlignHCenter); });
    QObject::connect(RightButton, &QToolButton::clicked, this, [=] { align(Qt::AlignRight); });
    // Turning bullets on makes a disc list at the cursor. Turning them off takes the cursor's
    // block out of its list and sets the block's indent to 0.
    QObject::connect(BulletsButton, &QToolButton::clicked, this, [this](bool on) {
        QTextCursor cursor = Editor->textCursor();
        if (on) {
            cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = cursor.currentList()) {
            list->remove(cursor.block());
            QTextBlockFormat format = cursor.blockFormat();
            format.setIndent(0);
            cursor.setBlockFormat(format);
        }
    });
    // Undo uses the editor's own undo history.
    QObject::connect(UndoButton, &QToolButton::clicked, Editor, &QTextEdit::undo);
    QObject::connect(OpenButton, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, stringOf(kStrRichOpenFile), {},
                                                          QStringLiteral("RTF (*.rtf);;* (*)"));
        if (!file.isEmpty()) OpenFile(file.toStdString());
    });
    QObject::connect(SaveButton, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, stringOf(kStrRichSaveFile), {},
                                                          QStringLiteral("RTF (*.rtf)"));
        if (!file.isEmpty()) SaveFile(file.toStdString());
    });
    QObject::connect(ExpressionButton, &QToolButton::clicked, this, [this] { insertExpression(); });
    QObject::connect(VariableButton, &QToolButton::clicked, this, [this] { insertVariable(); });
    // Both signals refresh the buttons, so moving the cursor and changing the format each show the
    // current format.
    QObject::connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });
    QObject::connect(Editor, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
    QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(ApplyButton, &QPushButton::clicked, this, &QDialog::accept);
    showFormat();
}

// Written anew from the editor's document on every call.
std::string TrgRichEditForm::Rtf() const { return richtext::writeRtf(*Editor->document()); }

// Reads the whole file before parsing. A file that cannot be opened raises the same error as text
// that is not RTF, so both end in one message box naming the file, and the result is false.
bool TrgRichEditForm::OpenFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    try {
        if (!file) throw richtext::RtfError(richtext::RtfFault::NotRtf, "the file cannot be read");
        richtext::readRtfInto(bytes.str(), *Editor->document());
    } catch (const richtext::RtfError& error) {
        gui::messageBox(fileName + "\n" + error.what(), RgLocale().LoadStr(kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
    return true;
}

bool TrgRichEditForm::SaveFile(const std::string& fileName) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << Rtf();
    // Closing before the check lets a failure during the final flush be caught as well as a failed
    // open or write; the message names only the file.
    file.close();
    if (!file) {
        gui::messageBox(fileName, RgLocale().LoadStr(kStrError), gui::MB_OK | gui::MB_ICONERROR);
        return false;
    }
    return true;
}

void TrgRichEditForm::InsertText(const std::string& text) {
    // Goes through the editor's cursor, so selected text is replaced by the insertion.
    Editor->textCursor().insertText(QString::fromStdString(text));
}

void TrgRichEditForm::showFormat() {
    const QTextCharFormat format = Editor->currentCharFormat();
    // Any weight at or above Bold counts as bold.
    BoldButton->setChecked(format.fontWeight() >= QFont::Bold);
    ItalicButton->setChecked(format.fontItalic());
    UnderlineButton->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = Editor->alignment();
    // Left is checked whenever neither the centre nor the right bit is set, which includes
    // justified paragraphs.
    LeftButton->setChecked((alignment & Qt::AlignHCenter) == 0 &&
                           (alignment & Qt::AlignRight) == 0);
    CenterButton->setChecked((alignment & Qt::AlignHCenter) != 0);
    RightButton->setChecked((alignment & Qt::AlignRight) != 0);
    BulletsButton->setChecked(Editor->textCursor().currentList() != nullptr);
    const double size = format.fontPointSize();
    // A format with no point size leaves the size box showing its previous text.
    if (size > 0) FontSizeBox->setEditText(QString::number(size));
}

void TrgRichEditForm::insertExpression() {
    // A cancelled builder gives no value, and nothing is inserted; a built expression is wrapped
    // in brackets first.
    if (const std::optional<std::string> expression = BuildExpression(this, dictionaryItems()))
        InsertText(BracketedExpression(*expression));
}

void TrgRichEditForm::insertVariable() {
    QMenu menu(this);
    for (const TrgDictionaryItems::Category& category : dictionaryItems().Categories) {
        // Variables of a category with an empty name go straight into the top menu; every other
        // category gets a submenu.
        QMenu* sub =
            category.Name.empty() ? &menu : menu.addMenu(QString::fromStdString(category.Name));
        for (const std::string& variable : category.Variables)
            sub->addAction(QString::fromStdString(variable), this,
                           [this, variable] { InsertText(VariableReference(variable)); });
    }
    // Opens below the button's bottom-left corner and blocks until an item is chosen or the menu
    // is dismissed.
    menu.exec(VariableButton->mapToGlobal(VariableButton->rect().bottomLeft()));
}

bool EditRichText(QWidget* parent, std::string& rtf) {
    TrgRichEditForm form(rtf, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    std::string edited = form.Rtf();
    // The comparison is between the written RTF and the text passed in, so a document that was
    // never edited still counts as changed whenever the writer's output differs from the original
    // text.
    if (edited == rtf) return false;
    rtf = std::move(edited);
    return true;
}

}  // namespace orvane
