// TrgChartView.cpp: the chart object's fields, stored form, data gathering, drawing and
// registration.
#include "addins/chart/TrgChartView.h"

#include "addins/chart/ChartData.h"
#include "addins/chart/TrgChartForm.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/TrgFields.h"
#include "engine/expr/EngineErrors.h"
#include "platform/canvas/Canvas.h"
#include "platform/image/EmfWriter.h"
#include "platform/image/ImageError.h"
#include "platform/image/WindowsMetafile.h"
#include "resources/StringIds.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// Values of the form byte that follows the common object data; LoadFromStream raises EStreamError
// for any other value.
constexpr std::uint8_t kFormOptions = 0;
constexpr std::uint8_t kFormPicture = 1;
// Pixels of the stored picture a design unit: sharp when printed somewhat larger.
constexpr double kStoredPictureScale = 2.0;
// The most pixels a chart is painted with, whatever the device's resolution.
constexpr std::int64_t kMaxChartPixels = std::int64_t{4096} * 4096;
// Longest side a chart is painted with; boundedPixels applies it together with kMaxChartPixels,
// and the smaller of the two shrink factors wins.
constexpr std::int32_t kMaxChartSide = 8192;

// Editor hook of the "Chart" property; the cast takes the object to be a TrgChartView, the class
// whose FieldTables and DefineProperties attach kChartFields.
void openEditor(TrgObject& object) { static_cast<TrgChartView&>(object).ShowEditor(); }

// The property list adds the chart editor; the options are stored fields (the JSON form of
// reports carries them), changed through the editor.
const TrgField kChartFields[] = {
    {.Name = "Chart",
     .Uses = kFieldListed,
     .PropType = kPropEditor | kPropSingleObject,
     .Editor = openEditor},
    {.Name = "SeriesKind", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgChartView, SeriesKind)},
    {.Name = "View3D", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgChartView, View3D)},
    {.Name = "SingleSeries",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, SingleSeries)},
    {.Name = "LegendVisible",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, LegendVisible)},
    {.Name = "AxesVisible",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, AxesVisible)},
    {.Name = "MarksVisible",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, MarksVisible)},
    {.Name = "PointColors",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, PointColors)},
    {.Name = "MarkText", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgChartView, MarkText)},
    {.Name = "TopCount", .Uses = kFieldStored, .Member = ORVANE_FIELD(TrgChartView, TopCount)},
    {.Name = "LegendSource",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, LegendSource)},
    {.Name = "ValueSource",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, ValueSource)},
    {.Name = "OthersLabel",
     .Uses = kFieldStored,
     .Member = ORVANE_FIELD(TrgChartView, OthersLabel)},
};

// Device pixels for a rectangle of `width` x `height`, shrunk (keeping its proportions) to
// what a chart is painted with at most.
std::pair<std::int32_t, std::int32_t> boundedPixels(std::int32_t width, std::int32_t height) {
    // Sizes below 1 count as 1, so neither quotient below divides by zero.
    double w = std::max(width, 1), h = std::max(height, 1);
    const double bySide = kMaxChartSide / std::max(w, h);
    const double byArea = std::sqrt(static_cast<double>(kMaxChartPixels) / (w * h));
    // The picture is never enlarged. For example, 10000 x 5000 gives bySide = 8192 / 10000 =
    // 0.8192 and byArea = sqrt(16777216 / 50000000) ≈ 0.5793, so shrink is 0.5793 and the result
    // is 5792 x 2896.
    const double shrink = std::min({1.0, bySide, byArea});
    // Truncation could give 0 for a very thin rectangle, so each side is at least 1.
    return {std::max(1, static_cast<std::int32_t>(w * shrink)),
            std::max(1, static_cast<std::int32_t>(h * shrink))};
}

}  // namespace

TrgChartView::TrgChartView() {
    ObjectKind = kObjectKindAddIn;
    // The print-listener bit has the objects printed after the chart passed to
    // NotifyObjectPrinted.
    Flags |= kFlagPrintListener;
}

