// TrgPrinterTest.cpp: the paper table, unit conversion, the virtual printer's sheet and page
// metrics, printer selection by index and by name, and TrgPrinter's handling of a printing
// device.
//
// Expected page units are worked out by hand from round(tenths × 91.6256157635468 / 254) and
// written as literals, so a wrong constant or rounding rule shows. The device tests drive
// TrgPrinter through ScriptedPrinterDevice, a test double that answers with fixed numbers and
// records what it is told; it stands for no real printer.
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace orvane {
namespace {

// ---------------------------------------------------------------------------------------------
// Paper table and units

TEST(PaperTableTest, RowsHoldCodeSizeAndName) {
    struct Case {
        int row;
        std::int32_t code, width, height;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, 2159, 2794, "Letter, 8 1/2 x 11\""},
        {3, 4, 4318, 2794, "Ledger, 17 x 11\""},  // wider than high as stored
        {8, 9, 2100, 2970, "A4 210 x 297 mm"},
        {19, 20, 1048, 2413, "#10 Envelope, 4 1/8  x 9 1/2\""},  // two spaces belong to the text
        {46, 47, 2200, 2200, "Envelope Invite 220 x 220 mm"},
        {47, 50, 2355, 3048, "Letter Extra 9/275 x 12\""},  // after the gap: 48, 49 do not occur
        {65, 68, 3220, 4450, "A3 Extra Transverse 322 x 445 mm"},
        {66, 256, 0, 0, "Custom"},
    };
    const std::vector<std::string> names = LoadPaperTableNames();
    ASSERT_EQ(names.size(), 67u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const PaperTableRow& row = PaperTable()[c.row];
        EXPECT_EQ(row.Code, c.code);
        EXPECT_EQ(row.Width, c.width);
        EXPECT_EQ(row.Height, c.height);
        EXPECT_EQ(names[c.row], c.name);
        EXPECT_EQ(PaperTableRowOf(c.code), c.row);
        EXPECT_EQ(PaperTableNameId(c.row), resources::kStrFirstPaperName + c.row);
    }
}

TEST(PaperTableTest, CodesAreUniqueAndOnlyCustomHasNoSize) {
    std::set<std::int32_t> codes;
    for (int row = 0; row < kPaperTableRowCount; ++row) {
        const PaperTableRow& r = PaperTable()[row];
        EXPECT_TRUE(codes.insert(r.Code).second) << "code " << r.Code << " twice";
        EXPECT_EQ(r.Width == 0 && r.Height == 0, r.Code == kCustomPaperCode) << "row " << row;
    }
    EXPECT_EQ(PaperTableRowOf(48), -1);
    EXPECT_EQ(PaperTableRowOf(49), -1);
    EXPECT_EQ(PaperTableRowOf(0), -1);
    EXPECT_THROW(PaperTableNameId(67), EListError);
    EXPECT_THROW(PaperTableNameId(-1), EListError);
}

TEST(PageUnitsTest, ConstantIsTheDefinedDouble) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &kPageUnitsPerInch, sizeof bits);
    EXPECT_EQ(bits, 0x4056E80A16B312EBu);
}

TEST(PageUnitsTest, RoundsHalvesToEven) {
    const std::pair<double, double> cases[] = {
        {0.5, 0.0},   {1.5, 2.0},    {2.5, 2.0},    {3.5, 4.0},   {-0.5, -0.0},       {-2.5, -2.0},
        {-3.5, -4.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-7.2, -7.0}, {1e15 + 0.5, 1e15},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundHalfEven(x), expected) << x;
}

TEST(PageUnitsTest, TenthsOfMillimetreToPageUnits) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},
        {50, 18},
        {254, 92},
        {2100, 758},
        {2970, 1071},
        {2794, 1008},
        {-2100, -758},
        {std::numeric_limits<std::int32_t>::max(), 774663431},
        {std::numeric_limits<std::int32_t>::min(), -774663431},
    };
    for (const auto& [tenths, units] : cases)
        EXPECT_EQ(PageUnitsFromTenthsMm(tenths), units) << tenths;
}

// ---------------------------------------------------------------------------------------------
// The virtual printer

