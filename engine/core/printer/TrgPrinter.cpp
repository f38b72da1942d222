// TrgPrinter.cpp: printer selection, the sheet's way to the device or the paper table, and
// page metrics.
//
// The virtual printer is handled here entirely; a real printer is reached through the
// PrinterDevice the printer is attached to. Device answers are treated as untrusted: lists are
// clipped to the code arrays, names to their slots, and a resolution that is not positive or a
// size that does not fit 32 bits is an error rather than a wrong number.
#include "engine/core/printer/TrgPrinter.h"

#include "engine/core/printer/PaperTable.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvane {

namespace {

constexpr std::uint16_t kDefaultBinCode = 0xFFFF;

// The virtual printer's unprintable border: 5 mm on every side.
constexpr std::int32_t kVirtualBorderTenthsMm = 50;

// Only the low 16 bits count, so both -1 (kDefaultPaperBin) and 65535 are the default bin. For
// example, -1 becomes 0xFFFFFFFF, and masking it leaves 0xFFFF.
bool isDefaultBin(std::int32_t bin) {
    return (static_cast<std::uint32_t>(bin) & 0xFFFFu) == kDefaultBinCode;
}

// round(x) into a 32-bit integer; a device quantity that does not fit is an error.
std::int32_t roundToInt32(double x, const char* what) {
    // A NaN or infinite value is passed on unrounded so that the range test below fails for it.
    // Every comparison with NaN is false, so NaN throws as well.
    const double rounded = std::isfinite(x) ? RoundHalfEven(x) : x;
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw EConvertError(std::string("The printer reports a ") + what +
                            " that does not fit the page geometry");
    return static_cast<std::int32_t>(rounded);
}

void requirePositiveResolution(const PrinterDeviceMetrics& metrics) {
    if (metrics.LogPixelsX <= 0 || metrics.LogPixelsY <= 0)
        throw EConvertError("The printer reports a resolution of " +
                            std::to_string(metrics.LogPixelsX) + " x " +
                            std::to_string(metrics.LogPixelsY) + " pixels per inch");
}

// A device name as a fixed slot holds it: at most `maxLength` characters, never a split one.
std::string clipName(const std::string& name, int maxLength) {
    // The limit counts code points, not bytes, so a multi-byte UTF-8 character is never cut in
    // half.
    return text::truncateToCodePoints(name, static_cast<std::size_t>(maxLength));
}

}  // namespace

// The paper table's names are loaded in the member initializer, before AttachPrinter runs, because
// applyVirtualSettings copies them into PaperNameList whenever no device lists a printer. When
// AttachPrinter throws, StartupPaperCode keeps its default of 9 (A4), and PrinterReady is set
// either way.
TrgPrinter::TrgPrinter(PrinterDevice* platformPrinter) : paperTableNames_(LoadPaperTableNames()) {
    try {
        AttachPrinter(platformPrinter);
        StartupPaperCode = SheetCode;
    } catch (const std::exception&) {
        // A device that fails while starting up leaves the printer as far as it got; the
        // engine still starts, and the next AttachPrinter (a print job) tries again.
    }
    PrinterReady = true;
}

