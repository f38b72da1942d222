// TrgPrinter.h: the engine's single view of the output device: the printer list, the current
// sheet, the papers and bins on offer, and the page metrics pages are laid out in.
//
// The list holds the installed printers in the platform's order and, always last, the virtual
// printer ("Virtual printer", kStrVirtualPrinter). The virtual printer needs no device: its paper
// list is the built-in paper table (PaperTable.h) and its unprintable border a fixed 5 mm on
// every side, so reports can be designed, built, previewed and exported on a machine without
// printers, with a device-independent page geometry. Without a printing device it is the only
// entry.
//
// Real printers come in through PrinterDevice, the platform printer object: a small interface
// the printing layer implements (printer list and selection, the sheet fields of the device
// mode, device metrics, paper and bin lists, the driver's properties dialog). TrgPrinter only
// talks to it for a real printer; the virtual printer never touches it.
//
// One TrgPrinter exists per process (GlobalPrinter, owned by the engine context). Every
// report, page, preview and print job uses it, so a change made for one report is seen by all.
// Calls come from the user-interface thread only.
//
// To build or show a page in a format (a page's "change paper" step):
//
//     printer.SetPageFormat(code, width, height, bin, orientation, /*force=*/false);
//     printer.FillPageMetrics(page.Metrics);
//     // then read back SheetCode, SheetWidth, SheetHeight, SheetOrientation and SheetBin
//
// Not here: the page metrics record and unit conversion (TrgPageMetrics.h), the paper table
// (PaperTable.h), the print job.
#pragma once

#include "engine/core/printer/TrgPageMetrics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Sheet orientation as TrgPrinter and the pages hold it.
inline constexpr std::uint8_t kPortrait = 0;
inline constexpr std::uint8_t kLandscape = 1;

// The paper bin code that asks for the device's default bin (its low 16 bits are 0xFFFF).
inline constexpr std::int32_t kDefaultPaperBin = -1;

// Which sheet fields of a device mode the driver takes (the platform's dmFields bits).
inline constexpr std::uint32_t DM_ORIENTATION = 0x1;
inline constexpr std::uint32_t DM_PAPERSIZE = 0x2;
inline constexpr std::uint32_t DM_PAPERLENGTH = 0x4;
inline constexpr std::uint32_t DM_PAPERWIDTH = 0x8;
inline constexpr std::uint32_t DM_COPIES = 0x100;
inline constexpr std::uint32_t DM_DEFAULTSOURCE = 0x200;

// Device-mode orientation values.
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// The sheet fields of a printer's device mode, named as the platform names them. Writing one
// back changes only these fields; whatever else the driver keeps in its mode stays.
struct PrinterDeviceMode {
    std::uint32_t dmFields = 0;  // DM_* bits of the fields the driver takes
    std::int16_t dmOrientation = DMORIENT_PORTRAIT;
    std::int16_t dmPaperSize = 0;    // paper size code
    std::int16_t dmPaperLength = 0;  // custom sheet height, tenths of a mm
    std::int16_t dmPaperWidth = 0;   // custom sheet width, tenths of a mm
    std::int16_t dmCopies = 1;
    std::int16_t dmDefaultSource = 0;  // paper bin code
};

// What the selected printer reports for its current device mode, in device pixels.
struct PrinterDeviceMetrics {
    std::int32_t LogPixelsX = 0;  // resolution, pixels per inch
    std::int32_t LogPixelsY = 0;
    std::int32_t PhysicalWidth = 0;  // whole sheet, as the device orients it
    std::int32_t PhysicalHeight = 0;
    std::int32_t PhysicalOffsetX = 0;  // left and top unprintable margins
    std::int32_t PhysicalOffsetY = 0;
    std::int32_t PrintableWidth = 0;  // printable area
    std::int32_t PrintableHeight = 0;
};

// One paper size or paper bin a printer offers.
struct PrinterDeviceForm {
    std::uint16_t Code = 0;
    std::string Name;
};

