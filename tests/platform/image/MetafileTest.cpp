// MetafileTest.cpp: 16-bit and enhanced metafiles built record by record, played onto a Qt
// image canvas and checked by sampled pixels; frames and physical sizes; damaged headers; and
// hostile records, which must never crash the player.
#include "platform/image/ImageError.h"
#include "platform/image/WindowsMetafile.h"

#include "platform/canvas/QtCanvas.h"

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace orvane::image {
namespace {

using namespace testing;

// 16-bit record functions used here.
enum : std::uint16_t {
    kWmfSetBkMode = 0x0102,
    kWmfSaveDc = 0x001E,
    kWmfRestoreDc = 0x0127,
    kWmfSelectObject = 0x012D,
    kWmfDeleteObject = 0x01F0,
    kWmfSetTextColor = 0x0209,
    kWmfSetWindowOrg = 0x020B,
    kWmfSetWindowExt = 0x020C,
    kWmfLineTo = 0x0213,
    kWmfMoveTo = 0x0214,
    kWmfCreatePen = 0x02FA,
    kWmfCreateFont = 0x02FB,
    kWmfCreateBrush = 0x02FC,
    kWmfPolygon = 0x0324,
    kWmfEllipse = 0x0418,
    kWmfRectangle = 0x041B,
    kWmfTextOut = 0x0521,
    kWmfPolyPolygon = 0x0538,
    kWmfStretchDib = 0x0F43,
};
// Enhanced record types used here.
enum : std::uint32_t {
    kEmfSetWindowExt = 9,
    kEmfSetViewportExt = 11,
    kEmfSetMapMode = 17,
    kEmfSetBkMode = 18,
    kEmfSetTextColor = 24,
    kEmfMoveTo = 27,
    kEmfSelectObject = 37,
    kEmfCreatePen = 38,
    kEmfCreateBrush = 39,
    kEmfEllipse = 42,
    kEmfRectangle = 43,
    kEmfLineTo = 54,
    kEmfStretchDiBits = 81,
    kEmfCreateFont = 82,
    kEmfExtTextOutW = 84,
    kEmfPolyPolygon16 = 91,
};

// The raster operation that copies source pixels unchanged.
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
// A 2 x 2 bitmap, row by row from the top: red, green, blue, yellow, as the quadrant checks
// expect.
const std::vector<std::uint32_t> kDibPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// Split a 32-bit colour into the two 16-bit words the 16-bit records take, low word first. Red
// sits in the low byte, as the brush comments show: 0x0000FF gives lo 0xFF and hi 0.
int lo(std::uint32_t v) { return static_cast<int>(v & 0xFFFF); }
int hi(std::uint32_t v) { return static_cast<int>(v >> 16); }

// The drawing every case makes, in a frame of 1000 x 500 units mapped onto 200 x 100 pixels:
// a red rectangle (20,20)-(80,60) without outline, a blue ellipse in (100,20)-(180,80), a green
// line along y = 95, a 2 x 2 bitmap in (0,64)-(40,88) and black text "Hi" at (100,84).
// Coordinates are given as c × scale + offset.
void drawWmf(WmfWriter& w, int scale, int offset) {
    // Maps drawing units to record coordinates: with scale 1 and offset 100, 475 becomes 575,
    // which matches the window origin of 100 in the moved-window case.
    auto c = [&](int v) { return v * scale + offset; };
    w.record(kWmfCreatePen, {5, 0, 0, 0, 0});                       // null pen: slot 0
    w.record(kWmfCreateBrush, {0, lo(0x0000FF), hi(0x0000FF), 0});  // red brush: slot 1
    w.record(kWmfSelectObject, {0}).record(kWmfSelectObject, {1});
    // Parameters run in reverse, as bottom, right, top, left: 300, 400, 100, 100 units at five
    // units a pixel give the rectangle (20,20)-(80,60).
    w.record(kWmfRectangle, {c(300), c(400), c(100), c(100)});
    w.record(kWmfCreateBrush, {0, lo(0xFF0000), hi(0xFF0000), 0});  // blue brush: slot 2
    w.record(kWmfSelectObject, {2});
    // Bottom 400, right 900, top 100, left 500, which give pixels (100,20)-(180,80).
    w.record(kWmfEllipse, {c(400), c(900), c(100), c(500)});
    w.record(kWmfCreatePen, {0, 1, 0, lo(0x00FF00), hi(0x00FF00)});  // green pen: slot 3
    w.record(kWmfSelectObject, {3});
    // The y word comes first: y = 475 units is pixel row 95, and x goes from 0 to 1000 across the
    // full width.
    w.record(kWmfMoveTo, {c(475), c(0)}).record(kWmfLineTo, {c(475), c(1000)});
    Bytes dib;
    // In reverse order: the raster operation, usage 0, source height and width 2, source origin 0,
    // destination height 120 and width 200, then y 320 and x 0. Only the position gets the offset,
    // because extents do not move with the window origin. This gives pixels (0,64)-(40,88).
    dib.u32(kSourceCopy)
        .u16(0)
        .i16(2)
        .i16(2)
        .i16(0)
        .i16(0)
        .i16(120 * scale)
        .i16(200 * scale)
        .i16(c(320))
        .i16(c(0));
    dib.append(packedDib24(2, 2, kDibPixels));
    w.record(kWmfStretchDib, dib.data);
    // Black text on a transparent background, with mode 1.
    w.record(kWmfSetTextColor, {0, 0}).record(kWmfSetBkMode, {1});
    Bytes font;
    // A negative height of -60 units is a character height of 12 pixels; weight 400, then a
    // null-terminated face name.
    font.i16(-60 * scale).i16(0).i16(0).i16(0).i16(400).u8(0).u8(0).u8(0).u8(0).u32(0);
    for (char ch : std::string("Arial")) font.u8(static_cast<unsigned char>(ch));
    font.u8(0);
    w.record(kWmfCreateFont, font.data);
    // The pen, brush, brush and pen above fill slots 0 to 3, so the font takes slot 4.
    w.record(kWmfSelectObject, {4});
    // Two characters packed low byte first in one word, then y 420 (row 84) and x 500 (column
    // 100).
    w.record(kWmfTextOut, {2, 'H' | ('i' << 8), c(420), c(500)});
}

void drawEmf(EmfWriter& w, int scale) {
    // Only scaled, never offset; a 10000 x 5000 frame at 10 hundredths a reference pixel gives the
    // 1000 x 500 logical space.
    auto c = [&](int v) { return v * scale; };
    // Enhanced records name their object index first: the null pen (style 5) at index 1 and the
    // red brush at index 2.
    w.record(kEmfCreatePen, {1, 5, 0, 0, 0});
    w.record(kEmfCreateBrush, {2, 0, 0x0000FF, 0});
    w.record(kEmfSelectObject, {1}).record(kEmfSelectObject, {2});
    // Enhanced rectangles keep left, top, right, bottom order, unlike the reversed 16-bit words.
    w.record(kEmfRectangle, {c(100), c(100), c(400), c(300)});
    w.record(kEmfCreateBrush, {3, 0, 0xFF0000, 0}).record(kEmfSelectObject, {3});
    w.record(kEmfEllipse, {c(500), c(100), c(900), c(400)});
    w.record(kEmfCreatePen, {4, 0, 1, 0, 0x00FF00}).record(kEmfSelectObject, {4});
    // x comes before y here: from (0,475) to (1000,475).
    w.record(kEmfMoveTo, {0, c(475)}).record(kEmfLineTo, {c(1000), c(475)});
    Bytes bits;
    bits.i32(0).i32(0).i32(0).i32(0);                     // bounds
    bits.i32(0).i32(c(320)).i32(0).i32(0).i32(2).i32(2);  // destination, source
    // The bitmap header offset is 80, measured from the record start: 8 record header bytes plus
    // 72 parameter bytes. The bits follow at 80 + 40 = 120, and their 16 bytes are 2 rows of
    // stride 8. Then usage, operation, and destination width 200 and height 120.
    bits.u32(80).u32(40).u32(120).u32(16).u32(0).u32(kSourceCopy).i32(c(200)).i32(c(120));
    bits.append(packedDib24(2, 2, kDibPixels));
    w.record(kEmfStretchDiBits, bits.data);
    w.record(kEmfSetTextColor, {0}).record(kEmfSetBkMode, {1});
    Bytes font;
    font.u32(5)
        .i32(-60 * scale)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(400)
        .u32(0)
        .u32(0)
        .append(utf16Padded("Arial"));
    // The index, the 28-byte fixed part of the font, and 64 bytes of face name, zero-filled.
    font.data.resize(4 + 28 + 64, 0);
    w.record(kEmfCreateFont, font.data).record(kEmfSelectObject, {5});
    Bytes text;
    text.i32(0).i32(0).i32(-1).i32(-1).u32(1).u32(0).u32(0);
    // Reference point (500,420), 2 characters at offset 76: 8 record header bytes, 28 bytes of
    // bounds, mode and scales, and 40 bytes of the text structure. The spacing offset is 0.
    text.i32(c(500)).i32(c(420)).u32(2).u32(76).u32(0).i32(0).i32(0).i32(-1).i32(-1).u32(0);
    text.append(utf16Padded("Hi"));
    w.record(kEmfExtTextOutW, text.data);
}

// The canvas lives in an inner block, so it is destroyed before the image is returned.
QImage play(const std::vector<std::uint8_t>& bytes, MetafilePlayResult* result = nullptr,
            int width = 200, int height = 100) {
    const WindowsMetafile metafile = WindowsMetafile::fromBytes(bytes);
    QImage image = whiteImage(width, height);
    {
        canvas::QtCanvas canvas(image);
        const MetafilePlayResult played = metafile.play(canvas, {0, 0, width, height});
        if (result) *result = played;
    }
    return image;
}

// Scans the half-open box; requiring all three channels below 100 lets smoothed text edges still
// count.
bool hasDarkPixel(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) return true;
        }
    return false;
}

