// MetafilePlayback_p.h: the device context the metafile players draw through: coordinate
// mapping, the object table, the selected pen, brush and font, text settings, the saved-state
// stack, and the drawing calls that turn GDI-style requests into Canvas calls.
//
// The 16-bit and 32-bit players (WmfPlayer.cpp, EmfPlayer.cpp) only decode records and call
// in here, so both draw alike. Coordinates go logical -> world (enhanced metafiles, scale and
// offset only) -> page -> reference units of the metafile's frame -> target pixels.
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/image/WindowsMetafile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace orvane::image::detail {

struct LogicalPen {
    std::uint32_t style = 0;  // PS_* (low 4 bits), PS_GEOMETRIC 0x00010000
    double width = 0;         // logical units; cosmetic pens are 1 pixel whatever it says
    std::uint32_t color = 0;
    bool cosmetic = false;
};

struct LogicalBrush {
    std::uint32_t style = 0;  // BS_*
    std::uint32_t color = 0xFFFFFF;
};

struct LogicalFont {
    double height = 0;  // logical units; < 0 character height, > 0 cell height, 0 default
    std::int32_t escapement = 0;
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 1;
    std::string face = "Arial";  // UTF-8
};

// Palettes, regions and pattern brushes take a slot of the table but draw nothing of their own.
struct PlaceholderObject {};

using GdiObject = std::variant<LogicalPen, LogicalBrush, LogicalFont, PlaceholderObject>;

// Text alignment bits.
inline constexpr std::uint32_t kTextAlignUpdateCurrentPosition = 1;
inline constexpr std::uint32_t kTextAlignRight = 2;
inline constexpr std::uint32_t kTextAlignCenter = 6;
inline constexpr std::uint32_t kTextAlignBottom = 8;
inline constexpr std::uint32_t kTextAlignBaseline = 24;
// ExtTextOut options.
inline constexpr std::uint32_t kTextOptionOpaque = 2;
inline constexpr std::uint32_t kTextOptionClipped = 4;

// Raster operations the bitmap records can play.
inline constexpr std::uint32_t kRopSourceCopy = 0x00CC0020;
inline constexpr std::uint32_t kRopPatternCopy = 0x00F00021;
inline constexpr std::uint32_t kRopBlackness = 0x00000042;
inline constexpr std::uint32_t kRopWhiteness = 0x00FF0062;

struct LogicalPoint {
    double x = 0;
    double y = 0;
};

struct LogicalRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class MetafilePlayback {
public:
    // `frame` in reference units (16-bit metafiles: logical units of the frame; enhanced:
    // pixels of the reference device, whose size in hundredths of a millimetre per pixel is
    // given for the fixed mapping modes).
    MetafilePlayback(canvas::Canvas& canvas, const canvas::Rect& target, LogicalRect frame,
                     bool enhanced, double devicePerHimetricX, double devicePerHimetricY,
                     std::size_t objectTableSize);
    ~MetafilePlayback();
    MetafilePlayback(const MetafilePlayback&) = delete;
    MetafilePlayback& operator=(const MetafilePlayback&) = delete;

    // --- Mapping -------------------------------------------------------------------------
    void setMapMode(std::uint32_t mode);
    void setWindowOrigin(double x, double y);
    void setWindowExtent(double width, double height);
    void setViewportOrigin(double x, double y);
    void setViewportExtent(double width, double height);
    void offsetWindowOrigin(double dx, double dy);
    void offsetViewportOrigin(double dx, double dy);
    void scaleWindowExtent(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExtent(double xNum, double xDenom, double yNum, double yDenom);
    // World transforms keep their scale and offset parts; rotation and shear are dropped.
    void setWorldTransform(double m11, double m12, double m21, double m22, double dx, double dy);
    void modifyWorldTransform(double m11, double m12, double m21, double m22, double dx, double dy,
                              std::uint32_t mode);

    // --- Objects -------------------------------------------------------------------------
    // 16-bit metafiles: the object takes the lowest free slot (false when the table is full).
    bool addObject(GdiObject object);
    // Enhanced metafiles: the object takes slot `index` (false when out of range).
    bool putObject(std::uint32_t index, GdiObject object);
    // False when the slot is empty or out of range.
    bool selectObject(std::uint32_t index);
    bool selectStockObject(std::uint32_t stockIndex);
    void deleteObject(std::uint32_t index);

    // --- Settings ------------------------------------------------------------------------
    void setTextColor(std::uint32_t color) { dc_.textColor = color & 0xFFFFFF; }
    void setBackgroundColor(std::uint32_t color) { dc_.backgroundColor = color & 0xFFFFFF; }
    void setBackgroundMode(std::uint32_t mode) { dc_.backgroundMode = mode; }
    void setTextAlign(std::uint32_t align) { dc_.textAlign = align; }
    void setPolygonFillMode(std::uint32_t mode) { dc_.polygonFillMode = mode; }
    void saveState();
    // `which` < 0: that many states back; > 0: the state of that number (1 = first saved).
    void restoreState(std::int32_t which);
    void intersectClip(const LogicalRect& rect);
    void excludeClip(const LogicalRect& rect);

    // --- Drawing (each counts as a drawn record) -----------------------------------------
    void moveTo(LogicalPoint p) { dc_.position = p; }
    LogicalPoint position() const { return dc_.position; }
    void lineTo(LogicalPoint p);
    void rectangle(const LogicalRect& rect);
    void roundRect(const LogicalRect& rect, double cornerWidth, double cornerHeight);
    void ellipse(const LogicalRect& rect);
    void arc(const LogicalRect& rect, LogicalPoint start, LogicalPoint end, bool pie);
    void polygon(std::span<const LogicalPoint> points);
    void polyline(std::span<const LogicalPoint> points);
    // Text at `origin` (or the current position, by the alignment), with logical advances when
    // given; `rect` for the opaque and clipped options.
    void text(LogicalPoint origin, const std::string& utf8, std::span<const double> advances,
              std::uint32_t options, const LogicalRect* rect);
    // A bitmap stretched into the logical rectangle (x, y, width, height); `source` in bitmap
    // pixels, from the top-left of the image.
    void image(const LogicalRect& destination, const canvas::RasterImage& bitmap,
               const canvas::Rect& source);
    // A raster operation without a source: pattern copy (the brush), blackness, whiteness.
    // False for other operations.
    bool fillByRasterOperation(const LogicalRect& destination, std::uint32_t operation);

    const LogicalFont& font() const { return dc_.font; }

    void countSkipped() { ++result_.skippedRecords; }
    // Draws the placeholder when nothing was drawn, and gives the result.
    MetafilePlayResult finish();

private:
    struct DeviceContext {
        LogicalPen pen{0, 0, 0, true};
        LogicalBrush brush{0, 0xFFFFFF};
        LogicalFont font;
        std::uint32_t textColor = 0;
        std::uint32_t backgroundColor = 0xFFFFFF;
        std::uint32_t backgroundMode = 2;  // OPAQUE
        std::uint32_t textAlign = 0;
        std::uint32_t polygonFillMode = 1;  // ALTERNATE
        std::uint32_t mapMode = 1;          // MM_TEXT
        LogicalPoint windowOrigin{0, 0}, windowExtent{1, 1};
        LogicalPoint viewportOrigin{0, 0}, viewportExtent{1, 1};
        double worldScaleX = 1, worldScaleY = 1, worldOffsetX = 0, worldOffsetY = 0;
        LogicalPoint position;
    };

    void updateMapping();
    canvas::Point toDevice(LogicalPoint p) const;
    canvas::Rect toDeviceRect(const LogicalRect& rect) const;
    std::int32_t toDeviceLength(double length, bool vertical) const;
    void applyTools();
    void applyFont();
    std::vector<canvas::Point> toDevicePoints(std::span<const LogicalPoint> points) const;
    void drawn() { ++result_.drawnRecords; }

    canvas::Canvas& canvas_;
    canvas::Rect target_;
    LogicalRect frame_;
    bool enhanced_;
    double devicePerHimetricX_, devicePerHimetricY_;
    DeviceContext dc_;
    std::vector<DeviceContext> savedStates_;
    std::vector<std::optional<GdiObject>> objects_;
    bool growableTable_;
    MetafilePlayResult result_;
    // Logical -> target pixels: device = logical × scale + offset, per axis.
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
};

// The record loops. Both stop at the end record, at the end of the data, or after
// kMaxMetafileRecords records; a damaged record ends the play (what was drawn stays).
void playWindowsRecords(MetafilePlayback& playback, std::span<const std::uint8_t> records);
void playEnhancedRecords(MetafilePlayback& playback, std::span<const std::uint8_t> records);

// Text of 16-bit records (bytes of the font's character set) and of enhanced ones (UTF-16LE),
// as UTF-8.
std::string textFromCharset(std::span<const std::uint8_t> bytes, std::uint8_t charset);
std::string textFromUtf16(std::span<const std::uint8_t> littleEndianUnits);

}  // namespace orvane::image::detail
