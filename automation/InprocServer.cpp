// InprocServer.cpp: the server's type library and factory list, and the work of its entry
// points.
#include "automation/InprocServer.h"

#include "automation/BrenloTypeLibrary.h"
#include "automation/IBrenlo.h"
#include "automation/ServerLifetime.h"
#include "automation/ServerRegistration.h"

namespace orvane {

// library_ is declared before factories_, so it is made first, and the factory constructor reads
// the finished library. An EOleSysError from either step leaves the constructor.
InprocServer::InprocServer() : library_(createBrenloTypeLibrary()) {
    factories_.push_back(std::make_unique<BrenloClassFactory>(*library_, CLSID_Brenlo));
}

InprocServer::~InprocServer() = default;

// This is a linear scan by CLSID; the list holds one factory.
BrenloClassFactory* InprocServer::findFactory(REFCLSID clsid) const noexcept {
    for (const auto& factory : factories_) {
        if (IsEqualCLSID(factory->classId(), clsid)) return factory.get();
    }
    return nullptr;
}

// A null ppv is rejected before any write. *ppv is then nulled before the lookup, so an unknown
// class leaves it null.
HRESULT InprocServer::getClassObject(REFCLSID rclsid, REFIID riid, void** ppv) const noexcept {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    BrenloClassFactory* factory = findFactory(rclsid);
    if (factory == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(riid, ppv);
}

HRESULT InprocServer::canUnloadNow() const noexcept {
    return ServerLifetime::instance().canUnloadNow() ? S_OK : S_FALSE;
}

// Factories are written in list order, and the first exception stops the loop. Factories already
// written stay written. Every exception, including an EOleSysError with its own code, becomes
// E_FAIL.
HRESULT InprocServer::registerServer(const std::filesystem::path& libraryPath) const noexcept {
    try {
        for (const auto& factory : factories_) orvane::registerServer(*factory, libraryPath);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// This mirrors registerServer: factories are handled in list order, the first exception stops the
// loop, and it is reported as E_FAIL.
HRESULT InprocServer::unregisterServer() const noexcept {
    try {
        for (const auto& factory : factories_) orvane::unregisterServer(*factory);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace orvane
