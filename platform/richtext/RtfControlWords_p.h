// RtfControlWords_p.h: the control words the RTF parser acts on, by name. Every other word is
// unknown and skipped (inside a \* group, with the whole group).
#pragma once

#include <string_view>

namespace orvane::richtext {

enum class RtfWord {
    Unknown,
    // Document and character set
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Unicode,
    UnicodeSkip,
    // Destinations read
    FontTable,
    ColourTable,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
    OldList,
    // Destinations whose whole group is skipped
    SkippedDestination,
    // Font and colour table entries
    Font,
    FontCharset,
    Red,
    Green,
    Blue,
    ListId,
    LevelNumberFormat,
    // Paragraphs
    Par,
    Line,
    Tab,
    ParagraphDefault,
    Left,
    Centre,
    Right,
    Justify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    // Lists in paragraphs
    ListNumber,
    ListLevelNumber,
    OldListBullet,
    OldListBody,
    OldListLevel,
    OldDecimal,
    OldUpperLetter,
    OldLowerLetter,
    OldUpperRoman,
    OldLowerRoman,
    // Characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Foreground,
    Background,
    Superscript,
    Subscript,
    NoSuperSub,
    // Tables
    InTable,
    RowDefaults,
    CellRight,
    Cell,
    Row,
    NestedCell,
    NestedRow,
    // Characters by name
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    NonBreakingSpace,
};

RtfWord lookupControlWord(std::string_view name);

}  // namespace orvane::richtext
