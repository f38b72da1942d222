// RecordingCanvas.h: a canvas that draws nothing and records every call into a Metafile.
//
// Its kind is CanvasKind::Metafile, its resolution 96 dpi, its size the frame given. Text
// extents and advances are those of the measuring canvas (MeasuringCanvas.h), so what is laid
// out while recording matches the engine's layout. The visible region is the frame (or the
// clip within it), but drawing outside the frame is recorded too.
//
// Not here: replaying and storing (Metafile.h).
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Metafile.h"

#include <memory>

namespace orvane::canvas {

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(Size frame);
    ~RecordingCanvas() override;

    // The recording so far (a snapshot: later calls do not change it). Throws MetafileError
    // when the recording holds more than Metafile::kMaxRecords records.
    Metafile metafile() const;

    CanvasKind kind() const override { return CanvasKind::Metafile; }
    Size size() const override;
    std::int32_t dpiX() const override { return 96; }
    std::int32_t dpiY() const override { return 96; }

protected:
    void paintLine(Point from, Point to) override;
    void paintPolyline(std::span<const Point> points) override;
    void paintPolygon(std::span<const Point> points) override;
    void paintRectangle(const Rect& rect) override;
    void paintRoundRect(const Rect& rect, std::int32_t cornerWidth,
                        std::int32_t cornerHeight) override;
    void paintEllipse(const Rect& bounds) override;
    void paintArc(const Rect& bounds, Point start, Point end, bool pie) override;
    void paintFillRect(const Rect& rect) override;
    void paintInvertRect(const Rect& rect) override;
    void paintImage(const Rect& target, const RasterImage& image, const Rect& source) override;
    void paintText(const TextRun& run) override;
    std::vector<double> measureFontAdvances(std::u32string_view text) override;
    FontMetrics measureFontMetrics() override;
    std::string fontFamilyInUse() override;

private:
    // Records the state a drawing call depends on, where it changed (the font only for text).
    void recordState(bool withFont);

    struct Recorder;
    std::unique_ptr<Recorder> recorder_;
    std::shared_ptr<const RasterImage> lastImage_;
};

}  // namespace orvane::canvas
