// TrgChartView.h: the chart report object: a line, area, point, bar, horizontal bar or pie
// chart drawn inside its rectangle from the texts of other text objects of its report.
//
// While a report is built the chart listens to the text objects printed after it (it is a
// print listener) and gathers the printed text of the object named LegendSource and of the
// object named ValueSource into its data lines (ChartData.h); when the chart itself prints, it
// goes into the finished page with the pairs gathered so far and starts gathering again. A
// chart without a data source can hold a fixed picture instead, an enhanced metafile kept as
// its bytes and drawn stretched into the rectangle.
//
// ObjectKind 10 (an add-in kind), base name "Chart", class name "TrgChartView"; Flags has the
// print-listener bit. After the common object data it stores a form byte: 0, then a 48-byte
// options record (SeriesKind, View3D, SingleSeries, LegendVisible, AxesVisible, MarksVisible,
// PointColors, MarkText, TopCount as i32, 36 reserved bytes kept as read) and the three
// names; or 1, then the picture's size as i32 and its bytes. Saving writes the options when
// the chart has data lines or a data source, the picture otherwise (the fixed picture, or the
// chart as it stands drawn into one). Its property list adds "Chart", the chart editor.
//
//     RegisterChartObject();   // the designer's tool button, report files that use it
//
// Not here: gathering and reading the data (ChartData.h, ChartTopGroup.h), drawing the chart
// (ChartRendering.h), the editor (TrgChartForm.h).
#pragma once

#include "addins/chart/ChartRendering.h"
#include "engine/core/model/TrgView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TrgChartView : public TrgView {
public:
    TrgChartView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Chart"; }

    // The options record.
    std::uint8_t SeriesKind = kChartLine;  // kChart*
    bool View3D = true;
    bool SingleSeries = true;
    bool LegendVisible = true;
    bool AxesVisible = false;
    bool MarksVisible = true;
    bool PointColors = true;
    std::uint8_t MarkText = kMarkValue;  // kMark*
    std::int32_t TopCount = 0;           // single mode: keep this many largest points (0 all)
    std::array<std::uint8_t, 36> Reserved{};
    // Names of the text objects whose printed texts give the legend texts and the values; the
    // label of the point summing the points TopCount leaves out (empty: no such point).
    std::string LegendSource;
    std::string ValueSource;
    std::string OthersLabel;
    // The legend texts gathered so far (ChartData.h); never stored.
    std::int32_t LegendCount = 0;
    // The fixed picture (enhanced metafile bytes); empty for none.
    std::vector<std::uint8_t> FixedPicture;

    const TrgFieldTables& FieldTables() const override;
    void DefineProperties() override;

    // True when the chart has data lines (Memo) or names a data source.
    bool HasDataSource() const;
    // The look the chart draws with (its background: FillColor, or white without a fill).
    ChartLook Look() const;

    // Gathers the text of a printed legend or value object.
    void NotifyObjectPrinted(TrgView& view) override;
    // Prints the chart with its data lines, then empties them.
    void PrintToPage(std::string& pageStream) override;
    // The chart (or the fixed picture) in the rectangle; the fill where nothing could be drawn
    // (data that do not fit together); then the frame.
    void Draw(canvas::Canvas& canvas) override;
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
    // The chart editor dialog (TrgChartForm.h).
    void ShowEditor() override;

    // The chart as it stands drawn into an enhanced metafile of the object's size (empty when
    // it cannot be drawn).
    std::vector<std::uint8_t> ChartMetafile() const;

private:
    bool drawChart(canvas::Canvas& canvas, double designWidth, double designHeight);
};

// Registers the kind with the add-in registry (its tool button hint "Insert Chart object");
// UnregisterChartObject removes it again.
void RegisterChartObject();
void UnregisterChartObject();

}  // namespace orvane
