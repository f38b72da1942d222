// PrintDocument.h: one document printed on a Printer, sheet by sheet.
//
//     PrintDocument document(*printer);
//     document.begin({"Invoices", /*collate=*/false});
//     for (...) {
//         canvas::Canvas& sheet = document.newSheet();   // a fresh canvas for each sheet
//         sheet.textOut({0, 0}, "Page 1");
//     }
//     document.end();                                     // the job goes to the spooler
//
// The document prints in the printer's sheet format and makes its number of copies
// (SheetFormat::copies); the format cannot change while the document is open. A sheet's
// canvas is in device pixels at the printer's resolution, its origin at the corner of the
// printable area (DeviceGeometry::offsetX/offsetY from the sheet's corner) and its size the
// printable area; drawing further out, even at negative coordinates, reaches the sheet as far
// as the device can print. Each canvas is valid until the next newSheet(), end() or abort().
//
// For a queue, end() hands the job to the spooler. For a PDF file printer the file is written
// beside its final name and moved there by end(), so an aborted or failed document leaves no
// file. abort() discards what was drawn; a document destroyed while open is aborted.
//
// Not here: the printer and its format (Printer.h), the drawing calls (platform/canvas).
#pragma once

#include "platform/canvas/Canvas.h"

#include <memory>
#include <string>

namespace orvane::printing {

class Printer;

struct DocumentSettings {
    std::string title;     // the job's title in the spooler, the PDF file's title
    bool collate = false;  // with several copies: each copy whole, rather than each sheet
                           // repeated in turn
};

class PrintDocument {
public:
    // A document on `printer`, which must outlive it.
    explicit PrintDocument(Printer& printer);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // Opens the document. Throws PrintingError when it is already open, when another document
    // is open on the printer, or when the device cannot be opened.
    void begin(const DocumentSettings& settings);

    // Starts the next sheet (the first one after begin()) and returns its canvas. Throws
    // PrintingError when the document is not open or the device cannot start a sheet.
    canvas::Canvas& newSheet();

    // Closes the document and sends it. A document without sheets is sent with one empty
    // sheet, as a device always prints what it began. Throws PrintingError when the document
    // is not open or the job cannot be sent (the document is closed either way).
    void end();

    // Discards the document. Does nothing when it is not open.
    void abort() noexcept;

    bool isOpen() const;
    // Sheets started since begin().
    int sheetCount() const;

private:
    struct State;
    Printer& printer_;
    std::unique_ptr<State> state_;
};

}  // namespace orvane::printing
