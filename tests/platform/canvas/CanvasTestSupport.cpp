// CanvasTestSupport.cpp: pictures, pixel comparison and the table of drawing calls.
#include "CanvasTestSupport.h"

#include "platform/canvas/MeasuringCanvas.h"

#include <cstdio>

namespace orvane::canvas::testing {

// Uses ARGB32 at 3780 dots per meter in both directions, which is about 96 dpi. The picture is
// filled white, so pixels a drawing never touches compare equal between two images.
QImage makeImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// The mask drops the alpha byte and the result is formatted as "#rrggbb" in lowercase hex. For
// example, opaque red 0xFFFF0000 gives "#ff0000". Eight chars hold '#', six digits and the
// terminating NUL.
std::string rgbAt(const QImage& image, int x, int y) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(image.pixel(x, y) & 0xFFFFFF));
    return text;
}

// Returns -1 when the sizes differ, so a size mismatch is never mistaken for a close match.
// Otherwise it counts pixels whose whole ARGB values differ, alpha included, and 0 means
// identical.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Builds a 4×3 opaque gradient: red is x*60, green is y*100, and blue is fixed at 0x40. For
// example, pixel (3,2) is 0xFFB4C840. The << binds tighter than |, so each channel lands in its
// own byte.
RasterImage smallPicture() {
    RasterImage picture(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(
                x, y,
                0xFF000000u | std::uint32_t(x * 60) << 16 | std::uint32_t(y * 100) << 8 | 0x40u);
    return picture;
}

namespace {

Pen pen(Color color, int width, PenStyle style = PenStyle::Solid) {
    return Pen{color, width, style};
}

Brush brush(Color color) { return Brush{color, BrushStyle::Solid}; }

// Text at the advances the measuring canvas gives at scale 1, scaled.
void scaledText(Canvas& canvas, int scale, Point origin, const std::string& text,
                std::optional<Rect> clip = std::nullopt, TextOptions options = {}) {
    // Text is measured on the shared measuring canvas, bracketed by save and restore so its font
    // and character extra are left as they were. The height is divided back to scale 1, so a
    // height of -26 at s=2 is measured as -13.
    Canvas& measuring = measuringCanvas();
    measuring.save();
    Font font = canvas.font();
    font.height /= scale;
    measuring.setFont(font);
    measuring.setCharacterExtra(canvas.characterExtra() / scale);
    std::vector<std::int32_t> advances = measuring.characterAdvances(text);
    measuring.restore();
    // Each advance and the clip are multiplied by the same scale. The glyph positions at scale s
    // are then exactly s times those at scale 1.
    for (std::int32_t& advance : advances) advance *= scale;
    canvas.textOutWithAdvances(
        Point{origin.x * scale, origin.y * scale}, text, advances,
        clip ? std::optional<Rect>(Rect{clip->left * scale, clip->top * scale, clip->right * scale,
                                        clip->bottom * scale})
             : std::nullopt,
        options);
}

// Only height, style and angle are set; every other field keeps Font's defaults, the name
// included. The symbol case overrides the name afterwards.
Font arial(int height, std::uint16_t style = 0, int angle = 0) {
    Font font;
    font.height = height;
    font.style = style;
    font.angle = angle;
    return font;
}

}  // namespace

// Built once as a function-local static and returned by reference. Each case multiplies its
// coordinates by s, so the same case can be drawn at several scales and compared.
const std::vector<DrawingCase>& drawingCases() {
    static const std::vector<DrawingCase> cases = {
        {"lines",
         [](Canvas& c, int s) {
             c.setPen(pen(rgb(200, 0, 0), 1 * s));
             // lineTo draws from the current point that moveTo sets, so the two lineTo calls form
             // a connected corner.
             c.moveTo(Point{5 * s, 5 * s});
             c.lineTo(Point{60 * s, 5 * s});
             c.lineTo(Point{60 * s, 40 * s});
             c.setPen(pen(rgb(0, 0, 200), 3 * s));
             c.drawLine(Point{5 * s, 10 * s}, Point{50 * s, 45 * s});
         }},
        {"styled pens",
         [](Canvas& c, int s) {
             PenStyle styles[] = {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                                  PenStyle::DashDotDot};
             c.setBrush(brush(rgb(255, 255, 0)));
             c.setBackgroundMode(BackgroundMode::Opaque);
             // Styled pens are 1 pixel wide at every scale, their dashes too.
             for (int i = 0; i < 4; ++i) {
                 c.setPen(pen(kColorBlack, 1, styles[i]));
                 c.drawLine(Point{5 * s, (10 + 8 * i) * s}, Point{70 * s, (10 + 8 * i) * s});
             }
         }},
        {"polyline and polygon",
         [](Canvas& c, int s) {
             c.setPen(pen(rgb(0, 128, 0), 1 * s));
             c.setBrush(brush(rgb(255, 200, 0)));
             Point open[] = {{5 * s, 40 * s}, {20 * s, 5 * s}, {35 * s, 40 * s}, {50 * s, 5 * s}};
             c.drawPolyline(open);
             // Under winding fill, the star's self-overlapping centre counts as inside and is
             // filled along with its points.
             c.setPolygonFillMode(PolygonFillMode::Winding);
             Point star[] = {{60 * s, 45 * s},
                             {70 * s, 5 * s},
                             {80 * s, 45 * s},
                             {55 * s, 20 * s},
                             {85 * s, 20 * s}};
             c.drawPolygon(star);
         }},
        {"rectangles",
         [](Canvas& c, int s) {
             c.setPen(pen(kColorBlack, 1 * s));
             c.setBrush(brush(rgb(0, 200, 255)));
             c.drawRectangle(Rect{5 * s, 5 * s, 40 * s, 30 * s});
             // With a Clear pen the second rectangle gets only the brush fill, so its width of 1
             // needs no scaling.
             c.setPen(Pen{kColorBlack, 1, PenStyle::Clear});
             c.drawRectangle(Rect{45 * s, 5 * s, 80 * s, 30 * s});
             c.setPen(pen(rgb(128, 0, 128), 2 * s));
             // A Clear brush leaves the round rectangle as an outline in the purple pen.
             c.setBrush(Brush{kColorWhite, BrushStyle::Clear});
             c.drawRoundRect(Rect{5 * s, 35 * s, 80 * s, 55 * s}, 12 * s, 8 * s);
         }},
        {"ellipse, arc and pie",
         [](Canvas& c, int s) {
             c.setPen(pen(kColorBlack, 1 * s));
             c.setBrush(brush(rgb(255, 128, 128)));
             c.drawEllipse(Rect{5 * s, 5 * s, 45 * s, 30 * s});
             c.drawPie(Rect{50 * s, 5 * s, 90 * s, 45 * s}, Point{90 * s, 25 * s},
                       Point{70 * s, 5 * s});
             c.setPen(pen(rgb(0, 0, 255), 2 * s));
             c.drawArc(Rect{5 * s, 32 * s, 45 * s, 58 * s}, Point{5 * s, 45 * s},
                       Point{45 * s, 45 * s});
         }},
        {"fill, clip and invert",
         [](Canvas& c, int s) {
             c.setBrush(brush(rgb(0, 180, 0)));
             c.fillRect(Rect{5 * s, 5 * s, 30 * s, 30 * s});
             c.save();
             // The clip is the union of two overlapping rectangles. excludeClipRect then cuts a
             // hole in it, so the following fill paints only that shape minus the hole.
             c.setClipRegion(Region::fromRects(
                 {Rect{40 * s, 5 * s, 60 * s, 25 * s}, Rect{55 * s, 20 * s, 80 * s, 50 * s}}));
             c.excludeClipRect(Rect{45 * s, 10 * s, 50 * s, 15 * s});
             c.setBrush(brush(0x8000000F));  // button face
             c.fillRect(Rect{35 * s, 0, 90 * s, 55 * s});
             // restore drops the clip before invertRect, so the inversion covers its full
             // rectangle. That rectangle crosses the green square, the clipped fill and untouched
             // white.
             c.restore();
             c.invertRect(Rect{20 * s, 20 * s, 45 * s, 45 * s});
         }},
        {"pictures",
         [](Canvas& c, int s) {
             RasterImage picture = smallPicture();
             c.drawImage(Rect{5 * s, 5 * s, 45 * s, 35 * s}, picture);
             // The destination's left is greater than its right. The source is the 2×2 part of the
             // picture starting at pixel (1,1).
             c.drawImage(Rect{80 * s, 5 * s, 50 * s, 35 * s}, picture, Rect{1, 1, 3, 3});
         }},
        {"text",
         [](Canvas& c, int s) {
             c.setBackgroundMode(BackgroundMode::Transparent);
             c.setFont(arial(-13 * s));
             scaledText(c, s, Point{4, 4}, "Orvane 10 pt");
             Font bold = arial(-16 * s, kFontBold | kFontUnderline | kFontStrikeOut);
             bold.color = rgb(0, 0, 160);
             c.setFont(bold);
             // scaledText divides this value by s, so the measuring canvas always sees an extra of
             // 1.
             c.setCharacterExtra(1 * s);
             scaledText(c, s, Point{4, 22}, "Bold, spaced");
             c.setCharacterExtra(0);
         }},
        {"clipped and opaque text",
         [](Canvas& c, int s) {
             c.setFont(arial(-13 * s, kFontItalic));
             c.setBrush(brush(rgb(255, 255, 160)));
             c.setBackgroundMode(BackgroundMode::Opaque);
             scaledText(c, s, Point{4, 4}, "Opaque cell");
             c.setBackgroundMode(BackgroundMode::Transparent);
             scaledText(c, s, Point{4, 24}, "Clipped to a box", Rect{10, 26, 60, 34});
             // The same text call with the rightToLeft option, on a run that mixes Latin with
             // multi-byte UTF-8.
             scaledText(c, s, Point{4, 40}, "abc (1) \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                        std::nullopt, TextOptions{.rightToLeft = true});
         }},
        {"symbol face text",
         [](Canvas& c, int s) {
             c.setBackgroundMode(BackgroundMode::Transparent);
             Font wingdings = arial(-16 * s);
             wingdings.name = "Wingdings";
             c.setFont(wingdings);
             scaledText(c, s, Point{4, 4}, "\xC3\xBC \xC3\xBB o n l");  // check, cross, boxes, dot
         }},
        {"rotated text",
         [](Canvas& c, int s) {
             c.setBackgroundMode(BackgroundMode::Transparent);
             c.setFont(arial(-13 * s, 0, 900));
             scaledText(c, s, Point{10, 58}, "Upward");
             c.setFont(arial(-13 * s, 0, 450));
             scaledText(c, s, Point{30, 50}, "Slanted");
         }},
    };
    // Every call returns the same vector, so cases keep their order and names across tests.
    return cases;
}

}  // namespace orvane::canvas::testing
