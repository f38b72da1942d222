// DisplayFormats.h: how report objects turn values into text: the display-format descriptor,
// the predefined formats, FormatValue, and the format suffix of bracketed expressions.
//
// Every object that shows values carries a descriptor (its DisplayFormat property) and a
// custom mask (CustomFormat). The descriptor is one 32-bit integer of four fields:
//   bits 24-27  category: 0 text, 1 number, 2 date, 3 time, 4 boolean (bits 28-31 are not read)
//   bits 16-23  sub-format: a predefined format of the category, 0-3, or 4 "custom", which
//               takes the custom mask
//   bits 8-15   decimal digits, 0-255 (numbers only)
//   bits 0-7    the character code of the decimal separator (numbers only; codes above 127
//               are the characters U+0080-U+00FF, 0 means the locale's separator)
//
// The predefined formats, by category and sub-format:
//   text     0 the value's plain text form (valueText)
//   number   0 mask "##0." and a "#" per decimal digit      2 mask "#,##0." and a "#" per digit
//            1 fixed: 15 significant digits, exactly the decimal digits ("0." and a "0" each)
//            3 as 1, with thousands separators ("#,##0." and a "0" each)    4 the custom mask
//   date     0-2 DateFormats ("mm.dd.yy", "mm.dd.yyyy", "d mmm yyyy")
//            3 the locale's long date format                                4 custom date mask
//   time     0-3 TimeFormats ("hh:nn:ss", "h:nn:ss", "hh:nn", "h:nn")      4 custom date mask
//   boolean  0-3 BooleanFormats ("0;1", "No;Yes", "_;x", "False;True")      4 custom pair
// A pair holds the text for false before its first ";" and the text for true after it. The
// masks are those of FormatMasks.h; numbers write the descriptor's separator for the point and
// keep the locale's thousands separator. Numbers of 1E15 and more under sub-formats 1 and 3
// are written in full, not in exponent form.
//
// The tables, the category names and the sample texts the format editor lists come from the
// string table (through RgLocale, so a host's text callback applies; first ids in StringIds.h):
// category names kStrFirstFormatCategory + category, sample texts kStrFirstFormatSample +
// category * 5 + sub-format (empty where a category offers no such entry), BooleanFormats
// kStrFirstBooleanFormat + sub-format (the boolean samples themselves), DateFormats
// kStrFirstDateMask + sub-format (the fourth, "d mmmm yyyy", is loaded but date sub-format 3
// renders through the locale), TimeFormats kStrFirstTimeMask + sub-format. They are loaded when
// first needed, and again whenever the engine's context is created.
//
// Not here: the mask languages themselves (FormatMasks.h), the value's plain text form
// (ValueText.h), the substitution of a text object's brackets, which reads the current object
// and the report (engine/core/scripting/BracketSubstitution.h), the format editor dialog.
#pragma once

#include "engine/expr/Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// Categories.
inline constexpr unsigned kFormatText = 0;
inline constexpr unsigned kFormatNumber = 1;
inline constexpr unsigned kFormatDate = 2;
inline constexpr unsigned kFormatTime = 3;
inline constexpr unsigned kFormatBoolean = 4;
inline constexpr unsigned kFormatCategoryCount = 5;
// The sub-format that takes the custom mask; the predefined ones are 0 up to it.
inline constexpr unsigned kFormatCustom = 4;

// The descriptor of the four fields (each cut to its width).
constexpr std::uint32_t makeDisplayFormat(unsigned category, unsigned subFormat, unsigned digits,
                                          unsigned separator) noexcept {
    return (category & 0x0Fu) << 24 | (subFormat & 0xFFu) << 16 | (digits & 0xFFu) << 8 |
           (separator & 0xFFu);
}

constexpr unsigned displayFormatCategory(std::uint32_t descriptor) noexcept {
    return descriptor >> 24 & 0x0Fu;
}
constexpr unsigned displayFormatSubFormat(std::uint32_t descriptor) noexcept {
    return descriptor >> 16 & 0xFFu;
}
constexpr unsigned displayFormatDigits(std::uint32_t descriptor) noexcept {
    return descriptor >> 8 & 0xFFu;
}
constexpr unsigned displayFormatSeparator(std::uint32_t descriptor) noexcept {
    return descriptor & 0xFFu;
}