// The platform printer object: the printers installed on the machine, one of them selected,
// and that one's device mode, metrics and forms. Implemented by the printing layer; the engine
// only uses it. Any call may throw to report a device or driver failure.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // Installed printer names in the platform's order; empty when there is none.
    virtual std::vector<std::string> PrinterNames() = 0;
    // Index of the selected printer in PrinterNames().
    virtual int SelectedPrinter() = 0;
    virtual void SelectPrinter(int index) = 0;
    // True while a document is being printed; sheet changes wait until it ends.
    virtual bool IsPrinting() = 0;

    // The selected printer's device mode; nullopt when it cannot be read.
    virtual std::optional<PrinterDeviceMode> ReadDeviceMode() = 0;
    // Hands the sheet fields to the selected printer, which may adjust what it cannot do.
    virtual void WriteDeviceMode(const PrinterDeviceMode& mode) = 0;
    virtual PrinterDeviceMetrics Metrics() = 0;
    // Paper sizes and bins of the selected printer, in the driver's order.
    virtual std::vector<PrinterDeviceForm> Papers() = 0;
    virtual std::vector<PrinterDeviceForm> Bins() = 0;

    // The driver's document properties dialog for the selected printer. Works on a copy of
    // the device mode and makes it current only when the user accepts.
    virtual void ShowDocumentProperties() = 0;
};

class TrgPrinter {
public:
    // Capacities of the code arrays; longer device lists are clipped to them.
    static constexpr int kCodeArraySize = 256;
    static constexpr int kMaxPapers = kCodeArraySize;
    static constexpr int kMaxBins = 64;             // device bins, besides "Default"
    static constexpr int kMaxPaperNameLength = 63;  // characters, as in a 64-character slot
    static constexpr int kMaxBinNameLength = 23;    // characters, as in a 24-character slot

    // Starts the printer as the engine module does: empty lists, SheetCode 9 (A4), the paper
    // table's names loaded, then AttachPrinter(platformPrinter) (errors swallowed),
    // StartupPaperCode = SheetCode, PrinterReady set. `platformPrinter` (not owned, may be
    // null for "no printing device") must outlive the object or be replaced by AttachPrinter.
    explicit TrgPrinter(PrinterDevice* platformPrinter = nullptr);
    TrgPrinter(const TrgPrinter&) = delete;
    TrgPrinter& operator=(const TrgPrinter&) = delete;

    // Binds the platform printer (null: no device) and rebuilds PrinterNames: the device's
    // printers, then "Virtual printer". Selects the device's selected printer and reads its
    // settings, or applies the virtual printer's when the device lists none. Run again at the
    // start of every print job.
    void AttachPrinter(PrinterDevice* target);
    PrinterDevice* Target() const { return target_; }

    // Selects entry `index` of PrinterNames. Nothing happens when it already is the current
    // one, even if the device changed meanwhile (use Refresh). Throws EListError for an index
    // outside PrinterNames, changing nothing.
    void SelectPrinter(std::int32_t index);
    bool IsVirtualPrinterSelected() const { return CurrentPrinter == VirtualPrinter; }

    // Re-reads sheet, papers, bins and orientation from the selected real printer. A printer
    // whose settings cannot be read makes the virtual printer current instead (no error
    // escapes). With the virtual printer selected there is no device to read: nothing happens.
    void ReadDeviceSettings();
    void Refresh() { ReadDeviceSettings(); }

    // Pushes the current sheet fields to the device (real printer, then re-reads what the
    // driver accepted) or to the paper table (virtual printer: the paper list becomes the
    // table, and a standard SheetCode takes the table's size, swapped for landscape).
    void ApplySettings();

    // Makes the format current unless it already is (MatchesPageFormat) or `force` is set;
    // never while the device is printing. On the virtual printer a code found in the paper
    // table takes the table's size (swapped for landscape); any other code keeps the width
    // and height given. On a real printer the device's answer wins.
    void SetPageFormat(std::int32_t code, std::int32_t width, std::int32_t height, std::int32_t bin,
                       std::uint8_t orientation, bool force);

    // Whether the format is the current one. Two custom sizes (code 256) match when width and
    // height differ by at most 1 and the orientation is the same, whatever the bins; otherwise
    // code and orientation must be equal and the bin equal or the default bin (low 16 bits
    // 0xFFFF).
    bool MatchesPageFormat(std::int32_t code, std::int32_t width, std::int32_t height,
                           std::int32_t bin, std::uint8_t orientation) const;

