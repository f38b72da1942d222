// MatrixCodeTest.cpp: encoding: the symbol sizes and error-correction levels asked for, the
// module grid as it is laid out (QR Code's finder pattern in the top-left corner, PDF417's
// three-module rows), empty texts, and the errors of bad options and texts.
#include "addins/barcode2d/MatrixCode.h"

#include "engine/expr/EngineErrors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// size is the symbol-size option passed to the encoder, 0 asking for the smallest symbol that
// fits. rows and columns are in modules, and rowHeight is each row's height in modules.
struct SizeCase {
    TrgMatrixSymbology symbology;
    std::string text;
    int ecc;
    int size;
    int rows;
    int columns;
    int rowHeight;
};

// size means something different for each symbology. For QR Code it is the version. For Data
// Matrix 5 gives 18 x 18 and 25 the first rectangle, 8 x 18. For PDF417 it sets the data columns,
// with 17 x (columns + 4) + 1 modules across.
TEST(MatrixCodeTest, SymbolHasTheSizeAskedForOrTheSmallestThatHoldsTheText) {
    const std::vector<SizeCase> cases = {
        {TrgMatrixSymbology::QRCode, "ORVANE", 2, 0, 21, 21, 1},      // version 1
        {TrgMatrixSymbology::QRCode, "ORVANE", 2, 5, 37, 37, 1},      // version 5
        {TrgMatrixSymbology::DataMatrix, "123456", 0, 0, 10, 10, 1},  // smallest square
        {TrgMatrixSymbology::DataMatrix, "123456", 0, 25, 8, 18, 1},  // first rectangle
        {TrgMatrixSymbology::DataMatrix, "123456", 0, 5, 18, 18, 1},  // 18 x 18
        {TrgMatrixSymbology::PDF417, "ORVANE", 2, 5, 3, 154, 3},      // 17 x (5 + 4) + 1
        {TrgMatrixSymbology::PDF417, "ORVANE", 2, 1, 12, 86, 3},      // 17 x (1 + 4) + 1
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text + " size " + std::to_string(c.size));
        const TrgMatrixCode code = EncodeMatrixCode(c.symbology, c.text, c.ecc, c.size);
        EXPECT_EQ(code.Rows, c.rows);
        EXPECT_EQ(code.Columns, c.columns);
        // Dark holds one entry per module, row by row: rows x columns.
        EXPECT_EQ(code.Dark.size(), std::size_t(c.rows) * c.columns);
        // Every PDF417 row is three modules tall, and QR Code and Data Matrix rows are one.
        EXPECT_THAT(code.RowHeights, Each(c.rowHeight));
        // For PDF417 size 1: 12 rows x 3 = 36 modules.
        EXPECT_EQ(code.HeightInModules(), c.rows * c.rowHeight);
    }
}

// At takes the row first, then the column.
TEST(MatrixCodeTest, GridRunsFromTheTopLeftModule) {
    const TrgMatrixCode code = EncodeMatrixCode(TrgMatrixSymbology::QRCode, "ORVANE", 1, 1);
    // The finder pattern's top edge: seven dark modules, then its light separator; the same in
    // the top-right corner.
    for (int column = 0; column < 7; ++column) {
        EXPECT_TRUE(code.At(0, column)) << column;
        // 20 - column mirrors the index across the 21-module width to check the top-right finder.
        EXPECT_TRUE(code.At(0, 20 - column)) << column;
    }
    EXPECT_FALSE(code.At(0, 7));
    EXPECT_FALSE(code.At(1, 1));  // the finder's light ring
    EXPECT_TRUE(code.At(2, 2));   // its dark centre
    // A position outside the grid reads as light rather than throwing.
    EXPECT_FALSE(code.At(-1, 0));
    EXPECT_FALSE(code.At(0, 21));
}

TEST(MatrixCodeTest, HigherErrorCorrectionGivesALargerSymbol) {
    const std::string text = "https://example.org/invoices/2024/000471";
    const auto qr = [&](int ecc) {
        return EncodeMatrixCode(TrgMatrixSymbology::QRCode, text, ecc, 0).Rows;
    };
    // A QR version v is 17 + 4v modules square: version 3 is 29 and version 5 is 37.
    EXPECT_EQ(qr(1), 29);  // version 3
    EXPECT_EQ(qr(4), 37);  // version 5
    // PDF417 with a fixed number of columns grows in rows.
    const auto pdf = [&](int ecc) {
        // With the columns fixed at 10, extra correction codewords can only add rows.
        return EncodeMatrixCode(TrgMatrixSymbology::PDF417, text, ecc, 10).Rows;
    };
    EXPECT_LT(pdf(0), pdf(4));
    EXPECT_LT(pdf(4), pdf(8));
}

