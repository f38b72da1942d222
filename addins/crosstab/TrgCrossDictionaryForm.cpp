// TrgCrossDictionaryForm.cpp: the cross-tab's dictionary editor dialog.
#include "addins/crosstab/TrgCrossDictionaryForm.h"

#include "addins/crosstab/CrossTabFields.h"
#include "engine/core/model/TextLines.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvane {
namespace {

QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

TrgCrossDictionaryForm::TrgCrossDictionaryForm(const std::vector<std::string>& lines,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName("TrgCrossDictionaryForm");
    setWindowTitle(stringOf(resources::kStrCrossTabDictionaryEditor));
    auto* layout = new QVBoxLayout(this);
    LinesM = new QPlainTextEdit(this);
    LinesM->setObjectName("LinesM");
    // Without wrapping, each "name=caption" entry stays on one visual line, so the lines on screen
    // match the lines Lines() returns.
    LinesM->setLineWrapMode(QPlainTextEdit::NoWrap);
    LinesM->setMinimumSize(320, 220);
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    // The lines are joined with single line breaks, and Lines() splits the text back with
    // SplitLines.
    LinesM->setPlainText(text.join('\n'));
    layout->addWidget(LinesM, 1);
    gui::addOkCancelRow(*this, *layout, stringOf(resources::kStrOk),
                        stringOf(resources::kStrCancel), "OkB", "CancelB");
    LinesM->setFocus();
}

std::vector<std::string> TrgCrossDictionaryForm::Lines() const {
    return SplitLines(LinesM->toPlainText().toStdString());
}

bool EditCrossTabDictionary(QWidget* parent, std::vector<std::string>& dictionary,
                            const std::vector<std::string>& memo) {
    // An empty dictionary is shown as the default lines built from the memo; a non-empty one is
    // shown as it stands.
    const std::vector<std::string> shown =
        dictionary.empty() ? DefaultDictionaryLines(memo) : dictionary;
    TrgCrossDictionaryForm form(shown, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    std::vector<std::string> edited = form.Lines();
    // The comparison is against the stored dictionary, not against what was shown. For example,
    // with an empty dictionary and two default lines, OK without edits returns those two lines:
    // they differ from the empty vector, so they are stored and the call returns true.
    if (edited == dictionary) return false;
    dictionary = std::move(edited);
    return true;
}

}  // namespace orvane
