// SystemPrinterDevice.h: the engine's platform printer object over the printing layer: the
// installed printers, one of them selected, and the selected one's device mode, metrics,
// papers and bins, as the engine's printer (TrgPrinter) asks for them.
//
// At start-up the engine's printer is attached to the process's one device:
//
//     orvane::AttachSystemPrinters();   // GlobalPrinter() now lists the installed printers
//
// How the engine's device mode maps onto a printer's sheet format (platform/printing): the
// paper size code, orientation, copies and bin are the format's; a custom size (code 256)
// carries its width and length in tenths of a millimetre as the paper stands in portrait, and
// the device turns it for landscape. The driver takes every one of these fields. Metrics are
// device pixels at the printer's resolution: the sheet, its unprintable border at the left and
// top, and the printable area. The paper list is the printer's, followed by "Custom" (code
// 256) when it takes custom sizes.
//
// The list is read anew each time the engine asks for it (AttachPrinter, at start-up and at
// the start of every print job); the selected printer stays selected while it is installed,
// else the spooler's default printer is. Its sheet format lives as long as it stays selected.
//
// Not here: the engine's printer and its virtual printer (engine/core/printer/TrgPrinter.h),
// printing documents (platform/printing/PrintDocument.h).
#pragma once

#include "engine/core/printer/TrgPrinter.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane {

namespace printing {
class Printer;
}

class SystemPrinterDevice final : public PrinterDevice {
public:
    SystemPrinterDevice();
    ~SystemPrinterDevice() override;

    std::vector<std::string> PrinterNames() override;
    int SelectedPrinter() override;
    // Throws EListError for an index outside the list last read.
    void SelectPrinter(int index) override;
    bool IsPrinting() override;

    // Nothing when the selected printer cannot be opened (removed meanwhile, spooler gone).
    std::optional<PrinterDeviceMode> ReadDeviceMode() override;
    // Throws printing::PrintingError when the printer cannot take the format.
    void WriteDeviceMode(const PrinterDeviceMode& mode) override;
    PrinterDeviceMetrics Metrics() override;
    std::vector<PrinterDeviceForm> Papers() override;
    std::vector<PrinterDeviceForm> Bins() override;
    void ShowDocumentProperties() override;

    // The selected printer of the printing layer, opened on first use, for printing on it.
    // Throws printing::PrintingError when it cannot be opened, EListError when the list is
    // empty.
    printing::Printer& SelectedDevice();

private:
    std::vector<std::string> names_;
    int selected_ = 0;
    std::unique_ptr<printing::Printer> device_;  // the selected printer, once opened
};

// The process's one SystemPrinterDevice, made on first use; it lives until the process ends.
SystemPrinterDevice& SystemPrinters();

// Attaches the engine's printer (GlobalPrinter) to SystemPrinters() as module start does:
// AttachPrinter, then StartupPaperCode = SheetCode; errors are swallowed (the virtual printer
// stays usable) and PrinterReady is set either way. Call it once the engine starts: the
// library's load hook and the orvane tool.
void AttachSystemPrinters();

}  // namespace orvane
