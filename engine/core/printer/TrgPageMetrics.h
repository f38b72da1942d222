// TrgPageMetrics.h: the geometry of one page format on the current printer, and the conversion
// of paper lengths into the engine's page units.
//
// Every report page and every finished page carries a TrgPageMetrics, filled by
// TrgPrinter::FillPageMetrics right after the page's paper format was made current. The record
// is never stored in a file; it is recomputed whenever a page is created, loaded or printed.
//
// Units: the "Dev" fields are device pixels of a real printer; the others are page units, the
// engine's page pixels, at kPageUnitsPerInch (91.6256157635468) units per inch. A paper length
// in tenths of a millimetre is length × kPageUnitsPerInch / 254 units, rounded with halves to
// the even neighbour (PageUnitsFromTenthsMm).
//
// Not here: the printer and its sheet (TrgPrinter.h), the paper sizes (PaperTable.h).
#pragma once

#include <cmath>
#include <cstdint>

namespace orvane {

// Twelve signed 32-bit integers, in this order.
struct TrgPageMetrics {
    std::int32_t DevSheetWidth = 0;   // physical sheet width, device pixels
    std::int32_t DevSheetHeight = 0;  // physical sheet height, device pixels
    std::int32_t SheetWidth = 0;      // sheet width, page units
    std::int32_t SheetHeight = 0;     // sheet height, page units
    std::int32_t DevOffsetX = 0;      // left unprintable margin, device pixels
    std::int32_t DevOffsetY = 0;      // top unprintable margin, device pixels
    std::int32_t OffsetX = 0;         // left unprintable margin, page units
    std::int32_t OffsetY = 0;         // top unprintable margin, page units
    std::int32_t DevPrintWidth = 0;   // printable width, device pixels
    std::int32_t DevPrintHeight = 0;  // printable height, device pixels
    std::int32_t PrintWidth = 0;      // printable width, page units
    std::int32_t PrintHeight = 0;     // printable height, page units

    friend bool operator==(const TrgPageMetrics&, const TrgPageMetrics&) = default;
};

static_assert(sizeof(TrgPageMetrics) == 12 * sizeof(std::int32_t));

// Page units per inch: 93 / 1.015, the double with bit pattern 0x4056E80A16B312EB.
inline constexpr double kPageUnitsPerInch = 91.6256157635468;

// Tenths of a millimetre per inch.
inline constexpr double kTenthsMmPerInch = 254.0;

// x rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), whatever the floating-point rounding mode. x must be finite.
inline double RoundHalfEven(double x) {
    const double nearest = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return nearest;
}

// A paper length in tenths of a millimetre as page units: round(tenths × K / 254). Every
// 32-bit length gives a 32-bit result (K / 254 is below 1).
inline std::int32_t PageUnitsFromTenthsMm(std::int32_t tenthsOfMm) {
    return static_cast<std::int32_t>(
        RoundHalfEven(static_cast<double>(tenthsOfMm) * kPageUnitsPerInch / kTenthsMmPerInch));
}

}  // namespace orvane
