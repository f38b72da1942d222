// EmbeddedDocumentFuzzer.cpp: a libFuzzer target that feeds arbitrary bytes to the readers of
// embedded documents: as a whole storage (its presentation found, decoded and drawn on a
// recording canvas), as one presentation stream, and as a package's native data.
//
// Embedded documents come inside report files and database fields from anywhere, so no input
// may crash these readers, hang them or make them allocate without bound: a damaged storage
// raises CompoundFileError, a damaged presentation is passed over.
//
// Build and run: see tests/fuzz/CMakeLists.txt.
#include "addins/ole/OlePackage.h"
#include "addins/ole/OlePresentation.h"
#include "engine/core/EngineContext.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/compound/CompoundFileError.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    orvane::InitializeEngine();  // the application that package cards are drawn with
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const image::Picture picture = ReadOlePresentation(bytes, kOleAspectContent);
        canvas::RecordingCanvas canvas(canvas::Size{200, 100});
        picture.draw(canvas, canvas::Rect{0, 0, 200, 100});
    } catch (const compound::CompoundFileError&) {}
    (void)PresentationPicture(bytes);
    (void)ReadOlePackage(bytes);
    return 0;
}
