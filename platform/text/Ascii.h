// Ascii.h: byte-wise helpers for the engine's own words: keywords, names it compares, numbers
// and settings in text. Only the ASCII letters A-Z and a-z change case, and only the bytes up
// to the space count as blanks; every other byte, a UTF-8 sequence's included, stays as it is,
// whatever the locale. Header-only.
//
// Not here: case mapping and comparison of all of Unicode (CaseMapping.h), code points
// (Utf8.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::text {

// A blank or a control character: any byte up to the space.
constexpr bool isBlankOrControl(char c) noexcept { return static_cast<unsigned char>(c) <= ' '; }

// `text` without blanks and control characters at either end.
constexpr std::string_view trimBlanksAndControls(std::string_view text) noexcept {
    while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// `text` without spaces (' ' alone) at either end.
constexpr std::string_view trimSpaces(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

constexpr char upperAscii(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char lowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}

inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

// Equal when the ASCII letters are taken in either case ("Flags" and "FLAGS").
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

// True when `text` begins with `prefix`, the ASCII letters taken in either case.
constexpr bool startsWithIgnoringAsciiCase(std::string_view text,
                                           std::string_view prefix) noexcept {
    return text.size() >= prefix.size() &&
           equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace orvane::text
