// Utf8.cpp: decoding, encoding and code-point arithmetic on UTF-8 text, and conversion to and
// from UTF-16. The well-formedness rules are those of Unicode's table of well-formed byte
// sequences: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
#include "platform/text/Utf8.h"

#include <algorithm>

namespace orvane::text {

namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

bool isSurrogate(char32_t codePoint) noexcept { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

// Length 1 rather than the announced sequence length, so the bytes after a bad lead byte are
// decoded again on their own (a stray continuation byte among them is then invalid as well).
constexpr DecodedCodePoint kInvalidByte{kReplacementCharacter, 1, false};

}  // namespace

// Picks the sequence length and the payload bits from the lead byte, narrows the allowed range of
// the second byte for the few lead bytes that need it, then folds in six bits per continuation
// byte. Any failure gives kInvalidByte, so callers advance one byte and go on.
DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t offset) noexcept {
    // The end value has length 0, so every loop below checks offset < size before decoding, or it
    // would never advance.
    if (offset >= text.size()) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + offset;
    const std::size_t available = text.size() - offset;
    const unsigned char lead = bytes[0];

    if (lead < 0x80) return {lead, 1, true};

    std::size_t length;
    char32_t codePoint;
    // Bounds of the second byte, which rule out overlong forms, surrogates and values above
    // U+10FFFF in one place.
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    // C0 and C1 are left out because any two-byte form they start encodes a value below 0x80,
    // which is overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 80 80 would spell U+0000 in three bytes; requiring A0 or more keeps the value at
        // U+0800 or above (E0 A0 80 is U+0800).
        if (lead == 0xE0) secondMin = 0xA0;
        // ED A0 80 would decode to U+D800, a surrogate; capping the second byte at 9F stops at
        // U+D7FF.
        if (lead == 0xED) secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        // As with E0: F0 90 80 80 is U+10000, the smallest value that needs four bytes.
        if (lead == 0xF0) secondMin = 0x90;
        // F4 90 80 80 would be 0x110000, past kMaxCodePoint; capping at 8F ends at U+10FFFF.
        if (lead == 0xF4) secondMax = 0x8F;
    } else {
        return kInvalidByte;  // continuation byte, C0/C1 (always overlong) or F5-FF
    }

    // A sequence cut off by the end of the text counts as one invalid lead byte; its remaining
    // bytes are then decoded one by one.
    if (available < length) return kInvalidByte;
    if (bytes[1] < secondMin || bytes[1] > secondMax) return kInvalidByte;
    // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i])) return kInvalidByte;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    return {codePoint, length, true};
}

void appendCodePoint(std::string& out, char32_t codePoint) {
    // Substituting before the range checks means the four-byte branch only ever sees values up to
    // U+10FFFF.
    if (codePoint > kMaxCodePoint || isSurrogate(codePoint)) codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // Example: U+00E9 gives 0xC0 | 0x03 = C3 and 0x80 | 0x29 = A9.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string encodeCodePoint(char32_t codePoint) {
    std::string out;
    appendCodePoint(out, codePoint);
    return out;
}

bool isValidUtf8(std::string_view text) noexcept {
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedCodePoint decoded = decodeCodePoint(text, offset);
        if (!decoded.valid) return false;
        offset += decoded.length;
    }
    return true;
}

// Valid sequences are copied byte for byte; each invalid byte grows to the three bytes of U+FFFD,
// so the reserve is only a first guess.
std::string replaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedCodePoint decoded = decodeCodePoint(text, offset);
        if (decoded.valid) out.append(text.substr(offset, decoded.length));
        else appendCodePoint(out, kReplacementCharacter);
        offset += decoded.length;
    }
    return out;
}

std::size_t codePointCount(std::string_view text) noexcept {
    std::size_t count = 0;
    // Each step advances at least one byte, because an invalid byte has length 1, so the count
    // matches what decodeCodePoint reports.
    for (std::size_t offset = 0; offset < text.size(); ++count)
        offset += decodeCodePoint(text, offset).length;
    return count;
}

std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index) noexcept {
    std::size_t offset = 0;
    // Stops at text.size() when index runs past the last code point, which is how out-of-range
    // indexes clamp.
    for (std::size_t i = 0; i < index && offset < text.size(); ++i)
        offset += decodeCodePoint(text, offset).length;
    return offset;
}

// A byte inside a sequence maps to the code point of that sequence: in "aé" (61 C3 A9) byte 2
// gives index 1.
std::size_t codePointIndexOfByte(std::string_view text, std::size_t byteOffset) noexcept {
    std::size_t index = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t next = offset + decodeCodePoint(text, offset).length;
        if (byteOffset < next) return index;
        offset = next;
        ++index;
    }
    return index;
}

std::string_view codePointSubstrView(std::string_view text, std::size_t start,
                                     std::size_t count) noexcept {
    // Both offsets are found by walking, so an oversized start gives an empty view and kToEnd
    // keeps the rest of the text.
    const std::size_t begin = byteOffsetOfCodePoint(text, start);
    const std::string_view rest = text.substr(begin);
    return rest.substr(0, byteOffsetOfCodePoint(rest, count));
}

std::string codePointSubstr(std::string_view text, std::size_t start, std::size_t count) {
    return std::string(codePointSubstrView(text, start, count));
}

std::string_view truncateToCodePointsView(std::string_view text,
                                          std::size_t maxCodePoints) noexcept {
    return text.substr(0, byteOffsetOfCodePoint(text, maxCodePoints));
}

