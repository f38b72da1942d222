// EmfPlayer.cpp: the record loop of enhanced metafiles. Decodes each record and hands it to
// MetafilePlayback.
//
// Offsets inside a record (texts, advances, bitmaps) are checked against the record before
// use. A record whose fields leave it is skipped; a record whose size leaves the data, or is
// not a multiple of four, ends the play.
#include "platform/image/ByteIo_p.h"
#include "platform/image/Dib_p.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/MetafilePlayback_p.h"

#include <bit>
#include <vector>

namespace orvane::image::detail {
namespace {

// Record type numbers as they appear in the first 32-bit field of each record. playRecord switches
// on them, and a type with no case falls to its default and is counted as skipped. kEof is caught
// by the loop in playEnhancedRecords and never reaches playRecord.
enum : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kPie = 47,
    kLineTo = 54,
    kBitBlt = 76,
    kStretchBlt = 77,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kExtCreatePen = 95,
};

// In a select-object record, an index with this top bit set names a stock object. The bit is
// cleared before the stock lookup, so 0x80000005 asks for stock object 5.
constexpr std::uint32_t kStockObjectFlag = 0x80000000u;
// Without this style bit, an extended pen is cosmetic whatever its width.
constexpr std::uint32_t kPenGeometric = 0x00010000u;
// With this text option, each advance entry is a pair of 32-bit values, so the stride is 8 and
// only the first value of each pair is kept.
constexpr std::uint32_t kTextOptionPdy = 0x2000u;
// Each cubic piece becomes this many line segments, so 4 points flatten to 1 + 16 = 17.
constexpr int kBezierSteps = 16;

// Four signed 32-bit fields in the order left, top, right, bottom, which moves the reader 16 bytes
// on.
LogicalRect readRect(ByteReader& in) {
    LogicalRect r;
    r.left = in.i32();
    r.top = in.i32();
    r.right = in.i32();
    r.bottom = in.i32();
    return r;
}

LogicalPoint readPoint(ByteReader& in) {
    const double x = in.i32();
    const double y = in.i32();
    return {x, y};
}

// Reinterprets the 32-bit pattern as an IEEE float, the form the world-transform records store
// their matrix in.
double readFloat(ByteReader& in) { return std::bit_cast<float>(in.u32()); }

// The count is checked against the limit and against the bytes left before the vector is
// allocated, so a huge count fails instead of allocating. The multiplication is only reached once
// count is within kMaxMetafilePoints. Short points take 4 bytes (two int16) and are widened like
// the 8-byte ones.
std::vector<LogicalPoint> readPoints(ByteReader& in, std::uint64_t count, bool shortPoints) {
    const std::size_t pointSize = shortPoints ? 4 : 8;
    if (count > kMaxMetafilePoints || count * pointSize > in.remaining())
        in.fail("a point list leaves its record");
    std::vector<LogicalPoint> points(static_cast<std::size_t>(count));
    for (LogicalPoint& p : points) {
        p.x = shortPoints ? in.i16() : in.i32();
        p.y = shortPoints ? in.i16() : in.i32();
    }
    return points;
}

// Cubic Bézier pieces (start, then three points a piece) as a polyline.
std::vector<LogicalPoint> flattenBeziers(const std::vector<LogicalPoint>& points) {
    std::vector<LogicalPoint> line;
    if (points.empty()) return line;
    line.push_back(points[0]);
    // i is the first control point of each piece, and the previous piece's end is its start.
    // Points left over that cannot make a whole piece are dropped: with 5 points, only i = 1 runs,
    // giving 17 points.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        const LogicalPoint p0 = points[i - 1], p1 = points[i], p2 = points[i + 1],
                           p3 = points[i + 2];
        // Steps start at 1 because the piece's start point was already pushed. At step 16, t is 1,
        // so a, b and c are 0 and the point is exactly p3.
        for (int step = 1; step <= kBezierSteps; ++step) {
            const double t = double(step) / kBezierSteps, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            line.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                            a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
    }
    return line;
}

// A part of the record given by its offset from the record's start and its length.
std::span<const std::uint8_t> recordPart(std::span<const std::uint8_t> record, std::uint64_t offset,
                                         std::uint64_t length) {
    // The test subtracts instead of adding offset + length, so large values cannot wrap around.
    // The throw is an ImageError, which playEnhancedRecords catches to skip just this record.
    if (offset > record.size() || length > record.size() - offset)
        throw ImageError::invalidMetafile("a field points outside its record");
    return record.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

void playBitmap(MetafilePlayback& playback, std::span<const std::uint8_t> record,
                std::uint32_t operation, const LogicalRect& destination, std::int32_t sourceX,
                std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                std::uint32_t infoOffset, std::uint32_t infoSize, std::uint32_t bitsOffset,
                std::uint32_t bitsSize) {
    // Without bitmap info, the record is a fill of the destination by its raster operation alone.
    // A fill the playback cannot do is counted as skipped.
    if (infoSize == 0) {
        if (!playback.fillByRasterOperation(destination, operation)) playback.countSkipped();
        return;
    }
    // With a bitmap, only a plain source copy is drawn, and every other operation skips the
    // record.
    if (operation != kRopSourceCopy) {
        playback.countSkipped();
        return;
    }
    bool bottomUp = false;
    const auto bitmap = decodeDib(recordPart(record, infoOffset, infoSize),
                                  recordPart(record, bitsOffset, bitsSize),
                                  &ImageError::invalidMetafile, &bottomUp);
    // The source rectangle counts rows from the bottom of a bottom-up bitmap, so it is turned into
    // a top-down row. For height 100, sourceY 10 and sourceHeight 30, top is 60.
    const std::int32_t top = bottomUp ? bitmap.height - sourceY - sourceHeight : sourceY;
    playback.image(destination, bitmap,
                   canvas::Rect::fromSize(sourceX, top, sourceWidth, sourceHeight));
}

// The reader is already past the record's 8-byte type and size. The fields are read in their
// stored order, and the bounds, graphics mode and scales are read only to move past them.
void playText(MetafilePlayback& playback, std::span<const std::uint8_t> record, ByteReader& in,
              bool wide) {
    readRect(in);  // bounds
    in.u32();      // graphics mode
    in.u32();      // x scale
    in.u32();      // y scale
    const LogicalPoint origin = readPoint(in);
    const std::uint32_t count = in.u32();
    const std::uint32_t stringOffset = in.u32();
    const std::uint32_t options = in.u32();
    const LogicalRect rect = readRect(in);
    const std::uint32_t advancesOffset = in.u32();
    // The string offset is counted from the record's start, and count is in characters, 2 bytes
    // each when wide. A string outside the record throws, and the whole record is skipped.
    const auto bytes = recordPart(record, stringOffset, std::uint64_t(count) * (wide ? 2 : 1));
    // Narrow text is decoded with the charset of the font currently selected in the playback.
    const std::string text =
        wide ? textFromUtf16(bytes) : textFromCharset(bytes, playback.font().charset);
    std::vector<double> advances;
    const std::uint64_t stride = (options & kTextOptionPdy) ? 8 : 4;
    // Unlike the string, advances are optional: an offset of 0, or a table that does not fit the
    // record, leaves them empty and the text is still drawn. count is 32-bit and stride 64-bit, so
    // the product cannot wrap.
    if (advancesOffset != 0 && advancesOffset < record.size() &&
        count * stride <= record.size() - advancesOffset) {
        ByteReader advanceReader(recordPart(record, advancesOffset, count * stride),
                                 &ImageError::invalidMetafile);
        for (std::uint32_t i = 0; i < count; ++i) {
            advances.push_back(advanceReader.i32());
            if (stride == 8) advanceReader.i32();
        }
    }
    // An empty or inverted rectangle is passed as null, meaning no clipping or opaquing rectangle.
    const bool hasRect = rect.right > rect.left && rect.bottom > rect.top;
    playback.text(origin, text, advances, options, hasRect ? &rect : nullptr);
}

// record is the whole record, with its 8-byte type and size, because offsets inside records count
// from the record's start. That is why the reader skips 8 bytes before the fields.
void playRecord(MetafilePlayback& playback, std::uint32_t type,
                std::span<const std::uint8_t> record) {
    ByteReader in(record, &ImageError::invalidMetafile);
    in.skip(8);
    switch (type) {
    case kHeader: break;
    case kSetMapMode: playback.setMapMode(in.u32()); break;
    case kSetBkMode: playback.setBackgroundMode(in.u32()); break;
    case kSetPolyFillMode: playback.setPolygonFillMode(in.u32()); break;
    case kSetTextAlign: playback.setTextAlign(in.u32()); break;
    case kSetTextColor: playback.setTextColor(in.u32()); break;
    case kSetBkColor: playback.setBackgroundColor(in.u32()); break;
    case kSetWindowExtEx: {
        const auto p = readPoint(in);
        playback.setWindowExtent(p.x, p.y);
        break;
    }
    case kSetWindowOrgEx: {
        const auto p = readPoint(in);
        playback.setWindowOrigin(p.x, p.y);
        break;
    }
    case kSetViewportExtEx: {
        const auto p = readPoint(in);
        playback.setViewportExtent(p.x, p.y);
        break;
    }
    case kSetViewportOrgEx: {
        const auto p = readPoint(in);
        playback.setViewportOrigin(p.x, p.y);
        break;
    }
    // Both scale records share one layout: x numerator, x denominator, y numerator, y denominator.
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
        const double xNum = in.i32(), xDenom = in.i32(), yNum = in.i32(), yDenom = in.i32();
        if (type == kScaleWindowExtEx) playback.scaleWindowExtent(xNum, xDenom, yNum, yDenom);
        else playback.scaleViewportExtent(xNum, xDenom, yNum, yDenom);
        break;
    }
    // Six floats (the 2×2 matrix, then the translation); the modify record adds a 32-bit mode
    // after them.
    case kSetWorldTransform:
    case kModifyWorldTransform: {
        const double m11 = readFloat(in), m12 = readFloat(in), m21 = readFloat(in),
                     m22 = readFloat(in);
        const double dx = readFloat(in), dy = readFloat(in);
        if (type == kSetWorldTransform) playback.setWorldTransform(m11, m12, m21, m22, dx, dy);
        else playback.modifyWorldTransform(m11, m12, m21, m22, dx, dy, in.u32());
        break;
    }
    case kSaveDc: playback.saveState(); break;
    // The saved-state index is signed and is passed on as stored.
    case kRestoreDc: playback.restoreState(in.i32()); break;
    case kIntersectClipRect: playback.intersectClip(readRect(in)); break;
    case kExcludeClipRect: playback.excludeClip(readRect(in)); break;

    // Layout: object index, style, width x, an ignored width y, colour. Any width of 1 or less,
    // zero and negatives included, makes the pen cosmetic.
    case kCreatePen: {
        const std::uint32_t index = in.u32();
        LogicalPen pen;
        pen.style = in.u32();
        pen.width = in.i32();
        in.i32();
        pen.color = in.u32();
        pen.cosmetic = pen.width <= 1;
        playback.putObject(index, pen);
        break;
    }
    case kExtCreatePen: {
        const std::uint32_t index = in.u32();
        // After the index come four 32-bit offsets and sizes of a pattern bitmap, which are not
        // used here.
        in.skip(16);  // pattern bitmap offsets and sizes
        LogicalPen pen;
        pen.style = in.u32();
        pen.width = in.u32();
        const std::uint32_t brushStyle = in.u32();
        pen.color = in.u32();
        pen.cosmetic = (pen.style & kPenGeometric) == 0 || pen.width <= 1;
        // Only the low four style bits are replaced, so a style of 0x00010002 becomes 0x00010005.
        if (brushStyle == 1) pen.style = (pen.style & ~0x0Fu) | 5;  // a hollow brush: no line
        playback.putObject(index, pen);
        break;
    }
    case kCreateBrushIndirect: {
        const std::uint32_t index = in.u32();
        LogicalBrush brush;
        brush.style = in.u32();
        brush.color = in.u32();
        playback.putObject(index, brush);
        break;
    }
    // The fields follow the LOGFONTW order: height, width, escapement, orientation, weight, three
    // flag bytes, charset, four bytes left unread, then a 64-byte face name of 32 UTF-16 units.
    case kExtCreateFontIndirectW: {
        const std::uint32_t index = in.u32();
        LogicalFont font;
        font.height = in.i32();
        in.i32();  // width
        font.escapement = in.i32();
        in.i32();  // orientation
        font.weight = in.i32();
        font.italic = in.u8() != 0;
        font.underline = in.u8() != 0;
        font.strikeOut = in.u8() != 0;
        font.charset = in.u8();
        in.skip(4);
        const auto name = in.bytes(64);
        std::size_t length = 0;
        while (length + 1 < name.size() && (name[length] | name[length + 1]) != 0) length += 2;
        font.face = textFromUtf16(name.first(length));
        playback.putObject(index, font);
        break;
    }
    case kSelectObject: {
        const std::uint32_t index = in.u32();
        const bool known = (index & kStockObjectFlag)
                               ? playback.selectStockObject(index & ~kStockObjectFlag)
                               : playback.selectObject(index);
        // An index that names no known or stored object is counted as skipped and leaves the
        // selection as it was.
        if (!known) playback.countSkipped();
        break;
    }
    case kDeleteObject: playback.deleteObject(in.u32()); break;

    case kMoveToEx: playback.moveTo(readPoint(in)); break;
    case kLineTo: playback.lineTo(readPoint(in)); break;
    case kRectangle: playback.rectangle(readRect(in)); break;
    case kEllipse: playback.ellipse(readRect(in)); break;
    case kRoundRect: {
        const LogicalRect rect = readRect(in);
        const LogicalPoint corner = readPoint(in);
        playback.roundRect(rect, corner.x, corner.y);
        break;
    }
    case kArc:
    case kPie: {
        const LogicalRect rect = readRect(in);
        const LogicalPoint start = readPoint(in);
        const LogicalPoint end = readPoint(in);
        playback.arc(rect, start, end, type == kPie);
        break;
    }
    case kPolygon:
    case kPolyline:
    case kPolyBezier:
    case kPolylineTo:
    case kPolyBezierTo:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezier16:
    case kPolylineTo16:
    case kPolyBezierTo16: {
        readRect(in);  // bounds
        // Every 16-bit variant in this group has a type of 85 to 89, and every 32-bit one 2 to 6,
        // so a single comparison tells them apart.
        const bool shortPoints = type >= kPolyBezier16;
        auto points = readPoints(in, in.u32(), shortPoints);
        const bool continues = type == kPolylineTo || type == kPolyBezierTo ||
                               type == kPolylineTo16 || type == kPolyBezierTo16;
        // The "To" variants start at the current position, which is put in front before flattening
        // so that it is the first Bézier start point.
        if (continues) points.insert(points.begin(), playback.position());
        if (type == kPolyBezier || type == kPolyBezier16 || type == kPolyBezierTo ||
            type == kPolyBezierTo16)
            points = flattenBeziers(points);
        if (type == kPolygon || type == kPolygon16) playback.polygon(points);
        else playback.polyline(points);
        // After a "To" variant the current position becomes the last point drawn; the other
        // variants leave it unchanged.
        if (continues && !points.empty()) playback.moveTo(points.back());
        break;
    }
    // Layout: bounds, polygon count, total point count, one 32-bit count for each polygon, then
    // all points in sequence.
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16: {
        readRect(in);  // bounds
        const std::uint32_t polygons = in.u32();
        const std::uint32_t totalPoints = in.u32();
        // The count table must fit in what is left of the record, and this is checked before the
        // vector is allocated.
        if (polygons > kMaxMetafilePolygons || std::uint64_t(polygons) * 4 > in.remaining())
            in.fail("too many polygons");
        std::vector<std::uint32_t> counts(polygons);
        std::uint64_t sum = 0;
        // The sum is 64-bit, so many large counts cannot wrap past the total; it must equal the
        // stored total exactly.
        for (std::uint32_t& count : counts) sum += count = in.u32();
        if (sum != totalPoints) in.fail("the polygon sizes do not add up");
        const bool shortPoints = type == kPolyPolyline16 || type == kPolyPolygon16;
        const bool closed = type == kPolyPolygon || type == kPolyPolygon16;
        // Each polygon's points are read in turn, and readPoints checks each list against the
        // bytes still left.
        for (std::uint32_t count : counts) {
            const auto points = readPoints(in, count, shortPoints);
            if (closed) playback.polygon(points);
            else playback.polyline(points);
        }
        break;
    }
    case kExtTextOutA:
    case kExtTextOutW: playText(playback, record, in, type == kExtTextOutW); break;

    // The destination is an origin plus an extent stored at the record's end. x 10 with width 50
    // gives left 10 and right 60.
    case kStretchDiBits: {
        readRect(in);
        const double x = in.i32(), y = in.i32();
        const std::int32_t sourceX = in.i32(), sourceY = in.i32(), sourceWidth = in.i32(),
                           sourceHeight = in.i32();
        const std::uint32_t infoOffset = in.u32(), infoSize = in.u32(), bitsOffset = in.u32(),
                            bitsSize = in.u32();
        in.u32();  // colour usage
        const std::uint32_t operation = in.u32();
        const double width = in.i32(), height = in.i32();
        playBitmap(playback, record, operation, {x, y, x + width, y + height}, sourceX, sourceY,
                   sourceWidth, sourceHeight, infoOffset, infoSize, bitsOffset, bitsSize);
        break;
    }
    case kBitBlt:
    case kStretchBlt: {
        readRect(in);
        const double x = in.i32(), y = in.i32(), width = in.i32(), height = in.i32();
        const std::uint32_t operation = in.u32();
        const std::int32_t sourceX = in.i32(), sourceY = in.i32();
        // The 24 bytes are six 32-bit values, followed by two 32-bit fields; none of them is used
        // here.
        in.skip(24 + 4 + 4);  // source transform, background colour, colour usage
        const std::uint32_t infoOffset = in.u32(), infoSize = in.u32(), bitsOffset = in.u32(),
                            bitsSize = in.u32();
        std::int32_t sourceWidth = static_cast<std::int32_t>(width),
                     sourceHeight = static_cast<std::int32_t>(height);
        // Both records share one layout up to the bitmap sizes. Only a stretch record with a
        // bitmap carries its own source extent, and otherwise the source is as large as the
        // destination.
        if (type == kStretchBlt && infoSize != 0) {
            sourceWidth = in.i32();
            sourceHeight = in.i32();
        }
        playBitmap(playback, record, operation, {x, y, x + width, y + height}, sourceX, sourceY,
                   sourceWidth, sourceHeight, infoOffset, infoSize, bitsOffset, bitsSize);
        break;
    }
    default: playback.countSkipped(); break;
    }
}

}  // namespace

void playEnhancedRecords(MetafilePlayback& playback, std::span<const std::uint8_t> records) {
    ByteReader reader(records, &ImageError::invalidMetafile);
    // Play stops after kMaxMetafileRecords records, or when fewer than 8 bytes remain for a type
    // and size.
    for (std::size_t played = 0; played < kMaxMetafileRecords && reader.remaining() >= 8;
         ++played) {
        const std::size_t start = reader.position();
        const std::uint32_t type = reader.u32();
        const std::uint32_t size = reader.u32();
        // The subtraction cannot wrap because start never exceeds the data size. A record that
        // ends past the data stops the whole play rather than being skipped.
        if (size < 8 || size % 4 != 0 || size > records.size() - start) return;  // damaged framing
        if (type == kEof) return;
        // Any ImageError raised while decoding a single record, such as recordPart's, counts that
        // record as skipped, and play moves on to the next record.
        try {
            playRecord(playback, type, records.subspan(start, size));
        } catch (const ImageError&) {
            playback.countSkipped();
        }
        // The reader jumps to the next record by the stated size, whatever playRecord read, so
        // fields left unread do not shift the records that follow.
        reader.seek(start + size);
    }
}

}  // namespace orvane::image::detail
