// TrgPage.cpp: a page of the design: creation in a paper format, the change-paper step,
// finding objects, and the page's field table (property list, access by name, stored fields).
#include "engine/core/model/TrgPage.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgView.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace orvane {

namespace {

// Pages keep "the printer's default bin" as 0xFFFF; callers may also ask for it as -1.
bool isDefaultBin(std::int32_t bin) {
    // Only the low 16 bits are compared, so 0xFFFF and -1 (all bits set) both count as the default
    // bin.
    return (static_cast<std::uint32_t>(bin) & 0xFFFFu) == 0xFFFFu;
}

// Sheet sizes by name: tenths of a millimetre as design units (18 units = 5 mm) and back.
std::int32_t tenthsOfMmToDesignUnits(std::int32_t tenths) {
    // Example: 2100 tenths (210 mm) gives 210 × 18 / 5 = 756 units; 2970 gives 1069.2, rounded to
    // 1069.
    const double units = static_cast<double>(tenths) / 10.0 * 18.0 / 5.0;
    return static_cast<std::int32_t>(RoundHalfEven(units));
}

std::int32_t designUnitsToTenthsOfMm(std::int32_t units) {
    // Example: 756 units give 756 × 50 / 18 = 2100 tenths, while 1069 gives 2969.4, rounded to
    // 2969, so a round trip from 2970 loses a tenth of a millimetre.
    return static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(units) * 10.0 * 5.0 / 18.0));
}

// Margins of a damaged finished page may hold any value: edges computed from them saturate.
std::int32_t saturated(std::int64_t value) {
    // Edges are computed in 64 bits and then clamped to the 32-bit range, so a sheet size minus a
    // huge margin cannot wrap around.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool isDialog(const TrgObject& object) {
    // Used as the Shown test of page fields, so the object handed in is the page whose table it
    // is.
    return static_cast<const TrgPage&>(object).PageType == ptDialog;
}

bool isReport(const TrgObject& object) { return !isDialog(object); }

// A report page's sheet width or height by name is in design units; a dialog page's is its
// form's.
Value sheetWidth(TrgObject& object) {
    auto& page = static_cast<TrgPage&>(object);
    // Dialog pages return FormWidth unchanged; report pages convert the stored paper width from
    // tenths of a millimetre to design units.
    return Value::integer(page.PageType == ptDialog ? page.FormWidth
                                                    : tenthsOfMmToDesignUnits(page.PaperWidth));
}

void setSheetWidth(TrgObject& object, const Value& value) {
    auto& page = static_cast<TrgPage&>(object);
    const std::int32_t units = detail::PropInteger(value);
    // Only the stored width changes; PaperSize and Metrics are left as they were, since
    // ChangePaper is not called.
    if (page.PageType == ptDialog) page.FormWidth = units;
    else page.PaperWidth = designUnitsToTenthsOfMm(units);
}

Value sheetHeight(TrgObject& object) {
    auto& page = static_cast<TrgPage&>(object);
    // Same split as the width: the form height for a dialog page, the converted paper height for a
    // report page.
    return Value::integer(page.PageType == ptDialog ? page.FormHeight
                                                    : tenthsOfMmToDesignUnits(page.PaperHeight));
}

void setSheetHeight(TrgObject& object, const Value& value) {
    auto& page = static_cast<TrgPage&>(object);
    const std::int32_t units = detail::PropInteger(value);
    if (page.PageType == ptDialog) page.FormHeight = units;
    else page.PaperHeight = designUnitsToTenthsOfMm(units);
}

// The printer's papers, built from the lists rather than a ";"-joined text: a paper name may
// itself hold a ";".
void fillPapers(TrgObject&, TrgPropRec& record) {
    const TrgPrinter& printer = Engine().GlobalPrinter();
    // Bounded by both PaperCount and the names list, so a short names list limits the choices;
    // names and codes are appended in pairs at the same index.
    const int paperCount =
        std::min<int>(printer.PaperCount, static_cast<int>(printer.PaperNameList.size()));
    for (int i = 0; i < paperCount; ++i) {
        record.EnumNames.push_back(printer.PaperNameList[static_cast<std::size_t>(i)]);
        record.EnumValues.push_back(
            Value::integer(printer.PaperCodes[static_cast<std::size_t>(i)]));
    }
}

constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;
// Each value array follows the order of its field's ";"-separated EnumNames text, so the nth name
// maps to the nth value.
constexpr std::int32_t kPageTypeValues[] = {ptReport, ptDialog};
constexpr std::int32_t kBorderStyleValues[] = {kBorderStyleDialog, kBorderStyleSizeable};
constexpr std::int32_t kPositionValues[] = {kPositionDesigned, kPositionScreenCenter};
constexpr std::int32_t kOrientationValues[] = {kPortrait, kLandscape};

