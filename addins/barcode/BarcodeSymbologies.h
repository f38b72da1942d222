// BarcodeSymbologies.h: the symbology encoders behind TrgBarcode and the helpers they share.
// Each encoder turns the validated text into a module string (TrgBarcode.h); those that rewrite
// the text do so through SymbolInput::text.
//
// Not here: validation of the text, the element widths and drawing (TrgBarcode.cpp).
#pragma once

#include "addins/barcode/TrgBarcode.h"

#include <string>
#include <string_view>

namespace orvane::barcode {

// What an encoder works from.
struct SymbolInput {
    std::string& text;            // the encoder's Text, rewritten where the symbology says so
    std::string_view callerText;  // the text as the caller last set it
    bool checksum = false;
    TrgCheckSumMethod checkSumMethod = TrgCheckSumMethod::csmModulo10;
};

// --- Shared helpers ---

// "TrgBarcode: internal Error".
[[noreturn]] void throwInternalError();
// `text` cut to its first `count` characters, or padded on the left with "0" to `count`.
std::string fitDigits(std::string_view text, std::size_t count);
// The modulo-10 check digit of `digits`: weights 3, 1, 3, ... from the rightmost; each
// character read as an integer (EConvertError for a non-digit).
char modulo10Digit(std::string_view digits);
// `digits` plus its check digit by `method` (csmNone: unchanged).
std::string addCheckDigit(std::string_view digits, TrgCheckSumMethod method);
// A string of element widths in modules ("1" to "4", a bar first) as a module string.
std::string widthsToModules(std::string_view widths);

// --- The encoders, by family ---

std::string encodeInterleaved2of5(SymbolInput& input);
std::string encodeIndustrial2of5(const SymbolInput& input);
std::string encodeMatrix2of5(const SymbolInput& input);

std::string encodeCode39(std::string_view text, bool checksum);
std::string encodeCode39Extended(const SymbolInput& input);

// `type` is one of Code 128 A, B, C or EAN-128 A, B, C.
std::string encodeCode128(TrgBarcodeType type, SymbolInput& input);

std::string encodeCode93(std::string_view text);
std::string encodeCode93Extended(const SymbolInput& input);

std::string encodeMsi(const SymbolInput& input);
std::string encodePostNet(const SymbolInput& input);
std::string encodeCodabar(const SymbolInput& input);

std::string encodeEan8(const SymbolInput& input);
std::string encodeEan13(SymbolInput& input);
std::string encodeUpcA(SymbolInput& input);
// `numberSystem` is 0 for UPC-E0 and 1 for UPC-E1.
std::string encodeUpcE(SymbolInput& input, int numberSystem);
std::string encodeUpcSupplement2(SymbolInput& input);
std::string encodeUpcSupplement5(SymbolInput& input);

}  // namespace orvane::barcode
