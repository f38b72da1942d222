// ServerLibraryCache.cpp: loading, caching and unloading in-process server libraries.
#include "platform/com/ServerLibraryCache_p.h"

#include <dlfcn.h>

namespace orvane::com::detail {

ServerLibraryCache& ServerLibraryCache::instance() {
    // Never destroyed: objects of loaded servers may still be alive while the process exits,
    // and unloading their code under them would crash.
    static ServerLibraryCache* cache = new ServerLibraryCache();
    return *cache;
}

HRESULT ServerLibraryCache::getClassObject(const std::string& libraryPath, REFCLSID rclsid,
                                           REFIID riid, void** ppv, std::string& failure) {
    // The lock stays held through the DllGetClassObject call at the end. Other threads therefore
    // wait for both the load and the server's own nested activations.
    std::lock_guard lock(mutex_);
    auto found = libraries_.find(libraryPath);
    if (found == libraries_.end()) {
        dlerror();  // clear any earlier message
        // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies
        // fails here rather than on a later call. RTLD_LOCAL keeps its symbols out of lookups for
        // libraries loaded afterwards.
        void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* message = dlerror();
            failure = message != nullptr ? message : "cannot load " + libraryPath;
            return CO_E_DLLNOTFOUND;
        }
        Library library;
        library.handle = handle;
        library.getClassObject =
            reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
        // A library without DllCanUnloadNow is still accepted; the field just stays null.
        library.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
        if (library.getClassObject == nullptr) {
            // The handle is closed before returning, so a rejected library is neither cached nor
            // kept open. A later request for the same path runs dlopen again.
            dlclose(handle);
            failure = libraryPath + " does not export DllGetClassObject";
            return CO_E_ERRORINDLL;
        }
        // Entries are keyed by the path string exactly as passed, so two different spellings of
        // one file produce two separate map entries.
        found = libraries_.emplace(libraryPath, library).first;
    }
    return found->second.getClassObject(rclsid, riid, ppv);
}

std::size_t ServerLibraryCache::freeUnusedLibraries() {
    std::lock_guard lock(mutex_);
    std::size_t unloaded = 0;
    for (auto it = libraries_.begin(); it != libraries_.end();) {
        const Library& library = it->second;
        // Each cached library is asked in turn; any answer other than S_OK keeps it loaded.
        if (library.canUnloadNow != nullptr && library.canUnloadNow() == S_OK) {
            dlclose(library.handle);
            // erase returns the following iterator, which keeps the loop valid after a removal.
            it = libraries_.erase(it);
            ++unloaded;
        } else {
            ++it;
        }
    }
    return unloaded;
}

bool ServerLibraryCache::isLoaded(const std::string& libraryPath) const {
    std::lock_guard lock(mutex_);
    return libraries_.count(libraryPath) != 0;
}

}  // namespace orvane::com::detail