// A report page's length in design units, listed only.
constexpr TrgField reportLength(std::string_view name) {
    // With no Member these rows only list the name; reading and writing Width and Height by name
    // goes through the Get/Set rows at the end of kPageFields. Dialog and report rows of the same
    // name have opposite Shown tests.
    return {.Name = name, .Uses = kFieldListed, .PropType = kPropLength, .Shown = isReport};
}

// A page's fields, in the order of the property list: a dialog page lists its form, a report
// page its sheet.
const TrgField kPageFields[] = {
    {.Name = "Name", .Uses = kFieldByName | kFieldStored, .Member = ORVANE_FIELD(TrgPage, Name)},
    {.Name = "Type",
     .Uses = kListedByName,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPage, PageType),
     .EnumNames = "ptReport;ptDialog",
     .EnumValues = kPageTypeValues},
    {.Name = "PageType", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, PageType)},
    {.Name = "Visible", .Uses = kListedByName, .Member = ORVANE_FIELD(TrgPage, Visible)},
    // Dialog pages.
    {.Name = "BorderStyle",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPage, BorderStyle),
     .EnumNames = "bsDialog;bsSizeable",
     .EnumValues = kBorderStyleValues,
     .Shown = isDialog},
    {.Name = "Caption",
     .Uses = kFieldAll,
     .PropType = kPropText,
     .Member = ORVANE_FIELD(TrgPage, Caption),
     .Shown = isDialog},
    {.Name = "Color",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgPage, Color),
     .Shown = isDialog},
    {.Name = "Left",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, FormLeft),
     .Shown = isDialog},
    {.Name = "Top",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, FormTop),
     .Shown = isDialog},
    {.Name = "Width", .Uses = kFieldListed, .PropType = kPropInteger, .Shown = isDialog},
    {.Name = "Height", .Uses = kFieldListed, .PropType = kPropInteger, .Shown = isDialog},
    {.Name = "Position",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPage, Position),
     .EnumNames = "poDesigned;poScreenCenter",
     .EnumValues = kPositionValues,
     .Shown = isDialog},
    {.Name = "OnActivate",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Shown = isDialog},
    {.Name = "FormLeft", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, FormLeft)},
    {.Name = "FormTop", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, FormTop)},
    {.Name = "FormWidth", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, FormWidth)},
    {.Name = "FormHeight", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, FormHeight)},
    // Report pages.
    {.Name = "Size",
     .Uses = kListedByName,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPage, PaperSize),
     .Shown = isReport,
     .FillChoices = fillPapers},
    reportLength("Width"),
    reportLength("Height"),
    {.Name = "LeftMargin",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, Margins.Left),
     .Shown = isReport},
    {.Name = "TopMargin",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, Margins.Top),
     .Shown = isReport},
    {.Name = "RightMargin",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, Margins.Right),
     .Shown = isReport},
    {.Name = "BottomMargin",
     .Uses = kListedByName,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, Margins.Bottom),
     .Shown = isReport},
    {.Name = "Orientation",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPage, Orientation),
     .EnumNames = "poPortrait;poLandscape",
     .EnumValues = kOrientationValues,
     .Shown = isReport},
    {.Name = "PrintToPrevPage",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgPage, PrintToPrevPage),
     .Access = TrgFieldAccess::Boolean,
     .Shown = isReport},
    {.Name = "StretchToPrintable",
     .Uses = kListedByName,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgPage, UseMargins),
     .Access = TrgFieldAccess::Inverted,
     .Shown = isReport},
    {.Name = "Columns",
     .Uses = kListedByName,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgPage, ColumnCount),
     .Shown = isReport},
    {.Name = "ColumnGap",
     .Uses = kFieldAll,
     .PropType = kPropLength,
     .Member = ORVANE_FIELD(TrgPage, ColumnGap),
     .Shown = isReport},
    {.Name = "OnBeforePrint",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Shown = isReport},
    {.Name = "PaperSize", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, PaperSize)},
    {.Name = "PaperWidth", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, PaperWidth)},
    {.Name = "PaperHeight", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, PaperHeight)},
    {.Name = "Margins.Left", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, Margins.Left)},
    {.Name = "Margins.Top", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, Margins.Top)},
    {.Name = "Margins.Right", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, Margins.Right)},
    {.Name = "Margins.Bottom",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgPage, Margins.Bottom)},
    {.Name = "PaperBin", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, PaperBin)},
    {.Name = "UseMargins", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, UseMargins)},
    {.Name = "ColumnCount", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, ColumnCount)},
    {.Name = "Script", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgPage, Script)},
    // By name, a report page's sheet in design units, a dialog page's form.
    {.Name = "Width", .Uses = kFieldByName, .Get = sheetWidth, .Set = setSheetWidth},
    {.Name = "Height", .Uses = kFieldByName, .Get = sheetHeight, .Set = setSheetHeight},
};

}  // namespace

TrgPage::TrgPage(std::int32_t sizeCode, std::int32_t width, std::int32_t height, std::int32_t bin,
                 std::uint8_t orientation) {
    // The page's size fields and Metrics come from what the printer accepts, not from the
    // arguments directly.
    ChangePaper(sizeCode, width, height, bin, orientation);
}

