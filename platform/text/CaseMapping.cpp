// CaseMapping.cpp: case mapping through a UTF-8 C locale (or the built-in table), and the
// engine's two linguistic string orderings.
#include "platform/text/CaseMapping.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/text/CaseMapping_p.h"
#include "platform/text/Utf8.h"

namespace orvane::text {

// ---------------------------------------------------------------------------------------------
// Built-in case table

namespace detail {

namespace {

// Runs of case pairs on neighbouring code points: upper case on even code points
// (upperIsEven) or on odd ones.
struct AlternatingRange {
    char32_t first;
    char32_t last;
    bool upperIsEven;
};
constexpr AlternatingRange kAlternatingRanges[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true},  {0x0179, 0x017E, false}, {0x0370, 0x0373, true},
    {0x0376, 0x0377, true},  {0x03D8, 0x03EF, true},  {0x03F7, 0x03F8, false},
    {0x03FA, 0x03FB, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},
};

// Blocks whose lower case lies a fixed distance above the upper case.
struct OffsetRange {
    char32_t firstUpper;
    char32_t lastUpper;
    char32_t distance;
};
constexpr OffsetRange kOffsetRanges[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32},
    {0x0388, 0x038A, 37}, {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32},
    {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80}, {0x0410, 0x042F, 32},
};

struct CasePair {
    char32_t upper;
    char32_t lower;
};
// Pairs that map both ways.
constexpr CasePair kSinglePairs[] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x037F, 0x03F3}, {0x03CF, 0x03D7},
    {0x03F9, 0x03F2}, {0x03FD, 0x037B}, {0x03FE, 0x037C}, {0x03FF, 0x037D}, {0x04C0, 0x04CF},
};
// Lower-case letters whose upper case maps back to another lower-case form (micro sign,
// dotless i, long s, final sigma, Greek symbol variants).
constexpr CasePair kUpperOnly[] = {
    {0x039C, 0x00B5}, {0x0049, 0x0131}, {0x0053, 0x017F}, {0x03A3, 0x03C2},
    {0x0392, 0x03D0}, {0x0398, 0x03D1}, {0x03A6, 0x03D5}, {0x03A0, 0x03D6},
    {0x039A, 0x03F0}, {0x03A1, 0x03F1}, {0x0395, 0x03F5}, {0x0399, 0x0345},
};
// Upper-case letters whose lower case maps back to another upper-case form (capital I with
// dot, capital theta symbol).
constexpr CasePair kLowerOnly[] = {{0x0130, 0x0069}, {0x03F4, 0x03B8}};

}  // namespace

namespace {

bool isInBuiltinTable(char32_t c) { return c <= 0x017F || (c >= 0x0345 && c <= 0x052F); }

}  // namespace

char32_t builtinToUpper(char32_t c) {
    if (!isInBuiltinTable(c)) return c;
    for (const AlternatingRange& range : kAlternatingRanges)
        if (c >= range.first && c <= range.last) {
            const bool isUpper = ((c & 1) == 0) == range.upperIsEven;
            return isUpper ? c : c - 1;
        }
    for (const OffsetRange& range : kOffsetRanges)
        if (c >= range.firstUpper + range.distance && c <= range.lastUpper + range.distance)
            return c - range.distance;
    for (const CasePair& pair : kSinglePairs)
        if (c == pair.lower) return pair.upper;
    for (const CasePair& pair : kUpperOnly)
        if (c == pair.lower) return pair.upper;
    return c;
}

char32_t builtinToLower(char32_t c) {
    if (!isInBuiltinTable(c)) return c;
    for (const AlternatingRange& range : kAlternatingRanges)
        if (c >= range.first && c <= range.last) {
            const bool isUpper = ((c & 1) == 0) == range.upperIsEven;
            return isUpper ? c + 1 : c;
        }
    for (const OffsetRange& range : kOffsetRanges)
        if (c >= range.firstUpper && c <= range.lastUpper) return c + range.distance;
    for (const CasePair& pair : kSinglePairs)
        if (c == pair.upper) return pair.lower;
    for (const CasePair& pair : kLowerOnly)
        if (c == pair.upper) return pair.lower;
    return c;
}

namespace {

// The UTF-8 C locale for towupper_l/towlower_l/iswalpha_l, created once and kept for the life
// of the process; null when none is installed.
locale_t caseLocale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t created = newlocale(LC_CTYPE_MASK, name, nullptr)) return created;
        return locale_t{};
    }();
    return locale;
}

}  // namespace

bool caseMappingUsesLocale() { return caseLocale() != nullptr; }

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Case mapping