void expectStandardDrawing(const QImage& image) {
    EXPECT_EQ(rgbAt(image, 50, 40), "#ff0000");   // rectangle
    // Column 19 lies just left of the rectangle's left edge at 20.
    EXPECT_EQ(rgbAt(image, 19, 40), "#ffffff");   // no outline beyond it
    EXPECT_EQ(rgbAt(image, 140, 50), "#0000ff");  // ellipse centre
    EXPECT_EQ(rgbAt(image, 102, 22), "#ffffff");  // outside the ellipse, inside its box
    EXPECT_EQ(rgbAt(image, 10, 95), "#00ff00");   // line
    EXPECT_EQ(rgbAt(image, 10, 70), "#ff0000");   // bitmap quadrants, top row first
    EXPECT_EQ(rgbAt(image, 30, 70), "#00ff00");
    EXPECT_EQ(rgbAt(image, 10, 82), "#0000ff");
    EXPECT_EQ(rgbAt(image, 30, 82), "#ffff00");
    EXPECT_TRUE(hasDarkPixel(image, 100, 84, 130, 99));  // text
    EXPECT_FALSE(hasDarkPixel(image, 140, 84, 199, 99));
}

TEST(WindowsMetafile, PlaysTheCommonRecordsOfEveryFormat) {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> build;
    };
    const std::vector<Case> cases = {
        {"placeable",
         [] {
             WmfWriter w(true, 0, 0, 1000, 500);
             drawWmf(w, 1, 0);
             return w.finish();
         }},
        {"plain, window moved",
         [] {
             // A plain file has no box, so the window records define the mapping. Words are y
             // before x, giving extents of 1000 x 500 from origin (100,100).
             WmfWriter w(false, 0, 0, 0, 0);
             w.record(kWmfSetWindowOrg, {100, 100}).record(kWmfSetWindowExt, {500, 1000});
             drawWmf(w, 1, 100);
             return w.finish();
         }},
        {"placeable, window mapped onto a larger box",
         [] {
             WmfWriter w(true, 0, 0, 4000, 2000);
             // The window is 2000 x 1000 with the words reversed, and scale 2 fills it. The
             // window, not the 4000 x 2000 box, maps onto the target.
             w.record(kWmfSetWindowOrg, {0, 0}).record(kWmfSetWindowExt, {1000, 2000});
             drawWmf(w, 2, 0);
             return w.finish();
         }},
        {"enhanced",
         [] {
             EmfWriter w(0, 0, 10000, 5000);
             drawEmf(w, 1);
             return w.finish();
         }},
        {"enhanced, anisotropic mapping",
         [] {
             EmfWriter w(0, 0, 10000, 5000);
             // Map mode 8 with a 2000 x 1000 window on a 1000 x 500 viewport halves every
             // coordinate, which undoes the scale of 2.
             w.record(kEmfSetMapMode, {8})
                 .record(kEmfSetWindowExt, {2000, 1000})
                 .record(kEmfSetViewportExt, {1000, 500});
             drawEmf(w, 2);
             return w.finish();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetafilePlayResult result;
        const QImage image = play(c.build(), &result);
        expectStandardDrawing(image);
        EXPECT_FALSE(result.placeholderDrawn);
        // Zero skipped records means every record in each case was understood.
        EXPECT_EQ(result.skippedRecords, 0u);
    }
}

TEST(WindowsMetafile, DrawsWhatItCanAndShowsAPlaceholderWhenItCanDrawNothing) {
    WmfWriter partly(true, 0, 0, 1000, 500);
    // The unknown function is skipped, and the later records still draw; the brush takes slot 0
    // because no object comes before it.
    partly.record(0x0999, {1, 2, 3});  // unknown
    partly.record(kWmfCreateBrush, {0, lo(0x0000FF), hi(0x0000FF), 0})
        .record(kWmfSelectObject, {0});
    partly.record(kWmfRectangle, {300, 400, 100, 100});
    MetafilePlayResult result;
    QImage image = play(partly.finish(), &result);
    EXPECT_EQ(rgbAt(image, 50, 40), "#ff0000");
    EXPECT_EQ(result.skippedRecords, 1u);
    EXPECT_FALSE(result.placeholderDrawn);

    EmfWriter nothing(0, 0, 10000, 5000);
    // An unknown type and a comment record draw nothing, so the placeholder appears.
    nothing.record(0x777, {1, 2}).record(70 /* comment */, {0});
    image = play(nothing.finish(), &result);
    EXPECT_TRUE(result.placeholderDrawn);
    EXPECT_EQ(rgbAt(image, 0, 50), "#808080");  // the frame
    EXPECT_EQ(rgbAt(image, 120, 99), "#808080");
    // On a 200 x 100 target both diagonals cross column 100 at row 50, so row 70 is clear of them.
    EXPECT_EQ(rgbAt(image, 100, 70), "#ffffff");  // between the diagonals
}

TEST(WindowsMetafile, GivesFrameAndPhysicalSize) {
    // A 1440 x 720 box at 1440 units per inch is 1 x 0.5 inch, which is 2540 x 1270 hundredths of
    // a millimetre and 96 x 48 pixels at 96 per inch.
    WmfWriter placeable(true, 0, 0, 1440, 720, 1440);
    const WindowsMetafile wmf = WindowsMetafile::fromBytes(placeable.finish());
    EXPECT_EQ(wmf.format(), MetafileFormat::Placeable);
    EXPECT_EQ(wmf.logicalSize(), (canvas::Size{1440, 720}));
    EXPECT_EQ(wmf.physicalSize(), (canvas::Size{2540, 1270}));
    EXPECT_EQ(wmf.pixelSize(), (canvas::Size{96, 48}));

    // A 10000 x 5000 frame is 100 x 50 mm; at 96 pixels per inch, 100 / 25.4 × 96 ≈ 377.95 rounds
    // to 378.
    EmfWriter enhanced(0, 0, 10000, 5000);
    const WindowsMetafile emf = WindowsMetafile::fromBytes(enhanced.finish());
    EXPECT_EQ(emf.format(), MetafileFormat::Enhanced);
    EXPECT_EQ(emf.physicalSize(), (canvas::Size{10000, 5000}));
    EXPECT_EQ(emf.logicalSize(), (canvas::Size{1000, 500}));
    EXPECT_EQ(emf.pixelSize(), (canvas::Size{378, 189}));
}

TEST(WindowsMetafile, RefusesDamagedHeaders) {
    auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at,
                      std::vector<std::uint8_t> with) {
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const auto wmf = WmfWriter(true, 0, 0, 100, 100).finish();
    const auto emf = EmfWriter(0, 0, 1000, 1000).finish();
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"placeable header only", std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + 22)},
        {"no units per inch", patched(wmf, 14, {0, 0})},
        {"empty bounding box", patched(wmf, 10, {0, 0, 0, 0})},
        {"plain without a window",
         WmfWriter(false, 0, 0, 0, 0).record(kWmfRectangle, {1, 1, 0, 0}).finish()},
        {"reference device without size", patched(emf, 72, {0, 0, 0, 0})},
        {"empty frame", patched(emf, 32, {0, 0, 0, 0})},
        {"enhanced header cut short", std::vector<std::uint8_t>(emf.begin(), emf.begin() + 60)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            WindowsMetafile::fromBytes(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ImageError& error) {
            // Every damaged header is refused with the same message.
            EXPECT_STREQ(error.what(), "Metafile is not valid");
        }
    }
}