TEST(VirtualPrinterTest, StartsWithA4AndThePaperTable) {
    // A default-constructed printer has no device, so it lists only the virtual printer: one name,
    // selected at index 0. Its sheet starts as the paper-table row with code 9 in portrait.
    TrgPrinter printer;
    EXPECT_EQ(printer.PrinterNames, std::vector<std::string>{"Virtual printer"});
    EXPECT_EQ(printer.CurrentPrinter, 0);
    EXPECT_EQ(printer.VirtualPrinter, 0);
    EXPECT_TRUE(printer.IsVirtualPrinterSelected());
    EXPECT_EQ(printer.SheetCode, 9);
    EXPECT_EQ(printer.SheetWidth, 2100);
    EXPECT_EQ(printer.SheetHeight, 2970);
    EXPECT_EQ(printer.SheetOrientation, kPortrait);
    EXPECT_EQ(printer.StartupPaperCode, 9);
    // PrinterReady is true even though nothing is attached, because the virtual printer can always
    // answer sheet and page metrics.
    EXPECT_TRUE(printer.PrinterReady);

    ASSERT_EQ(printer.PaperCount, 67);
    ASSERT_EQ(printer.PaperNameList.size(), 67u);
    EXPECT_EQ(printer.PaperNameList[8], "A4 210 x 297 mm");
    EXPECT_EQ(printer.PaperCodes[8], 9);
    EXPECT_EQ(printer.PaperNameList[66], "Custom");
    EXPECT_EQ(printer.PaperCodes[66], 256);
    // The virtual printer offers no bins, so BinCount is 0; the "Default" entry only appears once
    // a device supplies bins, as the device tests show.
    EXPECT_EQ(printer.BinCount, 0);
    EXPECT_TRUE(printer.BinNameList.empty());
}

TEST(VirtualPrinterTest, A4MetricsHaveAFiveMillimetreBorderAndKeepDeviceFields) {
    TrgPrinter printer;
    TrgPageMetrics metrics;
    metrics.DevSheetWidth = 7;  // device fields are not the virtual printer's to fill
    metrics.DevOffsetY = 8;
    metrics.DevPrintHeight = 9;
    // Only the sheet, offset and print fields are written; the three Dev fields set above must
    // come back unchanged, which the whole-struct comparison below checks.
    printer.FillPageMetrics(metrics);

    TrgPageMetrics expected;
    expected.DevSheetWidth = 7;
    expected.DevOffsetY = 8;
    expected.DevPrintHeight = 9;
    // 2100 tenths × 91.6256157635468 / 254 = 757.53, rounded to 758; 2970 tenths gives 1071.37,
    // rounded to 1071.
    expected.SheetWidth = 758;
    expected.SheetHeight = 1071;
    // The 5 mm border is 50 tenths, which converts to 18.04 and rounds to 18 units on each side.
    expected.OffsetX = 18;
    expected.OffsetY = 18;
    // Print width is the sheet width minus both borders: 758 − 2 × 18 = 722, and 1071 − 36 = 1035
    // for the height.
    expected.PrintWidth = 722;
    expected.PrintHeight = 1035;
    EXPECT_EQ(metrics, expected);
}

// Each case builds on the state left by the case before, so the codes alternate to make every
// SetPageFormat call differ from the current sheet and actually apply.
TEST(VirtualPrinterTest, StandardSizesComeFromTheTableAndLandscapeSwaps) {
    struct Case {
        std::int32_t code;
        std::uint8_t orientation;
        std::int32_t width, height;            // tenths of a mm after SetPageFormat
        std::int32_t unitsWidth, unitsHeight;  // metrics
    };
    const Case cases[] = {
        {9, kLandscape, 2970, 2100, 1071, 758},  {1, kPortrait, 2159, 2794, 779, 1008},
        {4, kPortrait, 4318, 2794, 1558, 1008},   // Ledger stays as stored
        {4, kLandscape, 2794, 4318, 1008, 1558},  // ... and swaps in landscape
        {9, kPortrait, 2100, 2970, 758, 1071},
    };
    TrgPrinter printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << int(c.orientation));
        // The width and height asked for are ignored for a size the table knows.
        printer.SetPageFormat(c.code, 11, 22, kDefaultPaperBin, c.orientation, false);
        EXPECT_EQ(printer.SheetCode, c.code);
        EXPECT_EQ(printer.SheetOrientation, c.orientation);
        EXPECT_EQ(printer.SheetWidth, c.width);
        EXPECT_EQ(printer.SheetHeight, c.height);
        TrgPageMetrics metrics;
        printer.FillPageMetrics(metrics);
        EXPECT_EQ(metrics.SheetWidth, c.unitsWidth);
        EXPECT_EQ(metrics.SheetHeight, c.unitsHeight);
        // 36 is the two 18-unit borders of the virtual printer, so the print area shrinks by the
        // same amount for every table size.
        EXPECT_EQ(metrics.PrintWidth, c.unitsWidth - 36);
        EXPECT_EQ(metrics.PrintHeight, c.unitsHeight - 36);
    }
}

