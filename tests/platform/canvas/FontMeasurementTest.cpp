// FontMeasurementTest.cpp: fonts and measuring: the engine's point-to-pixel rule, face
// substitution and fall-back, the pictures of symbol faces, fixed metrics of the measuring canvas
// (a change of fonts or of fontconfig shows here first), advances with character extra and
// justification, and measurements that do not depend on the device.
#include "CanvasTestSupport.h"

#include "platform/canvas/Fonts.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orvane::canvas {
namespace {

Font engineFont(const char* name, int points, std::uint16_t style = 0) {
    Font font;
    font.name = name;
    font.size = points;
    font.height = pixelHeightForPoints(points);
    font.style = style;
    return font;
}

// Measures on the measuring canvas with `font`, leaving it as it was.
template <class Measure>
auto measured(const Font& font, Measure measure) {
    Canvas& canvas = measuringCanvas();
    canvas.save();
    canvas.setFont(font);
    auto result = measure(canvas);
    canvas.restore();
    return result;
}

TEST(Fonts, PointsBecomeNegativePixelHeightsRoundedHalfToEven) {
    const std::pair<double, int> cases[] = {{10, -13},   {8, -11},    {12, -16}, {7.5, -10},
                                            {1.875, -2}, {3.375, -4}, {0, 0}};
    for (auto [points, pixels] : cases)
        EXPECT_EQ(pixelHeightForPoints(points), pixels) << points << " pt";
}

TEST(Fonts, ReportFacesResolveToMetricCompatibleFacesAndUnknownOnesToSans) {
    EXPECT_EQ(resolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(resolveFontFamily("Arial", kFontBold | kFontItalic), "Liberation Sans");
    EXPECT_EQ(resolveFontFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(resolveFontFamily("Courier New"), "Liberation Mono");
    std::string fallBack = resolveFontFamily("No Such Face 7");
    EXPECT_EQ(fallBack, resolveFontFamily("sans-serif"));
    EXPECT_NE(resolveFontFamily("sans-serif"), resolveFontFamily("serif"));
    EXPECT_EQ(measured(engineFont("No Such Face 7", 10),
                       [](Canvas& c) { return c.resolvedFontFamily(); }),
              fallBack);
}

TEST(Fonts, SymbolFaceCodesBecomeTheirPictures) {
    struct Case {
        const char* face;
        char32_t code;
        char32_t drawn;
    };
    const Case cases[] = {
        {"Wingdings", 0xFC, U'\u2714'},    // check mark, the code as a Latin-1 character
        {"Wingdings", 0xF0FB, U'\u2718'},  // cross, the code in the private symbol range
        {"WINGDINGS", 0xFE, U'\u2611'},    // face names in any case
        {"Wingdings", 'o', U'\u25A1'},     // empty box
        {"Wingdings", 0x81, U'\u2460'},    // circled one
        {"Wingdings", 0xB7, U'\U0001F550'},
        {"Wingdings", ' ', U' '},
        {"Wingdings", 0x7F, 0x7F},    // a code without a picture stays
        {"Wingdings", 0x44C, 0x44C},  // beyond the face's codes
        {"Arial", 0xFC, 0xFC},        // other faces are not symbol faces
        {"Wingdings 2", 0xFC, 0xFC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(symbolFaceCharacter(c.face, c.code), c.drawn)
            << c.face << " " << std::hex << unsigned(c.code);
}

TEST(Fonts, MeasuringCanvasHasFixedMetrics) {
    // Arial 10 pt on the 96-dpi measuring canvas. These numbers are the layout every report
    // gets; if they move, line breaks in existing reports move with them.
    Font arial = engineFont("Arial", 10);
    EXPECT_EQ(measured(arial,
                       [](Canvas& c) {
                           return c.textExtent("The quick brown fox jumps over the lazy dog");
                       }),
              (Size{253, 15}));
    EXPECT_EQ(measured(arial, [](Canvas& c) { return c.characterAdvances("Wil1"); }),
              (std::vector<std::int32_t>{12, 3, 3, 7}));
    FontMetrics metrics = measured(arial, [](Canvas& c) { return c.fontMetrics(); });
    EXPECT_EQ(metrics.ascent, 12);
    EXPECT_EQ(metrics.descent, 3);
    EXPECT_EQ(metrics.height, 15);
    EXPECT_EQ(metrics.characterHeight, 13);
    EXPECT_EQ(measured(engineFont("Times New Roman", 12, kFontBold),
                       [](Canvas& c) { return c.textExtent("Total: 1,234.50"); }),
              (Size{101, 17}));
    EXPECT_EQ(measured(engineFont("Courier New", 10),
                       [](Canvas& c) { return c.textExtent("0123456789"); }),
              (Size{80, 15}));
}

TEST(Fonts, AdvancesAddUpAndTakeSpacingAndJustification) {
    Canvas& canvas = measuringCanvas();
    canvas.save();
    canvas.setFont(engineFont("Arial", 10));
    const std::string text =
        "a b\xC2\xA0"
        "c d";  // blanks: space, no-break space, space
    std::vector<std::int32_t> plain = canvas.characterAdvances(text);
    ASSERT_EQ(plain.size(), 7u);  // code points, not bytes
    EXPECT_EQ(std::accumulate(plain.begin(), plain.end(), 0), canvas.textExtent(text).width);

    canvas.setCharacterExtra(2);
    std::vector<std::int32_t> spaced = canvas.characterAdvances(text);
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(spaced[i], plain[i] + 2);
    canvas.setCharacterExtra(0);

    canvas.setTextJustification(8, 3);  // 8 pixels over 3 blanks: 3, 3, 2
    std::vector<std::int32_t> spread = canvas.characterAdvances(text);
    EXPECT_EQ(spread[1] - plain[1], 3);
    EXPECT_EQ(spread[3] - plain[3], 3);
    EXPECT_EQ(spread[5] - plain[5], 2);
    EXPECT_EQ(spread[0], plain[0]);
    canvas.setTextJustification(0, 0);
    EXPECT_EQ(canvas.characterAdvances(text), plain);

    EXPECT_EQ(canvas.multiLineTextExtent("ab\r\nabcd\nx"),
              (Size{canvas.textExtent("abcd").width, 3 * canvas.fontMetrics().height}));
    canvas.restore();
}

TEST(Fonts, MeasurementsDoNotDependOnTheDevice) {
    Font arial = engineFont("Arial", 10);
    const std::string text = "Invoice total 1 234,56";
    std::vector<std::int32_t> onMeasuring =
        measured(arial, [&](Canvas& c) { return c.characterAdvances(text); });

    QImage printerLike(10, 10, QImage::Format_ARGB32);
    printerLike.setDotsPerMeterX(11811);  // 300 dpi
    printerLike.setDotsPerMeterY(11811);
    QtCanvas highResolution(printerLike);
    highResolution.setFont(arial);
    EXPECT_EQ(highResolution.characterAdvances(text), onMeasuring);

    RecordingCanvas recording(Size{100, 100});
    recording.setFont(arial);
    EXPECT_EQ(recording.characterAdvances(text), onMeasuring);
    EXPECT_EQ(recording.fontMetrics(), measured(arial, [](Canvas& c) { return c.fontMetrics(); }));

    // A font given in points takes the device's resolution: 10 pt is 13 pixels at 96 dpi and
    // 42 at 300 dpi.
    Font points;
    points.size = 10;
    highResolution.setFont(points);
    Font pixels42 = points;
    pixels42.height = -42;
    EXPECT_EQ(highResolution.textExtent("Hello"),
              measured(pixels42, [](Canvas& c) { return c.textExtent("Hello"); }));
    EXPECT_EQ(highResolution.fontMetrics().characterHeight, 42);
    // A positive height is the cell height.
    Font cell;
    cell.height = 30;
    FontMetrics cellMetrics = measured(cell, [](Canvas& c) { return c.fontMetrics(); });
    EXPECT_EQ(cellMetrics.height, 30);
    EXPECT_EQ(cellMetrics.characterHeight, cellMetrics.height - cellMetrics.internalLeading);
}

}  // namespace
}  // namespace orvane::canvas
