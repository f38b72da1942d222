// `orvane register [LIBRARY]` and `orvane unregister [LIBRARY]`: call the library's own
// registration entry point, as regsvr32 does, and report its result.
#include <iostream>
#include <stdexcept>

#include "tools/orvane/Command.h"
#include "tools/orvane/ServerLibrary.h"

namespace orvane::tool {
namespace {

// The entry points run inside an initialised apartment, as they would under a host.
class Apartment {
public:
    Apartment() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~Apartment() {
        if (initialised_) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

private:
    bool initialised_;
};

int callRegistrationEntryPoint(const char* command, const char* entryPoint, const Arguments& args) {
    if (args.size() > 1) {
        std::cerr << "orvane " << command << ": expected at most one library, got " << args.size()
                  << "\nusage: orvane " << command << " [LIBRARY]\n";
        return kExitUsage;
    }
    const auto path = args.empty() ? defaultServerLibrary() : std::filesystem::path(args[0]);
    try {
        const Apartment apartment;
        const ServerLibrary library(path);
        const HRESULT result = library.callEntryPoint(entryPoint);
        if (FAILED(result)) {
            std::cerr << "orvane " << command << ": " << entryPoint << " in "
                      << library.path().string() << " failed with " << describeHResult(result)
                      << "\n";
            return kExitFailure;
        }
        std::cout << entryPoint << " in " << library.path().string() << " succeeded.\n";
        return kExitSuccess;
    } catch (const std::exception& error) {
        std::cerr << "orvane " << command << ": " << error.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace

int runRegister(const Arguments& args) {
    return callRegistrationEntryPoint("register", "DllRegisterServer", args);
}

int runUnregister(const Arguments& args) {
    return callRegistrationEntryPoint("unregister", "DllUnregisterServer", args);
}

}  // namespace orvane::tool