char32_t toUpper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c > kMaxCodePoint) return c;
    if (const locale_t locale = detail::caseLocale())
        return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
    return detail::builtinToUpper(c);
}

char32_t toLower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c > kMaxCodePoint) return c;
    if (const locale_t locale = detail::caseLocale())
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
    return detail::builtinToLower(c);
}

char32_t foldCase(char32_t c) { return toLower(toUpper(c)); }

namespace {

template <typename Mapping>
std::string mapText(std::string_view utf8, Mapping mapping) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const DecodedCodePoint decoded = decodeCodePoint(utf8, offset);
        if (decoded.valid) appendCodePoint(out, mapping(decoded.codePoint));
        else out += utf8[offset];  // kept as it stands
        offset += decoded.length;
    }
    return out;
}

}  // namespace

std::string toUpper(std::string_view utf8) {
    return mapText(utf8, [](char32_t c) { return toUpper(c); });
}

std::string toLower(std::string_view utf8) {
    return mapText(utf8, [](char32_t c) { return toLower(c); });
}

std::string foldCase(std::string_view utf8) {
    return mapText(utf8, [](char32_t c) { return foldCase(c); });
}

// ---------------------------------------------------------------------------------------------
// Orderings
//
// Each code point yields one or two collation elements with three weights, compared level by
// level over the whole text: primary (character class, then the base letter), secondary (the
// accent: 0 for a plain letter, else the accented letter itself) and tertiary (case: lower
// before upper). A final level makes the order total: folded code points for
// compareIgnoreCase, the bytes themselves for compareText.

namespace {

struct CollationElement {
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    std::uint32_t tertiary = 0;
};

// Character classes in sorting order, in the top bits of the primary weight.
constexpr std::uint32_t kSymbolClass = 1u << 22;
constexpr std::uint32_t kDigitClass = 2u << 22;
constexpr std::uint32_t kLetterClass = 3u << 22;
// Invalid bytes sort after every character.
constexpr std::uint32_t kInvalidByteClass = 4u << 22;

// Base letters of accented letters and letters that sort as two (folded, lower-case forms).
struct BaseLetters {
    char32_t first;
    char32_t last;
    char32_t base;
    char32_t second;  // 0, or the second letter of a letter that sorts as two ("ß" as "ss")
};
constexpr BaseLetters kBaseLetters[] = {
    {0x00DF, 0x00DF, 's', 's'},  {0x00E0, 0x00E5, 'a', 0},    {0x00E6, 0x00E6, 'a', 'e'},
    {0x00E7, 0x00E7, 'c', 0},    {0x00E8, 0x00EB, 'e', 0},    {0x00EC, 0x00EF, 'i', 0},
    {0x00F1, 0x00F1, 'n', 0},    {0x00F2, 0x00F6, 'o', 0},    {0x00F8, 0x00F8, 'o', 0},
    {0x00F9, 0x00FC, 'u', 0},    {0x00FD, 0x00FD, 'y', 0},    {0x00FF, 0x00FF, 'y', 0},
    {0x0100, 0x0105, 'a', 0},    {0x0106, 0x010D, 'c', 0},    {0x010E, 0x0111, 'd', 0},
    {0x0112, 0x011B, 'e', 0},    {0x011C, 0x0123, 'g', 0},    {0x0124, 0x0127, 'h', 0},
    {0x0128, 0x0131, 'i', 0},    {0x0132, 0x0133, 'i', 'j'},  {0x0134, 0x0135, 'j', 0},
    {0x0136, 0x0137, 'k', 0},    {0x0139, 0x0142, 'l', 0},    {0x0143, 0x0149, 'n', 0},
    {0x014C, 0x0151, 'o', 0},    {0x0152, 0x0153, 'o', 'e'},  {0x0154, 0x0159, 'r', 0},
    {0x015A, 0x0161, 's', 0},    {0x0162, 0x0167, 't', 0},    {0x0168, 0x0173, 'u', 0},
    {0x0174, 0x0175, 'w', 0},    {0x0176, 0x0178, 'y', 0},    {0x0179, 0x017E, 'z', 0},
    {0x017F, 0x017F, 's', 0},    {0x03AC, 0x03AC, 0x03B1, 0}, {0x03AD, 0x03AD, 0x03B5, 0},
    {0x03AE, 0x03AE, 0x03B7, 0}, {0x03AF, 0x03AF, 0x03B9, 0}, {0x0390, 0x0390, 0x03B9, 0},
    {0x03B0, 0x03B0, 0x03C5, 0}, {0x03CA, 0x03CA, 0x03B9, 0}, {0x03CB, 0x03CB, 0x03C5, 0},
    {0x03CC, 0x03CC, 0x03BF, 0}, {0x03CD, 0x03CD, 0x03C5, 0}, {0x03CE, 0x03CE, 0x03C9, 0},
    {0x0450, 0x0451, 0x0435, 0}, {0x0453, 0x0453, 0x0433, 0}, {0x045C, 0x045C, 0x043A, 0},
    {0x045D, 0x045D, 0x0438, 0},
};

const BaseLetters* findBaseLetters(char32_t folded) {
    if (folded < 0xDF || folded > 0x045D) return nullptr;
    for (const BaseLetters& entry : kBaseLetters)
        if (folded >= entry.first && folded <= entry.last) return &entry;
    return nullptr;
}

bool isLetter(char32_t c, char32_t folded) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (const locale_t locale = detail::caseLocale())
        return iswalpha_l(static_cast<wint_t>(c), locale) != 0;
    // Without a locale: letters with case, those of the table above, and the scripts
    // without case from U+2E80 on (CJK and after) are taken as letters.
    return folded != c || toUpper(c) != c || findBaseLetters(folded) || c >= 0x2E80;
}