// Here the size passed in is stored and converted unchanged; only table codes are looked up and
// turned for landscape.
TEST(VirtualPrinterTest, CustomAndUnknownCodesKeepTheSizeGivenAndIndexAsCustom) {
    TrgPrinter printer;
    // Custom: the size given stays, also in landscape (it is already as oriented).
    printer.SetPageFormat(kCustomPaperCode, 1000, 2000, kDefaultPaperBin, kLandscape, false);
    EXPECT_EQ(printer.SheetWidth, 1000);
    EXPECT_EQ(printer.SheetHeight, 2000);
    TrgPageMetrics metrics;
    printer.FillPageMetrics(metrics);
    // 1000 tenths × 0.3607 = 360.73, rounded to 361; 2000 tenths gives 721.46, rounded to 721.
    // Subtracting 36 then gives 325 and 685.
    EXPECT_EQ(metrics.SheetWidth, 361);
    EXPECT_EQ(metrics.SheetHeight, 721);
    EXPECT_EQ(metrics.PrintWidth, 325);
    EXPECT_EQ(metrics.PrintHeight, 685);

    // A code the table does not know is kept with the size given; the paper list shows it
    // as the last entry, "Custom".
    printer.SetPageFormat(48, 1500, 1600, kDefaultPaperBin, kPortrait, false);
    EXPECT_EQ(printer.SheetCode, 48);
    EXPECT_EQ(printer.SheetWidth, 1500);
    EXPECT_EQ(printer.SheetHeight, 1600);
    // 48 lies in the table's gap, so it has no row of its own. PaperIndexOf falls back to index
    // 66, the last entry, which is the same index that 256 (Custom) gets.
    EXPECT_EQ(printer.PaperIndexOf(48), 66);
    EXPECT_EQ(printer.PaperIndexOf(9), 8);
    EXPECT_EQ(printer.PaperIndexOf(256), 66);
    EXPECT_EQ(printer.PaperIndexOf(9 + 0x10000), 8);  // compared as 16-bit codes
    EXPECT_EQ(printer.BinIndexOf(3), 0);              // no bins: the "Default" position
}

// A custom size (256) compares width and height within one tenth and ignores the bin. A table size
// compares the code, orientation and bin but never the sizes.
TEST(VirtualPrinterTest, MatchesPageFormat) {
    struct Case {
        std::int32_t sheetCode, sheetWidth, sheetHeight, sheetBin;
        std::uint8_t sheetOrientation;
        std::int32_t code, width, height, bin;
        std::uint8_t orientation;
        bool matches;
        const char* why;
    };
    const Case cases[] = {
        {256, 2100, 2970, 2, 0, 256, 2100, 2971, 5, 0, true, "custom within 1, bin ignored"},
        {256, 2100, 2970, 2, 0, 256, 2099, 2969, 2, 0, true, "custom within 1 below"},
        {256, 2100, 2970, 2, 0, 256, 2100, 2972, 2, 0, false, "custom 2 apart"},
        {256, 2100, 2970, 2, 0, 256, 2100, 2970, 2, 1, false, "custom other orientation"},
        {9, 2100, 2970, 2, 0, 9, 1, 1, -1, 0, true, "default bin matches any bin"},
        {9, 2100, 2970, 2, 0, 9, 1, 1, 0xFFFF, 0, true, "0xFFFF is the default bin too"},
        {9, 2100, 2970, 2, 0, 9, 1, 1, 2, 0, true, "same bin, sizes not compared"},
        {9, 2100, 2970, 2, 0, 9, 2100, 2970, 3, 0, false, "other bin"},
        {9, 2100, 2970, 2, 0, 9, 2100, 2970, 2, 1, false, "other orientation"},
        {9, 2100, 2970, 2, 0, 8, 2100, 2970, 2, 0, false, "other code"},
        {-1, 2100, 2970, 2, 0, 9, 2100, 2970, -1, 0, false, "SheetCode -1 matches nothing"},
        {256, std::numeric_limits<std::int32_t>::min(), 0, 0, 0, 256,
         std::numeric_limits<std::int32_t>::max(), 0, 0, 0, false, "extreme sizes"},
    };
    // One printer is reused for every case; each case overwrites all five sheet fields directly,
    // so no case depends on the one before it.
    TrgPrinter printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        printer.SheetCode = c.sheetCode;
        printer.SheetWidth = c.sheetWidth;
        printer.SheetHeight = c.sheetHeight;
        printer.SheetBin = c.sheetBin;
        printer.SheetOrientation = c.sheetOrientation;
        EXPECT_EQ(printer.MatchesPageFormat(c.code, c.width, c.height, c.bin, c.orientation),
                  c.matches);
    }
}

