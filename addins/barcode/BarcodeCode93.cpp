// BarcodeCode93.cpp: Code 93 and its full-ASCII form. Each character is six elements of 1 to 4
// modules; two check characters (C and K) close every code.
#include "addins/barcode/BarcodeSymbologies.h"
#include "addins/barcode/FullAsciiTable.h"

#include "engine/expr/EngineErrors.h"

#include <array>
#include <vector>

namespace orvane::barcode {

namespace {

// The characters in value order: 0-42 as in Code 39, then the four shift characters ($), (%),
// (/) and (+), written "[", "]", "{" and "}".
constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";

// Element widths in modules of the values 0 to 46, a bar first.
constexpr std::array<std::string_view, 47> kPatterns = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};

constexpr std::string_view kStart = "111141";
constexpr std::string_view kStop = "1111411";

// The weighted sum modulo 47 of `values`, weights 1, 2, ... maxWeight from the rightmost and
// starting again at 1 after maxWeight.
std::size_t checkValue(const std::vector<std::size_t>& values, std::size_t maxWeight) {
    std::size_t sum = 0;
    std::size_t weight = 1;
    for (std::size_t i = values.size(); i-- > 0;) {
        sum += values[i] * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

}  // namespace

std::string encodeCode93(std::string_view text) {
    std::vector<std::size_t> values;
    for (char c : text) {
        const std::size_t value = kCharacters.find(c);
        if (value == std::string_view::npos) {
            throw EngineError(std::string(TrgBarcode::ClassName) + ":Code93 bad Data <" +
                              std::string(text) + ">");
        }
        values.push_back(value);
    }
    values.push_back(checkValue(values, 20));
    values.push_back(checkValue(values, 15));

    std::string widths(kStart);
    for (std::size_t value : values) widths += kPatterns[value];
    widths += kStop;
    return widthsToModules(widths);
}

std::string encodeCode93Extended(const SymbolInput& input) {
    return encodeCode93(toFullAscii(input.text, FullAsciiShifts{'[', ']', '{', '}'}));
}

}  // namespace orvane::barcode
