// Finds and loads an in-process server library and calls its exported entry points, the way a
// host loads a server before it has been registered (registration cannot go through the
// registry, since the library writes its own entries there).
#pragma once

#include <filesystem>
#include <string>

#include "platform/com/OrvaneCom.h"

namespace orvane::tool {

// The engine library installed beside the running tool (<tool directory>/liborvane.so).
std::filesystem::path defaultServerLibrary();

class ServerLibrary {
public:
    // Loads the library; throws std::runtime_error with the loader's message when it cannot.
    explicit ServerLibrary(const std::filesystem::path& path);
    ~ServerLibrary();
    ServerLibrary(const ServerLibrary&) = delete;
    ServerLibrary& operator=(const ServerLibrary&) = delete;

    // Calls an exported `HRESULT name(void)` entry point such as DllRegisterServer; throws
    // std::runtime_error when the library does not export it.
    HRESULT callEntryPoint(const std::string& name) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
};

// "0x80004005 (E_FAIL)" for a known code, "0x8FFF0001" otherwise.
std::string describeHResult(HRESULT result);

}  // namespace orvane::tool
