// ChartRendering.h: draws a chart's series as a picture, through the platform's charting
// facility (Qt Charts), so that it can be placed on any canvas like any other picture.
//
// The chart is laid out on a surface of the object's size in design units (fonts, marks and
// legend keep their size whatever the resolution) and painted into a picture of the pixels
// asked for, so that a chart printed at 600 dpi is as sharp as the printer.
//
// Kinds: 0 line, 1 area, 2 point, 3 bar, 4 horizontal bar, 5 pie. In single mode each point of
// the one series is a legend entry (in its own colour when PointColors is set); otherwise each
// series is one. Marks, when visible, are small boxes by each point showing its value, its
// percentage of the series' total, its label, or label and one of the two. Without a 3D
// facility in the charting component, View3D draws as the flat view.
//
//     canvas::RasterImage picture = RenderChart(look, &content, 300, 200, 1250, 833);
//
// Not here: where the data come from (ChartData.h), the object (TrgChartView.h).
#pragma once

#include "addins/chart/ChartData.h"
#include "platform/canvas/RasterImage.h"

#include <cstdint>

namespace orvane {

inline constexpr std::uint8_t kChartLine = 0;
inline constexpr std::uint8_t kChartArea = 1;
inline constexpr std::uint8_t kChartPoint = 2;
inline constexpr std::uint8_t kChartBar = 3;
inline constexpr std::uint8_t kChartHorizontalBar = 4;
inline constexpr std::uint8_t kChartPie = 5;

inline constexpr std::uint8_t kMarkValue = 0;
inline constexpr std::uint8_t kMarkPercent = 1;
inline constexpr std::uint8_t kMarkLabel = 2;
inline constexpr std::uint8_t kMarkLabelAndPercent = 3;
inline constexpr std::uint8_t kMarkLabelAndValue = 4;

// How a chart looks: the object's settings and its background (an engine colour).
struct ChartLook {
    std::uint8_t SeriesKind = kChartLine;
    bool View3D = true;
    bool LegendVisible = true;
    bool AxesVisible = false;
    bool MarksVisible = true;
    bool PointColors = true;
    std::uint8_t MarkText = kMarkValue;
    std::uint32_t Background = 0xFFFFFF;  // white
};

// The colours given to points (single mode with PointColors) and to series, in turn.
std::uint32_t ChartPaletteColor(std::size_t index);

// The text of a mark of `point` in a series whose values add up to `total`.
std::string ChartMarkText(std::uint8_t markText, const ChartPoint& point, double total);

// The chart of `content` (none: an empty chart of `look`) laid out on `width` x `height` design
// units and painted into a picture of `pixelWidth` x `pixelHeight`. Returns a null picture when
// a side is below 1, the picture would exceed what pictures may hold, or the process cannot
// have the widget application the charting facility needs.
canvas::RasterImage RenderChart(const ChartLook& look, const ChartContent* content, double width,
                                double height, std::int32_t pixelWidth, std::int32_t pixelHeight);

}  // namespace orvane
