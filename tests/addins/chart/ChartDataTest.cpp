// ChartDataTest.cpp: numbers read from gathered texts under different locales, the gathering
// of printed texts into data lines, the top-N grouping, and the series made from the lines
// (pairs that do not fit together draw nothing).
#include "addins/chart/ChartData.h"
#include "addins/chart/ChartTopGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {

// Google Test finds this printer by argument-dependent lookup, which is why it sits in
// ChartPoint's own namespace; without it, failed ElementsAre matches would show raw bytes instead
// of {label, value}.
void PrintTo(const ChartPoint& point, std::ostream* out) {
    *out << '{' << point.Label << ", " << point.Value << '}';
}

}  // namespace orvane

namespace orvane::testing {
namespace {

using ::testing::ElementsAre;

// Starts from the US English settings and swaps only the two separators, so "1 234,50" reads as
// 1234.5 while "1234.5" holds no decimal separator.
text::LocaleSettings blankThousandsCommaDecimal() {
    text::LocaleSettings locale = text::LocaleSettings::englishUS();
    locale.thousandsSeparator = " ";
    locale.decimalSeparator = ",";
    return locale;
}

TEST(ChartNumbers, ReadAsTheLocaleWritesThem) {
    const text::LocaleSettings english = text::LocaleSettings::englishUS();
    const text::LocaleSettings blankComma = blankThousandsCommaDecimal();
    const text::LocaleSettings russian = text::LocaleSettings::russian();
    // The locale is held by reference, so the three settings above must be declared before the
    // table and outlive it.
    const struct {
        const char* text;
        const text::LocaleSettings& locale;
        double value;
    } cases[] = {
        {"1 234,50 EUR", blankComma, 1234.5},
        {"  1 234,50 EUR  ", blankComma, 1234.5},
        {"Total: -12,25", blankComma, -12.25},
        {"1234.5", blankComma, 0},  // a point is no decimal separator there
        {"$1,234.56", english, 1234.56},
        {"  -7 ", english, -7},
        {"abc", english, 0},
        {"", english, 0},
        {"-", english, 0},
        {"12-34", english, 0},
        {"1.5.6", english, 0},
        {"1\u00A0000,5 \u20BD", russian, 1000.5},
    };
    // SCOPED_TRACE puts the failing text into the message, since the twelve cases share one EXPECT
    // line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ReadChartNumber(c.text, c.locale), c.value);
    }
}

TEST(ChartNumbers, PlainTextUsesTheLocalesDecimalSeparator) {
    EXPECT_EQ(ChartNumberText(12.5, blankThousandsCommaDecimal()), "12,5");
    // 0.1 + 0.2 is not exactly 0.3 in binary, so this expects the text to hide that rounding
    // error.
    EXPECT_EQ(ChartNumberText(0.1 + 0.2, text::LocaleSettings::englishUS()), "0.3");
    EXPECT_EQ(ChartNumberText(3, text::LocaleSettings::englishUS()), "3");
}

// The collected lines and the legend count live here between calls; each print builds a fresh
// ChartCollector over them, with "Region" as legend source and "Amount" as value source.
struct Gathering {
    std::vector<std::string> lines;
    std::int32_t legendCount = 0;
    void print(const std::string& name, std::vector<std::string> printed, bool single = true) {
        ChartCollector{lines, legendCount}.Collect(name, "Region", "Amount", single, printed);
    }
};

TEST(ChartGathering, SingleModePutsLabelsOnLineZeroAndValuesOnLineOne) {
    Gathering chart;
    chart.print("Title", {"Sales"});                 // neither source: ignored
    chart.print("Amount", {"10\x01"});               // a value before any label: line 1
    chart.print("REGION", {"North\x01", "second"});  // names compare ignoring case
    chart.print("region", {"South"});
    chart.print("amount", {"20"});
    chart.print("Amount", {});  // nothing printed: nothing added
    EXPECT_THAT(chart.lines, ElementsAre("North;South;", "10;20;"));
    EXPECT_EQ(chart.legendCount, 1);
}

TEST(ChartGathering, MultipleModeGivesEachLegendTextItsLine) {
    Gathering chart;
    chart.print("Amount", {"99"}, false);  // belongs to no series yet
    chart.print("Region", {"North"}, false);
    chart.print("Amount", {"1"}, false);
    chart.print("Amount", {"2"}, false);
    chart.print("Region", {"South"}, false);
    chart.print("Amount", {"3"}, false);
    EXPECT_THAT(chart.lines, ElementsAre("North;South;", "1;2;", "3;"));
    EXPECT_EQ(chart.legendCount, 2);
}

// Five pairs as a chart gathers them.
const std::vector<std::string> kFivePairs = {"a;b;c;d;e;", "10;50;30;20;40;"};

// Options are {single series, top count, others label}. Null content, or any number of series
// other than one, gives an empty list, so such a failure shows up as a mismatch.
std::vector<ChartPoint> pointsOf(const std::vector<std::string>& lines, std::int32_t topCount,
                                 const std::string& othersLabel) {
    const auto content =
        MakeChartContent(lines, {true, topCount, othersLabel}, text::LocaleSettings::englishUS());
    if (!content || content->Series.size() != 1) return {};
    return content->Series.front().Points;
}

// Sorted by value, the top three are b 50, e 40 and c 30. The rest, a 10 and d 20, add up to 30
// under "Others"; an empty label drops them instead.
TEST(ChartSeries, FivePairsAndTheirTopThree) {
    EXPECT_THAT(pointsOf(kFivePairs, 0, ""),
                ElementsAre(ChartPoint{"a", 10}, ChartPoint{"b", 50}, ChartPoint{"c", 30},
                            ChartPoint{"d", 20}, ChartPoint{"e", 40}));
    EXPECT_THAT(pointsOf(kFivePairs, 3, "Others"),
                ElementsAre(ChartPoint{"b", 50}, ChartPoint{"e", 40}, ChartPoint{"c", 30},
                            ChartPoint{"Others", 30}));
    EXPECT_THAT(pointsOf(kFivePairs, 3, ""),
                ElementsAre(ChartPoint{"b", 50}, ChartPoint{"e", 40}, ChartPoint{"c", 30}));
    // A top count of all the points, or more, leaves them as they are.
    EXPECT_EQ(pointsOf(kFivePairs, 5, "Others"), pointsOf(kFivePairs, 0, ""));
}

// The two equal "b;5" pairs count once. The top two are b 5 and c 3, and Rest is a 1 + d 2 = 3,
// with no second 5 added.
TEST(ChartSeries, IdenticalPairsCountOnceInTheTopGroup) {
    const std::vector<std::string> lines = {"a;b;b;c;d;", "1;5;5;3;2;"};
    EXPECT_THAT(pointsOf(lines, 2, "Rest"),
                ElementsAre(ChartPoint{"b", 5}, ChartPoint{"c", 3}, ChartPoint{"Rest", 3}));
}

// GroupTopValues rewrites the text lines in place. Top one of 1000.5, 2.25 and 3 keeps x; the rest
// is 2.25 + 3 = 5.25, written as "5,25". The kept value comes back as twelve characters with three
// decimals.
TEST(ChartSeries, TopGroupUnderACommaLocale) {
    std::string legend = "x;y;z;";
    std::string values = "1 000,5;2,25;3;";
    GroupTopValues(legend, values, 1, "Rest", blankThousandsCommaDecimal());
    EXPECT_EQ(legend, "x;Rest;");
    EXPECT_EQ(values, "    1000,500;5,25;");
}

// Three labels against two values, a missing value line, and multiple mode with no line after the
// legend texts all give no content.
TEST(ChartSeries, DataThatDoNotFitTogetherDrawNothing) {
    const text::LocaleSettings english = text::LocaleSettings::englishUS();
    EXPECT_FALSE(MakeChartContent({"a;b;c;", "1;2;"}, {true, 0, ""}, english));
    EXPECT_FALSE(MakeChartContent({"a;b;"}, {true, 0, ""}, english));
    EXPECT_FALSE(MakeChartContent({"a;b;", "1;2;"}, {false, 0, ""}, english));
    // Lines without their last ";" are completed when both are there.
    const auto content = MakeChartContent({"a;b", "1;2"}, {true, 0, ""}, english);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Series.front().Points.size(), 2u);
    // Nothing gathered yet: an empty series.
    const auto empty = MakeChartContent({"", ""}, {true, 0, ""}, english);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Series.front().Points.empty());
}

TEST(ChartSeries, MultipleModeMakesOneSeriesALegendText) {
    const auto content = MakeChartContent({"North;South;", "1;2;", "3;"}, {false, 2, "x"},
                                          text::LocaleSettings::englishUS());
    ASSERT_TRUE(content);
    ASSERT_EQ(content->Series.size(), 2u);
    EXPECT_EQ(content->Series[0],
              (ChartSeriesData{"North", {ChartPoint{"", 1}, ChartPoint{"", 2}}}));
    EXPECT_EQ(content->Series[1], (ChartSeriesData{"South", {ChartPoint{"", 3}}}));
}

}  // namespace
}  // namespace orvane::testing
