// BarcodeHelpers.cpp: the helpers the symbology encoders share.
#include "addins/barcode/BarcodeSymbologies.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"

namespace orvane::barcode {

void throwInternalError() {
    throw EngineError(std::string(TrgBarcode::ClassName) + ": internal Error");
}

// Cuts or left-pads with '0' to exactly `count` characters: "123" to 5 gives "00123", "1234567" to
// 5 gives "12345", and an empty text gives `count` zeros.
std::string fitDigits(std::string_view text, std::size_t count) {
    if (text.size() >= count) return std::string(text.substr(0, count));
    return std::string(count - text.size(), '0') + std::string(text);
}

char modulo10Digit(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    // Walks from the rightmost character, and `4 - weight` swaps the weight between 3 and 1. For
    // "12": 2*3 + 1*1 = 7, so the digit is 10 - 7 = 3. An empty string sums to 0 and gives '0'.
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum += weight * textToInteger(digits.substr(i, 1));
        weight = 4 - weight;
    }
    // A minus sign reads as an error above, so the sum is never negative.
    const int remainder = sum % 10;
    return static_cast<char>('0' + (remainder == 0 ? 0 : 10 - remainder));
}

std::string addCheckDigit(std::string_view digits, TrgCheckSumMethod method) {
    std::string result(digits);
    // Every method but csmModulo10 returns the digits unchanged.
    if (method == TrgCheckSumMethod::csmModulo10) result += modulo10Digit(digits);
    return result;
}

std::string widthsToModules(std::string_view widths) {
    std::string modules;
    modules.reserve(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const char width = widths[i];
        // Any width outside '1' to '4' throws instead of producing a module character.
        if (width < '1' || width > '4') throwInternalError();
        // Even places are bars and become '5'-'8'; odd places are spaces and become '0'-'3'. For
        // example, widths "213" give "604".
        modules += i % 2 == 0 ? static_cast<char>(width + 4) : static_cast<char>(width - 1);
    }
    return modules;
}

}  // namespace orvane::barcode
