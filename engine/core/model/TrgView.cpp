// TrgView.cpp: the page object base: its class descriptor, the engine's CurrentView, its
// defaults, its property list and its property and method access by name.
#include "engine/core/model/TrgView.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/LocaleSettings.h"
#include "platform/text/Utf8.h"

namespace orvane {

using detail::JoinLines;
using detail::PropBoolean;
using detail::PropInteger;
using detail::PropName;
using detail::PropReal;
using detail::PropText;
using detail::SplitLines;

namespace {

// The display format a new object gets: "general" (0x200) with the locale's decimal
// separator in the low byte.
std::uint32_t defaultDisplayFormat() {
    const std::string& separator = text::currentLocaleSettings().decimalSeparator;
    char32_t code = text::decodeCodePoint(separator, 0).codePoint;
    if (code == 0 || code > 0xFF) code = '.';
    return 0x200u + static_cast<std::uint32_t>(code);
}

// Index `index` of `lines`, or EListError "List index out of bounds (index)".
std::size_t checkedLineIndex(const std::vector<std::string>& lines, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        throw EListError::indexOutOfBounds(index);
    return static_cast<std::size_t>(index);
}

Value evaluate(const Value& expression) {
    return Engine().GlobalParser().Calc(PropText(expression));
}

}  // namespace

TrgView::TrgView() : DisplayFormat(defaultDisplayFormat()) {}

TrgView::~TrgView() {
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentView == this)
        engine->CurrentView = nullptr;
}

const TrgViewClass& TrgView::StaticClass() {
    static const TrgViewClass descriptor("TrgView", nullptr, nullptr);
    return descriptor;
}

void TrgView::SetFlag(std::uint16_t bit, bool on) {
    Flags = static_cast<std::uint16_t>(on ? (Flags | bit) : (Flags & ~bit));
}

void TrgView::DefineProperties() {
    TrgObject::DefineProperties();
    AddProperty("Name", kPropText | kPropSingleObject);
    AddProperty("Left", kPropLength);
    AddProperty("Top", kPropLength);
    AddProperty("Width", kPropLength);
    AddProperty("Height", kPropLength);
    AddProperty("Flags", 0);
    // Bands and sub-reports draw no frame of their own; kinds derived from them do.
    const TrgViewClass& objectClass = Class();
    if (&objectClass != &TrgBandView::StaticClass() &&
        &objectClass != &TrgSubReportView::StaticClass()) {
        AddProperty("FrameTyp", kPropInteger);
        AddProperty("FrameWidth", kPropLength | kPropReal);
        AddProperty("FrameColor", kPropColor);
        AddEnumProperty("FrameStyle", "psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble",
                        {0, 1, 2, 3, 4, 5});
        AddProperty("FillColor", kPropColor);
        AddProperty("Tag", kPropEditor | kPropSingleObject);
        AddEnumProperty("BandAlign", "baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
                        {0, 1, 2, 3, 4, 5, 6, 7});
    }
    AddProperty("Visible", kPropBoolean);
    AddProperty("Memo", kPropEditor | kPropSingleObject);
    AddProperty("Memo.Count", 0);
    AddProperty("Restrictions", kPropEditor);
}

Value TrgView::GetPropValue(std::string_view name) {
    Value result = Value::null();
    const std::string n = PropName(name);
    if (n == "NAME") result = Value::string(Name());
    else if (n == "LEFT") result = Value::integer(Left);
    else if (n == "TOP") result = Value::integer(Top);
    else if (n == "WIDTH") result = Value::integer(Width);
    else if (n == "HEIGHT") result = Value::integer(Height);
    else if (n == "FLAGS") result = Value::integer(Flags);
    else if (n == "FRAMETYP") result = Value::integer(FrameTyp);
    else if (n == "FRAMEWIDTH") result = Value::real(FrameWidth);
    else if (n == "FRAMECOLOR") result = Value::integer(static_cast<std::int32_t>(FrameColor));
    else if (n == "FRAMESTYLE") result = Value::integer(FrameStyle);
    else if (n == "FILLCOLOR") result = Value::integer(static_cast<std::int32_t>(FillColor));
    else if (n == "VISIBLE") result = Value::boolean(Visible != 0);
    else if (n == "GAPX") result = Value::integer(GapX);
    else if (n == "GAPY") result = Value::integer(GapY);
    else if (n == "BANDALIGN") result = Value::integer(BandAlign);
    else if (n == "TAG") result = Value::string(Tag);
    else if (n == "MEMO") result = Value::string(JoinLines(Memo));
    else if (n == "MEMO.COUNT") result = Value::integer(static_cast<std::int32_t>(Memo.size()));
    else if (n == "STRETCHED") result = FlagValue(kFlagStretched);
    else if (n == "DATAFIELD") result = Value::string(Memo.empty() ? std::string() : Memo.front());
    return result;
}

