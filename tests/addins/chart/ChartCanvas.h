// ChartCanvas.h: what the chart tests share: data lines of three points, a chart drawn on a
// dark green picture, and counts of pixels of one colour inside and outside a rectangle.
#pragma once

#include "addins/chart/TrgChartView.h"
#include "engine/core/EngineContext.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/QtCanvas.h"
#include "tests/addins/AddinPages.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane::testing {

inline constexpr canvas::Color kChartBackground = canvas::rgb(0, 128, 0);  // dark green

// Three labelled values, as a chart gathers them.
inline const std::vector<std::string> kThreePoints = {"North;South;East;", "30;50;20;"};

// Pixels of exactly `color` inside, or outside, `rect` (right and bottom excluded).
inline int countColor(const QImage& image, canvas::Color color, const QRect& rect, bool inside) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rect.contains(x, y) == inside && pixel(image, x, y) == color) ++count;
    return count;
}

// `view` drawn at scale 1 in print mode on a 320 x 240 picture of kChartBackground.
inline QImage drawnChart(TrgChartView& view) {
    return drawnView(view, true, 320, 240, QColor(0, 128, 0));
}

// Saves `image` as `name` in the folder ORVANE_KEEP_CHART_PICTURES names, when it names one.
inline void keepPicture(const QImage& image, const std::string& name) {
    const char* folder = std::getenv("ORVANE_KEEP_CHART_PICTURES");
    if (folder == nullptr || *folder == 0) return;
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

}  // namespace orvane::testing
