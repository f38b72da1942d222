// Canvas.h: the drawing surface every part of the engine draws on.
//
// One interface for every target: the screen, a picture in memory, a printed sheet, a PDF page,
// an SVG picture and a recording (our metafile, Metafile.h). The engine draws report objects,
// barcodes, shapes and charts through it and never sees what lies behind. It keeps the drawing
// state (pen, brush, font, background mode, text spacing, polygon fill mode, pen position and
// clipping) and draws in integer device pixels: the pixel (x, y) is the square from (x, y) to
// (x + 1, y + 1), nothing is smoothed except the edges of glyphs (and, on a screen, pictures
// shown smaller than they are), and the same calls give the same pixels.
//
// Conventions of the calls, fixed so that drawings are exact:
// - Rectangles (Geometry.h) exclude their right and bottom edges. A figure with a 1-pixel pen
//   (rectangle, rounded rectangle, ellipse) has its outline on the outermost pixels of its
//   rectangle and is filled inside with the brush; a wider pen is centred on that outline.
// - A line covers both its end points.
// - Text is placed by the top-left corner of its first character cell (rotated text: that
//   corner before the turn, the text turning about it). Each character is placed by whole-pixel
//   advances (characterAdvances), to which the character extra and the justification spreading
//   already belong; text is drawn at exactly those advances, so a layout measured once stays as
//   it was wherever it is drawn. Texts are UTF-8; advances are one per code point.
// - A colour of kColorNone in the pen, brush or font draws nothing of that part.
// - Coordinates beyond +/-2^29 are brought back to that limit before anything is drawn.
// - Clipping limits every drawing call, text included. The clip is a region in device pixels;
//   none at all means the whole device.
//
// Obtaining one: QtCanvas.h (Qt paint devices: images, widgets, printers, PDF; a Qt header),
// RecordingCanvas.h (records a Metafile), MeasuringCanvas.h (the process's 96-dpi canvas for
// text layout), PdfDocument.h (a PDF file of pages drawn through a callback), PageFiles.h (one
// page as a PNG or SVG file).
//
// Not here: how a particular device paints (the backends), font lookup (Fonts.h).
#pragma once

#include "platform/canvas/Color.h"
#include "platform/canvas/DrawingTools.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/RasterImage.h"
#include "platform/canvas/Region.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::canvas {

