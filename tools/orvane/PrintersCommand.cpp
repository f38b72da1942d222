// `orvane printers`: the printer entries as the engine sees them, one per line.
#include "tools/orvane/Command.h"

#include "engine/core/EngineContext.h"
#include "engine/core/TrgPrinter.h"

#include <iostream>

namespace orvane::tool {

int runPrinters(const Arguments& args) {
    if (!args.empty()) {
        std::cerr << "usage: orvane printers\n";
        return kExitUsage;
    }
    for (const std::string& name : Engine().GlobalPrinter().PrinterNames) std::cout << name << '\n';
    return kExitSuccess;
}

}  // namespace orvane::tool
