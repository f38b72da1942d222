// PrinterCatalog.h: the printers installed on the machine, as the spooler lists them.
//
// The list is read anew on every call, so a queue added or removed meanwhile shows. The
// spooler is the one the process is configured for (for CUPS, CUPS_SERVER or the client
// configuration). A machine without printers, or whose spooler cannot be reached, lists none.
//
// Not here: a printer's papers, bins and settings (Printer.h).
#pragma once

#include <string>
#include <vector>

namespace orvane::printing {

// Installed printer names in the spooler's order.
std::vector<std::string> installedPrinterNames();

// The name of the spooler's default printer; empty when there is none.
std::string defaultPrinterName();

}  // namespace orvane::printing
