// MetafileFormat.cpp: the stored form of a Metafile, written and read back.
//
// Layout (little-endian):
//   "ORVMETA", version byte (1), frame width and height (i32), record count (u32);
//   each record: kind byte (RecordKind), payload length (u32), payload.
// Payloads: pen = colour u32, width i32, style u8; brush = colour u32, style u8; font = name
// (u32 length + UTF-8), height i32, size i32, style u16, colour u32, charset u8, angle i32;
// modes = u8; clip = u8 present, then u32 count and that many rectangles; line = 2 points;
// polyline/polygon = u32 count and points; rectangle kinds = rectangle; round rectangle =
// rectangle, 2 x i32; arc/pie = rectangle, 2 points; image = target and source rectangles,
// width and height i32, dpi x and y f64, width x height u32 pixels; text = origin, text
// (u32 length + UTF-8), u32 advance count and i32 advances, u8 clip present [+ rectangle],
// u8 right-to-left, cell height i32. Points are 2 x i32, rectangles 4 x i32.
//
// The reader trusts nothing: every count is checked against the bytes left before anything is
// allocated, every value against its range, and a record must use exactly its length.
#include "platform/canvas/Metafile_p.h"

#include "platform/canvas/Rounding_p.h"
#include "platform/text/Utf8.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace orvane::canvas {
namespace {

// Written byte by byte with no terminating zero, so a file starts with exactly these seven
// characters. The reader compares the same seven bytes and then steps over them.
constexpr std::string_view kSignature = "ORVMETA";
// The reader rejects any other version byte outright, so files with a different layout cannot be
// read as this one.
constexpr std::uint8_t kVersion = 1;
// Upper bound passed to ByteReader::string for a font name; a longer stored name makes the whole
// file fail to load.
constexpr std::size_t kMaxFontNameBytes = 1024;
// Even an empty payload costs this much, so the header's record count times five must fit in the
// bytes left. A count of 1000 needs at least 5000 bytes after the header.
constexpr std::size_t kMinRecordBytes = 5;  // kind byte and length

// Collects the stored form in a growing byte vector, least significant byte first. Each record's
// length slot is first written as zero and patched once its payload is known.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    // The conversion to uint32 keeps the two's-complement bit pattern, so -1 is stored as FF FF FF
    // FF.
    void i32(std::int32_t v) { little(std::uint32_t(v), 4); }
    // The IEEE bits are stored unchanged, so NaN and infinity are written too. The reader rejects
    // them for picture resolutions.
    void f64(double v) { little(std::bit_cast<std::uint64_t>(v), 8); }
    // A u32 byte count followed by the bytes as they are, with no terminator. ByteReader::string
    // reads it back the same way.
    void string(std::string_view s) {
        u32(std::uint32_t(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    void point(Point p) {
        i32(p.x);
        i32(p.y);
    }
    void rect(const Rect& r) {
        i32(r.left);
        i32(r.top);
        i32(r.right);
        i32(r.bottom);
    }
    std::size_t size() const { return bytes_.size(); }
    // Overwrites four bytes already written, least significant first. `at` must be the start of an
    // earlier u32 slot.
    void patchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    // Hands the buffer to the caller by move; call it once, after everything is written.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    // Emits `count` bytes from lowest to highest. For example, 0x12345678 with count 4 pushes 78
    // 56 34 12.
    void little(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(std::uint8_t(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

// Every damage found while reading goes through here, so callers get one MetafileError with a
// common prefix. A wrong signature or version throws its own message instead.
[[noreturn]] void fail(const std::string& what) {
    throw MetafileError("damaged metafile: " + what);
}

// Reads from a span it does not own, with a position that only moves forward. Each fixed-size read
// first calls need, so running off the end throws instead of touching memory past the span.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Cannot underflow, because the position only advances after need or count has confirmed the
    // bytes exist.
    std::size_t remaining() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }

    std::uint8_t u8() { return std::uint8_t(little(1)); }
    std::uint16_t u16() { return std::uint16_t(little(2)); }
    std::uint32_t u32() { return std::uint32_t(little(4)); }
    // Reinterprets the four bytes as two's complement, so FF FF FF FF reads as -1.
    std::int32_t i32() { return std::int32_t(std::uint32_t(little(4))); }
    double f64() { return std::bit_cast<double>(little(8)); }
    // Every point, rectangle corner and round-rectangle corner size passes through here, limited
    // to plus or minus kCoordinateLimit inclusive.
    std::int32_t coordinate() {
        std::int32_t v = i32();
        if (v > kCoordinateLimit || v < -kCoordinateLimit) fail("coordinate out of range");
        return v;
    }
    Point point() {
        Point p;
        p.x = coordinate();
        p.y = coordinate();
        return p;
    }
    Rect rect() {
        Rect r;
        r.left = coordinate();
        r.top = coordinate();
        r.right = coordinate();
        r.bottom = coordinate();
        return r;
    }
    // A count of items of `itemBytes` each that must all be present and within `limit`.
    std::size_t count(std::size_t itemBytes, std::size_t limit, const char* what) {
        // The product is taken in 64 bits, so a count near 2^32 cannot wrap. For example, 10
        // points of 8 bytes need 80 bytes left. This check is against the whole input, not the
        // record's length; items that spill into the next record are caught afterwards by the
        // length check in readMetafileBytes.
        std::uint32_t n = u32();
        if (n > limit) fail(std::string("too many ") + what);
        if (std::uint64_t(n) * itemBytes > remaining())
            fail(std::string("fewer ") + what + " than counted");
        return n;
    }
    // Counting items of one byte guarantees `length` bytes are present before the string is built
    // from them. The bytes are copied as they are.
    std::string string(std::size_t limit, const char* what) {
        std::size_t length = count(1, limit, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return s;
    }
    // The caller has already bounded n by the picture limits and the bytes left. need confirms all
    // 4n bytes again before the vector is allocated.
    std::vector<std::uint32_t> pixels(std::size_t n) {
        need(n * 4);
        std::vector<std::uint32_t> result(n);
        for (std::size_t i = 0; i < n; ++i) result[i] = u32();
        return result;
    }

private:
    // The single bounds check behind every fixed-size read.
    void need(std::size_t n) {
        if (n > remaining()) fail("it ends in the middle of a record");
    }
    // Builds the value from `count` bytes, lowest first, then moves past them.
    std::uint64_t little(int count) {
        need(std::size_t(count));
        std::uint64_t v = 0;
        for (int i = 0; i < count; ++i)
            v |= std::uint64_t(bytes_[position_ + std::size_t(i)]) << (8 * i);
        position_ += std::size_t(count);
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// --- Writing ---------------------------------------------------------------------------------

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Maps each variant alternative to its kind byte. Points, rectangle and arc records cover several
// kinds, so they carry their own kind and it is written as stored.
RecordKind kindOf(const MetafileRecord& record) {
    return std::visit(Overloaded{
                          [](const PenRecord&) { return RecordKind::Pen; },
                          [](const BrushRecord&) { return RecordKind::Brush; },
                          [](const FontRecord&) { return RecordKind::Font; },
                          [](const BackgroundModeRecord&) { return RecordKind::BackgroundMode; },
                          [](const PolygonFillModeRecord&) { return RecordKind::PolygonFillMode; },
                          [](const ClipRecord&) { return RecordKind::Clip; },
                          [](const LineRecord&) { return RecordKind::Line; },
                          [](const PointsRecord& r) { return r.kind; },
                          [](const RectRecord& r) { return r.kind; },
                          [](const RoundRectRecord&) { return RecordKind::RoundRect; },
                          [](const ArcRecord& r) { return r.kind; },
                          [](const ImageRecord&) { return RecordKind::Image; },
                          [](const TextRecord&) { return RecordKind::Text; },
                      },
                      record);
}

// The field order here must match readRecord case for case. Nothing is range-checked on this side,
// so a value the reader rejects (a pen width above 65536, say) produces a file that fails to load.
void writePayload(ByteWriter& out, const MetafileRecord& record) {
    std::visit(Overloaded{
                   [&](const PenRecord& r) {
                       out.u32(r.pen.color);
                       out.i32(r.pen.width);
                       out.u8(std::uint8_t(r.pen.style));
                   },
                   [&](const BrushRecord& r) {
                       out.u32(r.brush.color);
                       out.u8(std::uint8_t(r.brush.style));
                   },
                   [&](const FontRecord& r) {
                       out.string(r.font.name);
                       out.i32(r.font.height);
                       out.i32(r.font.size);
                       out.u16(r.font.style);
                       out.u32(r.font.color);
                       out.u8(r.font.charset);
                       out.i32(r.font.angle);
                   },
                   [&](const BackgroundModeRecord& r) { out.u8(std::uint8_t(r.mode)); },
                   [&](const PolygonFillModeRecord& r) { out.u8(std::uint8_t(r.mode)); },
                   [&](const ClipRecord& r) {
                       // No clip is a single zero byte. A clip is a one, the rectangle count, then
                       // 16 bytes per rectangle.
                       out.u8(r.clip ? 1 : 0);
                       if (r.clip) {
                           out.u32(std::uint32_t(r.clip->rects().size()));
                           for (const Rect& rect : r.clip->rects()) out.rect(rect);
                       }
                   },
                   [&](const LineRecord& r) {
                       out.point(r.from);
                       out.point(r.to);
                   },
                   [&](const PointsRecord& r) {
                       // A u32 count, then 8 bytes per point.
                       out.u32(std::uint32_t(r.points.size()));
                       for (Point p : r.points) out.point(p);
                   },
                   [&](const RectRecord& r) { out.rect(r.rect); },
                   [&](const RoundRectRecord& r) {
                       out.rect(r.rect);
                       out.i32(r.cornerWidth);
                       out.i32(r.cornerHeight);
                   },
                   [&](const ArcRecord& r) {
                       out.rect(r.bounds);
                       out.point(r.start);
                       out.point(r.end);
                   },
                   [&](const ImageRecord& r) {
                       out.rect(r.target);
                       out.rect(r.source);
                       // No pixel count is stored; the reader takes width times height. The pixel
                       // vector must hold exactly that many entries, or the payload will not match
                       // what the reader consumes.
                       out.i32(r.image->width);
                       out.i32(r.image->height);
                       out.f64(r.image->dpiX);
                       out.f64(r.image->dpiY);
                       for (std::uint32_t pixel : r.image->pixels) out.u32(pixel);
                   },
                   [&](const TextRecord& r) {
                       // The advance count is written before the advances. The reader requires it
                       // to equal the number of code points in the text.
                       out.point(r.run.origin);
                       out.string(r.run.text);
                       out.u32(std::uint32_t(r.run.advances.size()));
                       for (std::int32_t advance : r.run.advances) out.i32(advance);
                       out.u8(r.run.clip ? 1 : 0);
                       if (r.run.clip) out.rect(*r.run.clip);
                       out.u8(r.run.options.rightToLeft ? 1 : 0);
                       out.i32(r.cellHeight);
                   },
               },
               record);
}

// --- Reading ---------------------------------------------------------------------------------

std::uint8_t enumByte(ByteReader& in, std::uint8_t low, std::uint8_t high, const char* what) {
    // Both bounds are inclusive; any byte outside them is reported as damage.
    std::uint8_t v = in.u8();
    if (v < low || v > high) fail(std::string("unknown ") + what);
    return v;
}

// Only 0 and 1 are accepted; any other byte fails rather than reading as true.
bool flagByte(ByteReader& in) { return enumByte(in, 0, 1, "flag") == 1; }

// Inclusive bounds, compared after the four bytes are taken as signed.
std::int32_t boundedInt(ByteReader& in, std::int32_t low, std::int32_t high, const char* what) {
    std::int32_t v = in.i32();
    if (v < low || v > high) fail(std::string(what) + " out of range");
    return v;
}

// Reads a payload in writePayload's field order. The caller has already checked the kind byte and
// the record length, and afterwards checks that exactly that length was consumed.
MetafileRecord readRecord(ByteReader& in, RecordKind kind) {
    switch (kind) {
    case RecordKind::Pen: {
        Pen pen;
        pen.color = in.u32();
        // A width of 0 to 65536 inclusive.
        pen.width = boundedInt(in, 0, 1 << 16, "pen width");
        pen.style = PenStyle(enumByte(in, 0, 5, "pen style"));
        return PenRecord{pen};
    }
    case RecordKind::Brush: {
        Brush brush;
        brush.color = in.u32();
        brush.style = BrushStyle(enumByte(in, 0, 1, "brush style"));
        return BrushRecord{brush};
    }
    case RecordKind::Font: {
        Font font;
        // A name of up to 1024 bytes, read as it is.
        font.name = in.string(kMaxFontNameBytes, "font name bytes");
        font.height = boundedInt(in, -(1 << 20), 1 << 20, "font height");
        font.size = boundedInt(in, -(1 << 20), 1 << 20, "font size");
        // Style, colour and charset accept any value of their width.
        font.style = in.u16();
        font.color = in.u32();
        font.charset = in.u8();
        font.angle = boundedInt(in, -(1 << 24), 1 << 24, "font angle");
        return FontRecord{font};
    }
    case RecordKind::BackgroundMode:
        return BackgroundModeRecord{BackgroundMode(enumByte(in, 1, 2, "background mode"))};
    case RecordKind::PolygonFillMode:
        return PolygonFillModeRecord{PolygonFillMode(enumByte(in, 1, 2, "polygon fill mode"))};
    case RecordKind::Clip: {
        // A zero flag means no clip at all, kept as nullopt, which is distinct from a clip of zero
        // rectangles.
        if (!flagByte(in)) return ClipRecord{std::nullopt};
        // Each rectangle takes 16 bytes and the count is capped by Metafile::kMaxRectsPerClip.
        std::size_t n = in.count(16, Metafile::kMaxRectsPerClip, "clip rectangles");
        std::vector<Rect> rects;
        rects.reserve(n);
        for (std::size_t i = 0; i < n; ++i) rects.push_back(in.rect());
        return ClipRecord{Region::fromRects(rects)};
    }
    case RecordKind::Line: {
        LineRecord r;
        r.from = in.point();
        r.to = in.point();
        return r;
    }
    case RecordKind::Polyline:
    case RecordKind::Polygon: {
        // Each point takes 8 bytes; the count is capped by Metafile::kMaxPointsPerRecord.
        std::size_t n = in.count(8, Metafile::kMaxPointsPerRecord, "points");
        PointsRecord r{kind, {}};
        r.points.reserve(n);
        for (std::size_t i = 0; i < n; ++i) r.points.push_back(in.point());
        return r;
    }
    case RecordKind::Rectangle:
    case RecordKind::Ellipse:
    case RecordKind::FillRect:
    // These four kinds share one layout, and the kind byte itself tells them apart.
    case RecordKind::InvertRect: return RectRecord{kind, in.rect()};
    case RecordKind::RoundRect: {
        RoundRectRecord r;
        r.rect = in.rect();
        // Corner sizes are checked as coordinates, not as sizes, so negative values within the
        // limit pass.
        r.cornerWidth = in.coordinate();
        r.cornerHeight = in.coordinate();
        return r;
    }
    case RecordKind::Arc:
    case RecordKind::Pie: {
        ArcRecord r;
        r.kind = kind;
        r.bounds = in.rect();
        r.start = in.point();
        r.end = in.point();
        return r;
    }
    case RecordKind::Image: {
        ImageRecord r;
        r.target = in.rect();
        r.source = in.rect();
        auto image = std::make_shared<RasterImage>();
        // Each side must be 1 to kMaxSide. The product is taken in 64 bits and checked against
        // kMaxPixels before any pixel memory is allocated.
        image->width = boundedInt(in, 1, RasterImage::kMaxSide, "picture width");
        image->height = boundedInt(in, 1, RasterImage::kMaxSide, "picture height");
        if (std::int64_t(image->width) * image->height > RasterImage::kMaxPixels)
            fail("picture too large");
        image->dpiX = in.f64();
        image->dpiY = in.f64();
        if (!std::isfinite(image->dpiX) || !std::isfinite(image->dpiY))
            fail("picture resolution is not a number");
        // n is at most kMaxPixels here, and its bytes are compared with what is left before
        // pixels() allocates.
        std::size_t n = std::size_t(image->width) * std::size_t(image->height);
        if (n * 4 > in.remaining()) fail("fewer picture pixels than its size");
        image->pixels = in.pixels(n);
        // The source must be non-empty and lie wholly inside the picture, because an intersection
        // equal to the source means containment. For a 100 x 50 picture, source {90, 0, 110, 10}
        // intersects to {90, 0, 100, 10}, which differs, so loading fails.
        Rect whole{0, 0, image->width, image->height};
        if (r.source.isEmpty() || r.source.intersected(whole) != r.source)
            fail("picture part outside the picture");
        r.image = std::move(image);
        return r;
    }
    case RecordKind::Text: {
        TextRecord r;
        r.run.origin = in.point();
        r.run.text = in.string(Metafile::kMaxTextBytes, "text bytes");
        // There is one advance per code point, not per byte. The text "héllo" has 6 bytes and 5
        // code points, so exactly 5 advances are required.
        std::size_t n = in.count(4, Metafile::kMaxTextBytes, "advances");
        if (n != text::codePointCount(r.run.text)) fail("advances do not match the text");
        r.run.advances.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            r.run.advances.push_back(boundedInt(in, -(1 << 20), 1 << 20, "advance"));
        // The clip rectangle is read only when its flag is 1.
        if (flagByte(in)) r.run.clip = in.rect();
        r.run.options.rightToLeft = flagByte(in);
        // The cell height is 0 to 1 << 20, and zero is allowed.
        r.cellHeight = boundedInt(in, 0, 1 << 20, "cell height");
        return r;
    }
    }
    // Reached only for a kind with no case above. readMetafileBytes filters kinds with knownKind
    // first.
    fail("unknown record kind " + std::to_string(int(kind)));
}

// Two ranges, 1 to 6 and 16 to 27, matching the gap in RecordKind. Bytes 7 to 15, 0 and above 27
// are rejected before any payload is read.
bool knownKind(std::uint8_t kind) {
    return (kind >= std::uint8_t(RecordKind::Pen) && kind <= std::uint8_t(RecordKind::Clip)) ||
           (kind >= std::uint8_t(RecordKind::Line) && kind <= std::uint8_t(RecordKind::Text));
}

}  // namespace

// Writes the header, then, for each record, its kind, a zero length slot and the payload, and
// finally patches the slot. A pen record takes 1 + 4 + 9 bytes, and its stored length is 9.
std::vector<std::uint8_t> writeMetafileBytes(const MetafileRecordList& list) {
    ByteWriter out;
    for (char c : kSignature) out.u8(std::uint8_t(c));
    out.u8(kVersion);
    out.i32(list.frame.width);
    out.i32(list.frame.height);
    out.u32(std::uint32_t(list.records.size()));
    for (const MetafileRecord& record : list.records) {
        out.u8(std::uint8_t(kindOf(record)));
        std::size_t lengthAt = out.size();
        out.u32(0);
        writePayload(out, record);
        // The length counts only the payload: everything after the four-byte slot itself.
        out.patchU32(lengthAt, std::uint32_t(out.size() - lengthAt - 4));
    }
    return out.take();
}

std::shared_ptr<const MetafileRecordList> readMetafileBytes(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    // The signature is compared before any reading, so unrelated input reports "not a metafile"
    // rather than damage.
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        throw MetafileError("not a metafile");
    // Steps over the signature bytes already compared above.
    for (std::size_t i = 0; i < kSignature.size(); ++i) in.u8();
    std::uint8_t version = in.u8();
    if (version != kVersion)
        throw MetafileError("metafile version " + std::to_string(version) + " is not supported");

    auto list = std::make_shared<MetafileRecordList>();
    // Frame sides may be zero but not negative.
    list->frame.width = boundedInt(in, 0, std::int32_t(kCoordinateLimit), "frame width");
    list->frame.height = boundedInt(in, 0, std::int32_t(kCoordinateLimit), "frame height");
    // The count is limited by Metafile::kMaxRecords and by five bytes per record, so reserve
    // cannot be asked for more than the input could hold.
    std::size_t count = in.count(kMinRecordBytes, Metafile::kMaxRecords, "records");
    list->records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t kind = in.u8();
        if (!knownKind(kind)) fail("unknown record kind " + std::to_string(kind));
        std::uint32_t length = in.u32();
        // The length must fit in what follows. `end` is then where the payload has to stop.
        if (length > in.remaining()) fail("a record is longer than what follows it");
        std::size_t end = in.position() + length;
        list->records.push_back(readRecord(in, RecordKind(kind)));
        // A payload that is shorter or longer than its stated length fails here, even when every
        // field was valid.
        if (in.position() != end) fail("a record's length does not match its contents");
    }
    // The input must end exactly after the last counted record.
    if (in.remaining() != 0) fail("bytes follow the last record");
    return list;
}

}  // namespace orvane::canvas
