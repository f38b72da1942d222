// ChartBuildTest.cpp: a chart in a report's summary gathers the texts of the two text objects
// of the data band printed before it, goes into the finished page with them, and draws them
// there; a chart naming objects that never print draws empty.
#include "addins/chart/TrgChartView.h"
#include "output/FinishedPageDrawing.h"
#include "platform/gui/Application.h"
#include "tests/addins/chart/ChartCanvas.h"
#include "tests/engine/build/BuildFixture.h"
#include "tools/orvane/JsonReader.h"
#include "tools/orvane/ReportJson.h"

#include <gtest/gtest.h>

namespace orvane::testing {
namespace {

// A master data band over "Sales" with the region and the amount, and a summary band holding
// a single-series bar chart of them. The source names differ from the objects' in case.
constexpr const char* kSalesReport = R"({
  "Format": "report",
  "Pages": [{
    "Name": "Page1",
    "Objects": [
      {"Class": "TrgBandView", "Name": "Data", "FrameTyp": 5, "Top": 20, "Width": 720,
       "Height": 20, "CustomFormat": "Sales"},
      {"Class": "TrgMemoView", "Name": "RegionText", "Left": 20, "Top": 22, "Width": 200,
       "Height": 16, "Memo": ["[Region]"]},
      {"Class": "TrgMemoView", "Name": "AmountText", "Left": 240, "Top": 22, "Width": 200,
       "Height": 16, "Memo": ["[Amount] EUR"]},
      {"Class": "TrgBandView", "Name": "Summary", "FrameTyp": 1, "Top": 60, "Width": 720,
       "Height": 220},
      {"Class": "TrgChartView", "Name": "Chart1", "Left": 20, "Top": 62, "Width": 300,
       "Height": 200, "SeriesKind": 3, "LegendSource": "regiontext",
       "ValueSource": "AMOUNTTEXT"}
    ]
  }]
})";

class ChartBuildTest : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        gui::ensureApplication();
        RegisterChartObject();
        addSource("Sales", [] {
            return std::vector<Row>{{{"Region", "North"}, {"Amount", "30"}},
                                    {{"Region", "South"}, {"Amount", "50"}},
                                    {{"Region", "East"}, {"Amount", "20"}}};
        });
        tool::composeReport(tool::parseJson(kSalesReport), *report_);
    }
    void TearDown() override {
        BuildFixture::TearDown();
        UnregisterChartObject();
    }
};

TEST_F(ChartBuildTest, GathersTheTextsPrintedBeforeItAndDrawsThem) {
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].size(), 7u);
    EXPECT_EQ(sheets[0].back().text, "North;South;East;|30 EUR;50 EUR;20 EUR;");

    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        canvas::QtCanvas canvas(image);
        DrawFinishedPage(report_->EMFPages, 0, canvas, 96);
    }
    keepPicture(image, "built-report.png");
    // The finished chart's rectangle on the sheet, in pixels of 96 dpi (18 units = 5 mm).
    const double scale = 96 * 5.0 / (18 * 25.4);
    const Printed& chart = sheets[0].back();
    const QRect rect(static_cast<int>(chart.left * scale), static_cast<int>(chart.top * scale),
                     static_cast<int>(300 * scale) + 1, static_cast<int>(200 * scale) + 1);
    EXPECT_GT(countColor(image, ChartPaletteColor(0), rect, true), 100);
    EXPECT_GT(countColor(image, ChartPaletteColor(1), rect, true), 100);
    EXPECT_GT(countColor(image, ChartPaletteColor(2), rect, true), 100);
    EXPECT_EQ(countColor(image, ChartPaletteColor(0), rect, false), 0);
}

TEST_F(ChartBuildTest, NamesOfNoPrintedObjectGatherNothing) {
    auto& chart = static_cast<TrgChartView&>(*report_->Pages[0].FindObject("Chart1"));
    chart.LegendSource = "Nobody";
    chart.ValueSource = "Nothing";
    const auto sheets = build();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].back().text, "");  // empty data lines

    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        canvas::QtCanvas canvas(image);
        DrawFinishedPage(report_->EMFPages, 0, canvas, 96);
    }
    EXPECT_EQ(countColor(image, ChartPaletteColor(0), image.rect(), true), 0);
}

}  // namespace
}  // namespace orvane::testing
