// PreparedPagesBench.cpp: how lean and fast the store of finished pages is. Builds a store of
// 10,000 pages of 60 text objects each (as a long list report leaves it), then measures:
//   - the memory the process holds above the page streams' own bytes (target: under 30 MB),
//   - saving the store to a prepared report file and loading it back (target: under 1 s),
//   - drawing one page onto a 96-dpi image (target: under 5 ms a page, the mean over pages).
// Prints each figure beside its target and exits with status 1 when one is missed.
//
//     bench/run.sh prepared-pages          (a release build; see bench/README.md)
//     prepared_pages_bench [PAGES] [OBJECTS_PER_PAGE] [FOLDER]
//
// Not a test: the figures depend on the machine; they are measured here, never asserted in CI.
#include "bench/ResidentMemory.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "platform/canvas/QtCanvas.h"

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The text objects of one page: a row of six cells on ten lines, framed, with order data.
void fillPage(std::string& stream, int page, int objects) {
    TrgMemoView memo;
    for (int i = 0; i < objects; ++i) {
        memo.SetName("Memo" + std::to_string(i + 1));
        memo.Left = 40 + (i % 6) * 110;
        memo.Top = 60 + (i / 6) * 22;
        memo.Width = 108;
        memo.Height = 20;
        memo.FrameTyp = (i % 6 == 0) ? 15 : 2;
        memo.FillColor = (i / 6) % 2 == 0 ? kNoColor : 0xF0F0F0;
        memo.Alignment = (i % 6 >= 4) ? kAlignRight : kAlignLeft;
        memo.WorkLines = {i % 6 == 0 ? "Order " + std::to_string(page * 100 + i)
                                     : "Customer name " + std::to_string(i * 7 + page)};
        AppendPageRecord(stream, memo);
    }
}

bool report(const char* what, double value, double target, const char* unit) {
    const bool met = value < target;
    std::printf("%-44s %10.3f %-3s (target < %g %s) %s\n", what, value, unit, target, unit,
                met ? "met" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int objects = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::filesystem::path folder =
        argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path();
    InitializeEngine();
    bool allMet = true;
    {
        TrgReport design;
        TrgPage& page = design.Pages.Add();
        const std::int64_t before = bench::ResidentBytes();
        auto reportBuilt = std::make_unique<TrgReport>();
        std::int64_t streamBytes = 0;
        for (int p = 0; p < pages; ++p) {
            reportBuilt->EMFPages.Add(page);
            std::string& stream = reportBuilt->EMFPages[p].Stream;
            fillPage(stream, p, objects);
            stream.shrink_to_fit();
            streamBytes += static_cast<std::int64_t>(stream.size());
        }
        const std::int64_t held = bench::ResidentBytes() - before;
        std::printf("%d pages of %d text objects: %.1f MB of page streams\n", pages, objects,
                    static_cast<double>(streamBytes) / 1e6);
        allMet &= report("memory above the streams", static_cast<double>(held - streamBytes) / 1e6,
                         30.0, "MB");

        const std::string file = (folder / "prepared-pages-bench.rgp").string();
        auto start = Clock::now();
        reportBuilt->SavePreparedFile(file);
        const double save = secondsSince(start);
        TrgReport loaded;
        start = Clock::now();
        loaded.LoadPreparedFile(file);
        const double load = secondsSince(start);
        std::printf("file: %.1f MB; save %.3f s, load %.3f s\n",
                    static_cast<double>(std::filesystem::file_size(file)) / 1e6, save, load);
        allMet &= report("save and load of the file", save + load, 1.0, "s");
        std::filesystem::remove(file);

        // Drawing: every page once at 96 dpi, materialised and released as the print job does.
        const TrgPreparedPage& first = loaded.EMFPages[0];
        QImage image(first.Metrics.SheetWidth, first.Metrics.SheetHeight, QImage::Format_RGB32);
        const int drawn = std::min(pages, 500);
        start = Clock::now();
        for (int p = 0; p < drawn; ++p) {
            image.fill(0xFFFFFFFF);
            canvas::QtCanvas canvas(image);
            TrgPreparedPage& entry = loaded.EMFPages[p];
            entry.KeepObjects = true;
            loaded.EMFPages.DrawPage(p, canvas, canvas::Rect{0, 0, image.width(), image.height()});
            entry.KeepObjects = false;
            entry.Page.reset();
        }
        allMet &= report("DrawPage onto a 96-dpi image, mean", secondsSince(start) * 1000.0 / drawn,
                         5.0, "ms");
    }
    FinalizeEngine();
    return allMet ? 0 : 1;
}
