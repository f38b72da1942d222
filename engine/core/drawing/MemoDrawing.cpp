// MemoDrawing.cpp: how a text object lays out and draws its text: wrapping on the measuring
// canvas, automatic width, horizontal and rotated lines with left, right, centred or full
// justification, vertical alignment, line and character spacing, underlines and right-to-left
// reading.
//
// Not here: substituting and measuring for a build, printing into a page (MemoPrinting.cpp),
// the wrapping of one line (MemoWrapping.cpp), what every object draws (ViewDrawing.cpp).
#include "engine/core/EngineContext.h"
#include "engine/core/drawing/DrawingMath.h"
#include "engine/core/drawing/MemoWrapping.h"
#include "engine/core/model/TextLines.h"
#include "engine/core/model/TrgExportSink.h"
#include "engine/core/model/TrgMemoView.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasuringCanvas.h"
#include "platform/text/Utf8.h"

#include <cmath>

namespace orvane {

using canvas::Point;
using canvas::Rect;

namespace {

// Used as the font angle; 900 tenths of a degree is a quarter turn.
constexpr std::int32_t kRotatedAngle = 900;  // tenths of a degree: text running upward

// Whenever print mode is off, the code counts as designing. This decides automatic width and the
// one-line display of long expressions.
bool inDesignMode() { return !Engine().PrintMode; }

// The em height of a font of `points` points on the engine's 96-dpi pages.
std::int32_t fontPixelHeight(std::int32_t points) { return -canvas::pixelHeightForPoints(points); }

// A line ending in the mark closes a paragraph, and drawText never stretches such a line for full
// justification.
bool endsWithMark(std::string_view line) { return !line.empty() && line.back() == kParagraphMark; }

// The number of blanks (code 32 and the no-break space) of a line.
std::int32_t blankCount(std::string_view line) {
    std::int32_t count = 0;
    for (std::size_t offset = 0; offset < line.size();) {
        // A decoded length of 0 still advances by one byte, so the loop always ends. "a b" +
        // no-break space + "c" counts 2 blanks.
        const text::DecodedCodePoint decoded = text::decodeCodePoint(line, offset);
        if (decoded.codePoint == U' ' || decoded.codePoint == U'\u00A0') ++count;
        offset += std::max<std::size_t>(decoded.length, 1);
    }
    return count;
}

}  // namespace

canvas::Font TrgMemoView::canvasFont(std::int32_t pixelHeight, bool rotated) const {
    canvas::Font font;
    font.name = Font.Name;
    font.height = pixelHeight;
    font.size = Font.Size;
    font.style = Font.Style;
    font.color = Font.Color;
    font.charset = Font.Charset;
    font.angle = rotated ? kRotatedAngle : 0;
    return font;
}

std::int32_t TrgMemoView::WrapText(std::vector<std::string>& result) {
    // Wrapping measures on the shared measuring canvas, not the drawing canvas, so line breaks do
    // not depend on the output device.
    canvas::Canvas& canvas = canvas::measuringCanvas();
    const bool rotated = (Alignment & kAlignRotated) != 0;
    const std::int32_t pixelHeight = fontPixelHeight(Font.Size);
    // The shared canvas may still hold settings from earlier use; justification is reset here and
    // character extra is reset in finish.
    canvas.setTextJustification(0, 0);
    canvas.setFont(canvasFont(-pixelHeight, rotated));
    canvas.setCharacterExtra(CharSpacing);
    result.clear();

    // Rotated lines advance across the width, so the start is Left and the room is the height.
    // Otherwise the start is Top and the room is the width, less the gap on both sides.
    std::int64_t position = rotated ? std::int64_t{Left} + GapX : std::int64_t{Top} + GapY;
    const std::int64_t available =
        rotated ? std::int64_t{Height} - 2LL * GapY : std::int64_t{Width} - 2LL * GapX;
    LineStep = Saturate(std::int64_t{LineSpacing} + pixelHeight);
    // The room is clamped to the 32-bit range for the wrapping calls: Width 200 with GapX 2 gives
    // 196.
    const auto availableWidth =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(available, INT32_MIN, INT32_MAX));

