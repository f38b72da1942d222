// ExportOptions.h: an export filter's options by name, for callers without its options dialog
// (the command-line tool's `--option NAME=VALUE`). Each filter lists the published properties
// it uses; a value is given as text and checked against the property's kind.
//
//     TrgCSVExport csv;
//     SetExportOption(csv, "Delimiter", ",");
//     SetExportOption(csv, "KillEmptyLines", "false");
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane {

class TrgExportFilter;

// One published property of a filter: its name and where it lives.
struct TrgExportOption {
    std::string_view Name;
    // A switch, a scale (above zero), a character, or a whole number from Min to Max.
    std::variant<bool*, double*, char32_t*, std::int32_t*> Target;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// Sets the option `name` (letter case ignored) of `filter` from `value`: true/false (also
// yes/no, on/off, 1/0) for a switch, a number with "." or "," for a scale, one character (or
// "\t" for a tab) for a character, a whole number in range for a number. Throws
// std::invalid_argument naming the filter's options for an unknown name, and saying what is
// expected for a value that does not fit; the filter is then unchanged.
void SetExportOption(TrgExportFilter& filter, std::string_view name, std::string_view value);

// "ScaleX, ScaleY, ..." for messages and help.
std::string ExportOptionNames(TrgExportFilter& filter);

}  // namespace orvane
