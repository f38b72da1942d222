// `orvane report FILE [--var NAME=VALUE]… [--print [--copies N]]`: a COM host that activates
// Orvane.Brenlo through the registry and asks it, through IDispatch only, to build the report
// and preview it (or print it). The object holds at most ten values; an eleventh --var is a
// usage error, found before anything is activated.
//
// What the server does with the request is its own business: this version loads an existing
// file, publishes the values and then fails at the build, which it does not have yet; the
// command prints that error and exits with 1. A file that does not exist is skipped and the
// command succeeds.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/orvane/AutomationClient.h"
#include "tools/orvane/Command.h"

namespace orvane::tool {
namespace {

constexpr const char* kReportUsage =
    "usage: orvane report FILE [--var NAME=VALUE]... [--print [--copies N]]\n";
// The automation object keeps ten value/name pairs.
constexpr std::size_t kMaximumValues = 10;

struct ReportRequest {
    std::string fileName;
    std::vector<std::pair<std::string, std::string>> values;  // name, value
    bool print = false;
    std::optional<std::uint16_t> copies;
};

// Thrown for a wrong command line; the message says what is wrong.
struct UsageError {
    std::string message;
};

std::uint16_t parseCopies(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 65535)
        throw UsageError{"--copies wants a number from 0 to 65535, not '" + text + "'"};
    return static_cast<std::uint16_t>(value);
}

ReportRequest parseReportArguments(const Arguments& args) {
    ReportRequest request;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasNext = i + 1 < args.size();
        if (word == "--var") {
            if (!hasNext) throw UsageError{"--var wants NAME=VALUE"};
            const std::string& assignment = args[++i];
            const std::size_t equals = assignment.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError{"--var wants NAME=VALUE, not '" + assignment + "'"};
            if (request.values.size() == kMaximumValues) {
                throw UsageError{"at most " + std::to_string(kMaximumValues) +
                                 " --var values can be handed to a report"};
            }
            request.values.emplace_back(assignment.substr(0, equals),
                                        assignment.substr(equals + 1));
        } else if (word == "--print") {
            request.print = true;
        } else if (word == "--copies") {
            if (!hasNext) throw UsageError{"--copies wants a number"};
            request.copies = parseCopies(args[++i]);
        } else if (word.size() > 1 && word[0] == '-') {
            throw UsageError{"unknown option '" + word + "'"};
        } else if (haveFile) {
            throw UsageError{"expected one report file, got '" + request.fileName + "' and '" +
                             word + "'"};
        } else {
            request.fileName = word;
            haveFile = true;
        }
    }
    if (!haveFile) throw UsageError{"no report file given"};
    if (request.copies && !request.print) throw UsageError{"--copies goes with --print"};
    return request;
}

}  // namespace

int runReport(const Arguments& args) {
    ReportRequest request;
    try {
        request = parseReportArguments(args);
    } catch (const UsageError& error) {
        std::cerr << "orvane report: " << error.message << "\n" << kReportUsage;
        return kExitUsage;
    }
    try {
        AutomationClient brenlo(u"Orvane.Brenlo");
        brenlo.putProperty(u"ReportFileName", request.fileName);
        for (std::size_t i = 0; i < request.values.size(); ++i) {
            const auto& [name, value] = request.values[i];
            brenlo.callMethod(u"AddDictionaryElement",
                              {static_cast<std::uint16_t>(i), value, name});
        }
        std::vector<AutomationValue> reportArguments{!request.print};
        if (request.copies) reportArguments.emplace_back(*request.copies);
        brenlo.callMethod(u"Report", reportArguments);
        return kExitSuccess;
    } catch (const std::exception& error) {
        std::cerr << "orvane report: " << error.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace orvane::tool
