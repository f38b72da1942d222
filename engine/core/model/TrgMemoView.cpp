// TrgMemoView.cpp: the text object's class descriptor, defaults, its field table (property
// list, access by name, stored fields) and its list methods.
#include "engine/core/model/TrgMemoView.h"

#include "engine/core/model/PropValues_p.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <memory>
#include <utility>

namespace orvane {

using detail::PropName;

namespace {

// Fields that join the property list and are read and written by name, but carry no kFieldStored,
// so they are not stored under these names.
constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;

// A Flags bit of the text object, listed as a Boolean and reached by name.
constexpr TrgField flagField(std::string_view name, std::uint16_t bit) {
    // Each call ties its name to one bit of the single Flags member, so all the switch properties
    // below share that one field and differ only in `bit`; WordWrap, for example, is the 0x02 bit.
    return {.Name = name,
            .Uses = kListedByName,
            .PropType = kPropBoolean,
            .Member = ORVANE_FIELD(TrgMemoView, Flags),
            .Access = TrgFieldAccess::FlagBit,
            .Bit = bit};
}

// A field of every object that the text object lists among its own.
constexpr TrgField listedOnly(std::string_view name, std::uint16_t type) {
    // With no Member and neither by-name nor stored use, such an entry only places the name and
    // type in the property list at this position; reading or writing it by name is not driven by
    // this table.
    return {.Name = name, .Uses = kFieldListed, .PropType = type};
}

// The text object's fields, in the order of its property list (after every object's).
const TrgField kMemoFields[] = {
    {.Name = "Font.Name", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgMemoView, Font.Name)},
    {.Name = "Font.Size", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgMemoView, Font.Size)},
    {.Name = "Font.Style",
     .Uses = kFieldAll,
     .Member = ORVANE_FIELD(TrgMemoView, Font.Style),
     .Bit = fsItalic | fsBold | fsUnderline | fsStrikeOut},
    {.Name = "Font.Color", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgMemoView, Font.Color)},
    {.Name = "Font.Charset",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgMemoView, Font.Charset)},
    listedOnly("Font", kPropEditor),
    {.Name = "Alignment", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgMemoView, Alignment)},
    listedOnly("DisplayFormat", kPropEditor),
    listedOnly("Highlight", kPropEditor),
    {.Name = "Highlight.FontStyle",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgMemoView, Highlight.FontStyle)},
    {.Name = "Highlight.FontColor",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgMemoView, Highlight.FontColor)},
    {.Name = "Highlight.FillColor",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgMemoView, Highlight.FillColor)},
    {.Name = "HighlightCondition",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgMemoView, HighlightCondition)},
    {.Name = "LineSpacing",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgMemoView, LineSpacing)},
    {.Name = "CharSpacing",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgMemoView, CharSpacing)},
    listedOnly("GapX", kPropInteger),
    listedOnly("GapY", kPropInteger),
    listedOnly("Stretched", kPropBoolean),
    flagField("WordWrap", kMemoWordWrap),
    flagField("WordBreak", kMemoWordBreak),
    flagField("AutoWidth", kMemoAutoWidth),
    flagField("TextOnly", kMemoTextOnly),
    flagField("Suppress", kMemoSuppress),
    flagField("HideZeros", kMemoHideZeros),
    {.Name = "Lines.Count",
     .Uses = kListedByName,
     .Member = ORVANE_FIELD(TrgMemoView, Memo),
     .Access = TrgFieldAccess::Count},
    flagField("Underlines", kMemoUnderlines),
    flagField("RTLReading", kMemoRTLReading),
};

}  // namespace

TrgMemoView::TrgMemoView() {
    ObjectKind = kObjectKindMemo;
    // Assigned, not or-ed, so whatever bits a base constructor left in Flags are replaced:
    // stretched and word wrap start on, every other text switch off.
    Flags = kFlagStretched | kMemoWordWrap;
}

const TrgViewClass& TrgMemoView::StaticClass() {
    // A function-local static, built once on first call; it names the base class's descriptor as
    // parent, and its factory makes a fresh default TrgMemoView.
    static const TrgViewClass descriptor(
        "TrgMemoView", &TrgStretcheable::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgMemoView>(); });
    return descriptor;
}

const TrgFieldTables& TrgMemoView::FieldTables() const {
    // Built once and shared by every text object: the base's tables come first, with kMemoFields
    // appended as the last table.
    static const TrgFieldTables tables = WithOwnFields(TrgStretcheable::FieldTables(), kMemoFields);
    return tables;
}

void TrgMemoView::DefineProperties() {
    // The base call clears the list and adds every object's records, so the text object's records
    // follow them in kMemoFields order; skipping it would leave the old records in place.
    TrgStretcheable::DefineProperties();
    ListFields(*this, kMemoFields);
}

Value TrgMemoView::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                            const Value& par3) {
    // The base answers first; its result is then handed to DoListMethod along with Memo, so the
    // LINES names act on the same text list that the MEMO names reach.
    Value result = TrgStretcheable::DoMethod(name, par1, par2, par3);
    DoListMethod(PropName(name), "LINES", Memo, par1, par2, par3, result);
    return result;
}

void TrgMemoView::BuildPopupMenu(TrgPopupMenu& menu) {
    // The base's items come first, ahead of the text switches.
    TrgStretcheable::BuildPopupMenu(menu);
    // Each pair is a resource string id and the Flags bit its menu item toggles; WordBreak and
    // RTLReading are properties but get no menu item here.
    const std::pair<int, std::uint16_t> switches[] = {
        {resources::kStrMemoMenuWordWrap, kMemoWordWrap},
        {resources::kStrAutoSize, kMemoAutoWidth},
        {resources::kStrTextOnly, kMemoTextOnly},
        {resources::kStrSuppressRepeatedValues, kMemoSuppress},
        {resources::kStrHideZeros, kMemoHideZeros},
        {resources::kStrUnderlines, kMemoUnderlines}};
    // Captions are loaded through the locale each time the menu is built, and every item is given
    // the same Flags member together with its own bit.
    for (const auto& [caption, bit] : switches)
        menu.push_back(FlagPopupItem(resources::RgLocale().LoadStr(caption), Flags, bit));
}

}  // namespace orvane
