// TrgLabelControl.cpp: the label's fields, its widget and its stream data.
#include "dialogs/TrgLabelControl.h"

#include "dialogs/ControlWidgets.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"

#include <QLabel>

namespace orvane {

namespace {

// Values in the same order as the EnumNames, matching the ta constants 0, 1 and 2.
constexpr std::int32_t kLabelAlignmentValues[] = {taLeftJustify, taRightJustify, taCenter};

const TrgField kLabelFields[] = {
    {.Name = "Alignment",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgLabelControl, Alignment),
     .EnumNames = "taLeftJustify;taRightJustify;taCenter",
     .EnumValues = kLabelAlignmentValues},
    {.Name = "AutoSize",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgLabelControl, AutoSize)},
    {.Name = "Caption",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgLabelControl, Caption)},
    {.Name = "WordWrap",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgLabelControl, WordWrap)},
};

// Any byte other than taRightJustify or taCenter, including an out-of-range value from a stream,
// aligns left. Every case aligns to the top.
Qt::Alignment qtAlignmentOf(std::uint8_t alignment) {
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

// Unlike the other controls, it sets no Width and Height here; with AutoSize on, UpdateWidget
// takes the size from the caption.
TrgLabelControl::TrgLabelControl() : TrgStdControl(NewControlWidget<QLabel>(), kColorButtonFace) {
    TrgVariables& constants = Engine().GlobalConstants();
    constants.SetVariable("taLeftJustify", Value::integer(taLeftJustify));
    constants.SetVariable("taRightJustify", Value::integer(taRightJustify));
    constants.SetVariable("taCenter", Value::integer(taCenter));
    UpdateWidget();
}

const TrgViewClass& TrgLabelControl::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgLabelControl", &TrgStdControl::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgLabelControl>(); });
    return descriptor;
}

const TrgFieldTables& TrgLabelControl::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgStdControl::FieldTables(), kLabelFields);
    return tables;
}

void TrgLabelControl::DefineProperties() {
    TrgStdControl::DefineProperties();
    ListFields(*this, kLabelFields);
}

// Any answer is refused, matching CollectsValue returning false.
void TrgLabelControl::SetAnswer(const std::string&) { FailAnswer("a label takes no value"); }

void TrgLabelControl::UpdateOwnWidget() {
    auto* label = static_cast<QLabel*>(Widget());
    label->setText(ToQString(Caption));
    label->setAlignment(qtAlignmentOf(Alignment));
    label->setWordWrap(WordWrap);
    if (AutoSize) {
        // A wrapping label keeps its width and grows downwards; any other fits its caption.
        label->resize(WordWrap && Width > 0 ? QSize(Width, label->heightForWidth(Width))
                                            : label->sizeHint());
        // The object takes the size back from the widget, so Width and Height match the caption
        // after every update.
        Width = label->width();
        Height = label->height();
    } else {
        // Negative sizes are clamped to 0 before resizing.
        label->resize(std::max(Width, 0), std::max(Height, 0));
    }
}

void TrgLabelControl::LoadOwnData(TrgStreamReader& stream) {
    // Reads in the same order SaveOwnData writes: Alignment, AutoSize, Caption, WordWrap.
    Alignment = stream.ReadByte();
    AutoSize = stream.ReadBoolean();
    Caption = stream.ReadString();
    WordWrap = stream.ReadBoolean();
}

void TrgLabelControl::SaveOwnData(TrgStreamWriter& stream) {
    stream.WriteByte(Alignment);
    stream.WriteBoolean(AutoSize);
    stream.WriteString(Caption);
    stream.WriteBoolean(WordWrap);
}

}  // namespace orvane
