// TrgHighlightForm.cpp: the highlight dialog.
#include "designer/inspector/TrgHighlightForm.h"

#include "designer/inspector/InspectorValues.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

using namespace resources;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// The only style bits with a check box. Every other bit of the highlight's style passes through
// otherStyleBits_ unchanged.
constexpr std::uint16_t kShownStyleBits = fsBold | fsItalic | fsUnderline;

}  // namespace

TrgHighlightForm::TrgHighlightForm(const TrgHighlight& highlight, const std::string& condition,
                                   QWidget* parent)
    : QDialog(parent), otherStyleBits_(highlight.FontStyle & ~kShownStyleBits) {
    setWindowTitle(stringOf(kStrHintConditionalHighlightning));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    ConditionE = new QLineEdit(QString::fromStdString(condition), this);
    ConditionE->setObjectName("ConditionE");
    fields->addRow(stringOf(kStrHighlightCondition), ConditionE);
    FontColorE = new QLineEdit(QString::fromStdString(ColorText(highlight.FontColor)), this);
    FontColorE->setObjectName("FontColorE");
    fields->addRow(stringOf(kStrHintFontColor), FontColorE);
    FillColorE = new QLineEdit(QString::fromStdString(ColorText(highlight.FillColor)), this);
    FillColorE->setObjectName("FillColorE");
    fields->addRow(stringOf(kStrHintBackgroundColor), FillColorE);
    layout->addLayout(fields);
    // Each box is added below the previous one, ticked when its bit is set in the highlight's
    // style.
    const auto styleBox = [&](int text, const char* name, std::uint16_t bit) {
        auto* box = new QCheckBox(stringOf(text), this);
        box->setObjectName(name);
        box->setChecked((highlight.FontStyle & bit) != 0);
        layout->addWidget(box);
        return box;
    };
    BoldCB = styleBox(kStrHintBold, "BoldCB", fsBold);
    ItalicCB = styleBox(kStrHintItalic, "ItalicCB", fsItalic);
    UnderlineCB = styleBox(kStrHintUnderline, "UnderlineCB", fsUnderline);

    // OK only with both colours readable.
    const gui::DialogButtons buttons = gui::addOkCancelRow(
        *this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "OkB", "CancelB", [this] {
            // The font colour is checked first, then the fill colour. The first one that cannot be
            // read gets a message and the focus, and returning false keeps the dialog open.
            for (QLineEdit* edit : {FontColorE, FillColorE}) {
                const std::string text = edit->text().toStdString();
                if (ColorFromText(text)) continue;
                // A record holding only the colour type, made just so InvalidValueMessage words
                // the message for a colour property.
                TrgPropRec colour;
                colour.PropType = kPropColor;
                gui::messageBox(InvalidValueMessage(colour, text), RgLocale().LoadStr(kStrError),
                                gui::MB_OK | gui::MB_ICONERROR);
                edit->setFocus();
                return false;
            }
            return true;
        });
    OkB = buttons.Ok;
    CancelB = buttons.Cancel;
}

std::optional<TrgHighlightAnswer> TrgHighlightForm::Answer() const {
    // Both boxes are read again from their text. If either cannot be read, there is no answer at
    // all.
    const std::optional<std::uint32_t> fontColor = ColorFromText(FontColorE->text().toStdString());
    const std::optional<std::uint32_t> fillColor = ColorFromText(FillColorE->text().toStdString());
    if (!fontColor || !fillColor) return std::nullopt;
    TrgHighlightAnswer answer;
    // Starting from the kept bits preserves what the boxes do not show. For Bold|StrikeOut with
    // bold unticked and italic ticked, the result is StrikeOut|Italic.
    answer.Highlight.FontStyle = otherStyleBits_;
    if (BoldCB->isChecked()) answer.Highlight.FontStyle |= fsBold;
    if (ItalicCB->isChecked()) answer.Highlight.FontStyle |= fsItalic;
    if (UnderlineCB->isChecked()) answer.Highlight.FontStyle |= fsUnderline;
    answer.Highlight.FontColor = *fontColor;
    answer.Highlight.FillColor = *fillColor;
    answer.Condition = ConditionE->text().toStdString();
    return answer;
}

std::optional<TrgHighlightAnswer> AskHighlight(const TrgHighlight& highlight,
                                               const std::string& condition, QWidget* parent) {
    TrgHighlightForm form(highlight, condition, parent);
    // Cancel gives nothing; OK gives whatever Answer reads from the boxes.
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.Answer();
}

}  // namespace orvane
