// PaperTable.h: the built-in table of paper sizes, which is the virtual printer's paper list.
//
// 67 rows in a fixed order. Each row has a paper size code (the platform's DMPAPER_ values;
// 48 and 49 do not occur), its width and height in tenths of a millimetre as the sheet stands
// in portrait (a few rows, such as "Ledger", are wider than high as stored), and a name, which
// is string-table text kStrFirstPaperName + row. The last row, code 256 "Custom", is
// the custom-size entry with no size of its own; it is last so that a search that finds
// nothing lands on it.
//
//     const PaperTableRow& a4 = PaperTable()[8];   // {9, 2100, 2970}
//     int row = PaperTableRowOf(9);                 // 8
//
// Not here: the printer that offers these papers (TrgPrinter.h), page units (TrgPageMetrics.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// Paper size code of a custom size, whose width and height are given with it.
inline constexpr std::int32_t kCustomPaperCode = 256;

// Paper size code of A4, the sheet a new printer object starts with.
inline constexpr std::int32_t kA4PaperCode = 9;

inline constexpr int kPaperTableRowCount = 67;

struct PaperTableRow {
    std::int32_t Code;
    std::int32_t Width;   // tenths of a millimetre, portrait
    std::int32_t Height;  // tenths of a millimetre, portrait
};

// The rows in table order.
const std::array<PaperTableRow, kPaperTableRowCount>& PaperTable();

// The first row whose code is `code`, or -1 when no row has it.
int PaperTableRowOf(std::int32_t code);

// String-table identifier of row `row`'s name (kStrFirstPaperName + row); EListError for a
// row outside the table.
int PaperTableNameId(int row);

// The 67 names, loaded now through the engine's text loader (RgLocale().LoadStr), in row order.
std::vector<std::string> LoadPaperTableNames();

}  // namespace orvane
