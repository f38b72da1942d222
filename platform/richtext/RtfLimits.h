// RtfLimits.h: the bounds the RTF reader keeps, so that a damaged or hostile text gives an
// RtfError instead of exhausting memory or time. The rich text of a report is a few pages at
// most; the limits leave room for pictures kept inside the text (which the reader skips).
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::richtext {

// Largest RTF text the reader accepts, in bytes.
inline constexpr std::size_t kMaxRtfBytes = 16u * 1024u * 1024u;
// Deepest nesting of groups the reader follows.
inline constexpr std::size_t kMaxGroupDepth = 256;
// Most entries of the font table, of the colour table and of the list tables.
inline constexpr std::size_t kMaxFonts = 4096;
inline constexpr std::size_t kMaxColours = 4096;
inline constexpr std::size_t kMaxLists = 4096;
// Most paragraphs (table cells included) and text runs of one different format each.
inline constexpr std::size_t kMaxParagraphs = 100'000;
inline constexpr std::size_t kMaxRuns = 500'000;
// Most columns of a table (cells past the last column join it) and cells of one table.
inline constexpr std::size_t kMaxTableColumns = 64;
inline constexpr std::size_t kMaxTableCells = 100'000;
// Numeric parameters of control words are clamped to this range: RTF writers use 32-bit
// values (\binN, \cellxN), and anything larger is damage.
inline constexpr std::int64_t kMaxParameter = 2'147'483'647;
inline constexpr std::int64_t kMinParameter = -2'147'483'647;
// Longest control word name the lexer keeps; longer names are read to their end and ignored.
inline constexpr std::size_t kMaxControlWordLength = 32;

}  // namespace orvane::richtext