    // finish returns the extent from the object's edge to past the last line, both gaps included.
    // For Top 100, GapY 2 and 3 lines of LineStep 15, position becomes 147 and the extent is 49.
    auto finish = [&] {
        canvas.setCharacterExtra(0);
        position += static_cast<std::int64_t>(result.size()) * LineStep;
        const std::int64_t extent = rotated ? position + GapX - Left : position + GapY - Top;
        return Saturate(extent);
    };

    // While a report is designed, an expression too long for its object stays on one line.
    if (inDesignMode() && WorkLines.size() == 1 && !WorkLines.front().empty() &&
        WorkLines.front().front() == '[' &&
        canvas.textExtent(WorkLines.front()).width > availableWidth) {
        // The expression is kept whole and without a paragraph mark.
        result.push_back(WorkLines.front());
        return finish();
    }
    const bool wrap = (Flags & kMemoWordWrap) != 0;
    const bool wordBreak = (Flags & kMemoWordBreak) != 0;
    // The hyphen is measured only when words may be broken, so WrapLine can leave room for it.
    const std::int32_t hyphenWidth = wordBreak ? canvas.textExtent("-").width : 0;
    for (const std::string& line : WorkLines) {
        // Text that already carries paragraph marks is taken as wrapped and kept line for line.
        if (hasParagraphMarks_) {
            result.push_back(line);
        } else if (wrap) {
            const std::vector<std::int32_t> advances = canvas.characterAdvances(line);
            WrapLine(line, advances, availableWidth, wordBreak, hyphenWidth, result);
        } else {
            // Without wrapping, each line gets a mark, so each ends a paragraph and is never
            // justified.
            result.push_back(line + kParagraphMark);
        }
    }
    return finish();
}

std::int32_t TrgMemoView::MeasureWidth(const std::vector<std::string>& lines) {
    const std::string text = JoinLines(lines);
    // Paragraph marks go, except one in the very last position; then one trailing line break.
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every paragraph mark goes except one that is the text's very last character.
        if (text[i] != kParagraphMark || i + 1 == text.size()) joined += text[i];
    }
    if (joined.size() >= 2 && joined.compare(joined.size() - 2, 2, "\r\n") == 0)
        joined.resize(joined.size() - 2);
    else if (!joined.empty() && (joined.back() == '\n' || joined.back() == '\r')) joined.pop_back();

    canvas::Canvas& canvas = canvas::measuringCanvas();
    canvas.setTextJustification(0, 0);
    const double scaleY = DrawScaleY;
    // Scaled by DrawScaleY: rounded at scale 1, truncated otherwise. This matches drawText and
    // drawUnderlines, so the measure agrees with the drawing.
    const double height = fontPixelHeight(Font.Size) * scaleY;
    canvas.setFont(canvasFont(
        -(scaleY == 1.0 ? RoundToInt(height) : static_cast<std::int32_t>(std::trunc(height))),
        false));
    canvas.setCharacterExtra(RoundToInt(CharSpacing * DrawScaleX));
    const std::int32_t width = canvas.multiLineTextExtent(joined).width;
    canvas.setCharacterExtra(0);
    // The width measured at scale is divided back to design units, then frame width, both gaps and
    // 1 are added. 180 at scale 1.5 with frame 1 and GapX 2 gives 120 + 1 + 4 + 1 = 126.
    return RoundToInt(width / (DrawScaleX != 0.0 ? DrawScaleX : 1.0) + FrameWidth + 2.0 * GapX +
                      1.0);
}

