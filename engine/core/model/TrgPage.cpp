// TrgPage.cpp: a page of the design: creation in a paper format, the change-paper step,
// finding objects, and the page's property list and property access by name.
#include "engine/core/model/TrgPage.h"

#include "engine/core/EngineContext_p.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/core/model/TrgView.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

// Pages keep "the printer's default bin" as 0xFFFF; callers may also ask for it as -1.
bool isDefaultBin(std::int32_t bin) {
    return (static_cast<std::uint32_t>(bin) & 0xFFFFu) == 0xFFFFu;
}

// Sheet sizes by name: tenths of a millimetre as design units (18 units = 5 mm) and back.
std::int32_t tenthsOfMmToDesignUnits(std::int32_t tenths) {
    const double units = static_cast<double>(tenths) / 10.0 * 18.0 / 5.0;
    return static_cast<std::int32_t>(RoundHalfEven(units));
}

std::int32_t designUnitsToTenthsOfMm(std::int32_t units) {
    return static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(units) * 10.0 * 5.0 / 18.0));
}

}  // namespace

TrgPage::TrgPage(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                 std::int32_t bin, std::uint8_t orientation) {
    ChangePaper(sizeCode, width, height, bin, orientation);
}

TrgPage::~TrgPage() {
    Objects.Clear();  // before the page's other fields go: objects may still look at the page
    if (EngineContext* engine = ExistingEngine(); engine != nullptr && engine->CurrentPage == this)
        engine->CurrentPage = nullptr;
}

void TrgPage::ChangePaper(std::int32_t sizeCode, std::int32_t width, std::int32_t height,
                          std::int32_t bin, std::uint8_t orientation) {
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
    PaperSize = printer.SheetCode;
    PaperWidth = printer.SheetWidth;
    PaperHeight = printer.SheetHeight;
    Orientation = printer.SheetOrientation;
    PaperBin = isDefaultBin(bin) ? 0xFFFF : printer.SheetBin;
}

TrgView* TrgPage::FindObject(std::string_view name) const {
    for (int i = 0; i < Objects.Count(); ++i) {
        TrgView& view = Objects[i];
        if (text::equalsIgnoreCase(view.Name(), name)) return &view;
    }
    return nullptr;
}

int TrgPage::IndexOfId(std::int32_t id) const noexcept {
    for (int i = 0; i < Objects.Count(); ++i) {
        if (Objects[i].Id == id) return i;
    }
    return -1;
}

void TrgPage::DefineProperties() {
    TrgObject::DefineProperties();
    AddEnumProperty("Type", "ptReport;ptDialog", {ptReport, ptDialog});
    AddProperty("Visible", 0);
    if (PageType == ptDialog) {
        AddEnumProperty("BorderStyle", "bsDialog;bsSizeable",
                        {kBorderStyleDialog, kBorderStyleSizeable});
        AddProperty("Caption", kPropText);
        AddProperty("Color", kPropColor);
        AddProperty("Left", kPropLength);
        AddProperty("Top", kPropLength);
        AddProperty("Width", kPropInteger);
        AddProperty("Height", kPropInteger);
        AddEnumProperty("Position", "poDesigned;poScreenCenter",
                        {kPositionDesigned, kPositionScreenCenter});
        AddProperty("OnActivate", kPropEditor | kPropSingleObject);
        return;
    }
    // The printer's papers, built from the lists rather than a ";"-joined text: a paper name
    // may itself hold a ";".
    TrgPropRec& size = AddProperty("Size", kPropEnum);
    const TrgPrinter& printer = Engine().GlobalPrinter();
    const int paperCount =
        std::min<int>(printer.PaperCount, static_cast<int>(printer.PaperNameList.size()));
    for (int i = 0; i < paperCount; ++i) {
        size.EnumNames.push_back(printer.PaperNameList[static_cast<std::size_t>(i)]);
        size.EnumValues.push_back(Value::integer(printer.PaperCodes[static_cast<std::size_t>(i)]));
    }
    for (const char* name : {"Width", "Height", "LeftMargin", "TopMargin", "RightMargin",
                             "BottomMargin"})
        AddProperty(name, kPropLength);
    AddEnumProperty("Orientation", "poPortrait;poLandscape", {kPortrait, kLandscape});
    AddProperty("PrintToPrevPage", kPropBoolean);
    AddProperty("StretchToPrintable", kPropBoolean);
    AddProperty("Columns", kPropInteger);
    AddProperty("ColumnGap", kPropLength);
    AddProperty("OnBeforePrint", kPropEditor | kPropSingleObject);
}