TEST(WindowsMetafile, SurvivesHostileRecords) {
    Bytes hugeDib;
    hugeDib.u32(kSourceCopy).u16(0).i16(2).i16(2).i16(0).i16(0).i16(10).i16(10).i16(0).i16(0);
    // The header claims 40000 x 40000 at 24 bits, but no pixel data follows.
    hugeDib.u32(40).i32(40000).i32(40000).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    Bytes badText;
    // Bounds, mode and scales, then a reference point, 0x7FFFFFFF characters and a string offset
    // far past the record.
    badText.i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .u32(1)
        .u32(0)
        .u32(0)
        .i32(0)
        .i32(0)
        .u32(0x7FFFFFFF)
        .u32(0x7FFFFFF0)
        .u32(0);
    // The rectangle, and a spacing offset that is also far past the record.
    badText.i32(0).i32(0).i32(0).i32(0).u32(0x7FFFFFF0);
    Bytes badBits;
    badBits.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(2).i32(2);
    // The bitmap header and bits offsets both point far beyond the record.
    badBits.u32(0x7FFFFFF0).u32(40).u32(0xFFFFFFF0).u32(16).u32(0).u32(kSourceCopy).i32(10).i32(10);
    Bytes badPolygons;
    // Three polygons claiming 100 points in all, while the counts add up to 3 and no points
    // follow.
    badPolygons.i32(0).i32(0).i32(0).i32(0).u32(3).u32(100).u32(1).u32(1).u32(1);

    const std::vector<std::pair<const char*, std::function<std::vector<std::uint8_t>()>>> cases = {
        {"polygon longer than its record",
         [] {
             // 30000 points are claimed, but only two follow.
             return WmfWriter(true, 0, 0, 100, 100)
                 .record(kWmfPolygon, {30000, 1, 1, 5, 5})
                 .finish();
         }},
        {"poly-polygon with 60000 polygons",
         [] {
             // 60000 polygon counts are claimed, but only one count word follows.
             return WmfWriter(true, 0, 0, 100, 100).record(kWmfPolyPolygon, {60000, 3}).finish();
         }},
        {"objects out of range",
         [] {
             return WmfWriter(true, 0, 0, 100, 100)
                 .record(kWmfSelectObject, {60000})
                 .record(kWmfDeleteObject, {-1})
                 .finish();
         }},
        {"record of size 0",
         [] {
             // A size of 0 words with the rectangle function: advancing by that size would never
             // move past the record.
             return WmfWriter(true, 0, 0, 100, 100).raw({0, 0, 0, 0, 0x1B, 0x04}).finish();
         }},
        {"record larger than the file",
         [] {
             return WmfWriter(true, 0, 0, 100, 100)
                 .raw({0xFF, 0xFF, 0xFF, 0x7F, 0x1B, 0x04})
                 .finish();
         }},
        {"bitmap of 40000 x 40000",
         [&] {
             return WmfWriter(true, 0, 0, 100, 100).record(kWmfStretchDib, hugeDib.data).finish();
         }},
        {"font record cut short",
         [] {
             return WmfWriter(true, 0, 0, 100, 100)
                 .record(kWmfCreateFont, {-12, 0})
                 .record(kWmfSelectObject, {0})
                 .record(kWmfTextOut, {1, 'x', 5, 5})
                 .finish();
         }},
        {"text longer than its record",
         [] {
             return WmfWriter(true, 0, 0, 100, 100).record(kWmfTextOut, {30000, 'x'}).finish();
         }},
        {"saved states beyond measure",
         [] {
             WmfWriter w(true, 0, 0, 100, 100);
             // 400 saves, then restores far past the saved depth, to an absolute level, and one
             // back.
             for (int i = 0; i < 400; ++i) w.record(kWmfSaveDc, {});
             return w.record(kWmfRestoreDc, {-5000})
                 .record(kWmfRestoreDc, {1})
                 .record(kWmfRestoreDc, {-1})
                 .finish();
         }},
        {"more objects than the table holds",
         [] {
             WmfWriter w(true, 0, 0, 100, 100);
             for (int i = 0; i < 5000; ++i) w.record(kWmfCreateBrush, {0, 0, 0, 0});
             // Thousands of brushes against a declared table of 2 objects.
             return w.finish(2);
         }},
        {"enhanced text pointing outside its record",
         [&] {
             return EmfWriter(0, 0, 1000, 1000).record(kEmfExtTextOutW, badText.data).finish();
         }},
        {"enhanced bitmap pointing outside its record",
         [&] {
             return EmfWriter(0, 0, 1000, 1000).record(kEmfStretchDiBits, badBits.data).finish();
         }},
        {"enhanced objects out of range",
         [] {
             return EmfWriter(0, 0, 1000, 1000)
                 .record(kEmfCreatePen, {1000000000, 0, 1, 0, 0})
                 .record(kEmfSelectObject, {0x7FFFFFFF})
                 .record(kEmfSelectObject, {static_cast<std::int32_t>(0x80000063)})
                 .finish();
         }},
        {"enhanced absurd mapping",
         [] {
             return EmfWriter(0, 0, 1000, 1000)
                 .record(kEmfSetMapMode, {8})
                 .record(kEmfSetWindowExt, {0, 0})
                 .record(kEmfSetWindowExt, {1, 1})
                 .record(kEmfSetViewportExt, {std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::min()})
                 .record(kEmfRectangle, {std::numeric_limits<std::int32_t>::min(), 0,
                                         std::numeric_limits<std::int32_t>::max(), 5})
                 .finish();
         }},
        {"enhanced polygon sizes that do not add up",
         [&] {
             return EmfWriter(0, 0, 1000, 1000)
                 .record(kEmfPolyPolygon16, badPolygons.data)
                 .finish();
         }},
        {"enhanced record of odd size",
         [] {
             auto bytes = EmfWriter(0, 0, 1000, 1000).record(kEmfRectangle, {0, 0, 5, 5}).finish();
             // The first record's size field sits at 88 + 4, right after the 88-byte header; 23
             // replaces the rectangle's true 24.
             bytes[88 + 4] = 23;
             return bytes;
         }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        MetafilePlayResult result;
        EXPECT_NO_THROW(play(build(), &result, 50, 50));
    }
}

}  // namespace
}  // namespace orvane::image
