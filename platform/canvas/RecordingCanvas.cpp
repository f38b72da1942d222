// RecordingCanvas.cpp: records every drawing call, preceded by the state records that changed
// since the last one, and measures text on the measuring canvas.
#include "platform/canvas/RecordingCanvas.h"

#include "platform/canvas/MeasuringCanvas.h"
#include "platform/canvas/Metafile_p.h"
#include "platform/text/Utf8.h"

namespace orvane::canvas {

// Holds the records and the state last written; sync adds a state record only when the current
// value differs, so unchanged state costs nothing.
struct RecordingCanvas::Recorder {
    MetafileRecordList list;
    // State last written into the recording; nothing before the first drawing call.
    std::optional<Pen> pen;
    std::optional<Brush> brush;
    std::optional<Font> font;
    std::optional<BackgroundMode> backgroundMode;
    std::optional<PolygonFillMode> polygonFillMode;
    // The outer optional is empty until the first clip record; an empty inner optional records
    // that clipping is off.
    std::optional<std::optional<Region>> clip;

    // The record cap is checked before the push, so a full recording throws and keeps its earlier
    // records.
    void add(MetafileRecord record) {
        if (list.records.size() >= Metafile::kMaxRecords)
            throw MetafileError("the recording holds too many records");
        list.records.push_back(std::move(record));
    }

