// Fonts.h: how face names are found among the installed fonts, and how the characters of
// symbol faces are drawn.
//
// Faces are looked up through fontconfig with the project's substitutions
// (resources/fonts.conf): Arial, Times New Roman and Courier New resolve to the
// metric-compatible Liberation Sans, Serif and Mono; a face that is not installed falls back
// to the default sans-serif face.
//
// Symbol faces: reports name pictographs by their code in a symbol face ("Wingdings" code FC
// is a check mark, FB a cross, 6F an empty box). Those faces are not installed here, so every
// canvas draws and measures such a text with the Unicode character of the same picture, which
// the installed fonts carry. A code may arrive as the character of that code (U+00FC, as a
// single-byte code page passes the byte through) or in the private range the platform's
// symbol fonts use (U+F0FC). Codes without a known picture, and text in other faces, are drawn
// as they are. Recordings keep the codes as they were written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::canvas {

// The family that text in `faceName` with the given style bits (DrawingTools.h) is drawn with.
std::string resolveFontFamily(std::string_view faceName, std::uint16_t style = 0);

// True for the symbol faces whose codes are drawn as Unicode pictures ("Wingdings", in any
// letter case).
bool isSymbolFace(std::string_view faceName);

// The character drawn for `codePoint` in `faceName`: its picture for a known code of a symbol
// face, otherwise `codePoint` itself.
char32_t symbolFaceCharacter(std::string_view faceName, char32_t codePoint);

}  // namespace orvane::canvas
