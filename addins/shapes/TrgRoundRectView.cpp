// TrgRoundRectView.cpp: the rounded rectangle object's fields, stored record, and the body,
// shadow and gradient it draws behind its text.
#include "addins/shapes/TrgRoundRectView.h"

#include "addins/shapes/GradientFill.h"
#include "addins/shapes/ShapeObjects.h"
#include "addins/shapes/TrgRoundRectForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/core/model/TrgFields.h"
#include "platform/canvas/Canvas.h"

#include <QApplication>

#include <bit>

namespace orvane {
namespace {

using canvas::Rect;
using detail::PropBoolean;
using detail::PropInteger;

// Four bytes of ShadowColor, four of ShadowWidth, one each of AllSidesFramed and RoundRect, then
// four of RoundSize: 14 in all.
constexpr std::size_t kRecordSize = 14;
constexpr std::uint16_t kAllFrameLines = kFrameRight | kFrameBottom | kFrameLeft | kFrameTop;

// The field lambdas receive only a TrgObject, so each casts through this helper.
TrgRoundRectView& roundRect(TrgObject& object) { return static_cast<TrgRoundRectView&>(object); }

// Listed in the same order as the Style row's EnumNames.
constexpr std::int32_t kStyleValues[] = {gsVertical,  gsHorizontal,  gsElliptic,
                                         gsRectangle, gsHorizCenter, gsVertCenter};

// AllSidesFramed is stored only, never listed. Gradient, Style, BeginColor and EndColor have no
// member of their own; they read and write other fields through Get and Set.
const TrgField kRoundRectFields[] = {
    {.Name = "ShadowColor",
     .Uses = kFieldAll,
     .PropType = kPropColor,
     .Member = ORVANE_FIELD(TrgRoundRectView, ShadowColor)},
    {.Name = "ShadowWidth",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgRoundRectView, ShadowWidth)},
    {.Name = "AllSidesFramed",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgRoundRectView, AllSidesFramed)},
    {.Name = "RoundRect",
     .Uses = kFieldAll,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgRoundRectView, RoundRect),
     .Access = TrgFieldAccess::Boolean},
    {.Name = "RoundSize",
     .Uses = kFieldAll,
     .PropType = kPropInteger,
     .Member = ORVANE_FIELD(TrgRoundRectView, RoundSize)},
    {.Name = "Gradient",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropBoolean,
     .Get = [](TrgObject& object) { return Value::boolean(roundRect(object).IsGradient()); },
     .Set =
         [](TrgObject& object, const Value& value) {
             TrgRoundRectView& view = roundRect(object);
             // Turning gradient on sets the gradient width marker and gsHorizontal as the style.
             // Turning it off sets a shadow of 10 and leaves RoundSize as it was, so the old style
             // number becomes the corner size.
             if (PropBoolean(value)) {
                 view.ShadowWidth = kGradientMode;
                 view.RoundSize = gsHorizontal;
             } else {
                 view.ShadowWidth = 10;
             }
         }},
    {.Name = "Style",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropEnum,
     .EnumNames = "gsVertical;gsHorizontal;gsElliptic;gsRectangle;gsHorizCenter;gsVertCenter",
     .EnumValues = kStyleValues,
     .Get =
         [](TrgObject& object) {
             const TrgRoundRectView& view = roundRect(object);
             // Outside gradient mode, Style reads as the byte 0, whatever RoundSize holds.
             return view.IsGradient() ? Value::integer(view.RoundSize) : Value::byte(0);
         },
     .Set = [](TrgObject& object,
               const Value& value) { roundRect(object).RoundSize = PropInteger(value); }},
    // The gradient begins with the fill colour and ends with the shadow colour.
    {.Name = "BeginColor",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropColor,
     .Get =
         [](TrgObject& object) {
             // bit_cast keeps all 32 bits, so a colour with the top bit set reads as a negative
             // integer. The static_cast in Set turns it back unchanged.
             return Value::integer(std::bit_cast<std::int32_t>(roundRect(object).FillColor));
         },
     .Set =
         [](TrgObject& object, const Value& value) {
             roundRect(object).FillColor = static_cast<std::uint32_t>(PropInteger(value));
         }},
    {.Name = "EndColor",
     .Uses = kFieldListed | kFieldByName,
     .PropType = kPropColor,
     .Get =
         [](TrgObject& object) {
             return Value::integer(std::bit_cast<std::int32_t>(roundRect(object).ShadowColor));
         },
     .Set =
         [](TrgObject& object, const Value& value) {
             roundRect(object).ShadowColor = static_cast<std::uint32_t>(PropInteger(value));
         }},
};

