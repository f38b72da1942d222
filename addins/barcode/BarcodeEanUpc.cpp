// BarcodeEanUpc.cpp: the EAN/UPC family: EAN-8, EAN-13, UPC-A, UPC-E (number systems 0 and 1)
// and the 2- and 5-digit add-ons. Each digit is four elements of 1 to 4 modules from one of
// three sets: A (odd parity, left half), B (even parity, left half) and C (right half).
#include "addins/barcode/BarcodeSymbologies.h"

#include "engine/expr/EngineErrors.h"

#include <array>

namespace orvane::barcode {

namespace {

// Set A as module strings, a space first; set C is the same widths with a bar first, and set B
// is set C read backwards.
constexpr std::array<std::string_view, 10> kSetA = {"2605", "1615", "1516", "0805", "0526",
                                                    "0625", "0508", "0706", "0607", "2506"};

enum class Parity { Odd, Even };

std::string digitInSetA(char digit) { return std::string(kSetA[std::size_t(digit - '0')]); }

std::string digitInSetC(char digit) {
    std::string modules = digitInSetA(digit);
    for (char& element : modules) element = element < '5' ? char(element + 5) : char(element - 5);
    return modules;
}

std::string digitInSetB(char digit) {
    const std::string setC = digitInSetC(digit);
    return std::string(setC.rbegin(), setC.rend());
}

std::string digitWithParity(char digit, Parity parity) {
    return parity == Parity::Odd ? digitInSetA(digit) : digitInSetB(digit);
}

// "O" for odd and "E" for even parity at each place.
std::string digitsWithParities(std::string_view digits, std::string_view parities) {
    std::string modules;
    for (std::size_t i = 0; i < digits.size(); ++i)
        modules += digitWithParity(digits[i], parities[i] == 'O' ? Parity::Odd : Parity::Even);
    return modules;
}

std::string digitsInSetA(std::string_view digits) {
    std::string modules;
    for (char digit : digits) modules += digitInSetA(digit);
    return modules;
}

std::string digitsInSetC(std::string_view digits) {
    std::string modules;
    for (char digit : digits) modules += digitInSetC(digit);
    return modules;
}

// The parities of EAN-13's digits 2-7, chosen by its first digit.
constexpr std::array<std::string_view, 10> kEan13Parities = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO",
                                                             "OEOOEE", "OEEOOE", "OEEEOO", "OEOEOE",
                                                             "OEOEEO", "OEEOEO"};

// The parities of UPC-E's six digits in number system 0, chosen by the check digit; number
// system 1 has them the other way round.
constexpr std::array<std::string_view, 10> kUpcEParities = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE",
                                                            "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO",
                                                            "EOEOOE", "EOOEOE"};

// The parities of the 5-digit add-on, chosen by its check digit.
constexpr std::array<std::string_view, 10> kSupplement5Parities = {
    "EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO", "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

// The 11-digit UPC-A number a UPC-E code stands for, from its number system and six digits.
std::string expandUpcE(int numberSystem, std::string_view six) {
    std::string expanded(1, static_cast<char>('0' + numberSystem));
    const std::string_view d = six;
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        expanded += std::string(d.substr(0, 2)) + d[5] + "0000" + std::string(d.substr(2, 3));
        break;
    case '3':
        expanded += std::string(d.substr(0, 3)) + "00000" + std::string(d.substr(3, 2));
        break;
    case '4': expanded += std::string(d.substr(0, 4)) + "00000" + d[4]; break;
    default: expanded += std::string(d.substr(0, 5)) + "0000" + d[5]; break;
    }
    return expanded;
}

std::string addOn(std::string_view digits, std::string_view parities) {
    std::string modules = "506";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) modules += "05";
        modules += digitWithParity(digits[i], parities[i] == 'O' ? Parity::Odd : Parity::Even);
    }
    return modules;
}

}  // namespace

std::string encodeEan8(const SymbolInput& input) {
    const std::string data = input.checksum
                                 ? addCheckDigit(fitDigits(input.text, 7), input.checkSumMethod)
                                 : fitDigits(input.text, 8);
    if (data.size() != 8) throw EngineError("Invalid Text len (EAN8)");
    return "505" + digitsInSetA(std::string_view(data).substr(0, 4)) + "05050" +
           digitsInSetC(std::string_view(data).substr(4, 4)) + "505";
}

std::string encodeEan13(SymbolInput& input) {
    const std::string data = input.checksum
                                 ? addCheckDigit(fitDigits(input.text, 12), input.checkSumMethod)
                                 : fitDigits(input.text, 13);
    if (data.size() != 13) throw EngineError("Invalid Text len (EAN13)");
    input.text = data;
    const std::string_view digits = data;
    return "505" +
           digitsWithParities(digits.substr(1, 6), kEan13Parities[std::size_t(data[0] - '0')]) +
           "05050" + digitsInSetC(digits.substr(7, 6)) + "505";
}

std::string encodeUpcA(SymbolInput& input) {
    // With a check digit, eleven data digits are fitted (a shorter number is padded to eleven,
    // not twelve, so that its check digit is that of the number given).
    if (input.checksum && input.checkSumMethod != TrgCheckSumMethod::csmNone)
        input.text = addCheckDigit(fitDigits(input.text, 11), input.checkSumMethod);
    else input.text = fitDigits(input.text, 12);
    const std::string_view digits = input.text;
    return "505" + digitsInSetA(digits.substr(0, 6)) + "05050" + digitsInSetC(digits.substr(6, 6)) +
           "505";
}

std::string encodeUpcE(SymbolInput& input, int numberSystem) {
    // With a check digit, six data digits are fitted (as for UPC-A, so that a shorter number
    // keeps its check digit); without, the text holds the six digits and a seventh.
    input.text = fitDigits(input.text, input.checksum ? 6 : 7);
    const std::string six = input.text.substr(0, 6);
    // The check digit is that of the UPC-A number the code expands to; the bars carry it in the
    // parities of the six digits whatever the check box says.
    const char check = modulo10Digit(expandUpcE(numberSystem, six));
    if (input.checksum) input.text = six + check;
    std::string parities(kUpcEParities[std::size_t(check - '0')]);
    if (numberSystem == 1) {
        for (char& parity : parities) parity = parity == 'O' ? 'E' : 'O';
    }
    return "505" + digitsWithParities(six, parities) + "050505";
}

std::string encodeUpcSupplement5(SymbolInput& input) {
    input.text = fitDigits(input.text, 5);
    const std::string five = input.text;
    const auto digit = [&](std::size_t i) { return five[i] - '0'; };
    const int check = (3 * (digit(0) + digit(2) + digit(4)) + 9 * (digit(1) + digit(3))) % 10;
    if (input.checksum) input.text = five + static_cast<char>('0' + check);
    return addOn(five, kSupplement5Parities[std::size_t(check)]);
}

std::string encodeUpcSupplement2(SymbolInput& input) {
    input.text = fitDigits(input.text, 2);
    const std::string two = input.text;
    const int value = (two[0] - '0') * 10 + (two[1] - '0');
    constexpr std::array<std::string_view, 4> kParities = {"OO", "OE", "EO", "EE"};
    if (input.checksum)
        input.text += static_cast<char>('0' + (9 * (two[0] - '0') + 3 * (two[1] - '0')) % 10);
    return addOn(two, kParities[std::size_t(value % 4)]);
}

}  // namespace orvane::barcode
