// BarcodeCode128.cpp: Code 128 in its code sets A, B and C, and EAN-128 (Code 128 opened with
// the FNC1 character). Each value is six elements of 1 to 4 modules; a modulo-103 check value
// closes every code.
#include "addins/barcode/BarcodeSymbologies.h"

#include "platform/text/Utf8.h"

#include <array>
#include <vector>

namespace orvane::barcode {

namespace {

// Element widths in modules of the values 0 to 105, a bar first.
constexpr std::array<std::string_view, 106> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};

constexpr int kFnc1 = 102;
constexpr int kStartA = 103;
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr std::string_view kStop = "2331112";

enum class CodeSet { A, B, C };

struct Code128Kind {
    CodeSet set;
    bool ean128;
};

Code128Kind kindOf(TrgBarcodeType type) {
    switch (type) {
    case TrgBarcodeType::bcCode128A: return {CodeSet::A, false};
    case TrgBarcodeType::bcCode128B: return {CodeSet::B, false};
    case TrgBarcodeType::bcCode128C: return {CodeSet::C, false};
    case TrgBarcodeType::bcCodeEAN128A: return {CodeSet::A, true};
    case TrgBarcodeType::bcCodeEAN128B: return {CodeSet::B, true};
    default: return {CodeSet::C, true};
    }
}

// The value of a code point in set A (blank to "_") or B (blank to "~"); blank for any other.
int valueInSet(char32_t codePoint, CodeSet set) {
    const char32_t last = set == CodeSet::A ? U'_' : U'~';
    if (codePoint < U' ' || codePoint > last) return 0;
    return static_cast<int>(codePoint - U' ');
}

// The values the text stands for in its code set.
std::vector<int> dataValues(std::string_view text, CodeSet set) {
    std::vector<int> values;
    if (set == CodeSet::C) {
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const char high = text[i];
            const char low = text[i + 1];
            const bool digits = high >= '0' && high <= '9' && low >= '0' && low <= '9';
            values.push_back(digits ? (high - '0') * 10 + (low - '0') : 0);
        }
        return values;
    }
    for (std::size_t offset = 0; offset < text.size();) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(text, offset);
        values.push_back(valueInSet(decoded.codePoint, set));
        offset += decoded.length;
    }
    return values;
}

}  // namespace

std::string encodeCode128(TrgBarcodeType type, SymbolInput& input) {
    const Code128Kind kind = kindOf(type);
    std::vector<int> values;
    values.push_back(kind.set == CodeSet::A ? kStartA : kind.set == CodeSet::B ? kStartB : kStartC);
    if (kind.ean128) {
        values.push_back(kFnc1);
        // From the caller's text, so that encoding again adds no second digit.
        if (input.checksum) input.text = addCheckDigit(input.callerText, input.checkSumMethod);
    }
    if (kind.set == CodeSet::C && input.text.size() % 2 != 0) input.text.insert(0, 1, '0');
    for (int value : dataValues(input.text, kind.set)) values.push_back(value);

    std::string widths;
    int sum = values.front();
    for (std::size_t position = 0; position < values.size(); ++position) {
        widths += kPatterns[static_cast<std::size_t>(values[position])];
        sum += values[position] * static_cast<int>(position);
    }
    widths += kPatterns[static_cast<std::size_t>(sum % 103)];
    widths += kStop;
    return widthsToModules(widths);
}

}  // namespace orvane::barcode
