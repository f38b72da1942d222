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

#include <cstdint>
#include <string>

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
    std::int32_t Size = 10;                 // points
    std::uint16_t Style = 0;                // fs* bits
    std::uint32_t Color = 0;                // black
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
    Value DoMethod(std::string_view name, const Value& par1 = Value(),
                   const Value& par2 = Value(), const Value& par3 = Value()) override;
    void DefineProperties() override;

    // Streaming (ReportForm.h): the common part, then the kind's own data.
    void LoadFromStream(TrgStreamReader& stream) override;
    void SaveToStream(TrgStreamWriter& stream) override;
};

}  // namespace orvane
