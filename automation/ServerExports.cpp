// ServerExports.cpp: the load and unload hooks of liborvane.so and its four exported entry
// points; built into the shared library only (orvane_server), never into orvane_automation.
//
// At load the engine starts (InitializeEngine, with the building engine, the progress windows,
// the print jobs, the preview and the dialog pages with their controls) and the server makes its
// type library and class factory; at unload both are freed.
// The hooks run when the loader maps and unmaps the library, on the thread that called dlopen
// or dlclose. liborvane.map exports these four symbols and makes everything else local.
//
// The load hook runs before the namespace-scope initialisers of the engine archives linked
// after this file (the loader runs a library's initialisers in link order); the engine builds
// its process-wide state on first use, which is what makes starting it here safe.
#include "addins/barcode/TrgBarCodeView.h"
#include "addins/chart/TrgChartView.h"
#include "addins/crosstab/TrgCrossView.h"
#include "addins/ole/TrgOLEView.h"
#include "addins/richtext/TrgRichView.h"
#include "addins/shapes/ShapeObjects.h"
#include "automation/InprocServer.h"
#include "designer/TrgDesignerForm.h"
#include "dialogs/DialogPageRunner.h"
#include "dialogs/database/DatabaseControls.h"
#include "engine/build/Preparation.h"
#include "engine/core/EngineContext.h"
#include "output/TrgPrintJob.h"
#include "output/TrgProgressForm.h"
#include "platform/com/BString.h"
#include "platform/com/ComPtr.h"
#include "preview/ReportPreviewer.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#define ORVANE_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The server, from load to unload; null when the load failed.
orvane::InprocServer* theServer = nullptr;
// Why the load failed, for the error information of the entry points.
std::string* loadFailure = nullptr;

__attribute__((constructor)) void loadServerLibrary() {
    try {
        orvane::InitializeEngine();
        orvane::InstallReportBuilding();
        orvane::InstallProgressWindows();
        orvane::InstallPrintJobs();
        orvane::InstallPreview();
        orvane::InstallDesigner();
        orvane::InstallDialogPages();
        orvane::RegisterDatabaseControls();
        orvane::RegisterBarcodeObject();
        orvane::RegisterShapeObjects();
        orvane::RegisterOleObject();
        orvane::RegisterCrossObject();
        orvane::RegisterRichObject();
        orvane::RegisterChartObject();
        theServer = new orvane::InprocServer();
    } catch (const std::exception& error) {
        loadFailure = new std::string(error.what());
    } catch (...) {
        loadFailure = new std::string("unknown error");
    }
}

__attribute__((destructor)) void unloadServerLibrary() {
    delete theServer;
    theServer = nullptr;
    delete loadFailure;
    loadFailure = nullptr;
    orvane::FinalizeEngine();
}

// Sets the thread's error information for an entry point that cannot work because the library
// did not start, and returns E_UNEXPECTED.
HRESULT reportLoadFailure() noexcept {
    try {
        orvane::com::ComPtr<ICreateErrorInfo> create;
        if (SUCCEEDED(CreateErrorInfo(create.put()))) {
            const std::string message =
                "liborvane.so did not start: " + (loadFailure ? *loadFailure : std::string());
            const orvane::com::BString description = orvane::com::BString::fromUtf8(message);
            create->SetDescription(description.get());
            orvane::com::ComPtr<IErrorInfo> info;
            if (SUCCEEDED(create.queryInterface(IID_IErrorInfo, info))) {
                SetErrorInfo(0, info.get());
            }
        }
    } catch (...) {}
    return E_UNEXPECTED;
}

// This library's own path, as the loader knows it.
std::filesystem::path serverLibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&loadServerLibrary), &info) == 0 ||
        info.dli_fname == nullptr) {
        throw std::runtime_error("the loader cannot name liborvane.so");
    }
    return info.dli_fname;
}

}  // namespace

ORVANE_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (theServer == nullptr) {
        if (ppv != nullptr) *ppv = nullptr;
        return reportLoadFailure();
    }
    return theServer->getClassObject(rclsid, riid, ppv);
}

ORVANE_SERVER_EXPORT HRESULT DllCanUnloadNow() {
    return theServer == nullptr ? S_OK : theServer->canUnloadNow();
}

ORVANE_SERVER_EXPORT HRESULT DllRegisterServer() {
    if (theServer == nullptr) return E_FAIL;
    try {
        return theServer->registerServer(serverLibraryPath());
    } catch (...) {
        return E_FAIL;
    }
}

ORVANE_SERVER_EXPORT HRESULT DllUnregisterServer() {
    if (theServer == nullptr) return E_FAIL;
    return theServer->unregisterServer();
}
