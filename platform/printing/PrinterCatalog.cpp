// PrinterCatalog.cpp: the printer list through Qt's printer information.
#include "platform/printing/PrinterCatalog.h"

#include "platform/printing/QtPrinting_p.h"

#include <QPrinterInfo>

namespace orvane::printing {

// Names are copied in Qt's order. A machine without printers yields an empty vector.
std::vector<std::string> installedPrinterNames() {
    requireGuiApplication();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

// The name comes back empty when Qt reports no default printer.
std::string defaultPrinterName() {
    requireGuiApplication();
    return QPrinterInfo::defaultPrinterName().toStdString();
}

}  // namespace orvane::printing