const TrgViewClass& TrgChartView::StaticClass() {
    // One descriptor is built on first use, holding the class name, TrgView as the base class and
    // a factory that makes a chart with the default options.
    static const TrgViewClass descriptor(
        "TrgChartView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgChartView>(); });
    return descriptor;
}

const TrgFieldTables& TrgChartView::FieldTables() const {
    // The base fields and kChartFields are combined once and shared by every chart.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kChartFields);
    return tables;
}

void TrgChartView::DefineProperties() {
    TrgView::DefineProperties();
    ListFields(*this, kChartFields);
}

bool TrgChartView::HasDataSource() const {
    // A source name counts even before anything is gathered, so a chart that names a source draws
    // from its data lines and never from FixedPicture.
    return !Memo.empty() || !LegendSource.empty() || !ValueSource.empty();
}

ChartLook TrgChartView::Look() const {
    ChartLook look;
    look.SeriesKind = SeriesKind;
    look.View3D = View3D;
    look.LegendVisible = LegendVisible;
    look.AxesVisible = AxesVisible;
    look.MarksVisible = MarksVisible;
    look.PointColors = PointColors;
    look.MarkText = MarkText;
    // kNoColor (no fill) gives a white chart background.
    look.Background = FillColor == kNoColor ? canvas::kColorWhite : FillColor;
    return look;
}

// --- Gathering and printing ---

void TrgChartView::NotifyObjectPrinted(TrgView& view) {
    // ChartCollector works on this chart's Memo and LegendCount, given the printed object's name,
    // the two source names, the single-series mode and the printed text.
    ChartCollector{Memo, LegendCount}.Collect(view.Name(), LegendSource, ValueSource, SingleSeries,
                                              view.WorkLines);
}

void TrgChartView::PrintToPage(std::string& pageStream) {
    // The base prints with the current data lines before they are emptied; emptying them first
    // would put an empty chart on the page. The next occurrence of the chart then gathers from
    // nothing.
    TrgView::PrintToPage(pageStream);
    Memo.clear();
    LegendCount = 0;
}

// --- Stored form ---

void TrgChartView::LoadFromStream(TrgStreamReader& stream) {
    TrgView::LoadFromStream(stream);
    const std::uint8_t form = stream.ReadByte();
    if (form == kFormPicture) {
        const std::int32_t size = stream.ReadI32();
        // A negative size, or one larger than what is left of the stream, raises EStreamError
        // before any bytes are read.
        if (size < 0 || static_cast<std::size_t>(size) > stream.Remaining())
            throw EStreamError("Chart picture of " + std::to_string(size) +
                               " bytes does not fit in the stream");
        const std::string bytes = stream.ReadBytes(static_cast<std::size_t>(size));
        FixedPicture.assign(bytes.begin(), bytes.end());
        // The picture form stores no options, so the option fields keep the values they already
        // had.
        return;
    }
    if (form != kFormOptions) throw EStreamError("Unknown chart data form " + std::to_string(form));
    // In the record, bytes 0-7 hold the flags and the two kinds, 8-11 hold TopCount and 12-47 hold
    // the 36 reserved bytes.
    const std::string record = stream.ReadBytes(48);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(record[i]); };
    SeriesKind = byte(0);
    View3D = byte(1) != 0;
    SingleSeries = byte(2) != 0;
    LegendVisible = byte(3) != 0;
    AxesVisible = byte(4) != 0;
    MarksVisible = byte(5) != 0;
    PointColors = byte(6) != 0;
    MarkText = byte(7);
    // The value is little-endian. The top byte is widened to unsigned before the shift so bit 31
    // can be set: FF FF FF FF gives -1 and 05 00 00 00 gives 5.
    TopCount = static_cast<std::int32_t>(byte(8) | (byte(9) << 8) | (byte(10) << 16) |
                                         (static_cast<std::uint32_t>(byte(11)) << 24));
    // Reserved is copied as read, so SaveToStream writes the same 36 bytes back.
    std::copy(record.begin() + 12, record.end(), Reserved.begin());
    LegendSource = stream.ReadString();
    ValueSource = stream.ReadString();
    OthersLabel = stream.ReadString();
}

