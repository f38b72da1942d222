// DesignerSettings.cpp: the designer's settings in the user's registry.
#include "designer/DesignerSettings.h"

#include "designer/DesignUnits.h"
#include "platform/gui/RegistryRoot.h"
#include "platform/registry/Registry.h"

#include <exception>

namespace orvane {
namespace {

using registry::RegistryTree;

// Any nonzero integer reads as true, so a stored 2 is true; the fallback goes in as 1 or 0 so a
// missing value gives it back unchanged.
bool readBool(const RegistryTree& tree, const std::string& key, const char* name, bool fallback) {
    return tree.readInteger(key, name, fallback ? 1 : 0) != 0;
}

}  // namespace

// Read and both writers use this one key, so the eleven general values and the five editor values
// sit side by side under it.
std::string TrgDesignerSettings::KeyPath() { return RegistryRoot() + "\\Form\\TrgDesignerForm"; }

TrgDesignerSettings TrgDesignerSettings::Read() {
    TrgDesignerSettings settings;
    // Every fallback comes from defaults, and any exception returns defaults whole, so values read
    // before the failure are dropped rather than mixed with defaults.
    const TrgDesignerSettings defaults;
    try {
        const RegistryTree tree = registry::Registry(registry::Hive::CurrentUser).snapshot();
        const std::string key = KeyPath();
        settings.GridShow = readBool(tree, key, "GridShow", defaults.GridShow);
        settings.GridAlign = readBool(tree, key, "GridAlign", defaults.GridAlign);
        settings.GridSize = tree.readInteger(key, "GridSize", defaults.GridSize);
        // A step of 0 is read as 4; a negative one can only be damage, and a grid must advance.
        if (settings.GridSize <= 0) settings.GridSize = defaults.GridSize;
        settings.Units = tree.readInteger(key, "Units", defaults.Units);
        // Only values from kUnitsPixels to kUnitsInches inclusive are kept; anything else falls
        // back to the default.
        if (settings.Units < kUnitsPixels || settings.Units > kUnitsInches)
            settings.Units = defaults.Units;
        settings.GrayButtons = readBool(tree, key, "GrayButtons", defaults.GrayButtons);
        settings.EditAfterInsert = readBool(tree, key, "EditAfterInsert", defaults.EditAfterInsert);
        // Selection is kept as stored, with no range check.
        settings.Selection = tree.readInteger(key, "Selection", defaults.Selection);
        settings.PagePosition = tree.readInteger(key, "PagePosition", defaults.PagePosition);
        // Only 3, 4 and 5 are kept; a stored 0 or 6 becomes the centre.
        if (settings.PagePosition != kPagePositionLeft &&
            settings.PagePosition != kPagePositionRight &&
            settings.PagePosition != kPagePositionCentre)
            settings.PagePosition = defaults.PagePosition;
        settings.BandTitles = readBool(tree, key, "BandTitles", defaults.BandTitles);
        settings.LocalizedPropNames =
            readBool(tree, key, "LocalizedPropNames", defaults.LocalizedPropNames);
        settings.UnlimitedHeight = readBool(tree, key, "UnlimitedHeight", defaults.UnlimitedHeight);
        // Font names and sizes are strings read with their text fallback; sizes are not checked as
        // numbers here.
        settings.TextFontName = tree.readString(key, "TextFontName", defaults.TextFontName);
        settings.TextFontSize = tree.readString(key, "TextFontSize", defaults.TextFontSize);
        settings.ScriptFontName = tree.readString(key, "ScriptFontName", defaults.ScriptFontName);
        settings.ScriptFontSize = tree.readString(key, "ScriptFontSize", defaults.ScriptFontSize);
        settings.UseDefaultFont = readBool(tree, key, "UseDefaultFont", defaults.UseDefaultFont);
    } catch (const std::exception&) {
        return defaults;
    }
    return settings;
}

// Values are written as they stand, unchecked: a GridSize of 0 written here is read back as 4 by
// Read.
void TrgDesignerSettings::Write() const {
    try {
        registry::Registry(registry::Hive::CurrentUser).update([&](RegistryTree& tree) {
            const std::string key = KeyPath();
            // Booleans go in as 1 or 0, the form readBool turns back into the same value.
            tree.writeInteger(key, "GridShow", GridShow ? 1 : 0);
            tree.writeInteger(key, "GridAlign", GridAlign ? 1 : 0);
            tree.writeInteger(key, "GridSize", GridSize);
            tree.writeInteger(key, "Units", Units);
            tree.writeInteger(key, "GrayButtons", GrayButtons ? 1 : 0);
            tree.writeInteger(key, "EditAfterInsert", EditAfterInsert ? 1 : 0);
            tree.writeInteger(key, "Selection", Selection);
            tree.writeInteger(key, "PagePosition", PagePosition);
            tree.writeInteger(key, "BandTitles", BandTitles ? 1 : 0);
            tree.writeInteger(key, "LocalizedPropNames", LocalizedPropNames ? 1 : 0);
            tree.writeInteger(key, "UnlimitedHeight", UnlimitedHeight ? 1 : 0);
        });
    } catch (const std::exception&) {
        // Not stored; the next designer starts from what was stored before.
    }
}

// Writes only the fonts and UseDefaultFont to the same key, so a later Write does not undo them.
void TrgDesignerSettings::WriteEditorFonts() const {
    try {
        registry::Registry(registry::Hive::CurrentUser).update([&](RegistryTree& tree) {
            const std::string key = KeyPath();
            tree.writeString(key, "TextFontName", TextFontName);
            tree.writeString(key, "TextFontSize", TextFontSize);
            tree.writeString(key, "ScriptFontName", ScriptFontName);
            tree.writeString(key, "ScriptFontSize", ScriptFontSize);
            // Stored as 1 or 0 like the flags Write stores, since Read reads it through readBool
            // as well.
            tree.writeInteger(key, "UseDefaultFont", UseDefaultFont ? 1 : 0);
        });
    } catch (const std::exception&) {
        // Not stored, as for Write.
    }
}

}  // namespace orvane
