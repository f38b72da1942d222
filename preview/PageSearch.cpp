// PageSearch.cpp: finding texts on finished pages through a recording of each page.
#include "preview/PageSearch.h"

#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "output/FinishedPageDrawing.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/text/CaseMapping.h"

#include <vector>

namespace orvane {
namespace {

// The texts page `index` draws, in drawing order, in page units from its sheet's corner.
std::vector<canvas::MetafileText> textsOf(TrgEMFPages& pages, int index) {
    // The sheet comes from the paper size in tenths of a millimetre, and the page is drawn over
    // all of it, so text bounds come out in page units.
    const TrgPreparedPage& page = pages[index];
    const canvas::Size sheet{PageUnitsFromTenthsMm(page.PaperWidth),
                             PageUnitsFromTenthsMm(page.PaperHeight)};
    canvas::RecordingCanvas recording(sheet);
    // Each call draws the page afresh, so a search records every page it passes.
    DrawPageWithObjects(pages, index, recording, canvas::Rect{0, 0, sheet.width, sheet.height});
    return recording.metafile().texts();
}

}  // namespace

std::optional<TrgFoundText> FindNextText(TrgEMFPages& pages, TrgPageSearch& search) {
    if (search.Text.empty()) return std::nullopt;
    // The search text is upper-cased once; each drawn text is upper-cased at its comparison.
    const std::string wanted = search.CaseSensitive ? search.Text : text::toUpper(search.Text);
    // Moving to the next page resets Record to 0, so that page is searched from its first text.
    for (; search.Page < pages.Count(); ++search.Page, search.Record = 0) {
        for (const canvas::MetafileText& drawn : textsOf(pages, search.Page)) {
            if (drawn.recordIndex < search.Record) continue;
            const std::string seen = search.CaseSensitive ? drawn.text : text::toUpper(drawn.text);
            if (seen.find(wanted) == std::string::npos) continue;
            // Past the whole drawn text, so the next search starts at the following record and
            // this text is not found again.
            search.Record = drawn.recordIndex + 1;
            return TrgFoundText{search.Page, drawn.bounds};
        }
    }
    // Page is now Count(), so later calls return none without drawing a page.
    return std::nullopt;
}

}  // namespace orvane