TrgPage::~TrgPage() {
    Objects.Clear();  // before the page's other fields go: objects may still look at the page
    // ExistingEngine is checked for null; the engine's CurrentPage is cleared only when it points
    // at this page, so the engine is not left holding a pointer to a destroyed page.
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentPage == this)
        engine->CurrentPage = nullptr;
}

void TrgPage::ChangePaper(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                          std::int32_t bin, std::uint8_t orientation) {
    // Page creation changes the shared global printer's format as a side effect.
    TrgPrinter& printer = Engine().GlobalPrinter();
    try {
        printer.SetPageFormat(sizeCode, width, height, bin, orientation, false);
        printer.FillPageMetrics(Metrics);
    } catch (const std::exception&) {
        // A format the printer rejects falls back to a custom size with the same dimensions.
        printer.SetPageFormat(kCustomPaperCode, width, height, kDefaultPaperBin, orientation,
                              false);
        printer.FillPageMetrics(Metrics);
    }
    // The fields are read back from the printer after whichever attempt succeeded, so they reflect
    // the format actually taken, for instance the custom code after a fallback.
    PaperSize = printer.SheetCode;
    PaperWidth = printer.SheetWidth;
    PaperHeight = printer.SheetHeight;
    Orientation = printer.SheetOrientation;
    // A request for the default bin keeps 0xFFFF whatever bin the printer reports; any other
    // request stores the printer's bin.
    PaperBin = isDefaultBin(bin) ? 0xFFFF : printer.SheetBin;
}

std::int32_t TrgPage::UsableLeft() const noexcept {
    // With UseMargins 0 the whole sheet is usable; otherwise a nonzero margin wins and a zero
    // margin means the printer's offset. Example: Margins.Left 0 and OffsetX 50 give 50.
    if (UseMargins == 0) return 0;
    return Margins.Left != 0 ? Margins.Left : Metrics.OffsetX;
}

std::int32_t TrgPage::UsableTop() const noexcept {
    if (UseMargins == 0) return 0;
    return Margins.Top != 0 ? Margins.Top : Metrics.OffsetY;
}

std::int32_t TrgPage::UsableRight() const noexcept {
    if (UseMargins == 0) return Metrics.SheetWidth;
    // Example: sheet 2100, no right margin, OffsetX 50 and PrintWidth 2000 give 2050; with
    // Margins.Right 100 the result is 2000.
    return saturated(Margins.Right != 0 ? std::int64_t{Metrics.SheetWidth} - Margins.Right
                                        : std::int64_t{Metrics.OffsetX} + Metrics.PrintWidth);
}

std::int32_t TrgPage::UsableBottom() const noexcept {
    if (UseMargins == 0) return Metrics.SheetHeight;
    // Same rule as UsableRight, vertically: sheet height minus the bottom margin, or the printer's
    // offset plus its printable height.
    return saturated(Margins.Bottom != 0 ? std::int64_t{Metrics.SheetHeight} - Margins.Bottom
                                         : std::int64_t{Metrics.OffsetY} + Metrics.PrintHeight);
}

TrgView* TrgPage::FindObject(std::string_view name) const {
    // The first object in Objects order whose name matches ignoring case wins; nullptr when none
    // does.
    for (int i = 0; i < Objects.Count(); ++i) {
        TrgView& view = Objects[i];
        if (text::equalsIgnoreCase(view.Name(), name)) return &view;
    }
    return nullptr;
}

int TrgPage::IndexOfId(std::int32_t id) const noexcept {
    for (int i = 0; i < Objects.Count(); ++i) {
        // Ids are compared exactly; the first match wins, and -1 means no object has that id.
        if (Objects[i].Id == id) return i;
    }
    return -1;
}

const TrgFieldTables& TrgPage::FieldTables() const {
    // The page's tables are TrgObject's (empty) tables plus kPageFields, built once and shared by
    // all pages.
    static const TrgFieldTables tables = WithOwnFields(TrgObject::FieldTables(), kPageFields);
    return tables;
}

void TrgPage::DefineProperties() {
    // The base clears the list; ListFields then adds the page's records in kPageFields order.
    TrgObject::DefineProperties();
    ListFields(*this, kPageFields);
}

Value TrgPage::DoMethod(std::string_view, const Value&, const Value&, const Value&) {
    // Every method name gives Null on a page.
    return Value::null();
}

Value TrgPage::GetPropValue(std::string_view name) {
    // The base class is not consulted: a name the page's tables do not resolve gives Null, not the
    // Empty of TrgObject::GetPropValue.
    const TrgField* field = FindNamedField(FieldTables(), name);
    return field != nullptr ? GetFieldValue(*this, *field) : Value::null();
}

void TrgPage::SetPropValue(std::string_view name, const Value& value) {
    // An unknown name is ignored without error.
    if (const TrgField* field = FindNamedField(FieldTables(), name))
        SetFieldValue(*this, *field, value);
}

}  // namespace orvane
