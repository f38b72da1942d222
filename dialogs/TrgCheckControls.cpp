// TrgCheckControls.cpp: the check box's and the radio button's fields, widgets and stream data.
#include "dialogs/TrgCheckControls.h"

#include "dialogs/ControlWidgets.h"
#include "dialogs/DialogHostWindow.h"
#include "engine/core/format/TrgStream.h"
#include "platform/text/CaseMapping.h"

#include <QCheckBox>
#include <QRadioButton>

#include <array>

namespace orvane {

namespace {

// These are the values of taLeftJustify and taRightJustify, in EnumNames order.
constexpr std::int32_t kCheckAlignmentValues[] = {0, 1};

// The rows of both kinds, in the order of their property lists.
template <class Kind>
constexpr std::array<TrgField, 3> checkFields() {
    return {{
        {.Name = "Alignment",
         .Uses = kFieldAll,
         .PropType = kPropEnum,
         .Member = ORVANE_FIELD(Kind, Alignment),
         .EnumNames = "taLeftJustify;taRightJustify",
         .EnumValues = kCheckAlignmentValues},
        {.Name = "Checked",
         .Uses = kFieldAll,
         .PropType = kPropBoolean,
         .Member = ORVANE_FIELD(Kind, Checked)},
        {.Name = "Caption",
         .Uses = kFieldAll,
         .PropType = kPropText,
         .Member = ORVANE_FIELD(Kind, Caption)},
    }};
}

const auto kCheckBoxFields = checkFields<TrgCheckBoxControl>();
const auto kRadioButtonFields = checkFields<TrgRadioButtonControl>();

// A check answer: true or false in a few spellings; nothing for any other text.
std::optional<bool> checkedAnswer(const std::string& answer) {
    // Matching is whole-text and case-insensitive: "YES" and "-1" give true, while "", "2" or
    // "maybe" give nothing. The true and false spellings do not overlap, so the order of the two
    // loops does not matter.
    for (const char* yes : {"true", "1", "yes", "on", "-1"})
        if (text::equalsIgnoreCase(answer, yes)) return true;
    for (const char* no : {"false", "0", "no", "off"})
        if (text::equalsIgnoreCase(answer, no)) return false;
    return std::nullopt;
}

// The caption left of the box for taLeftJustify, right of it otherwise.
void showCheck(QAbstractButton& button, std::uint8_t alignment, bool checked,
               const std::string& caption) {
    button.setText(ToQString(caption));
    // Qt's right-to-left direction puts the indicator on the right, so alignment 0 places the
    // caption to its left. Every other value, 1 or stray ones alike, places the caption to its
    // right.
    button.setLayoutDirection(alignment == 0 ? Qt::RightToLeft : Qt::LeftToRight);
    button.setChecked(checked);
}

}  // namespace

// --- Check box ---

TrgCheckBoxControl::TrgCheckBoxControl()
    : TrgStdControl(NewControlWidget<QCheckBox>(), kColorButtonFace) {
    Width = 97;
    Height = 17;
    auto* box = static_cast<QCheckBox*>(Widget());
    // toggled keeps Checked in step with the widget, whether the change comes from the user or
    // from setChecked. clicked fires only on activation, not on setChecked, so a control's Script
    // runs only for a real click.
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) { Checked = on; });
    QObject::connect(box, &QCheckBox::clicked, box, [this] { HandleClick(); });
    UpdateWidget();
}

const TrgViewClass& TrgCheckBoxControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgCheckBoxControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgCheckBoxControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgCheckBoxControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kCheckBoxFields);
    return tables;
}

void TrgCheckBoxControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kCheckBoxFields);
}

void TrgCheckBoxControl::SetAnswer(const std::string& answer) {
    const std::optional<bool> checked = checkedAnswer(answer);
    // An unrecognised answer such as "maybe" fails with a message quoting it.
    if (!checked) FailAnswer("\"" + answer + "\" is neither true nor false");
    Checked = *checked;
    // The widget is refreshed so that a window shown later displays the answered state.
    UpdateWidget();
}

void TrgCheckBoxControl::UpdateOwnWidget() {
    showCheck(*static_cast<QCheckBox*>(Widget()), Alignment, Checked, Caption);
}

void TrgCheckBoxControl::LoadOwnData(TrgStreamReader& stream) {
    // The read order (byte, Boolean, string) must match SaveOwnData.
    Alignment = stream.ReadByte();
    Checked = stream.ReadBoolean();
    Caption = stream.ReadString();
}

void TrgCheckBoxControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteByte(Alignment);
    stream.WriteBoolean(Checked);
    stream.WriteString(Caption);
}

// --- Radio button ---

TrgRadioButtonControl::TrgRadioButtonControl()
    : TrgStdControl(NewControlWidget<QRadioButton>(), kColorButtonFace) {
    Width = 113;
    Height = 17;
    auto* radio = static_cast<QRadioButton*>(Widget());
    // The radio button starts free. WidgetReparented decides its exclusivity once the widget's
    // parent is known.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool on) { Checked = on; });
    QObject::connect(radio, &QRadioButton::clicked, radio, [this] { HandleClick(); });
    UpdateWidget();
}

const TrgViewClass& TrgRadioButtonControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgRadioButtonControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgRadioButtonControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgRadioButtonControl::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgStdControl::FieldTables(), kRadioButtonFields);
    return tables;
}

void TrgRadioButtonControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kRadioButtonFields);
}

void TrgRadioButtonControl::SetAnswer(const std::string& answer) {
    const std::optional<bool> checked = checkedAnswer(answer);
    if (!checked) FailAnswer("\"" + answer + "\" is neither true nor false");
    Checked = *checked;
    UpdateWidget();
}

void TrgRadioButtonControl::UpdateOwnWidget() {
    auto* radio = static_cast<QRadioButton*>(Widget());
    // While exclusive, checking this one unchecks the others of its window through their own
    // signals, which keeps their Checked fields true to what is shown. An exclusive radio
    // button refuses to be unchecked directly, so it is unchecked as a free one.
    const bool exclusive = radio->autoExclusive();
    if (!Checked) radio->setAutoExclusive(false);
    showCheck(*radio, Alignment, Checked, Caption);
    // The previous exclusivity is restored either way. For example, an exclusive radio button
    // being unchecked is made free, unchecked, then made exclusive again.
    radio->setAutoExclusive(exclusive);
}

void TrgRadioButtonControl::WidgetReparented() {
    // The radio button becomes exclusive on any parent but the hidden host window, for example on
    // a page's DialogPageWindow. It becomes free again when it returns to the host.
    static_cast<QRadioButton*>(Widget())->setAutoExclusive(
        !IsDialogHostWindow(Widget()->parentWidget()));
}

void TrgRadioButtonControl::LoadOwnData(TrgStreamReader& stream) {
    // The layout is the same as the check box's: Alignment byte, Checked Boolean, caption string.
    Alignment = stream.ReadByte();
    Checked = stream.ReadBoolean();
    Caption = stream.ReadString();
}

void TrgRadioButtonControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteByte(Alignment);
    stream.WriteBoolean(Checked);
    stream.WriteString(Caption);
}

}  // namespace orvane