// The descriptor with another category and sub-format; digits and separator stay.
constexpr std::uint32_t withCategoryAndSubFormat(std::uint32_t descriptor, unsigned category,
                                                 unsigned subFormat) noexcept {
    return makeDisplayFormat(category, subFormat, displayFormatDigits(descriptor),
                             displayFormatSeparator(descriptor));
}

// The descriptor of a new object: text, sub-format 0, 2 decimal digits and the locale's
// decimal separator ("." when the locale's is no character up to U+00FF).
std::uint32_t defaultDisplayFormat();

// The predefined formats and the editor's texts, as the string table gives them.
struct DisplayFormatTables {
    std::array<std::string, kFormatCategoryCount> CategoryNames;
    // [category][sub-format]; empty where the category offers no such entry.
    std::array<std::array<std::string, kFormatCustom + 1>, kFormatCategoryCount> SampleTexts;
    std::array<std::string, 4> BooleanFormats;
    std::array<std::string, 4> DateFormats;
    std::array<std::string, 4> TimeFormats;

    // The tables read now through the process-wide text loader.
    static DisplayFormatTables Load();
};

// The process-wide tables, loaded on first use. The reference stays valid until the next
// ReloadDisplayFormatTables.
const DisplayFormatTables& DisplayFormats();
// Loads the tables again (the engine's context does so when it is created, so that a text
// callback installed before the engine starts applies).
void ReloadDisplayFormatTables();

// The text of `value` under `descriptor`, `customMask` standing for sub-format 4:
//   - Empty, Null and a String of blanks (spaces) alone, or of nothing, give "" whatever the
//     format; a String of line breaks is kept, so that [CRLF] breaks the line;
//   - otherwise the category renders the value (see above); a value that does not convert to
//     what the category needs (a text that is no number, date or truth value) gives its plain
//     text form instead, so conversion failures never reach the caller;
//   - a sub-format beyond 4, or a category beyond 4, gives "";
//   - a boolean's text for true is cut to 255 characters.
std::string FormatValue(const Value& value, std::uint32_t descriptor, std::string_view customMask);

// A bracketed expression split from its format suffix, and the format to show it with.
struct FormattedExpression {
    std::string Expression;    // the expression proper
    std::uint32_t Descriptor;  // the descriptor to use
    std::string Mask;          // the custom mask to use
};

// Splits `bracketText` at its first " #" (a blank and a number sign): the text before it is the
// expression, the text after it the suffix, which replaces the object's `descriptor` and
// `mask` for this one expression. By the suffix's first character:
//   digit      as if "N" stood before it ("10,2" is "N10,2")
//   N n        number. A digit next ("N10,2"): sub-format 1 (fixed); the last of ",", "-", "."
//              after the first character becomes the separator and the digits right after it
//              the decimal digits ("N10,2": 2 digits, ","; the digits before it are not used).
//              Anything else next ("N#,##0.00"): sub-format 4 with the rest as mask, the last
//              of ",", "-", "." again the separator, written as "." in the mask ("N#,##0"
//              renders through "#.##0" with "," for the point).
//   D d T t    date, sub-format 4, the rest as date mask ("Ddd.mm.yyyy", "Thh:nn")
//   B b        boolean, sub-format 4, the rest as pair ("BNo;Yes")
//   other      the descriptor stays; the whole suffix is the mask
// Digits and separator the suffix does not set stay the object's. Without " #" the text is the
// expression and the format stays. A fixed-notation suffix whose separator has no digit after
// it ("N10,") raises EConvertError "'' is not a valid integer value" (a run beyond 32 bits
// likewise, naming it); more than 255 digits are cut to 255.
FormattedExpression ParseFormatSuffix(std::string_view bracketText, std::uint32_t descriptor,
                                      std::string_view mask);

}  // namespace orvane
