// ChartRendering.cpp: a QChart configured from a chart's look and series, laid out in an
// off-screen graphics scene and painted into a picture.
#include "addins/chart/ChartRendering.h"

#include "platform/canvas/Color.h"
#include "platform/gui/Application.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

constexpr std::uint32_t kPalette[] = {
    0x0000FF,  // red
    0x00A000,  // green
    0x00FFFF,  // yellow
    0xFF0000,  // blue
    0x0080FF,  // orange
    0x800080,  // purple
    0xC0C000,  // teal
    0x000080,  // dark red
    0x008080,  // olive
    0xFF8080,  // light blue
    0xC080FF,  // pink
    0x808080,  // grey
};

// Sizes on the layout surface (design units, about 96 a inch).
constexpr int kFontPixels = 11;
// Diameter of each scatter marker on the design surface, so markers keep their size at any pixel
// resolution.
constexpr double kMarkerSize = 9;
// Gap on each side between a mark's text and its frame; the box grows by twice this in each
// direction.
constexpr double kMarkPadding = 2;

// Turns an engine colour into a QColor through canvas::resolveColor, using 0xFFFFFFFF when it
// yields no value; QColor::fromRgb ignores the alpha byte, so the result is always opaque.
QColor qColor(std::uint32_t engineColor) {
    const std::uint32_t argb = canvas::resolveColor(engineColor).value_or(0xFFFFFFFF);
    return QColor::fromRgb(argb);
}

// One font for legend, axis labels, slice labels and marks, sized in pixels of the design surface
// so that text scales with the picture instead of with the screen's dpi.
QFont chartFont() {
    QFont font;
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kFontPixels);
    return font;
}

// Plain sum with negatives included; an empty series gives 0, which ChartMarkText shows as a 0 %
// share.
double seriesTotal(const ChartSeriesData& series) {
    double total = 0;
    for (const ChartPoint& point : series.Points) total += point.Value;
    return total;
}

QString qText(const std::string& text) { return QString::fromStdString(text); }

// What one point's mark is pinned to: the series and the point in its coordinates.
struct MarkPlace {
    // The series whose attached axes map `at` to a chart position; it must already be added to the
    // chart.
    QAbstractSeries* series;
    // Category index and value, swapped for horizontal bars by place() so that they match that
    // series' axes.
    QPointF at;
    QString text;
};

// Fills one QChart from a look and the content, and records where the marks go; the marks can only
// be drawn after the chart is laid out, so the caller reads marks() after build() and places them
// itself.
class ChartBuilder {
public:
    // Keeps references only; the chart and the look must outlive the builder.
    ChartBuilder(QChart& chart, const ChartLook& look) : chart_(chart), look_(look) {}

    // Styling is applied before the content check, so an empty chart still shows the look's
    // background and legend settings. Kind 5 gives pies, kinds 3 and 4 give bars, and every other
    // value, including unknown ones, takes the line/area/point path.
    void build(const ChartContent* content) {
        chart_.setBackgroundBrush(qColor(look_.Background));
        chart_.setBackgroundPen(Qt::NoPen);
        chart_.setBackgroundRoundness(0);
        chart_.setMargins(QMargins(4, 4, 4, 4));
        // The layout's margins are zeroed so that only the 4-unit chart margins set above separate
        // the plot from the edge.
        chart_.layout()->setContentsMargins(0, 0, 0, 0);
        chart_.setPlotAreaBackgroundVisible(false);
        chart_.legend()->setVisible(look_.LegendVisible);
        chart_.legend()->setAlignment(Qt::AlignRight);
        chart_.legend()->setFont(chartFont());
        chart_.legend()->setBackgroundVisible(false);
        // With no content or no series, the styled chart stays empty and marks_ stays empty.
        if (content == nullptr || content->Series.empty()) return;
        if (look_.SeriesKind == kChartPie) buildPies(*content);
        else if (look_.SeriesKind == kChartBar || look_.SeriesKind == kChartHorizontalBar)
            buildBars(*content);
        else buildXy(*content);
    }

