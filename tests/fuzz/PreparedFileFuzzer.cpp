// PreparedFileFuzzer.cpp: a libFuzzer target that feeds arbitrary bytes to the prepared report
// file reader (TrgEMFPages::LoadFromStream), then materialises and draws every page it read on
// a recording canvas and saves the store again.
//
// Prepared files travel between users, so no input may crash the reader, hang it or make it
// allocate without bound: it raises EStreamError (or the object's own error while a page is
// made live) and keeps what it read. Message boxes are answered without a window.
//
// Build and run: see tests/fuzz/CMakeLists.txt. Not a unit test: the inputs it finds that fail
// are kept in tests/fixtures/prepared-file/ and replayed by the engine's tests.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/gui/MessageBox.h"
#include "platform/image/ImageError.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    orvane::InitializeEngine();
    orvane::gui::setMessageBoxHandler(
        [](const orvane::gui::MessageBoxRequest& request) { return request.defaultButton; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    TrgReport report;
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    try {
        report.EMFPages.LoadFromStream(file);
    } catch (const EngineError&) {
        // A damaged file: the pages read before it stay.
    }
    for (int i = 0; i < report.EMFPages.Count() && i < 8; ++i) {
        TrgPreparedPage& page = report.EMFPages[i];
        page.KeepObjects = true;
        try {
            canvas::RecordingCanvas canvas(canvas::Size{200, 280});
            report.EMFPages.DrawPage(i, canvas, canvas::Rect{0, 0, 200, 280});
        } catch (const EngineError&) {
        } catch (const image::ImageError&) {
        } catch (const canvas::CanvasError&) {}
        page.Page.reset();
    }
    std::ostringstream saved;
    report.EMFPages.SaveToStream(saved);
    return 0;
}
