// MemoLayoutTest.cpp: the text object between its design and the finished page: line wrapping
// (with fixed advances, so the cases read as character counts), the syllable points, bracket
// expansion, measuring, split and suppressed printing, and the text's placement in pixels.
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/MemoWrapping.h"
#include "engine/core/model/TrgExportSink.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/scripting/BracketExpansion.h"
#include "platform/canvas/QtCanvas.h"
#include "tests/engine/core/CleanEngineTest.h"

#include <gtest/gtest.h>
#include <QImage>

#include <string>
#include <vector>

namespace orvane::testing {
namespace {

// A one-character string of the paragraph mark. WrapLine appends it to the last line of each
// paragraph, so the expected lines add it there.
const std::string kMark(1, kParagraphMark);

// Every code point 10 pixels wide; "-" too.
std::vector<std::string> wrap(const std::string& line, int widthInChars, bool wordBreak = false) {
    // One advance per code point, not per byte, as WrapLine expects.
    std::vector<std::int32_t> advances;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // The UTF-8 lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. A two-byte Cyrillic letter therefore gets one 10-pixel
        // advance.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        advances.push_back(10);
    }
    std::vector<std::string> out;
    // The width is converted to pixels, so a width of 5 means 50 pixels, room for five characters.
    WrapLine(line, advances, widthInChars * 10, wordBreak, 10, out);
    return out;
}

TEST(MemoWrapping, LinesBreakAtBlanksAndCutWhatCannotBreak) {
    const struct {
        const char* name;
        std::string line;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits whole", "short", 10, {"short" + kMark}},
        {"empty", "", 5, {kMark}},
        {"breaks before the word, blank dropped", "aaa bbb", 5, {"aaa", "bbb" + kMark}},
        {"several blanks", "aa bb cc dd", 5, {"aa bb", "cc dd" + kMark}},
        {"a word too long is cut where it overflows", "abcdefgh", 3, {"abc", "def", "gh" + kMark}},
        {"a line break ends a paragraph", "ab\r\ncd", 10, {"ab" + kMark, "cd" + kMark}},
        {"line breaks at the end add no line", "ab\r\n\r\n", 10, {"ab" + kMark}},
        {"a wide first character stays", "W", 0, {"W" + kMark}},
        {"code points, not bytes",
         "\xD0\xB0\xD0\xB1 \xD0\xB2\xD0\xB3",
         3,
         {"\xD0\xB0\xD0\xB1", "\xD0\xB2\xD0\xB3" + kMark}},
    };
    // Each case is traced by its name, so a failure says which rule broke.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap(c.line, c.width), c.lines);
    }
}

