// TrgPrintJob.h: printing a report's finished pages on the selected printer.
//
// A print job sends the selected pages in document order to the engine's printer
// (GlobalPrinter, over the system's printers, SystemPrinterDevice.h): each page drawn at device
// resolution on a sheet of its own paper; a page whose paper or orientation differs from the
// one before starts a new document. Copies are made inside the document (collated) or by the
// device (uncollated); odd or even pages are judged by their number in the report. Progress
// goes to the report's OnProgress or to the progress window, whose Cancel lets the page being
// printed finish and then aborts the job.
//
//     InstallPrintJobs();                              // once, at start
//     report.PrintPrepared("1,3,5-", 2, true, TrgPageParity::PrintAll);
//
// Not here: the print dialog (TrgPrintForm.h), the printer itself (TrgPrinter.h).
#pragma once

#include "engine/core/model/TrgReportTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// What a print job is asked to print.
struct TrgPrintRequest {
    std::string PageList;  // empty for every page, else as "1,3,5-12"
    std::int32_t Copies = 1;
    bool Collate = true;
    TrgPageParity Parity = TrgPageParity::PrintAll;
};

class TrgEMFPages;

// The pages a job prints in one pass, as indexes in document order: those the page list names
// (every page for an empty list; a page named twice is printed once; "3-1" names none) whose
// number has the parity asked for. Throws EConvertError for a page list that is none.
std::vector<int> PagesToPrint(const TrgEMFPages& pages, const TrgPrintRequest& request);

// Makes TrgReport::PrintPrepared print through the system's printers.
void InstallPrintJobs();

}  // namespace orvane
