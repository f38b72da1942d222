// FinishedPageDrawing.cpp: drawing a finished page over its sheet.
#include "output/FinishedPageDrawing.h"

#include "engine/core/prepared/TrgEMFPages.h"
#include "platform/canvas/PageFiles.h"

namespace orvane {

void DrawFinishedPage(TrgEMFPages& pages, int index, canvas::Canvas& canvas, std::int32_t dpi) {
    TrgPreparedPage& entry = pages[index];
    const canvas::Size sheet = canvas::sheetPixels(entry.PaperWidth, entry.PaperHeight, dpi);
    struct Release {
        TrgPreparedPage& entry;
        ~Release() {
            entry.KeepObjects = false;
            entry.Page.reset();
        }
    } release{entry};
    entry.KeepObjects = true;
    pages.DrawPage(index, canvas, canvas::Rect{0, 0, sheet.width, sheet.height});
}

}  // namespace orvane
