// InprocServer.h: the in-process server behind the four entry points of liborvane.so.
//
// One InprocServer lives from library load to unload. It holds the type library and the
// library's list of class factories (one: Brenlo), and implements what the entry points do:
//   DllGetClassObject   -> getClassObject
//   DllCanUnloadNow     -> canUnloadNow
//   DllRegisterServer   -> registerServer, with the library's own path
//   DllUnregisterServer -> unregisterServer
// Each returns an HRESULT and never throws. The engine is not started here: the library's load
// hook starts it before making the server (ServerExports.cpp).
//
// Not here: the registry entries themselves (ServerRegistration.h).
#pragma once

#include "automation/BrenloClassFactory.h"
#include "platform/com/ComPtr.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace orvane {

class InprocServer {
public:
    // Makes the type library and the Brenlo class factory. Throws EOleSysError when the type
    // library cannot be made or does not describe the class.
    InprocServer();
    ~InprocServer();
    InprocServer(const InprocServer&) = delete;
    InprocServer& operator=(const InprocServer&) = delete;

    ITypeLib* typeLibrary() const noexcept { return library_.get(); }
    // The factory of `clsid`, or null.
    BrenloClassFactory* findFactory(REFCLSID clsid) const noexcept;

    // The factory of `rclsid` queried for `riid`: S_OK, or E_NOINTERFACE when the factory lacks
    // it. CLASS_E_CLASSNOTAVAILABLE and *ppv null for a class this server does not have;
    // E_POINTER for a null ppv.
    HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv) const noexcept;
    // S_OK when no object is alive, no server lock is held and no factory reference is
    // outstanding (ServerLifetime.h); S_FALSE otherwise.
    HRESULT canUnloadNow() const noexcept;
    // Writes the registration for the server library at `libraryPath` (ServerRegistration.h):
    // S_OK, or E_FAIL when anything fails.
    HRESULT registerServer(const std::filesystem::path& libraryPath) const noexcept;
    // Removes it: S_OK, or E_FAIL when anything fails.
    HRESULT unregisterServer() const noexcept;

private:
    com::ComPtr<ITypeLib> library_;
    std::vector<std::unique_ptr<BrenloClassFactory>> factories_;
};

}  // namespace orvane
