// TrgView.cpp: the page object base: its class descriptor, the engine's CurrentView, its
// defaults, its property list and its property and method access by name.
#include "engine/core/model/TrgView.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgSubReportView.h"
#include "engine/expr/DisplayFormats.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "platform/text/CaseMapping.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

namespace orvane {

using detail::PropInteger;
using detail::PropName;
using detail::PropText;
using detail::SplitLines;

namespace {

// Index `index` of `lines`, or EListError "List index out of bounds (index)".
std::size_t checkedLineIndex(const std::vector<std::string>& lines, std::int32_t index) {
    // The signed index is tested before the cast, so a negative value never reaches size_t; with 3
    // lines, 2 passes while 3 or -1 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        throw EListError::indexOutOfBounds(index);
    return static_cast<std::size_t>(index);
}

Value evaluate(const Value& expression) {
    // ADD, DELETE and INDEXOF take their argument through this, as an expression evaluated by the
    // engine's GlobalParser. SETINDEXPROPERTY and GETINDEXPROPERTY use their parameters as given.
    return Engine().GlobalParser().Calc(PropText(expression));
}

}  // namespace

// DisplayFormat has no in-class default, so each new object takes it from defaultDisplayFormat()
// here.
TrgView::TrgView() : DisplayFormat(defaultDisplayFormat()) {}

TrgView::~TrgView() {
    // Only an engine that already exists is consulted. CurrentView is reset only when it points at
    // this object, so it is not left pointing at a destroyed one.
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentView == this)
        engine->CurrentView = nullptr;
}

const TrgViewClass& TrgView::StaticClass() {
    // A single function-local descriptor, so every call returns the same object and class identity
    // can be compared by address. It has no parent and no constructor, so Create() on it throws.
    static const TrgViewClass descriptor("TrgView", nullptr, nullptr);
    return descriptor;
}

