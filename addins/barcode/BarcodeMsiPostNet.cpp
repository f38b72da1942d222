// BarcodeMsiPostNet.cpp: the two digit codes built from bits: MSI (four bits per digit, with
// its modulo-10 check digit) and PostNet (five full or short bars per digit).
#include "addins/barcode/BarcodeSymbologies.h"

#include <array>

namespace orvane::barcode {

namespace {

// The MSI check digit: the digits at odd places from the right, read as one number and
// doubled; the digits of the product plus the remaining digits; 10 - (sum mod 10), or 0.
char msiCheckDigit(std::string_view digits) {
    std::string oddPlaces;
    int sum = 0;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((count - i) % 2 == 1) oddPlaces += digits[i];
        else sum += digits[i] - '0';
    }
    // Doubling digit by digit from the right keeps any length exact.
    std::string doubled;
    int carry = 0;
    for (std::size_t i = oddPlaces.size(); i-- > 0;) {
        const int value = (oddPlaces[i] - '0') * 2 + carry;
        doubled.insert(0, 1, static_cast<char>('0' + value % 10));
        carry = value / 10;
    }
    if (carry != 0) doubled.insert(0, 1, static_cast<char>('0' + carry));
    for (char digit : doubled) sum += digit - '0';
    const int remainder = sum % 10;
    return static_cast<char>('0' + (remainder == 0 ? 0 : 10 - remainder));
}

void appendMsiDigit(std::string& modules, char digit) {
    const int value = digit - '0';
    for (int bit = 3; bit >= 0; --bit) modules += (value >> bit) & 1 ? "60" : "51";
}

// The five bars of each digit, "1" for a full bar.
constexpr std::array<std::string_view, 10> kPostNetBars = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100"};

}  // namespace

std::string encodeMsi(const SymbolInput& input) {
    std::string modules = "60";
    for (char digit : input.text) appendMsiDigit(modules, digit);
    appendMsiDigit(modules, msiCheckDigit(input.text));
    return modules + "515";
}

std::string encodePostNet(const SymbolInput& input) {
    std::string modules = "51";
    for (char digit : input.text) {
        for (char bar : kPostNetBars[static_cast<std::size_t>(digit - '0')]) {
            modules += bar == '1' ? '5' : 'A';
            modules += '1';
        }
    }
    return modules + "5";
}

}  // namespace orvane::barcode
