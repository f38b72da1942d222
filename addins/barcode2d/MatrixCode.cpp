// MatrixCode.cpp: encoding through libzint. Options are checked here, before libzint sees them,
// because libzint quietly replaces most values it does not accept.
#include "addins/barcode2d/MatrixCode.h"

#include "engine/expr/EngineErrors.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace orvane {
namespace {

// libzint keeps each row of the grid as bits, 8 modules to a byte, the first module in the
// lowest bit; the grid is read that way below.
static_assert(sizeof(zint_symbol::encoded_data[0]) * 8 == 1152,
              "libzint's module rows are expected as 144 bytes of 8 modules");

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// What each symbology accepts, and how its errors name it.
struct SymbologyRules {
    const char* name;
    int zintSymbology;
    bool usesEcc;  // Data Matrix picks its own error correction
    int minEcc;
    int maxEcc;
    int maxSize;
    const char* eccMeaning;   // the accepted levels, for messages
    const char* sizeMeaning;  // the accepted sizes, for messages
};

SymbologyRules rulesOf(TrgMatrixSymbology symbology) {
    switch (symbology) {
    case TrgMatrixSymbology::QRCode:
        return {.name = "QR Code",
                .zintSymbology = BARCODE_QRCODE,
                .usesEcc = true,
                .minEcc = 1,
                .maxEcc = 4,
                .maxSize = 40,
                .eccMeaning = "1 to 4 (L, M, Q, H)",
                .sizeMeaning = "the version, 1 to 40, or 0 for automatic"};
    case TrgMatrixSymbology::DataMatrix:
        return {.name = "Data Matrix",
                .zintSymbology = BARCODE_DATAMATRIX,
                .usesEcc = false,
                .minEcc = 0,
                .maxEcc = 0,
                .maxSize = 48,
                .eccMeaning = "",
                .sizeMeaning = "1 to 48, or 0 for automatic"};
    case TrgMatrixSymbology::PDF417:
        return {.name = "PDF417",
                .zintSymbology = BARCODE_PDF417,
                .usesEcc = true,
                .minEcc = 0,
                .maxEcc = 8,
                .maxSize = 30,
                .eccMeaning = "0 to 8",
                .sizeMeaning = "the number of columns, 1 to 30, or 0 for automatic"};
    }
    throw EngineError("Unknown matrix barcode symbology " +
                      std::to_string(static_cast<int>(symbology)));
}

[[noreturn]] void fail(const SymbologyRules& rules, const std::string& message) {
    throw EngineError(std::string(rules.name) + ": " + message);
}

void checkOptions(const SymbologyRules& rules, int ecc, int size) {
    if (rules.usesEcc && (ecc < rules.minEcc || ecc > rules.maxEcc)) {
        fail(rules, "error correction level " + std::to_string(ecc) + " is invalid; it must be " +
                        rules.eccMeaning);
    }
    if (size < 0 || size > rules.maxSize) {
        fail(rules,
             "size " + std::to_string(size) + " is invalid; it must be " + rules.sizeMeaning);
    }
}

// Height of row `row` in modules. libzint gives PDF417 rows no height of their own but a whole
// symbol height (3 modules a row); square-module symbols have rows 1 module high.
int rowHeightOf(const zint_symbol& symbol, int row) {
    const float height = symbol.row_height[row] > 0.0f
                             ? symbol.row_height[row]
                             : symbol.height / static_cast<float>(symbol.rows);
    return std::max(1, static_cast<int>(std::lround(height)));
}

TrgMatrixCode gridOf(const zint_symbol& symbol) {
    TrgMatrixCode code;
    code.Rows = symbol.rows;
    code.Columns = symbol.width;
    code.Dark.resize(static_cast<std::size_t>(code.Rows) * code.Columns);
    for (int row = 0; row < code.Rows; ++row) {
        for (int column = 0; column < code.Columns; ++column) {
            const unsigned char bits = symbol.encoded_data[row][column / 8];
            code.Dark[static_cast<std::size_t>(row) * code.Columns + column] =
                static_cast<std::uint8_t>((bits >> (column % 8)) & 1);
        }
        code.RowHeights.push_back(rowHeightOf(symbol, row));
    }
    return code;
}

}  // namespace

bool TrgMatrixCode::At(int row, int column) const {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return false;
    const std::size_t index = static_cast<std::size_t>(row) * Columns + column;
    return index < Dark.size() && Dark[index] != 0;
}

int TrgMatrixCode::RowHeight(int row) const {
    if (row < 0 || row >= static_cast<int>(RowHeights.size())) return 1;
    return std::max(RowHeights[row], 1);
}

int TrgMatrixCode::HeightInModules() const {
    int height = 0;
    for (int row = 0; row < Rows; ++row) height += RowHeight(row);
    return height;
}

TrgMatrixCode EncodeMatrixCode(TrgMatrixSymbology symbology, std::string_view utf8Text, int ecc,
                               int size) {
    const SymbologyRules rules = rulesOf(symbology);
    checkOptions(rules, ecc, size);
    if (utf8Text.empty()) return {};
    if (utf8Text.size() > ZINT_MAX_DATA_LEN) {
        fail(rules, "the text is too long (" + std::to_string(utf8Text.size()) + " bytes)");
    }

    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol) fail(rules, "out of memory");
    symbol->symbology = rules.zintSymbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->debug = 0;  // libzint must never print
    if (rules.usesEcc) symbol->option_1 = ecc;
    if (size > 0) symbol->option_2 = size;

    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8Text.data()),
                        static_cast<int>(utf8Text.size()));
    // Warnings that an ECI was added are fine; an option libzint replaced by its own is not,
    // since the symbol would not be the one asked for.
    if (result >= ZINT_ERROR || result == ZINT_WARN_INVALID_OPTION) fail(rules, symbol->errtxt);
    return gridOf(*symbol);
}

}  // namespace orvane
