// PdfDocument.h: writes a PDF file whose pages are drawn on canvases by a callback.
//
// Each page is a Canvas of kind Pdf, `dpi` pixels per inch, sized to its paper; every page may
// have a paper of its own. Text drawn on the canvas stays text in the file (selectable and
// searchable), with the fonts it uses embedded. The file is written beside its final name and
// moved there only once every page is drawn, so a failure (an exception from the callback, a
// folder that cannot be written) leaves no partial file. Used by exports, by tests and by
// anything that needs a PDF of engine drawings; the printing layer hands out its own canvases.
//
// Not here: single pages as pictures (PageFiles.h).
#pragma once

#include "platform/canvas/Canvas.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace orvane::canvas {

struct PdfPageSetup {
    std::int32_t paperWidth = 2100;  // tenths of a millimetre (A4 by default)
    std::int32_t paperHeight = 2970;
    std::int32_t dpi = 96;  // canvas pixels per inch, 72 to 1200
    std::string title{};    // document title stored in the file
};

// The paper of one page: its width and height as the sheet lies (a landscape A4 sheet is 2970
// wide), tenths of a millimetre, each 10 to 100 000; `landscape` is the orientation the page
// is given in the file. The page measures width x height either way.
struct PdfPaper {
    std::int32_t width = 2100;
    std::int32_t height = 2970;
    bool landscape = false;
};

// Writes a PDF into a stream page by page, as the pages come: each page is drawn on the canvas
// beginPage() hands out, and finish() ends the file. What is written goes on to the stream as
// the pages are done, so memory does not grow with the page count. Destroyed without finish(),
// it leaves the stream holding an incomplete file (the caller discards it).
//
//     PdfWriter pdf(out, setup);
//     for (...) draw(pdf.beginPage(paper));
//     pdf.finish();
class PdfWriter {
public:
    // Throws CanvasError when the resolution is out of range.
    PdfWriter(std::ostream& out, const PdfPageSetup& setup);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Ends the page before (if any) and begins the next one on `paper`; its canvas is valid
    // until the next beginPage() or finish(). Throws CanvasError for a paper out of range, a
    // page beyond 100 000, or a stream that fails.
    Canvas& beginPage(const PdfPaper& paper);
    // Ends the last page and writes the end of the file. Throws CanvasError when no page was
    // begun or the stream fails.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes `pageCount` pages (1 to 100 000) to `path`, each of the paper in `setup`;
// drawPage(canvas, index) draws page `index` (from 0). Throws CanvasError when the setup is
// out of range or the file cannot be written; exceptions of the callback pass through after
// the partial file is removed.
void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage);

// The same, each page of the paper paperOf(index) gives, asked just before the page is drawn;
// the resolution and title are setup's, its paper is not used. A paper out of range throws
// CanvasError, and no file is left.
void writePdf(const std::string& path, int pageCount, const PdfPageSetup& setup,
              const std::function<PdfPaper(int pageIndex)>& paperOf,
              const std::function<void(Canvas& canvas, int pageIndex)>& drawPage);

}  // namespace orvane::canvas
