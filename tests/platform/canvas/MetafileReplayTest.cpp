// MetafileReplayTest.cpp: a recording replays exactly what direct drawing gives, at scale 1 and
// at twice the size; text stretched unevenly keeps to its own direction; replay keeps the
// target's clip and state; the text records come in drawing order with their bounds.
#include "CanvasTestSupport.h"

#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace orvane::canvas {
namespace {

using testing::differingPixels;
using testing::drawingCases;
using testing::makeImage;
using testing::rgbAt;

// The frame of every recording, and the size of the picture at scale 1.
constexpr int kWidth = 100;
constexpr int kHeight = 60;

// The case draws its own scaled coordinates onto a picture scaled to match, which is what a replay
// at that scale must reproduce.
QImage drawDirectly(const testing::DrawingCase& drawingCase, int scale) {
    QImage image = makeImage(kWidth * scale, kHeight * scale);
    QtCanvas canvas(image);
    drawingCase.draw(canvas, scale);
    return image;
}

// Recording always happens at scale 1 into the 100 x 60 frame, whatever scale the replay later
// uses.
Metafile record(const testing::DrawingCase& drawingCase) {
    RecordingCanvas recording(Size{kWidth, kHeight});
    drawingCase.draw(recording, 1);
    return recording.metafile();
}

// Both axes are scaled by `scale` and nothing is offset. The int() conversion gives whole sizes
// for the scales used here, 1 and 2.
QImage replay(const Metafile& metafile, double scale) {
    QImage image = makeImage(int(kWidth * scale), int(kHeight * scale));
    QtCanvas canvas(image);
    metafile.play(canvas, PlayTransform{scale, scale, 0, 0});
    return image;
}

TEST(MetafileReplay, ReplayIsPixelIdenticalToDirectDrawing) {
    for (const testing::DrawingCase& drawingCase : drawingCases()) {
        SCOPED_TRACE(drawingCase.name);
        Metafile metafile = record(drawingCase);
        QImage direct = drawDirectly(drawingCase, 1);
        // A case that drew nothing would match its replay trivially, so each case must change at
        // least one pixel.
        EXPECT_GT(differingPixels(direct, makeImage(kWidth, kHeight)), 0) << "draws nothing";
        EXPECT_EQ(differingPixels(replay(metafile, 1), direct), 0);
        // At scale 2 the replay is compared with the case drawn directly at scale 2, as
        // DrawingCase describes.
        EXPECT_EQ(differingPixels(replay(metafile, 2), drawDirectly(drawingCase, 2)), 0);
    }
}

TEST(MetafileReplay, UnevenScalesStretchTextAlongAndAcrossItsDirection) {
    // A barcode's or chart's recording stretched into a box of another shape: upright text
    // grows in length with the vertical scale and in glyph height with the horizontal one.
    struct Case {
        int angle;
        int scaleX, scaleY;
    };
    // The upright angles are 900 and 2700, where angle % 1800 is not 0; 0 and 1800 run
    // horizontally.
    const Case cases[] = {{0, 2, 1}, {1800, 3, 1}, {900, 1, 2}, {2700, 3, 1}, {900, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " at " << c.scaleX << " x " << c.scaleY);
        RecordingCanvas original(Size{100, 100});
        original.setFont(Font{.height = -13, .angle = c.angle});
        original.textOut({50, 50}, "Upright 12");
        const int length = original.textExtent("Upright 12").width;

        RecordingCanvas target(Size{300, 300});
        original.metafile().play(target, PlayTransform{double(c.scaleX), double(c.scaleY), 0, 0});
        std::vector<MetafileText> texts = target.metafile().texts();
        ASSERT_EQ(texts.size(), 1u);

        const bool upright = c.angle % 1800 != 0;
        // For example, angle 900 at 1 x 2 gives along 2 and across 1. The bounds are twice the
        // text length high and one -13 cell wide.
        const int along = upright ? c.scaleY : c.scaleX;
        const int across = upright ? c.scaleX : c.scaleY;
        // The expected thickness is the cell height of the font scaled across the text, for
        // example -39 when across is 3.
        RecordingCanvas probe(Size{1, 1});
        probe.setFont(Font{.height = -13 * across});
        const int cell = probe.fontMetrics().height;
        const Rect& bounds = texts[0].bounds;
        EXPECT_EQ(upright ? bounds.height() : bounds.width(), length * along);
        EXPECT_EQ(upright ? bounds.width() : bounds.height(), cell);
    }
}

TEST(MetafileReplay, ReplayKeepsTheTargetsClipAndState) {
    RecordingCanvas recording(Size{20, 20});
    recording.setBrush(Brush{rgb(255, 0, 0)});
    recording.fillRect({0, 0, 20, 20});
    recording.setClipRect({0, 0, 5, 5});
    recording.setBrush(Brush{rgb(0, 0, 255)});
    recording.fillRect({0, 0, 20, 20});
    Metafile metafile = recording.metafile();

    QImage image = makeImage(40, 40);
    QtCanvas canvas(image);
    canvas.setClipRect({10, 10, 40, 40});
    Pen pen{rgb(0, 128, 0), 2, PenStyle::Dot};
    canvas.setPen(pen);
    // An offset of 8 puts the recorded 20 x 20 frame at 8 to 28 and the recorded clip at 8 to 13,
    // while the target's own clip starts at 10. Those numbers give each probe below.
    metafile.play(canvas, PlayTransform{1, 1, 8, 8});

    EXPECT_EQ(rgbAt(image, 9, 9), "#ffffff");    // recorded, but outside the target's clip
    EXPECT_EQ(rgbAt(image, 11, 11), "#0000ff");  // inside both clips
    EXPECT_EQ(rgbAt(image, 14, 14), "#ff0000");  // outside the recorded clip
    EXPECT_EQ(rgbAt(image, 27, 27), "#ff0000");
    EXPECT_EQ(rgbAt(image, 28, 28), "#ffffff");  // beyond the frame
    // After play, the pen and clip are the ones set before it, not the recording's brush or clip.
    EXPECT_EQ(canvas.pen(), pen);
    EXPECT_EQ(canvas.clipRegion(), Region(Rect{10, 10, 40, 40}));
}

TEST(MetafileReplay, PlayIntoStretchesTheFrame) {
    RecordingCanvas recording(Size{10, 10});
    recording.setBrush(Brush{rgb(255, 0, 0)});
    recording.fillRect({5, 5, 10, 10});
    QImage image = makeImage(40, 40);
    {
        QtCanvas canvas(image);
        // The 10 x 10 frame goes into a 20 x 10 box, so the recorded {5, 5, 10, 10} covers x 20 to
        // 29 and y 25 to 29.
        recording.metafile().playInto(canvas, {10, 20, 30, 30});  // x 2 across, x 1 down
    }
    EXPECT_EQ(rgbAt(image, 19, 25), "#ffffff");
    EXPECT_EQ(rgbAt(image, 20, 25), "#ff0000");
    EXPECT_EQ(rgbAt(image, 29, 29), "#ff0000");
    EXPECT_EQ(rgbAt(image, 30, 29), "#ffffff");
    EXPECT_EQ(rgbAt(image, 25, 30), "#ffffff");
}

TEST(MetafileReplay, TextRecordsComeInDrawingOrderWithTheirBounds) {
    RecordingCanvas recording(Size{200, 200});
    recording.setFont(Font{.height = -13});
    Size first = recording.textExtent("First");
    recording.textOut({10, 20}, "First");
    recording.setBrush(Brush{rgb(0, 0, 255)});
    recording.fillRect({0, 0, 5, 5});
    // A clipped text's bounds are its clip rectangle, not its extent measured from its origin.
    recording.textOutClipped({50, 50, 70, 60}, {40, 48}, "Clipped away");
    Font upward{.height = -13, .angle = 900};
    recording.setFont(upward);
    Size third = recording.textExtent("Up");
    recording.textOut({100, 150}, "Up");

    std::vector<MetafileText> texts = recording.metafile().texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "First");
    EXPECT_EQ(texts[0].bounds, Rect::fromSize(10, 20, first.width, first.height));
    EXPECT_EQ(texts[1].text, "Clipped away");
    EXPECT_EQ(texts[1].bounds, (Rect{50, 50, 70, 60}));
    EXPECT_EQ(texts[2].text, "Up");
    // Text at 900 runs upward from its origin: its extent width goes up from y 150 and its height
    // goes right from x 100.
    EXPECT_EQ(texts[2].bounds, (Rect{100, 150 - third.width, 100 + third.height, 150}));
    EXPECT_LT(texts[0].recordIndex, texts[1].recordIndex);
    EXPECT_LT(texts[1].recordIndex, texts[2].recordIndex);
    // The indexes rise in drawing order and all lie below the record count.
    EXPECT_LT(texts[2].recordIndex, recording.metafile().recordCount());
}

TEST(MetafileReplay, RecordingReportsItsFrameAndKind) {
    RecordingCanvas recording(Size{300, 200});
    // Even with nothing drawn yet, the recording reports kind Metafile, a visible region covering
    // the whole frame, and its frame size.
    EXPECT_EQ(recording.kind(), CanvasKind::Metafile);
    EXPECT_EQ(recording.size(), (Size{300, 200}));
    EXPECT_EQ(recording.visibleRegion(), Region(Rect{0, 0, 300, 200}));
    EXPECT_TRUE(recording.metafile().isEmpty());
    EXPECT_EQ(recording.metafile().frameSize(), (Size{300, 200}));
}

}  // namespace
}  // namespace orvane::canvas
