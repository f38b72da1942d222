// TrgMemoView.h: the text object: lines of text and bracketed expressions, laid out in its
// rectangle.
//
// ObjectKind 0 (text), base name "Memo", stored class name "TrgMemoView"; Flags 3 (stretched,
// word wrap). Besides the fields of every object it has a font, an alignment, highlight
// attributes applied when HighlightCondition holds, and line and character spacing.
//
// Property access by name adds FONT.NAME, FONT.SIZE, FONT.COLOR, FONT.STYLE (style bits),
// ALIGNMENT, LINESPACING, CHARSPACING, the Flags bits WORDWRAP, WORDBREAK, AUTOWIDTH,
// TEXTONLY, SUPPRESS, HIDEZEROS, UNDERLINES, RTLREADING, and LINES.COUNT (read only). Its text
// is also reached as the list LINES: LINES.ADD, LINES.CLEAR, ... work as MEMO.ADD, ....
//
// Not here: the run-time fields of text layout, measuring and drawing.
#pragma once

#include "engine/core/model/TrgStretcheable.h"
#include "platform/canvas/DrawingTools.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// Flags bits of a text object.
inline constexpr std::uint16_t kMemoWordWrap = 0x02;
inline constexpr std::uint16_t kMemoWordBreak = 0x04;
inline constexpr std::uint16_t kMemoAutoWidth = 0x08;
inline constexpr std::uint16_t kMemoTextOnly = 0x10;
inline constexpr std::uint16_t kMemoSuppress = 0x20;
inline constexpr std::uint16_t kMemoHideZeros = 0x40;
inline constexpr std::uint16_t kMemoUnderlines = 0x80;
inline constexpr std::uint16_t kMemoRTLReading = 0x100;

// Font style bits, as stored formats and highlight records keep them.
inline constexpr std::uint16_t fsItalic = 1;
inline constexpr std::uint16_t fsBold = 2;
inline constexpr std::uint16_t fsUnderline = 4;
inline constexpr std::uint16_t fsStrikeOut = 8;

// Alignment: bits 0-1 horizontal, bit 2 rotated, bits 3-4 vertical.
inline constexpr std::int32_t kAlignLeft = 0;
inline constexpr std::int32_t kAlignRight = 1;
inline constexpr std::int32_t kAlignCenter = 2;
inline constexpr std::int32_t kAlignJustify = 3;
inline constexpr std::int32_t kAlignRotated = 4;
inline constexpr std::int32_t kAlignVerticalCenter = 8;
inline constexpr std::int32_t kAlignBottom = 16;

// The platform's default character set.
inline constexpr std::uint8_t kDefaultCharset = 1;

// A text object's font.
struct TrgFont {
    std::string Name = "Arial";
    std::int32_t Size = 10;   // points
    std::uint16_t Style = 0;  // fs* bits
    std::uint32_t Color = 0;  // black
    std::uint8_t Charset = kDefaultCharset;

    friend bool operator==(const TrgFont&, const TrgFont&) = default;
};

// What replaces the font style, font colour and fill colour while the highlight condition
// holds.
struct TrgHighlight {
    std::uint16_t FontStyle = fsBold;
    std::uint32_t FontColor = 0;         // black
    std::uint32_t FillColor = 0xFFFFFF;  // white

    friend bool operator==(const TrgHighlight&, const TrgHighlight&) = default;
};

class TrgMemoView : public TrgStretcheable {
public:
    TrgMemoView();

    static const TrgViewClass& StaticClass();
    const TrgViewClass& Class() const override { return StaticClass(); }
    std::string_view BaseName() const override { return "Memo"; }

    TrgFont Font;
    std::int32_t Alignment = kAlignLeft;
    TrgHighlight Highlight;
    std::string HighlightCondition;  // expression; the highlight applies when it is not 0
    std::int32_t LineSpacing = 2;    // extra pixels between lines
    std::int32_t CharSpacing = 0;    // extra pixels between characters

    const TrgFieldTables& FieldTables() const override;
    Value DoMethod(std::string_view name, const Value& par1 = Value(), const Value& par2 = Value(),
                   const Value& par3 = Value()) override;
    void DefineProperties() override;
    // The context menu: "Stretched", then the text's switches (word wrap, auto size, text
    // only, suppress repeated values, hide zeros, underlines).
    void BuildPopupMenu(TrgPopupMenu& menu) override;

    // Streaming (ReportForm.h): the common part, then the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;

    // --- Text layout (MemoDrawing.cpp, MemoPrinting.cpp) ---

    std::string LastText;         // the text last printed (suppression of repeated values)
    std::int32_t LineStep = 0;    // from one line's top to the next: LineSpacing + font height
    std::int32_t LinesShown = 0;  // lines the last text drawing output

    // Rebuilds WorkLines from Memo, substituting the brackets of each line (not with TEXTONLY).
    void ExpandText();
    // Wraps WorkLines into `result` at scale 1 on the measuring canvas and returns the text's
    // extent (the height of horizontal text, the width of rotated text); sets LineStep.
    std::int32_t WrapText(std::vector<std::string>& result);
    // The width `lines` need on one line each, frame and gaps included.
    std::int32_t MeasureWidth(const std::vector<std::string>& lines);

    void Draw(canvas::Canvas& canvas) override;
    // Tells the sink that the object begins, then lays its text out on the measuring canvas
    // and hands each line to the sink instead of drawing it; nothing is painted.
    void ExportText(TrgExportSink& sink) override;
    void PrintToPage(std::string& pageStream) override;
    std::int32_t MeasureHeight() override;
    std::int32_t MinimumHeight() override;
    std::int32_t LeftoverHeight() override;

private:
    // Draws WorkLines (wrapped) on Canvas after the coordinate step.
    void drawText();
    void drawUnderlines();
    // The frame lines an exported line carries: a single line all of FrameTyp; the first of
    // several no bottom line, the last no top line, those between neither.
    std::uint16_t exportedFrameLines(std::int32_t line, std::size_t lineCount) const;
    // The highlight for one measurement or printing: applied when the condition holds, the
    // font and fill restored by restoreHighlight.
    void applyHighlight();
    void restoreHighlight();
    // The font as the measuring canvas and the drawing ask for it.
    canvas::Font canvasFont(std::int32_t pixelHeight, bool rotated) const;

    bool hasParagraphMarks_ = false;      // WorkLines are wrapped already
    bool measuringSplit_ = false;         // drawing stops at the first line that does not fit
    TrgExportSink* exporting_ = nullptr;  // lines go to this sink instead of the canvas
    std::int32_t textExtent_ = 0;         // of the last wrap
    TrgFont savedFont_;
    std::uint32_t savedFillColor_ = 0;
};

}  // namespace orvane