void TrgChartView::SaveToStream(TrgStreamWriter& stream) {
    TrgView::SaveToStream(stream);
    // A finished page stores the working lines, which hold the data lines as printed.
    const std::vector<std::string>& lines = PageMode ? WorkLines : Memo;
    // The options form is chosen by the same test as HasDataSource, but on the lines that PageMode
    // selects.
    if (!lines.empty() || !LegendSource.empty() || !ValueSource.empty()) {
        stream.WriteByte(kFormOptions);
        stream.WriteByte(SeriesKind);
        stream.WriteByte(View3D ? 1 : 0);
        stream.WriteByte(SingleSeries ? 1 : 0);
        stream.WriteByte(LegendVisible ? 1 : 0);
        stream.WriteByte(AxesVisible ? 1 : 0);
        stream.WriteByte(MarksVisible ? 1 : 0);
        stream.WriteByte(PointColors ? 1 : 0);
        stream.WriteByte(MarkText);
        // The 8 single bytes, the i32 and the 36 reserved bytes make up the 48-byte record that
        // LoadFromStream reads.
        stream.WriteI32(TopCount);
        stream.WriteBytes(
            std::string_view(reinterpret_cast<const char*>(Reserved.data()), Reserved.size()));
        stream.WriteString(LegendSource);
        stream.WriteString(ValueSource);
        stream.WriteString(OthersLabel);
        return;
    }
    // A fixed picture is kept as it was read; a chart without one is drawn into one.
    const std::vector<std::uint8_t> picture = FixedPicture.empty() ? ChartMetafile() : FixedPicture;
    // An empty picture (ChartMetafile could not draw) is still written, with size 0.
    stream.WriteByte(kFormPicture);
    stream.WriteI32(static_cast<std::int32_t>(picture.size()));
    stream.WriteBytes(
        std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
}

std::vector<std::uint8_t> TrgChartView::ChartMetafile() const {
    if (Width < 1 || Height < 1) return {};
    // At two pixels per design unit, a 300 x 200 object is rendered at 600 x 400 before
    // boundedPixels limits it.
    const auto [pixelWidth, pixelHeight] =
        boundedPixels(static_cast<std::int32_t>(std::lround(Width * kStoredPictureScale)),
                      static_cast<std::int32_t>(std::lround(Height * kStoredPictureScale)));
    const canvas::RasterImage picture =
        RenderChart(Look(), nullptr, Width, Height, pixelWidth, pixelHeight);
    if (picture.isNull()) return {};
    try {
        return image::writeEnhancedMetafile(picture, Width, Height);
    } catch (const image::ImageError&) {
        return {};
    }
}

// --- Drawing ---

bool TrgChartView::drawChart(canvas::Canvas& canvas, double designWidth, double designHeight) {
    if (Width < 1 || Height < 1) return false;
    const canvas::Rect target{Left, Top, AddSaturated(Left, Width), AddSaturated(Top, Height)};
    // The fixed picture is used only when the chart has no data source; a chart with one ignores
    // FixedPicture.
    if (!HasDataSource() && !FixedPicture.empty()) {
        try {
            const image::WindowsMetafile picture = image::WindowsMetafile::fromBytes(FixedPicture);
            picture.play(canvas, target);
            return true;
        } catch (const image::ImageError&) {
            // An unreadable picture returns false, and Draw paints the fill instead.
            return false;
        }
    }
    std::optional<ChartContent> content;
    if (HasDataSource()) {
        // A nullopt result (data lines that do not fit together) returns false. Without a source,
        // content stays empty and RenderChart gets no content.
        content = MakeChartContent(Memo, {SingleSeries, TopCount, OthersLabel});
        if (!content) return false;
    }
    // The pixel size follows the rectangle as Draw left it after ApplyDrawScale, while the design
    // size is passed separately.
    const auto [pixelWidth, pixelHeight] = boundedPixels(Width, Height);
    const canvas::RasterImage picture =
        RenderChart(Look(), content ? &*content : nullptr, std::max(designWidth, 1.0),
                    std::max(designHeight, 1.0), pixelWidth, pixelHeight);
    if (picture.isNull()) return false;
    canvas.drawImage(target, picture);
    return true;
}

void TrgChartView::Draw(canvas::Canvas& canvas) {
    PlaceByBandAlign(canvas);
    // Width and Height are read before ApplyDrawScale, so drawChart gets the design size together
    // with the scaled rectangle; RestoreDesignCoords undoes the scaling at the end.
    const double designWidth = Width;
    const double designHeight = Height;
    ApplyDrawScale();
    // The fill is painted only when nothing could be drawn; the frame is always painted.
    if (!drawChart(canvas, designWidth, designHeight)) PaintFill();
    PaintFrame();
    RestoreDesignCoords();
}

// The result is not needed, because on OK the dialog has already written into this chart.
void TrgChartView::ShowEditor() { EditChart(*this, QApplication::activeWindow()); }

void RegisterChartObject() {
    // The resource id of the tool button's hint is passed as its decimal string.
    RegisterObject(TrgChartView::StaticClass(), "RG_CHARTVIEW",
                   std::to_string(resources::kStrInsertChartObject));
}

void UnregisterChartObject() { UnregisterObject(TrgChartView::StaticClass()); }

}  // namespace orvane
