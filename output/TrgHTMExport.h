// TrgHTMExport.h: finished pages as one HTML document holding one table.
//
// Built on the text filter's line collection: every line of every page becomes a table row
// and every fragment a cell, its colour, size and style given by tags. The document declares
// UTF-8; "&", "<" and ">" in texts are escaped. Picture objects can be written as image files
// beside the document and shown in their cells (ExportPictures): a JPEG image as htmN.jpg with
// its own bytes, any other picture as the bitmap htmN.bmp, numbered through the document and
// written (each one whole, replacing a file of that name) as each page finishes.
//
// Not here: the options dialog (TrgHTMExportForm.h), pictures as bitmaps (ExportPictures.h).
#pragma once

#include "output/TrgTextExport.h"
#include "platform/image/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgHTMExport : public TrgTextExport {
public:
    // Registers "HTML file (*.htm)"; the entry goes with the filter.
    explicit TrgHTMExport(std::string name = {});

    std::string_view FilterClassName() const override { return "TrgHTMExport"; }

    bool ExportPictures = false;  // write picture objects as image files beside the document

    // A picture object of the current page, waiting for the page's end: its picture and where
    // it stands, page units.
    struct PendingPicture {
        image::Picture Picture;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };
    std::vector<PendingPicture> PendingPictures;
    std::uint32_t PictureCounter = 0;  // image files written in this document

    // Shows "HTML export options" when ShowDialog is set (TrgHTMExportForm.cpp).
    std::vector<TrgExportOption> PublishedOptions() override;
    std::int16_t AskOptions() override;
    void StartDocument() override;
    void FinishDocument() override;
    // Writes the page's pictures, then one table row per line. A write error throws
    // EStreamError; a picture outside the page's lines EListError, before its file is written.
    void FinishPage() override;
    // Keeps a picture object's picture when ExportPictures is set; an empty picture, or one
    // that cannot be decoded, is left out.
    void AddObject(std::int32_t x, std::int32_t y, TrgView& view) override;

private:
    void writePendingPictures();
};

}  // namespace orvane
