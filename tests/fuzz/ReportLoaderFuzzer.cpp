// ReportLoaderFuzzer.cpp: a libFuzzer target that feeds arbitrary bytes to the report loader
// (TrgReport::LoadFromStream) and saves whatever it loaded back (TrgReport::SaveToStream).
//
// The loader reads files users are sent, so no input may crash it, hang it or make it allocate
// without bound: it shows its message and leaves its defined state. Message boxes are answered
// without a window. A stored design the writer refuses (EngineError) is a defined outcome too.
//
// Tables and queries of dialog pages are registered, so that their records are read too; the
// connection is not: a connection string made of arbitrary bytes could reach out to the network
// or create files. Without a connection component, a table or query has nothing to open.
//
// Build and run: see tests/fuzz/CMakeLists.txt. Not a unit test: the inputs it finds that fail
// are kept in tests/fixtures/report-loader/ and replayed by the engine's tests.
#include "dialogs/DialogControls.h"
#include "dialogs/database/TrgADOQuery.h"
#include "dialogs/database/TrgADOTable.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    orvane::InitializeEngine();
    // Reports carry dialog-page controls; their records are read by the controls themselves.
    orvane::RegisterDialogControls();
    orvane::RegisterControl(orvane::TrgADOTable::StaticClass(), "RG_ADOTABLECONTROL", "55471");
    orvane::RegisterControl(orvane::TrgADOQuery::StaticClass(), "RG_ADOQUERYCONTROL", "55472");
    // For the life of the process: every message box of the loader is answered at once.
    orvane::gui::setMessageBoxHandler(
        [](const orvane::gui::MessageBoxRequest& request) { return request.defaultButton; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvane::TrgReport report;
    orvane::TrgStreamReader stream(std::string_view(reinterpret_cast<const char*>(data), size));
    report.LoadFromStream(stream);
    orvane::TrgStreamWriter saved;
    try {
        report.SaveToStream(saved);
    } catch (const orvane::EngineError&) {
        // A design that cannot be stored (too many pages for the page index byte, ...).
    }
    return 0;
}
