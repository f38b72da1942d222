// TrgBandView.cpp: the band object's class descriptor, defaults, its band-type dependent
// property list and its property access by name.
#include "engine/core/model/TrgBandView.h"

#include "engine/core/model/TrgPage.h"

#include <initializer_list>
#include <memory>

namespace orvane {

namespace {

// Linear scan of a short braced list; an empty list gives false.
bool isOneOf(std::uint16_t type, std::initializer_list<std::uint16_t> types) {
    for (std::uint16_t t : types) {
        if (t == type) return true;
    }
    return false;
}

// Inclusive at both ends: isInRange(t, 4, 12) holds for 4 and for 12.
bool isInRange(std::uint16_t type, std::uint16_t first, std::uint16_t last) {
    return type >= first && type <= last;
}

// Master, detail and subdetail data bands (codes 5, 8 and 11); cross data bands are not included.
bool isDataBand(std::uint16_t type) {
    return isOneOf(type, {kBandMasterData, kBandDetailData, kBandSubdetailData});
}

// Fills an enumeration record with the names of the page's bands that `wanted` picks; the names
// themselves are the values.
void fillBandNames(const TrgBandView& band, TrgPropRec& record,
                   bool (*wanted)(std::uint16_t type)) {
    // Without a page the record gets no choices.
    const TrgPage* page = band.Page();
    if (page == nullptr) return;
    // Every band of the page is offered, this band too when its own type is wanted. Non-band
    // objects fail the dynamic_cast and are skipped.
    for (int i = 0; i < page->Objects.Count(); ++i) {
        const auto* other = dynamic_cast<const TrgBandView*>(&page->Objects[i]);
        if (other == nullptr || !wanted(other->BandType())) continue;
        record.EnumNames.push_back(other->Name());
        record.EnumValues.push_back(Value::string(other->Name()));
    }
}

// Precondition: `object` is a TrgBandView. The Shown tests below rely on this, since ListFields
// calls them only with the object whose kBandFields it lists.
std::uint16_t bandType(const TrgObject& object) {
    return static_cast<const TrgBandView&>(object).BandType();
}

// When a band of a type lists a property.
bool hasChild(const TrgObject& o) { return bandType(o) != kBandPageFooter; }
// Codes 0–2, 4–12, 16–18 and 21: every type except page footer, overlay, column header and footer,
// cross data and cross footer.
bool stretches(const TrgObject& o) {
    const std::uint16_t t = bandType(o);
    return isInRange(t, 0, 2) || isInRange(t, 4, 12) || isInRange(t, 16, 18) || t == kBandChild;
}
bool formsNewPage(const TrgObject& o) {
    // Report title, summary, master, detail and subdetail data and footers, and group header.
    return isOneOf(bandType(o), {0, 1, 5, 6, 8, 9, 11, 12, 16});
}
bool printsIfSubsetEmpty(const TrgObject& o) { return isOneOf(bandType(o), {5, 8}); }
// Report title and summary, master to subdetail header, data and footer, group header and footer,
// and child.
bool breaks(const TrgObject& o) {
    const std::uint16_t t = bandType(o);
    return isInRange(t, 0, 1) || isInRange(t, 4, 12) || isOneOf(t, {16, 17, 21});
}
bool onFirstPage(const TrgObject& o) { return isOneOf(bandType(o), {2, 3}); }
bool onLastPage(const TrgObject& o) { return bandType(o) == kBandPageFooter; }
bool repeatsHeader(const TrgObject& o) { return isOneOf(bandType(o), {4, 7, 10, 16, 18}); }
bool isCrossData(const TrgObject& o) { return bandType(o) == kBandCrossData; }
bool isDataBandObject(const TrgObject& o) { return isDataBand(bandType(o)); }
bool isGroupHeader(const TrgObject& o) { return bandType(o) == kBandGroupHeader; }

// Without kFieldStored, so these rows take no part in the JSON of `dump`.
constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;

// A Flags bit of the band, reached by name and listed as a Boolean where `shown` holds.
constexpr TrgField flagField(std::string_view name, std::uint16_t bit,
                             bool (*shown)(const TrgObject&)) {
    // Every flag row reads and writes one bit of Flags through FlagBit access, so rows for
    // different bits share one member without disturbing each other.
    return {.Name = name,
            .Uses = kListedByName,
            .PropType = kPropBoolean,
            .Member = ORVANE_FIELD(TrgBandView, Flags),
            .Access = TrgFieldAccess::FlagBit,
            .Bit = bit,
            .Shown = shown};
}

// The band's fields, in the order of its property list (after every object's). A group
// header's condition and a data band's data source are kept in CustomFormat.
const TrgField kBandFields[] = {
    {.Name = "ChildBand",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgBandView, ChildBand),
     .Shown = hasChild,
     .FillChoices =
         [](TrgObject& o, TrgPropRec& record) {
             // A captureless lambda, so it converts to the plain function pointer fillBandNames
             // takes; only child bands are offered.
             fillBandNames(static_cast<TrgBandView&>(o), record,
                           [](std::uint16_t type) { return type == kBandChild; });
         }},
    flagField("PrintChildIfInvisible", kBandPrintChildIfInvisible, hasChild),
    {.Name = "Stretched", .Uses = kFieldListed, .PropType = kPropBoolean, .Shown = stretches},
    flagField("FormNewPage", kBandFormNewPage, formsNewPage),
    flagField("PrintIfSubsetEmpty", kBandPrintIfSubsetEmpty, printsIfSubsetEmpty),
    flagField("Breaked", kBandBreaked, breaks),
    flagField("OnFirstPage", kBandOnFirstPage, onFirstPage),
    flagField("OnLastPage", kBandOnLastPage, onLastPage),
    flagField("RepeatHeader", kBandRepeatHeader, repeatsHeader),
    {.Name = "DataSource", .Uses = kFieldListed, .PropType = kPropEditor, .Shown = isCrossData},
    {.Name = "Columns",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgBandView, Columns),
     .Shown = isDataBandObject},
    {.Name = "ColumnWidth",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgBandView, ColumnWidth),
     .Shown = isDataBandObject},
    {.Name = "ColumnGap",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgBandView, ColumnGap),
     .Shown = isDataBandObject},
    {.Name = "DataSource",
     .Uses = kListedByName,
     .PropType = kPropEditor,
     .Member = ORVANE_FIELD(TrgBandView, CustomFormat),
     .Shown = isDataBandObject},
    {.Name = "NewColumnAfter",
     .Uses = kFieldByName | kFieldStored,
     .Member = ORVANE_FIELD(TrgBandView, NewColumnAfter)},
    {.Name = "Condition",
     .Uses = kListedByName,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgBandView, CustomFormat),
     .Shown = isGroupHeader},
    {.Name = "Master",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgBandView, Master),
     .Shown = isGroupHeader,
     .FillChoices =
         [](TrgObject& o, TrgPropRec& record) {
             // Offers master, detail and subdetail data bands as the group's Master.
             fillBandNames(static_cast<TrgBandView&>(o), record, isDataBand);
         }},
    {.Name = "EOF", .Uses = kFieldListed},
};

}  // namespace

// Flags becomes 0x10 | 0x20 = 0x30, so a new band prints on both the first and the last page.
TrgBandView::TrgBandView() {
    ObjectKind = kObjectKindBand;
    Flags = kBandOnFirstPage | kBandOnLastPage;
    DisplayFormat = 0;
}

const TrgViewClass& TrgBandView::StaticClass() {
    // Built once on first call; its factory makes a default band, so this kind can be created from
    // its class descriptor.
    static const TrgViewClass descriptor(
        "TrgBandView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgBandView>(); });
    return descriptor;
}

const TrgFieldTables& TrgBandView::FieldTables() const {
    // Computed once and shared by every band; kBandFields comes after TrgView's tables, so by-name
    // lookup, which searches the last table first, meets band rows first.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kBandFields);
    return tables;
}

void TrgBandView::DefineProperties() {
    TrgView::DefineProperties();
    // Band rows come after every object's entries. Their Shown tests read the current band type,
    // which is why the list must be rebuilt after the type changes.
    ListFields(*this, kBandFields);
    // A band's text editor edits its script.
    if (TrgPropRec* memo = FindProperty("Memo")) memo->PropName = "OnBeforePrint";
}

}  // namespace orvane
