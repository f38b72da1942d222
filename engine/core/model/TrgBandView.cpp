// TrgBandView.cpp: the band object's class descriptor, defaults, its band-type dependent
// property list and its property access by name.
#include "engine/core/model/TrgBandView.h"

#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgPage.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>

namespace orvane {

using detail::PropBoolean;
using detail::PropInteger;
using detail::PropName;
using detail::PropText;

namespace {

constexpr std::array<TrgFlagName, 7> kBandFlagNames = {{
    {"FORMNEWPAGE", kBandFormNewPage},
    {"PRINTIFSUBSETEMPTY", kBandPrintIfSubsetEmpty},
    {"BREAKED", kBandBreaked},
    {"ONFIRSTPAGE", kBandOnFirstPage},
    {"ONLASTPAGE", kBandOnLastPage},
    {"REPEATHEADER", kBandRepeatHeader},
    {"PRINTCHILDIFINVISIBLE", kBandPrintChildIfInvisible},
}};

bool isOneOf(std::uint16_t type, std::initializer_list<std::uint16_t> types) {
    for (std::uint16_t t : types) {
        if (t == type) return true;
    }
    return false;
}

bool isInRange(std::uint16_t type, std::uint16_t first, std::uint16_t last) {
    return type >= first && type <= last;
}

bool isDataBand(std::uint16_t type) {
    return isOneOf(type, {kBandMasterData, kBandDetailData, kBandSubdetailData});
}

// An enumeration record whose choices are the names of the page's bands that `wanted` picks;
// the names themselves are the values.
void addBandNameEnum(TrgBandView& band, std::string_view propName,
                     bool (*wanted)(std::uint16_t type)) {
    TrgPropRec& record = band.AddProperty(propName, kPropEnum);
    const TrgPage* page = band.Page();
    if (page == nullptr) return;
    for (int i = 0; i < page->Objects.Count(); ++i) {
        const auto* other = dynamic_cast<const TrgBandView*>(&page->Objects[i]);
        if (other == nullptr || !wanted(other->BandType())) continue;
        record.EnumNames.push_back(other->Name());
        record.EnumValues.push_back(Value::string(other->Name()));
    }
}

}  // namespace

TrgBandView::TrgBandView() {
    ObjectKind = kObjectKindBand;
    Flags = kBandOnFirstPage | kBandOnLastPage;
    DisplayFormat = 0;
}

const TrgViewClass& TrgBandView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgBandView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgBandView>(); });
    return descriptor;
}

void TrgBandView::DefineProperties() {
    TrgView::DefineProperties();
    const std::uint16_t t = BandType();
    if (t != kBandPageFooter) {
        addBandNameEnum(*this, "ChildBand", [](std::uint16_t type) { return type == kBandChild; });
        AddProperty("PrintChildIfInvisible", kPropBoolean);
    }
    if (isInRange(t, 0, 2) || isInRange(t, 4, 12) || isInRange(t, 16, 18) || t == kBandChild)
        AddProperty("Stretched", kPropBoolean);
    if (isOneOf(t, {0, 1, 5, 6, 8, 9, 11, 12, 16})) AddProperty("FormNewPage", kPropBoolean);
    if (isOneOf(t, {5, 8})) AddProperty("PrintIfSubsetEmpty", kPropBoolean);
    if (isInRange(t, 0, 1) || isInRange(t, 4, 12) || isOneOf(t, {16, 17, 21}))
        AddProperty("Breaked", kPropBoolean);
    if (isOneOf(t, {2, 3})) AddProperty("OnFirstPage", kPropBoolean);
    if (t == kBandPageFooter) AddProperty("OnLastPage", kPropBoolean);
    if (isOneOf(t, {4, 7, 10, 16, 18})) AddProperty("RepeatHeader", kPropBoolean);
    if (t == kBandCrossData) AddProperty("DataSource", kPropEditor);
    if (isDataBand(t)) {
        AddProperty("Columns", kPropInteger);
        AddProperty("ColumnWidth", kPropLength);
        AddProperty("ColumnGap", kPropLength);
        AddProperty("DataSource", kPropEditor);
    }
    if (t == kBandGroupHeader) {
        AddProperty("Condition", kPropText);
        addBandNameEnum(*this, "Master", isDataBand);
    }
    AddProperty("EOF", 0);
    // A band's text editor edits its script.
    if (TrgPropRec* memo = FindProperty("Memo")) memo->PropName = "OnBeforePrint";
}

Value TrgBandView::GetPropValue(std::string_view name) {
    Value result = TrgView::GetPropValue(name);
    const std::string n = PropName(name);
    if (n == "CHILDBAND") result = Value::string(ChildBand);
    else if (n == "MASTER") result = Value::string(Master);
    else if (n == "CONDITION" || n == "DATASOURCE") result = Value::string(CustomFormat);
    else if (n == "COLUMNS") result = Value::integer(Columns);
    else if (n == "COLUMNWIDTH") result = Value::integer(ColumnWidth);
    else if (n == "COLUMNGAP") result = Value::integer(ColumnGap);
    else if (n == "NEWCOLUMNAFTER") result = Value::integer(NewColumnAfter);
    else if (const std::uint16_t* bit = FindFlagBit(kBandFlagNames, n)) result = FlagValue(*bit);
    return result;
}

void TrgBandView::SetPropValue(std::string_view name, const Value& value) {
    TrgView::SetPropValue(name, value);
    const std::string n = PropName(name);
    if (n == "CHILDBAND") ChildBand = PropText(value);
    else if (n == "MASTER") Master = PropText(value);
    else if (n == "CONDITION" || n == "DATASOURCE") CustomFormat = PropText(value);
    else if (n == "COLUMNS") Columns = PropInteger(value);
    else if (n == "COLUMNWIDTH") ColumnWidth = PropInteger(value);
    else if (n == "COLUMNGAP") ColumnGap = PropInteger(value);
    else if (n == "NEWCOLUMNAFTER") NewColumnAfter = PropInteger(value);
    else if (const std::uint16_t* bit = FindFlagBit(kBandFlagNames, n)) SetFlag(*bit, PropBoolean(value));
}

}  // namespace orvane
