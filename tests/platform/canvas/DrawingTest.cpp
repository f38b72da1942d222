// DrawingTest.cpp: the pixel conventions of the canvas on a picture: where lines, figures,
// fills, pictures and text land, what clipping and the state stack do, and that "no colour"
// draws nothing.
#include "CanvasTestSupport.h"

#include "platform/canvas/QtCanvas.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace orvane::canvas {
namespace {

using testing::makeImage;
using testing::rgbAt;

// One expected colour at one pixel, written as "#rrggbb" so that it compares directly with what
// rgbAt returns and reads plainly in a failure message.
struct PixelProbe {
    int x, y;
    std::string rgb;
};

// A named drawing and the pixels that must hold given colours afterwards; the name goes into
// SCOPED_TRACE so that a failing probe says which case it belongs to.
struct PixelCase {
    std::string name;
    std::function<void(Canvas&)> draw;
    std::vector<PixelProbe> probes;
};

// Lowercase hex, the form rgbAt produces.
constexpr const char* kWhite = "#ffffff";
constexpr const char* kBlack = "#000000";
constexpr const char* kRed = "#ff0000";

// Every case draws on its own fresh 10 x 10 white picture, so no pen, brush or clip carries over
// from one case to the next.
TEST(CanvasPixels, DrawingCallsLandOnTheirPixels) {
    const Color red = rgb(255, 0, 0);
    const std::vector<PixelCase> cases = {
        {"a line covers both end points",
         [&](Canvas& c) {
             c.setPen(Pen{red, 1});
             // The line runs from x 2 to x 7 and both ends are red while 1 and 8 stay white: lines
             // keep both end points, unlike rectangles, which drop their right and bottom edges.
             c.drawLine({2, 2}, {7, 2});
         },
         {{1, 2, kWhite}, {2, 2, kRed}, {7, 2, kRed}, {8, 2, kWhite}, {4, 3, kWhite}}},
        {"lineTo draws from the pen position and moves it",
         [&](Canvas& c) {
             c.setPen(Pen{red, 1});
             // Each lineTo starts where the previous one ended, so the corner at (3, 6) is shared
             // by both segments.
             c.moveTo({3, 3});
             c.lineTo({3, 6});
             c.lineTo({6, 6});
         },
         {{3, 3, kRed}, {3, 6, kRed}, {6, 6, kRed}, {3, 2, kWhite}, {7, 6, kWhite}}},
        {"a rectangle's outline is its outermost pixels, the brush fills inside",
         [&](Canvas& c) {
             c.setBrush(Brush{red});
             // The default pen, black by the probes, draws on columns 2 and 7 and rows 2 and 5 of
             // {2, 2, 8, 6}. Column 8 and row 6 are outside it, and the inside is red.
             c.drawRectangle({2, 2, 8, 6});
         },
         {{2, 2, kBlack},
          {7, 2, kBlack},
          {7, 5, kBlack},
          {2, 5, kBlack},
          {3, 3, kRed},
          {6, 4, kRed},
          {8, 3, kWhite},
          {4, 6, kWhite},
          {1, 1, kWhite}}},
        {"without pen a rectangle is filled to its edges, right and bottom excluded",
         [&](Canvas& c) {
             // A Clear pen leaves only the fill, which covers columns 2 to 7 and rows 2 to 5.
             c.setPen(Pen{kColorBlack, 1, PenStyle::Clear});
             c.setBrush(Brush{red});
             c.drawRectangle({2, 2, 8, 6});
         },
         {{2, 2, kRed}, {7, 5, kRed}, {8, 5, kWhite}, {7, 6, kWhite}}},
        {"a polygon of no width draws its outline, end points included (a one-module bar)",
         [&](Canvas& c) {
             c.setPen(Pen{red, 1});
             c.setBrush(Brush{red});
             // Going there and back along x 4 encloses no area, yet the pen still marks y 1 to 6
             // while columns 3 and 5 stay white. The second polygon covers columns 6 and 7, both
             // inclusive.
             Point bar[] = {{4, 1}, {4, 6}, {4, 6}, {4, 1}};
             c.drawPolygon(bar);
             Point twoWide[] = {{6, 1}, {6, 6}, {7, 6}, {7, 1}};
             c.drawPolygon(twoWide);
         },
         {{4, 1, kRed},
          {4, 6, kRed},
          {4, 7, kWhite},
          {3, 3, kWhite},
          {5, 3, kWhite},
          {6, 1, kRed},
          {7, 6, kRed},
          {8, 3, kWhite}}},
        {"fillRect fills with the brush and draws no outline",
         [&](Canvas& c) {
             c.setBrush(Brush{red});
             c.fillRect({1, 1, 4, 4});
         },
         {{1, 1, kRed}, {3, 3, kRed}, {4, 4, kWhite}}},
        {"no colour and clear tools draw nothing",
         [&](Canvas& c) {
             // The two ways of drawing nothing are tried: kColorNone as the colour, and the Clear
             // styles with a real colour. The probes cover a corner, an edge and the inside.
             c.setPen(Pen{kColorNone, 3});
             c.setBrush(Brush{kColorNone});
             c.drawRectangle({1, 1, 9, 9});
             c.setPen(Pen{red, 3, PenStyle::Clear});
             c.setBrush(Brush{red, BrushStyle::Clear});
             c.drawEllipse({1, 1, 9, 9});
             c.fillRect({1, 1, 9, 9});
         },
         {{1, 1, kWhite}, {5, 5, kWhite}, {8, 8, kWhite}, {5, 1, kWhite}}},
        {"a clip region limits drawing, also after exclusion",
         [&](Canvas& c) {
             // The clip is two 3 x 3 squares. Excluding {7, 7, 8, 8} takes out the single pixel
             // (7, 7), so (8, 8) is still red. (9, 9) lies past the exclusive edge at 9, and (4,
             // 4) lies between the squares.
             c.setClipRegion(Region::fromRects({{0, 0, 3, 3}, {6, 6, 9, 9}}));
             c.excludeClipRect({7, 7, 8, 8});
             c.setBrush(Brush{red});
             c.fillRect({0, 0, 10, 10});
         },
         {{1, 1, kRed},
          {4, 4, kWhite},
          {6, 6, kRed},
          {7, 7, kWhite},
          {8, 8, kRed},
          {9, 9, kWhite}}},
        {"restore brings back the clip and the tools",
         [&](Canvas& c) {
             c.setBrush(Brush{red});
             // The clip and the black brush are set after save, so restore removes both: the red
             // fill then reaches (4, 4) and has no clip to stop it.
             c.save();
             c.setClipRect({0, 0, 2, 2});
             c.setBrush(Brush{kColorBlack});
             c.restore();
             c.fillRect({0, 0, 5, 5});
         },
         {{0, 0, kRed}, {4, 4, kRed}}},
        {"invertRect inverts every pixel",
         [&](Canvas& c) {
             c.setBrush(Brush{red});
             c.fillRect({0, 0, 3, 3});
             // Only (2, 2) is both filled and inverted, so red becomes #00ffff there. (4, 4) was
             // white and becomes black, and (5, 5) is past the rectangle's exclusive corner.
             c.invertRect({2, 2, 5, 5});
         },
         {{1, 1, kRed}, {2, 2, "#00ffff"}, {4, 4, kBlack}, {5, 5, kWhite}}},
        {"a system colour draws in the palette's colour",
         [&](Canvas& c) {
             // 0x8000000F is the button face entry, which ColorAndRegionTest resolves to #d4d0c8.
             c.setBrush(Brush{0x8000000F});
             c.fillRect({0, 0, 3, 3});
         },
         {{1, 1, "#d4d0c8"}}},
    };
    for (const PixelCase& pixelCase : cases) {
        SCOPED_TRACE(pixelCase.name);
        QImage image = makeImage(10, 10);
        {
            // The canvas lives only in this block, so it is destroyed before the probes read the
            // picture.
            QtCanvas canvas(image);
            pixelCase.draw(canvas);
        }
        for (const PixelProbe& probe : pixelCase.probes)
            EXPECT_EQ(rgbAt(image, probe.x, probe.y), probe.rgb)
                << "at " << probe.x << "," << probe.y;
    }
}

TEST(CanvasPixels, PicturesStretchPixelByPixel) {
    // Every pixel of the 4 x 3 picture has a different colour, so each probe shows which source
    // pixel landed where.
    RasterImage picture = testing::smallPicture();
    QImage image = makeImage(20, 20);
    {
        QtCanvas canvas(image);
        // 4 x 3 into 8 x 6 doubles each pixel: (1, 1) comes from (0, 0), (7, 5) from (3, 2), and
        // column 8 stays white.
        canvas.drawImage({0, 0, 8, 6}, picture);                      // twice the size
        // The 2 x 2 part starting at (2, 1) is drawn into 2 x 2, so (10, 0) takes (2, 1) and (11,
        // 1) takes (3, 2).
        canvas.drawImage({10, 0, 12, 2}, picture, Rect{2, 1, 4, 3});  // a part, as it is
        // Here left 17 is greater than right 13. The width is 4, the same as the source's, so
        // column 13 takes source column 3 and column 16 takes source column 0.
        canvas.drawImage({17, 10, 13, 13}, picture);                  // mirrored left to right
    }
    // Only the low 24 bits are kept, so alpha takes no part in the comparison.
    auto argb = [](std::uint32_t pixel) { return pixel & 0xFFFFFF; };
    EXPECT_EQ(argb(image.pixel(0, 0)), argb(picture.pixel(0, 0)));
    EXPECT_EQ(argb(image.pixel(1, 1)), argb(picture.pixel(0, 0)));
    EXPECT_EQ(argb(image.pixel(2, 0)), argb(picture.pixel(1, 0)));
    EXPECT_EQ(argb(image.pixel(7, 5)), argb(picture.pixel(3, 2)));
    EXPECT_EQ(rgbAt(image, 8, 0), kWhite);
    EXPECT_EQ(argb(image.pixel(10, 0)), argb(picture.pixel(2, 1)));
    EXPECT_EQ(argb(image.pixel(11, 1)), argb(picture.pixel(3, 2)));
    EXPECT_EQ(argb(image.pixel(13, 10)), argb(picture.pixel(3, 0)));
    EXPECT_EQ(argb(image.pixel(16, 10)), argb(picture.pixel(0, 0)));
}

// On a screen a shrunken picture is smoothed: two columns, black and white, become one grey
// column; a picture made, printed or recorded keeps one of the two.
TEST(CanvasPixels, OnlyAScreenSmoothsAShrunkenPicture) {
    // A black column at x 0 and a white column at x 1, in both rows.
    RasterImage stripes(2, 2);
    for (int y = 0; y < 2; ++y) {
        stripes.setPixel(0, y, 0xFF000000u);
        stripes.setPixel(1, y, 0xFFFFFFFFu);
    }
    for (const CanvasKind kind : {CanvasKind::Screen, CanvasKind::Image}) {
        QImage image = makeImage(4, 4);
        {
            QPainter painter(&image);
            // With the painter constructor the same picture can be drawn as a Screen canvas or as
            // an Image canvas, at 96 dpi either way.
            QtCanvas canvas(painter, kind, {4, 4}, 96, 96);
            // Two columns are squeezed into one. On a screen they blend to a grey strictly between
            // 40 and 215; otherwise pixel (0, 0) is exactly 0 or 255.
            canvas.drawImage({0, 0, 1, 2}, stripes);  // half as wide
            // The width stays 2 and the height doubles, so column 2 stays black and column 3 white
            // down to row 3.
            canvas.drawImage({2, 0, 4, 4}, stripes);  // twice as high: never smoothed
        }
        const int grey = qGray(image.pixel(0, 0));
        if (kind == CanvasKind::Screen) {
            EXPECT_GT(grey, 40);
            EXPECT_LT(grey, 215);
        } else {
            EXPECT_TRUE(grey == 0 || grey == 255) << grey;
        }
        EXPECT_EQ(rgbAt(image, 2, 3), "#000000");
        EXPECT_EQ(rgbAt(image, 3, 0), "#ffffff");
    }
}

TEST(CanvasPixels, BadPicturesAreRefusedOrIgnored) {
    QImage image = makeImage(4, 4);
    QtCanvas canvas(image);
    // A 2 x 2 picture needs 4 pixels. Three makes drawImage throw CanvasError, while an empty
    // picture and a source part lying wholly outside the 4 x 3 picture are quietly skipped.
    RasterImage broken;
    broken.width = 2;
    broken.height = 2;
    broken.pixels = {0, 0, 0};  // one pixel short
    EXPECT_THROW(canvas.drawImage({0, 0, 4, 4}, broken), CanvasError);
    EXPECT_NO_THROW(canvas.drawImage({0, 0, 4, 4}, RasterImage{}));
    EXPECT_NO_THROW(canvas.drawImage({0, 0, 4, 4}, testing::smallPicture(), Rect{10, 10, 20, 20}));
    EXPECT_THROW(RasterImage(RasterImage::kMaxSide + 1, 1), std::invalid_argument);
}

// Right minus left for INT32_MIN and INT32_MAX does not fit in 32 bits. Apart from the red
// rectangle covering the device and the text extent staying positive, these calls need only return
// without fault.
TEST(CanvasPixels, ExtremeCoordinatesAreDrawnWithoutFault) {
    QImage image = makeImage(10, 10);
    QtCanvas canvas(image);
    const std::int32_t low = INT32_MIN;
    const std::int32_t high = INT32_MAX;
    canvas.setBrush(Brush{rgb(255, 0, 0)});
    canvas.drawRectangle({low, low, high, high});
    EXPECT_EQ(rgbAt(image, 5, 5), kRed);  // the rectangle covers the device
    // Left is greater than right and top is less than bottom here, so the ellipse's corners are
    // swapped on both axes.
    canvas.drawEllipse({high, low, low, high});
    canvas.drawRoundRect({low, 0, high, 5}, high, high);
    canvas.drawPie({low, low, high, high}, {high, 0}, {0, low});
    canvas.drawLine({low, low}, {high, high});
    Point points[] = {{low, high}, {high, low}, {0, 0}};
    canvas.drawPolygon(points);
    canvas.drawImage({low, low, high, high}, testing::smallPicture());
    std::int32_t advances[] = {high, high, low};
    // The advances mix the largest value with the most negative one, and the text's origin lies at
    // the device's extreme corner.
    canvas.textOutWithAdvances({low, high}, "abc", advances, Rect{low, low, high, high});
    canvas.setCharacterExtra(high);
    canvas.setTextJustification(high, 1);
    EXPECT_GT(canvas.textExtent("a b").width, 0);
}

TEST(CanvasPixels, TextIsDrawnInsideItsCellAndItsClip) {
    QImage image = makeImage(120, 40);
    Size extent;
    {
        QtCanvas canvas(image);
        // A transparent background means only glyph ink darkens pixels. The extent is measured
        // with the same font before drawing.
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.setFont(Font{.height = -13});
        extent = canvas.textExtent("HHHH");
        canvas.textOut({2, 2}, "HHHH");
        // The text starts at x 50, left of the clip {60, 20, 70, 40}, and runs past it: ink may
        // appear only between x 60 and x 70.
        canvas.textOutClipped({60, 20, 70, 40}, {50, 20}, "HHHHHHHH");
    }
    // Counts the pixels with grey below 128 in the half-open box [left, right) x [top, bottom).
    auto inkIn = [&](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    // There is enough ink inside the measured cell, none to its right up to x 50, and none below
    // it down to row 20.
    EXPECT_GT(inkIn(2, 2, 2 + extent.width, 2 + extent.height), 20);
    EXPECT_EQ(inkIn(2 + extent.width, 0, 50, 20), 0);
    EXPECT_EQ(inkIn(0, 2 + extent.height, 50, 20), 0);
    // There is ink inside the clip, none between the origin at 50 and the clip at 60, and none
    // past 70.
    EXPECT_GT(inkIn(60, 20, 70, 40), 5);
    EXPECT_EQ(inkIn(50, 20, 60, 40), 0);
    EXPECT_EQ(inkIn(70, 20, 120, 40), 0);
}

TEST(CanvasPixels, SymbolFaceCodesDrawAndMeasureAsTheirPictures) {
    struct Drawn {
        QImage image;
        std::int32_t width;
    };
    auto draw = [](const char* face, const std::string& text) {
        QImage image = makeImage(40, 30);
        QtCanvas canvas(image);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.setFont(Font{.name = face, .height = -20});
        canvas.textOut({4, 2}, text);
        return Drawn{image, canvas.textExtent(text).width};
    };
    // The reference drawing: the check mark given directly as its own character.
    const std::string checkMark = "\xE2\x9C\x94";  // U+2714
    Drawn mark = draw("Wingdings", checkMark);
    // Code FC reaches the face as a Latin-1 character and as a private-range character, under two
    // spellings of the face name. Both must match the reference in pixels and in width.
    const std::pair<const char*, std::string> sameAsMark[] = {
        {"Wingdings", "\xC3\xBC"},      // code FC as the character U+00FC
        {"wingdings", "\xEF\x83\xBC"},  // code FC as U+F0FC
    };
    for (const auto& [face, text] : sameAsMark) {
        SCOPED_TRACE(face);
        Drawn drawn = draw(face, text);
        EXPECT_EQ(testing::differingPixels(drawn.image, mark.image), 0);
        EXPECT_EQ(drawn.width, mark.width);
    }
    // FB draws another picture and Arial does no substitution, so differing pixels are found where
    // they should be and the comparison is not always zero.
    EXPECT_GT(testing::differingPixels(draw("Wingdings", "\xC3\xBB").image, mark.image),
              0);  // FB: the cross
    EXPECT_GT(
        testing::differingPixels(draw("Arial", "\xC3\xBC").image, draw("Arial", checkMark).image),
        0);
}

// The visible region is the clip cut to the 50 x 40 device. For example, {40, 30, 100, 100}
// becomes {40, 30, 50, 40}, and intersecting that with {0, 0, 45, 45} leaves {40, 30, 45, 40}.
TEST(CanvasState, VisibleRegionIsTheClipWithinTheDevice) {
    QImage image = makeImage(50, 40);
    QtCanvas canvas(image);
    EXPECT_EQ(canvas.visibleRegion(), Region(Rect{0, 0, 50, 40}));
    canvas.setClipRect({40, 30, 100, 100});
    EXPECT_EQ(canvas.visibleRegion(), Region(Rect{40, 30, 50, 40}));
    canvas.intersectClipRect({0, 0, 45, 45});
    EXPECT_EQ(canvas.visibleRegion(), Region(Rect{40, 30, 45, 40}));
    canvas.resetClip();
    // After resetClip, excluding the top 20 rows leaves {0, 20, 50, 40}.
    canvas.excludeClipRect({0, 0, 50, 20});
    EXPECT_EQ(canvas.visibleRegion(), Region(Rect{0, 20, 50, 40}));
    EXPECT_FALSE(canvas.visibleRegion().intersects(Rect{0, 0, 50, 20}));
    canvas.restore();  // nothing saved: no effect
    // Kind Image and 96 dpi come from the picture that makeImage made.
    EXPECT_EQ(canvas.kind(), CanvasKind::Image);
    EXPECT_EQ(canvas.dpiY(), 96);
}

}  // namespace
}  // namespace orvane::canvas