TEST(MemoWrapping, WordBreakHyphenatesAtASyllableThatFits) {
    // "ЛОПАТА": a vowel, a consonant, a vowel after the 2nd and the 4th letter.
    const std::u32string word = U"\u041B\u041E\u041F\u0410\u0422\u0410";
    // The points are code-point offsets into the word: a break after 2 letters or after 4.
    EXPECT_EQ(HyphenationPoints(word), (std::vector<std::size_t>{2, 4}));
    EXPECT_TRUE(HyphenationPoints(U"\u041B\u041E\u041F").empty());  // fewer than 4 letters
    // "х лопата" in 5 characters: "х лоп-" does not fit, "х ло-" does.
    const std::string line = "\xD1\x85 \xD0\xBB\xD0\xBE\xD0\xBF\xD0\xB0\xD1\x82\xD0\xB0";
    // With word breaking on, the hyphen's own 10 pixels count toward the five-character width.
    const std::vector<std::string> lines = wrap(line, 5, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\xD1\x85 \xD0\xBB\xD0\xBE-");
    EXPECT_EQ(lines[1], "\xD0\xBF\xD0\xB0\xD1\x82\xD0\xB0" + kMark);
}

// Each test starts with a fresh engine, the report current, print mode on and the memo at 10,10
// with size 200 by 100.
class MemoLayoutTest : public CleanEngineTest {
protected:
    TrgReport report_;
    TrgMemoView memo_;

    void SetUp() override {
        CleanEngineTest::SetUp();
        Engine().CurrentReport = &report_;
        memo_.Left = 10;
        memo_.Top = 10;
        memo_.Width = 200;
        memo_.Height = 100;
        Engine().PrintMode = true;
    }
};

TEST_F(MemoLayoutTest, BracketsAreSubstitutedUnlessTextOnly) {
    std::string tag = "a [1 + 1] b ['[x]'] c";
    // The quoted string inside the second bracket evaluates to the text "[x]", and that result is
    // not expanded again.
    ExpandBrackets(tag);
    EXPECT_EQ(tag, "a 2 b [x] c");

    // ExpandText fills WorkLines. An empty design line stays as an empty line, and [CRLF] splits
    // one line into two.
    memo_.Memo = {"[1 + 2]", "", "two[CRLF]lines"};
    memo_.ExpandText();
    EXPECT_EQ(memo_.WorkLines, (std::vector<std::string>{"3", "", "two", "lines"}));
    // With TextOnly set, brackets are copied as written.
    memo_.Flags |= kMemoTextOnly;
    memo_.ExpandText();
    EXPECT_EQ(memo_.WorkLines.front(), "[1 + 2]");
}

TEST_F(MemoLayoutTest, SplitPrintingKeepsTheLinesThatDoNotFit) {
    for (int i = 1; i <= 10; ++i) memo_.Memo.push_back("Line " + std::to_string(i));
    const std::int32_t needed = memo_.MeasureHeight();
    // The height needed is the gap above and below plus one LineStep per line: here 10 steps.
    EXPECT_EQ(needed, 2 * memo_.GapY + 10 * memo_.LineStep);
    // Room for four lines.
    memo_.Height = 2 * memo_.GapY + 4 * memo_.LineStep + 1;
    memo_.StretchMode = TrgStretchMode::Split;
    // The stream starts with one byte ahead of the record, which the reader skips with ReadByte
    // before reading it.
    std::string stream(1, '\x18');
    memo_.PrintToPage(stream);
    ASSERT_EQ(memo_.WorkLines.size(), 6u);
    EXPECT_EQ(memo_.WorkLines.front(), "Line 5" + kMark);
    EXPECT_EQ(memo_.WorkLines.back(), "Line 10" + kMark);
    EXPECT_EQ(memo_.StretchMode, TrgStretchMode::Normal);

    TrgStreamReader reader(stream);
    reader.ReadByte();
    const std::unique_ptr<TrgView> printed = ReadPageRecord(reader);
    // The record on the page holds just the four lines that fitted.
    ASSERT_EQ(printed->Memo.size(), 4u);
    EXPECT_EQ(printed->Memo.back(), "Line 4" + kMark);
}

TEST_F(MemoLayoutTest, RepeatedValuesAreSuppressed) {
    // With Suppress set, a value equal to the one printed before it is not printed again.
    memo_.Flags |= kMemoSuppress;
    memo_.Memo = {"Same"};
    std::string stream(1, '\x18');
    memo_.PrintToPage(stream);
    const std::size_t once = stream.size();
    EXPECT_GT(once, 1u);
    // Once "Same" has been printed, measuring the same text gives 0, so a band need not keep room
    // for it.
    EXPECT_EQ(memo_.MeasureHeight(), 0);
    memo_.StretchMode = TrgStretchMode::Normal;
    memo_.PrintToPage(stream);
    // The unchanged value adds nothing to the stream.
    EXPECT_EQ(stream.size(), once);
    memo_.Memo = {"Other"};
    memo_.PrintToPage(stream);
    // A different value is printed again.
    EXPECT_GT(stream.size(), once);
}

TEST_F(MemoLayoutTest, HighlightAppliesToOnePrintingAndIsRestored) {
    memo_.Memo = {"Late"};
    memo_.Font.Color = 0x000080;
    memo_.FillColor = 0xFFFFFF;
    memo_.Highlight = {fsItalic, 0x0000FF, 0x00FFFF};
    const struct {
        const char* condition;
        bool highlighted;
    } cases[] = {{"2 > 1", true}, {"1 > 2", false}, {"1 +", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        memo_.HighlightCondition = c.condition;
        std::string stream(1, '\x18');
        memo_.PrintToPage(stream);
        TrgStreamReader reader(stream);
        reader.ReadByte();
        const std::unique_ptr<TrgView> printed = ReadPageRecord(reader);
        // ReadPageRecord returns a TrgView, so the cast is needed to reach the memo's font and
        // fill.
        const auto& finished = static_cast<const TrgMemoView&>(*printed);
        EXPECT_EQ(finished.Font.Style, c.highlighted ? fsItalic : 0);
        EXPECT_EQ(finished.Font.Color, c.highlighted ? 0x0000FFu : 0x000080u);
        EXPECT_EQ(finished.FillColor, c.highlighted ? 0x00FFFFu : 0xFFFFFFu);
        // The object itself keeps its own attributes for the next record.
        EXPECT_EQ(memo_.Font.Style, 0);
        EXPECT_EQ(memo_.Font.Color, 0x000080u);
        EXPECT_EQ(memo_.FillColor, 0xFFFFFFu);
    }
}

// What an export filter would be told.
struct RecordingSink : TrgExportSink {
    struct Line {
        std::int32_t x, y;
        std::string text;
        std::uint16_t frames;
    };
    int begun = 0;
    std::vector<Line> lines;
    void OnBeginView(TrgView&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++begun;
    }
    void OnText(TrgView&, const canvas::Rect&, std::int32_t x, std::int32_t y,
                std::string_view line, std::uint16_t frames) override {
        lines.push_back({x, y, std::string(line), frames});
    }
};

TEST_F(MemoLayoutTest, ExportHandsEachLineWithItsPlaceAndFrameLines) {
    memo_.Memo = {"one", "two", "three"};
    memo_.FrameTyp = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
    memo_.Alignment = kAlignRight;
    RecordingSink sink;
    memo_.ExportText(sink);
    EXPECT_EQ(sink.begun, 1);
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[0].text, "one");
    EXPECT_EQ(sink.lines[2].text, "three");
    // A frame is split across the lines: the top edge goes on the first line, the bottom on the
    // last, and middle lines keep only the sides.
    EXPECT_EQ(sink.lines[0].frames, kFrameLeft | kFrameRight | kFrameTop);
    EXPECT_EQ(sink.lines[1].frames, kFrameLeft | kFrameRight);
    EXPECT_EQ(sink.lines[2].frames, kFrameLeft | kFrameRight | kFrameBottom);
    // Consecutive lines are exported one LineStep apart.
    EXPECT_EQ(sink.lines[1].y - sink.lines[0].y, memo_.LineStep);
    EXPECT_GT(sink.lines[0].x, sink.lines[2].x);  // right aligned: the longer line starts left

    memo_.Memo = {"single"};
    RecordingSink single;
    memo_.ExportText(single);
    ASSERT_EQ(single.lines.size(), 1u);
    // A lone line is both first and last, so it carries every frame edge.
    EXPECT_EQ(single.lines[0].frames, memo_.FrameTyp);
}

// Pixels: where the text of an object lands for each alignment.
class MemoPixels : public MemoLayoutTest {
protected:
    // The white 240 by 130 image is larger than the memo's rectangle, from 10,10 to 210,110, so
    // ink outside the object would also be seen.
    QImage draw() {
        QImage image(240, 130, QImage::Format_RGB32);
        image.fill(0xFFFFFFFF);
        canvas::QtCanvas canvas(image);
        memo_.Draw(canvas);
        return image;
    }
    // The leftmost and rightmost dark columns of rows top..bottom, and the lowest dark row.
    struct Ink {
        int left = 10000, right = -1, top = 10000, bottom = -1;
    };
    // Scans rows rowFrom to rowTo-1 and treats pixels with gray below 128 as ink. If there is no
    // ink, left stays 10000 and right stays -1.
    static Ink inkOf(const QImage& image, int rowFrom, int rowTo) {
        Ink ink;
        for (int y = rowFrom; y < rowTo; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }
};

TEST_F(MemoPixels, AlignmentsPlaceTheText) {
    memo_.Memo = {"Total"};
    memo_.Alignment = kAlignLeft;
    const Ink left = inkOf(draw(), 0, 130);
    // Left-aligned ink starts within two pixels of the inner left edge.
    EXPECT_LE(left.left, memo_.Left + memo_.GapX + 2);
    memo_.Alignment = kAlignRight;
    const Ink right = inkOf(draw(), 0, 130);
    // Right-aligned ink ends within four pixels of the inner right edge.
    EXPECT_GE(right.right, memo_.Left + memo_.Width - memo_.GapX - 4);
    memo_.Alignment = kAlignCenter;
    const Ink centre = inkOf(draw(), 0, 130);
    // Centred ink is balanced on the object's middle to within three pixels.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, memo_.Left + memo_.Width / 2.0, 3.0);
    memo_.Alignment = kAlignLeft | kAlignBottom;
    const Ink bottom = inkOf(draw(), 0, 130);
    EXPECT_GE(bottom.bottom, memo_.Top + memo_.Height - 8);
    // Bottom alignment moves the text more than 50 pixels below where top alignment put it.
    EXPECT_GT(bottom.top, left.top + 50);
}

TEST_F(MemoPixels, FullJustificationSpreadsAllButTheParagraphsLastLine) {
    memo_.Alignment = kAlignJustify;
    // A width of 120 forces the six words onto more than one line.
    memo_.Width = 120;
    memo_.Memo = {"aaa bbb ccc ddd eee fff"};
    const QImage image = draw();
    const std::int32_t step = memo_.LineStep;
    // The first text line occupies the rows from Top + GapY for one LineStep; the next line is the
    // step after that.
    const Ink first = inkOf(image, memo_.Top + memo_.GapY, memo_.Top + memo_.GapY + step);
    const Ink last = inkOf(image, memo_.Top + memo_.GapY + step, memo_.Top + memo_.GapY + 2 * step);
    // The justified first line reaches the inner right edge within three pixels.
    EXPECT_GE(first.right, memo_.Left + memo_.Width - memo_.GapX - 3);
    // The paragraph's last line is not spread and ends well short of the edge.
    EXPECT_LT(last.right, memo_.Left + memo_.Width - 20);
}

TEST_F(MemoPixels, RotatedTextRunsUpAndCentresAlongTheHeight) {
    memo_.Width = 30;
    memo_.Height = 120;
    memo_.Memo = {"Up"};
    // A narrow, tall object with rotated centred text checks that centring applies along the
    // height.
    memo_.Alignment = kAlignRotated | kAlignCenter;
    const Ink ink = inkOf(draw(), 0, 130);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, memo_.Top + memo_.Height / 2.0, 4.0);
    EXPECT_LT(ink.right - ink.left, 20);  // narrow: the letters stand on their side
}

}  // namespace
}  // namespace orvane::testing
