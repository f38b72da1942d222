// ChartTopGroup.cpp: the largest values kept, the rest summed.
#include "addins/chart/ChartTopGroup.h"

#include "addins/chart/ChartData.h"
#include "platform/text/CaseMapping.h"

#include <charconv>
#include <set>
#include <vector>

namespace orvane {
namespace {

// The value in 12 characters with 3 decimals and the locale's decimal separator.
std::string fixedValueText(double value, const text::LocaleSettings& locale) {
    // Large enough for the fixed form of any finite double: about 309 integer digits, a sign and
    // three decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    if (const auto dot = text.find('.');
        dot != std::string::npos && !locale.decimalSeparator.empty())
        text.replace(dot, 1, locale.decimalSeparator);
    // Left-padding to 12 characters makes text order follow numeric order for non-negative values:
    // 5 becomes "       5.000".
    if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
    return text;
}

// Gives the set the platform's case-insensitive order, so two texts differing only in case count
// as one.
struct IgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return text::compareIgnoreCase(a, b) < 0;
    }
};

}  // namespace

void GroupTopValues(std::string& legend, std::string& values, std::int32_t topCount,
                    const std::string& othersLabel, const text::LocaleSettings& locale) {
    const std::vector<std::string> labels = SplitChartList(legend);
    const std::vector<std::string> numbers = SplitChartList(values);
    const std::size_t pairs = std::min(labels.size(), numbers.size());
    // Zero, negative or too-large counts leave both lists untouched.
    if (topCount <= 0 || static_cast<std::size_t>(topCount) >= pairs) return;

    // Identical value-and-label texts collapse to one entry, so a duplicated pair is neither kept
    // twice nor summed twice.
    std::set<std::string, IgnoringCase> sorted;
    for (std::size_t i = 0; i < pairs; ++i)
        sorted.insert(fixedValueText(ReadChartNumber(numbers[i], locale), locale) + "=" +
                      labels[i]);

    legend.clear();
    values.clear();
    std::int32_t taken = 0;
    double rest = 0;
    // Walks from the largest value down; the first topCount entries are kept, largest first.
    for (auto entry = sorted.rbegin(); entry != sorted.rend(); ++entry) {
        // Splits at the first "=", since the value text never contains one but a label may.
        const std::size_t equals = entry->find('=');
        const std::string value = entry->substr(0, equals);
        if (taken < topCount) {
            values += value + ";";
            legend += entry->substr(equals + 1) + ";";
            ++taken;
        } else {
            // The padded value text is read back to a number; the separator was already turned
            // into the locale's.
            rest += ReadChartNumber(value, locale);
        }
    }
    // Without an others label, the summed rest is dropped from both lists.
    if (!othersLabel.empty()) {
        legend += othersLabel + ";";
        values += ChartNumberText(rest, locale) + ";";
    }
}

}  // namespace orvane