// The first call stores a custom A4 size in bin 2. The calls after it probe which later calls are
// skipped as already matching.
TEST(VirtualPrinterTest, SetPageFormatChangesOnlyWhenNotMatchingOrForced) {
    TrgPrinter printer;
    printer.SetPageFormat(kCustomPaperCode, 2100, 2970, 2, kPortrait, false);
    // Within the custom tolerance: nothing changes.
    printer.SetPageFormat(kCustomPaperCode, 2101, 2971, 2, kPortrait, false);
    EXPECT_EQ(printer.SheetWidth, 2100);
    EXPECT_EQ(printer.SheetHeight, 2970);
    // Forced: the format given is stored.
    printer.SetPageFormat(kCustomPaperCode, 2101, 2971, 2, kPortrait, true);
    EXPECT_EQ(printer.SheetWidth, 2101);
    EXPECT_EQ(printer.SheetHeight, 2971);
    // Another bin on a standard size does not match, so the bin is stored.
    printer.SetPageFormat(9, 0, 0, 2, kPortrait, false);
    printer.SetPageFormat(9, 0, 0, 3, kPortrait, false);
    EXPECT_EQ(printer.SheetBin, 3);
    printer.SetPageFormat(9, 0, 0, kDefaultPaperBin, kPortrait, false);
    EXPECT_EQ(printer.SheetBin, 3);  // the default bin matched the current one
}

// With no device there is only entry 0, so both 1 and −1 are out of range and throw EListError
// instead of changing the selection.
TEST(VirtualPrinterTest, SelectionByIndexAndByName) {
    TrgPrinter printer;
    EXPECT_THROW(printer.SelectPrinter(1), EListError);
    EXPECT_THROW(printer.SelectPrinter(-1), EListError);
    EXPECT_EQ(printer.CurrentPrinter, 0);

    // An unknown name changes nothing; the virtual printer is found ignoring case; the keep
    // flag leaves the choice alone whatever the name.
    EXPECT_FALSE(printer.SetPrinterName("Office Laser", false));
    EXPECT_EQ(printer.CurrentPrinter, 0);
    EXPECT_TRUE(printer.SetPrinterName("VIRTUAL PRINTER", false));
    EXPECT_FALSE(printer.SetPrinterName("Virtual printer", true));

    // PrinterNameFromStored turns the stored virtual-printer marker into the current display name,
    // passes any other name through and keeps an empty one empty.
    EXPECT_EQ(TrgPrinter::PrinterNameFromStored("\x01"), "Virtual printer");
    EXPECT_EQ(TrgPrinter::PrinterNameFromStored("Office Laser"), "Office Laser");
    EXPECT_EQ(TrgPrinter::PrinterNameFromStored(""), "");
    // The virtual printer is stored as that marker, not as its display name, so a saved report is
    // not tied to the wording of one language.
    EXPECT_EQ(printer.StoredPrinterName(), "\x01");
}

// A host that answers texts gets its own names for the virtual printer and the papers; the
// paper names are fixed when the printer is created.
TEST(VirtualPrinterTest, NamesComeFromTheTextLoaderAtCreation) {
    // HostTexts installs the host text callback for its own lifetime and clears it in its
    // destructor, so later tests see the built-in texts again.
    struct HostTexts {
        HostTexts() {
            resources::RgLocale().SetHostCallback([](int id) -> std::string {
                if (id == resources::kStrVirtualPrinter) return "Virtueller Drucker";
                if (id == resources::kStrPaperA4) return "DIN A4";
                // An empty answer leaves the built-in text in place; this is why paper row 0 below
                // keeps its English name.
                return "";
            });
        }
        ~HostTexts() { resources::RgLocale().ClearHostCallback(); }
    };
    std::optional<TrgPrinter> printer;
    {
        HostTexts host;
        // The printer is built while the callback is active. The checks after the scope ends show
        // that the names loaded here stay after the callback is gone.
        printer.emplace();
        EXPECT_EQ(TrgPrinter::PrinterNameFromStored("\x01"), "Virtueller Drucker");
    }
    EXPECT_EQ(printer->PrinterNames, std::vector<std::string>{"Virtueller Drucker"});
    EXPECT_EQ(printer->PaperNameList[8], "DIN A4");
    EXPECT_EQ(printer->PaperNameList[0], "Letter, 8 1/2 x 11\"");
    printer->ApplySettings();  // later texts do not replace the names loaded at creation
    EXPECT_EQ(printer->PaperNameList[8], "DIN A4");
}

