// `orvane design [FILE]`: a COM host that activates Orvane.Brenlo through the registry and,
// through IDispatch only, opens the designer's request window on FILE (DesignExist) or on a
// new report (DesignNew). Returns when the user closes the window. The window's Design button
// opens the designer on the report.
#include <iostream>

#include "tools/orvane/AutomationClient.h"
#include "tools/orvane/Command.h"

namespace orvane::tool {

int runDesign(const Arguments& args) {
    const bool optionGiven = !args.empty() && args[0].size() > 1 && args[0][0] == '-';
    if (args.size() > 1 || optionGiven) {
        std::cerr << "orvane design: "
                  << (optionGiven ? "unknown option '" + args[0] + "'"
                                  : "expected at most one report file")
                  << "\nusage: orvane design [FILE]\n";
        return kExitUsage;
    }
    try {
        AutomationClient brenlo(u"Orvane.Brenlo");
        if (args.empty()) {
            brenlo.callMethod(u"DesignNew");
        } else {
            brenlo.putProperty(u"ReportFileName", args[0]);
            brenlo.callMethod(u"DesignExist");
        }
        return kExitSuccess;
    } catch (const std::exception& error) {
        std::cerr << "orvane design: " << error.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace orvane::tool
