// DesignerSettingsTest.cpp: the designer's settings in a private registry (stored and read
// back, defaults when nothing or garbage is stored, a grid step of 0), and design lengths shown
// and typed in millimetres, inches and pixels.
#include "designer/DesignUnits.h"
#include "designer/DesignerSettings.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocation.h"
#include "platform/text/LocaleSettings.h"
#include "tests/support/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace orvane::testing {
namespace {

// This opens TrgDesignerSettings::KeyPath under the current-user hive, the key the tests write raw
// values into and read back from.
registry::RegistryKey settingsKey() {
    return registry::Registry(registry::Hive::CurrentUser).key(TrgDesignerSettings::KeyPath());
}

// An empty registry reads back as default settings. Write stores every field except the five
// editor-font fields, which read back as defaults until WriteEditorFonts has also run.
TEST(DesignerSettings, StoredSettingsReadBackAndTheEditorFontsOnlyThroughTheirOwnWrite) {
    const TemporaryRegistry registry;
    EXPECT_EQ(TrgDesignerSettings::Read(), TrgDesignerSettings());

    TrgDesignerSettings changed;
    changed.GridShow = false;
    changed.GridAlign = false;
    changed.GridSize = 18;
    changed.Units = 2;
    changed.GrayButtons = true;
    changed.EditAfterInsert = false;
    changed.Selection = 0;
    changed.PagePosition = 3;
    changed.BandTitles = false;
    changed.LocalizedPropNames = true;
    changed.UnlimitedHeight = true;
    changed.TextFontName = "DejaVu Sans";
    changed.TextFontSize = "12";
    changed.ScriptFontName = "DejaVu Sans Mono";
    changed.ScriptFontSize = "9";
    changed.UseDefaultFont = false;

    changed.Write();
    // The expected result of Write alone is the changed settings with the five font fields reset
    // to their defaults.
    TrgDesignerSettings designerOnly = changed;
    const TrgDesignerSettings defaults;
    designerOnly.TextFontName = defaults.TextFontName;
    designerOnly.TextFontSize = defaults.TextFontSize;
    designerOnly.ScriptFontName = defaults.ScriptFontName;
    designerOnly.ScriptFontSize = defaults.ScriptFontSize;
    designerOnly.UseDefaultFont = defaults.UseDefaultFont;
    EXPECT_EQ(TrgDesignerSettings::Read(), designerOnly);

    changed.WriteEditorFonts();
    EXPECT_EQ(TrgDesignerSettings::Read(), changed);
    // The font size is stored as the string "12", not as an integer.
    EXPECT_EQ(settingsKey().readString("TextFontSize"), "12");  // stored as a string
}

// Each unusable value falls back to a default on read: grid size 0 becomes 4, units 7 becomes 0,
// page position -1 becomes 5, a string stored for GridShow gives true, and an integer stored for
// TextFontName gives "Arial".
TEST(DesignerSettings, UnusableValuesReadAsTheirDefaults) {
    const TemporaryRegistry registry;
    const registry::RegistryKey key = settingsKey();
    key.writeInteger("GridSize", 0);
    key.writeInteger("Units", 7);
    key.writeInteger("PagePosition", -1);
    key.writeString("GridShow", "no");  // of the other type
    key.writeInteger("TextFontName", 5);
    const TrgDesignerSettings read = TrgDesignerSettings::Read();
    EXPECT_EQ(read.GridSize, 4);
    EXPECT_EQ(read.Units, 0);
    EXPECT_EQ(read.PagePosition, 5);
    EXPECT_TRUE(read.GridShow);
    EXPECT_EQ(read.TextFontName, "Arial");

    // A negative grid size also reads as 4, while a usable size of 8 is kept as it is.
    key.writeInteger("GridSize", -8);
    EXPECT_EQ(TrgDesignerSettings::Read().GridSize, 4);
    key.writeInteger("GridSize", 8);
    EXPECT_EQ(TrgDesignerSettings::Read().GridSize, 8);
}

// The hive file is filled with text that is not a registry before any read. Read then gives the
// defaults, both writes complete without throwing, and the file's bytes are left exactly as
// written.
TEST(DesignerSettings, ADamagedSettingsFileGivesTheDefaultsAndIsNotOverwritten) {
    const TemporaryRegistry registry;
    const auto file = registry::hiveFilePath(registry.directory(), registry::Hive::CurrentUser);
    const std::string damage = "this is no registry file\n[HKEY_CURRENT_USER\\Software\n";
    std::ofstream(file, std::ios::binary) << damage;

    EXPECT_EQ(TrgDesignerSettings::Read(), TrgDesignerSettings());
    TrgDesignerSettings changed;
    changed.GridSize = 18;
    EXPECT_NO_THROW(changed.Write());
    EXPECT_NO_THROW(changed.WriteEditorFonts());

    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damage);
}

