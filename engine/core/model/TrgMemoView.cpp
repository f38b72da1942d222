// TrgMemoView.cpp: the text object's class descriptor, defaults, property list and property
// access by name.
#include "engine/core/model/TrgMemoView.h"

#include "engine/core/model/PropValues_p.h"

#include <array>
#include <memory>
#include <utility>

namespace orvane {

using detail::PropBoolean;
using detail::PropInteger;
using detail::PropName;
using detail::PropText;

namespace {

// The Flags bits a text object offers by name (Stretched is every object's).
constexpr std::array<TrgFlagName, 8> kMemoFlagNames = {{
    {"WORDWRAP", kMemoWordWrap},
    {"WORDBREAK", kMemoWordBreak},
    {"AUTOWIDTH", kMemoAutoWidth},
    {"TEXTONLY", kMemoTextOnly},
    {"SUPPRESS", kMemoSuppress},
    {"HIDEZEROS", kMemoHideZeros},
    {"UNDERLINES", kMemoUnderlines},
    {"RTLREADING", kMemoRTLReading},
}};

}  // namespace

TrgMemoView::TrgMemoView() {
    ObjectKind = kObjectKindMemo;
    Flags = kFlagStretched | kMemoWordWrap;
}

const TrgViewClass& TrgMemoView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgMemoView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgMemoView>(); });
    return descriptor;
}

void TrgMemoView::DefineProperties() {
    TrgStretcheable::DefineProperties();
    AddProperty("Font.Name", 0);
    AddProperty("Font.Size", 0);
    AddProperty("Font.Style", 0);
    AddProperty("Font.Color", 0);
    AddProperty("Font", kPropEditor);
    AddProperty("Alignment", 0);
    AddProperty("DisplayFormat", kPropEditor);
    AddProperty("Highlight", kPropEditor);
    for (const char* name : {"LineSpacing", "CharSpacing", "GapX", "GapY"})
        AddProperty(name, kPropInteger);
    for (const char* name :
         {"Stretched", "WordWrap", "WordBreak", "AutoWidth", "TextOnly", "Suppress", "HideZeros"})
        AddProperty(name, kPropBoolean);
    AddProperty("Lines.Count", 0);
    AddProperty("Underlines", kPropBoolean);
    AddProperty("RTLReading", kPropBoolean);
}

Value TrgMemoView::GetPropValue(std::string_view name) {
    Value result = TrgStretcheable::GetPropValue(name);
    const std::string n = PropName(name);
    if (n == "FONT.NAME") result = Value::string(Font.Name);
    else if (n == "FONT.SIZE") result = Value::integer(Font.Size);
    else if (n == "FONT.COLOR") result = Value::integer(static_cast<std::int32_t>(Font.Color));
    else if (n == "FONT.STYLE") result = Value::integer(Font.Style);
    else if (n == "ALIGNMENT") result = Value::integer(Alignment);
    else if (n == "LINESPACING") result = Value::integer(LineSpacing);
    else if (n == "CHARSPACING") result = Value::integer(CharSpacing);
    else if (n == "LINES.COUNT") result = Value::integer(static_cast<std::int32_t>(Memo.size()));
    else if (const std::uint16_t* bit = FindFlagBit(kMemoFlagNames, n)) result = FlagValue(*bit);
    return result;
}

void TrgMemoView::SetPropValue(std::string_view name, const Value& value) {
    TrgStretcheable::SetPropValue(name, value);
    const std::string n = PropName(name);
    if (n == "FONT.NAME") Font.Name = PropText(value);
    else if (n == "FONT.SIZE") Font.Size = PropInteger(value);
    else if (n == "FONT.COLOR") Font.Color = static_cast<std::uint32_t>(PropInteger(value));
    else if (n == "FONT.STYLE") Font.Style = static_cast<std::uint16_t>(PropInteger(value) & 0x0F);
    else if (n == "ALIGNMENT") Alignment = PropInteger(value);
    else if (n == "LINESPACING") LineSpacing = PropInteger(value);
    else if (n == "CHARSPACING") CharSpacing = PropInteger(value);
    else if (const std::uint16_t* bit = FindFlagBit(kMemoFlagNames, n)) SetFlag(*bit, PropBoolean(value));
}

Value TrgMemoView::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                            const Value& par3) {
    Value result = TrgStretcheable::DoMethod(name, par1, par2, par3);
    DoListMethod(PropName(name), "LINES", Memo, par1, par2, par3, result);
    return result;
}

}  // namespace orvane
