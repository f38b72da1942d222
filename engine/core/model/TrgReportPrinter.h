// TrgReportPrinter.h: what prints a report's finished pages.
//
// Printing needs the system's printers and their documents, which live in the output layer above
// the report model. So TrgReport::PrintPrepared hands its work to the printer of print jobs the
// engine context holds (EngineContext::PrintJobs); output/ installs its own (InstallPrintJobs()),
// as the automation server, the orvane tool and tests do at start.
//
// Not here: the print job itself (output/TrgPrintJob.h).
#pragma once

#include "engine/core/model/TrgReportTypes.h"

#include <cstdint>
#include <string>

namespace orvane {

class TrgReport;

class TrgReportPrinter {
public:
    virtual ~TrgReportPrinter() = default;
    // Prints the finished pages of `report` as TrgReport::PrintPrepared describes.
    virtual void PrintPrepared(TrgReport& report, const std::string& pageList, std::int32_t copies,
                               bool collate, TrgPageParity parity) = 0;
};

}  // namespace orvane