// Errors of this layer: a file that cannot be written, a damaged recording (MetafileError).
class CanvasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a canvas draws on. The engine treats printer and metafile canvases differently (it
// draws every object on them and never skips those outside the visible area); PDF pages and
// SVG pictures are documents too, drawn whole.
enum class CanvasKind : std::uint8_t { Screen, Printer, Metafile, Image, Pdf, Svg };

// Options of one text output.
struct TextOptions {
    // Right-to-left reading order: the characters are arranged by the bidirectional rules of
    // a right-to-left paragraph inside the measured width of the text.
    bool rightToLeft = false;
};

// One text output as it reaches a backend: every advance is known.
struct TextRun {
    Point origin;                        // top-left corner of the first cell
    std::string text;                    // UTF-8
    std::vector<std::int32_t> advances;  // one per code point of `text`
    std::optional<Rect> clip;            // also clipped to this rectangle
    TextOptions options;
};

class Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // --- The device -------------------------------------------------------------------------
    virtual CanvasKind kind() const = 0;
    // Size of the drawable area in device pixels; drawing outside it is lost.
    virtual Size size() const = 0;
    // Device pixels per inch, used for fonts given in points (Font::height 0).
    virtual std::int32_t dpiX() const = 0;
    virtual std::int32_t dpiY() const = 0;

    // --- Drawing state ----------------------------------------------------------------------
    void setPen(const Pen& pen) { state_.pen = pen; }
    const Pen& pen() const { return state_.pen; }
    void setBrush(const Brush& brush) { state_.brush = brush; }
    const Brush& brush() const { return state_.brush; }
    void setFont(const Font& font) { state_.font = font; }
    const Font& font() const { return state_.font; }
    void setBackgroundMode(BackgroundMode mode) { state_.backgroundMode = mode; }
    BackgroundMode backgroundMode() const { return state_.backgroundMode; }
    void setPolygonFillMode(PolygonFillMode mode) { state_.polygonFillMode = mode; }
    PolygonFillMode polygonFillMode() const { return state_.polygonFillMode; }

    // Extra pixels added to the advance of every character of later texts (may be negative).
    void setCharacterExtra(std::int32_t pixels) { state_.characterExtra = pixels; }
    std::int32_t characterExtra() const { return state_.characterExtra; }
    // Spreads `extraPixels` over `breakCount` blanks (code 32 and 160): in each later text every
    // blank gets extraPixels / breakCount more pixels (truncated), and the first
    // |extraPixels mod breakCount| blanks one more (one less for negative amounts). A text with
    // fewer blanks gets less of the amount. A breakCount below 1 or (0, 0) ends the spreading.
    void setTextJustification(std::int32_t extraPixels, std::int32_t breakCount);
    std::int32_t justificationExtra() const { return state_.justificationExtra; }

    // Keeps the whole drawing state (tools, modes, spacing, pen position, clip) on a stack;
    // restore() brings back the last one kept. A restore() without a matching save() does
    // nothing.
    void save();
    void restore();

    // --- Clipping ---------------------------------------------------------------------------
    void setClipRect(const Rect& rect) { setClipRegion(Region(rect)); }
    void setClipRegion(const Region& region);
    void intersectClipRect(const Rect& rect);  // the clip becomes its part inside `rect`
    void excludeClipRect(const Rect& rect);    // the clip loses `rect`
    void resetClip();                          // no clip: the whole device
    // The clip in force, or nothing when there is none.
    const std::optional<Region>& clipRegion() const { return state_.clip; }
    // The part of the device that drawing can reach: the clip, or the whole device, limited to
    // the device's area. Recording canvases answer with their frame.
    Region visibleRegion() const;

    // --- Lines and figures (pen for outlines, brush for insides) ----------------------------
    void moveTo(Point p) { state_.penPosition = p; }
    void lineTo(Point p);  // line from the pen position to p, which becomes the pen position
    Point penPosition() const { return state_.penPosition; }
    void drawLine(Point from, Point to);
    void drawPolyline(std::span<const Point> points);  // open; fewer than 2 points: nothing
    void drawPolygon(std::span<const Point> points);   // closed and filled; fewer than 2: nothing
    void drawRectangle(const Rect& rect);
    // Rectangle with corners rounded by ellipses of cornerWidth x cornerHeight pixels.
    void drawRoundRect(const Rect& rect, std::int32_t cornerWidth, std::int32_t cornerHeight);
    void drawEllipse(const Rect& bounds);  // the ellipse inscribed in `bounds`
    // Part of the outline of the ellipse inscribed in `bounds`, counter-clockwise from where
    // the ray from the centre to `start` meets it to where the ray to `end` meets it (the whole
    // ellipse when both rays are the same). drawPie closes it with two radii and fills it.
    void drawArc(const Rect& bounds, Point start, Point end);
    void drawPie(const Rect& bounds, Point start, Point end);
    // Fills `rect` with the brush, without outline.
    void fillRect(const Rect& rect);
    // Inverts every pixel of `rect` (exclusive-or with white), for highlighting on screen. PDF
    // and printer canvases cannot read their pixels back and ignore it.
    void invertRect(const Rect& rect);

    // --- Pictures ---------------------------------------------------------------------------
    // Stretches the picture (or its part `source`, in picture pixels) into `target`; a target
    // whose edges are crossed mirrors the picture. Null pictures draw nothing.
    void drawImage(const Rect& target, const RasterImage& image,
                   std::optional<Rect> source = std::nullopt);

    // --- Text -------------------------------------------------------------------------------
    // Writes `text` with the font, its top-left cell corner at `origin`, at the advances that
    // characterAdvances gives. With an opaque background mode the cells are painted in the
    // brush colour first.
    void textOut(Point origin, std::string_view text, TextOptions options = {});
    // The same, and clipped to `clip` (within the canvas's clip).
    void textOutClipped(const Rect& clip, Point origin, std::string_view text,
                        TextOptions options = {});
    // Writes `text` at the given advances (one per code point; missing ones are measured),
    // clipped to `clip` when given. This is how recorded text is drawn again.
    void textOutWithAdvances(Point origin, std::string_view text,
                             std::span<const std::int32_t> advances,
                             std::optional<Rect> clip = std::nullopt, TextOptions options = {});

    // Width of `text` (sum of its advances) and height of one line (the font's cell height).
    Size textExtent(std::string_view text);
    // Whole-pixel advance of each code point with the current font, character extra and
    // justification included. Each character's advance is rounded by itself (no kerning), so a
    // word measures the same wherever it stands.
    std::vector<std::int32_t> characterAdvances(std::string_view text);
    FontMetrics fontMetrics();
    // Size of a text of several lines (broken at CR, LF or CR LF), not wrapped: the widest line
    // and the number of lines times the cell height.
    Size multiLineTextExtent(std::string_view text);
    // The family the current font really draws with, after the system's substitutions
    // ("Arial" gives "Liberation Sans"; an unknown name gives the default sans-serif face).
    std::string resolvedFontFamily();

protected:
    Canvas() = default;

    // The state every call draws with.
    struct DrawingState {
        Pen pen;
        Brush brush;
        Font font;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        PolygonFillMode polygonFillMode = PolygonFillMode::Alternate;
        std::int32_t characterExtra = 0;
        std::int32_t justificationExtra = 0;
        std::int32_t justificationBreaks = 0;
        Point penPosition;
        std::optional<Region> clip;

        friend bool operator==(const DrawingState&, const DrawingState&) = default;
    };
    const DrawingState& state() const { return state_; }

    // What a backend implements. Each call draws with state(); the public calls have already
    // dropped calls that can draw nothing (too few points, null pictures, empty texts).
    virtual void paintLine(Point from, Point to) = 0;
    virtual void paintPolyline(std::span<const Point> points) = 0;
    virtual void paintPolygon(std::span<const Point> points) = 0;
    virtual void paintRectangle(const Rect& rect) = 0;
    virtual void paintRoundRect(const Rect& rect, std::int32_t cornerWidth,
                                std::int32_t cornerHeight) = 0;
    virtual void paintEllipse(const Rect& bounds) = 0;
    virtual void paintArc(const Rect& bounds, Point start, Point end, bool pie) = 0;
    virtual void paintFillRect(const Rect& rect) = 0;
    virtual void paintInvertRect(const Rect& rect) = 0;
    // `source` lies within the picture and is not empty.
    virtual void paintImage(const Rect& target, const RasterImage& image, const Rect& source) = 0;
    virtual void paintText(const TextRun& run) = 0;

    // Advances of the code points of `text` with the current font alone, before any spacing,
    // as unrounded pixels; and the metrics of the current font.
    virtual std::vector<double> measureFontAdvances(std::u32string_view text) = 0;
    virtual FontMetrics measureFontMetrics() = 0;
    virtual std::string fontFamilyInUse() = 0;

private:
    DrawingState state_;
    std::vector<DrawingState> savedStates_;
};

}  // namespace orvane::canvas
