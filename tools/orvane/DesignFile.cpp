// DesignFile.cpp: loading report, template and prepared report files for `orvane dump`,
// `orvane upgrade` and `orvane export`, with the engine's message boxes turned into lines on
// standard error.
#include "tools/orvane/DesignFile.h"

#include "addins/barcode/TrgBarCodeView.h"
#include "addins/chart/TrgChartView.h"
#include "addins/crosstab/TrgCrossView.h"
#include "addins/ole/TrgOLEView.h"
#include "addins/richtext/TrgRichView.h"
#include "addins/shapes/ShapeObjects.h"
#include "designer/TrgDesignerForm.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/database/DatabaseControls.h"
#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/expr/EngineErrors.h"
#include "output/TrgPrintJob.h"
#include "platform/gui/MessageBox.h"
#include "platform/text/CaseMapping.h"
#include "preview/ReportPreviewer.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace orvane::tool {
namespace {

// The engine separates the lines of a message with a carriage return alone.
std::string terminalLines(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    for (char& c : text)
        if (c == '\r') c = '\n';
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void reportProblem(const std::string& fileName, const std::string& text) {
    std::cerr << "orvane: " << fileName << ": " << terminalLines(text) << '\n';
}

// A message box handler that writes each message as a problem with `fileName`, counts it in
// `messagesShown` and answers with the default button.
gui::MessageBoxHandler problemReporter(const std::string& fileName, int& messagesShown) {
    return [&fileName, &messagesShown](const gui::MessageBoxRequest& request) {
        ++messagesShown;
        reportProblem(fileName, request.caption.empty() ? request.text
                                                        : request.caption + ": " + request.text);
        return request.defaultButton;
    };
}

}  // namespace

DesignFileKind designFileKindOf(const std::string& fileName) {
    const std::string extension = std::filesystem::path(fileName).extension().string();
    if (text::equalsIgnoreCase(extension, ".rgt")) return DesignFileKind::Template;
    if (text::equalsIgnoreCase(extension, ".rgp")) return DesignFileKind::PreparedReport;
    if (text::equalsIgnoreCase(extension, ".rgd")) return DesignFileKind::Dictionary;
    return DesignFileKind::Report;
}

DesignLoadResult loadDesignFile(const std::string& fileName, LoadedDesign& design) {
    design.kind = designFileKindOf(fileName);
    if (design.kind == DesignFileKind::PreparedReport) {
        reportProblem(fileName, "prepared report files cannot be read as a design");
        return DesignLoadResult::Failed;
    }
    if (design.kind == DesignFileKind::Dictionary) {
        reportProblem(fileName, "data dictionary files cannot be read by this version");
        return DesignLoadResult::Failed;
    }

    int messagesShown = 0;
    gui::ScopedMessageBoxHandler messages(problemReporter(fileName, messagesShown));
    try {
        if (design.kind == DesignFileKind::Template) {
            design.report.LoadTemplate(fileName, design.description, design.picture, false);
            std::vector<std::string> unusedDescription;
            TrgPictureData unusedPicture;
            design.report.LoadTemplate(fileName, unusedDescription, unusedPicture, true);
            design.version = kCurrentStreamVersion;
        } else {
            if (!design.report.LoadFromFile(fileName)) {
                reportProblem(fileName, "no such file");
                return DesignLoadResult::Failed;
            }
            // An empty file is an empty report without any version.
            std::error_code error;
            const bool empty = std::filesystem::file_size(fileName, error) == 0 && !error;
            design.version = empty ? kNoStreamVersion : Engine().CurrentStreamVersion;
            // The loader told of the missing add-in kinds in its one message, and kept the rest.
            if (Engine().ErrorOccurred && messagesShown == 1)
                return DesignLoadResult::MissingComponents;
        }
    } catch (const EClassNotFound& error) {
        // A template's design names add-in classes this program does not have; the message
        // holds each name followed by a carriage return. The pages read before stay.
        reportProblem(fileName, "Report contains the following non-plugged components:\r" +
                                    std::string(error.what()));
        return Engine().ErrorOccurred && messagesShown == 0 ? DesignLoadResult::MissingComponents
                                                            : DesignLoadResult::Failed;
    } catch (const std::exception& error) {
        reportProblem(fileName, error.what());
        return DesignLoadResult::Failed;
    }
    return messagesShown == 0 ? DesignLoadResult::Complete : DesignLoadResult::Failed;
}

bool loadPreparedFile(const std::string& fileName, TrgReport& report) {
    int messagesShown = 0;
    gui::ScopedMessageBoxHandler messages(problemReporter(fileName, messagesShown));
    try {
        report.LoadPreparedFile(fileName);
    } catch (const std::exception& error) {
        reportProblem(fileName, error.what());
        return false;
    }
    return messagesShown == 0;
}

EngineSession::EngineSession() {
    InitializeEngine();
    InstallReportBuilding();
    InstallPrintJobs();
    InstallPreview();
    InstallDesigner();
    // Reports name the dialog-page controls by class name; builds show their dialog pages (or
    // fail naming them, where nobody can see a window).
    InstallDialogPages();
    RegisterDatabaseControls();
    RegisterBarcodeObject();
    RegisterShapeObjects();
    RegisterOleObject();
    RegisterCrossObject();
    RegisterRichObject();
    RegisterChartObject();
}
EngineSession::~EngineSession() { FinalizeEngine(); }

}  // namespace orvane::tool