    // Empty when marks are hidden or for pies, whose slice labels act as their marks.
    const std::vector<MarkPlace>& marks() const { return marks_; }

private:
    bool horizontal() const { return look_.SeriesKind == kChartHorizontalBar; }

    // Per-point colours only in single mode with PointColors set; otherwise the colour comes from
    // the series index. For example, series 2 of a multi-series chart uses palette entry 2 for
    // every point.
    QColor pointColor(std::size_t seriesIndex, std::size_t pointIndex, bool single) const {
        if (single && look_.PointColors) return qColor(ChartPaletteColor(pointIndex));
        return qColor(ChartPaletteColor(seriesIndex));
    }

    // Records nothing when marks are hidden; the percentage is taken against the whole series'
    // total.
    void addMark(QAbstractSeries* series, QPointF at, const ChartPoint& point, double total) {
        if (look_.MarksVisible)
            marks_.push_back({series, at, qText(ChartMarkText(look_.MarkText, point, total))});
    }

    // The category axis of the points (their labels, or their numbers) and the value axis.
    void makeAxes(const ChartContent& content) {
        // The longest series sets the number of categories: series of 3 and 5 points give 5
        // categories, "1" to "5", unless the chart is in single mode.
        std::size_t count = 0;
        for (const ChartSeriesData& series : content.Series)
            count = std::max(count, series.Points.size());
        QStringList categories;
        for (std::size_t i = 0; i < count; ++i) {
            const ChartSeriesData& first = content.Series.front();
            // Only single mode uses the points' labels, taken from the first series; otherwise
            // categories are numbered from 1.
            categories << (content.Single && i < first.Points.size()
                               ? qText(first.Points[i].Label)
                               : QString::number(static_cast<qulonglong>(i + 1)));
        }
        // Categories must differ; repeated labels get an invisible suffix.
        for (int i = 0; i < categories.size(); ++i)
            while (categories.indexOf(categories[i]) != i) categories[i] += QChar(0x200B);
        // Both axes are parented to the chart, which owns them from then on.
        categoryAxis_ = new QBarCategoryAxis(&chart_);
        categoryAxis_->append(categories);
        valueAxis_ = new QValueAxis(&chart_);
        // Both bounds start at 0, so the range always includes zero; values 5 to 20 give low 0 and
        // high 20.
        double low = 0, high = 0;
        for (const ChartSeriesData& series : content.Series)
            for (const ChartPoint& point : series.Points) {
                low = std::min(low, point.Value);
                high = std::max(high, point.Value);
            }
        // All-zero or empty data would give a zero-width range; it becomes 0 to 1.
        if (high <= low) high = low + 1;
        // Headroom above the highest value and below a negative lowest value leaves space for the
        // marks. For 0 to 20, room is 2.4 and the range is 0 to 22.4 before rounding. Low is never
        // positive here, so a zero low stays at 0.
        const double room = (high - low) * 0.12;  // space for the marks
        valueAxis_->setRange(low < 0 ? low - room : low, high + room);
        // Rounds the range and tick count to tidy values, so max(), min() and tickCount() must be
        // read after this call.
        valueAxis_->applyNiceNumbers();
        // Whole numbers once the axis steps are whole: "1500000" rather than "1.5e+06".
        const double step =
            (valueAxis_->max() - valueAxis_->min()) / std::max(1, valueAxis_->tickCount() - 1);
        // For a range of 0 to 25 with 6 ticks the step is 5, so labels use "%.0f"; fractional
        // steps or huge values fall back to "%g".
        valueAxis_->setLabelFormat(step >= 1 && std::abs(valueAxis_->max()) < 1e15
                                       ? QStringLiteral("%.0f")
                                       : QStringLiteral("%g"));
        // Hidden axes are still added and attached, because the series and mark positions are
        // scaled by them.
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(categoryAxis_),
                                    static_cast<QAbstractAxis*>(valueAxis_)}) {
            axis->setLabelsFont(chartFont());
            axis->setVisible(look_.AxesVisible);
        }
        // For horizontal bars the roles swap: categories run down the left and values run along
        // the bottom.
        chart_.addAxis(categoryAxis_, horizontal() ? Qt::AlignLeft : Qt::AlignBottom);
        chart_.addAxis(valueAxis_, horizontal() ? Qt::AlignBottom : Qt::AlignLeft);
    }

    // Only valid after makeAxes; the series is added to the chart first because Qt attaches axes
    // only to series already in a chart.
    void attach(QAbstractSeries* series) {
        chart_.addSeries(series);
        series->attachAxis(categoryAxis_);
        series->attachAxis(valueAxis_);
    }

    // Keeps mark coordinates in each series' own (x, y) order when the bars run horizontally.
    QPointF place(double category, double value) const {
        return horizontal() ? QPointF(value, category) : QPointF(category, value);
    }

    // Both branches add exactly one bar series to the chart.
    void buildBars(const ChartContent& content) {
        makeAxes(content);
        if (content.Single) {
            // One bar set a point, each holding its value at its own category only, stacked so
            // that every bar stands centred in its category in its own colour and legend entry.
            const ChartSeriesData& data = content.Series.front();
            // Stacking costs nothing visually, since every other set is 0 at a given category, so
            // each category shows a single full-width bar.
            QAbstractBarSeries* series =
                horizontal()
                    ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries(&chart_))
                    : new QStackedBarSeries(&chart_);
            // Each point's percentage is taken against the sum of all points of the one series.
            const double total = seriesTotal(data);
            // With 3 points, set 0 is {v0, 0, 0}, set 1 is {0, v1, 0} and set 2 is {0, 0, v2};
            // each set's name becomes one legend entry.
            for (std::size_t i = 0; i < data.Points.size(); ++i) {
                auto* set = new QBarSet(qText(data.Points[i].Label), series);
                for (std::size_t j = 0; j < data.Points.size(); ++j)
                    set->append(j == i ? data.Points[i].Value : 0.0);
                // Palette colour per point when PointColors is set; otherwise every bar takes
                // palette entry 0.
                set->setColor(pointColor(0, i, true));
                set->setBorderColor(Qt::black);
                series->append(set);
            }
            series->setBarWidth(0.6);
            attach(series);
            // Single-mode bars are centred on their category, so each mark sits at the category's
            // own index.
            for (std::size_t i = 0; i < data.Points.size(); ++i)
                addMark(series, place(static_cast<double>(i), data.Points[i].Value), data.Points[i],
                        total);
            return;
        }
        // Several series are drawn as grouped bars, one bar set per series, side by side within
        // each category.
        QAbstractBarSeries* series =
            horizontal() ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries(&chart_))
                         : new QBarSeries(&chart_);
        // Fraction of a category's width taken by the whole group; the mark offsets below depend
        // on this same value.
        const double barWidth = 0.6;
        series->setBarWidth(barWidth);
        // Used to split the group width into equal slots, one per set.
        const auto setCount = static_cast<double>(content.Series.size());
        for (std::size_t s = 0; s < content.Series.size(); ++s) {
            const ChartSeriesData& data = content.Series[s];
            auto* set = new QBarSet(qText(data.Title), series);
            for (const ChartPoint& point : data.Points) set->append(point.Value);
            // Series colours always come from the series index, whatever PointColors says.
            set->setColor(pointColor(s, 0, false));
            set->setBorderColor(Qt::black);
            series->append(set);
        }
        attach(series);
        for (std::size_t s = 0; s < content.Series.size(); ++s) {
            const ChartSeriesData& data = content.Series[s];
            const double total = seriesTotal(data);
            // The centre of slot s within the group. With 2 series and width 0.6, the slots are
            // 0.3 wide and their offsets are -0.15 and +0.15.
            const double offset =
                -barWidth / 2 + (static_cast<double>(s) + 0.5) * barWidth / setCount;
            for (std::size_t i = 0; i < data.Points.size(); ++i)
                addMark(series, place(static_cast<double>(i) + offset, data.Points[i].Value),
                        data.Points[i], total);
        }
    }

    // Handles the line, area and point kinds, plus any unrecognised kind, which is drawn as a
    // line. All x values are point indexes on the category axis.
    void buildXy(const ChartContent& content) {
        makeAxes(content);
        for (std::size_t s = 0; s < content.Series.size(); ++s) {
            const ChartSeriesData& data = content.Series[s];
            const QColor color = pointColor(s, 0, false);
            QAbstractSeries* shown = nullptr;
            // The point kind has no line; its markers come only from the scatter series below.
            if (look_.SeriesKind != kChartPoint) {
                auto* line = new QLineSeries(&chart_);
                for (std::size_t i = 0; i < data.Points.size(); ++i)
                    line->append(static_cast<double>(i), data.Points[i].Value);
                if (look_.SeriesKind == kChartArea) {
                    // The line becomes the area's upper edge. Reparenting it to the area ties its
                    // lifetime to the area, which the chart owns once attached.
                    auto* area = new QAreaSeries(line);
                    line->setParent(area);
                    area->setColor(color);
                    area->setBorderColor(color.darker(150));
                    shown = area;
                } else {
                    line->setPen(QPen(color, 2));
                    shown = line;
                }
                shown->setName(qText(data.Title));
                attach(shown);
            }
            // The points: in single mode one marker series a point, so that each carries its
            // own colour and legend entry; otherwise one for the series.
            if (content.Single) {
                // In single mode the line or area's own legend entry is hidden, so the legend
                // lists only the points. This lookup needs the series to be attached first.
                if (shown != nullptr && !chart_.legend()->markers(shown).isEmpty())
                    chart_.legend()->markers(shown).front()->setVisible(false);
                for (std::size_t i = 0; i < data.Points.size(); ++i) {
                    // One scatter series per point, each carrying its own name and colour, so each
                    // shows as its own legend entry.
                    auto* marker = new QScatterSeries(&chart_);
                    marker->append(static_cast<double>(i), data.Points[i].Value);
                    marker->setName(qText(data.Points[i].Label));
                    // Without PointColors every marker takes the series colour.
                    marker->setColor(look_.PointColors ? pointColor(0, i, true) : color);
                    marker->setBorderColor(Qt::black);
                    marker->setMarkerSize(kMarkerSize);
                    attach(marker);
                }
            } else if (look_.SeriesKind == kChartPoint) {
                // The point kind in multi-series mode puts all of the series' points in one
                // scatter series with one legend entry.
                auto* marker = new QScatterSeries(&chart_);
                for (std::size_t i = 0; i < data.Points.size(); ++i)
                    marker->append(static_cast<double>(i), data.Points[i].Value);
                marker->setName(qText(data.Title));
                marker->setColor(color);
                marker->setBorderColor(Qt::black);
                marker->setMarkerSize(kMarkerSize);
                attach(marker);
                shown = marker;
            }
            const double total = seriesTotal(data);
            // shown is null only for single-mode point charts; the marks then map through the last
            // scatter series added, which shares the same two axes.
            QAbstractSeries* anchor = shown != nullptr ? shown : chart_.series().back();
            for (std::size_t i = 0; i < data.Points.size(); ++i)
                addMark(anchor, QPointF(static_cast<double>(i), data.Points[i].Value),
                        data.Points[i], total);
        }
    }

    // Pies use no axes and no marks_; each series becomes its own pie, and the pies are spread
    // across the width.
    void buildPies(const ChartContent& content) {
        const auto count = static_cast<double>(content.Series.size());
        for (std::size_t s = 0; s < content.Series.size(); ++s) {
            const ChartSeriesData& data = content.Series[s];
            auto* pie = new QPieSeries(&chart_);
            pie->setName(qText(data.Title));
            // Each pie is centred in an equal share of the width: with 2 series, at 0.25 and 0.75.
            pie->setHorizontalPosition((static_cast<double>(s) + 0.5) / count);
            // Pies shrink as their number grows: 1 series gives 0.5, 2 give 0.3125, and 3 give
            // about 0.208.
            pie->setPieSize(0.5 / std::max(1.0, count * 0.8));
            const double total = seriesTotal(data);
            for (std::size_t i = 0; i < data.Points.size(); ++i) {
                const ChartPoint& point = data.Points[i];
                // The slice label is the mark text. Negative values are drawn as empty slices but
                // still count in the total used for percentages.
                QPieSlice* slice = pie->append(qText(ChartMarkText(look_.MarkText, point, total)),
                                               std::max(0.0, point.Value));
                // In multi-series mode, slices take the palette by point index whatever
                // PointColors says, so the same position matches in colour across all pies.
                slice->setBrush(content.Single ? pointColor(0, i, true)
                                               : qColor(ChartPaletteColor(i)));
                slice->setPen(QPen(Qt::black, 1));
                slice->setLabelFont(chartFont());
                // Slice labels are the pie's marks, shown only when marks are visible.
                slice->setLabelVisible(look_.MarksVisible);
                slice->setLabelArmLengthFactor(0.1);
            }
            chart_.addSeries(pie);
            // Legend entries default to the slice labels, which hold mark text; they are
            // relabelled with the point labels. In multi-series mode an empty label shows the
            // series title instead.
            const QList<QLegendMarker*> markers = chart_.legend()->markers(pie);
            for (qsizetype i = 0; i < markers.size(); ++i) {
                const auto index = static_cast<std::size_t>(i);
                // Stops if the legend ever holds more entries than there are points.
                if (index >= data.Points.size()) break;
                const std::string& label = data.Points[index].Label;
                markers[i]->setLabel(qText(label.empty() && !content.Single ? data.Title : label));
            }
        }
    }

    QChart& chart_;
    const ChartLook& look_;
    // Set by makeAxes and left null for pies, which never call attach.
    QBarCategoryAxis* categoryAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    // Filled in build order, and consumed by RenderChart after layout.
    std::vector<MarkPlace> marks_;
};

