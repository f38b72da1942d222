// MemoWrapping.h: how a text object breaks one line of its text into lines of its width, and
// where the syllable word break may hyphenate a word.
//
// A line that ends a paragraph (the last line made from one line of the text, or a line that
// was not wrapped) carries the paragraph mark, the character 1, as its last character. The mark
// is never drawn: it keeps full justification from spreading the line, and its presence tells
// later steps that a text is wrapped already.
//
//     std::vector<std::string> out;
//     WrapLine("aaa bbb", advances, 40, false, hyphenWidth, out);  // "aaa", "bbb\x01"
//
// Widths are whole pixels: the sum of the characters' advances as the measuring canvas gives
// them with the object's font and character spacing (each character measured by itself, so a
// part of a line measures the sum of its characters).
//
// Not here: preparing the canvas and drawing (MemoDrawing.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The paragraph mark.
inline constexpr char kParagraphMark = '\x01';

// Breaks `line` (UTF-8) into lines no wider than `availableWidth` and appends them to `out`.
// `advances` holds one advance per code point of `line`; `hyphenWidth` is the advance of "-".
// With `wordBreak`, a word that overflows is hyphenated at a syllable boundary when one fits.
// A word that cannot be broken is cut at the character that overflows. Line breaks (CR, LF)
// inside the line end paragraphs; line breaks at its end add no empty line.
void WrapLine(std::string_view line, std::span<const std::int32_t> advances,
              std::int32_t availableWidth, bool wordBreak, std::int32_t hyphenWidth,
              std::vector<std::string>& out);

// The positions (1-based, in code points) after which `word` may be hyphenated: for each k from
// 2 to length - 2, a vowel followed by a vowel one or two places on, or a consonant followed by
// a consonant that is no sign and then a vowel. The vowels and signs are those of the Cyrillic
// alphabet (upper-cased first); words of fewer than 4 characters have none.
std::vector<std::size_t> HyphenationPoints(std::u32string_view word);

}  // namespace orvane
