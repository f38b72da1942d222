// DesignUnits.h: design lengths as the designer shows them and reads them back in the user's
// units: pixels (design units themselves), millimetres (18 units = 5 mm) or inches.
//
//     UnitsText(18, kUnitsMm);          // "5.00" ("5,00" where the decimal separator is ",")
//     UnitsFromText("5,5", kUnitsMm);   // 19.8 design units
//     UnitsText(18, kUnitsPixels);      // "18"
//
// Shown numbers use the locale's decimal separator (platform/text LocaleSettings); typed
// numbers may use either a comma or a full stop.
//
// Not here: the settings that say which units are in use (DesignerSettings.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The designer's Units setting.
inline constexpr int kUnitsPixels = 0;
inline constexpr int kUnitsMm = 1;
inline constexpr int kUnitsInches = 2;

inline constexpr double kMmPerInch = 25.4;

// Design units to millimetres (× 5 / 18) and back (/ 5 × 18).
double UnitsToMm(double units);
double MmToUnits(double mm);

// A number with 4 significant digits and exactly 2 decimals ("5.00", "123.50", "0.28").
std::string FixedNumberText(double value);
// A number with at most 4 significant digits and no trailing zeros ("2.778", "10", "0.5").
std::string GeneralNumberText(double value);

// A typed number: surrounding blanks ignored, "," and "." both taken as the decimal separator.
// Nothing for an empty text, text that is not one finite number, or more than one separator.
std::optional<double> ParseDecimalEntry(std::string_view text);

// A design length shown in `unitKind`: pixels as an integer, millimetres and inches as
// FixedNumberText. An unknown kind shows pixels.
std::string UnitsText(double units, int unitKind);
// A length typed in `unitKind` as design units (not rounded); nothing when it is no number.
std::optional<double> UnitsFromText(std::string_view text, int unitKind);

}  // namespace orvane
