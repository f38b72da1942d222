// liborvanecom.so exports its C API and the documented C++ helpers for servers and hosts
// (connection points, the type-information dispatcher, CreateTypeLibrary, HRESULT texts), and
// none of its internals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The demangled names `nm -DC --defined-only` lists for the library.
std::vector<std::string> definedDynamicSymbols(const char* library) {
    const std::string command = std::string("nm -DC --defined-only '") + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::vector<std::string> names;
    char line[8192];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        // "ADDRESS TYPE NAME...": the name is everything after the second blank.
        const std::size_t first = text.find(' ');
        const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second == std::string::npos) continue;
        std::string name = text.substr(second + 1);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        names.push_back(name);
    }
    return names;
}

TEST(ComExports, TheCApiAndTheDocumentedHelpersOnly) {
    const std::vector<std::string> symbols = definedDynamicSymbols(ORVANE_COM_LIBRARY);
    ASSERT_FALSE(symbols.empty());
    const char* const helpers[] = {
        "orvane::com::ConnectionPoint::",
        "orvane::com::ConnectionPointContainer::",
        "orvane::com::TypeInfoDispatcher::",
        "orvane::com::CreateTypeLibrary(",
        "orvane::com::hresultName(",
        "orvane::com::hresultMessage(",
        "typeinfo for orvane::com::ConnectionPoint",
        "typeinfo name for orvane::com::ConnectionPoint",
        "vtable for orvane::com::ConnectionPoint",
    };
    for (const std::string& symbol : symbols) {
        if (symbol.find("orvane") == std::string::npos) continue;
        bool documented = false;
        for (const char* helper : helpers) documented |= symbol.rfind(helper, 0) == 0;
        EXPECT_TRUE(documented) << symbol;
    }
    // The C API is there.
    for (const char* function : {"CoCreateInstance", "SysAllocString", "VariantInit",
                                 "SafeArrayCreate", "RegisterTypeLib", "GetErrorInfo"})
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), function), symbols.end()) << function;
}

}  // namespace
