// RtfControlWords.cpp: the table of control words the RTF parser knows.
#include "platform/richtext/RtfControlWords_p.h"

#include <string_view>
#include <unordered_map>

namespace orvane::richtext {

namespace {

using enum RtfWord;

// The map is built once, on the first call, as a function-local static, and later calls share it.
// Its keys are views of string literals, which live for the whole program, so no key outlives its
// text.
const std::unordered_map<std::string_view, RtfWord>& controlWords() {
    // Several names map to one word where the parser treats them alike. Every underline style
    // gives Underline, \sect and \page end a paragraph as \par does, \qd justifies as \qj does,
    // \lin and \rin set the same indents as \li and \ri, and \highlight and \chcbpat set the
    // background as \cb does. The initializer-list constructor ignores a repeated key and keeps
    // its first entry, so each name must appear once.
    static const std::unordered_map<std::string_view, RtfWord> words = {
        {"rtf", Rtf},
        {"ansi", Ansi},
        {"mac", Mac},
        {"pc", Pc},
        {"pca", Pca},
        {"ansicpg", AnsiCodePage},
        {"deff", DefaultFont},
        {"u", Unicode},
        {"uc", UnicodeSkip},

        {"fonttbl", FontTable},
        {"colortbl", ColourTable},
        {"listtable", ListTable},
        {"list", List},
        {"listlevel", ListLevel},
        {"leveltext", LevelText},
        {"listoverridetable", ListOverrideTable},
        {"listoverride", ListOverride},
        {"pn", OldList},

        // Text that is not part of the document's flow, and data the document cannot show.
        {"stylesheet", SkippedDestination},
        {"info", SkippedDestination},
        {"pict", SkippedDestination},
        {"object", SkippedDestination},
        {"header", SkippedDestination},
        {"headerl", SkippedDestination},
        {"headerr", SkippedDestination},
        {"headerf", SkippedDestination},
        {"footer", SkippedDestination},
        {"footerl", SkippedDestination},
        {"footerr", SkippedDestination},
        {"footerf", SkippedDestination},
        {"footnote", SkippedDestination},
        {"annotation", SkippedDestination},
        {"fldinst", SkippedDestination},
        {"pntext", SkippedDestination},
        {"listtext", SkippedDestination},
        {"pntxta", SkippedDestination},
        {"pntxtb", SkippedDestination},
        {"listname", SkippedDestination},
        {"levelnumbers", SkippedDestination},
        {"generator", SkippedDestination},
        {"themedata", SkippedDestination},
        {"colorschememapping", SkippedDestination},
        {"latentstyles", SkippedDestination},
        {"datastore", SkippedDestination},
        {"xmlnstbl", SkippedDestination},
        {"rsidtbl", SkippedDestination},
        {"filetbl", SkippedDestination},
        {"revtbl", SkippedDestination},
        {"pgdsctbl", SkippedDestination},
        {"nonshppict", SkippedDestination},
        {"shp", SkippedDestination},
        {"shpinst", SkippedDestination},
        {"shprslt", SkippedDestination},
        {"do", SkippedDestination},
        {"nesttableprops", SkippedDestination},
        {"listpicture", SkippedDestination},
        {"txe", SkippedDestination},
        {"xe", SkippedDestination},
        {"tc", SkippedDestination},

        {"f", Font},
        {"fcharset", FontCharset},
        {"red", Red},
        {"green", Green},
        {"blue", Blue},
        {"listid", ListId},
        {"levelnfc", LevelNumberFormat},
        {"levelnfcn", LevelNumberFormat},

        {"par", Par},
        {"sect", Par},
        {"page", Par},
        {"line", Line},
        {"tab", Tab},
        {"pard", ParagraphDefault},
        {"ql", Left},
        {"qc", Centre},
        {"qr", Right},
        {"qj", Justify},
        {"qd", Justify},
        {"li", LeftIndent},
        {"lin", LeftIndent},
        {"ri", RightIndent},
        {"rin", RightIndent},
        {"fi", FirstIndent},
        {"sb", SpaceBefore},
        {"sa", SpaceAfter},
        {"sl", LineSpacing},
        {"slmult", LineSpacingMultiple},

        {"ls", ListNumber},
        {"ilvl", ListLevelNumber},
        {"pnlvlblt", OldListBullet},
        {"pnlvlbody", OldListBody},
        {"pnlvl", OldListLevel},
        {"pndec", OldDecimal},
        {"pnucltr", OldUpperLetter},
        {"pnlcltr", OldLowerLetter},
        {"pnucrm", OldUpperRoman},
        {"pnlcrm", OldLowerRoman},

        {"plain", Plain},
        {"b", Bold},
        {"i", Italic},
        {"ul", Underline},
        {"uld", Underline},
        {"uldb", Underline},
        {"uldash", Underline},
        {"uldashd", Underline},
        {"uldashdd", Underline},
        {"ulth", Underline},
        {"ulw", Underline},
        {"ulwave", Underline},
        {"ulhwave", Underline},
        {"ululdbwave", Underline},
        {"ulnone", UnderlineNone},
        {"strike", Strike},
        {"striked", Strike},
        {"fs", FontSize},
        {"cf", Foreground},
        {"cb", Background},
        {"highlight", Background},
        {"chcbpat", Background},
        {"super", Superscript},
        {"sub", Subscript},
        {"nosupersub", NoSuperSub},

        {"intbl", InTable},
        {"trowd", RowDefaults},
        {"cellx", CellRight},
        {"cell", Cell},
        {"row", Row},
        {"nestcell", NestedCell},
        {"nestrow", NestedRow},

        {"emdash", EmDash},
        {"endash", EnDash},
        {"bullet", Bullet},
        {"lquote", LeftQuote},
        {"rquote", RightQuote},
        {"ldblquote", LeftDoubleQuote},
        {"rdblquote", RightDoubleQuote},
        {"emspace", EmSpace},
        {"enspace", EnSpace},
        {"qmspace", NonBreakingSpace},
    };
    // A reference is returned, so callers never copy the map.
    return words;
}

}  // namespace

// The lookup is exact and case-sensitive: "Par" or "PAR" gives Unknown. Names from the lexer are
// cut to kMaxControlWordLength characters before they reach this function.
RtfWord lookupControlWord(std::string_view name) {
    const auto& words = controlWords();
    const auto found = words.find(name);
    // Unknown is the word the parser ignores. As the first word of a \* group, it makes the parser
    // skip the whole group.
    return found == words.end() ? Unknown : found->second;
}

}  // namespace orvane::richtext
