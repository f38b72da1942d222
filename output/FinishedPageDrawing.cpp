// FinishedPageDrawing.cpp: drawing a finished page over its sheet.
#include "output/FinishedPageDrawing.h"

#include "engine/core/prepared/TrgEMFPages.h"
#include "platform/canvas/PageFiles.h"

namespace orvane {

void DrawPageWithObjects(TrgEMFPages& pages, int index, canvas::Canvas& canvas,
                         const canvas::Rect& rect) {
    TrgPreparedPage& entry = pages[index];
    // Release puts KeepObjects back to its earlier value when the function ends, also when
    // DrawPage throws, and drops the page's objects only if they were not kept before.
    struct Release {
        TrgPreparedPage& entry;
        bool kept;
        ~Release() {
            entry.KeepObjects = kept;
            if (!kept) entry.Page.reset();
        }
    } release{entry, entry.KeepObjects};
    entry.KeepObjects = true;
    pages.DrawPage(index, canvas, rect);
}

void DrawFinishedPage(TrgEMFPages& pages, int index, canvas::Canvas& canvas, std::int32_t dpi) {
    const TrgPreparedPage& entry = pages[index];
    // The sheet in pixels at `dpi`, from the page's paper size, gives the rectangle the whole page
    // is drawn into.
    const canvas::Size sheet = canvas::sheetPixels(entry.PaperWidth, entry.PaperHeight, dpi);
    DrawPageWithObjects(pages, index, canvas, canvas::Rect{0, 0, sheet.width, sheet.height});
}

}  // namespace orvane
