// ServerLibraryCache_p.h: the in-process server libraries this process has loaded.
//
// A library named by an InprocServer32 value is loaded with dlopen the first time one of its
// classes is asked for, kept loaded (cached by the path as registered) and asked for class
// objects through its DllGetClassObject. CoFreeUnusedLibraries unloads the libraries whose
// DllCanUnloadNow answers S_OK. Not here: the registry look-up (Activation.cpp).
#pragma once

#include "platform/com/OrvaneCom.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace orvane::com::detail {

class ServerLibraryCache {
public:
    // The process-wide cache. It lives until the process ends and never unloads on its own.
    static ServerLibraryCache& instance();

    // Loads `libraryPath` unless loaded and calls its DllGetClassObject. CO_E_DLLNOTFOUND when
    // the library will not load and CO_E_ERRORINDLL when it lacks DllGetClassObject, with the
    // reason in `failure`; otherwise whatever DllGetClassObject returns.
    HRESULT getClassObject(const std::string& libraryPath, REFCLSID rclsid, REFIID riid, void** ppv,
                           std::string& failure);

    // Unloads every library whose DllCanUnloadNow answers S_OK; returns how many.
    std::size_t freeUnusedLibraries();

    bool isLoaded(const std::string& libraryPath) const;

private:
    struct Library {
        void* handle = nullptr;
        LPFNGETCLASSOBJECT getClassObject = nullptr;
        LPFNCANUNLOADNOW canUnloadNow = nullptr;  // null: the library stays loaded
    };

    ServerLibraryCache() = default;

    // Recursive: a server's DllGetClassObject may itself activate classes.
    mutable std::recursive_mutex mutex_;
    std::map<std::string, Library> libraries_;
};

}  // namespace orvane::com::detail
