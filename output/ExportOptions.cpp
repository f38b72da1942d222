// ExportOptions.cpp: setting a filter's published properties from text.
#include "output/ExportOptions.h"

#include "output/ExportOptionsForm.h"
#include "output/TrgExportFilter.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace orvane {
namespace {

// Matches without regard to case, but not with surrounding spaces. `result` is written only on a
// match, and the return value says whether the text was recognised.
bool parseSwitch(std::string_view value, bool& result) {
    for (std::string_view yes : {"true", "yes", "on", "1"})
        if (text::equalsIgnoreCase(value, yes)) return result = true, true;
    for (std::string_view no : {"false", "no", "off", "0"})
        if (text::equalsIgnoreCase(value, no)) return result = false, true;
    return false;
}

}  // namespace

// Names in published order joined by ", "; the empty string when the filter has none, which the
// error below shows as "none".
std::string ExportOptionNames(TrgExportFilter& filter) {
    std::string names;
    for (const TrgExportOption& option : filter.PublishedOptions()) {
        if (!names.empty()) names += ", ";
        names += option.Name;
    }
    return names;
}

void SetExportOption(TrgExportFilter& filter, std::string_view name, std::string_view value) {
    // Kept as a local copy so that the pointer `option` stays valid for the rest of the function.
    const std::vector<TrgExportOption> options = filter.PublishedOptions();
    const TrgExportOption* option = nullptr;
    for (const TrgExportOption& candidate : options)
        if (text::equalsIgnoreCase(candidate.Name, name)) option = &candidate;
    if (option == nullptr) {
        const std::string known = ExportOptionNames(filter);
        throw std::invalid_argument("no option " + std::string(name) + "; this export has " +
                                    (known.empty() ? std::string("none") : known));
    }
    // Prefix of every value error below, for example "Scale=abc: ".
    const std::string what = std::string(option->Name) + "=" + std::string(value) + ": ";
    if (auto* target = std::get_if<bool*>(&option->Target)) {
        // The target keeps its old value when the text is no switch word.
        if (!parseSwitch(value, **target))
            throw std::invalid_argument(what + "the value must be true or false");
    } else if (auto* target = std::get_if<double*>(&option->Target)) {
        // The target is written only when TryParseScale yields a value.
        const std::optional<double> scale = TryParseScale(value);
        if (!scale)
            throw std::invalid_argument(what +
                                        "the value must be a number above 0 and at most 100");
        **target = *scale;
    } else if (auto* target = std::get_if<char32_t*>(&option->Target)) {
        // The two-character text "\t" is tested first. Otherwise the value must be exactly one
        // valid code point: "ab" decodes only "a" and is refused.
        const text::DecodedCodePoint decoded = text::decodeCodePoint(value, 0);
        if (value == "\\t") **target = U'\t';
        else if (decoded.valid && decoded.length == value.size()) **target = decoded.codePoint;
        else throw std::invalid_argument(what + "the value must be one character (\\t for a tab)");
    } else {
        // The remaining case takes the target to be an std::int32_t pointer.
        std::int32_t number = 0;
        const char* end = value.data() + value.size();
        // from_chars accepts a leading "-" but no "+" or spaces. last != end refuses trailing text
        // such as "12px", an out-of-range number sets an error, and Min and Max are both
        // inclusive.
        const auto [last, error] = std::from_chars(value.data(), end, number);
        if (value.empty() || error != std::errc() || last != end || number < option->Min ||
            number > option->Max)
            throw std::invalid_argument(what + "the value must be a whole number from " +
                                        std::to_string(option->Min) + " to " +
                                        std::to_string(option->Max));
        **std::get_if<std::int32_t*>(&option->Target) = number;
    }
}

}  // namespace orvane