// Delivers only the events posted to the scene, the chart and all of the chart's descendant
// objects, with event type 0 meaning every type. The second round handles events that the first
// round posted.
void deliverPostedEvents(QChart& chart, QGraphicsScene& scene) {
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents(&scene, 0);
        QCoreApplication::sendPostedEvents(&chart, 0);
        for (QObject* part : chart.findChildren<QObject*>())
            QCoreApplication::sendPostedEvents(part, 0);
    }
}

// A mark: its text in a pale box with a thin frame, just above its point.
void addMarkItem(QGraphicsScene& scene, QChart& chart, const MarkPlace& mark) {
    // Positions are only right once the chart is laid out. The chart sits at the scene origin, so
    // chart coordinates equal scene coordinates here.
    const QPointF point = chart.mapToPosition(mark.at, mark.series);
    // A point that maps to a non-finite position gets no mark.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) return;
    auto* text = new QGraphicsSimpleTextItem(mark.text);
    text->setFont(chartFont());
    const QRectF bounds = text->boundingRect();
    // The box is centred on the point with its bottom 6 units above it. Text 30 by 13 gives a 34
    // by 17 box, from x-17 to x+17 and from y-23 to y-6.
    const QRectF box(point.x() - bounds.width() / 2 - kMarkPadding,
                     point.y() - bounds.height() - 2 * kMarkPadding - 6,
                     bounds.width() + 2 * kMarkPadding, bounds.height() + 2 * kMarkPadding);
    // The scene owns the frame; the text is owned through the frame.
    auto* frame = scene.addRect(box, QPen(Qt::black, 0.5), QColor(255, 255, 225));
    // Puts the mark above the chart item and all its series.
    frame->setZValue(10);
    // The frame's position stays (0, 0) with its rect in scene terms, so the parent-relative
    // position set next is also a scene position.
    text->setParentItem(frame);
    text->setPos(box.left() + kMarkPadding, box.top() + kMarkPadding);
}

}  // namespace