namespace {

// Bands and sub-reports draw no frame of their own; kinds derived from them do.
bool drawsFrame(const TrgObject& object) {
    // Descriptors are compared by address. So only the exact TrgBandView and TrgSubReportView
    // classes hide the frame fields; a kind with its own StaticClass, even one derived from them,
    // shows them.
    const TrgViewClass& objectClass = static_cast<const TrgView&>(object).Class();
    return &objectClass != &TrgBandView::StaticClass() &&
           &objectClass != &TrgSubReportView::StaticClass();
}

// Paired by position with FrameStyle's EnumNames; the values equal the header's ps* constants.
constexpr std::int32_t kFrameStyleValues[] = {0, 1, 2, 3, 4, 5};
// Paired by position with BandAlign's EnumNames; the values equal the header's ba* constants.
constexpr std::int32_t kBandAlignValues[] = {0, 1, 2, 3, 4, 5, 6, 7};

// Memo.Count is listed and reachable by name but not stored; GapX and GapY are stored and
// reachable by name but not listed.
constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;
constexpr std::uint8_t kByNameStored = kFieldByName | kFieldStored;

// The fields every object has, in the order of the property list.
const TrgField kViewFields[] = {
    {.Name = "Name",
     .Uses = kFieldAll,
     .PropType = kPropText | kPropSingleObject,
     .Get = [](TrgObject& o) { return Value::string(static_cast<TrgView&>(o).Name()); },
     .Set = [](TrgObject& o, const Value& v) { static_cast<TrgView&>(o).SetName(PropText(v)); }},
    {.Name = "StreamMajor", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgView, StreamMajor)},
    {.Name = "StreamMinor", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgView, StreamMinor)},
    {.Name = "Left",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgView, Left)},
    {.Name = "Top",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgView, Top)},
    {.Name = "Width",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgView, Width)},
    {.Name = "Height",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgView, Height)},
    {.Name = "Flags", .Uses = kFieldAll, .Member = ORVANE_FIELD(TrgView, Flags)},
    {.Name = "FrameTyp",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgView, FrameTyp),
     .Shown = drawsFrame},
    {.Name = "FrameWidth",
     .Uses = kFieldAll,
     .PropType = kPropLength | kPropReal,
     .Member = ORVANE_FIELD(TrgView, FrameWidth),
     .Shown = drawsFrame},
    {.Name = "FrameColor",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgView, FrameColor),
     .Shown = drawsFrame},
    {.Name = "FrameStyle",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgView, FrameStyle),
     .EnumNames = "psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble",
     .EnumValues = kFrameStyleValues,
     .Shown = drawsFrame},
    {.Name = "FillColor",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgView, FillColor),
     .Shown = drawsFrame},
    {.Name = "DisplayFormat", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgView, DisplayFormat)},
    {.Name = "CustomFormat", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgView, CustomFormat)},
    {.Name = "Tag",
     .Uses = kFieldAll,
     .PropType = kPropEditor | kPropSingleObject,
     .Member = ORVANE_FIELD(TrgView, Tag),
     .Shown = drawsFrame},
    {.Name = "BandAlign",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgView, BandAlign),
     .EnumNames = "baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
     .EnumValues = kBandAlignValues,
     .Shown = drawsFrame},
    {.Name = "Visible",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgView, Visible),
     .Access = TrgFieldAccess::Boolean},
    {.Name = "Memo",
     .Uses = kFieldAll,
     .PropType = kPropEditor | kPropSingleObject,
     .Member = ORVANE_FIELD(TrgView, Memo)},
    {.Name = "Memo.Count",
     .Uses = kListedByName,
     .Member = ORVANE_FIELD(TrgView, Memo),
     .Access = TrgFieldAccess::Count},
    {.Name = "Script", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgView, Script)},
    {.Name = "Restrictions",
     .Uses = kFieldListed | kFieldStored,
     .PropType = kPropEditor,
     .Member = ORVANE_FIELD(TrgView, Restrictions)},
    {.Name = "GapX", .Uses = kByNameStored, .Member = ORVANE_FIELD(TrgView, GapX)},
    {.Name = "GapY", .Uses = kByNameStored, .Member = ORVANE_FIELD(TrgView, GapY)},
    {.Name = "Stretched",
     .Uses = kFieldByName,
     .Member = ORVANE_FIELD(TrgView, Flags),
     .Access = TrgFieldAccess::FlagBit,
     .Bit = kFlagStretched},
    // The first line of the text is the data field; writing it makes it the whole text.
    {.Name = "DataField",
     .Uses = kFieldByName,
     .Get =
         [](TrgObject& o) {
             // An empty Memo reads as an empty string instead of calling front() on an empty
             // vector. Writing splits the text, so a two-line value sets two lines and DataField
             // then reads only the first.
             const auto& memo = static_cast<TrgView&>(o).Memo;
             return Value::string(memo.empty() ? std::string() : memo.front());
         },
     .Set = [](TrgObject& o,
               const Value& v) { static_cast<TrgView&>(o).Memo = SplitLines(PropText(v)); }},
};

}  // namespace

const TrgFieldTables& TrgView::FieldTables() const {
    // Built on the first call and shared by every TrgView; the rows of kViewFields follow
    // TrgObject's, so a name lookup sees both.
    static const TrgFieldTables tables = WithOwnFields(TrgObject::FieldTables(), kViewFields);
    return tables;
}

void TrgView::DefineProperties() {
    // The base lists its properties first, so the order is TrgObject's, then kViewFields in table
    // order.
    TrgObject::DefineProperties();
    ListFields(*this, kViewFields);
}

Value TrgView::GetPropValue(std::string_view name) {
    // An unknown name reads Null instead of throwing, matching DoMethod's Null for an unknown
    // method.
    const TrgField* field = FindNamedField(FieldTables(), name);
    return field != nullptr ? GetFieldValue(*this, *field) : Value::null();
}

void TrgView::SetPropValue(std::string_view name, const Value& value) {
    // A name no table holds is ignored without error.
    if (const TrgField* field = FindNamedField(FieldTables(), name))
        SetFieldValue(*this, *field, value);
}

