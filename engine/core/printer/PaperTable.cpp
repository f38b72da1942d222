// PaperTable.cpp: the rows of the built-in paper table and the lookups over them.
//
// Sizes are tenths of a millimetre, portrait, as the codes define them; each row's comment
// shows its row number and the name the string table gives it.
#include "engine/core/printer/PaperTable.h"

#include "engine/expr/EngineErrors.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

namespace orvane {

namespace {

// clang-format off: one row of the table a line, in aligned columns.
constexpr std::array<PaperTableRow, kPaperTableRowCount> kRows{{
    {1, 2159, 2794},    //  0 Letter, 8 1/2 x 11"
    {2, 2159, 2794},    //  1 Letter small, 8 1/2 x 11"
    {3, 2794, 4318},    //  2 Tabloid, 11 x 17"
    {4, 4318, 2794},    //  3 Ledger, 17 x 11"
    {5, 2159, 3556},    //  4 Legal, 8 1/2 x 14"
    {6, 1397, 2159},    //  5 Statement, 5 1/2 x 8 1/2"
    {7, 1842, 2667},    //  6 Executive, 7 1/4 x 10 1/2"
    {8, 2970, 4200},    //  7 A3 297 x 420 mm
    {9, 2100, 2970},    //  8 A4 210 x 297 mm
    {10, 2100, 2970},   //  9 A4 small sheet, 210 x 297 mm
    {11, 1480, 2100},   // 10 A5 148 x 210 mm
    {12, 2500, 3540},   // 11 B4 250 x 354 mm
    {13, 1820, 2570},   // 12 B5 182 x 257 mm
    {14, 2159, 3302},   // 13 Folio, 8 1/2 x 13"
    {15, 2150, 2750},   // 14 Quarto Sheet, 215 x 275 mm
    {16, 2540, 3556},   // 15 10 x 14"
    {17, 2794, 4318},   // 16 11 x 17"
    {18, 2159, 2794},   // 17 Note, 8 1/2 x 11"
    {19, 984, 2254},    // 18 9 Envelope, 3 7/8 x 8 7/8"
    {20, 1048, 2413},   // 19 #10 Envelope, 4 1/8  x 9 1/2"
    {21, 1143, 2635},   // 20 #11 Envelope, 4 1/2 x 10 3/8"
    {22, 1207, 2794},   // 21 #12 Envelope, 4 3/4 x 11"
    {23, 1270, 2921},   // 22 #14 Envelope, 5 x 11 1/2"
    {24, 4318, 5588},   // 23 C Sheet, 17 x 22"
    {25, 5588, 8636},   // 24 D Sheet, 22 x 34"
    {26, 8636, 11176},  // 25 E Sheet, 34 x 44"
    {27, 1100, 2200},   // 26 DL Envelope, 110 x 220 mm
    {28, 1620, 2290},   // 27 C5 Envelope, 162 x 229 mm
    {29, 3240, 4580},   // 28 C3 Envelope,  324 x 458 mm
    {30, 2290, 3240},   // 29 C4 Envelope,  229 x 324 mm
    {31, 1140, 1620},   // 30 C6 Envelope,  114 x 162 mm
    {32, 1140, 2290},   // 31 C65 Envelope, 114 x 229 mm
    {33, 2500, 3530},   // 32 B4 Envelope,  250 x 353 mm
    {34, 1760, 2500},   // 33 B5 Envelope,  176 x 250 mm
    {35, 1760, 1250},   // 34 B6 Envelope,  176 x 125 mm
    {36, 1100, 2300},   // 35 Italy Envelope, 110 x 230 mm
    {37, 984, 1905},    // 36 Monarch Envelope, 3 7/8 x 7 1/2"
    {38, 920, 1651},    // 37 6 3/4 Envelope, 3 5/8 x 6 1/2"
    {39, 3778, 2794},   // 38 US Std Fanfold, 14 7/8 x 11"
    {40, 2159, 3048},   // 39 German Std Fanfold, 8 1/2 x 12"
    {41, 2159, 3302},   // 40 German Legal Fanfold, 8 1/2 x 13"
    {42, 2500, 3530},   // 41 B4 (ISO) 250 x 353 mm
    {43, 1000, 1480},   // 42 Japanese Postcard 100 x 148 mm
    {44, 2286, 2794},   // 43 9 x 11"
    {45, 2540, 2794},   // 44 10 x 11"
    {46, 3810, 2794},   // 45 15 x 11"
    {47, 2200, 2200},   // 46 Envelope Invite 220 x 220 mm
    {50, 2355, 3048},   // 47 Letter Extra 9/275 x 12"
    {51, 2355, 3810},   // 48 Legal Extra 9/275 x 15"
    {52, 2969, 4572},   // 49 Tabloid Extra 11.69 x 18"
    {53, 2354, 3223},   // 50 A4 Extra 9.27 x 12.69"
    {54, 2101, 2794},   // 51 Letter Transverse 8/275 x 11"
    {55, 2100, 2970},   // 52 A4 Transverse 210 x 297 mm
    {56, 2355, 3048},   // 53 Letter Extra Transverse 9/275 x 12"
    {57, 2270, 3560},   // 54 SuperASuperAA4 227 x 356 mm
    {58, 3050, 4870},   // 55 SuperBSuperBA3 305 x 487 mm
    {59, 2159, 3223},   // 56 Letter Plus 8.5 x 12.69"
    {60, 2100, 3300},   // 57 A4 Plus 210 x 330 mm
    {61, 1480, 2100},   // 58 A5 Transverse 148 x 210 mm
    {62, 1820, 2570},   // 59 B5 (JIS) Transverse 182 x 257 mm
    {63, 3220, 4450},   // 60 A3 Extra 322 x 445 mm
    {64, 1740, 2350},   // 61 A5 Extra 174 x 235 mm
    {65, 2010, 2760},   // 62 B5 (ISO) Extra 201 x 276 mm
    {66, 4200, 5940},   // 63 A2 420 x 594 mm
    {67, 2970, 4200},   // 64 A3 Transverse 297 x 420 mm
    {68, 3220, 4450},   // 65 A3 Extra Transverse 322 x 445 mm
    {256, 0, 0},        // 66 Custom
}};
// clang-format on

static_assert(kRows.back().Code == kCustomPaperCode, "the custom size must be the last row");

}  // namespace

const std::array<PaperTableRow, kPaperTableRowCount>& PaperTable() { return kRows; }

int PaperTableRowOf(std::int32_t code) {
    for (int row = 0; row < kPaperTableRowCount; ++row) {
        if (kRows[row].Code == code) return row;
    }
    return -1;
}

int PaperTableNameId(int row) {
    if (row < 0 || row >= kPaperTableRowCount) throw EListError::indexOutOfBounds(row);
    return resources::kStrFirstPaperName + row;
}

std::vector<std::string> LoadPaperTableNames() {
    std::vector<std::string> names;
    names.reserve(kPaperTableRowCount);
    for (int row = 0; row < kPaperTableRowCount; ++row)
        names.push_back(resources::RgLocale().LoadStr(PaperTableNameId(row)));
    return names;
}

}  // namespace orvane