// Writes the four bytes low byte first. For example, 0x00808080 becomes 80 80 80 00.
void appendI32(std::string& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Reads four bytes starting at `at`, low byte first, as appendI32 wrote them. The caller must
// supply at least at + 4 bytes.
std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

TrgRoundRectView::TrgRoundRectView() {
    ObjectKind = kObjectKindAddIn;
    // 255 sets every frame bit, the four frame lines included.
    FrameTyp = 255;
    DefineRoundRectConstants(Engine().GlobalConstants());
}

const TrgViewClass& TrgRoundRectView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgRoundRectView", &TrgMemoView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgRoundRectView>(); });
    return descriptor;
}

const TrgFieldTables& TrgRoundRectView::FieldTables() const {
    static const TrgFieldTables tables =
        WithOwnFields(TrgMemoView::FieldTables(), kRoundRectFields);
    return tables;
}

void TrgRoundRectView::DefineProperties() {
    TrgMemoView::DefineProperties();
    ListFields(*this, kRoundRectFields);
}

void TrgRoundRectView::LoadFromStream(TrgStreamReader& stream) {
    TrgMemoView::LoadFromStream(stream);
    // Fields are read at offsets 0, 4, 8, 9 and 10, the same order SaveToStream writes them.
    const std::string record = stream.ReadBytes(kRecordSize);
    ShadowColor = readU32(record, 0);
    ShadowWidth = static_cast<std::int32_t>(readU32(record, 4));
    // Any non-zero byte reads as true.
    AllSidesFramed = record[8] != 0;
    RoundRect = record[9] != 0;
    RoundSize = static_cast<std::int32_t>(readU32(record, 10));
}

void TrgRoundRectView::SaveToStream(TrgStreamWriter& stream) {
    TrgMemoView::SaveToStream(stream);
    std::string record;
    appendI32(record, static_cast<std::int32_t>(ShadowColor));
    appendI32(record, ShadowWidth);
    record.push_back(static_cast<char>(AllSidesFramed ? 1 : 0));
    record.push_back(static_cast<char>(RoundRect ? 1 : 0));
    appendI32(record, RoundSize);
    stream.WriteBytes(record);
}

void TrgRoundRectView::ApplyDrawScale() {
    // The gaps are saved before the base step runs, so RestoreDesignCoords can undo the growth
    // added below.
    savedGapX_ = GapX;
    savedGapY_ = GapY;
    TrgMemoView::ApplyDrawScale();
    if (!IsGradient()) {
        // Outside gradient mode the text avoids the shadow strip. For example, a right edge of 200
        // with ShadowWidth 6 becomes 194. The 64-bit negation keeps even the most negative width
        // in range.
        TextRect.right = AddSaturated(TextRect.right, -std::int64_t{ShadowWidth});
        TextRect.bottom = AddSaturated(TextRect.bottom, -std::int64_t{ShadowWidth});
    }
    // The gaps grow in gradient mode too, where RoundSize is a style number. Styles 0–3 add
    // nothing and styles 4–5 add 1; a corner of 10 adds 2.
    GapX = AddSaturated(GapX, RoundSize / 4);
    GapY = AddSaturated(GapY, RoundSize / 4);
}

void TrgRoundRectView::RestoreDesignCoords() {
    // The base coordinates come back first, then the gaps saved in ApplyDrawScale.
    TrgMemoView::RestoreDesignCoords();
    GapX = savedGapX_;
    GapY = savedGapY_;
}

