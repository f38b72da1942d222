// TrgBarCodeView.cpp: the barcode object's fields, stored record, drawing, printing and
// registration.
#include "addins/barcode/TrgBarCodeView.h"

#include "addins/barcode/TrgBarCodeForm.h"
#include "addins/barcode/TrgBarcode.h"
#include "addins/barcode2d/MatrixCode.h"
#include "addins/barcode2d/MatrixCodeDrawing.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgFields.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/text/Ascii.h"
#include "resources/StringIds.h"

#include <QApplication>

#include <bit>
#include <cmath>
#include <exception>

namespace orvane {
namespace {

// The code drawn in place of a bracketed expression that is not yet evaluated, and for digits-only
// symbologies whose text is not a number. A new object also starts with it as its text.
constexpr const char* kSampleCode = "12345678";
// The human-readable line: Courier New, 12 units high, under (or beside) the bars.
constexpr std::int32_t kTextHeight = 12;
// Taken from the bars' side when ShowText is on: the 12-unit line plus a 2-unit gap. The bars end
// at across - 14 and the text starts at across - 12.
constexpr std::int32_t kTextSpace = 14;

// Compared exactly, as Draw compares Angle with 0, 180 and 270. At 90 or 270 the barcode's length
// runs along Height instead of Width.
bool isRightAngle(double angle) { return angle == 90.0 || angle == 270.0; }

// The record's doubles: 8 bytes, least significant first.
double readDouble(TrgStreamReader& stream) {
    // Builds the 64 bits from the last byte down, so byte 0 ends up least significant. For
    // example, bytes 00 00 00 00 00 00 F0 3F give 0x3FF0000000000000, which is 1.0.
    const std::string bytes = stream.ReadBytes(8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<std::uint8_t>(bytes[i]);
    return std::bit_cast<double>(bits);
}

void writeDouble(TrgStreamWriter& stream, double value) {
    // The reverse of readDouble: byte i holds bits 8i to 8i+7, so the record's layout does not
    // depend on the host's byte order.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    stream.WriteBytes(bytes);
}

// The Barcode property's editor callback. The cast relies on the object being a TrgBarCodeView,
// the class whose field tables carry this entry.
void openEditor(TrgObject& object) { static_cast<TrgBarCodeView&>(object).ShowEditor(); }

// Barcode and DataField are listed properties with no member behind them. The six settings are
// stored but have no property. ErrorLevel and SymbolSize are both listed and stored, and shown
// only while BarType is a 2D symbology.
const TrgField kBarCodeFields[] = {
    {.Name = "Barcode",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Editor = openEditor},
    {.Name = "DataField",
     .Uses = kFieldListed,
     .PropType = kPropText | kPropEditor | kPropSingleObject},
    // The settings record: stored (the tool's JSON names them), not reachable by name.
    {.Name = "BarType", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, BarType)},
    {.Name = "Checksum", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, Checksum)},
    {.Name = "ShowText", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, ShowText)},
    {.Name = "Modul", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, Modul)},
    {.Name = "Ratio", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, Ratio)},
    {.Name = "Angle", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgBarCodeView, Angle)},
    // 2D symbols: listed, by name and stored.
    {.Name = "ErrorLevel",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgBarCodeView, ErrorLevel),
     .Shown =
         [](const TrgObject& object) {
             // Hides the property for linear codes, whose drawing never reads ErrorLevel or
             // SymbolSize.
             return IsMatrixBarType(static_cast<const TrgBarCodeView&>(object).BarType);
         }},
    {.Name = "SymbolSize",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgBarCodeView, SymbolSize),
     .Shown =
         [](const TrgObject& object) {
             return IsMatrixBarType(static_cast<const TrgBarCodeView&>(object).BarType);
         }},
};

// Any bar type other than Data Matrix and PDF417 maps to QR Code. Draw calls this only after
// IsMatrixBarType, so the default covers just kBarTypeQRCode.
TrgMatrixSymbology matrixSymbologyOf(std::uint8_t barType) {
    switch (barType) {
    case kBarTypeDataMatrix: return TrgMatrixSymbology::DataMatrix;
    case kBarTypePDF417: return TrgMatrixSymbology::PDF417;
    default: return TrgMatrixSymbology::QRCode;
    }
}

// kNoColor gives white spaces, 0xFFFFFF; any other fill colour becomes the colour of the spaces
// between bars.
std::uint32_t spaceColor(std::uint32_t fill) { return fill == kNoColor ? 0xFFFFFF : fill; }

