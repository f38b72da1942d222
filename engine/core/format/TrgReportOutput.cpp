// TrgReportOutput.cpp: the report's file, build, preview and print operations, as far as the
// engine carries them so far. Each keeps the signature and the outcome rules its callers rely
// on; what the engine cannot do yet fails openly (a message to the user, or an EngineError
// that the automation layer turns into an error result), never as a success.
#include "engine/core/model/TrgReport.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgReportPreparer.h"
#include "engine/core/model/TrgReportPreviewer.h"
#include "engine/core/model/TrgReportPrinter.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace orvane {
namespace {

// True when a file (not a directory) of that name exists.
bool reportFileExists(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(fileName), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

bool TrgReport::LoadFromFile(const std::string& fileName) {
    if (!reportFileExists(fileName)) return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        // Told like content that cannot be read; the report stays as it was.
        gui::messageBox("Cannot open file \"" + fileName + "\"",
                        resources::RgLocale().LoadStr(resources::kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
    } else {
        // Known while loading: components find their files relative to the report's folder.
        std::string previous = std::exchange(FileName, fileName);
        try {
            LoadFromStream(file);
        } catch (...) {
            FileName = std::move(previous);
            throw;
        }
    }
    FileName = fileName;
    return true;
}

void TrgReport::SaveToFile(const std::string& fileName) const {
    TrgStreamWriter writer;
    SaveToStream(writer);
    WriteFileReplacing(fileName, writer.Bytes());
}

bool TrgReport::Prepare() {
    TrgReportPreparer* preparer = Engine().Preparer;
    if (preparer == nullptr) throw EngineError("Building reports is not available in this version");
    return preparer->Prepare(*this);
}

void TrgReport::ShowPrepared() {
    TrgReportPreviewer* previewer = Engine().Previewer;
    if (previewer == nullptr)
        throw EngineError("Previewing reports is not available in this version");
    previewer->ShowPrepared(*this);
}

void TrgReport::PrintPrepared(const std::string& pageList, std::int32_t copies, bool collate,
                              TrgPageParity parity) {
    TrgReportPrinter* printer = Engine().PrintJobs;
    if (printer == nullptr) throw EngineError("Printing reports is not available in this version");
    printer->PrintPrepared(*this, pageList, copies, collate, parity);
}

}  // namespace orvane