void TrgRoundRectView::PaintFill() {
    // In print mode nothing is filled here; in gradient mode the gradient painted in PaintFrame
    // covers the box.
    if (Engine().PrintMode || IsGradient()) return;
    const Rect textRect = TextRect;
    const std::uint32_t fill = FillColor;
    // For the base fill, TextRect covers the whole box plus one pixel, so the shadow area turns
    // white too. TextRect and FillColor are put back so the text keeps its shadow-reduced
    // rectangle.
    TextRect = Rect{Left, Top, AddSaturated(std::int64_t{Left} + Width, 1),
                    AddSaturated(std::int64_t{Top} + Height, 1)};
    FillColor = kNoColor;  // white in the designer
    TrgMemoView::PaintFill();
    TextRect = textRect;
    FillColor = fill;
}

void TrgRoundRectView::PaintFrame() {
    // Without a canvas, or on the engine's first pass, nothing is drawn.
    if (Canvas == nullptr || Engine().FirstPass) return;
    canvas::Canvas& canvas = *Canvas;
    const std::int32_t x = Left;
    const std::int32_t y = Top;
    const std::int64_t w = Width;
    const std::int64_t h = Height;
    const std::int32_t penWidth = RoundToInt(FrameWidth);
    if (IsGradient()) {
        // A negative style is clamped to 0 in the object itself. Only the low byte is passed on as
        // the style.
        if (RoundSize < 0) RoundSize = 0;
        FillGradient(canvas, {x, y, Width, Height}, static_cast<std::uint8_t>(RoundSize & 0xFF),
                     FillColor, ShadowColor);
        // The frame lines are drawn over the gradient, one for each set bit of FrameTyp.
        canvas.setPen(canvas::Pen{FrameColor, penWidth, canvas::PenStyle::Solid});
        const std::int32_t right = AddSaturated(x, w);
        const std::int32_t bottom = AddSaturated(y, h);
        if (FrameTyp & kFrameRight) canvas.drawLine({right, y}, {right, bottom});
        if (FrameTyp & kFrameLeft) canvas.drawLine({x, y}, {x, bottom});
        if (FrameTyp & kFrameBottom) canvas.drawLine({x, bottom}, {right, bottom});
        if (FrameTyp & kFrameTop) canvas.drawLine({x, y}, {right, y});
        return;
    }
    // Both the shadow and the corner scale with DrawScaleY, on both axes. For example, a width of
    // 6 at scale 1.5 rounds to 9.
    const std::int32_t s = RoundToInt(ShadowWidth * DrawScaleY);
    const std::int32_t r = RoundToInt(RoundSize * DrawScaleY);
    const auto figure = [&](const Rect& rect) {
        if (RoundRect) canvas.drawRoundRect(rect, r, r);
        else canvas.drawRectangle(rect);
    };
    // The shadow is drawn first in ShadowColor, so the body drawn next covers all of it except the
    // offset strip.
    canvas.setPen(canvas::Pen{ShadowColor, penWidth, canvas::PenStyle::Solid});
    canvas.setBrush(canvas::Brush{ShadowColor, canvas::BrushStyle::Solid});
    // With x = 0, w = 100 and s = 6, the shadow spans 6..101 and the body 0..95, so the shadow
    // shows 6 pixels to the right and below.
    figure(Rect{AddSaturated(x, s), AddSaturated(y, s), AddSaturated(x, w + 1),
                AddSaturated(y, h + 1)});
    // Recomputed on every draw, so the stored value follows the last drawing, not the loaded
    // record.
    AllSidesFramed = (FrameTyp & kAllFrameLines) == kAllFrameLines;
    // The body is outlined in the frame colour only when all four frame lines are set; otherwise
    // the outline uses the fill colour.
    canvas.setPen(
        canvas::Pen{AllSidesFramed ? FrameColor : FillColor, penWidth, canvas::PenStyle::Solid});
    canvas.setBrush(canvas::Brush{FillColor == kNoColor ? canvas::kColorWhite : FillColor,
                                  canvas::BrushStyle::Solid});
    figure(Rect{x, y, AddSaturated(x, w - s + 1), AddSaturated(y, h - s + 1)});
}

// The editor opens on the active window. Its result is not used here, because OK has already
// written to the object.
void TrgRoundRectView::ShowEditor() { EditRoundRect(*this, QApplication::activeWindow()); }

}  // namespace orvane