void TrgMemoView::Draw(canvas::Canvas& canvas) {
    const bool designing = inDesignMode();
    const bool rotated = (Alignment & kAlignRotated) != 0;
    // 1. The width (or a rotated object's height) follows the text.
    if (!designing && (Flags & kMemoAutoWidth) != 0 && !Memo.empty()) {
        const std::int32_t needed = MeasureWidth(Memo);
        if (rotated) {
            Height = needed;
        } else {
            // With the low alignment bit set, the right edge stays put: Left 100, Width 200 and
            // needed 150 give Left 150.
            if ((Alignment & 1) != 0) Left = Saturate(std::int64_t{Left} + Width - needed);
            Width = needed;
        }
    }
    // 2. Placement.
    PlaceByBandAlign(canvas);
    // 3. The text wrapped at scale 1, so that line breaks do not depend on the zoom.
    WorkLines = Memo;
    if (!WorkLines.empty()) {
        hasParagraphMarks_ = false;
        // One line ending in a mark is enough for WrapText to keep every line as it stands.
        for (const std::string& line : WorkLines) hasParagraphMarks_ |= endsWithMark(line);
        // A lone mark as the last line is dropped, so it yields no empty trailing line.
        if (WorkLines.back() == std::string(1, kParagraphMark)) WorkLines.pop_back();
        const double scaleX = DrawScaleX;
        const double scaleY = DrawScaleY;
        const std::int32_t offsetX = DrawOffsetX;
        const std::int32_t offsetY = DrawOffsetY;
        // Scale and offset are set to identity so ApplyDrawScale gives design coordinates. They
        // are restored from the saved copies below.
        DrawScaleX = DrawScaleY = 1.0;
        DrawOffsetX = DrawOffsetY = 0;
        ApplyDrawScale();
        // The wrapping room grows by 100 units, so text sized by MeasureWidth does not break
        // again.
        if (!designing && (Flags & kMemoAutoWidth) != 0)
            Width = Saturate(std::int64_t{Width} + 100);
        std::vector<std::string> wrapped;
        // textExtent_ holds the extent at scale 1; drawText scales it by DrawScaleY.
        textExtent_ = WrapText(wrapped);
        RestoreDesignCoords();
        DrawScaleX = scaleX;
        DrawScaleY = scaleY;
        DrawOffsetX = offsetX;
        DrawOffsetY = offsetY;
        WorkLines = std::move(wrapped);
    }
    // 4.-7.
    ApplyDrawScale();
    // When exporting, fill, frame and underlines are skipped; only the text lines reach the sink.
    if (exporting_ == nullptr) {
        PaintFill();
        PaintFrame();
        if ((Flags & kMemoUnderlines) != 0) drawUnderlines();
    }
    if (!WorkLines.empty()) drawText();
    // drawText set character extra on this canvas; it is reset so later text is not spaced.
    canvas.setCharacterExtra(0);
    RestoreDesignCoords();
}

void TrgMemoView::ExportText(TrgExportSink& sink) {
    // The sink learns the object's position before any of its lines.
    sink.OnBeginView(*this, Left, Top, Width, Height);
    exporting_ = &sink;
    // The guard clears exporting_ even if Draw throws, so later draws paint normally.
    struct EndExport {
        TrgMemoView& memo;
        ~EndExport() { memo.exporting_ = nullptr; }
    } endExport{*this};
    // Drawn on the measuring canvas; drawText sends each line to the sink instead of painting it.
    Draw(canvas::measuringCanvas());
}

std::uint16_t TrgMemoView::exportedFrameLines(std::int32_t line, std::size_t lineCount) const {
    if (lineCount <= 1) return FrameTyp;
    std::uint16_t lines = FrameTyp;
    // With several lines, only the first keeps the top edge and only the last the bottom edge. Of
    // 3 stacked lines, the middle one keeps just the side edges.
    if (line > 0) lines &= static_cast<std::uint16_t>(~kFrameTop);
    if (static_cast<std::size_t>(line) + 1 < lineCount)
        lines &= static_cast<std::uint16_t>(~kFrameBottom);
    return lines;
}

void TrgMemoView::drawUnderlines() {
    // Nothing is drawn during the first pass.
    if (Canvas == nullptr || Engine().FirstPass) return;
    canvas::Canvas& canvas = *Canvas;
    // The font's height at the drawing's scale, as the text drawing takes it, so that the rules
    // stay under the lines at any zoom.
    const double scaledHeight = fontPixelHeight(Font.Size) * DrawScaleY;
    const std::int32_t pixelHeight = DrawScaleY == 1.0
                                         ? RoundToInt(scaledHeight)
                                         : static_cast<std::int32_t>(std::trunc(scaledHeight));
    // This is the same step drawText advances by, so each rule stays under its line.
    const std::int64_t step = std::int64_t{RoundToInt(LineSpacing * DrawScaleY)} + pixelHeight;
    // A step of zero or less would never advance, so no rules are drawn.
    if (step <= 0) return;
    canvas.setPen(canvas::Pen{FrameColor, std::clamp(RoundToInt(FrameWidth), 0, 4096),
                              canvas::PenStyle::Solid});
    // As many rules as whole steps fit in the height, at most 100000: Height 100 with step 15
    // gives 6.
    const std::int64_t lines = std::min<std::int64_t>(Height / step, 100000);
    // The first rule lies one font height plus 2 scaled units below the text's top.
    const std::int64_t base = std::int64_t{Top} + GapY + RoundToInt(2.0 * DrawScaleY) + pixelHeight;
    for (std::int64_t i = 0; i < lines; ++i) {
        const std::int32_t y = Saturate(base + step * i);
        canvas.drawLine({Left, y}, {Saturate(std::int64_t{Left} + Width - 1), y});
    }
}