const std::uint16_t* TrgView::FindFlagBit(std::span<const TrgFlagName> names,
                                          std::string_view upperName) {
    for (const TrgFlagName& flag : names) {
        if (flag.Name == upperName) return &flag.Bit;
    }
    return nullptr;
}

void TrgView::SetPropValue(std::string_view name, const Value& value) {
    const std::string n = PropName(name);
    if (n == "NAME") SetName(PropText(value));
    else if (n == "LEFT") Left = PropInteger(value);
    else if (n == "TOP") Top = PropInteger(value);
    else if (n == "WIDTH") Width = PropInteger(value);
    else if (n == "HEIGHT") Height = PropInteger(value);
    else if (n == "FLAGS") Flags = static_cast<std::uint16_t>(PropInteger(value));
    else if (n == "FRAMETYP") FrameTyp = static_cast<std::uint16_t>(PropInteger(value));
    else if (n == "FRAMEWIDTH") FrameWidth = static_cast<float>(PropReal(value));
    else if (n == "FRAMECOLOR") FrameColor = static_cast<std::uint32_t>(PropInteger(value));
    else if (n == "FRAMESTYLE") FrameStyle = static_cast<std::uint16_t>(PropInteger(value));
    else if (n == "FILLCOLOR") FillColor = static_cast<std::uint32_t>(PropInteger(value));
    else if (n == "VISIBLE") Visible = PropBoolean(value) ? -1 : 0;
    else if (n == "GAPX") GapX = PropInteger(value);
    else if (n == "GAPY") GapY = PropInteger(value);
    else if (n == "BANDALIGN") BandAlign = static_cast<std::uint8_t>(PropInteger(value));
    else if (n == "TAG") Tag = PropText(value);
    else if (n == "MEMO" || n == "DATAFIELD") Memo = SplitLines(PropText(value));
    else if (n == "STRETCHED") SetFlag(kFlagStretched, PropBoolean(value));
}

bool TrgView::DoListMethod(std::string_view upperName, std::string_view listName,
                           std::vector<std::string>& lines, const Value& par1,
                           const Value& par2, const Value& par3, Value& result) {
    if (upperName == "SETINDEXPROPERTY" || upperName == "GETINDEXPROPERTY") {
        // Another list of the object may answer the same method name.
        if (PropName(PropText(par1)) != listName) return false;
        const std::size_t index = checkedLineIndex(lines, PropInteger(par2));
        if (upperName == "SETINDEXPROPERTY") lines[index] = PropText(par3);
        else result = Value::string(lines[index]);
        return true;
    }
    // "<list>.<method>"
    if (upperName.size() <= listName.size() + 1 ||
        upperName.substr(0, listName.size()) != listName || upperName[listName.size()] != '.')
        return false;
    const std::string_view method = upperName.substr(listName.size() + 1);
    if (method == "ADD") {
        lines.push_back(PropText(evaluate(par1)));
    } else if (method == "CLEAR") {
        lines.clear();
    } else if (method == "DELETE") {
        const std::size_t index = checkedLineIndex(lines, PropInteger(evaluate(par1)));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (method == "INDEXOF") {
        const std::string wanted = PropText(evaluate(par1));
        std::int32_t found = -1;
        for (std::size_t i = 0; i < lines.size() && found < 0; ++i) {
            if (text::equalsIgnoreCase(lines[i], wanted)) found = static_cast<std::int32_t>(i);
        }
        result = Value::integer(found);
    } else {
        return false;
    }
    return true;
}

Value TrgView::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                        const Value& par3) {
    // A method no object kind knows yields Null, as an unknown property does: scripts and
    // expressions get Null from a call of an unknown name.
    Value result = Value::null();
    const std::string n = PropName(name);
    if (n == "HIDE") SetPropValue("VISIBLE", Value::boolean(false));
    else if (n == "SHOW") SetPropValue("VISIBLE", Value::boolean(true));
    else DoListMethod(n, "MEMO", Memo, par1, par2, par3, result);
    return result;
}

void TrgView::NotifyObjectPrinted(TrgView&) {}

void TrgView::ResolveReferences() {}

void TrgView::AfterResize() {}

void TrgView::ShowEditor() {}

}  // namespace orvane
