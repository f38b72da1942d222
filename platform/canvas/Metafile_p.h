// Metafile_p.h: the records a Metafile holds. Each drawing record comes after the state
// records it depends on; state records hold absolute values, so a recording replays the same
// whatever state the target had.
#pragma once

#include "platform/canvas/Metafile.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace orvane::canvas {

// Kind bytes of the stored form; never renumber.
enum class RecordKind : std::uint8_t {
    Pen = 1,
    Brush = 2,
    Font = 3,
    BackgroundMode = 4,
    PolygonFillMode = 5,
    Clip = 6,
    Line = 16,
    Polyline = 17,
    Polygon = 18,
    Rectangle = 19,
    RoundRect = 20,
    Ellipse = 21,
    Arc = 22,
    Pie = 23,
    FillRect = 24,
    InvertRect = 25,
    Image = 26,
    Text = 27,
};

struct PenRecord {
    Pen pen;
};
struct BrushRecord {
    Brush brush;
};
struct FontRecord {
    Font font;
};
struct BackgroundModeRecord {
    BackgroundMode mode;
};
struct PolygonFillModeRecord {
    PolygonFillMode mode;
};
struct ClipRecord {
    std::optional<Region> clip;
};
struct LineRecord {
    Point from, to;
};
struct PointsRecord {
    RecordKind kind;
    std::vector<Point> points;
};  // Polyline, Polygon
struct RectRecord {
    RecordKind kind;
    Rect rect;
};  // Rectangle, Ellipse, FillRect, InvertRect
struct RoundRectRecord {
    Rect rect;
    std::int32_t cornerWidth, cornerHeight;
};
struct ArcRecord {
    RecordKind kind;
    Rect bounds;
    Point start, end;
};  // Arc, Pie
struct ImageRecord {
    Rect target;
    Rect source;
    std::shared_ptr<const RasterImage> image;
};
struct TextRecord {
    TextRun run;
    std::int32_t cellHeight = 0;  // line height of the font when recorded, for the bounds
};

using MetafileRecord =
    std::variant<PenRecord, BrushRecord, FontRecord, BackgroundModeRecord, PolygonFillModeRecord,
                 ClipRecord, LineRecord, PointsRecord, RectRecord, RoundRectRecord, ArcRecord,
                 ImageRecord, TextRecord>;

struct MetafileRecordList {
    Size frame;
    std::vector<MetafileRecord> records;
};

// The stored form (MetafileFormat.cpp).
std::vector<std::uint8_t> writeMetafileBytes(const MetafileRecordList& list);
std::shared_ptr<const MetafileRecordList> readMetafileBytes(std::span<const std::uint8_t> bytes);

}  // namespace orvane::canvas
