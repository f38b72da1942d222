// MatrixCode.h: two-dimensional barcodes (QR Code, Data Matrix, PDF417) as a grid of modules.
//
// EncodeMatrixCode turns a UTF-8 text into the symbol's modules, dark or light, without any
// quiet zone. QR Code and Data Matrix modules are square; a PDF417 row is several modules high,
// which RowHeights keeps, so that a drawing gives the rows their proper height. Text outside the
// symbology's default character set is encoded with an ECI marking it as UTF-8, which readers
// turn back into the same text.
//
// Not here: drawing a symbol (MatrixCodeDrawing.h), the report object that shows one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

enum class TrgMatrixSymbology { QRCode, DataMatrix, PDF417 };

struct TrgMatrixCode {
    int Rows = 0;     // rows of the grid; 0 for an empty symbol
    int Columns = 0;  // modules in each row
    // Rows * Columns values, row by row from the top-left module: 1 dark, 0 light.
    std::vector<std::uint8_t> Dark;
    // Height of each row in modules (as wide as one module): 1 for QR Code and Data Matrix, 3
    // for PDF417.
    std::vector<int> RowHeights;

    // True when the module at (row, column) is dark; false outside the grid.
    bool At(int row, int column) const;
    // Height of row `row` in modules: its entry of RowHeights, 1 where there is none.
    int RowHeight(int row) const;
    // Height of the whole grid in modules.
    int HeightInModules() const;
    bool IsEmpty() const { return Rows == 0; }
};

// Encodes `utf8Text`. `ecc` is the error-correction level: QR Code 1 to 4 (L, M, Q, H), PDF417
// 0 to 8; Data Matrix chooses its own and ignores it. `size` picks the symbol's size, 0 letting
// the text decide: the QR Code version (1 to 40, 21 x 21 to 177 x 177 modules), the Data Matrix
// size (1 to 24 the square sizes from 10 x 10 to 144 x 144, 25 to 30 the rectangular ones,
// 31 to 48 the rectangular extensions), or the number of PDF417 data columns (1 to 30).
// An empty text gives an empty symbol. Throws EngineError for an option out of range, a text
// that does not fit the chosen size or the symbology, or a text that is not valid UTF-8; the
// message starts with the symbology's name.
TrgMatrixCode EncodeMatrixCode(TrgMatrixSymbology symbology, std::string_view utf8Text, int ecc,
                               int size);

}  // namespace orvane
