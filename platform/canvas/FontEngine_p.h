// FontEngine_p.h: engine fonts as Qt fonts, and their measurements.
//
// Every canvas measures through here with the same Qt font settings (no hinting, no kerning),
// so advances grow in proportion to the font's pixel size and do not depend on the device:
// the measuring canvas, an image, a printer and a PDF page give one layout. Underline and
// strike-out are drawn by the canvas itself across the measured width, so the Qt font never
// carries them.
#pragma once

#include "platform/canvas/DrawingTools.h"

#include <QFont>
#include <QRawFont>

#include <string>
#include <string_view>
#include <vector>

namespace orvane::canvas {

// Character (em) height in pixels of `font` on a device of `dpiY` pixels per inch (see Font),
// kept between 1 and kMaxFontPixels.
inline constexpr std::int32_t kMaxFontPixels = 10000;
std::int32_t fontEmPixels(const Font& font, std::int32_t dpiY);

// The Qt font that draws `font` with a character height of `emPixels`.
QFont makeQtFont(const Font& font, std::int32_t emPixels);

// Measurements of `font` at a character height of `emPixels`. Text layout asks for the same few
// fonts again and again, so a font's Qt font, its metrics and each character's advance are
// measured once and kept (for a bounded number of fonts; the oldest go when it is reached).
// The returned font stays valid until the next call.
const QFont& cachedQtFont(const Font& font, std::int32_t emPixels);
// The glyph of `c` in the face that draws `font` (cachedRawFont), for drawing text as runs of
// glyphs at the advances of the layout; 0 when that face lacks it, or when the face is not the
// style asked for (Qt would synthesize it): such characters are drawn as text. The raw font
// is valid once a glyph was asked for.
quint32 glyphInFace(const Font& font, std::int32_t emPixels, char32_t c);
const QRawFont& cachedRawFont(const Font& font, std::int32_t emPixels);
std::vector<double> measureAdvances(const Font& font, std::int32_t emPixels,
                                    std::u32string_view text);
FontMetrics measureMetrics(const Font& font, std::int32_t emPixels);
std::string familyInUse(const QFont& font);

}  // namespace orvane::canvas
