// SystemPrinterDevice.cpp: the engine's device mode and metrics, translated to and from a
// printing-layer Printer.
#include "output/SystemPrinterDevice.h"

#include "engine/core/EngineContext.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/expr/EngineErrors.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterCatalog.h"
#include "platform/printing/PrintingError.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

// "Custom": the paper table's last row names the custom size.
constexpr int kStrCustomPaper = resources::kStrFirstPaperName + kPaperTableRowCount - 1;

// The position of the first entry equal to `name`, or -1 when there is none.
int indexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

SystemPrinterDevice::SystemPrinterDevice() = default;
SystemPrinterDevice::~SystemPrinterDevice() = default;

// The selection follows the printer's name, not its position: if "B" was at index 1 and a new
// printer comes before it, selected_ becomes 2 and the opened device is kept. If the name is gone,
// the device is dropped and the default printer is selected, or index 0 when the default is not
// listed or the list is empty.
std::vector<std::string> SystemPrinterDevice::PrinterNames() {
    const std::string selectedName =
        selected_ < static_cast<int>(names_.size()) ? names_[selected_] : std::string();
    names_ = printing::installedPrinterNames();
    int selected = selectedName.empty() ? -1 : indexOf(names_, selectedName);
    if (selected < 0) {
        device_.reset();  // a printer no longer installed, or none chosen yet
        selected = std::max(indexOf(names_, printing::defaultPrinterName()), 0);
    }
    selected_ = selected;
    return names_;
}

int SystemPrinterDevice::SelectedPrinter() { return selected_; }

void SystemPrinterDevice::SelectPrinter(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size()))
        throw EListError::indexOutOfBounds(index);
    // Choosing the printer already open keeps its device and sheet format; any other index drops
    // the device, so the next SelectedDevice opens the new printer.
    if (index == selected_ && device_) return;
    selected_ = index;
    device_.reset();
}

printing::Printer& SystemPrinterDevice::SelectedDevice() {
    // With an empty list there is no printer to open, whatever selected_ holds.
    if (names_.empty()) throw EListError::indexOutOfBounds(selected_);
    // The printer is opened only on first use; if open throws, device_ stays empty and the next
    // call tries again.
    if (!device_) device_ = printing::Printer::open(names_[static_cast<std::size_t>(selected_)]);
    return *device_;
}

// Asks only a device that is already open, and never opens one just to answer.
bool SystemPrinterDevice::IsPrinting() { return device_ && device_->isPrinting(); }

std::optional<PrinterDeviceMode> SystemPrinterDevice::ReadDeviceMode() {
    const printing::SheetFormat* format = nullptr;
    // Any std::exception from opening the printer or reading its format is turned into "nothing"
    // rather than passed on to the engine.
    try {
        format = &SelectedDevice().sheetFormat();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PrinterDeviceMode mode;
    // These four fields are always filled; width and length are added below only for the custom
    // code, and dmFields tells the engine which values it may read.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE;
    mode.dmPaperSize = static_cast<std::int16_t>(format->paperCode);
    if (format->paperCode == printing::kCustomPaperCode) {
        mode.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode.dmPaperWidth = static_cast<std::int16_t>(format->width);
        mode.dmPaperLength = static_cast<std::int16_t>(format->height);
    }
    mode.dmOrientation = format->orientation == printing::Orientation::Landscape
                             ? DMORIENT_LANDSCAPE
                             : DMORIENT_PORTRAIT;
    mode.dmCopies = static_cast<std::int16_t>(format->copies);
    mode.dmDefaultSource = static_cast<std::int16_t>(format->binCode);
    return mode;
}

void SystemPrinterDevice::WriteDeviceMode(const PrinterDeviceMode& mode) {
    printing::Printer& device = SelectedDevice();
    printing::SheetFormat format = device.sheetFormat();
    // The printer's current format is the base, and only fields whose flag is set replace its
    // values: a mode carrying just DM_COPIES changes the copies and nothing else.
    if (mode.dmFields & DM_PAPERSIZE) format.paperCode = mode.dmPaperSize;
    // Width and length are taken only when the resulting code, the new one or the one kept, is the
    // custom code.
    if (format.paperCode == printing::kCustomPaperCode) {
        if (mode.dmFields & DM_PAPERWIDTH) format.width = mode.dmPaperWidth;
        if (mode.dmFields & DM_PAPERLENGTH) format.height = mode.dmPaperLength;
    }
    if (mode.dmFields & DM_ORIENTATION)
        format.orientation = mode.dmOrientation == DMORIENT_LANDSCAPE
                                 ? printing::Orientation::Landscape
                                 : printing::Orientation::Portrait;
    if (mode.dmFields & DM_COPIES) format.copies = mode.dmCopies;
    if (mode.dmFields & DM_DEFAULTSOURCE) format.binCode = mode.dmDefaultSource;
    device.applySheetFormat(format);
}

PrinterDeviceMetrics SystemPrinterDevice::Metrics() {
    const printing::DeviceGeometry g = SelectedDevice().geometry();
    PrinterDeviceMetrics metrics;
    metrics.LogPixelsX = g.resolutionX;
    metrics.LogPixelsY = g.resolutionY;
    metrics.PhysicalWidth = g.sheetWidth;
    metrics.PhysicalHeight = g.sheetHeight;
    metrics.PhysicalOffsetX = g.offsetX;
    metrics.PhysicalOffsetY = g.offsetY;
    metrics.PrintableWidth = g.printableWidth;
    metrics.PrintableHeight = g.printableHeight;
    return metrics;
}

std::vector<PrinterDeviceForm> SystemPrinterDevice::Papers() {
    const printing::Printer& device = SelectedDevice();
    std::vector<PrinterDeviceForm> papers;
    for (const printing::PaperSize& paper : device.papers())
        papers.push_back({static_cast<std::uint16_t>(paper.code), paper.name});
    // "Custom" comes last, named from the paper table's last row in the user's language, and only
    // for a printer that takes custom sizes.
    if (device.takesCustomSizes())
        papers.push_back({static_cast<std::uint16_t>(printing::kCustomPaperCode),
                          resources::RgLocale().LoadStr(kStrCustomPaper)});
    return papers;
}

std::vector<PrinterDeviceForm> SystemPrinterDevice::Bins() {
    std::vector<PrinterDeviceForm> bins;
    for (const printing::PaperBin& bin : SelectedDevice().bins())
        bins.push_back({static_cast<std::uint16_t>(bin.code), bin.name});
    return bins;
}

void SystemPrinterDevice::ShowDocumentProperties() { SelectedDevice().showPropertiesDialog(); }

SystemPrinterDevice& SystemPrinters() {
    // Never destroyed: the engine's printer may point at it until the process ends.
    static SystemPrinterDevice* const device = new SystemPrinterDevice;
    return *device;
}

void AttachSystemPrinters() {
    TrgPrinter& printer = Engine().GlobalPrinter();
    try {
        printer.AttachPrinter(&SystemPrinters());
        // StartupPaperCode is set only when AttachPrinter did not throw; PrinterReady is set below
        // in both cases.
        printer.StartupPaperCode = printer.SheetCode;
    } catch (const std::exception&) {
        // The spooler failing at start-up leaves the engine with what it got; the virtual
        // printer still works, and the next print job attaches again.
    }
    printer.PrinterReady = true;
}

}  // namespace orvane
