// TrgCSVExport.h: finished pages as delimited records, one per text line.
//
// Built on the text filter's line collection: a fragment's field is its position divided by
// the field width (64 / ScaleX page units), so that fragments one above the other fall into
// the same field. A fragment holding the delimiter or a line break is quoted, its inner quotes
// doubled. Nothing separates pages.
#pragma once

#include "output/TrgTextExport.h"

#include <cstdint>
#include <string>

namespace orvane {

class TrgCSVExport : public TrgTextExport {
public:
    // Registers "CSV File (*.csv)".
    explicit TrgCSVExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgCSVExport"; }

    char Delimiter = ';';

    std::int16_t AskOptions() override;
    void FinishPage() override;
};

}  // namespace orvane
