// ChartViewTest.cpp: the chart object's stored forms byte for byte (options, fixed picture,
// the chart drawn into a picture when saved without data source, damaged records), its names
// and property list, printing that empties its data, and drawing: each of the six kinds in the
// series colours inside its rectangle and nothing outside, data that do not fit together
// (fill and frame only), and a fixed picture stretched into the rectangle.
#include "addins/chart/TrgChartView.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/expr/EngineErrors.h"
#include "platform/gui/Application.h"
#include "platform/image/EmfWriter.h"
#include "platform/image/WindowsMetafile.h"
#include "tests/addins/chart/ChartCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::testing {
namespace {

using namespace std::string_literals;

// The rectangle 20, 20, 280, 200 inside drawnChart's 320 x 240 picture leaves a 20-pixel border of
// background on every side.
class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        gui::ensureApplication();
        RegisterChartObject();
        view_.Left = 20;
        view_.Top = 20;
        view_.Width = 280;
        view_.Height = 200;
    }
    void TearDown() override {
        UnregisterChartObject();
        FinalizeEngine();
    }

    // The bytes the chart writes after the common object data.
    std::string ownBytes(TrgChartView& view) {
        // The base TrgView part is saved alone and the whole object is saved after it. The whole
        // must begin with the base bytes, and the rest is the chart's own record.
        TrgStreamWriter common;
        view.TrgView::SaveToStream(common);
        TrgStreamWriter all;
        view.SaveToStream(all);
        EXPECT_EQ(all.Bytes().substr(0, common.Bytes().size()), common.Bytes());
        return all.Bytes().substr(common.Bytes().size());
    }

    TrgChartView view_;
};

// Writes four bytes, low byte first; 100 gives 0x64, 0, 0, 0. The unsigned cast makes -1 give four
// 0xFF bytes.
std::string le32(std::int32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
    return bytes;
}

// Writes the length in one byte, then a zero byte, the text and a closing zero. "Rest" takes 7
// bytes, "" takes 3 and "Amount" takes 9.
std::string currentString(const std::string& text) {
    return std::string{static_cast<char>(text.size()), 0} + text + std::string(1, '\0');
}

