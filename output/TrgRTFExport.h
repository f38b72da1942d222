// TrgRTFExport.h: finished pages as one Rich Text Format document.
//
// Built on the text filter's line collection: each line of a page becomes a paragraph with tab
// stops at its fragments' positions, or (ConvertToTable) a table row with a cell per fragment.
// Picture objects can be embedded (ExportBitmaps). Fonts and colours are numbered as they are
// first used; their tables precede the body in the file, so the body is held until the end.
// Text is escaped so that any text survives: "\", "{" and "}" are escaped and characters
// beyond ASCII are written as Unicode escapes.
#pragma once

#include "output/TrgTextExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgRTFExport : public TrgTextExport {
public:
    // Registers "Rich Text file (*.rtf)"; ScaleX 1.3.
    explicit TrgRTFExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgRTFExport"; }

    bool ExportBitmaps = false;   // embed picture objects
    bool ConvertToTable = false;  // one table row per line instead of a tabbed paragraph

    std::int16_t AskOptions() override;
    void StartDocument() override;
    void FinishDocument() override;
    void FinishPage() override;
    void AddObject(std::int32_t x, std::int32_t y, TrgView& view) override;
};

}  // namespace orvane