std::string truncateToCodePoints(std::string_view text, std::size_t maxCodePoints) {
    return std::string(truncateToCodePointsView(text, maxCodePoints));
}

std::string_view withoutIncompleteTail(std::string_view text) noexcept {
    // A sequence is at most 4 bytes long, so only a lead byte among the last 3 can start one
    // that the end cuts short; a well-formed sequence there decodes to its full length.
    const std::size_t firstCandidate = text.size() > 3 ? text.size() - 3 : 0;
    // If all of the last three bytes are continuation bytes, the loop ends without a cut and the
    // text is kept.
    for (std::size_t offset = text.size(); offset > firstCandidate; --offset) {
        const auto byte = static_cast<unsigned char>(text[offset - 1]);
        if ((byte & 0xC0) == 0x80) continue;              // a continuation byte: look further back
        // Only the length the lead byte announces is checked here, not whether the sequence is
        // well formed.
        const std::size_t announced = byte >= 0xF5   ? 1  // never a lead byte
                                      : byte >= 0xF0 ? 4
                                      : byte >= 0xE0 ? 3
                                      : byte >= 0xC2 ? 2
                                                     : 1;
        // Example: "ab" + E2 82 (size 4): 82 is skipped, E2 announces 3 but only 2 bytes remain,
        // so "ab" is returned.
        if (announced > text.size() - (offset - 1)) return text.substr(0, offset - 1);
        // The last lead byte found decides; ASCII or a sequence with all its bytes keeps the whole
        // text.
        break;
    }
    return text;
}

std::size_t findCodePoints(std::string_view text, std::string_view needle,
                           std::size_t from) noexcept {
    // Walk the code-point boundaries of `text` and let std::string_view::find skip ahead to
    // candidate byte positions; a candidate counts only if it starts and ends on a boundary
    // (with invalid bytes about, a byte match may begin or end inside a sequence).
    std::size_t index = 0;
    std::size_t offset = 0;
    while (index < from) {
        // A `from` past the last code point finds nothing; a `from` equal to the count ends with
        // offset at the end, so an empty needle is still found there.
        if (offset >= text.size()) return kNotFound;
        offset += decodeCodePoint(text, offset).length;
        ++index;
    }
    if (needle.empty()) return index;

    std::size_t searchFrom = offset;
    while (true) {
        const std::size_t candidate = text.find(needle, searchFrom);
        if (candidate == std::string_view::npos) return kNotFound;
        // Walking boundaries can step over the candidate when it lies inside a sequence, so offset
        // == candidate is tested next.
        while (offset < candidate) {
            offset += decodeCodePoint(text, offset).length;
            ++index;
        }
        if (offset == candidate) {
            const std::size_t matchEnd = candidate + needle.size();
            std::size_t end = offset;
            while (end < matchEnd) end += decodeCodePoint(text, end).length;
            if (end == matchEnd) return index;
        }
        // The candidate began inside a code point, or ended inside one: look again from the
        // next byte after it.
        searchFrom = candidate + 1;
    }
}

CodePointIterator::CodePointIterator(std::string_view text, std::size_t byteOffset) noexcept
    : text_(text), offset_(std::min(byteOffset, text.size())) {
    current_ = decodeCodePoint(text_, offset_);
}

CodePointIterator& CodePointIterator::operator++() noexcept {
    // At the end current_.length is 0, so incrementing there leaves the iterator in place.
    offset_ += current_.length;
    current_ = decodeCodePoint(text_, offset_);
    return *this;
}

CodePointIterator CodePointIterator::operator++(int) noexcept {
    CodePointIterator before = *this;
    ++*this;
    return before;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // A code point never needs more UTF-16 units than UTF-8 bytes, so this reserve is enough.
    out.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const DecodedCodePoint decoded = decodeCodePoint(utf8, offset);
        offset += decoded.length;
        const char32_t codePoint = decoded.codePoint;  // U+FFFD for an invalid byte
        if (codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            // Example: U+1F600 gives value 0xF600, so D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
            const char32_t value = codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        }
    }
    return out;
}

DecodedUtf16CodePoint decodeUtf16CodePoint(std::u16string_view text, std::size_t offset) noexcept {
    if (offset >= text.size()) return {};
    const char16_t unit = text[offset];
    const bool isLeading = unit >= 0xD800 && unit <= 0xDBFF;
    const bool isTrailing = unit >= 0xDC00 && unit <= 0xDFFF;
    // A leading surrogate joins only with a trailing one right after it; otherwise it falls
    // through as a lone unit.
    if (isLeading && offset + 1 < text.size()) {
        const char16_t next = text[offset + 1];
        if (next >= 0xDC00 && next <= 0xDFFF)
            return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00), 2,
                    true};
    }
    // A lone surrogate comes back as itself with length 1, so the caller skips just that unit.
    return {unit, 1, !isLeading && !isTrailing};
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A guess of 1.5 bytes per unit; the string grows if the text needs more.
    out.reserve(utf16.size() * 3 / 2);
    for (std::size_t i = 0; i < utf16.size();) {
        const DecodedUtf16CodePoint decoded = decodeUtf16CodePoint(utf16, i);
        appendCodePoint(out, decoded.valid ? decoded.codePoint : kReplacementCharacter);
        i += decoded.length;
    }
    return out;
}

}  // namespace orvane::text
