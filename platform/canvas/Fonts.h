// Fonts.h: how face names are found among the installed fonts.
//
// Faces are looked up through fontconfig with the project's substitutions
// (resources/fonts.conf): Arial, Times New Roman and Courier New resolve to the
// metric-compatible Liberation Sans, Serif and Mono; a face that is not installed falls back
// to the default sans-serif face.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::canvas {

// The family that text in `faceName` with the given style bits (DrawingTools.h) is drawn with.
std::string resolveFontFamily(std::string_view faceName, std::uint16_t style = 0);

} // namespace orvane::canvas