// Whether the text reads as a number (the digits-only codes draw the sample code otherwise).
bool isNumber(const std::string& text) {
    // textToFloat throws on text it cannot read as a number. Only whether it throws matters; the
    // value is discarded.
    try {
        textToFloat(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The error correction level a 2D symbol is encoded with: the stored one, or for 0 the usual
// default of the symbology (QR Code M).
int errorLevelOf(std::uint8_t barType, std::uint8_t stored) {
    // A stored 0 for QR Code becomes 2, which is M on the 1–4 scale. Other symbologies pass 0
    // through, leaving the choice to their encoder.
    if (stored == 0 && barType == kBarTypeQRCode) return 2;
    return stored;
}

// The quiet zone each 2D symbology needs around it, in modules.
int quietModulesOf(std::uint8_t barType) {
    // Passed to DrawMatrixCode as the blank margin kept around the symbol, counted in modules of
    // that symbol.
    switch (barType) {
    case kBarTypeQRCode: return 4;
    case kBarTypePDF417: return 2;
    default: return 1;
    }
}

// The human-readable line in Courier New, 12 units high and turned with the bars, placed in the
// object's box of `width` × `height` design units whose top-left device corner is `origin`,
// drawn `scale` times larger: centred under the bars at 0 degrees, beside them at 90 and 270,
// above them (upside down) at 180.
void drawTextLine(canvas::Canvas& canvas, const std::string& text, std::int32_t width,
                  std::int32_t height, double angle, canvas::Point origin, double scale) {
    canvas::Font font;
    font.name = "Courier New";
    // The 12-unit height in device units, for example 24 at scale 2, passed negated to the font.
    font.height = -static_cast<std::int32_t>(std::lround(kTextHeight * scale));
    font.color = canvas::kColorBlack;
    // The font angle is in tenths of a degree: 90 becomes 900.
    font.angle = static_cast<std::int32_t>(std::lround(angle)) * 10;
    canvas.setFont(font);
    canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
    // Measured at device size, then divided back into design units so it can be compared with
    // width and height.
    const double textWidth = canvas.textExtent(text).width / scale;  // in design units
    // Truncates rather than rounds: (100 - 45) / 2 gives 27, not 28.
    const auto half = [](double value) { return std::trunc(value / 2); };
    // These starting values are the 270-degree placement: x sits 12 units in from the left, and
    // the text is centred along the height.
    double x = kTextHeight;
    double y = half(height - textWidth);
    if (angle == 0.0) {
        // At 0 degrees, with width 100 and text 60 wide, x = 20 and the line's top sits 12 units
        // above the bottom edge.
        x = half(width - textWidth);
        y = height - kTextHeight;
    } else if (angle == 90.0) {
        // At 90 degrees the text runs upward, so it starts near the bottom, one centring margin
        // above the bottom edge.
        x = width - kTextHeight;
        y = height - half(height - textWidth);
    } else if (angle == 180.0) {
        // At 180 degrees the text reads right to left, upside down. It starts at the right end of
        // the centred span, with its baseline side 12 units below the top.
        x = width - half(width - textWidth);
        y = kTextHeight;
    }
    // The design-unit offsets are scaled and rounded once, then added to the device origin.
    canvas.textOut({origin.x + static_cast<std::int32_t>(std::lround(x * scale)),
                    origin.y + static_cast<std::int32_t>(std::lround(y * scale))},
                   text);
}

}  // namespace

bool IsMatrixBarType(std::uint8_t barType) {
    // Bar types 23, 24 and 25. Types below 23 are linear, and 26 or more is neither.
    return barType >= kBarTypeQRCode && barType < kBarTypeCount;
}

std::string BarTypeDisplayName(std::uint8_t barType) {
    switch (barType) {
    case kBarTypeQRCode: return "QR Code";
    case kBarTypeDataMatrix: return "Data Matrix";
    case kBarTypePDF417: return "PDF417";
    default:
        // Linear types take the name from the encoder's table. A number past every known type
        // shows as its digits, for example 40 gives "40".
        if (barType < kLinearBarcodeTypes) return std::string(kBarcodeDescriptions[barType].Name);
        return std::to_string(barType);
    }
}

TrgBarCodeView::TrgBarCodeView() {
    // An add-in kind that starts with the sample code, so a freshly placed barcode has something
    // to draw.
    ObjectKind = kObjectKindAddIn;
    Memo = {kSampleCode};
}

const TrgViewClass& TrgBarCodeView::StaticClass() {
    // Built on first use. Its factory makes a TrgBarCodeView with the member defaults declared in
    // the header.
    static const TrgViewClass descriptor(
        "TrgBarCodeView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgBarCodeView>(); });
    return descriptor;
}

const TrgFieldTables& TrgBarCodeView::FieldTables() const {
    // Built once from the base class's tables plus this file's fields, then shared by every
    // barcode object.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kBarCodeFields);
    return tables;
}

void TrgBarCodeView::DefineProperties() {
    TrgView::DefineProperties();
    ListFields(*this, kBarCodeFields);
}

void TrgBarCodeView::BuildPopupMenu(TrgPopupMenu&) {}

// A Code 39 with both 2D settings at 0 reports minor 0 and writes the 24-byte record alone.
// Setting ErrorLevel to 3 on that same code already makes it report minor 1.
std::uint8_t TrgBarCodeView::StreamMinorVersion() const {
    // The 2D settings follow the record only where they say something.
    return IsMatrixBarType(BarType) || ErrorLevel != 0 || SymbolSize != 0 ? 1 : 0;
}

void TrgBarCodeView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    // The 24-byte settings record.
    Checksum = stream.ReadByte() != 0;
    ShowText = stream.ReadByte() != 0;
    stream.ReadByte();  // reserved
    BarType = stream.ReadByte();
    Modul = stream.ReadI32();
    Ratio = readDouble(stream);
    Angle = readDouble(stream);
    // A record read at minor 0 has no 2D bytes, so ErrorLevel and SymbolSize keep the values they
    // already had.
    if (StreamMinor >= 1) {
        ErrorLevel = stream.ReadByte();
        SymbolSize = stream.ReadByte();
    }
}

void TrgBarCodeView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    // Four single bytes, the 4-byte Modul and two 8-byte doubles make up the 24-byte record.
    stream.WriteByte(Checksum ? 1 : 0);
    stream.WriteByte(ShowText ? 1 : 0);
    stream.WriteByte(0);  // reserved
    stream.WriteByte(BarType);
    stream.WriteI32(Modul);
    writeDouble(stream, Ratio);
    writeDouble(stream, Angle);
    // Uses the same test as the minor version the object reports, so the two trailing bytes appear
    // exactly when that version is 1.
    if (StreamMinorVersion() >= 1) {
        stream.WriteByte(ErrorLevel);
        stream.WriteByte(SymbolSize);
    }
}

std::string TrgBarCodeView::CodeText() const {
    // An empty working text, or a first line starting with '[', gives the sample. For example,
    // "[Orders.Code]" draws 12345678, while "4006381" draws itself.
    if (WorkLines.empty() || WorkLines.front().starts_with("[")) return kSampleCode;
    return WorkLines.front();
}

void TrgBarCodeView::PrintToPage(std::string& pageStream) {
    // Placement, printing content and the script run first, so the script can hide the object or
    // change its lines before anything is expanded.
    PlaceByBandAlign(canvas::measuringCanvas());
    LoadPrintingContent();
    RunScript();
    // A hidden object adds no record to the page.
    if (Visible == 0) return;
    // Tag is expanded just for this page record. The copy is put back on both the normal and the
    // throwing path, so the bracketed design-time Tag survives printing.
    std::string savedTag = Tag;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(Tag);
    // Only a first line starting with '[' is evaluated; a literal code goes to the page unchanged.
    if (!WorkLines.empty() && !WorkLines.front().empty() && WorkLines.front().starts_with("[")) {
        // The line's expression is worked out as a text object's brackets are.
        try {
            ExpandBrackets(WorkLines.front());
        } catch (const std::exception&) {
            // A code that cannot be worked out prints as "0", which draws nothing.
            Engine().ErrorOccurred = false;
            Engine().ErrorMessage.clear();
            WorkLines.front() = "0";
        }
    }
    try {
        // Writes the object with its expanded line and Tag. On a throw, Tag is restored and the
        // exception is passed on.
        AppendPageRecord(pageStream, *this);
    } catch (...) {
        Tag = std::move(savedTag);
        throw;
    }
    Tag = std::move(savedTag);
}

void TrgBarCodeView::Draw(canvas::Canvas& canvas) {
    // A negative size, or a text that is one empty line, draws nothing at all, not even the fill
    // or frame.
    if (Width < 0 || Height < 0 || (Memo.size() == 1 && Memo.front().empty())) return;
    PlaceByBandAlign(canvas);
    // Each draw starts from a fresh copy of Memo in the working lines.
    WorkLines = Memo;
    const std::string code = CodeText();
    // A 2D symbol keeps the object's size and is drawn into TextRect after ApplyDrawScale. Its
    // angle is rounded to whole degrees.
    if (IsMatrixBarType(BarType)) {
        const TrgMatrixCode symbol = EncodeMatrixCode(
            matrixSymbologyOf(BarType), code, errorLevelOf(BarType, ErrorLevel), SymbolSize);
        ApplyDrawScale();
        PaintFill();
        DrawMatrixCode(canvas, symbol, TextRect, canvas::kColorBlack, spaceColor(FillColor),
                       quietModulesOf(BarType), static_cast<int>(std::lround(Angle)));
        PaintFrame();
        RestoreDesignCoords();
        return;
    }

    TrgBarcode encoder;
    encoder.SetAngle(Angle);
    encoder.SetRatio(Ratio);
    encoder.SetModul(Modul);
    encoder.SetChecksum(Checksum);
    encoder.Color = spaceColor(FillColor);
    encoder.SetTyp(static_cast<TrgBarcodeType>(BarType));
    std::string text = code;
    // For a symbology whose table entry has Num set, text that textToFloat rejects is replaced by
    // the sample. For example, "ABC" on EAN-13 draws 12345678.
    if (BarType < kLinearBarcodeTypes && kBarcodeDescriptions[BarType].Num && !isNumber(text))
        text = kSampleCode;
    encoder.SetText(text);

    // The object takes the barcode's length.
    const bool turned = isRightAngle(Angle);
    (turned ? Height : Width) = encoder.Width();
    // A code of "0", the value a failed expression prints as, sizes the object but draws nothing
    // more.
    if (text::trimBlanksAndControls(encoder.Text()) == "0") return;

    const std::int32_t across = turned ? Width : Height;
    // With Height 60 at 0 degrees and text shown, the bars are 46 units high, leaving 14 for the
    // line.
    const std::int32_t barHeight = ShowText ? across - kTextSpace : across;
    encoder.SetLeft(0);
    encoder.SetTop(0);
    encoder.SetHeight(barHeight);
    // PostNet at 0 degrees starts at the bars' bottom with a negative height, so its short bars
    // (2/5 of the height) stand on the same baseline as the tall ones.
    if (static_cast<TrgBarcodeType>(BarType) == TrgBarcodeType::bcCodePostNet && Angle == 0.0) {
        encoder.SetTop(barHeight);
        encoder.SetHeight(-barHeight);
    } else if (Angle == 180.0) {
        encoder.SetTop(Height - barHeight);
    } else if (Angle == 270.0) {
        encoder.SetLeft(Width - barHeight);
    }
    // The design-unit size, taken before ApplyDrawScale, which drawTextLine lays the text out in.
    const std::int32_t designWidth = Width;
    const std::int32_t designHeight = Height;
    ApplyDrawScale();
    PaintFill();
    // The encoder scales its position with its bars: the object's corner, in design units.
    const double scale = DrawScaleX > 0 ? DrawScaleX : 1.0;
    // TextRect is in device units. Dividing by the scale gives design units, which DrawBarcode
    // multiplies back: a left of 300 at scale 2.5 adds 120.
    encoder.SetLeft(encoder.Left() + static_cast<std::int32_t>(std::lround(TextRect.left / scale)));
    encoder.SetTop(encoder.Top() + static_cast<std::int32_t>(std::lround(TextRect.top / scale)));
    // This outer save and restore also undoes the text line's font and background mode;
    // DrawBarcode keeps its own state separately.
    canvas.save();
    encoder.DrawBarcode(canvas, scale);
    if (ShowText)
        drawTextLine(canvas, encoder.Text(), designWidth, designHeight, Angle,
                     {TextRect.left, TextRect.top}, scale);
    canvas.restore();
    PaintFrame();
    RestoreDesignCoords();
}

// The result is not needed here: EditBarcode writes the dialog's values into this view itself when
// OK is pressed.
void TrgBarCodeView::ShowEditor() { EditBarcode(*this, QApplication::activeWindow()); }

void RegisterBarcodeObject() {
    // The third argument is the string id of the tool hint, turned into decimal text.
    RegisterObject(TrgBarCodeView::StaticClass(), "RG_BARCODEVIEW",
                   std::to_string(resources::kStrInsertBarcodeObject));
}

void UnregisterBarcodeObject() { UnregisterObject(TrgBarCodeView::StaticClass()); }

}  // namespace orvane
