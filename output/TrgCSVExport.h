// TrgCSVExport.h: finished pages as delimited records, one per text line.
//
// Built on the text filter's line collection: a fragment's field is its position divided by
// the field width (64 / ScaleX page units), so that fragments one above the other fall into
// the same field; fragments of one field are written next to each other. A fragment holding
// the delimiter or a line break is quoted, its inner quotes doubled; any other fragment is
// written as it is. Records end with CR LF; nothing separates pages. The file is UTF-8, or the
// DOS code page of the system (ConvertToOEM).
//
// Not here: the options dialog (TrgCSVExportForm.h).
#pragma once

#include "output/TrgTextExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgCSVExport : public TrgTextExport {
public:
    // Registers "CSV File (*.csv)"; the entry goes with the filter.
    explicit TrgCSVExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgCSVExport"; }

    char32_t Delimiter = U';';  // the field separator

    // Shows "CSV export options" when ShowDialog is set (TrgCSVExportForm.cpp).
    std::vector<TrgExportOption> PublishedOptions() override;
    std::int16_t AskOptions() override;
    void FinishPage() override;
};

// `text` as a field: quoted, with its quotes doubled, when it holds `delimiter` (UTF-8), CR or
// LF; as it is otherwise.
std::string CsvField(const std::string& text, const std::string& delimiter);

}  // namespace orvane