    // The metrics of the current format on the current entry. The virtual printer fills the
    // page-unit fields from SheetWidth/SheetHeight with an 18-unit (5 mm) border and leaves the
    // six device fields as they are; a real printer fills all twelve from its device metrics.
    void FillPageMetrics(TrgPageMetrics& metrics) const;

    // Index into PaperCodes/PaperNameList of the first entry with `code` (compared as unsigned
    // 16-bit); PaperCount - 1 (the virtual printer's "Custom") when none has it, -1 when the
    // list is empty.
    std::int32_t PaperIndexOf(std::int32_t code) const;
    // Index into BinCodes/BinNameList of the first entry with `code` (unsigned 16-bit); 0 (the
    // "Default" entry) when none has it.
    std::int32_t BinIndexOf(std::int32_t code) const;

    // Opens the driver's document properties dialog of the selected real printer. The new
    // settings reach the fields with the next ReadDeviceSettings. Does nothing on the virtual
    // printer.
    void ShowPrinterProperties();

    // The printer half of a report's SetPrinterName: unless `keepCurrentPrinter`, selects the
    // entry of PrinterNames named `name` (compared ignoring case). Returns whether it selected
    // one; a name not in the list leaves the selection alone. The report stores `name` either
    // way.
    bool SetPrinterName(std::string_view name, bool keepCurrentPrinter);

    // The printer half of a report's ChangePrinter. Selects entry `newIndex`, calls
    // `applyToReport(name)` with its name (the report stores the name and re-runs every page's
    // change-paper step with the page's own format) after setting SheetCode to -1 so that no
    // format matches; returns true. When any of this throws: shows "Printer selected is not
    // valid" (kStrPrinterNotValid) / "Error" (kStrError) with an error icon, selects
    // `oldIndex` again, calls `applyToReport` with that name, and returns false.
    bool ChangePrinter(std::int32_t oldIndex, std::int32_t newIndex,
                       const std::function<void(const std::string& printerName)>& applyToReport);

    // Report files store the virtual printer as the one-character string "\x01". These turn
    // a stored name into a list name ("\x01" becomes the localized "Virtual printer") and the
    // current entry into the name to store.
    static std::string PrinterNameFromStored(std::string_view storedName);
    std::string StoredPrinterName() const;

    // Printers: the platform's, then "Virtual printer" last.
    std::vector<std::string> PrinterNames;
    std::int32_t CurrentPrinter = 0;  // index into PrinterNames of the selected entry
    std::int32_t VirtualPrinter = 0;  // index of the virtual printer (PrinterNames count - 1)

    // The current sheet.
    std::uint8_t SheetOrientation = kPortrait;  // kPortrait or kLandscape
    std::int32_t SheetCode = 9;                 // paper size code; 256 custom; -1 matches no format
    std::int32_t SheetWidth = 0;                // tenths of a millimetre, as oriented
    std::int32_t SheetHeight = 0;               // tenths of a millimetre, as oriented
    std::int32_t SheetBin = 0;  // paper bin code; -1 (low 16 bits 0xFFFF) device default

    // Papers of the current entry: PaperCount valid codes, parallel to PaperNameList.
    std::vector<std::string> PaperNameList;
    std::array<std::uint16_t, kCodeArraySize> PaperCodes{};
    std::int32_t PaperCount = 0;

    // Bins of the last real printer read: entry 0 is 0xFFFF "Default" (kStrDefaultBin), then the
    // device's. The virtual printer leaves them as they were.
    std::vector<std::string> BinNameList;
    std::array<std::uint16_t, kCodeArraySize> BinCodes{};
    std::int32_t BinCount = 0;

    // The paper size code new report pages start with: SheetCode right after start-up.
    std::int32_t StartupPaperCode = 9;
    // Set once start-up has finished the printer set-up, whether it succeeded or not.
    bool PrinterReady = false;

private:
    void applyVirtualSettings();
    void applyDeviceSettings();
    void readSelectedDevice();
    bool deviceListsPrinters() const { return target_ != nullptr && devicePrinterCount_ > 0; }

    PrinterDevice* target_ = nullptr;
    int devicePrinterCount_ = 0;
    std::vector<std::string> paperTableNames_;  // row names, loaded at creation
};

}  // namespace orvane