// An empty text is not an error for any of the three symbologies. Each gives a symbol with no
// columns and no height.
TEST(MatrixCodeTest, EmptyTextGivesAnEmptySymbol) {
    for (const auto symbology :
         {TrgMatrixSymbology::QRCode, TrgMatrixSymbology::DataMatrix, TrgMatrixSymbology::PDF417}) {
        const TrgMatrixCode code = EncodeMatrixCode(symbology, "", 2, 0);
        EXPECT_TRUE(code.IsEmpty());
        EXPECT_EQ(code.Columns, 0);
        EXPECT_EQ(code.HeightInModules(), 0);
    }
}

// Level 99 would be out of range for the other symbologies, yet here it gives the same grid as
// level 0.
TEST(MatrixCodeTest, DataMatrixIgnoresTheErrorCorrectionLevel) {
    EXPECT_EQ(EncodeMatrixCode(TrgMatrixSymbology::DataMatrix, "123456", 99, 0).Dark,
              EncodeMatrixCode(TrgMatrixSymbology::DataMatrix, "123456", 0, 0).Dark);
}

struct ErrorCase {
    TrgMatrixSymbology symbology;
    std::string text;
    int ecc;
    int size;
    std::string prefix;
    std::string message;
};

// The cases mark the accepted ranges. For QR Code, levels 1 to 4 and sizes 0 to 40. For Data
// Matrix, sizes up to 48. For PDF417, levels 0 to 8 and sizes up to 30.
TEST(MatrixCodeTest, BadOptionsAndTextsAreClearErrorsAndPrintNothing) {
    const std::vector<ErrorCase> cases = {
        {TrgMatrixSymbology::QRCode, std::string(30, 'a'), 1, 1, "QR Code: ", "too long"},
        {TrgMatrixSymbology::QRCode, "x", 0, 0, "QR Code: ", "error correction level 0"},
        {TrgMatrixSymbology::QRCode, "x", 5, 0, "QR Code: ", "error correction level 5"},
        {TrgMatrixSymbology::QRCode, "x", 1, 41, "QR Code: ", "size 41"},
        {TrgMatrixSymbology::QRCode, "x", 1, -1, "QR Code: ", "size -1"},
        {TrgMatrixSymbology::QRCode, "\xff\xfe", 1, 0, "QR Code: ", "UTF-8"},
        {TrgMatrixSymbology::DataMatrix, "x", 0, 49, "Data Matrix: ", "size 49"},
        {TrgMatrixSymbology::DataMatrix, "hello world", 0, 1, "Data Matrix: ", "too long"},
        {TrgMatrixSymbology::DataMatrix, std::string(20000, 'a'), 0, 0,
         "Data Matrix: ", "too long"},
        {TrgMatrixSymbology::PDF417, "x", 9, 0, "PDF417: ", "error correction level 9"},
        {TrgMatrixSymbology::PDF417, "x", -1, 0, "PDF417: ", "error correction level -1"},
        {TrgMatrixSymbology::PDF417, "x", 2, 31, "PDF417: ", "size 31"},
        {TrgMatrixSymbology::PDF417, std::string(2000, 'a'), 8, 1, "PDF417: ", "too long"},
        // libzint would widen the symbol rather than go beyond 90 rows.
        {TrgMatrixSymbology::PDF417, std::string(60, 'a'), 8, 4, "PDF417: ", "Columns"},
    };
    // stdout and stderr are captured for each case, so any text the encoding library prints on
    // failure fails the test.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // If nothing is thrown, message stays empty and the StartsWith check fails.
        std::string message;
        try {
            EncodeMatrixCode(c.symbology, c.text, c.ecc, c.size);
        } catch (const EngineError& error) {
            message = error.what();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_THAT(message, StartsWith(c.prefix));
        EXPECT_THAT(message, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace orvane::testing
