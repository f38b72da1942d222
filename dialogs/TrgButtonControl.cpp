// TrgButtonControl.cpp: the button's fields, its widget and its stream data.
#include "dialogs/TrgButtonControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"

#include <QPushButton>

namespace orvane {

namespace {

// These are the values of mrNone, mrOk and mrCancel, in the order of EnumNames.
constexpr std::int32_t kModalResultValues[] = {0, 1, 2};

// Cancel and Default are plain rows, readable and writable by name without touching ModalResult. A
// ModalResult write goes through Set, so both flags follow it.
const TrgField kButtonFields[] = {
    {.Name = "Cancel",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgButtonControl, Cancel)},
    {.Name = "Caption",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgButtonControl, Caption)},
    {.Name = "Default",
     .Uses = kFieldListed | kFieldByName,
     .Member = ORVANE_FIELD(TrgButtonControl, Default)},
    {.Name = "ModalResult",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgButtonControl, ModalResult),
     .EnumNames = "mrNone;mrOk;mrCancel",
     .EnumValues = kModalResultValues,
     .Set =
         [](TrgObject& o, const Value& v) {
             static_cast<TrgButtonControl&>(o).SetModalResult(detail::PropInteger(v));
         }},
};

}  // namespace

TrgButtonControl::TrgButtonControl()
    : TrgStdControl(NewControlWidget<QPushButton>(), kColorButtonFace) {
    Width = 75;
    Height = 25;
    auto* button = static_cast<QPushButton*>(Widget());
    // Enter presses the default button only, as the page's window decides (DialogPageWindow).
    button->setAutoDefault(false);
    // The button is the connection's context object, so the connection ends with the widget.
    QObject::connect(button, &QPushButton::clicked, button, [this] { HandleClick(); });
    UpdateWidget();
}

const TrgViewClass& TrgButtonControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgButtonControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgButtonControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgButtonControl::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgStdControl::FieldTables(), kButtonFields);
    return tables;
}

void TrgButtonControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kButtonFields);
}

void TrgButtonControl::SetModalResult(std::int32_t result) {
    // Example: 2 sets Cancel and clears Default, 1 sets Default and clears Cancel, and 0 or any
    // other value clears both. A later write therefore undoes an earlier one's flags.
    ModalResult = static_cast<std::uint16_t>(result);
    Cancel = ModalResult == 2;
    Default = ModalResult == 1;
}

void TrgButtonControl::SetAnswer(const std::string&) { FailAnswer("a button takes no value"); }

void TrgButtonControl::UpdateOwnWidget() {
    auto* button = static_cast<QPushButton*>(Widget());
    button->setText(ToQString(Caption));
    // Only Default reaches the widget. Cancel is applied by whoever gives the window its cancel
    // button.
    button->setDefault(Default);
}

void TrgButtonControl::LoadOwnData(TrgStreamReader& stream) {
    Caption = stream.ReadString();
    // The stream holds no Cancel or Default flags, so loading derives them through SetModalResult.
    SetModalResult(stream.ReadU16());
}

void TrgButtonControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteString(Caption);
    // Only ModalResult is written, so Cancel or Default set apart from it by name are not kept.
    stream.WriteU16(ModalResult);
}

}  // namespace orvane
