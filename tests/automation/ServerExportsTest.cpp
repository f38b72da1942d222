// liborvane.so exports exactly the four entry points of an in-process server; everything else,
// the statically linked engine included, stays inside.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names `nm -D --defined-only` lists for the library.
std::set<std::string> definedDynamicSymbols(const char* library) {
    const std::string command = std::string("nm -D --defined-only '") + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::set<std::string> names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) names.insert(name);
    }
    return names;
}

TEST(ServerExports, ExactlyTheFourEntryPoints) {
    const std::set<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject",
                                            "DllRegisterServer", "DllUnregisterServer"};
    EXPECT_EQ(definedDynamicSymbols(ORVANE_SERVER_LIBRARY), expected);
}

TEST(ServerExports, TheEngineInsideCannotBeReached) {
    void* library = dlopen(ORVANE_SERVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* entryPoint :
         {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"}) {
        EXPECT_NE(dlsym(library, entryPoint), nullptr) << entryPoint;
    }
    // orvane::InitializeEngine(), orvane::Engine() and the object's vtable are all inside.
    for (const char* hidden :
         {"_ZN6orvane16InitializeEngineEv", "_ZN6orvane6EngineEv", "_ZTVN6orvane7TBrenloE"}) {
        EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden;
    }
    dlclose(library);
}

}  // namespace
