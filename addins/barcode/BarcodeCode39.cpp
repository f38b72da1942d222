// BarcodeCode39.cpp: Code 39 and its full-ASCII form. Each character is nine elements, three of
// them wide, followed by a narrow gap.
#include "addins/barcode/BarcodeSymbologies.h"
#include "addins/barcode/FullAsciiTable.h"

#include <array>

namespace orvane::barcode {

namespace {

// The characters in value order (0-42), then the start/stop character.
constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

// Each character's elements as a module string, narrow "5"/"0" and wide "6"/"1".
constexpr std::array<std::string_view, 44> kPatterns = {
    "505160605", "605150506", "506150506", "606150505", "505160506", "605160505", "506160505",
    "505150606", "605150605", "506150605", "605051506", "506051506", "606051505", "505061506",
    "605061505", "506061505", "505051606", "605051605", "506051605", "505061605", "605050516",
    "506050516", "606050515", "505060516", "605060515", "506060515", "505050616", "605050615",
    "506050615", "505060615", "615050506", "516050506", "616050505", "515060506", "615060505",
    "516060505", "515050606", "615050605", "516050605", "515151505", "515150515", "515051515",
    "505151515", "515060605"};

constexpr std::string_view kStartStop = "515060605";

}  // namespace

std::string encodeCode39(std::string_view text, bool checksum) {
    std::string modules = std::string(kStartStop) + "0";
    std::size_t sum = 0;
    for (char c : text) {
        const std::size_t value = kCharacters.find(c);
        // Characters outside the table (lower-case letters among them) are left out.
        if (value == std::string_view::npos || value >= 43) continue;
        modules += kPatterns[value];
        modules += '0';
        sum += value;
    }
    if (checksum) {
        modules += kPatterns[sum % 43];
        modules += '0';
    }
    return modules + std::string(kStartStop);
}

std::string encodeCode39Extended(const SymbolInput& input) {
    return encodeCode39(toFullAscii(input.text, FullAsciiShifts{'$', '%', '/', '+'}),
                        input.checksum);
}

}  // namespace orvane::barcode