// ---------------------------------------------------------------------------------------------
// A printing device

class ScriptedPrinterDevice : public PrinterDevice {
public:
    // ScriptedPrinterDevice lists two device printers; TrgPrinter appends the virtual printer
    // after them, at index 2.
    std::vector<std::string> names{"Office", "Labels"};
    int selected = 0;
    bool printing = false;
    bool modeReadable = true;
    // When failSelect is true, SelectPrinter throws. This lets ChangePrinter's restore path be
    // exercised.
    bool failSelect = false;
    // The mode reports A4 (code 9) in portrait with default source 7 and declares the fields named
    // in the flags. The other values are not examined by these tests.
    PrinterDeviceMode mode{DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE,
                           DMORIENT_PORTRAIT,
                           9,
                           0,
                           0,
                           3,
                           7};
    // The numbers describe 600 dpi on both axes, a sheet of 4960 × 7016 pixels, offsets of 100 and
    // a printable area of 4760 × 6816.
    PrinterDeviceMetrics metrics{600, 600, 4960, 7016, 100, 100, 4760, 6816};
    std::vector<PrinterDeviceForm> papers{{9, "A4"}, {1, "Letter"}, {256, "User size"}};
    std::vector<PrinterDeviceForm> bins{{7, "Auto"}, {2, "Tray 1"}};
    // Every mode passed to WriteDeviceMode is recorded, so a test can count the writes and inspect
    // exactly what was sent.
    std::vector<PrinterDeviceMode> written;
    int propertiesShown = 0;

    std::vector<std::string> PrinterNames() override { return names; }
    int SelectedPrinter() override { return selected; }
    void SelectPrinter(int index) override {
        if (failSelect) throw std::runtime_error("driver refused");
        selected = index;
    }
    bool IsPrinting() override { return printing; }
    std::optional<PrinterDeviceMode> ReadDeviceMode() override {
        if (!modeReadable) return std::nullopt;
        return mode;
    }
    void WriteDeviceMode(const PrinterDeviceMode& m) override {
        written.push_back(m);
        mode = m;
    }
    PrinterDeviceMetrics Metrics() override { return metrics; }
    std::vector<PrinterDeviceForm> Papers() override { return papers; }
    std::vector<PrinterDeviceForm> Bins() override { return bins; }
    void ShowDocumentProperties() override { ++propertiesShown; }
};

TEST(DevicePrinterTest, AttachListsDevicePrintersThenTheVirtualOneAndReadsTheSelected) {
    ScriptedPrinterDevice device;
    device.selected = 1;
    TrgPrinter printer(&device);
    EXPECT_EQ(printer.PrinterNames,
              (std::vector<std::string>{"Office", "Labels", "Virtual printer"}));
    EXPECT_EQ(printer.CurrentPrinter, 1);
    // The virtual printer comes after the device list, so its index equals the number of device
    // printers.
    EXPECT_EQ(printer.VirtualPrinter, 2);
    EXPECT_FALSE(printer.IsVirtualPrinterSelected());

    // 4960 / 600 * 254 = 2099.73 and 7016 / 600 * 254 = 2970.11 tenths of a mm.
    EXPECT_EQ(printer.SheetCode, 9);
    EXPECT_EQ(printer.SheetWidth, 2100);
    EXPECT_EQ(printer.SheetHeight, 2970);
    EXPECT_EQ(printer.SheetBin, 7);
    EXPECT_EQ(printer.SheetOrientation, kPortrait);
    EXPECT_EQ(printer.StartupPaperCode, 9);

    // With a device attached, the paper list is the device's forms in the device's order, not the
    // 67-row table.
    EXPECT_EQ(printer.PaperCount, 3);
    EXPECT_EQ(printer.PaperNameList, (std::vector<std::string>{"A4", "Letter", "User size"}));
    EXPECT_EQ(printer.PaperIndexOf(1), 1);
    EXPECT_EQ(printer.PaperIndexOf(5), 2);  // not offered: the last entry
    // BinCount is the device's two bins plus a leading "Default" entry, whose code is 0xFFFF.
    EXPECT_EQ(printer.BinCount, 3);
    EXPECT_EQ(printer.BinNameList, (std::vector<std::string>{"Default", "Auto", "Tray 1"}));
    EXPECT_EQ(printer.BinCodes[0], 0xFFFF);
    EXPECT_EQ(printer.BinIndexOf(2), 2);
    // Both −1 and an unknown code such as 99 fall back to index 0, the "Default" entry.
    EXPECT_EQ(printer.BinIndexOf(-1), 0);
    EXPECT_EQ(printer.BinIndexOf(99), 0);
    EXPECT_EQ(printer.StoredPrinterName(), "Labels");
}