// The list and count are reset before the device is asked, so a throwing PrinterNames() leaves an
// empty list with CurrentPrinter 0.
void TrgPrinter::AttachPrinter(PrinterDevice* target) {
    PrinterNames.clear();
    CurrentPrinter = 0;
    target_ = target;
    devicePrinterCount_ = 0;

    std::vector<std::string> deviceNames;
    int selected = 0;
    if (target_ != nullptr) {
        deviceNames = target_->PrinterNames();
        // The selected index is asked for only when the device lists printers. An index outside
        // the list falls back to the first printer.
        if (!deviceNames.empty()) selected = target_->SelectedPrinter();
    }
    if (deviceNames.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EListError::capacityOutOfBounds(static_cast<long long>(deviceNames.size()));
    if (selected < 0 || static_cast<std::size_t>(selected) >= deviceNames.size()) selected = 0;

    PrinterNames = std::move(deviceNames);
    devicePrinterCount_ = static_cast<int>(PrinterNames.size());
    CurrentPrinter = selected;
    PrinterNames.push_back(resources::RgLocale().LoadStr(resources::kStrVirtualPrinter));
    // With no device printers, VirtualPrinter is 0, which equals CurrentPrinter, so the virtual
    // printer is selected.
    VirtualPrinter = static_cast<std::int32_t>(PrinterNames.size()) - 1;

    if (devicePrinterCount_ == 0) applyVirtualSettings();
    else ReadDeviceSettings();
}

void TrgPrinter::SelectPrinter(std::int32_t index) {
    // An index equal to the current one returns before the bounds check, so nothing is re-read.
    if (index == CurrentPrinter) return;
    if (index < 0 || static_cast<std::size_t>(index) >= PrinterNames.size())
        throw EListError::indexOutOfBounds(index);

    CurrentPrinter = index;
    if (index == VirtualPrinter) {
        applyVirtualSettings();
        return;
    }
    // The device's printer indexes equal their PrinterNames indexes, because the device's names
    // come first and unchanged.
    if (deviceListsPrinters()) {
        target_->SelectPrinter(index);
        ReadDeviceSettings();
    }
}

void TrgPrinter::ReadDeviceSettings() {
    if (IsVirtualPrinterSelected() || !deviceListsPrinters()) return;
    try {
        readSelectedDevice();
    } catch (const std::exception&) {
        // Any failure while reading falls back to the virtual printer. The virtual printer's paper
        // list and sizes then replace whatever was read before the throw.
        SelectPrinter(VirtualPrinter);
    }
}

// Reads the selected real printer into the fields. A device mode that cannot be read makes the
// virtual printer current; any other device failure throws, for ReadDeviceSettings to do the
// same.
void TrgPrinter::readSelectedDevice() {
    std::optional<PrinterDeviceMode> mode = target_->ReadDeviceMode();
    if (!mode)
        mode = target_->ReadDeviceMode();  // a driver may hand out its mode only when asked twice
    if (!mode) {
        SelectPrinter(VirtualPrinter);
        return;
    }

    // SheetCode is set before the metrics are read, so a later throw leaves the device's code in
    // place until the virtual fallback.
    SheetCode = mode->dmPaperSize;

    const PrinterDeviceMetrics metrics = target_->Metrics();
    requirePositiveResolution(metrics);
    // The physical size in device pixels is divided by pixels per inch and multiplied by 254 to
    // give tenths of a millimetre. For example, 4960 pixels at 600 dpi gives 8.267 inches, which
    // is 2099.73 tenths and rounds to 2100.
    SheetWidth = roundToInt32(
        static_cast<double>(metrics.PhysicalWidth) / metrics.LogPixelsX * kTenthsMmPerInch,
        "sheet width");
    SheetHeight = roundToInt32(
        static_cast<double>(metrics.PhysicalHeight) / metrics.LogPixelsY * kTenthsMmPerInch,
        "sheet height");

    const std::vector<PrinterDeviceForm> papers = target_->Papers();
    const std::size_t paperCount = std::min<std::size_t>(papers.size(), kMaxPapers);
    // Codes past PaperCount are zeroed so that stale codes from an earlier printer never stay in
    // the array.
    PaperCodes.fill(0);
    PaperNameList.clear();
    for (std::size_t i = 0; i < paperCount; ++i) {
        PaperCodes[i] = papers[i].Code;
        PaperNameList.push_back(clipName(papers[i].Name, kMaxPaperNameLength));
    }
    PaperCount = static_cast<std::int32_t>(paperCount);

    SheetBin = mode->dmDefaultSource;

    const std::vector<PrinterDeviceForm> bins = target_->Bins();
    const std::size_t binCount = std::min<std::size_t>(bins.size(), kMaxBins);
    BinNameList.clear();
    BinNameList.push_back(resources::RgLocale().LoadStr(resources::kStrDefaultBin));
    // Slot 0 is always the "Default" entry and the device's bins start at slot 1, so BinCount is
    // the device count plus one. At most 64 device bins keep slot 65 inside the 256-slot array.
    BinCodes[0] = kDefaultBinCode;
    for (std::size_t i = 0; i < binCount; ++i) {
        BinCodes[i + 1] = bins[i].Code;
        BinNameList.push_back(clipName(bins[i].Name, kMaxBinNameLength));
    }
    BinCount = static_cast<std::int32_t>(binCount) + 1;

    // Any device orientation other than portrait, including an unknown value, is taken as
    // landscape.
    SheetOrientation = mode->dmOrientation == DMORIENT_PORTRAIT ? kPortrait : kLandscape;
}

void TrgPrinter::ApplySettings() {
    if (IsVirtualPrinterSelected() || !deviceListsPrinters()) applyVirtualSettings();
    else applyDeviceSettings();
}

void TrgPrinter::applyVirtualSettings() {
    const auto& rows = PaperTable();
    PaperNameList.clear();
    for (int row = 0; row < kPaperTableRowCount; ++row) {
        PaperNameList.push_back(paperTableNames_[row]);
        PaperCodes[row] = static_cast<std::uint16_t>(rows[row].Code);
        // The Custom row never supplies a size, and a code missing from the table keeps the width
        // and height already set. For A4 in landscape, the sheet becomes 2970 × 2100.
        if (SheetCode != kCustomPaperCode && SheetCode == rows[row].Code) {
            SheetWidth = rows[row].Width;
            SheetHeight = rows[row].Height;
            if (SheetOrientation == kLandscape) std::swap(SheetWidth, SheetHeight);
        }
    }
    PaperCount = kPaperTableRowCount;
}

void TrgPrinter::applyDeviceSettings() {
    std::optional<PrinterDeviceMode> mode = target_->ReadDeviceMode();
    if (!mode)
        throw EngineError("The settings of printer \"" + PrinterNames[CurrentPrinter] +
                          "\" cannot be read");

    // The device mode holds 16-bit fields: codes and sizes are cut to 16 bits as they go in.
    if (SheetCode == kCustomPaperCode) {
        mode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode->dmPaperLength = static_cast<std::int16_t>(SheetHeight);
        mode->dmPaperWidth = static_cast<std::int16_t>(SheetWidth);
    } else {
        // For a standard code, the custom length and width bits are cleared so the driver takes
        // its own size for the code.
        mode->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    // Each field is written only when the driver reports taking it in dmFields.
    if (mode->dmFields & DM_PAPERSIZE) mode->dmPaperSize = static_cast<std::int16_t>(SheetCode);
    if (mode->dmFields & DM_ORIENTATION)
        mode->dmOrientation =
            SheetOrientation == kLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (mode->dmFields & DM_COPIES) mode->dmCopies = 1;  // copies are set on the print job
    // A default bin leaves the driver's own source unchanged, rather than writing 0xFFFF into it.
    if ((mode->dmFields & DM_DEFAULTSOURCE) && !isDefaultBin(SheetBin))
        mode->dmDefaultSource = static_cast<std::int16_t>(SheetBin);

    target_->WriteDeviceMode(*mode);
    ReadDeviceSettings();  // the fields show what the driver accepted
}

void TrgPrinter::SetPageFormat(std::int32_t code, std::int32_t width, std::int32_t height,
                               std::int32_t bin, std::uint8_t orientation, bool force) {
    // While the device prints, the call returns with the sheet fields unchanged. Callers that read
    // back SheetCode and the other fields then see the format that is still in use.
    if (target_ != nullptr && target_->IsPrinting()) return;
    if (!force && MatchesPageFormat(code, width, height, bin, orientation)) return;
    SheetCode = code;
    SheetWidth = width;
    SheetHeight = height;
    SheetOrientation = orientation;
    SheetBin = bin;
    ApplySettings();
}

bool TrgPrinter::MatchesPageFormat(std::int32_t code, std::int32_t width, std::int32_t height,
                                   std::int32_t bin, std::uint8_t orientation) const {
    // The ±1 tolerance absorbs rounding from the device's pixel-to-tenths round trip. For example,
    // custom 2100 × 2970 matches 2101 × 2969 in the same orientation, and the bin is ignored.
    if (code == SheetCode && code == kCustomPaperCode) {
        const auto differsByAtMostOne = [](std::int32_t a, std::int32_t b) {
            return std::llabs(static_cast<long long>(a) - b) <= 1;
        };
        return differsByAtMostOne(SheetWidth, width) && differsByAtMostOne(SheetHeight, height) &&
               orientation == SheetOrientation;
    }
    return code == SheetCode && orientation == SheetOrientation &&
           (bin == SheetBin || isDefaultBin(bin));
}

void TrgPrinter::FillPageMetrics(TrgPageMetrics& metrics) const {
    if (IsVirtualPrinterSelected() || !deviceListsPrinters()) {
        // For A4 portrait, 2100 and 2970 tenths become 758 and 1071 units. The 50-tenths border
        // becomes 18 units, so the printable area is 722 × 1035.
        metrics.SheetWidth = PageUnitsFromTenthsMm(SheetWidth);
        metrics.SheetHeight = PageUnitsFromTenthsMm(SheetHeight);
        metrics.OffsetX = PageUnitsFromTenthsMm(kVirtualBorderTenthsMm);
        metrics.OffsetY = metrics.OffsetX;
        metrics.PrintWidth = metrics.SheetWidth - 2 * metrics.OffsetX;
        metrics.PrintHeight = metrics.SheetHeight - 2 * metrics.OffsetY;
        return;
    }

    const PrinterDeviceMetrics device = target_->Metrics();
    requirePositiveResolution(device);
    // The factors are page units per device pixel. At 600 dpi the factor is about 0.1527, so a
    // 4960-pixel sheet is 757 units.
    const double kx = kPageUnitsPerInch / device.LogPixelsX;
    const double ky = kPageUnitsPerInch / device.LogPixelsY;
    // Computed into a copy so that a failure leaves the caller's record untouched.
    TrgPageMetrics m;
    m.DevSheetWidth = device.PhysicalWidth;
    m.SheetWidth = roundToInt32(m.DevSheetWidth * kx, "sheet width");
    m.DevSheetHeight = device.PhysicalHeight;
    m.SheetHeight = roundToInt32(m.DevSheetHeight * ky, "sheet height");
    m.DevOffsetX = device.PhysicalOffsetX;
    m.OffsetX = roundToInt32(m.DevOffsetX * kx, "left margin");
    m.DevOffsetY = device.PhysicalOffsetY;
    m.OffsetY = roundToInt32(m.DevOffsetY * ky, "top margin");
    m.DevPrintWidth = device.PrintableWidth;
    m.PrintWidth = roundToInt32(m.DevPrintWidth * kx, "printable width");
    m.DevPrintHeight = device.PrintableHeight;
    m.PrintHeight = roundToInt32(m.DevPrintHeight * ky, "printable height");
    metrics = m;
}

std::int32_t TrgPrinter::PaperIndexOf(std::int32_t code) const {
    // The count is clamped so that a PaperCount outside the array cannot index past it. Codes are
    // compared after a cut to 16 bits, as the array stores them.
    const std::int32_t count = std::clamp<std::int32_t>(PaperCount, 0, kMaxPapers);
    const auto wanted = static_cast<std::uint16_t>(code);
    for (std::int32_t i = 0; i < count; ++i) {
        if (PaperCodes[i] == wanted) return i;
    }
    // On the virtual printer, the last row is "Custom" (row 66). An empty list returns -1.
    return count - 1;
}

std::int32_t TrgPrinter::BinIndexOf(std::int32_t code) const {
    const std::int32_t count = std::clamp<std::int32_t>(BinCount, 0, kCodeArraySize);
    const auto wanted = static_cast<std::uint16_t>(code);
    for (std::int32_t i = 0; i < count; ++i) {
        if (BinCodes[i] == wanted) return i;
    }
    // Slot 0 holds the "Default" entry, so an unknown bin code shows as the default bin.
    return 0;
}

void TrgPrinter::ShowPrinterProperties() {
    // The dialog's changes are not read back here.
    if (IsVirtualPrinterSelected() || !deviceListsPrinters()) return;
    target_->ShowDocumentProperties();
}

bool TrgPrinter::SetPrinterName(std::string_view name, bool keepCurrentPrinter) {
    if (keepCurrentPrinter) return false;
    // The first case-insensitive match wins. A name equal to the localized virtual-printer name
    // selects the virtual printer.
    for (std::size_t i = 0; i < PrinterNames.size(); ++i) {
        if (text::equalsIgnoreCase(PrinterNames[i], name)) {
            SelectPrinter(static_cast<std::int32_t>(i));
            return true;
        }
    }
    return false;
}

bool TrgPrinter::ChangePrinter(
    std::int32_t oldIndex, std::int32_t newIndex,
    const std::function<void(const std::string& printerName)>& applyToReport) {
    // The name is looked up after the selection, so it reflects CurrentPrinter as it stands then,
    // including a virtual fallback made while reading the device.
    const auto currentName = [this]() -> std::string {
        if (CurrentPrinter < 0 || static_cast<std::size_t>(CurrentPrinter) >= PrinterNames.size())
            throw EListError::indexOutOfBounds(CurrentPrinter);
        return PrinterNames[CurrentPrinter];
    };
    try {
        SelectPrinter(newIndex);
        const std::string name = currentName();
        SheetCode = -1;  // no page format matches now, so every page is applied again
        if (applyToReport) applyToReport(name);
        return true;
    } catch (const std::exception&) {
        gui::messageBox(resources::RgLocale().LoadStr(resources::kStrPrinterNotValid),
                        resources::RgLocale().LoadStr(resources::kStrError), gui::MB_ICONERROR);
    }
    // This fallback runs outside the try, so a failure while selecting oldIndex or in
    // applyToReport propagates to the caller.
    SelectPrinter(oldIndex);
    const std::string name = currentName();
    if (applyToReport) applyToReport(name);
    return false;
}

std::string TrgPrinter::PrinterNameFromStored(std::string_view storedName) {
    // Only the exact one-character string maps to the virtual printer. Any other stored name is
    // returned unchanged for SetPrinterName to look up.
    if (storedName == "\x01") return resources::RgLocale().LoadStr(resources::kStrVirtualPrinter);
    return std::string(storedName);
}

std::string TrgPrinter::StoredPrinterName() const {
    if (IsVirtualPrinterSelected()) return "\x01";
    // An out-of-range current index is stored as an empty name.
    if (CurrentPrinter < 0 || static_cast<std::size_t>(CurrentPrinter) >= PrinterNames.size())
        return std::string();
    return PrinterNames[CurrentPrinter];
}

}  // namespace orvane