Value TrgPage::DoMethod(std::string_view, const Value&, const Value&, const Value&) {
    return Value::null();
}

Value TrgPage::GetPropValue(std::string_view name) {
    Value result = Value::null();
    const std::string n = detail::PropName(name);
    const bool dialog = PageType == ptDialog;
    if (n == "TYPE") result = Value::integer(PageType);
    else if (n == "VISIBLE") result = Value::boolean(Visible);
    else if (n == "NAME") result = Value::string(Name);
    else if (n == "CAPTION") result = Value::string(Caption);
    else if (n == "BORDERSTYLE") result = Value::integer(BorderStyle);
    else if (n == "COLOR") result = Value::integer(static_cast<std::int32_t>(Color));
    else if (n == "POSITION") result = Value::integer(Position);
    else if (n == "LEFT") result = Value::integer(FormLeft);
    else if (n == "TOP") result = Value::integer(FormTop);
    else if (n == "WIDTH")
        result = Value::integer(dialog ? FormWidth : tenthsOfMmToDesignUnits(PaperWidth));
    else if (n == "HEIGHT")
        result = Value::integer(dialog ? FormHeight : tenthsOfMmToDesignUnits(PaperHeight));
    else if (n == "SIZE") result = Value::integer(PaperSize);
    else if (n == "ORIENTATION") result = Value::integer(Orientation);
    else if (n == "PRINTTOPREVPAGE") result = Value::boolean(PrintToPrevPage != 0);
    else if (n == "STRETCHTOPRINTABLE") result = Value::boolean(UseMargins == 0);
    else if (n == "COLUMNS") result = Value::integer(ColumnCount);
    else if (n == "COLUMNGAP") result = Value::integer(ColumnGap);
    else if (n == "LEFTMARGIN") result = Value::integer(Margins.Left);
    else if (n == "TOPMARGIN") result = Value::integer(Margins.Top);
    else if (n == "RIGHTMARGIN") result = Value::integer(Margins.Right);
    else if (n == "BOTTOMMARGIN") result = Value::integer(Margins.Bottom);
    return result;
}

void TrgPage::SetPropValue(std::string_view name, const Value& value) {
    using detail::PropBoolean;
    using detail::PropInteger;
    using detail::PropText;
    const std::string n = detail::PropName(name);
    const bool dialog = PageType == ptDialog;
    if (n == "TYPE") PageType = static_cast<std::uint8_t>(PropInteger(value));
    else if (n == "VISIBLE") Visible = PropBoolean(value);
    else if (n == "NAME") Name = PropText(value);
    else if (n == "CAPTION") Caption = PropText(value);
    else if (n == "BORDERSTYLE") BorderStyle = static_cast<std::uint8_t>(PropInteger(value));
    else if (n == "COLOR") Color = static_cast<std::uint32_t>(PropInteger(value));
    else if (n == "POSITION") Position = static_cast<std::uint8_t>(PropInteger(value));
    else if (n == "LEFT") FormLeft = PropInteger(value);
    else if (n == "TOP") FormTop = PropInteger(value);
    else if (n == "WIDTH") {
        if (dialog) FormWidth = PropInteger(value);
        else PaperWidth = designUnitsToTenthsOfMm(PropInteger(value));
    } else if (n == "HEIGHT") {
        if (dialog) FormHeight = PropInteger(value);
        else PaperHeight = designUnitsToTenthsOfMm(PropInteger(value));
    }
    else if (n == "SIZE") PaperSize = PropInteger(value);
    else if (n == "ORIENTATION") Orientation = static_cast<std::uint8_t>(PropInteger(value));
    else if (n == "PRINTTOPREVPAGE") PrintToPrevPage = PropBoolean(value) ? -1 : 0;
    else if (n == "STRETCHTOPRINTABLE") UseMargins = PropBoolean(value) ? 0 : -1;
    else if (n == "COLUMNS") ColumnCount = PropInteger(value);
    else if (n == "COLUMNGAP") ColumnGap = PropInteger(value);
    else if (n == "LEFTMARGIN") Margins.Left = PropInteger(value);
    else if (n == "TOPMARGIN") Margins.Top = PropInteger(value);
    else if (n == "RIGHTMARGIN") Margins.Right = PropInteger(value);
    else if (n == "BOTTOMMARGIN") Margins.Bottom = PropInteger(value);
}

}  // namespace orvane
