// WindowsMetafile.h: Windows metafiles (WMF, placeable WMF and EMF) kept as their bytes, with
// their frame size, and drawn onto a Canvas as far as their records can be played.
//
// Loading reads and checks the header only; the bytes are kept exactly as they were, so a
// picture saves what it loaded. Playing maps the metafile's frame onto a target rectangle and
// draws the common records: window and viewport mapping, pens, brushes and fonts, lines,
// rectangles, rounded rectangles, ellipses, arcs and pies, polygons and polylines, text, and
// device-independent bitmaps. Records it cannot play are skipped; a metafile of which nothing
// at all could be drawn shows a framed placeholder instead. Records, object tables and point
// lists are bounded (ImageLimits.h), so hostile files cannot crash or stall the player.
//
// Not here: our own recorded metafiles (platform/canvas/Metafile.h), rasterising.
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::image {

enum class MetafileFormat : std::uint8_t {
    Windows,    // a plain 16-bit metafile (no size of its own: taken from its window extent)
    Placeable,  // a 16-bit metafile after a placeable header (bounding box and units per inch)
    Enhanced,   // a 32-bit enhanced metafile
};

// What one play did: records drawn, records skipped because the player cannot draw them.
struct MetafilePlayResult {
    std::size_t drawnRecords = 0;
    std::size_t skippedRecords = 0;
    bool placeholderDrawn = false;
};

class WindowsMetafile {
public:
    // Keeps `bytes` after checking the header. Throws ImageError ("Metafile is not valid") when
    // they are not a metafile, the header is damaged, or the frame is empty or absurd.
    static WindowsMetafile fromBytes(std::vector<std::uint8_t> bytes);
    // True when the bytes start like one of the three formats (header not checked further).
    static bool startsLikeMetafile(std::span<const std::uint8_t> bytes) noexcept;

    MetafileFormat format() const noexcept { return format_; }
    const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }

    // The frame in the metafile's own units: for 16-bit metafiles logical units (the bounding
    // box, or the window), for enhanced metafiles the pixels of the device it was made on.
    const canvas::Rect& frame() const noexcept { return frame_; }
    canvas::Size logicalSize() const noexcept { return {frame_.width(), frame_.height()}; }
    // The frame's physical size, in hundredths of a millimetre.
    canvas::Size physicalSize() const noexcept { return physicalSize_; }
    // The natural size in pixels of 96 dpi screens (the physical size converted).
    canvas::Size pixelSize() const noexcept;

    // Draws the metafile with its frame stretched into `target` (crossed edges mirror it). The
    // canvas's drawing state is the same afterwards as before; drawing is clipped to `target`.
    MetafilePlayResult play(canvas::Canvas& canvas, const canvas::Rect& target) const;

private:
    WindowsMetafile() = default;

    MetafileFormat format_ = MetafileFormat::Windows;
    std::vector<std::uint8_t> bytes_;
    canvas::Rect frame_;
    canvas::Size physicalSize_;
    std::size_t recordsOffset_ = 0;  // where the records start
    std::size_t objectCount_ = 0;    // handle table size the header asks for
    // The frame unrounded (enhanced metafiles: reference device pixels), and for enhanced
    // metafiles the reference device's pixels per hundredth of a millimetre.
    double frameLeft_ = 0, frameTop_ = 0, frameRight_ = 0, frameBottom_ = 0;
    double devicePerHimetricX_ = 0;
    double devicePerHimetricY_ = 0;
};

}  // namespace orvane::image
