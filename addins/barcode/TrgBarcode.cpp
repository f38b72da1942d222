// TrgBarcode.cpp: the encoder's settings, the encoding steps common to all symbologies, the
// width, and drawing the module string.
#include "addins/barcode/TrgBarcode.h"

#include "addins/barcode/BarcodeSymbologies.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/Canvas.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

namespace {

using Type = TrgBarcodeType;

// Rounds halves to the even neighbour.
std::int32_t roundHalfEven(double value) {
    // std::nearbyint uses the current rounding mode, which is to-nearest-even by default: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// An empty text counts as digits only.
bool isDigitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The codes whose tables give element widths in whole modules (1 to 4).
bool usesModuleWidths(Type type) {
    // For these types the four widths are 1 to 4 times Modul, and Ratio plays no part.
    switch (type) {
    case Type::bcCode128A:
    case Type::bcCode128B:
    case Type::bcCode128C:
    case Type::bcCode93:
    case Type::bcCode93Extended:
    case Type::bcCodeEAN8:
    case Type::bcCodeEAN13:
    case Type::bcCodeUPC_A:
    case Type::bcCodeUPC_E0:
    case Type::bcCodeUPC_E1:
    case Type::bcCodeUPC_Supp2:
    case Type::bcCodeUPC_Supp5:
    case Type::bcCodeEAN128A:
    case Type::bcCodeEAN128B:
    case Type::bcCodeEAN128C: return true;
    default: return false;
    }
}

// The range Ratio is brought into before encoding; none for the codes that do not use it.
struct RatioRange {
    bool clamped;
    double low;
    double high;
};

// Ratio 1.5 on Code 39 becomes 2.0, and 3.5 becomes 3.0. On 2 of 5 matrix, 2.0 becomes 2.25.
RatioRange ratioRangeOf(Type type) {
    switch (type) {
    case Type::bcCode_2_5_matrix: return {true, 2.25, 3.0};
    case Type::bcCode128A:
    case Type::bcCode128B:
    case Type::bcCode128C:
    case Type::bcCode93:
    case Type::bcCode93Extended:
    case Type::bcCodeMSI:
    case Type::bcCodePostNet:
    case Type::bcCodeEAN128A:
    case Type::bcCodeEAN128B:
    case Type::bcCodeEAN128C: return {false, 0.0, 0.0};
    default: return {true, 2.0, 3.0};
    }
}

// Each encoder returns the module string, one character per element. Any throw from an encoder
// reaches the caller of EncodeModules.
std::string encodeSymbology(Type type, barcode::SymbolInput& input) {
    using namespace barcode;
    switch (type) {
    case Type::bcCode_2_5_interleaved: return encodeInterleaved2of5(input);
    case Type::bcCode_2_5_industrial: return encodeIndustrial2of5(input);
    case Type::bcCode_2_5_matrix: return encodeMatrix2of5(input);
    case Type::bcCode39: return encodeCode39(input.text, input.checksum);
    case Type::bcCode39Extended: return encodeCode39Extended(input);
    case Type::bcCode128A:
    case Type::bcCode128B:
    case Type::bcCode128C:
    case Type::bcCodeEAN128A:
    case Type::bcCodeEAN128B:
    case Type::bcCodeEAN128C: return encodeCode128(type, input);
    case Type::bcCode93: return encodeCode93(input.text);
    case Type::bcCode93Extended: return encodeCode93Extended(input);
    case Type::bcCodeMSI: return encodeMsi(input);
    case Type::bcCodePostNet: return encodePostNet(input);
    case Type::bcCodeCodabar: return encodeCodabar(input);
    case Type::bcCodeEAN8: return encodeEan8(input);
    case Type::bcCodeEAN13: return encodeEan13(input);
    case Type::bcCodeUPC_A: return encodeUpcA(input);
    case Type::bcCodeUPC_E0: return encodeUpcE(input, 0);
    case Type::bcCodeUPC_E1: return encodeUpcE(input, 1);
    case Type::bcCodeUPC_Supp2: return encodeUpcSupplement2(input);
    case Type::bcCodeUPC_Supp5: return encodeUpcSupplement5(input);
    }
    // Reached only for a type value outside every case above.
    barcode::throwInternalError();
}

// One element of a module string.
struct Element {
    std::size_t widthIndex;
    bool bar;
    bool shortBar;
};

Element elementOf(char module) {
    // '0' to '3' are spaces, '5' to '8' full bars and 'A' to 'D' short bars, each mapping to width
    // index 0 to 3. So '7' is a full bar of index 2; any other character throws.
    if (module >= '0' && module <= '3') return {std::size_t(module - '0'), false, false};
    if (module >= '5' && module <= '8') return {std::size_t(module - '5'), true, false};
    if (module >= 'A' && module <= 'D') return {std::size_t(module - 'A'), true, true};
    barcode::throwInternalError();
}

// Sums the widths of all elements: "516" with widths {1, 2, 3, 4} gives 1 + 2 + 2 = 5.
std::int32_t totalWidth(std::string_view modules, const std::array<std::int32_t, 4>& widths) {
    std::int32_t total = 0;
    for (char module : modules) total += widths[elementOf(module).widthIndex];
    return total;
}

// What drawing needs besides the module string, in the canvas's units.
struct Placement {
    std::array<std::int32_t, 4> widths;
    std::int32_t left;
    std::int32_t top;
    std::int32_t height;
    double angle;
};

// Lays the elements from left to right, turned by the angle about the bounding box so that the
// box stays at (left, top); each element a filled quadrilateral with its outline in its colour.
void drawModules(canvas::Canvas& canvas, std::string_view modules, const Placement& placement,
                 canvas::Color spaceColor, canvas::Color barColor) {
    // A point (px, py) is turned to (c·px + s·py, -s·px + c·py). On a canvas whose y grows
    // downward, that is counter-clockwise.
    const double theta = placement.angle / 180.0 * std::numbers::pi;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double w = totalWidth(modules, placement.widths);
    const double h = placement.height;

    canvas::Point offset;
    // Each branch is one quadrant of the angle, and it shifts the turned box so its top-left
    // corner is at (left, top). At 90 degrees the run goes upward, so the origin drops by w; at
    // 180 the origin moves to (left + w, top + h).
    if (s >= 0 && c >= 0) offset = {0, roundHalfEven(s * w)};
    else if (s >= 0) offset = {-roundHalfEven(c * w), roundHalfEven(s * w - c * h)};
    else if (c >= 0) offset = {-roundHalfEven(s * h), 0};
    else offset = {-roundHalfEven(c * w) - roundHalfEven(s * h), -roundHalfEven(c * h)};
    const canvas::Point origin{placement.left + offset.x, placement.top + offset.y};

    const auto turned = [&](std::int32_t px, std::int32_t py) {
        return canvas::Point{origin.x + roundHalfEven(c * px + s * py),
                             origin.y + roundHalfEven(-s * px + c * py)};
    };

    std::int32_t x = 0;
    for (char module : modules) {
        const Element element = elementOf(module);
        const std::int32_t width = placement.widths[element.widthIndex];
        const canvas::Color color = element.bar ? barColor : spaceColor;
        canvas.setPen(canvas::Pen{color, 1, canvas::PenStyle::Solid});
        canvas.setBrush(canvas::Brush{color, canvas::BrushStyle::Solid});
        // Short bars are 2/5 of the height, by integer division: a height of 50 gives 20.
        const std::int32_t height = element.shortBar ? placement.height * 2 / 5 : placement.height;
        // The polygon spans x to x + width - 1 and is outlined in its own colour. A 3-wide element
        // at 10 covers 10 to 12, and the next one starts at 13.
        const std::array<canvas::Point, 4> corners = {turned(x, 0), turned(x, height),
                                                      turned(x + width - 1, height),
                                                      turned(x + width - 1, 0)};
        canvas.drawPolygon(corners);
        x += width;
    }
}

// Keeps the canvas's drawing state across a drawing, whatever happens in it.
class SavedCanvasState {
public:
    // Restore runs in the destructor, so the canvas state comes back even when encoding throws.
    explicit SavedCanvasState(canvas::Canvas& canvas) : canvas_(canvas) { canvas_.save(); }
    ~SavedCanvasState() { canvas_.restore(); }
    SavedCanvasState(const SavedCanvasState&) = delete;
    SavedCanvasState& operator=(const SavedCanvasState&) = delete;

private:
    canvas::Canvas& canvas_;
};

}  // namespace

TrgBarcode::TrgBarcode(std::string name) : TrgComponent(std::move(name)) {}

void TrgBarcode::changed() {
    // Called by the setters; every setter except SetModul skips it when the value does not change.
    if (OnChange) OnChange();
}

void TrgBarcode::SetText(std::string text) {
    // Stored before the comparison, so it always holds the last text passed in. EncodeModules
    // trims text_ in place, so the two can differ.
    callerText_ = text;
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TrgBarcode::SetTyp(TrgBarcodeType typ) {
    if (typ == typ_) return;
    typ_ = typ;
    changed();
}

void TrgBarcode::SetModul(std::int32_t modul) {
    // Values outside 1 to 49 are ignored. Within that range OnChange fires even for the same
    // value.
    if (modul < 1 || modul > 49) return;
    modul_ = modul;
    changed();
}

void TrgBarcode::SetRatio(double ratio) {
    if (ratio == ratio_) return;
    ratio_ = ratio;
    changed();
}

void TrgBarcode::SetChecksum(bool checksum) {
    if (checksum == checksum_) return;
    checksum_ = checksum;
    changed();
}

void TrgBarcode::SetAngle(double angle) {
    if (angle == angle_) return;
    angle_ = angle;
    changed();
}

void TrgBarcode::SetLeft(std::int32_t left) {
    if (left == left_) return;
    left_ = left;
    changed();
}

void TrgBarcode::SetTop(std::int32_t top) {
    if (top == top_) return;
    top_ = top;
    changed();
}

void TrgBarcode::SetHeight(std::int32_t height) {
    if (height == height_) return;
    height_ = height;
    changed();
}

std::string TrgBarcode::AddCheckDigit(std::string_view digits) const {
    // Uses the shared helper with this encoder's CheckSumMethod.
    return barcode::addCheckDigit(digits, CheckSumMethod);
}

std::array<std::int32_t, 4> TrgBarcode::elementWidths() const {
    // Modul 2 on EAN-13 gives {2, 4, 6, 8}.
    if (usesModuleWidths(typ_)) return {modul_, modul_ * 2, modul_ * 3, modul_ * 4};
    // For ratio-based codes, Modul 2 and Ratio 2.5 give a wide of 5 and widths {2, 5, 7, 10}; the
    // 7 comes from 15 / 2 truncated.
    const std::int32_t wide = roundHalfEven(modul_ * ratio_);
    return {modul_, wide, wide * 3 / 2, wide * 2};
}

std::string TrgBarcode::EncodeModules() {
    // Types 23 and above are the 2D symbologies, which this encoder does not draw.
    if (static_cast<int>(typ_) >= kLinearBarcodeTypes)
        throw EngineError(std::string(ClassName) + ": wrong BarcodeType");
    std::string callerText = callerText_;
    // For digits-only symbologies both texts are trimmed, and text_ keeps the trimmed form for
    // later calls.
    if (kBarcodeDescriptions[static_cast<std::size_t>(typ_)].Num) {
        text_ = std::string(text::trimBlanksAndControls(text_));
        callerText = std::string(text::trimBlanksAndControls(callerText));
        if (!isDigitsOnly(text_)) throw EngineError("Barcode must be numeric");
    }

    const RatioRange range = ratioRangeOf(typ_);
    // Clamps through SetRatio, so the new ratio is kept and OnChange fires when it moved.
    if (range.clamped) SetRatio(std::clamp(ratio_, range.low, range.high));
    // Stored with the encoding, because Width and DrawBarcode read these widths right after
    // calling it.
    widths_ = elementWidths();

    barcode::SymbolInput input{text_, callerText, checksum_, CheckSumMethod};
    return encodeSymbology(typ_, input);
}

// Each call encodes the text again.
std::int32_t TrgBarcode::Width() { return totalWidth(EncodeModules(), widths_); }

void TrgBarcode::SetWidth(std::int32_t width) {
    const std::int32_t current = Width();
    // Scales Modul by target over current, truncating: Modul 2, current 95 and target 190 give 4.
    // A current width of 0 leaves Modul unchanged, and SetModul drops results outside 1 to 49.
    if (current > 0) SetModul(modul_ * width / current);
}

void TrgBarcode::DrawBarcode(canvas::Canvas& canvas) {
    const SavedCanvasState saved(canvas);
    const std::string modules = EncodeModules();
    // Draws directly in canvas units with the stored position and widths.
    drawModules(canvas, modules, Placement{widths_, left_, top_, height_, angle_}, Color, ColorBar);
}

void TrgBarcode::DrawBarcode(canvas::Canvas& canvas, double scale) {
    const SavedCanvasState saved(canvas);
    const std::string modules = EncodeModules();
    // Every width a whole multiple of the narrow one where it is one in canvas units, so the
    // proportions a reader measures are exact at any resolution.
    Placement placement{{},
                        roundHalfEven(left_ * scale),
                        roundHalfEven(top_ * scale),
                        roundHalfEven(height_ * scale),
                        angle_};
    // The narrow width is at least one canvas unit. With widths {2, 5, 7, 10} at scale 1.5, the
    // narrow is 3 and the others become 8 (from 7.5), 10 (from 10.5) and 15.
    const std::int32_t narrow = std::max(1, roundHalfEven(widths_[0] * scale));
    for (std::size_t i = 0; i < widths_.size(); ++i)
        placement.widths[i] = roundHalfEven(double(narrow) * widths_[i] / widths_[0]);
    drawModules(canvas, modules, placement, Color, ColorBar);
}

}  // namespace orvane
