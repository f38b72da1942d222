// DrawingTools.h: the pen, brush and font a canvas draws with, and the metrics of a font.
//
// These are plain values: a canvas keeps a copy of each (Canvas::setPen and friends) and uses
// it for every following call until it is changed. Their defaults are those of a fresh canvas.
//
// Not here: the canvas itself (Canvas.h), how a face name is found among the installed fonts
// (Fonts.h).
#pragma once

#include "platform/canvas/Color.h"

#include <cstdint>
#include <string>

namespace orvane::canvas {

// Pen styles, numbered as the engine stores them (0 solid ... 4 dash-dot-dot); Clear draws
// nothing. Every style but Solid is drawn 1 pixel wide whatever the pen's width, as on the
// platform the engine was designed for; the engine draws wide dashed frames as parallel lines.
enum class PenStyle : std::uint8_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Clear = 5
};

struct Pen {
    Color color = kColorBlack;
    std::int32_t width = 1;  // pixels; 0 and 1 both draw 1 pixel wide
    PenStyle style = PenStyle::Solid;

    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid = 0, Clear = 1 };

// Fills the inside of closed figures. A clear brush, or one of colour kColorNone, fills nothing.
struct Brush {
    Color color = kColorWhite;
    BrushStyle style = BrushStyle::Solid;

    friend bool operator==(const Brush&, const Brush&) = default;
};

// Font style bits, as the engine's stored formats keep them.
inline constexpr std::uint16_t kFontItalic = 1;
inline constexpr std::uint16_t kFontBold = 2;
inline constexpr std::uint16_t kFontUnderline = 4;
inline constexpr std::uint16_t kFontStrikeOut = 8;

// The platform's default character set (the engine's fonts carry 1).
inline constexpr std::uint8_t kDefaultCharset = 1;

// A font. Its size on the canvas comes from `height` when that is not 0, otherwise from
// `size` in points at the canvas's resolution (Canvas::dpiY()):
//   height < 0: the character (em) height is -height pixels (how the engine asks for fonts:
//               -round(size x 96 / 72) on its 96-dpi pages, see pixelHeightForPoints);
//   height > 0: the cell height (ascent + descent) is height pixels;
//   height = 0: the character height is round(size x dpiY / 72) pixels.
// Text is written along `angle`, in tenths of a degree counter-clockwise (900 runs upward).
struct Font {
    std::string name = "Arial";
    std::int32_t height = 0;
    std::int32_t size = 10;     // points; used when height is 0
    std::uint16_t style = 0;    // kFont* bits
    Color color = kColorBlack;  // colour of the text; kColorNone writes nothing
    std::uint8_t charset = kDefaultCharset;
    std::int32_t angle = 0;  // tenths of a degree, counter-clockwise

    friend bool operator==(const Font&, const Font&) = default;
};

// The character height, as a negative Font::height, that the engine gives a font of `points`
// points on its 96-dpi pages: -round(points x 96 / 72), halves rounded to the even neighbour.
std::int32_t pixelHeightForPoints(double points);

// Vertical metrics of the canvas's current font, in canvas pixels.
struct FontMetrics {
    std::int32_t ascent = 0;            // from the top of the cell to the baseline
    std::int32_t descent = 0;           // from the baseline to the bottom of the cell
    std::int32_t height = 0;            // ascent + descent: the cell height, one line of text
    std::int32_t internalLeading = 0;   // height minus the character (em) height
    std::int32_t externalLeading = 0;   // extra space the font suggests between lines
    std::int32_t averageCharWidth = 0;  // width of an average lower-case letter
    // The character (em) height the font is drawn at on this canvas: -Font::height for a
    // negative height, round(size x dpiY / 72) for a font given in points. This is "the
    // font's pixel height" line steps are made of, also on a printer where fonts keep their
    // point size.
    std::int32_t characterHeight = 0;

    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

// What text output and the gaps of dashed lines do to the pixels behind them: Transparent
// leaves them; Opaque paints the text's cell (and the gaps) in the brush colour, unless the
// brush is clear. A fresh canvas is Opaque.
enum class BackgroundMode : std::uint8_t { Transparent = 1, Opaque = 2 };

// How a polygon that crosses itself is filled: Alternate fills every other area (the default),
// Winding fills every area the outline goes round.
enum class PolygonFillMode : std::uint8_t { Alternate = 1, Winding = 2 };

}  // namespace orvane::canvas
