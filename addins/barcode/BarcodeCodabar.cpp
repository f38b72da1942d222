// BarcodeCodabar.cpp: Codabar, started with "A" and stopped with "B". Each character is seven
// elements, wide or narrow, followed by a narrow gap.
#include "addins/barcode/BarcodeSymbologies.h"

#include <array>

namespace orvane::barcode {

namespace {

constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";

// Each character's seven elements, bar first, "1" where the element is wide.
constexpr std::array<std::string_view, 20> kPatterns = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

void appendCharacter(std::string& modules, char c) {
    const std::size_t index = kCharacters.find(c);
    if (index == std::string_view::npos) throwInternalError();
    const std::string_view pattern = kPatterns[index];
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const bool wide = pattern[k] == '1';
        if (k % 2 == 0) modules += wide ? '6' : '5';
        else modules += wide ? '1' : '0';
    }
}

}  // namespace

std::string encodeCodabar(const SymbolInput& input) {
    std::string modules;
    appendCharacter(modules, 'A');
    modules += '0';
    for (char c : input.text) {
        appendCharacter(modules, c);
        modules += '0';
    }
    appendCharacter(modules, 'B');
    return modules;
}

}  // namespace orvane::barcode