// A picture of four coloured quarters: red, green / blue, yellow.
canvas::RasterImage quarters() {
    // Each pixel value carries full alpha in its top byte, so the four quarters are opaque.
    canvas::RasterImage picture(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(
                x, y,
                y < 5 ? (x < 10 ? 0xFFFF0000 : 0xFF00FF00) : (x < 10 ? 0xFF0000FF : 0xFFFFFF00));
    return picture;
}

TEST_F(ChartViewTest, OptionsFormByteForByte) {
    view_.SeriesKind = kChartPie;
    view_.View3D = false;
    view_.AxesVisible = true;
    view_.MarkText = kMarkLabelAndPercent;
    view_.TopCount = 0x01020304;
    view_.Reserved[0] = 0xAB;  // reserved bytes are kept as read
    view_.Reserved[35] = 0xCD;
    view_.ValueSource = "Amount";
    view_.OthersLabel = "Rest";
    // After the form byte 0 come 8 single bytes, TopCount low byte first (0x01020304 as 04 03 02
    // 01), and 36 reserved bytes: 8 + 4 + 36 = 48.
    std::string expected = "\x00\x05\x00\x01\x01\x01\x01\x01\x03"s + "\x04\x03\x02\x01" + "\xAB";
    expected += std::string(34, '\0') + "\xCD";
    expected += currentString("") + currentString("Amount") + currentString("Rest");
    const std::string own = ownBytes(view_);
    // 1 form byte + 48 option bytes + 3 + 9 + 7 for the three texts gives 68.
    EXPECT_EQ(own.size(), 1u + 48 + 3 + 9 + 7);
    EXPECT_EQ(own, expected);

    TrgStreamWriter out;
    view_.SaveToStream(out);
    TrgChartView read;
    TrgStreamReader in(out.Bytes());
    read.LoadFromStream(in);
    // AtEnd shows that loading reads exactly the bytes saving wrote. Saving the loaded copy must
    // give the same record again.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read.SeriesKind, kChartPie);
    EXPECT_FALSE(read.View3D);
    EXPECT_TRUE(read.AxesVisible);
    EXPECT_EQ(read.MarkText, kMarkLabelAndPercent);
    EXPECT_EQ(read.TopCount, 0x01020304);
    EXPECT_EQ(read.Reserved, view_.Reserved);
    EXPECT_EQ(read.ValueSource, "Amount");
    EXPECT_EQ(read.OthersLabel, "Rest");
    EXPECT_EQ(ownBytes(read), expected);
}

// Data lines alone, with no value source, still select form 0.
TEST_F(ChartViewTest, DataLinesAloneChooseTheOptionsForm) {
    view_.Memo = kThreePoints;
    EXPECT_EQ(ownBytes(view_)[0], '\0');
}

// Form 1 is the byte 1, the picture size as four little-endian bytes, then the picture unchanged.
TEST_F(ChartViewTest, FixedPictureFormKeepsThePictureAsRead) {
    view_.FixedPicture = image::writeEnhancedMetafile(quarters(), 100, 50);
    const std::string picture(view_.FixedPicture.begin(), view_.FixedPicture.end());
    EXPECT_EQ(ownBytes(view_), "\x01"s + le32(static_cast<std::int32_t>(picture.size())) + picture);

    TrgStreamWriter out;
    view_.SaveToStream(out);
    TrgChartView read;
    TrgStreamReader in(out.Bytes());
    read.LoadFromStream(in);
    EXPECT_EQ(read.FixedPicture, view_.FixedPicture);
}

// With no data and no sources the view saves form 1 with an enhanced metafile drawn at its own
// size. Its frame is expected at 280 x 200.
TEST_F(ChartViewTest, SavingWithoutDataSourceDrawsTheChartIntoAPicture) {
    const std::string own = ownBytes(view_);
    ASSERT_GT(own.size(), 5u);
    EXPECT_EQ(own[0], '\x01');
    const std::vector<std::uint8_t> bytes(own.begin() + 5, own.end());
    EXPECT_EQ(le32(static_cast<std::int32_t>(bytes.size())), own.substr(1, 4));
    const image::WindowsMetafile metafile = image::WindowsMetafile::fromBytes(bytes);
    EXPECT_EQ(metafile.format(), image::MetafileFormat::Enhanced);
    EXPECT_EQ(metafile.frame().width(), 280);
    EXPECT_EQ(metafile.frame().height(), 200);
}

// Every case follows valid common bytes, so each error comes from the chart's own record. The last
// case gives 20 option bytes where 48 are read.
TEST_F(ChartViewTest, DamagedRecordsAreStreamErrors) {
    TrgStreamWriter common;
    view_.TrgView::SaveToStream(common);
    const std::string cases[] = {
        "\x02",                          // unknown form
        "\x01" + le32(100) + "short",    // picture longer than the stream
        "\x01" + le32(-1),               // negative picture size
        "\x00" + std::string(20, '\0'),  // options record cut short
    };
    for (const std::string& own : cases) {
        const std::string bytes = common.Bytes() + own;
        TrgChartView read;
        TrgStreamReader in(bytes);
        EXPECT_THROW(read.LoadFromStream(in), EStreamError);
    }
}

// The "Chart" property is expected last in the list, and SeriesKind not among the properties.
TEST_F(ChartViewTest, NamesRegistrationAndPropertyList) {
    EXPECT_EQ(view_.BaseName(), "Chart");
    EXPECT_EQ(view_.ClassName(), "TrgChartView");
    EXPECT_EQ(view_.ObjectKind, kObjectKindAddIn);
    EXPECT_NE(view_.Flags & kFlagPrintListener, 0);
    const TrgAddInObjectInfo* info = Engine().AddInObjects().FindClassName("TrgChartView");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ButtonHint, "55225");
    view_.DefineProperties();
    ASSERT_FALSE(view_.PropList().empty());
    EXPECT_EQ(view_.PropList().back().PropName, "Chart");
    EXPECT_EQ(view_.PropList().back().PropType, 0x140);
    EXPECT_EQ(view_.FindProperty("SeriesKind"), nullptr);  // changed through the editor only
}

// PrintToPage writes the current data lines into the page record, then empties Memo and
// LegendCount so the next gathering starts fresh. Reading the record back gives a chart view
// holding the lines.
TEST_F(ChartViewTest, PrintingWritesTheDataAndStartsAgain) {
    view_.Memo = kThreePoints;
    view_.LegendCount = 3;
    std::string page;
    view_.PrintToPage(page);
    EXPECT_TRUE(view_.Memo.empty());
    EXPECT_EQ(view_.LegendCount, 0);
    TrgStreamReader in(page);
    const std::unique_ptr<TrgView> printed = ReadPageRecord(in);
    ASSERT_NE(dynamic_cast<TrgChartView*>(printed.get()), nullptr);
    EXPECT_EQ(printed->Memo, kThreePoints);
}

