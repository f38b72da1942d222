// Printer_p.h: what a Printer holds, shared with PrintDocument, which prints on the same
// QPrinter. Internal to the printing layer.
#pragma once

#include "platform/printing/Printer.h"

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>

#include <memory>
#include <string>
#include <vector>

namespace orvane::printing {

// Qt's CUPS print engine takes the spooler's job options (the input slot, a hold) under its
// own property key, 0xfe00, as a flat list of names and values; it ignores keys it does not
// know.
inline constexpr auto kSpoolerJobOptions =
    static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

struct Printer::Impl {
    std::string name;  // printer name, or the PDF file's path
    bool pdfFile = false;
    std::unique_ptr<QPrinter> device;  // carries the sheet format; documents print on it

    std::vector<PaperSize> papers;
    std::vector<QPageSize> pageSizes;  // parallel to papers
    bool takesCustomSizes = false;
    PaperSize customMinimum;
    PaperSize customMaximum;
    std::vector<PaperBin> bins;
    int defaultBinCode = 0;

    SheetFormat format;
    bool printing = false;
};

}  // namespace orvane::printing
