// PreviewPaintBench.cpp: what showing finished pages in the preview costs: the page area of a
// 1000 x 800 window painted at 100 % with a page of the grouped-list report at its top (target:
// under 16 ms, one frame, the mean over the pages), and the memory while paging through every
// page of the report (target: it stays flat, under 16 MB more at the end than after the first
// page, as only the pages on screen keep their objects).
//
//     bench/run.sh preview-paint
//     preview_paint_bench REPORT.rgp
//
// Prints each figure beside its target and exits with status 1 when one is missed. Not a test:
// the figures depend on the machine; they are measured here, never asserted in CI.
#include "bench/ResidentMemory.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPageMetrics.h"
#include "platform/gui/Application.h"
#include "preview/PageLayout.h"
#include "preview/PagePainting.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace orvane;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview_paint_bench REPORT.rgp\n");
        return 2;
    }
    gui::ensureApplication();
    InitializeEngine();
    int status = 0;
    {
        TrgReport report;
        report.LoadPreparedFile(argv[1]);
        TrgEMFPages& pages = report.EMFPages;
        const canvas::Size surface{1000, 800};
        std::vector<canvas::Size> sheets;
        for (int i = 0; i < pages.Count(); ++i)
            sheets.push_back({PageUnitsFromTenthsMm(pages[i].PaperWidth),
                              PageUnitsFromTenthsMm(pages[i].PaperHeight)});
        const PageLayout layout = LayoutPages(sheets, surface, 1.0, TrgZoomMode::Numeric, 0);
        for (int i = 0; i < pages.Count(); ++i) pages[i].PreviewRect = layout.Pages[i];

        QImage area(surface.width, surface.height, QImage::Format_ARGB32_Premultiplied);
        const QRegion whole(0, 0, surface.width, surface.height);
        // Shows page `index` at the top of the area, as the window scrolled to it does.
        const auto show = [&](int index) {
            TrgPageAreaView view;
            view.Pages = &pages;
            view.Offset = {0, -(layout.Pages[index].top - kPageGap)};
            QPainter painter(&area);
            PaintPageArea(painter, whole, QSize(surface.width, surface.height), view, 1.0);
        };
        show(0);
        const std::int64_t afterFirst = bench::ResidentBytes();
        const auto start = Clock::now();
        for (int i = 0; i < pages.Count(); ++i) show(i);
        const double perPage =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / pages.Count();
        const double growth = double(bench::ResidentBytes() - afterFirst) / (1024.0 * 1024.0);
        std::printf(
            "page area at 100 %%, a page at the top: %.2f ms (target: under 16 ms), "
            "the mean over %d pages\n",
            perPage, pages.Count());
        std::printf(
            "memory paging through every page: %+.1f MB after the first (target: under "
            "16 MB)\n",
            growth);
        if (perPage >= 16 || growth >= 16) status = 1;
    }
    FinalizeEngine();
    return status;
}
