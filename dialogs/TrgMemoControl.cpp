// TrgMemoControl.cpp: the memo's fields, its list methods, its widget and its stream data.
#include "dialogs/TrgMemoControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"

#include <QPlainTextEdit>

namespace orvane {

using detail::JoinLines;
using detail::PropName;
using detail::SplitLines;

namespace {

// The Lines property's type: the editor flag with the single-object flag, the same pair the common
// fields give OnClick.
constexpr std::uint16_t kPropListEditor = kPropEditor | kPropSingleObject;  // 0x140

const TrgField kMemoControlFields[] = {
    {.Name = "Lines",
     .Uses = kFieldListed | kFieldStored,
     .PropType = kPropListEditor,
     .Member = ORVANE_FIELD(TrgMemoControl, Lines)},
    {.Name = "Lines.Count",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgMemoControl, Lines),
     .Access = TrgFieldAccess::Count},
    {.Name = "ReadOnly",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgMemoControl, ReadOnly)},
    {.Name = "Text",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgMemoControl, Lines)},
};

}  // namespace

// The textChanged connection copies each edit the user makes back into Lines, so scripts read the
// typed text after the window closes. The closing UpdateWidget shows the header's single line
// under blocked signals, so its own text change does not run the lambda.
TrgMemoControl::TrgMemoControl() : TrgStdControl(NewControlWidget<QPlainTextEdit>(), kColorWindow) {
    Width = 185;
    Height = 89;
    auto* memo = static_cast<QPlainTextEdit*>(Widget());
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo,
                     [this, memo] { Lines = SplitLines(FromQString(memo->toPlainText())); });
    // Clicks are watched on the viewport, the part of a QPlainTextEdit that receives the mouse.
    WatchMouseClicks(memo->viewport());
    UpdateWidget();
}

const TrgViewClass& TrgMemoControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgMemoControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgMemoControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgMemoControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kMemoControlFields);
    return tables;
}

void TrgMemoControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kMemoControlFields);
}

// When DoListMethod takes a call on LINES, the list may have changed, so the widget is refreshed
// before the result is returned. Every other name, SETFOCUS included, goes to the base.
Value TrgMemoControl::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                               const Value& par3) {
    Value result = Value::null();
    if (DoListMethod(PropName(name), "LINES", Lines, par1, par2, par3, result)) {
        UpdateWidget();
        return result;
    }
    return TrgStdControl::DoMethod(name, par1, par2, par3);
}

// Any text is accepted and split at its line breaks; a memo answer never fails.
void TrgMemoControl::SetAnswer(const std::string& answer) {
    Lines = SplitLines(answer);
    UpdateWidget();
}

void TrgMemoControl::UpdateOwnWidget() {
    auto* memo = static_cast<QPlainTextEdit*>(Widget());
    // The widget separates lines with LF; the fields keep them apart.
    std::string shown;
    // For example, {"a", "b"} shows as "a", LF, "b", and an empty list shows as empty text.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) shown += '\n';
        shown += Lines[i];
    }
    // The text is set only when it differs, because setPlainText resets the cursor and undo
    // history.
    if (FromQString(memo->toPlainText()) != shown) memo->setPlainText(ToQString(shown));
    memo->setReadOnly(ReadOnly);
}

// Reads in the order SaveOwnData writes. The base LoadFromStream refreshes the widget after this
// returns.
void TrgMemoControl::LoadOwnData(TrgStreamReader& stream) {
    Lines = SplitLines(stream.ReadString());
    ReadOnly = stream.ReadBoolean();
}

void TrgMemoControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteString(JoinLines(Lines));
    stream.WriteBoolean(ReadOnly);
}

}  // namespace orvane