void TrgMemoView::drawText() {
    if (Canvas == nullptr) return;
    canvas::Canvas& canvas = *Canvas;
    const bool designing = inDesignMode();
    const bool rotated = (Alignment & kAlignRotated) != 0;
    const std::int32_t horizontal = Alignment & 3;
    const std::int32_t vertical = Alignment & (kAlignVerticalCenter | kAlignBottom);

    // 1. The canvas: the object's font at the drawing's scale (a printer takes the point size).
    canvas.setBackgroundMode(canvas::BackgroundMode::Transparent);
    canvas.setTextJustification(0, 0);
    std::int32_t pixelHeight = 0;
    // On a screen the height is scaled. On a printer the font keeps its point size, and the step
    // height comes from the printer's vertical dpi: 10 points at 600 dpi gives 83.
    if (!DrawToPrinter) {
        const double height = fontPixelHeight(Font.Size) * DrawScaleY;
        pixelHeight =
            DrawScaleY == 1.0 ? RoundToInt(height) : static_cast<std::int32_t>(std::trunc(height));
        canvas.setFont(canvasFont(-pixelHeight, false));
    } else {
        canvas.setFont(canvasFont(0, false));
        pixelHeight = RoundToInt(Font.Size * canvas.dpiY() / 72.0);
    }
    canvas.setCharacterExtra(RoundToInt(CharSpacing * DrawScaleX));

    // 2. The clip: the inner rectangle less 1 pixel left, 2 right, 1 at the bottom.
    const Rect clip{AddSaturated(TextRect.left, 1), TextRect.top, AddSaturated(TextRect.right, -2),
                    AddSaturated(TextRect.bottom, -1)};
    const std::int32_t innerWidth = TextRect.width();
    const std::int32_t innerHeight = TextRect.height();
    // 3. The extent of the last wrap at this scale.
    const std::int32_t extent = RoundToInt(textExtent_ * DrawScaleY);

    // 4. Vertical alignment moves the object for this drawing.
    const std::int32_t savedLeft = Left;
    const std::int32_t savedTop = Top;
    if (!rotated) {
        // While measuring a split, vertical alignment is skipped so that lines fill from the top.
        if (!measuringSplit_) {
            // Centring moves Top by half the spare inner height: inner 100 and extent 40 give +30.
            if (vertical == kAlignVerticalCenter)
                Top = Saturate(std::int64_t{Top} + (std::int64_t{innerHeight} - extent) / 2);
            else if (vertical == kAlignBottom)
                Top = Saturate(std::int64_t{TextRect.bottom} - extent - 1);
        }
    } else if (vertical == kAlignVerticalCenter) {
        // Rotated text is aligned across its width, so Left moves instead of Top.
        Left = Saturate(std::int64_t{Left} + (std::int64_t{innerWidth} - extent) / 2);
    } else if (vertical == kAlignBottom) {
        Left = Saturate(std::int64_t{TextRect.right} - extent);
    }

    // LinesShown counts the lines output; while measuring a split, it ends as the number that fit.
    LinesShown = 0;
    const canvas::TextOptions options{(Flags & kMemoRTLReading) != 0};
    if (!rotated) {
        // 5. Horizontal lines.
        std::int64_t y = std::int64_t{Top} + GapY;
        const std::int64_t step = std::int64_t{RoundToInt(LineSpacing * DrawScaleY)} + pixelHeight;
        // The design-mode single expression, as in WrapText.
        const bool designLine = designing && WorkLines.size() == 1 && !WorkLines.front().empty() &&
                                WorkLines.front().front() == '[';
        for (const std::string& workLine : WorkLines) {
            // The first line that would cross the clip's bottom stops a split measurement.
            if (measuringSplit_ && y + step > clip.bottom) break;
            std::string_view line = workLine;
            // An empty line or one ending in a mark ends a paragraph and is not justified.
            const bool paragraphEnd = line.empty() || endsWithMark(line);
            if (endsWithMark(line)) line.remove_suffix(1);
            const std::int32_t textWidth = canvas.textExtent(line).width;
            std::int64_t x = std::int64_t{Left} + GapX;
            std::int32_t align = horizontal;
            // An expression wider than the clip is right-aligned, so its end stays visible.
            if (designLine && textWidth > clip.width()) align = kAlignRight;
            if (align == kAlignRight) {
                x = std::int64_t{Left} + innerWidth - GapX - textWidth - 1;
            } else if (align == kAlignCenter) {
                // Centring splits the spare room: inner 200, GapX 2 and text 150 give x = Left + 2
                // + 23.
                x = std::int64_t{Left} + GapX +
                    (std::int64_t{innerWidth} - 2LL * GapX - textWidth) / 2;
            } else if (align == kAlignJustify && !paragraphEnd) {
                const std::int32_t blanks = blankCount(line);
                // The spare width is spread over the blanks: inner 200, GapX 2 and text 150 give
                // 46 units over the line's blanks.
                if (blanks > 0)
                    canvas.setTextJustification(
                        Saturate(std::int64_t{innerWidth} - 2LL * GapX - textWidth), blanks);
            }
            // The sink gets each line with the frame edges it should carry.
            if (exporting_ != nullptr)
                exporting_->OnText(*this, TextRect, Saturate(x), Saturate(y), line,
                                   exportedFrameLines(LinesShown, WorkLines.size()));
            else canvas.textOutClipped(clip, {Saturate(x), Saturate(y)}, line, options);
            // Justification is reset so the next line is not stretched.
            canvas.setTextJustification(0, 0);
            ++LinesShown;
            y += step;
        }
    } else {
        // 6. Rotated lines, running upward.
        const canvas::Font upright = canvas.font();
        canvas::Font turned = upright;
        turned.angle = kRotatedAngle;
        canvas.setFont(turned);
        std::int64_t x = std::int64_t{Left} + GapX;
        // Rotated lines step across X, so the spacing is scaled by DrawScaleX.
        const std::int64_t step = std::int64_t{RoundToInt(LineSpacing * DrawScaleX)} + pixelHeight;
        for (const std::string& workLine : WorkLines) {
            std::string_view line = workLine;
            const bool paragraphEnd = line.empty() || endsWithMark(line);
            if (endsWithMark(line)) line.remove_suffix(1);
            const std::int32_t textWidth = canvas.textExtent(line).width;
            // The text runs upward, so left-aligned text starts at the inner bottom.
            std::int64_t y = std::int64_t{TextRect.bottom} - GapY;
            if (horizontal == kAlignRight) {
                // Right alignment makes the line end at the top gap.
                y = std::int64_t{Top} + GapY + textWidth;
            } else if (horizontal == kAlignCenter) {
                y = std::int64_t{TextRect.bottom} - GapY -
                    (std::int64_t{innerHeight} - 2LL * GapY - textWidth) / 2 - 1;
            } else if (horizontal == kAlignJustify) {
                // A justified line starts from the bottom, less the gap.
                y = std::int64_t{Top} + innerHeight - GapY;
                const std::int32_t blanks = blankCount(line);
                if (!paragraphEnd && blanks > 0)
                    canvas.setTextJustification(
                        Saturate(std::int64_t{innerHeight} - 2LL * GapY - textWidth), blanks);
            }
            if (exporting_ != nullptr)
                exporting_->OnText(*this, TextRect, Saturate(x), Saturate(y), line, 0);
            else canvas.textOutClipped(clip, {Saturate(x), Saturate(y)}, line, options);
            canvas.setTextJustification(0, 0);
            ++LinesShown;
            x += step;
        }
        canvas.setFont(upright);
    }
    // Undoes the move made for vertical alignment.
    Left = savedLeft;
    Top = savedTop;
}

}  // namespace orvane
