// CaseMapping.h: upper and lower case of UTF-8 text, and the engine's two string orderings.
//
// Case mapping is one code point to one code point (simple case mapping), so a text keeps its
// length in code points: "ß" stays "ß" in upper case, "ς" becomes "Σ". It covers all of
// Unicode through a UTF-8 C locale created with newlocale (C.UTF-8), and has a built-in table
// for Latin-1, Latin Extended-A, Greek and Cyrillic for systems without one. The process's
// global setlocale is neither used nor changed. Invalid UTF-8 bytes pass through unchanged.
//
// Orderings: the engine sorts and compares names with the platform's two text comparisons.
//  - compareIgnoreCase: case-insensitive, the platform's AnsiCompareText. Equal means equal
//    after case folding ("Straße" == "STRAßE", "ёлка" == "ЁЛКА").
//  - compareText: case-sensitive, the platform's AnsiCompareStr. Equal only for identical
//    text.
// Both order linguistically rather than by code point, and the same way on every machine
// (they do not depend on the installed locales): punctuation and symbols first, then digits,
// then letters; letters alphabetically, an accented letter sorting as its base letter and
// after it only where the texts are otherwise alike ("e" < "é" < "ea" < "f"; Cyrillic "ё" as
// "е", as a dictionary sorts it); "ß", "æ", "œ" and "ĳ" sort as "ss", "ae", "oe" and "ij".
// compareText then puts a lower-case letter before its upper case ("a" < "A" < "b"), as the
// platform does.
//
// Not here: code-point counting and slicing (Utf8.h).
#pragma once

#include <string>
#include <string_view>

namespace orvane::text {

char32_t toUpper(char32_t codePoint);
char32_t toLower(char32_t codePoint);

// Case of a whole text. Invalid UTF-8 bytes are kept as they stand.
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

// Case folding for comparisons: toLower(toUpper(c)), so that "ς", "σ" and "Σ" fold alike.
char32_t foldCase(char32_t codePoint);
std::string foldCase(std::string_view utf8);

// Negative, zero or positive as a sorts before, equal to or after b.
int compareIgnoreCase(std::string_view a, std::string_view b);
int compareText(std::string_view a, std::string_view b);

// compareIgnoreCase(a, b) == 0; quick for texts of ASCII only, which names mostly are.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace orvane::text
