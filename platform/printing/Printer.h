// Printer.h: one printer, its papers, bins and resolution, the sheet format it prints with,
// and where that sheet lies on the device.
//
// A Printer is either an installed printer (a spooler queue, Printer::open) or a PDF file
// (Printer::pdfFile), which works the same way without any device: every standard paper size,
// any custom size from 1 mm to 5 m, no bins, 1200 dpi, no unprintable border. Documents are
// printed on it with PrintDocument.h.
//
//     auto printer = Printer::open("Office");
//     SheetFormat format = printer->sheetFormat();
//     format.paperCode = 9;                      // A4
//     format.orientation = Orientation::Landscape;
//     printer->applySheetFormat(format);
//     DeviceGeometry g = printer->geometry();    // sheet, offsets, printable area in pixels
//
// The sheet format is the printer's own setting, like a driver's device mode: it starts as the
// printer's defaults and stays until changed (applySheetFormat, the properties dialog). Paper
// codes and bin codes are those of PrinterForms.h.
//
// Everything here runs on the user-interface thread; the first use creates the Qt application
// when the process has none (platform/gui). Not here: the printer list (PrinterCatalog.h),
// documents (PrintDocument.h).
#pragma once

#include "platform/printing/PrinterForms.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane::printing {

class Printer {
public:
    // The installed printer `name`, in its default sheet format (its default paper, portrait,
    // its default bin, one copy). Throws PrintingError when no printer of that name is
    // installed.
    static std::unique_ptr<Printer> open(const std::string& name);
    // A printer whose documents are PDF files written to `path` (A4 portrait to start with).
    // Each document replaces the file once it ends; an aborted one leaves nothing.
    static std::unique_ptr<Printer> pdfFile(const std::string& path);

    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The printer's name, or the PDF file's path.
    const std::string& name() const;
    bool isPdfFile() const;

    // Paper sizes in the printer's order. A printer that takes custom sizes accepts any size
    // between customSizeMinimum() and customSizeMaximum() (portrait widths and heights).
    const std::vector<PaperSize>& papers() const;
    bool takesCustomSizes() const;
    PaperSize customSizeMinimum() const;
    PaperSize customSizeMaximum() const;

    // Paper bins in the printer's order; empty for a printer without a choice of bin.
    const std::vector<PaperBin>& bins() const;

    // Device pixels per inch, across and down.
    int resolution() const;

    // The sheet the printer prints on now.
    const SheetFormat& sheetFormat() const;

    // Makes `format` the printer's sheet format. A paper code of the printer's papers takes
    // that paper's size (the width and height given are ignored); kCustomPaperCode takes the
    // width and height given; a standard code the printer does not list is printed as a
    // custom size of that paper's dimensions when the printer takes custom sizes. A bin code
    // the printer does not have leaves the bin as it was, as a driver ignores a bin it cannot
    // feed from. Throws PrintingError, changing nothing, for a paper the printer cannot print
    // on, copies outside 1..kMaxCopies, or while a document is being printed.
    void applySheetFormat(const SheetFormat& format);

    // Where the current sheet lies on the device, as oriented.
    DeviceGeometry geometry() const;

    // True while a document is open on this printer.
    bool isPrinting() const;

    // Shows the page set-up dialog of the printer on its current sheet format (paper size and
    // orientation) and makes what the user chose current when the dialog is accepted. Returns
    // whether it was. The dialog runs through platform/gui's runModal(), so tests meet it with
    // the modal-window hook. Throws PrintingError while a document is being printed.
    bool showPropertiesDialog();

    struct Impl;

private:
    explicit Printer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    friend class PrintDocument;
};

}  // namespace orvane::printing
