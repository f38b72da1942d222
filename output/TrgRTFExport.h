// TrgRTFExport.h: finished pages as one Rich Text Format document.
//
// Built on the text filter's line collection: each line of a page becomes a paragraph with tab
// stops at its fragments' positions, or (ConvertToTable) a table row with a cell per fragment.
// Picture objects can be embedded (ExportBitmaps), each as a bitmap inside a metafile. Fonts
// and colours are numbered as they are first used; their tables precede the body in the file,
// so the body is held until the end.
// Text is escaped so that any text survives: "\", "{" and "}" are escaped, control characters
// are written by their code and characters beyond ASCII as Unicode escapes. The document takes
// the paper of the first page exported, and no tab stop or cell runs past its right margin
// (readers drop what stands beyond it from the printed page).
//
// Not here: the options dialog (TrgRTFExportForm.h).
#pragma once

#include "output/TrgTextExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgRTFExport : public TrgTextExport {
public:
    // Registers "Rich Text file (*.rtf)"; ScaleX 1.3.
    explicit TrgRTFExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgRTFExport"; }

    bool ExportBitmaps = false;   // embed picture objects
    bool ConvertToTable = false;  // one table row per line instead of a tabbed paragraph

    // Shows "RTF export options" when ShowDialog is set (TrgRTFExportForm.cpp).
    std::vector<TrgExportOption> PublishedOptions() override;
    std::int16_t AskOptions() override;
    void StartDocument() override;
    void FinishDocument() override;
    void FinishPage() override;
    // Keeps a picture object's image for the end of the page (only with ExportBitmaps).
    void AddObject(std::int32_t x, std::int32_t y, TrgView& view) override;
    // Notes the page's paper, then collects its text.
    void ExportPage(TrgEMFPages& pages, int index) override;

private:
    // A picture of the current page: where the object stands (page units), the image's own
    // size in pixels, and the image as a bitmap file.
    struct PendingPicture {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        std::int32_t pixelWidth = 0, pixelHeight = 0;
        std::vector<std::uint8_t> bitmapFile;
    };

    // Page units to twips, horizontally (by ScaleX).
    long twipsX(double x) const;
    // A tab stop or cell edge, kept within the page's right margin.
    long withinPage(long twips) const;
    // Where a fragment's table cell starts, page units.
    static double cellLeft(const TrgTextRec& fragment);
    // The RTF number of a font or colour, numbering it when it is new.
    std::size_t fontNumber(const std::string& name);
    std::size_t colorNumber(std::uint32_t rgb);
    void writePicture(const PendingPicture& picture);
    void writeLine(const std::vector<TrgTextRec>& line);
    // "{\fonttbl" and the like followed by the entries, in lines of at most 254 characters.
    void writeTable(std::string_view head, const std::vector<std::string>& entries);

    std::vector<std::string> fontNames_;
    std::vector<std::uint32_t> colorValues_;
    std::vector<PendingPicture> pendingPictures_;
    std::string body_;  // written after the tables, at the end of the document
    bool pageStarted_ = false;
    // The paper of the first page (twips; 0 when the pages' paper is not known) and the right
    // margin's place on the current page.
    long paperWidth_ = 0;
    long paperHeight_ = 0;
    long rightLimit_ = 0;
};

}  // namespace orvane
