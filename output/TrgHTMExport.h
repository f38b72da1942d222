// TrgHTMExport.h: finished pages as one HTML document holding one table.
//
// Built on the text filter's line collection: every line of every page becomes a table row
// and every fragment a cell, its colour, size and style given by tags. Picture objects can be
// written as image files beside the document and shown in their cells (ExportPictures). The
// document declares UTF-8 and its texts are escaped.
#pragma once

#include "output/TrgTextExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgHTMExport : public TrgTextExport {
public:
    // Registers "HTML file (*.htm)".
    explicit TrgHTMExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgHTMExport"; }

    bool ExportPictures = false;  // write picture objects as image files beside the document

    std::int16_t AskOptions() override;
    void StartDocument() override;
    void FinishDocument() override;
    void FinishPage() override;
    void AddObject(std::int32_t x, std::int32_t y, TrgView& view) override;
};

}  // namespace orvane
