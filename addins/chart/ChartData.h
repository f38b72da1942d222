// ChartData.h: how a chart gathers its data while a report is built, reads numbers from the
// texts it gathered, and turns its data lines into the series it draws.
//
// The data lines are the chart's Memo: line 0 holds the legend texts, each followed by ";";
// line k (k >= 1) holds values, each followed by ";". In single mode every value goes to line
// 1 and the legend texts label the points of one series; otherwise line k holds the values of
// the series named by the k-th legend text.
//
//     ChartCollector collector{view.Memo, view.LegendCount};
//     collector.Collect("RegionText", "regiontext", "AmountText", true, {"North"});
//     // line 0 is now "North;"
//     std::optional<ChartContent> content = MakeChartContent(view.Memo, {true, 0, ""});
//
// Not here: the top-N grouping (ChartTopGroup.h), drawing (ChartRendering.h).
#pragma once

#include "platform/text/LocaleSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One point of a series: its label (empty in multiple mode) and its value.
struct ChartPoint {
    std::string Label;
    double Value = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// One series: its title (the legend text in multiple mode, empty in single mode) and points.
struct ChartSeriesData {
    std::string Title;
    std::vector<ChartPoint> Points;
    friend bool operator==(const ChartSeriesData&, const ChartSeriesData&) = default;
};

// What a chart draws: one series in single mode, one per legend text otherwise.
struct ChartContent {
    bool Single = true;
    std::vector<ChartSeriesData> Series;
    friend bool operator==(const ChartContent&, const ChartContent&) = default;
};

// The data-collecting state of one chart: its data lines and its legend counter.
struct ChartCollector {
    std::vector<std::string>& Lines;
    std::int32_t& LegendCount;

    // One printed object: `objectName` is compared with `legendSource` and `valueSource`
    // ignoring case; the legend object's text goes to line 0, the value object's to the line
    // of the legend counter (line 1 in single mode). `printedLines` are the object's printed
    // lines; the first one, without paragraph marks, is appended with ";". Objects that are
    // neither source change nothing but the legend counter's reset in single mode.
    void Collect(std::string_view objectName, std::string_view legendSource,
                 std::string_view valueSource, bool single,
                 const std::vector<std::string>& printedLines);
};

// The number in a gathered text: blanks trimmed, leading characters up to a "-" or a digit and
// trailing characters that are not digits dropped, the locale's thousands separators removed,
// then read with its decimal separator. A text that does not read gives 0.
double ReadChartNumber(std::string_view text,
                       const text::LocaleSettings& locale = text::currentLocaleSettings());

// The texts of a ";"-terminated list: "a;b;" gives "a", "b"; a last piece without ";" counts
// when it is not empty.
std::vector<std::string> SplitChartList(std::string_view list);

// The number of ";" in `list`.
std::size_t CountChartEntries(std::string_view list);

// A number as plain text with the locale's decimal separator ("12.5", "12,5", "3").
std::string ChartNumberText(double value,
                            const text::LocaleSettings& locale = text::currentLocaleSettings());

struct ChartDataSettings {
    bool Single = true;
    std::int32_t TopCount = 0;
    std::string OthersLabel;
};

// The series to draw from the data lines, or nullopt when the data do not fit together
// (single mode: as many legend texts as values; multiple mode: exactly one data line per
// legend text), in which case nothing is drawn. Single mode applies the top-N grouping.
std::optional<ChartContent> MakeChartContent(
    const std::vector<std::string>& lines, const ChartDataSettings& settings,
    const text::LocaleSettings& locale = text::currentLocaleSettings());

}  // namespace orvane
