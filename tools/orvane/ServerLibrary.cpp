// Loading a server library with dlopen and calling its entry points.
#include "tools/orvane/ServerLibrary.h"

#include "platform/com/HResultText.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace orvane::tool {

std::filesystem::path defaultServerLibrary() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto directory = error ? std::filesystem::current_path() : self.parent_path();
    return directory / "liborvane.so";
}

ServerLibrary::ServerLibrary(const std::filesystem::path& path) : path_(path) {
    // dlopen searches the library path for a bare name; a name given on the command line means
    // a file, as it would for regsvr32.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (!error) path_ = absolute;
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        throw std::runtime_error("cannot load " + path_.string() + ": " +
                                 (reason ? reason : "unknown error"));
    }
}

ServerLibrary::~ServerLibrary() {
    if (handle_) dlclose(handle_);
}

HRESULT ServerLibrary::callEntryPoint(const std::string& name) const {
    using EntryPoint = HRESULT (*)();
    dlerror();
    void* symbol = dlsym(handle_, name.c_str());
    if (!symbol) {
        throw std::runtime_error(path_.string() + " does not export " + name +
                                 "; it is not an in-process server");
    }
    return reinterpret_cast<EntryPoint>(symbol)();
}

std::string describeHResult(HRESULT result) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(result));
    const std::string_view name = com::hresultName(result);
    if (name.empty()) return hex;
    return std::string(hex) + " (" + std::string(name) + ")";
}

}  // namespace orvane::tool
