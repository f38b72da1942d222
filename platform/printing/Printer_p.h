// Printer_p.h: what a Printer holds, shared with PrintDocument, which prints on the same
// QPrinter. Internal to the printing layer.
#pragma once

#include "platform/printing/Printer.h"

#include <QPageSize>
#include <QPrinter>

#include <memory>
#include <string>
#include <vector>

namespace orvane::printing {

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