// Yields the collation elements of a text one by one.
class CollationElements {
public:
    explicit CollationElements(std::string_view text) : text_(text) {}

    bool next(CollationElement& element) {
        if (hasPending_) {
            element = pending_;
            hasPending_ = false;
            return true;
        }
        if (offset_ >= text_.size()) return false;
        const DecodedCodePoint decoded = decodeCodePoint(text_, offset_);
        if (!decoded.valid) {
            element = {kInvalidByteClass | static_cast<unsigned char>(text_[offset_]), 0, 0};
            offset_ += decoded.length;
            return true;
        }
        offset_ += decoded.length;
        const char32_t c = decoded.codePoint;
        const char32_t folded = foldCase(c);
        element.tertiary = toLower(c) != c ? 1 : 0;
        element.secondary = 0;
        if (c >= '0' && c <= '9') {
            element.primary = kDigitClass | (c - '0');
        } else if (isLetter(c, folded)) {
            element.primary = kLetterClass | folded;
            if (const BaseLetters* base = findBaseLetters(folded)) {
                element.primary = kLetterClass | base->base;
                element.secondary = folded;
                if (base->second) {
                    pending_ = {kLetterClass | base->second, folded, element.tertiary};
                    hasPending_ = true;
                }
            }
        } else {
            element.primary = kSymbolClass | c;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    CollationElement pending_;
    bool hasPending_ = false;
};

int sign(std::uint32_t a, std::uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareLevel(std::string_view a, std::string_view b, std::uint32_t CollationElement::*level) {
    CollationElements left(a);
    CollationElements right(b);
    CollationElement x;
    CollationElement y;
    while (true) {
        const bool hasLeft = left.next(x);
        const bool hasRight = right.next(y);
        if (!hasLeft || !hasRight) return hasLeft ? 1 : (hasRight ? -1 : 0);
        if (const int result = sign(x.*level, y.*level)) return result;
    }
}

// Folded code points, invalid bytes after every character.
int compareFolded(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const DecodedCodePoint x = decodeCodePoint(a, i);
        const DecodedCodePoint y = decodeCodePoint(b, j);
        const std::uint32_t keyX =
            x.valid ? foldCase(x.codePoint) : 0x110000u + static_cast<unsigned char>(a[i]);
        const std::uint32_t keyY =
            y.valid ? foldCase(y.codePoint) : 0x110000u + static_cast<unsigned char>(b[j]);
        if (const int result = sign(keyX, keyY)) return result;
        i += x.length;
        j += y.length;
    }
    return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
}

}  // namespace

int compareIgnoreCase(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    if (const int result = compareLevel(a, b, &CollationElement::primary)) return result;
    if (const int result = compareLevel(a, b, &CollationElement::secondary)) return result;
    return compareFolded(a, b);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Code points fold one by one, so up to the first character beyond ASCII the two texts
    // are aligned: two ASCII letters that differ after folding make them differ. Only a text
    // with other characters needs the full comparison.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return compareIgnoreCase(a, b) == 0;
        if (lower(x) != lower(y)) return false;
    }
    if (a.size() == b.size()) return true;
    // One text goes on: only characters beyond ASCII could fold to nothing shorter.
    const std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
    for (const char c : rest)
        if (static_cast<unsigned char>(c) >= 0x80) return compareIgnoreCase(a, b) == 0;
    return false;
}

int compareText(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    if (const int result = compareLevel(a, b, &CollationElement::primary)) return result;
    if (const int result = compareLevel(a, b, &CollationElement::secondary)) return result;
    if (const int result = compareLevel(a, b, &CollationElement::tertiary)) return result;
    const int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace orvane::text
