// TrgEditControl.cpp: the edit box's fields, its widget and its stream data.
#include "dialogs/TrgEditControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/format/TrgStream.h"

#include <QLineEdit>

namespace orvane {

namespace {

// Text is a stored text property that can also be read and written by name; ReadOnly is a stored
// Boolean.
const TrgField kEditFields[] = {
    {.Name = "Text",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgEditControl, Text)},
    {.Name = "ReadOnly",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgEditControl, ReadOnly)},
};

}  // namespace

TrgEditControl::TrgEditControl() : TrgStdControl(NewControlWidget<QLineEdit>(), kColorWindow) {
    Width = 121;
    Height = 21;
    auto* edit = static_cast<QLineEdit*>(Widget());
    // Fires on typing and on setText, so Text always holds what the widget shows.
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this](const QString& text) { Text = FromQString(text); });
    WatchMouseClicks(edit);
    UpdateWidget();
}

const TrgViewClass& TrgEditControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgEditControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgEditControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgEditControl::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgStdControl::FieldTables(), kEditFields);
    return tables;
}

void TrgEditControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kEditFields);
}

void TrgEditControl::SetAnswer(const std::string& answer) {
    Text = answer;
    UpdateWidget();
}

void TrgEditControl::UpdateOwnWidget() {
    auto* edit = static_cast<QLineEdit*>(Widget());
    // The widget's text is replaced only when it differs from Text, so an update with no change
    // leaves the text as it is.
    if (FromQString(edit->text()) != Text) edit->setText(ToQString(Text));
    edit->setReadOnly(ReadOnly);
    // Puts the cursor at the start, so a text longer than the box shows its beginning.
    edit->setCursorPosition(0);
}

// Reads in the same order SaveOwnData writes: text first, then the ReadOnly byte.
void TrgEditControl::LoadOwnData(TrgStreamReader& stream) {
    Text = stream.ReadString();
    ReadOnly = stream.ReadBoolean();
}

void TrgEditControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteString(Text);
    stream.WriteBoolean(ReadOnly);
}

}  // namespace orvane
