// BarcodeTwoOfFive.cpp: the 2 of 5 codes (interleaved, industrial, matrix). Each digit is five
// elements, two of them wide.
#include "addins/barcode/BarcodeSymbologies.h"

#include <array>

namespace orvane::barcode {

namespace {

// The digits' five elements, "1" where the element is wide.
constexpr std::array<std::string_view, 10> kPatterns = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

std::string_view patternOf(char digit) { return kPatterns[static_cast<std::size_t>(digit - '0')]; }

}  // namespace

std::string encodeInterleaved2of5(SymbolInput& input) {
    // The digits go in pairs; an odd count gets a leading "0" (kept in Text, so the printed line
    // shows what the bars hold) rather than losing its last digit.
    if (input.text.size() % 2 != 0) input.text.insert(0, 1, '0');
    std::string modules = "5050";
    for (std::size_t i = 0; i + 1 < input.text.size(); i += 2) {
        const std::string_view bars = patternOf(input.text[i]);
        const std::string_view spaces = patternOf(input.text[i + 1]);
        for (std::size_t k = 0; k < 5; ++k) {
            modules += bars[k] == '1' ? '6' : '5';
            modules += spaces[k] == '1' ? '1' : '0';
        }
    }
    return modules + "605";
}

std::string encodeIndustrial2of5(const SymbolInput& input) {
    std::string modules = "606050";
    for (char digit : input.text) {
        for (char element : patternOf(digit)) modules += element == '1' ? "60" : "50";
    }
    return modules + "605060";
}

std::string encodeMatrix2of5(const SymbolInput& input) {
    std::string modules = "705050";
    for (char digit : input.text) {
        const std::string_view pattern = patternOf(digit);
        for (std::size_t k = 0; k < 5; ++k) {
            const bool wide = pattern[k] == '1';
            if (k % 2 == 0) modules += wide ? '6' : '5';
            else modules += wide ? '1' : '0';
        }
        modules += '0';
    }
    return modules + "70505";
}

}  // namespace orvane::barcode
