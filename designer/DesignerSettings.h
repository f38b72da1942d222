// DesignerSettings.h: the designer's settings, kept per user in the registry under
// RegistryRoot() + "\Form\TrgDesignerForm": grid, units, tool buttons, insertion, surface
// placement and the fixed fonts of the text and script editors.
//
//     TrgDesignerSettings settings = TrgDesignerSettings::Read();   // as the window shows
//     settings.GridSize = 8;
//     settings.Write();                                             // as the window goes
//
// Reading never fails: a value that is missing, of the other type or out of its range, and a
// settings file that cannot be read at all, leave the default. Writing a settings file that
// cannot be written (a damaged one) changes nothing and reports nothing either: the settings
// are a convenience, never worth an error.
//
// The five editor values (the fonts and UseDefaultFont) are written by the designer options
// dialog itself when it closes with OK (WriteEditorFonts), not by Write.
//
// Not here: the options dialog (TrgDesOptionsForm.h), the registry itself (platform/registry).
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// PagePosition values: where the design surface stands in its scrolling area.
inline constexpr std::int32_t kPagePositionLeft = 3;
inline constexpr std::int32_t kPagePositionRight = 4;
inline constexpr std::int32_t kPagePositionCentre = 5;

struct TrgDesignerSettings {
    bool GridShow = true;       // draw the grid
    bool GridAlign = true;      // move and insert in grid steps
    std::int32_t GridSize = 4;  // grid step: 4, 8 or 18
    std::int32_t Units = 0;     // kUnitsPixels, kUnitsMm or kUnitsInches (DesignUnits.h)
    // Tool buttons are grey while the pointer is not on them; the dialog shows the inverse.
    bool GrayButtons = false;
    bool EditAfterInsert = true;  // open the editor of a new object
    std::int32_t Selection = 1;   // 1: objects show their contents while moved or resized
    std::int32_t PagePosition = kPagePositionCentre;
    bool BandTitles = true;           // bands show their titles on the surface
    bool LocalizedPropNames = false;  // the inspector shows localised property names
    bool UnlimitedHeight = false;     // the surface is three sheets high

    // Fixed fonts of the text and script editors.
    std::string TextFontName = "Arial";
    std::string TextFontSize = "10";
    std::string ScriptFontName = "Courier New";
    std::string ScriptFontSize = "10";
    bool UseDefaultFont = true;  // the text editor uses the object's font, not the fixed one

    // The registry key of the settings: RegistryRoot() + "\Form\TrgDesignerForm".
    static std::string KeyPath();

    // All the settings as stored, each missing or unusable one at its default.
    static TrgDesignerSettings Read();
    // Stores every setting but the five editor values.
    void Write() const;
    // Stores the five editor values.
    void WriteEditorFonts() const;

    friend bool operator==(const TrgDesignerSettings&, const TrgDesignerSettings&) = default;
};

}  // namespace orvane