    // Nothing has been written at first, so the first drawing call writes every state it depends
    // on.
    template <class Value, class Record>
    void sync(std::optional<Value>& written, const Value& current) {
        if (written && *written == current) return;
        add(Record{current});
        written = current;
    }
};

RecordingCanvas::RecordingCanvas(Size frame) : recorder_(std::make_unique<Recorder>()) {
    // Negative frame sides are clamped to 0.
    recorder_->list.frame = Size{std::max(0, frame.width), std::max(0, frame.height)};
}

RecordingCanvas::~RecordingCanvas() = default;

Metafile RecordingCanvas::metafile() const {
    // make_shared copies the list, so further drawing does not change a metafile already taken.
    return Metafile(std::make_shared<const MetafileRecordList>(recorder_->list));
}

Size RecordingCanvas::size() const { return recorder_->list.frame; }

namespace {

// Limits a recording keeps to, so that what it stores can always be read back.
void checkPointCount(std::size_t count) {
    if (count > Metafile::kMaxPointsPerRecord)
        throw MetafileError("too many points in one figure for a recording");
}

}  // namespace

// State records precede the drawing record they govern, in a fixed order: pen, brush, background,
// fill mode, clip, then font only for text, since shapes do not depend on the font.
void RecordingCanvas::recordState(bool withFont) {
    Recorder& r = *recorder_;
    r.sync<Pen, PenRecord>(r.pen, state().pen);
    r.sync<Brush, BrushRecord>(r.brush, state().brush);
    r.sync<BackgroundMode, BackgroundModeRecord>(r.backgroundMode, state().backgroundMode);
    r.sync<PolygonFillMode, PolygonFillModeRecord>(r.polygonFillMode, state().polygonFillMode);
    // The clip is checked before its record is written, so an oversized clip never enters the
    // recording.
    if (state().clip && state().clip->rects().size() > Metafile::kMaxRectsPerClip)
        throw MetafileError("too many clip rectangles for a recording");
    r.sync<std::optional<Region>, ClipRecord>(r.clip, state().clip);
    if (withFont) r.sync<Font, FontRecord>(r.font, state().font);
}

void RecordingCanvas::paintLine(Point from, Point to) {
    recordState(false);
    recorder_->add(LineRecord{from, to});
}

void RecordingCanvas::paintPolyline(std::span<const Point> points) {
    // The point check comes before any state record, so a rejected figure adds nothing.
    checkPointCount(points.size());
    recordState(false);
    recorder_->add(PointsRecord{RecordKind::Polyline, {points.begin(), points.end()}});
}

void RecordingCanvas::paintPolygon(std::span<const Point> points) {
    checkPointCount(points.size());
    recordState(false);
    recorder_->add(PointsRecord{RecordKind::Polygon, {points.begin(), points.end()}});
}

void RecordingCanvas::paintRectangle(const Rect& rect) {
    recordState(false);
    recorder_->add(RectRecord{RecordKind::Rectangle, rect});
}

void RecordingCanvas::paintRoundRect(const Rect& rect, std::int32_t cornerWidth,
                                     std::int32_t cornerHeight) {
    recordState(false);
    recorder_->add(RoundRectRecord{rect, cornerWidth, cornerHeight});
}

void RecordingCanvas::paintEllipse(const Rect& bounds) {
    recordState(false);
    recorder_->add(RectRecord{RecordKind::Ellipse, bounds});
}

void RecordingCanvas::paintArc(const Rect& bounds, Point start, Point end, bool pie) {
    recordState(false);
    recorder_->add(ArcRecord{pie ? RecordKind::Pie : RecordKind::Arc, bounds, start, end});
}

void RecordingCanvas::paintFillRect(const Rect& rect) {
    recordState(false);
    recorder_->add(RectRecord{RecordKind::FillRect, rect});
}

void RecordingCanvas::paintInvertRect(const Rect& rect) {
    recordState(false);
    recorder_->add(RectRecord{RecordKind::InvertRect, rect});
}

void RecordingCanvas::paintImage(const Rect& target, const RasterImage& image, const Rect& source) {
    recordState(false);
    // Recordings often draw one picture many times; consecutive draws share one copy.
    if (!lastImage_ || !(*lastImage_ == image))
        lastImage_ = std::make_shared<const RasterImage>(image);
    // The record shares lastImage_; a picture equal to the previous one reuses its copy.
    recorder_->add(ImageRecord{target, source, lastImage_});
}

void RecordingCanvas::paintText(const TextRun& run) {
    // The length is checked before state is written, so rejected text leaves no records.
    if (run.text.size() > Metafile::kMaxTextBytes)
        throw MetafileError("text too long for a recording");
    recordState(true);
    // The line height of the current font is stored with the run.
    recorder_->add(TextRecord{run, fontMetrics().height});
}

// Text is measured as on the measuring canvas, with this canvas's font.
namespace {

// Runs measure() on the shared measuring canvas with this font and no extra spacing or
// justification. Its state is restored on return and on an exception, so the shared canvas is
// never left changed.
template <class Result, class Measure>
Result measureWith(const Font& font, Measure measure) {
    Canvas& measuring = measuringCanvas();
    measuring.save();
    measuring.setFont(font);
    measuring.setCharacterExtra(0);
    measuring.setTextJustification(0, 0);
    try {
        Result result = measure(measuring);
        measuring.restore();
        return result;
    } catch (...) {
        measuring.restore();
        throw;
    }
}

}  // namespace

std::vector<double> RecordingCanvas::measureFontAdvances(std::u32string_view text) {
    // The measuring canvas rounds its advances; its unrounded ones are reached by measuring
    // the whole text there and handing back its whole-pixel advances, which round to
    // themselves, so the result is the same layout.
    std::string utf8;
    // characterAdvances takes UTF-8, so the code points are encoded first.
    for (char32_t c : text) text::appendCodePoint(utf8, c);
    return measureWith<std::vector<double>>(state().font, [&](Canvas& measuring) {
        std::vector<std::int32_t> advances = measuring.characterAdvances(utf8);
        return std::vector<double>(advances.begin(), advances.end());
    });
}

FontMetrics RecordingCanvas::measureFontMetrics() {
    return measureWith<FontMetrics>(state().font,
                                    [](Canvas& measuring) { return measuring.fontMetrics(); });
}

std::string RecordingCanvas::fontFamilyInUse() {
    return measureWith<std::string>(
        state().font, [](Canvas& measuring) { return measuring.resolvedFontFamily(); });
}

}  // namespace orvane::canvas