TEST_F(ChartViewTest, EachKindDrawsItsSeriesInsideItsRectangle) {
    const QRect rect(20, 20, 280, 200);
    const canvas::Color first = ChartPaletteColor(0);
    const canvas::Color second = ChartPaletteColor(1);
    QImage bar, pie;
    // The loop relies on the kinds running contiguously from kChartLine to kChartPie.
    for (std::uint8_t kind = kChartLine; kind <= kChartPie; ++kind) {
        SCOPED_TRACE(static_cast<int>(kind));
        view_.SeriesKind = kind;
        view_.Memo = kThreePoints;
        const QImage image = drawnChart(view_);
        keepPicture(image, "kind" + std::to_string(kind) + ".png");
        // Outside the rectangle, 320 * 240 - 280 * 200 = 20800 pixels must keep the background.
        EXPECT_GT(countColor(image, first, rect, true), 12);
        EXPECT_GT(countColor(image, second, rect, true), 12);
        // Outside the rectangle the picture is untouched.
        EXPECT_EQ(countColor(image, kChartBackground, rect, false),
                  image.width() * image.height() - rect.width() * rect.height());
        // The chart's white background fills the rectangle.
        EXPECT_EQ(pixel(image, 22, 22), canvas::kColorWhite);
        // The bar and pie pictures are kept to check that two kinds really draw differently.
        if (kind == kChartBar) bar = image;
        if (kind == kChartPie) pie = image;
    }
    EXPECT_NE(bar, pie);
    // A bar chart's largest bar (South, 50) is taller than its smallest (East, 20): more of
    // the second colour than of the third.
    view_.SeriesKind = kChartBar;
    // The bars are compared with marks off. South (50) against East (20) is 2.5 times the height,
    // so more than twice the second colour is expected.
    view_.MarksVisible = false;
    const QImage bars = drawnChart(view_);
    EXPECT_GT(countColor(bars, second, rect, true),
              2 * countColor(bars, ChartPaletteColor(2), rect, true));
}

// Three labels against two values: the centre (160, 120) shows the yellow fill, the left edge (20,
// 120) the black frame, and no series colour appears.
TEST_F(ChartViewTest, DataThatDoNotFitTogetherDrawOnlyFillAndFrame) {
    view_.Memo = {"North;South;East;", "30;50;"};
    view_.FillColor = canvas::rgb(255, 255, 0);
    view_.FrameTyp = 15;
    const QImage image = drawnChart(view_);
    EXPECT_EQ(pixel(image, 160, 120), canvas::rgb(255, 255, 0));
    EXPECT_EQ(pixel(image, 20, 120), canvas::kColorBlack);
    EXPECT_EQ(countColor(image, ChartPaletteColor(0), QRect(20, 20, 280, 200), true), 0);
}

// The picture goes through save and load first, so drawing uses the bytes as loaded. The 20 x 10
// quarters are stretched to 280 x 200, so each corner sample falls in its own quarter and x = 10
// and x = 310 lie outside.
TEST_F(ChartViewTest, FixedPictureIsStretchedIntoTheRectangle) {
    view_.FixedPicture = image::writeEnhancedMetafile(quarters(), 100, 50);
    TrgStreamWriter out;
    view_.SaveToStream(out);
    TrgChartView loaded;
    TrgStreamReader in(out.Bytes());
    loaded.LoadFromStream(in);
    const QImage image = drawnChart(loaded);
    keepPicture(image, "fixed-picture.png");
    EXPECT_EQ(pixel(image, 30, 30), canvas::rgb(255, 0, 0));
    EXPECT_EQ(pixel(image, 290, 30), canvas::rgb(0, 255, 0));
    EXPECT_EQ(pixel(image, 30, 210), canvas::rgb(0, 0, 255));
    EXPECT_EQ(pixel(image, 290, 210), canvas::rgb(255, 255, 0));
    EXPECT_EQ(pixel(image, 10, 120), kChartBackground);
    EXPECT_EQ(pixel(image, 310, 120), kChartBackground);
    // Damaged picture bytes draw the fill instead of failing.
    loaded.FixedPicture.resize(30);
    loaded.FillColor = canvas::rgb(255, 255, 0);
    EXPECT_EQ(pixel(drawnChart(loaded), 160, 120), canvas::rgb(255, 255, 0));
}

}  // namespace
}  // namespace orvane::testing