TEST(DevicePrinterTest, MetricsComeFromTheDevice) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);
    TrgPageMetrics metrics;
    printer.FillPageMetrics(metrics);
    // Page units = device pixels × 91.6256157635468 / 600, rounded.
    const TrgPageMetrics expected{4960, 7016, 757, 1071, 100, 100, 15, 15, 4760, 6816, 727, 1041};
    EXPECT_EQ(metrics, expected);

    // A device reading the sheet size at exact halves rounds them to even (5 / 508 × 254 = 2.5).
    device.metrics = {508, 508, 5, 7, 0, 0, 5, 7};
    // Refresh re-reads the device. 5 px at 508 dpi is exactly 2.5 tenths, which rounds to 2. 7 px
    // is 3.5 tenths, which rounds to the even 4.
    printer.Refresh();
    EXPECT_EQ(printer.SheetWidth, 2);
    EXPECT_EQ(printer.SheetHeight, 4);
}

TEST(DevicePrinterTest, ApplySettingsWritesTheSheetIntoTheDeviceMode) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);

    // This custom landscape format differs from the A4 portrait sheet read at attach, so
    // SetPageFormat writes exactly one device mode.
    printer.SetPageFormat(kCustomPaperCode, 1000, 2000, 2, kLandscape, false);
    ASSERT_EQ(device.written.size(), 1u);
    const PrinterDeviceMode custom = device.written.back();
    // A custom size must turn on both the width and length flags, or the driver would ignore the
    // sizes carried in them.
    EXPECT_EQ(custom.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), DM_PAPERLENGTH | DM_PAPERWIDTH);
    EXPECT_EQ(custom.dmPaperWidth, 1000);
    EXPECT_EQ(custom.dmPaperLength, 2000);
    EXPECT_EQ(custom.dmPaperSize, 256);
    EXPECT_EQ(custom.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(custom.dmCopies, 1);
    EXPECT_EQ(custom.dmDefaultSource, 2);
    // The fields then show what the device reports back.
    EXPECT_EQ(printer.SheetCode, 256);
    EXPECT_EQ(printer.SheetOrientation, kLandscape);
    // The scripted device still reports its A4 pixel metrics, so the read-back width is 2100
    // rather than the 1000 that was requested.
    EXPECT_EQ(printer.SheetWidth, 2100);
    EXPECT_EQ(printer.SheetBin, 2);

    // A standard size clears the custom-size flags; the default bin keeps the device's bin;
    // a field the driver does not take is left alone.
    device.mode.dmFields &= ~DM_ORIENTATION;
    printer.SetPageFormat(1, 0, 0, kDefaultPaperBin, kPortrait, false);
    ASSERT_EQ(device.written.size(), 2u);
    const PrinterDeviceMode letter = device.written.back();
    EXPECT_EQ(letter.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
    EXPECT_EQ(letter.dmPaperSize, 1);
    EXPECT_EQ(letter.dmDefaultSource, 2);
    EXPECT_EQ(letter.dmOrientation, DMORIENT_LANDSCAPE);
}

TEST(DevicePrinterTest, NothingChangesWhilePrinting) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);
    device.printing = true;
    // Even the forced flag cannot push a change through while IsPrinting is true: no mode is
    // written and the sheet stays A4 portrait.
    printer.SetPageFormat(1, 0, 0, kDefaultPaperBin, kLandscape, true);
    EXPECT_TRUE(device.written.empty());
    EXPECT_EQ(printer.SheetCode, 9);
    EXPECT_EQ(printer.SheetOrientation, kPortrait);
}