// The index wraps around the 12 entries: index 13 gives entry 1.
std::uint32_t ChartPaletteColor(std::size_t index) {
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

// The percentage is rounded to two decimals: 1 of a total of 3 gives round(3333.33)/100 = 33.33. A
// zero total gives 0 instead of a division by zero, and an unknown markText shows the value.
std::string ChartMarkText(std::uint8_t markText, const ChartPoint& point, double total) {
    const std::string value = ChartNumberText(point.Value);
    const double percent = total != 0 ? std::round(point.Value * 10000 / total) / 100 : 0;
    const std::string percentText = ChartNumberText(percent) + " %";
    switch (markText) {
    case kMarkPercent: return percentText;
    case kMarkLabel: return point.Label;
    case kMarkLabelAndPercent: return point.Label + " " + percentText;
    case kMarkLabelAndValue: return point.Label + " " + value;
    default: return value;
    }
}

// Every call builds and discards its own scene and chart, so no state is shared between calls.
canvas::RasterImage RenderChart(const ChartLook& look, const ChartContent* content, double width,
                                double height, std::int32_t pixelWidth, std::int32_t pixelHeight) {
    // The negated form also rejects NaN sizes. The pixel count is multiplied in 64 bits so that it
    // cannot overflow before the limit check.
    if (!(width >= 1 && height >= 1) || pixelWidth < 1 || pixelHeight < 1 ||
        pixelWidth > canvas::RasterImage::kMaxSide || pixelHeight > canvas::RasterImage::kMaxSide ||
        std::int64_t{pixelWidth} * pixelHeight > canvas::RasterImage::kMaxPixels)
        return {};
    if (!gui::ensureApplication()) return {};

    QGraphicsScene scene;
    // The scene takes ownership of the chart through addItem and deletes it when the scene goes
    // out of scope.
    auto* chart = new QChart();
    scene.addItem(chart);
    ChartBuilder builder(*chart, look);
    builder.build(content);
    // The geometry is set after build, so the layout covers the whole design surface, including
    // the axes and legend just added.
    chart->setGeometry(QRectF(0, 0, width, height));
    scene.setSceneRect(QRectF(0, 0, width, height));
    // The chart lays itself out on events posted to it and its parts; it must be laid out
    // before marks are placed. Only those events are delivered here: this may run while a
    // window paints, which must not see its own posted events delivered under it.
    chart->layout()->activate();
    deliverPostedEvents(*chart, scene);
    // Marks are placed only now, after the layout has been settled.
    for (const MarkPlace& mark : builder.marks()) addMarkItem(scene, *chart, mark);

    QImage image(pixelWidth, pixelHeight, QImage::Format_ARGB32);
    // A null image means the pixel buffer could not be allocated.
    if (image.isNull()) return {};
    // Opaque background fill, so any area the scene leaves unpainted matches the chart.
    image.fill(qColor(look.Background));
    {
        // The scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Scales design units to pixels on each axis independently: 300 by 200 painted into 1250
        // by 833 scales by about 4.17 both ways.
        scene.render(&painter, QRectF(0, 0, pixelWidth, pixelHeight), QRectF(0, 0, width, height),
                     Qt::IgnoreAspectRatio);
    }
    canvas::RasterImage picture(pixelWidth, pixelHeight);
    for (std::int32_t y = 0; y < pixelHeight; ++y) {
        // Each row is read through constScanLine instead of copying the image as one block.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(row, row + pixelWidth, picture.pixels.begin() + std::ptrdiff_t{y} * pixelWidth);
    }
    return picture;
}

}  // namespace orvane