bool TrgView::DoListMethod(std::string_view upperName, std::string_view listName,
                           std::vector<std::string>& lines, const Value& par1, const Value& par2,
                           const Value& par3, Value& result) {
    // These two names serve every list: par1 names the list, par2 is the line index, par3 the new
    // text. None of them is evaluated as an expression.
    if (upperName == "SETINDEXPROPERTY" || upperName == "GETINDEXPROPERTY") {
        // Another list of the object may answer the same method name.
        if (PropName(PropText(par1)) != listName) return false;
        // An out-of-range index throws EListError before any line is read or written.
        const std::size_t index = checkedLineIndex(lines, PropInteger(par2));
        if (upperName == "SETINDEXPROPERTY") lines[index] = PropText(par3);
        else result = Value::string(lines[index]);
        return true;
    }
    // "<list>.<method>"
    if (upperName.size() <= listName.size() + 1 ||
        upperName.substr(0, listName.size()) != listName || upperName[listName.size()] != '.')
        return false;
    // The check above needs listName, a dot and at least one more character. So "MEMO.ADD" gives
    // "ADD", while "MEMO." and "MEMOX.ADD" return false.
    const std::string_view method = upperName.substr(listName.size() + 1);
    if (method == "ADD") {
        // The evaluated result's text is appended as a single line.
        lines.push_back(PropText(evaluate(par1)));
    } else if (method == "CLEAR") {
        lines.clear();
    } else if (method == "DELETE") {
        // The index is an evaluated expression too; with 2 lines, an argument giving 1 erases the
        // second line and 2 throws EListError.
        const std::size_t index = checkedLineIndex(lines, PropInteger(evaluate(par1)));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (method == "INDEXOF") {
        const std::string wanted = PropText(evaluate(par1));
        std::int32_t found = -1;
        // The loop stops at the first case-insensitive match: with lines "a", "B", "b" and "b"
        // wanted, the result is 1. No match leaves -1.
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
    // The comparisons below, and those in DoListMethod, use upper-case names, so the name is first
    // normalised by PropName.
    const std::string n = PropName(name);
    // HIDE and SHOW write through SetPropValue, so Visible gets its Boolean field handling just as
    // a script writing VISIBLE would.
    if (n == "HIDE") SetPropValue("VISIBLE", Value::boolean(false));
    else if (n == "SHOW") SetPropValue("VISIBLE", Value::boolean(true));
    else DoListMethod(n, "MEMO", Memo, par1, par2, par3, result);
    return result;
}

void TrgView::NotifyObjectPrinted(TrgView&) {}

void TrgView::ResolveReferences() {}

void TrgView::AfterResize() {}

void TrgView::RemovedFromPage(TrgPage&) {}

void TrgView::ShowEditor() {}

TrgPopupItem FlagPopupItem(std::string caption, std::uint16_t flags, std::uint16_t bit) {
    // The item starts checked when `bit` is set in `flags` at the time the menu is built.
    TrgPopupItem item{std::move(caption), true, (flags & bit) != 0, {}};
    // Apply captures only the bit, so it acts on whichever view it is given; with Flags 0x2001 and
    // bit 0x0001, unchecking gives 0x2000.
    item.Apply = [bit](TrgView& view, bool checked) {
        // The operands promote to int and ~bit sets all the high bits; the cast back to 16 bits
        // drops them.
        view.Flags = static_cast<std::uint16_t>(checked ? view.Flags | bit : view.Flags & ~bit);
    };
    return item;
}

void TrgView::BuildPopupMenu(TrgPopupMenu& menu) {
    // An empty item goes first, ahead of the kind's own entries.
    menu.push_back({});
    menu.push_back(FlagPopupItem(resources::RgLocale().LoadStr(resources::kStrMemoMenuStretched),
                                 Flags, kFlagStretched));
}

}  // namespace orvane
