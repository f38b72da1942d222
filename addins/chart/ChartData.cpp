// ChartData.cpp: collecting printed texts, reading numbers and making the series to draw.
#include "addins/chart/ChartData.h"

#include "addins/chart/ChartTopGroup.h"
#include "platform/text/CaseMapping.h"

#include <algorithm>
#include <charconv>

namespace orvane {
namespace {

// The paragraph mark a wrapped text object leaves at the end of its lines; never printed.
constexpr char kParagraphMark = '\x01';

// ASCII digits only, whatever the C locale says.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // The search resumes after the inserted text, so a `to` that contains `from` is not matched
    // again; an empty `from` would never advance and is rejected above.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void ChartCollector::Collect(std::string_view objectName, std::string_view legendSource,
                             std::string_view valueSource, bool single,
                             const std::vector<std::string>& printedLines) {
    if (!legendSource.empty() && !valueSource.empty() && Lines.size() < 2) {
        Lines.assign(2, std::string());
        LegendCount = 0;
    }
    std::size_t index = 0;
    bool collected = false;
    // The legend source is tested first, so an object named by both sources is collected as a
    // legend text.
    if (text::equalsIgnoreCase(objectName, legendSource)) {
        ++LegendCount;
        index = 0;
        collected = true;
    } else if (text::equalsIgnoreCase(objectName, valueSource)) {
        // In single mode every value belongs to line 1, even one printed before any legend
        // text; in multiple mode a value before the first legend text belongs to no series.
        if (single) LegendCount = 1;
        // A counter still at 0 (no legend text yet, multiple mode) gives index 0, which is not
        // collected.
        index = static_cast<std::size_t>(std::max(LegendCount, 0));
        collected = index > 0;
    }
    // In single mode the counter goes back to 1 after every object, collected or not.
    if (single) LegendCount = 1;
    if (!collected) return;
    // The line is created even when the object printed nothing, so a later value line has its
    // index.
    if (Lines.size() <= index) Lines.resize(index + 1);
    if (printedLines.empty()) return;
    std::string text = printedLines.front();
    std::erase(text, kParagraphMark);
    Lines[index] += text;
    Lines[index] += ';';
}

double ReadChartNumber(std::string_view text, const text::LocaleSettings& locale) {
    const auto first =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '-' || isDigit(c); });
    if (first == text.end()) return 0;
    // One past the last digit. Example, thousands "." and decimal ",": "EUR -1.234,50 total" is
    // cut to "-1.234,50", becomes "-1234,50" and then "-1234.50", read as -1234.5.
    const auto last = std::find_if(text.rbegin(), text.rend(), isDigit).base();
    // Also catches a text with a "-" but no digit, where `last` falls back to the start.
    if (last <= first) return 0;
    std::string number(first, last);
    if (!locale.thousandsSeparator.empty())
        replaceAll(number, locale.thousandsSeparator, std::string_view());
    // The decimal separator becomes the "." the conversion reads; a "." that is not the
    // locale's separator stays and makes the text unreadable.
    if (!locale.decimalSeparator.empty() && locale.decimalSeparator != ".") {
        if (number.find('.') != std::string::npos) return 0;
        replaceAll(number, locale.decimalSeparator, ".");
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole cut text must be consumed: "1-2" reads 1 and stops early, so it gives 0.
    if (error != std::errc() || end != number.data() + number.size()) return 0;
    return value;
}

std::vector<std::string> SplitChartList(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t at = list.find(';'); at != std::string_view::npos;
         at = list.find(';', start)) {
        entries.emplace_back(list.substr(start, at - start));
        start = at + 1;
    }
    // Empty pieces between two ";" are kept ("a;;b;" gives "a", "", "b"); only an empty last piece
    // is dropped.
    if (start < list.size()) entries.emplace_back(list.substr(start));
    return entries;
}

std::size_t CountChartEntries(std::string_view list) {
    // Unlike SplitChartList, a last piece without ";" is not counted, which is why
    // MakeChartContent terminates both lists first.
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), ';'));
}

std::string ChartNumberText(double value, const text::LocaleSettings& locale) {
    char buffer[64];
    // General format with 15 significant digits writes 12.5 as "12.5" and 3 as "3"; 64 bytes hold
    // any such result.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (!locale.decimalSeparator.empty()) replaceAll(text, ".", locale.decimalSeparator);
    return text;
}

std::optional<ChartContent> MakeChartContent(const std::vector<std::string>& lines,
                                             const ChartDataSettings& settings,
                                             const text::LocaleSettings& locale) {
    std::string legend = lines.size() > 0 ? lines[0] : std::string();
    std::string values = lines.size() > 1 ? lines[1] : std::string();
    // Terminators are added only when both lists have data; an empty list keeps a count of 0.
    if (!legend.empty() && !values.empty()) {
        if (legend.back() != ';') legend += ';';
        if (values.back() != ';') values += ';';
    }
    ChartContent content;
    content.Single = settings.Single;
    if (settings.Single) {
        const std::size_t count = CountChartEntries(legend);
        // Single mode: each legend text labels the value in the same position, so unequal counts
        // give nothing to draw.
        if (count != CountChartEntries(values)) return std::nullopt;
        // The grouping runs only when TopCount is positive and below the number of points;
        // GroupTopValues gets the terminated lists before they are split.
        if (settings.TopCount > 0 && static_cast<std::size_t>(settings.TopCount) < count)
            GroupTopValues(legend, values, settings.TopCount, settings.OthersLabel, locale);
        const std::vector<std::string> labels = SplitChartList(legend);
        const std::vector<std::string> numbers = SplitChartList(values);
        ChartSeriesData series;
        for (std::size_t i = 0; i < std::min(labels.size(), numbers.size()); ++i)
            series.Points.push_back({labels[i], ReadChartNumber(numbers[i], locale)});
        content.Series.push_back(std::move(series));
        return content;
    }
    const std::size_t seriesCount = CountChartEntries(legend);
    // Multiple mode: legend "A;B;" names two series, so exactly three lines (legend plus two value
    // lines) are required.
    if (lines.size() != seriesCount + 1) return std::nullopt;
    const std::vector<std::string> titles = SplitChartList(legend);
    for (std::size_t k = 1; k <= seriesCount; ++k) {
        ChartSeriesData series;
        series.Title = k - 1 < titles.size() ? titles[k - 1] : std::string();
        for (const std::string& number : SplitChartList(lines[k]))
            series.Points.push_back({std::string(), ReadChartNumber(number, locale)});
        content.Series.push_back(std::move(series));
    }
    return content;
}

}  // namespace orvane
