// WmfPlayer.cpp: the record loop of 16-bit metafiles. Decodes each record's parameters (most
// of them stored last to first) and hands them to MetafilePlayback.
//
// A record whose parameters are shorter than its function needs is skipped; a record whose
// size leaves the data ends the play.
#include "platform/image/ByteIo_p.h"
#include "platform/image/Dib_p.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/MetafilePlayback_p.h"

#include <vector>

namespace orvane::image::detail {
namespace {

// The function codes that playRecord dispatches on. The DIB blit cases also rely on the high byte
// of kDibBitBlt and kDibStretchBlt being the number of parameter words in the form of those
// records that carries no bitmap.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

// Reads four signed 16-bit values in the order they are stored and returns them as a rectangle.
// Because the reader advances, callers first read any parameters stored ahead of the rectangle, as
// kRoundRect and kArc do.
LogicalRect readRectReversed(ByteReader& in) {  // bottom, right, top, left
    LogicalRect r;
    r.bottom = in.i16();
    r.right = in.i16();
    r.top = in.i16();
    r.left = in.i16();
    return r;
}

// Points in single-point records are stored y first. The result is returned as x, y.
LogicalPoint readPointReversed(ByteReader& in) {  // y, x
    const double y = in.i16();
    const double x = in.i16();
    return {x, y};
}

// Point lists are stored x first, 4 bytes a point, unlike single points. The count is checked
// before the vector is allocated, so a count of 65535 in a short record fails the record instead
// of allocating. The u16 count times 4 cannot overflow.
std::vector<LogicalPoint> readPoints(ByteReader& in, std::size_t count) {
    if (count > kMaxMetafilePoints || count * 4 > in.remaining())
        in.fail("a point list leaves its record");
    std::vector<LogicalPoint> points(count);
    for (LogicalPoint& p : points) {
        p.x = in.i16();
        p.y = in.i16();
    }
    return points;
}

// Width and orientation are read and dropped only to keep the reader's position. The face is at
// most 32 bytes, or whatever the record has left, and it is cut at the first zero. It is decoded
// with the charset read just before it.
LogicalFont readFont(ByteReader& in) {
    LogicalFont font;
    font.height = in.i16();
    in.i16();  // width
    font.escapement = in.i16();
    in.i16();  // orientation
    font.weight = in.i16();
    font.italic = in.u8() != 0;
    font.underline = in.u8() != 0;
    font.strikeOut = in.u8() != 0;
    font.charset = in.u8();
    in.skip(4);  // precisions, quality, pitch and family
    const auto name = in.bytes(std::min<std::size_t>(32, in.remaining()));
    std::size_t length = 0;
    while (length < name.size() && name[length] != 0) ++length;
    font.face = textFromCharset(name.first(length), font.charset);
    return font;
}

// Plays a bitmap record whose source is a packed bitmap at the reader's position.
void playBitmap(MetafilePlayback& playback, ByteReader& in, std::uint32_t operation,
                const LogicalRect& destination, std::int32_t sourceX, std::int32_t sourceY,
                std::int32_t sourceWidth, std::int32_t sourceHeight) {
    // Only a plain source copy is drawn. Any other raster operation is counted as skipped and
    // leaves the bitmap unread.
    if (operation != kRopSourceCopy) {
        playback.countSkipped();
        return;
    }
    // The rest of the record is the packed bitmap. readDibHeader gives infoSize, which splits it
    // into the info part and the pixel bits passed to decodeDib.
    const auto packed = in.bytes(in.remaining());
    ByteReader headerReader(packed, &ImageError::invalidMetafile);
    const DibHeader header = readDibHeader(headerReader);
    bool bottomUp = false;
    const auto bitmap = decodeDib(packed.first(header.infoSize), packed.subspan(header.infoSize),
                                  &ImageError::invalidMetafile, &bottomUp);
    // Source rectangles of bottom-up bitmaps count their rows from the bottom.
    const std::int32_t top = bottomUp ? bitmap.height - sourceY - sourceHeight : sourceY;
    playback.image(destination, bitmap,
                   canvas::Rect::fromSize(sourceX, top, sourceWidth, sourceHeight));
}

// Decodes one record's parameters in stored order and calls the matching MetafilePlayback method.
// Any read past the parameters throws ImageError, which playWindowsRecords turns into a skipped
// record.
void playRecord(MetafilePlayback& playback, std::uint16_t function, ByteReader& in) {
    switch (function) {
    case kSetBkMode: playback.setBackgroundMode(in.u16()); break;
    case kSetMapMode: playback.setMapMode(in.u16()); break;
    case kSetPolyFillMode: playback.setPolygonFillMode(in.u16()); break;
    case kSetTextAlign: playback.setTextAlign(in.u16()); break;
    case kSetBkColor: playback.setBackgroundColor(in.u32()); break;
    case kSetTextColor: playback.setTextColor(in.u32()); break;
    case kSaveDc: playback.saveState(); break;
    case kRestoreDc: playback.restoreState(in.i16()); break;
    case kSetWindowOrg: {
        const auto p = readPointReversed(in);
        playback.setWindowOrigin(p.x, p.y);
        break;
    }
    case kSetWindowExt: {
        const auto p = readPointReversed(in);
        playback.setWindowExtent(p.x, p.y);
        break;
    }
    case kSetViewportOrg: {
        const auto p = readPointReversed(in);
        playback.setViewportOrigin(p.x, p.y);
        break;
    }
    case kSetViewportExt: {
        const auto p = readPointReversed(in);
        playback.setViewportExtent(p.x, p.y);
        break;
    }
    case kOffsetWindowOrg: {
        const auto p = readPointReversed(in);
        playback.offsetWindowOrigin(p.x, p.y);
        break;
    }
    case kOffsetViewportOrg: {
        const auto p = readPointReversed(in);
        playback.offsetViewportOrigin(p.x, p.y);
        break;
    }
    case kScaleWindowExt:
    case kScaleViewportExt: {
        // Stored last to first: y denominator, y numerator, x denominator, x numerator. The calls
        // pass them as numerator and denominator per axis.
        const double yDenom = in.i16(), yNum = in.i16(), xDenom = in.i16(), xNum = in.i16();
        if (function == kScaleWindowExt) playback.scaleWindowExtent(xNum, xDenom, yNum, yDenom);
        else playback.scaleViewportExtent(xNum, xDenom, yNum, yDenom);
        break;
    }
    case kIntersectClipRect: playback.intersectClip(readRectReversed(in)); break;
    case kExcludeClipRect: playback.excludeClip(readRectReversed(in)); break;

    case kCreatePenIndirect: {
        LogicalPen pen;
        pen.style = in.u16();
        pen.width = in.i16();
        in.i16();  // the y part of the width is not used
        pen.color = in.u32();
        // A width of 0 or 1, or a negative width, makes the pen cosmetic.
        pen.cosmetic = pen.width <= 1;
        playback.addObject(pen);
        break;
    }
    case kCreateBrushIndirect: {
        LogicalBrush brush;
        brush.style = in.u16();
        brush.color = in.u32();
        playback.addObject(brush);
        break;
    }
    case kCreateFontIndirect: playback.addObject(readFont(in)); break;
    case kCreatePalette:
    case kCreatePatternBrush:
    case kDibCreatePatternBrush:
    case kCreateRegion:
        // They take a slot of the table, so later objects get the slots their creator meant.
        playback.addObject(PlaceholderObject{});
        playback.countSkipped();
        break;
    case kSelectObject: playback.selectObject(in.u16()); break;
    case kDeleteObject: playback.deleteObject(in.u16()); break;

    case kMoveTo: playback.moveTo(readPointReversed(in)); break;
    case kLineTo: playback.lineTo(readPointReversed(in)); break;
    case kRectangle: playback.rectangle(readRectReversed(in)); break;
    case kEllipse: playback.ellipse(readRectReversed(in)); break;
    case kRoundRect: {
        // The corner height is stored before the width, and both come ahead of the reversed
        // rectangle.
        const double height = in.i16(), width = in.i16();
        playback.roundRect(readRectReversed(in), width, height);
        break;
    }
    case kArc:
    case kPie: {
        // The end point is stored before the start point, and both precede the bounding rectangle.
        // The same layout serves kArc and kPie, told apart by the last argument.
        const LogicalPoint end = readPointReversed(in);
        const LogicalPoint start = readPointReversed(in);
        playback.arc(readRectReversed(in), start, end, function == kPie);
        break;
    }
    case kPolygon:
    case kPolyline: {
        // A 16-bit point count is followed by the x, y pairs.
        const std::size_t count = in.u16();
        const auto points = readPoints(in, count);
        if (function == kPolygon) playback.polygon(points);
        else playback.polyline(points);
        break;
    }
    case kPolyPolygon: {
        // Checks that the table of per-polygon counts fits before it is allocated. Each polygon's
        // points are then bounded again by readPoints.
        const std::size_t polygons = in.u16();
        if (polygons > kMaxMetafilePolygons || polygons * 2 > in.remaining())
            in.fail("too many polygons");
        std::vector<std::size_t> counts(polygons);
        for (std::size_t& count : counts) count = in.u16();
        for (std::size_t count : counts) playback.polygon(readPoints(in, count));
        break;
    }
    case kTextOut: {
        // The length is read signed and cast back to 16 bits, so a negative value becomes a large
        // length that in.bytes rejects. The string is padded to an even byte count before the
        // reversed origin.
        const std::size_t length = static_cast<std::uint16_t>(in.i16());
        const auto bytes = in.bytes(length);
        if (length % 2) in.skip(1);
        const LogicalPoint origin = readPointReversed(in);
        playback.text(origin, textFromCharset(bytes, playback.font().charset), {}, 0, nullptr);
        break;
    }
    case kExtTextOut: {
        // Here the origin comes first. The optional rectangle is stored left, top, right, bottom
        // (not reversed) and is present only when the options ask for opaque or clipped text.
        const LogicalPoint origin = readPointReversed(in);
        const std::size_t length = static_cast<std::uint16_t>(in.i16());
        const std::uint16_t options = in.u16();
        LogicalRect rect;
        const bool hasRect = (options & (kTextOptionOpaque | kTextOptionClipped)) != 0;
        if (hasRect) {
            rect.left = in.i16();
            rect.top = in.i16();
            rect.right = in.i16();
            rect.bottom = in.i16();
        }
        const auto bytes = in.bytes(length);
        // The pad byte is skipped only when something follows, so a record ending right after an
        // odd-length string still plays.
        if (length % 2 && in.remaining() > 0) in.skip(1);
        std::vector<double> advances;
        // Advances are taken only when all of them fit, for example 10 bytes for a 5-character
        // string. Otherwise the list stays empty.
        if (in.remaining() >= length * 2) {
            for (std::size_t i = 0; i < length; ++i) advances.push_back(in.i16());
        }
        playback.text(origin, textFromCharset(bytes, playback.font().charset), advances, options,
                      hasRect ? &rect : nullptr);
        break;
    }
    case kPatBlt: {
        const std::uint32_t operation = in.u32();
        // The destination is built as x, y to x + width, y + height. If the playback cannot
        // express the operation as a fill, the record counts as skipped.
        const double height = in.i16(), width = in.i16(), y = in.i16(), x = in.i16();
        if (!playback.fillByRasterOperation({x, y, x + width, y + height}, operation))
            playback.countSkipped();
        break;
    }
    case kStretchDib: {
        const std::uint32_t operation = in.u32();
        in.u16();  // colour usage: palette indexes are not kept, RGB is assumed
        const std::int32_t sourceHeight = in.i16(), sourceWidth = in.i16();
        const std::int32_t sourceY = in.i16(), sourceX = in.i16();
        const double height = in.i16(), width = in.i16(), y = in.i16(), x = in.i16();
        playBitmap(playback, in, operation, {x, y, x + width, y + height}, sourceX, sourceY,
                   sourceWidth, sourceHeight);
        break;
    }
    case kDibStretchBlt:
    case kDibBitBlt: {
        // A record of exactly (function >> 8) parameter words has no bitmap: it has a reserved
        // word instead and fills with the brush.
        const bool withoutBitmap = in.size() == std::size_t(function >> 8) * 2;
        const std::uint32_t operation = in.u32();
        const bool stretch = function == kDibStretchBlt;
        if (withoutBitmap) {
            in.skip(stretch ? 10 : 6);  // source size and position, reserved word
            const double height = in.i16(), width = in.i16(), y = in.i16(), x = in.i16();
            if (!playback.fillByRasterOperation({x, y, x + width, y + height}, operation))
                playback.countSkipped();
            break;
        }
        std::int32_t sourceHeight = 0, sourceWidth = 0;
        if (stretch) {
            sourceHeight = in.i16();
            sourceWidth = in.i16();
        }
        const std::int32_t sourceY = in.i16(), sourceX = in.i16();
        const double height = in.i16(), width = in.i16(), y = in.i16(), x = in.i16();
        if (!stretch) {
            // A non-stretching blit copies a source area the same size as its destination.
            sourceWidth = static_cast<std::int32_t>(width);
            sourceHeight = static_cast<std::int32_t>(height);
        }
        playBitmap(playback, in, operation, {x, y, x + width, y + height}, sourceX, sourceY,
                   sourceWidth, sourceHeight);
        break;
    }
    default: playback.countSkipped(); break;
    }
}

}  // namespace

// Each record starts with a 32-bit size in 16-bit words and a 16-bit function code. The loop stops
// on kEof, on damaged framing, once fewer than 6 bytes remain, or after kMaxMetafileRecords
// records.
void playWindowsRecords(MetafilePlayback& playback, std::span<const std::uint8_t> records) {
    ByteReader reader(records, &ImageError::invalidMetafile);
    for (std::size_t played = 0; played < kMaxMetafileRecords && reader.remaining() >= 6;
         ++played) {
        // The size is doubled in 64 bits so that a huge word count cannot wrap. For example, 5
        // words are 10 bytes, leaving 4 parameter bytes.
        const std::uint64_t sizeInBytes = std::uint64_t(reader.u32()) * 2;
        const std::uint16_t function = reader.u16();
        if (function == kEof) return;
        if (sizeInBytes < 6 || sizeInBytes - 6 > reader.remaining()) return;  // damaged framing
        // Each record gets its own reader over just its parameters, so a bad read stops at the
        // record's end and never consumes the next record.
        ByteReader parameters(reader.bytes(static_cast<std::size_t>(sizeInBytes - 6)),
                              &ImageError::invalidMetafile);
        // The outer reader is already past this record, so a record that fails is counted as
        // skipped and play goes on with the next one.
        try {
            playRecord(playback, function, parameters);
        } catch (const ImageError&) {
            playback.countSkipped();  // parameters shorter than the function needs
        }
    }
}

}  // namespace orvane::image::detail