// Each case breaks one thing the attach needs, on a fresh device. The printer must still list all
// three names but fall back to the virtual printer's selection and paper table.
TEST(DevicePrinterTest, UnreadableSettingsFallBackToTheVirtualPrinter) {
    struct Case {
        const char* why;
        void (*breakDevice)(ScriptedPrinterDevice&);
    };
    const Case cases[] = {
        {"no device mode", [](ScriptedPrinterDevice& d) { d.modeReadable = false; }},
        {"zero resolution", [](ScriptedPrinterDevice& d) { d.metrics.LogPixelsX = 0; }},
        {"sheet too large",
         [](ScriptedPrinterDevice& d) {
             // At 1 dpi, INT32_MAX pixels × 254 overflows the 32-bit tenths, so the size cannot be
             // represented and the device is treated as unreadable.
             d.metrics.LogPixelsY = 1;
             d.metrics.PhysicalHeight = std::numeric_limits<std::int32_t>::max();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedPrinterDevice device;
        c.breakDevice(device);
        // A fresh printer is built for every case, so no fallback state carries over from one case
        // to the next.
        TrgPrinter printer(&device);
        EXPECT_EQ(printer.PrinterNames.size(), 3u);
        EXPECT_TRUE(printer.IsVirtualPrinterSelected());
        EXPECT_EQ(printer.PaperCount, 67);
        EXPECT_EQ(printer.PaperNameList[8], "A4 210 x 297 mm");
        TrgPageMetrics metrics;
        printer.FillPageMetrics(metrics);  // the virtual printer's, device untouched
        EXPECT_EQ(metrics.PrintWidth, 722);
    }
}

TEST(DevicePrinterTest, DeviceMetricsThatDoNotConvertAreAnError) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);
    device.metrics.LogPixelsY = -300;
    TrgPageMetrics metrics;
    metrics.PrintWidth = 5;
    // A negative resolution fails conversion with EConvertError. The check below shows the failure
    // happens before any field of the target is written.
    EXPECT_THROW(printer.FillPageMetrics(metrics), EConvertError);
    EXPECT_EQ(metrics.PrintWidth, 5);  // left as it was
}

// The limits tested are at most 256 papers with names of up to 63 characters, and 64 device bins
// plus "Default" with names of up to 23 characters.
TEST(DevicePrinterTest, LongDeviceListsAreClippedToTheirCapacity) {
    ScriptedPrinterDevice device;
    device.papers.clear();
    for (int i = 0; i < 300; ++i)
        device.papers.push_back({static_cast<std::uint16_t>(1000 + i), std::string(80, 'p')});
    device.bins.clear();
    for (int i = 0; i < 100; ++i)
        device.bins.push_back({static_cast<std::uint16_t>(i), "Б" + std::string(30, 'b')});
    TrgPrinter printer(&device);
    EXPECT_EQ(printer.PaperCount, 256);
    EXPECT_EQ(printer.PaperNameList.size(), 256u);
    // Each 80-character paper name keeps only its first 63 characters.
    EXPECT_EQ(printer.PaperNameList[0], std::string(63, 'p'));
    // Paper 1299 was the 300th form, which falls past the 256 kept. It is therefore not offered
    // and maps to the last kept index, 255.
    EXPECT_EQ(printer.PaperIndexOf(1000 + 299), 255);
    EXPECT_EQ(printer.BinCount, 65);
    EXPECT_EQ(printer.BinNameList.size(), 65u);
    // "Б" takes two bytes in UTF-8, so clipping by bytes would keep fewer 'b's. Keeping 22 shows
    // that the limit counts characters.
    EXPECT_EQ(printer.BinNameList[1], "Б" + std::string(22, 'b'));  // 23 characters, not bytes
}

