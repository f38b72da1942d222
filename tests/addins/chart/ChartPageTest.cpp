// ChartPageTest.cpp: one finished page holding a chart of every kind (and a multiple-series
// bar chart, a top-3 pie and the marks' styles), read back from the page stream and drawn at
// 192 dpi: every chart shows its series colours inside its own rectangle, sharp at the
// device's resolution. ORVANE_KEEP_CHART_PICTURES=<folder> keeps the picture for a look.
#include "addins/chart/TrgChartView.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/TrgPrinter.h"
#include "platform/gui/Application.h"
#include "tests/addins/chart/ChartCanvas.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

constexpr int kDpi = 192;
// Device pixels per design unit (18 units = 5 mm).
constexpr double kScale = pixelsPerUnit(kDpi);

class ChartPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        RegisterChartObject();
    }
    void TearDown() override {
        UnregisterChartObject();
        FinalizeEngine();
    }
};

TEST_F(ChartPageTest, EveryKindOnOnePage) {
    TrgReport report;
    TrgPage sheet(9, 2100, 2970, -1, kPortrait);
    report.EMFPages.Insert(0, sheet);
    std::string& stream = report.EMFPages[0].Stream;

    const std::vector<std::string> sales = {"North;South;East;West;Centre;", "30;50;20;45;12;"};
    struct Chart {
        std::uint8_t kind;
        std::uint8_t markText;
        bool single;
        std::int32_t topCount;
        bool axes;
    };
    const Chart charts[] = {
        {kChartLine, kMarkValue, true, 0, true},
        {kChartArea, kMarkLabel, true, 0, false},
        {kChartPoint, kMarkValue, true, 0, true},
        {kChartBar, kMarkLabelAndValue, true, 0, true},
        {kChartHorizontalBar, kMarkValue, true, 0, true},
        {kChartPie, kMarkLabelAndPercent, true, 0, false},
        {kChartBar, kMarkValue, false, 0, true},
        {kChartPie, kMarkPercent, true, 3, false},
    };
    std::vector<QRect> rects;
    for (std::size_t i = 0; i < std::size(charts); ++i) {
        TrgChartView view;
        view.Left = 20 + static_cast<std::int32_t>(i % 2) * 360;
        view.Top = 20 + static_cast<std::int32_t>(i / 2) * 240;
        view.Width = 340;
        view.Height = 220;
        view.FrameTyp = 15;
        view.SeriesKind = charts[i].kind;
        view.MarkText = charts[i].markText;
        view.SingleSeries = charts[i].single;
        view.TopCount = charts[i].topCount;
        view.OthersLabel = "Others";
        view.AxesVisible = charts[i].axes;
        view.Memo = charts[i].single
                        ? sales
                        : std::vector<std::string>{"2024;2025;", "30;50;20;", "35;40;28;"};
        view.WorkLines = view.Memo;
        view.PageMode = true;
        AppendPageRecord(stream, view);
        rects.emplace_back(
            static_cast<int>(view.Left * kScale), static_cast<int>(view.Top * kScale),
            static_cast<int>(view.Width * kScale), static_cast<int>(view.Height * kScale));
    }

    const QImage image = drawnFirstPage(report, kDpi, static_cast<int>(760 * kScale),
                                        static_cast<int>(1000 * kScale), QColor(0, 128, 0));
    keepPicture(image, "every-kind.png");

    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect inner = rects[i].adjusted(4, 4, -4, -4);
        EXPECT_GT(countColor(image, ChartPaletteColor(0), inner, true), 200);
        EXPECT_GT(countColor(image, ChartPaletteColor(1), inner, true), 200);
        EXPECT_EQ(pixel(image, inner.left() + 2, inner.top() + 2), canvas::kColorWhite);
    }
    // Between the charts the sheet is untouched.
    EXPECT_EQ(pixel(image, static_cast<int>(370 * kScale), static_cast<int>(100 * kScale)),
              kChartBackground);
}

}  // namespace
}  // namespace orvane::testing
