// Metafile.h: a recorded drawing (our metafile): replayed at any scale, stored as bytes, and
// searched for its texts.
//
// A Metafile is the list of canvas calls a RecordingCanvas received, each with the drawing
// state it used, in drawing order, and the size of the frame it was drawn in. It is immutable;
// copies share their records. Text records keep the advances measured when they were drawn, so
// replaying never re-measures: at another scale the positions, advances, pen widths and font
// heights are scaled and every line of text keeps its breaks.
//
// Stored form (toBytes/fromBytes): the signature "ORVMETA", a version byte, the frame, the
// record count, then each record as a kind byte, a 32-bit length and that many bytes. All
// integers little-endian. Reading checks every length, count and value against the bytes that
// are really there and against the limits below, so a damaged or hostile byte string gives a
// MetafileError, never a crash or a huge allocation.
//
// Not here: recording (RecordingCanvas.h); Windows metafiles (platform/image).
#pragma once

#include "platform/canvas/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvane::canvas {

class MetafileError : public CanvasError {
public:
    using CanvasError::CanvasError;
};

// Maps recorded coordinates onto the target: x' = round(x x scaleX) + offsetX, and likewise
// for y (halves rounded to the even neighbour). Rectangles map each edge; corner sizes scale by
// their factor; pen widths scale by the mean of |scaleX| and |scaleY|. Text scales along its
// own direction: horizontal text places its characters by scaleX (each character's recorded
// offset from the origin is scaled and rounded, so the text keeps its layout) and its font's
// pixel height scales by |scaleY|; text written at 90 or 270 degrees takes |scaleY| along and
// |scaleX| across, and slanted text the stretch of its direction and of the one across it.
struct PlayTransform {
    double scaleX = 1.0;
    double scaleY = 1.0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;

    Point map(Point p) const;
    Rect map(const Rect& r) const;
};

// A text output found in a recording.
struct MetafileText {
    std::size_t recordIndex = 0;  // position among all records, counting from 0
    std::string text;             // UTF-8, as it was written
    Rect bounds;                  // the cells the text covers (rotated text: their bounding box),
                                  // limited to its clip rectangle; in recorded coordinates
    friend bool operator==(const MetafileText&, const MetafileText&) = default;
};

struct MetafileRecordList;  // the records; internal (Metafile_p.h)

class Metafile {
public:
    // Limits of a recording and of its stored form.
    static constexpr std::size_t kMaxRecords = 4'000'000;
    static constexpr std::size_t kMaxPointsPerRecord = 1'000'000;
    static constexpr std::size_t kMaxTextBytes = 1'000'000;  // of one text record
    static constexpr std::size_t kMaxRectsPerClip = 100'000;

    Metafile();  // empty, with an empty frame
    explicit Metafile(std::shared_ptr<const MetafileRecordList> records);

    Size frameSize() const;
    std::size_t recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }

    // Draws the recording on `target`. The target's state and clip are kept and given back
    // afterwards; recorded clips are mapped and intersected with the target's clip.
    void play(Canvas& target, const PlayTransform& transform = {}) const;
    // Draws the recording stretched so that its frame fills `target` (an empty frame draws
    // at scale 1 from the target's corner).
    void playInto(Canvas& target, const Rect& targetRect) const;

    // The text outputs in drawing order.
    std::vector<MetafileText> texts() const;

    std::vector<std::uint8_t> toBytes() const;
    // Throws MetafileError for anything that is not a complete stored form of this version.
    static Metafile fromBytes(std::span<const std::uint8_t> bytes);

    friend bool operator==(const Metafile& a, const Metafile& b);

private:
    std::shared_ptr<const MetafileRecordList> records_;
};

}  // namespace orvane::canvas