TEST(DevicePrinterTest, SelectingSwitchesBetweenDeviceAndVirtualPrinter) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);
    // The name matches "Labels" ignoring case. Selecting it also selects index 1 on the device
    // itself.
    EXPECT_TRUE(printer.SetPrinterName("labels", false));
    EXPECT_EQ(printer.CurrentPrinter, 1);
    EXPECT_EQ(device.selected, 1);

    // Switching to the virtual printer reloads the 67-row paper table and resets the sheet to A4
    // width, 2100 tenths.
    printer.SelectPrinter(printer.VirtualPrinter);
    EXPECT_EQ(printer.PaperCount, 67);
    EXPECT_EQ(printer.BinCount, 3);  // the virtual printer leaves the bins as they were
    EXPECT_EQ(printer.SheetWidth, 2100);
    // The virtual printer has no properties dialog of its own, so the call must not reach the
    // device.
    printer.ShowPrinterProperties();
    EXPECT_EQ(device.propertiesShown, 0);

    // Selecting the current entry does nothing, even though the device changed meanwhile.
    printer.SelectPrinter(0);
    device.mode.dmPaperSize = 1;
    // The index already matches CurrentPrinter, so the device's new paper size is not read yet;
    // only the Refresh below picks it up.
    printer.SelectPrinter(0);
    EXPECT_EQ(printer.SheetCode, 9);
    printer.Refresh();
    EXPECT_EQ(printer.SheetCode, 1);
    printer.ShowPrinterProperties();
    EXPECT_EQ(device.propertiesShown, 1);
}

TEST(DevicePrinterTest, ChangePrinterRestoresTheOldPrinterWhenTheNewOneFails) {
    ScriptedPrinterDevice device;
    TrgPrinter printer(&device);
    std::vector<gui::MessageBoxRequest> boxes;
    // The handler records every message box and answers OK, so the failure message can be
    // inspected without a real dialog.
    gui::ScopedMessageBoxHandler handler([&](const gui::MessageBoxRequest& request) {
        boxes.push_back(request);
        return gui::IDOK;
    });
    std::vector<std::string> applied;
    const auto applyToReport = [&](const std::string& name) {
        // SheetCode is −1 during the callback. Since −1 matches no format, every page format the
        // report applies is written again.
        EXPECT_EQ(printer.SheetCode, -1);  // every page format is applied again
        applied.push_back(name);
    };

    // The change from 0 to the virtual printer at 2 succeeds, so the callback runs once with the
    // new name and no box is shown.
    EXPECT_TRUE(printer.ChangePrinter(0, 2, applyToReport));
    EXPECT_EQ(applied, std::vector<std::string>{"Virtual printer"});
    EXPECT_TRUE(boxes.empty());

    applied.clear();
    device.failSelect = true;
    // Selecting device printer 1 throws. The error box is shown, the old printer 2 is selected
    // again and the report is re-applied to it.
    EXPECT_FALSE(printer.ChangePrinter(2, 1, applyToReport));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Printer selected is not valid");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, gui::MessageIcon::Error);
    EXPECT_EQ(printer.CurrentPrinter, 2);
    // Only the restore to the old printer reached the callback; the failed selection never applied
    // a format.
    EXPECT_EQ(applied, std::vector<std::string>{"Virtual printer"});

    // A report that cannot take the new printer's format fails the same way.
    applied.clear();
    device.failSelect = false;
    bool first = true;
    // Here the selection of 0 succeeds but the first callback, for "Office", throws. That triggers
    // the same restore, so the callback runs a second time with "Virtual printer".
    EXPECT_FALSE(printer.ChangePrinter(2, 0, [&](const std::string& name) {
        applied.push_back(name);
        if (std::exchange(first, false)) throw EngineError("page does not fit");
    }));
    EXPECT_EQ(printer.CurrentPrinter, 2);
    EXPECT_EQ(applied, (std::vector<std::string>{"Office", "Virtual printer"}));
}

TEST(DevicePrinterTest, ADeviceThatFailsWhileListingLeavesOnlyAnEmptyList) {
    struct FailingDevice : ScriptedPrinterDevice {
        // PrinterNames throws, so the attach cannot build any list, not even the virtual entry.
        std::vector<std::string> PrinterNames() override { throw std::runtime_error("no spooler"); }
    } device;
    TrgPrinter printer(&device);
    // Even with an empty list, the printer still reports ready and keeps the A4 start-up code.
    EXPECT_TRUE(printer.PrinterReady);
    EXPECT_TRUE(printer.PrinterNames.empty());
    EXPECT_EQ(printer.StartupPaperCode, 9);
    // Attaching without a device later brings the virtual printer back.
    printer.AttachPrinter(nullptr);
    EXPECT_EQ(printer.PrinterNames, std::vector<std::string>{"Virtual printer"});
    EXPECT_EQ(printer.PaperCount, 67);
}

}  // namespace
}  // namespace orvane
