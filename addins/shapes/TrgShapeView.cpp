// TrgShapeView.cpp: the shape object's field, stored byte and drawing.
#include "addins/shapes/TrgShapeView.h"

#include "addins/shapes/ShapeObjects.h"
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgFields.h"
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <array>

namespace orvane {
namespace {

using canvas::Point;
using canvas::Rect;

// Enumeration values paired by position with the six names in EnumNames, so each name maps to its
// sk* constant: "skRectangle" to 0 up to "skDiagonal2" to 5.
constexpr std::int32_t kShapeValues[] = {0, 1, 2, 3, 4, 5};

// Writes the byte as any integer property is written.
const TrgField kShapeByteRow = {.Name = "Shape", .Member = ORVANE_FIELD(TrgShapeView, Shape)};

// Shape is the one property the shape adds. Get wraps the member as a byte Value. Set does not use
// this enum row: it passes through kShapeByteRow, which has only a name and a member, so an
// assigned value is stored the way a plain integer field is stored.
const TrgField kShapeFields[] = {
    {.Name = "Shape",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgShapeView, Shape),
     .EnumNames = "skRectangle;skRoundRectangle;skEllipse;skTriangle;skDiagonal1;skDiagonal2",
     .EnumValues = kShapeValues,
     .Get = [](TrgObject& object) { return Value::byte(static_cast<TrgShapeView&>(object).Shape); },
     .Set = [](TrgObject& object,
               const Value& value) { SetFieldValue(object, kShapeByteRow, value); }},
};

}  // namespace

// Each new shape object runs DefineShapeConstants again on the engine's global constants. Setting
// ObjectKind in the body overrides any value the base constructor left.
TrgShapeView::TrgShapeView() {
    ObjectKind = kObjectKindAddIn;
    DefineShapeConstants(Engine().GlobalConstants());
}

// The descriptor is built once, on the first call, and shared by all shape objects. It links to
// TrgView's descriptor as the parent, and its factory makes a default TrgShapeView, with Shape set
// to skRectangle.
const TrgViewClass& TrgShapeView::StaticClass() {
    static const TrgViewClass descriptor(
        "TrgShapeView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgShapeView>(); });
    return descriptor;
}

// Built once per process from the base tables plus kShapeFields, then shared by every instance. A
// change to kShapeFields is seen only through this static.
const TrgFieldTables& TrgShapeView::FieldTables() const {
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kShapeFields);
    return tables;
}

// The base properties are defined first, then the shape's own field.
void TrgShapeView::DefineProperties() {
    TrgView::DefineProperties();
    ListFields(*this, kShapeFields);
}

void TrgShapeView::BuildPopupMenu(TrgPopupMenu&) {}

// The byte comes after the common object data, so the read order must mirror SaveToStream. The
// value is not range-checked: a byte above 5 loads as it is, and Draw then draws no figure for it.
void TrgShapeView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    Shape = stream.ReadByte();
}

void TrgShapeView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    stream.WriteByte(Shape);
}

// The steps must stay in this order. Placement comes first, then the design coordinates are saved,
// then ApplyDrawScale turns Left/Top/Width/Height into device values. Drawing follows, and
// RestoreDesignCoords must run last so the stored design values come back.
void TrgShapeView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    WorkLines = Memo;
    // These are kept because ApplyDrawScale overwrites the members. The right and bottom edges
    // below are recomputed from these saved values.
    const std::int32_t designLeft = Left;
    const std::int32_t designTop = Top;
    const std::int32_t designWidth = Width;
    const std::int32_t designHeight = Height;
    ApplyDrawScale();

    // The box behind the figure: nothing when printing, white in the designer.
    const std::uint32_t fill = FillColor;
    // FillColor is cleared only while the box is filled and framed, then restored. This keeps the
    // stored property unchanged and leaves the real fill for the figure's brush.
    FillColor = kNoColor;
    PaintFill();
    PaintFrame();
    FillColor = fill;

    canvas.setPen(canvas::Pen{FrameColor, RoundToInt(FrameWidth), canvas::PenStyle::Solid});
    canvas.setBackgroundMode(canvas::BackgroundMode::Opaque);
    // With no fill colour the brush is Clear, so the figure is only outlined. Otherwise it is
    // filled with the restored fill colour.
    canvas.setBrush(fill == kNoColor ? canvas::Brush{canvas::kColorWhite, canvas::BrushStyle::Clear}
                                     : canvas::Brush{fill, canvas::BrushStyle::Solid});
    // The right and bottom edges from the unscaled values, as the frame has them.
    const std::int32_t x = Left;
    const std::int32_t y = Top;
    // The edge is computed from the scaled design edge, not from scaled Left plus scaled Width.
    // For example, designLeft 10, designWidth 15, DrawScaleX 1.2 and DrawOffsetX 5 give round(25 ×
    // 1.2 + 5) = 35.
    const std::int32_t r =
        RoundToInt((static_cast<double>(designLeft) + designWidth) * DrawScaleX + DrawOffsetX);
    const std::int32_t b =
        RoundToInt((static_cast<double>(designTop) + designHeight) * DrawScaleY + DrawOffsetY);
    // The box ends one past r and b. AddSaturated keeps it from wrapping when r or b is already at
    // the int32 maximum.
    const Rect box{x, y, AddSaturated(r, 1), AddSaturated(b, 1)};
    // The corner uses the scaled Width and Height: a 40 × 20 box gives a corner of 20 / 4 = 5.
    const std::int32_t corner = std::min(Width, Height) / 4;
    switch (Shape) {
    case skRectangle: canvas.drawRectangle(box); break;
    case skRoundRectangle: canvas.drawRoundRect(box, corner, corner); break;
    case skEllipse: canvas.drawEllipse(box); break;
    // The base runs along the bottom from r to x, and the apex sits on the top edge at the
    // horizontal middle. The difference is taken in 64 bits, then saturated. For example, x = 10
    // and r = 31 put the apex at 10 + 21 / 2 = 20.
    case skTriangle: {
        const std::array<Point, 3> points{Point{r, b}, Point{x, b},
                                          Point{Saturate(x + (std::int64_t{r} - x) / 2), y}};
        canvas.drawPolygon(points);
        break;
    }
    // The diagonals run between the corners r and b themselves, not the one-past box edges.
    case skDiagonal1: canvas.drawLine({x, b}, {r, y}); break;
    case skDiagonal2: canvas.drawLine({x, y}, {r, b}); break;
    // Any other Shape value draws nothing here, but the frame has already been painted.
    default: break;
    }
    RestoreDesignCoords();
}

}  // namespace orvane
