// Utf8.h: code-point helpers for the engine's UTF-8 strings, and UTF-8 <-> UTF-16 conversion.
//
// Engine strings are std::string holding UTF-8. Every character operation of the engine
// (length, copy, position, wrapping, text-export columns) counts code points, never bytes, and
// must never split a code point; the helpers here are the one place that knows how.
//
// Invalid bytes: text read from old files or typed by users may hold bytes that are not
// well-formed UTF-8 (stray continuation bytes, truncated or overlong sequences, encoded
// surrogates, values above U+10FFFF). Every helper here treats each such byte as one code point
// of its own: it is counted, copied and kept as it stands, so nothing is lost and nothing
// crashes. Only conversions to another encoding (UTF-16 here) replace it, by U+FFFD.
//
// Indexes are 0-based, as in std::string::substr; out-of-range positions and lengths clamp
// and never throw. The engine's 1-based text functions are built on top of these.
//
// Not here: case mapping (CaseMapping.h), legacy code pages (CodePage.h).
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace orvane::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
inline constexpr std::size_t kNotFound = std::string_view::npos;  // result of findCodePoints
inline constexpr std::size_t kToEnd = std::string_view::npos;     // count: up to the end

// One code point as decoded from UTF-8 text.
struct DecodedCodePoint {
    char32_t codePoint = 0;  // the scalar value; kReplacementCharacter for an invalid byte
    std::size_t length = 0;  // bytes it occupies (1 to 4; 1 for an invalid byte; 0 at the end)
    bool valid = false;      // false for an invalid byte (and at the end of the text)
};

// Decodes the code point starting at byte `offset`. At or past the end gives {0, 0, false}.
// A byte that does not start a complete, well-formed sequence gives
// {kReplacementCharacter, 1, false}: the next code point starts at the following byte.
DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t offset) noexcept;

// Appends the UTF-8 form of `codePoint`. Surrogates (U+D800-U+DFFF) and values above
// U+10FFFF cannot be encoded and append U+FFFD instead.
void appendCodePoint(std::string& out, char32_t codePoint);
std::string encodeCodePoint(char32_t codePoint);

// True when the whole text is well-formed UTF-8 (no invalid byte in the sense above).
bool isValidUtf8(std::string_view text) noexcept;

// The text with every invalid byte replaced by U+FFFD; valid text comes back unchanged.
std::string replaceInvalidUtf8(std::string_view text);

// Number of code points (each invalid byte counts as one).
std::size_t codePointCount(std::string_view text) noexcept;

// Byte offset where code point `index` starts; text.size() when index >= codePointCount(text).
std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index) noexcept;

// Code-point index of the code point that contains byte `byteOffset` (a byte in the middle of
// a sequence belongs to the code point the sequence forms); codePointCount(text) at or past
// the end.
std::size_t codePointIndexOfByte(std::string_view text, std::size_t byteOffset) noexcept;

// Up to `count` code points starting at code point `start`, like std::string::substr but in
// code points. A start past the end gives an empty result; a count running past the end stops
// at the end. The view refers into `text`.
std::string_view codePointSubstrView(std::string_view text, std::size_t start,
                                     std::size_t count = kToEnd) noexcept;
std::string codePointSubstr(std::string_view text, std::size_t start, std::size_t count = kToEnd);

// The first `maxCodePoints` code points (the whole text when it is shorter).
std::string_view truncateToCodePointsView(std::string_view text,
                                          std::size_t maxCodePoints) noexcept;
std::string truncateToCodePoints(std::string_view text, std::size_t maxCodePoints);

// The text without a multi-byte sequence that its end cuts short, as a fixed-size buffer cuts a
// character in half; everything else, invalid bytes elsewhere included, is kept as it stands.
std::string_view withoutIncompleteTail(std::string_view text) noexcept;

// Code-point index of the first occurrence of `needle` at or after code point `from`, or
// kNotFound. A match must start and end on code-point boundaries of `text`. As with
// std::string::find, an empty needle is found at `from` when from <= codePointCount(text).
std::size_t findCodePoints(std::string_view text, std::string_view needle,
                           std::size_t from = 0) noexcept;

// Forward iteration over the code points of a text:
//     for (DecodedCodePoint cp : CodePoints(text)) { ... }
// The iterator also tells the byte offset of the current code point.
class CodePointIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = DecodedCodePoint;
    using difference_type = std::ptrdiff_t;
    using pointer = const DecodedCodePoint*;
    using reference = const DecodedCodePoint&;

    CodePointIterator() noexcept = default;
    CodePointIterator(std::string_view text, std::size_t byteOffset) noexcept;

    reference operator*() const noexcept { return current_; }
    pointer operator->() const noexcept { return &current_; }
    CodePointIterator& operator++() noexcept;
    CodePointIterator operator++(int) noexcept;
    std::size_t byteOffset() const noexcept { return offset_; }

    friend bool operator==(const CodePointIterator& a, const CodePointIterator& b) noexcept {
        return a.offset_ == b.offset_;
    }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    DecodedCodePoint current_;
};

class CodePoints {
public:
    explicit CodePoints(std::string_view text) noexcept : text_(text) {}
    CodePointIterator begin() const noexcept { return {text_, 0}; }
    CodePointIterator end() const noexcept { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

// One code point as decoded from UTF-16 text.
struct DecodedUtf16CodePoint {
    char32_t codePoint = 0;  // the scalar value; for a lone surrogate, the surrogate itself
    std::size_t length = 0;  // code units it occupies (2 for a pair, else 1; 0 at the end)
    bool valid = false;      // false for a lone (unpaired) surrogate and at the end of the text
};

// Decodes the code point starting at code unit `offset`: a surrogate pair is joined; a lone
// surrogate stands for itself, one unit long, and is not valid. At or past the end gives
// {0, 0, false}.
DecodedUtf16CodePoint decodeUtf16CodePoint(std::u16string_view text, std::size_t offset) noexcept;

// UTF-8 -> UTF-16. Code points above U+FFFF become surrogate pairs; every invalid byte
// becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// UTF-16 -> UTF-8. Surrogate pairs are joined; a lone (unpaired) surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace orvane::text