// Under the Russian locale settings the decimal separator is a comma. 18 units show as 5 mm, so 36
// gives "10,00" and 1 gives 0.277…, which shows as "0,28". 91.44 units make one inch, and pixels
// are whole numbers, so 18.6 shows as "19".
TEST(DesignUnits, LengthsAreShownInTheUnitsWithTheLocaleSeparator) {
    const text::ScopedLocaleSettings comma(text::LocaleSettings::russian());
    const struct {
        double units;
        int unitKind;
        const char* shown;
    } cases[] = {
        {18, kUnitsMm, "5,00"},        {36, kUnitsMm, "10,00"},     {1, kUnitsMm, "0,28"},
        {444, kUnitsMm, "123,30"},     {4445, kUnitsMm, "1235,00"}, {0, kUnitsMm, "0,00"},
        {91.44, kUnitsInches, "1,00"}, {18, kUnitsPixels, "18"},    {18.6, kUnitsPixels, "19"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnitsText(c.units, c.unitKind), c.shown) << c.units;
    // GeneralNumberText shows 50 / 18 = 2.777… as "2,778". A whole number like 210 has no
    // separator, and 0.5 shows as "0,5".
    EXPECT_EQ(GeneralNumberText(10 * 5.0 / 18), "2,778");
    EXPECT_EQ(GeneralNumberText(210), "210");
    EXPECT_EQ(GeneralNumberText(0.5), "0,5");
}

// Input may use a comma or a full stop, surrounding spaces, and a sign. "5,5" mm gives 5.5 × 18 /
// 5 = 19.8 units. Text that is empty, has two separators, has letters or a unit suffix, or
// overflows a double (1e400) gives no value.
TEST(DesignUnits, TypedLengthsTakeACommaOrAFullStop) {
    const struct {
        const char* typed;
        int unitKind;
        std::optional<double> units;
    } cases[] = {
        {"5", kUnitsMm, 18.0},
        {"5,5", kUnitsMm, 19.8},
        {" 5.5 ", kUnitsMm, 19.8},
        {"1", kUnitsInches, 91.44},
        {"-2,5", kUnitsMm, -9.0},
        {"+5", kUnitsMm, 18.0},
        {"12", kUnitsPixels, 12.0},
        {"", kUnitsMm, std::nullopt},
        {"1,2.3", kUnitsMm, std::nullopt},
        {"abc", kUnitsMm, std::nullopt},
        {"5mm", kUnitsMm, std::nullopt},
        {"1e400", kUnitsMm, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> units = UnitsFromText(c.typed, c.unitKind);
        // Presence is asserted before the value is dereferenced. The tolerance is needed because
        // results like 19.8 have no exact binary value.
        ASSERT_EQ(units.has_value(), c.units.has_value()) << c.typed;
        if (units) {
            EXPECT_NEAR(*units, *c.units, 1e-9) << c.typed;
        }
    }
}

}  // namespace
}  // namespace orvane::testing
