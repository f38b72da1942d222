// TrgShapeView.h: the shape report object: a rectangle, rounded rectangle, ellipse, triangle
// or one of the two diagonals, drawn with the object's frame pen and filled with its fill
// colour (only outlined when the fill is transparent).
//
// ObjectKind 10 (an add-in kind), base name "Shape", class name "TrgShapeView". After the
// common object data it stores Shape as one byte, in the report form and in finished pages
// alike. By name: SHAPE (written from an integer, read as a Byte).
//
// Not here: registration (ShapeObjects.h).
#pragma once

#include "engine/core/model/TrgView.h"

#include <cstdint>

namespace orvane {

inline constexpr std::uint8_t skRectangle = 0;
inline constexpr std::uint8_t skRoundRectangle = 1;
inline constexpr std::uint8_t skEllipse = 2;
inline constexpr std::uint8_t skTriangle = 3;
inline constexpr std::uint8_t skDiagonal1 = 4;  // bottom left to top right
inline constexpr std::uint8_t skDiagonal2 = 5;  // top left to bottom right

class TrgShapeView : public TrgView {
public:
    // Defines the sk* constants in the engine's GlobalConstants.
    TrgShapeView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Shape"; }

    std::uint8_t Shape = skRectangle;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;
    // The frame lines of the object with a transparent background (white in the designer),
    // then the figure. A Shape outside the six draws no figure.
    void Draw(canvas::Canvas& canvas) override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    // Adds nothing: a shape has no "Stretched".
    void BuildPopupMenu(TrgPopupMenu& menu) override;
};

}  // namespace orvane
