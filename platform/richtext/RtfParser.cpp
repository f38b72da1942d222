// RtfParser.cpp: RTF tokens into paragraphs, runs, lists and tables.
#include "platform/richtext/RtfParser_p.h"

#include "platform/richtext/RtfControlWords_p.h"
#include "platform/richtext/RtfError.h"
#include "platform/richtext/RtfLexer_p.h"
#include "platform/richtext/RtfLimits.h"
#include "platform/richtext/RtfUnits.h"
#include "platform/text/CodePage.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::richtext {

namespace {

// The destination decides where a group's text goes. A nested group starts with its outer group's
// destination, because startGroup copies the whole GroupState.
enum class Destination {
    Text,
    Skip,
    FontTable,
    ColourTable,
    ListTable,
    LevelText,
    ListOverrideTable,
    OldList,  // {\*\pn ...}: paragraph list properties, no text
};

// A default state has no font (-1) and 24 half-points, which is 12 pt. The whole state is compared
// with == to decide whether new text can join the last run.
struct CharacterState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;  // colour table index; 0 is the automatic colour
    int background = 0;
    int vertical = 0;  // 1 superscript, -1 subscript

    bool operator==(const CharacterState&) const = default;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState characters;
    int unicodeSkip = 1;
};

// Paragraph state is not kept per group. It lasts across groups until \pard resets it, and it is
// read when the paragraph ends. Indents and spacing are in twips.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    bool inTable = false;
    int listNumber = 0;  // \lsN
    int listLevel = 0;   // \ilvlN
    std::optional<QTextListFormat::Style> oldListStyle;
    int oldListLevel = 0;
};

struct FontEntry {
    QString name;
    std::optional<int> charset;
};

struct ListLevel {
    // The \levelnfc value, mapped to a style by styleOfNumberFormat.
    int numberFormat = 0;
    QString text;
};

// Format 1 or 2 gives Roman numerals, 3 or 4 gives letters, and 23 gives a bullet. Any other value
// gives decimal numbers; 255 (no marker) is handled by the caller before this function is called.
QTextListFormat::Style styleOfNumberFormat(int numberFormat, const QString& levelText) {
    switch (numberFormat) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: {
        // The bullet character follows the length byte of the level text.
        const QString bullet = levelText.mid(1);
        // With format 23 the shape follows the bullet character: 'o' gives a circle, one of four
        // listed characters gives a square, and anything else gives a disc.
        if (bullet.startsWith(u'o')) return QTextListFormat::ListCircle;
        if (bullet.startsWith(QChar(0x25AA)) || bullet.startsWith(QChar(0x25A0)) ||
            bullet.startsWith(QChar(0xF0A7)) || bullet.startsWith(QChar(0x00A7)))
            return QTextListFormat::ListSquare;
        return QTextListFormat::ListDisc;
    }
    default: return QTextListFormat::ListDecimal;
    }
}

// The parser reads the lexer's tokens in one pass and keeps a stack of group states. Text collects
// into current_ until the paragraph ends. The finished paragraph goes into content_ or into the
// open cell, and cells go into rows and rows into tables. An open table is closed when a paragraph
// outside a table ends, or at the end of input.
class Parser {
public:
    explicit Parser(std::string_view rtf) : lexer_(rtf) {}

    RtfContent run();

private:
    GroupState& group() { return groups_.back(); }

    void startGroup();
    void endGroup();
    void controlWord(const RtfToken& token);
    void textWord(RtfWord word, const RtfToken& token);
    void controlSymbol(char symbol);
    void plainText(std::string_view text);
    void byteOfText(std::uint8_t byte);
    void appendText(const QString& text);
    void flushBytes();
    text::CodePage currentCodePage() const;

    void endParagraph(bool endsCell);
    void endCell();
    void endRow();
    void endTable();
    RtfParagraph takeParagraph();
    QTextCharFormat characterFormat(const CharacterState& state) const;
    void countParagraph();

    RtfLexer lexer_;
    std::vector<GroupState> groups_;
    // These two flags recognise \* at the very start of a group and the destination word after it.
    bool groupJustStarted_ = false;
    bool starred_ = false;
    bool finished_ = false;
    int skipCharacters_ = 0;  // fallback characters still to skip after \uN

    // Windows-1252 is used until \ansi, \mac, \pc, \pca or a supported \ansicpg sets another code
    // page.
    text::CodePage documentCodePage_ = 1252;
    int defaultFont_ = 0;
    // Bytes of one code page are gathered and decoded together, so a character written as two \'hh
    // escapes decodes as one character.
    std::string pendingBytes_;
    text::CodePage pendingCodePage_ = 1252;

    std::map<int, FontEntry> fonts_;
    // The font table entry being read. It is stored when its name ends with ';' or its group
    // closes.
    int fontEntry_ = 0;
    std::optional<int> fontEntryCharset_;
    QString fontEntryName_;

    std::vector<std::optional<QColor>> colours_;
    // colourGiven_ separates an empty entry, ";" (the automatic colour), from an explicit black,
    // "\red0\green0\blue0;".
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    std::map<int, std::vector<ListLevel>> lists_;  // by \listid
    // The levels of the \list being read. A copy is stored under its \listid.
    std::vector<ListLevel> listLevels_;
    std::map<int, int> listOverrides_;  // \ls -> \listid
    // The override being read. It is stored only once its \ls number is non-zero.
    int overrideListId_ = 0;
    int overrideNumber_ = 0;
    int oldListKey_ = -1;  // lists of \pn paragraphs get negative keys, one per run of them
    // previousWasOldList_ is true when the last finished paragraph had \pn list properties and no
    // \ls number.
    bool previousWasOldList_ = false;

    ParagraphState paragraph_;
    RtfParagraph current_;
    // The character state of the last run in current_, so text with the same state extends that
    // run.
    CharacterState lastRunState_;
    std::size_t paragraphs_ = 0;
    std::size_t runs_ = 0;

    RtfTable table_;
    RtfRow row_;
    RtfCell cell_;
    // The cell edges of the current row definition. They stay set across rows until \trowd clears
    // them, and endRow copies them into each row.
    std::vector<int> cellRightEdges_;
    // Cells of the open table, checked against kMaxTableCells and reset by endTable.
    std::size_t tableCells_ = 0;

    RtfContent content_;
};

RtfContent Parser::run() {
    // The loop stops at End or when the outermost group closes, which sets finished_. Anything
    // after that closing brace is ignored.
    for (RtfToken token = lexer_.next(); token.type != RtfTokenType::End && !finished_;
         token = lexer_.next()) {
        // atGroupStart is true only for the token right after '{', or right after a \* at the
        // start of a group.
        const bool atGroupStart = groupJustStarted_;
        groupJustStarted_ = false;
        // Tokens before the first '{' are ignored.
        if (groups_.empty() && token.type != RtfTokenType::GroupStart) continue;
        switch (token.type) {
        case RtfTokenType::GroupStart: startGroup(); break;
        case RtfTokenType::GroupEnd: endGroup(); break;
        case RtfTokenType::ControlWord:
            if (skipCharacters_ > 0) {
                --skipCharacters_;
                break;
            }
            controlWord(token);
            // starred_ applies only to the first control word of its group. controlWord has
            // already used it by this point.
            if (atGroupStart || starred_) starred_ = false;
            break;
        case RtfTokenType::ControlSymbol:
            if (skipCharacters_ > 0) {
                --skipCharacters_;
                break;
            }
            // A \* elsewhere reaches controlSymbol, which ignores it.
            if (token.symbol == '*' && atGroupStart) {
                starred_ = true;
                groupJustStarted_ = true;  // the destination word follows
                break;
            }
            controlSymbol(token.symbol);
            break;
        case RtfTokenType::HexByte:
            if (skipCharacters_ > 0) {
                --skipCharacters_;
                break;
            }
            // A truncated \'h escape gives no byte.
            if (token.valid) byteOfText(token.byte);
            break;
        case RtfTokenType::Text: plainText(token.name); break;
        case RtfTokenType::Binary:
            // Binary data never becomes text, but it counts as one fallback character.
            if (skipCharacters_ > 0) --skipCharacters_;
            break;
        case RtfTokenType::End: break;
        }
    }
    // Braces left open at the end: the text is read as if they were closed.
    flushBytes();
    // Text without a closing \par becomes a last paragraph. A row without \row is closed, and the
    // open table is added after the paragraphs already in content_.
    if (!current_.runs.empty()) endParagraph(false);
    if (!cell_.paragraphs.empty() || !row_.cells.empty()) endRow();
    endTable();
    return std::move(content_);
}

void Parser::startGroup() {
    // Pending bytes are decoded before the new group starts, so they keep the formatting in force
    // when they were read. Fallback characters do not carry into the group.
    flushBytes();
    skipCharacters_ = 0;
    // The check comes before the push, so with 256 groups open, a 257th '{' throws.
    if (groups_.size() >= kMaxGroupDepth)
        throw RtfError(RtfFault::TooDeep,
                       "groups nest deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
    groupJustStarted_ = true;
    starred_ = false;
}

void Parser::endGroup() {
    flushBytes();
    skipCharacters_ = 0;
    starred_ = false;
    // A font entry inside its own braces, such as {\f1 Arial}, is stored when that inner group
    // closes and its name has no ';'. Entries ended by ';' have already been stored by appendText.
    const Destination ending = group().destination;
    const Destination outer =
        groups_.size() > 1 ? groups_[groups_.size() - 2].destination : Destination::Text;
    if (ending == Destination::FontTable && outer == Destination::FontTable &&
        !fontEntryName_.isEmpty()) {
        // An entry in braces whose name lacks the closing semicolon.
        fonts_[fontEntry_] = {fontEntryName_.trimmed(), fontEntryCharset_};
        fontEntryName_.clear();
    }
    groups_.pop_back();
    // Closing the outermost group ends the parse.
    if (groups_.empty()) finished_ = true;
}

// The code page comes from the charset of the current font. Inside the font table it comes from
// the entry being read, so font names decode in their own charset. A missing charset, 0 or 1 falls
// back to the document code page.
text::CodePage Parser::currentCodePage() const {
    const auto found = fonts_.find(groups_.back().characters.font);
    std::optional<int> charset;
    if (groups_.back().destination == Destination::FontTable) charset = fontEntryCharset_;
    else if (found != fonts_.end()) charset = found->second.charset;
    if (!charset || *charset == 0 || *charset == 1) return documentCodePage_;
    return text::codePageOfCharset(static_cast<unsigned>(*charset));
}

void Parser::byteOfText(std::uint8_t byte) {
    const text::CodePage codePage = currentCodePage();
    // A change of code page flushes first, so each batch of bytes decodes with one code page only.
    if (!pendingBytes_.empty() && codePage != pendingCodePage_) flushBytes();
    pendingCodePage_ = codePage;
    pendingBytes_.push_back(static_cast<char>(byte));
}

void Parser::plainText(std::string_view text) {
    if (skipCharacters_ > 0) {
        const std::size_t skipped = std::min<std::size_t>(skipCharacters_, text.size());
        skipCharacters_ -= static_cast<int>(skipped);
        text.remove_prefix(skipped);
    }
    for (const char c : text) byteOfText(static_cast<std::uint8_t>(c));
}

void Parser::flushBytes() {
    if (pendingBytes_.empty()) return;
    std::string utf8;
    // Pure ASCII is copied as it is. Other bytes are decoded, and if the code page is refused,
    // they are decoded again as 1252.
    if (std::all_of(pendingBytes_.begin(), pendingBytes_.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        utf8 = pendingBytes_;
    } else {
        try {
            utf8 = text::decodeFromCodePage(pendingBytes_, pendingCodePage_);
        } catch (const text::CodePageError&) {
            utf8 = text::decodeFromCodePage(pendingBytes_, 1252);
        }
    }
    pendingBytes_.clear();
    appendText(QString::fromUtf8(utf8));
}

void Parser::appendText(const QString& text) {
    // Decoded text goes to the current destination; Skip, ListTable, OldList and the list override
    // table drop it.
    switch (group().destination) {
    case Destination::Text: {
        // Control characters other than the tab are not text (the writer leaves them out too).
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; })) {
            // The text is passed in again with the control characters removed, so it meets the
            // other rules of this method once it is clean.
            QString kept = text;
            kept.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
            if (kept.isEmpty()) return;
            appendText(kept);
            return;
        }
        const CharacterState& state = group().characters;
        // Text with an unchanged state extends the last run: "ab" followed by \'e9 in the same
        // formatting makes one run.
        if (!current_.runs.empty() && state == lastRunState_) {
            current_.runs.back().text += text;
            return;
        }
        // Only a new run counts towards kMaxRuns.
        if (++runs_ > kMaxRuns)
            throw RtfError(RtfFault::TooManyBlocks,
                           "more than " + std::to_string(kMaxRuns) + " runs of text");
        current_.runs.push_back({text, characterFormat(state)});
        lastRunState_ = state;
        return;
    }
    case Destination::FontTable:
        for (const QChar c : text) {
            if (c != u';') {
                // Each ';' ends an entry under the last \fN. Names are kept to 256 characters, and
                // the limit counts distinct font numbers, so a font already in the table can be
                // redefined when the table is full.
                if (fontEntryName_.size() < 256) fontEntryName_ += c;
                continue;
            }
            if (fonts_.size() >= kMaxFonts && !fonts_.contains(fontEntry_))
                throw RtfError(
                    RtfFault::TooManyEntries,
                    "the font table has more than " + std::to_string(kMaxFonts) + " entries");
            fonts_[fontEntry_] = {fontEntryName_.trimmed(), fontEntryCharset_};
            fontEntryName_.clear();
        }
        return;
    case Destination::ColourTable:
        for (const QChar c : text) {
            // Only ';' matters here; other characters are ignored.
            // "{\colortbl;\red255\green0\blue0;}" gives index 0 as automatic and index 1 as red.
            if (c != u';') continue;
            if (colours_.size() >= kMaxColours)
                throw RtfError(
                    RtfFault::TooManyEntries,
                    "the colour table has more than " + std::to_string(kMaxColours) + " entries");
            colours_.push_back(colourGiven_ ? std::optional(QColor(red_, green_, blue_))
                                            : std::nullopt);
            red_ = green_ = blue_ = 0;
            colourGiven_ = false;
        }
        return;
    case Destination::LevelText:
        // Level text is appended to the last level and kept to 64 characters.
        if (!listLevels_.empty() && listLevels_.back().text.size() < 64)
            listLevels_.back().text += text;
        return;
    default: return;
    }
}

// The point size is half the half-points: \fs21 gives 10.5 pt. The font family is set only for a
// known font with a name.
QTextCharFormat Parser::characterFormat(const CharacterState& state) const {
    QTextCharFormat format;
    const auto font = fonts_.find(state.font);
    if (font != fonts_.end() && !font->second.name.isEmpty())
        format.setFontFamilies(QStringList{font->second.name});
    format.setFontPointSize(std::max(state.halfPoints, 1) / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    const auto colour = [this](int index) -> std::optional<QColor> {
        // An index of 0, one past the table, or an automatic entry sets no colour, so the text
        // keeps Qt's default.
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return {};
        return colours_[static_cast<std::size_t>(index)];
    };
    if (const auto foreground = colour(state.foreground)) format.setForeground(*foreground);
    if (const auto background = colour(state.background)) format.setBackground(*background);
    if (state.vertical > 0) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (state.vertical < 0) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

void Parser::controlSymbol(char symbol) {
    // Pending bytes are decoded first, so the symbol's character follows them in order.
    flushBytes();
    switch (symbol) {
    case '\\':
    case '{':
    case '}': appendText(QString(QChar::fromLatin1(symbol))); break;
    case '~': appendText(QString(QChar(0x00A0))); break;
    case '-': appendText(QString(QChar(0x00AD))); break;
    case '_': appendText(QString(QChar(0x2011))); break;
    case '\t': appendText(QStringLiteral("\t")); break;
    default: break;  // \: \| and the like carry nothing the document shows
    }
}

void Parser::controlWord(const RtfToken& token) {
    const RtfWord word = lookupControlWord(token.name);
    const int value = token.parameter;
    GroupState& state = group();
    if (state.destination == Destination::Skip) return;
    if (word == RtfWord::Unknown) {
        // An unknown word right after \* makes the whole group skipped. Unknown words elsewhere
        // are ignored.
        if (starred_) state.destination = Destination::Skip;
        return;
    }
    if (word != RtfWord::Unicode && word != RtfWord::UnicodeSkip) flushBytes();
    switch (word) {
    case RtfWord::SkippedDestination: state.destination = Destination::Skip; return;
    case RtfWord::FontTable: state.destination = Destination::FontTable; return;
    case RtfWord::ColourTable:
        state.destination = Destination::ColourTable;
        // The colour list is emptied at \colortbl, so a second colour table replaces the first.
        colours_.clear();
        return;
    case RtfWord::ListTable: state.destination = Destination::ListTable; return;
    case RtfWord::ListOverrideTable: state.destination = Destination::ListOverrideTable; return;
    case RtfWord::OldList:
        state.destination = Destination::OldList;
        // \pn starts as a bullet list unless later \pn words choose a numbering style.
        paragraph_.oldListStyle = QTextListFormat::ListDisc;
        return;
    default: break;
    }
    if (word == RtfWord::Unicode) {
        // \uN: a signed 16-bit UTF-16 unit, then \ucN fallback characters to skip.
        flushBytes();
        if (token.hasParameter && value >= -32768 && value <= 65535)
            appendText(QString(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value))));
        skipCharacters_ = state.unicodeSkip;
        return;
    }
    if (word == RtfWord::UnicodeSkip) {
        state.unicodeSkip = std::clamp(value, 0, 16);
        return;
    }
    switch (state.destination) {
    case Destination::FontTable:
        if (word == RtfWord::Font) {
            fontEntry_ = value;
            fontEntryCharset_.reset();
            fontEntryName_.clear();
        } else if (word == RtfWord::FontCharset) {
            fontEntryCharset_ = value;
        }
        return;
    case Destination::ColourTable:
        if (word == RtfWord::Red) red_ = std::clamp(value, 0, 255);
        if (word == RtfWord::Green) green_ = std::clamp(value, 0, 255);
        if (word == RtfWord::Blue) blue_ = std::clamp(value, 0, 255);
        if (word == RtfWord::Red || word == RtfWord::Green || word == RtfWord::Blue)
            colourGiven_ = true;
        return;
    case Destination::ListTable:
    case Destination::LevelText:
        // \list clears the levels, and \listlevel adds a level, up to 9. \listid stores a copy of
        // the levels read so far, so it is expected after its \listlevel groups. These words also
        // act inside \leveltext, whose group opens within a level.
        if (word == RtfWord::List) {
            listLevels_.clear();
        } else if (word == RtfWord::ListLevel) {
            if (listLevels_.size() < 9) listLevels_.push_back({});
        } else if (word == RtfWord::LevelNumberFormat && !listLevels_.empty()) {
            listLevels_.back().numberFormat = value;
        } else if (word == RtfWord::LevelText) {
            state.destination = Destination::LevelText;
        } else if (word == RtfWord::ListId) {
            if (lists_.size() >= kMaxLists && !lists_.contains(value))
                throw RtfError(RtfFault::TooManyEntries, "the list table has more than " +
                                                             std::to_string(kMaxLists) + " lists");
            lists_[value] = listLevels_;
        }
        return;
    case Destination::ListOverrideTable:
        // An override is stored as soon as its \ls number is non-zero. With \listid5\ls1 it is
        // stored at \ls1. With \ls1\listid5 it is first stored with id 0 and then corrected at
        // \listid.
        if (word == RtfWord::ListOverride) overrideListId_ = overrideNumber_ = 0;
        if (word == RtfWord::ListId) overrideListId_ = value;
        if (word == RtfWord::ListNumber) overrideNumber_ = value;
        if ((word == RtfWord::ListId || word == RtfWord::ListNumber) && overrideNumber_ != 0) {
            if (listOverrides_.size() >= kMaxLists && !listOverrides_.contains(overrideNumber_))
                throw RtfError(RtfFault::TooManyEntries, "the list override table has more than " +
                                                             std::to_string(kMaxLists) +
                                                             " entries");
            listOverrides_[overrideNumber_] = overrideListId_;
        }
        return;
    case Destination::OldList:
    // \pn groups take paragraph and list words like ordinary text, but appendText drops their
    // text.
    case Destination::Text: textWord(word, token); return;
    default: return;
    }
}

void Parser::textWord(RtfWord word, const RtfToken& token) {
    const int value = token.parameter;
    // A word without a parameter, or with a non-zero one, switches its property on: \b turns bold
    // on and \b0 turns it off.
    const bool on = !token.hasParameter || value != 0;
    CharacterState& characters = group().characters;
    switch (word) {
    case RtfWord::Ansi: documentCodePage_ = 1252; break;
    case RtfWord::Mac: documentCodePage_ = 10000; break;
    case RtfWord::Pc: documentCodePage_ = 437; break;
    case RtfWord::Pca: documentCodePage_ = 850; break;
    case RtfWord::AnsiCodePage:
        // An unsupported or non-positive \ansicpg keeps the code page already in force.
        if (value > 0 && text::isSupportedCodePage(static_cast<text::CodePage>(value)))
            documentCodePage_ = static_cast<text::CodePage>(value);
        break;
    case RtfWord::DefaultFont:
        defaultFont_ = value;
        // \deffN also becomes the current font, and \plain returns to it later.
        characters.font = value;
        break;

    case RtfWord::Par: endParagraph(false); break;
    case RtfWord::Line: appendText(QString(QChar::LineSeparator)); break;
    case RtfWord::Tab: appendText(QStringLiteral("\t")); break;
    case RtfWord::ParagraphDefault: {
        // \pard keeps the paragraph in its table only when \intbl follows; the writers that
        // leave it out end the paragraph with \cell, which puts it in the table anyway.
        paragraph_ = ParagraphState{};
        break;
    }
    case RtfWord::Left: paragraph_.alignment = Qt::AlignLeft; break;
    case RtfWord::Centre: paragraph_.alignment = Qt::AlignHCenter; break;
    case RtfWord::Right: paragraph_.alignment = Qt::AlignRight; break;
    case RtfWord::Justify: paragraph_.alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: paragraph_.leftIndent = value; break;
    case RtfWord::RightIndent: paragraph_.rightIndent = value; break;
    case RtfWord::FirstIndent: paragraph_.firstIndent = value; break;
    case RtfWord::SpaceBefore: paragraph_.spaceBefore = value; break;
    case RtfWord::SpaceAfter: paragraph_.spaceAfter = value; break;
    case RtfWord::LineSpacing: paragraph_.lineSpacing = value; break;
    case RtfWord::LineSpacingMultiple: paragraph_.lineSpacingMultiple = on; break;

    case RtfWord::ListNumber: paragraph_.listNumber = value; break;
    // Levels are kept to 0 to 8, the nine levels a list definition may hold.
    case RtfWord::ListLevelNumber: paragraph_.listLevel = std::clamp(value, 0, 8); break;
    case RtfWord::OldListBullet: paragraph_.oldListStyle = QTextListFormat::ListDisc; break;
    case RtfWord::OldListBody:
    case RtfWord::OldDecimal: paragraph_.oldListStyle = QTextListFormat::ListDecimal; break;
    case RtfWord::OldListLevel:
        // \pnlvlN counts from 1: \pnlvl1 is level 0.
        paragraph_.oldListLevel = std::clamp(value - 1, 0, 8);
        if (!paragraph_.oldListStyle) paragraph_.oldListStyle = QTextListFormat::ListDecimal;
        break;
    case RtfWord::OldUpperLetter: paragraph_.oldListStyle = QTextListFormat::ListUpperAlpha; break;
    case RtfWord::OldLowerLetter: paragraph_.oldListStyle = QTextListFormat::ListLowerAlpha; break;
    case RtfWord::OldUpperRoman: paragraph_.oldListStyle = QTextListFormat::ListUpperRoman; break;
    case RtfWord::OldLowerRoman: paragraph_.oldListStyle = QTextListFormat::ListLowerRoman; break;

    case RtfWord::Plain: {
        const int unicodeSkip = group().unicodeSkip;
        characters = CharacterState{};
        characters.font = defaultFont_;
        group().unicodeSkip = unicodeSkip;
        break;
    }
    case RtfWord::Font: characters.font = value; break;
    case RtfWord::Bold: characters.bold = on; break;
    case RtfWord::Italic: characters.italic = on; break;
    case RtfWord::Underline: characters.underline = on; break;
    case RtfWord::UnderlineNone: characters.underline = false; break;
    case RtfWord::Strike: characters.strike = on; break;
    case RtfWord::FontSize:
        // \fs without a parameter returns to 24 half-points (12 pt). Other sizes are kept to 1 to
        // 3276.
        characters.halfPoints = token.hasParameter ? std::clamp(value, 1, 3276) : 24;
        break;
    case RtfWord::Foreground: characters.foreground = value; break;
    case RtfWord::Background: characters.background = value; break;
    case RtfWord::Superscript: characters.vertical = on ? 1 : 0; break;
    case RtfWord::Subscript: characters.vertical = on ? -1 : 0; break;
    case RtfWord::NoSuperSub: characters.vertical = 0; break;

    case RtfWord::InTable: paragraph_.inTable = on; break;
    case RtfWord::RowDefaults: cellRightEdges_.clear(); break;
    case RtfWord::CellRight:
        // Edges past kMaxTableColumns are dropped.
        if (cellRightEdges_.size() < kMaxTableColumns) cellRightEdges_.push_back(value);
        break;
    case RtfWord::Cell: endCell(); break;
    case RtfWord::Row: endRow(); break;
    case RtfWord::NestedCell:
    case RtfWord::NestedRow:
        // Tables inside a cell are read as paragraphs of that cell.
        paragraph_.inTable = true;
        endParagraph(false);
        break;

    case RtfWord::EmDash: appendText(QString(QChar(0x2014))); break;
    case RtfWord::EnDash: appendText(QString(QChar(0x2013))); break;
    case RtfWord::Bullet: appendText(QString(QChar(0x2022))); break;
    case RtfWord::LeftQuote: appendText(QString(QChar(0x2018))); break;
    case RtfWord::RightQuote: appendText(QString(QChar(0x2019))); break;
    case RtfWord::LeftDoubleQuote: appendText(QString(QChar(0x201C))); break;
    case RtfWord::RightDoubleQuote: appendText(QString(QChar(0x201D))); break;
    case RtfWord::EmSpace: appendText(QString(QChar(0x2003))); break;
    case RtfWord::EnSpace: appendText(QString(QChar(0x2002))); break;
    case RtfWord::NonBreakingSpace: appendText(QString(QChar(0x00A0))); break;
    default: break;
    }
}

void Parser::countParagraph() {
    // Table cell paragraphs count as well, because every paragraph passes through takeParagraph.
    if (++paragraphs_ > kMaxParagraphs)
        throw RtfError(RtfFault::TooManyBlocks,
                       "more than " + std::to_string(kMaxParagraphs) + " paragraphs");
}

// Moves the collected runs out of current_, leaving it empty, and turns the paragraph state into a
// block format. Negative indents and spacing are clamped to 0, except the first-line indent, which
// may be negative for a hanging line.
RtfParagraph Parser::takeParagraph() {
    countParagraph();
    RtfParagraph paragraph = std::move(current_);
    current_ = {};
    QTextBlockFormat& format = paragraph.format;
    format.setAlignment(paragraph_.alignment);
    format.setLeftMargin(pixelsFromTwips(std::max(paragraph_.leftIndent, 0)));
    format.setRightMargin(pixelsFromTwips(std::max(paragraph_.rightIndent, 0)));
    format.setTextIndent(pixelsFromTwips(paragraph_.firstIndent));
    format.setTopMargin(pixelsFromTwips(std::max(paragraph_.spaceBefore, 0)));
    format.setBottomMargin(pixelsFromTwips(std::max(paragraph_.spaceAfter, 0)));
    const int spacing = paragraph_.lineSpacing;
    // \sl360\slmult1 gives 150% proportional height. A positive value without \slmult gives a
    // minimum height, a negative value gives an exact height of its absolute size, and 0 leaves
    // the default.
    if (spacing != 0 && paragraph_.lineSpacingMultiple && spacing > 0) {
        // Multiples of single spacing, in 240ths.
        format.setLineHeight(spacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    } else if (spacing > 0 && !paragraph_.lineSpacingMultiple) {
        format.setLineHeight(pixelsFromTwips(spacing), QTextBlockFormat::MinimumHeight);
    } else if (spacing < 0) {
        format.setLineHeight(pixelsFromTwips(-static_cast<double>(spacing)),
                             QTextBlockFormat::FixedHeight);
    }

    std::optional<QTextListFormat::Style> style;
    int level = 0;
    // \lsN looks up its override, then its list, then the level, using the last level when there
    // are fewer. Level 5 of a three-level list uses level 2. Format 255 gives no list, and a
    // missing override or list gives a bullet.
    if (paragraph_.listNumber > 0) {
        level = paragraph_.listLevel;
        style = QTextListFormat::ListDisc;
        const auto override = listOverrides_.find(paragraph_.listNumber);
        if (override != listOverrides_.end()) {
            const auto list = lists_.find(override->second);
            if (list != lists_.end() && !list->second.empty()) {
                const ListLevel& found =
                    list->second[std::min<std::size_t>(level, list->second.size() - 1)];
                style = found.numberFormat == 255
                            ? std::nullopt
                            : std::optional(styleOfNumberFormat(found.numberFormat, found.text));
            }
        }
        // The \ls number is the key, so every paragraph with the same \ls number joins one list in
        // the builder.
        if (style) paragraph.list.key = paragraph_.listNumber;
    } else if (paragraph_.oldListStyle) {
        style = paragraph_.oldListStyle;
        level = paragraph_.oldListLevel;
        // The key changes only when the previous paragraph was not a \pn item. Consecutive \pn
        // paragraphs share a list, a paragraph between them starts a new one, and the negative
        // keys never meet a positive \ls number.
        if (!previousWasOldList_) --oldListKey_;
        paragraph.list.key = oldListKey_;
    }
    previousWasOldList_ = paragraph_.listNumber == 0 && paragraph_.oldListStyle.has_value();
    if (style) {
        // The list's own indent places the item; the paragraph keeps what lies beyond it, and
        // the hanging first line that word processors give the bullet is not kept.
        const int indent = level + 1;
        paragraph.list.format.setStyle(*style);
        paragraph.list.format.setIndent(indent);
        const double listIndent = indent * kListIndentPixels;
        format.setLeftMargin(std::max(format.leftMargin() - listIndent, 0.0));
        format.setTextIndent(std::max(format.textIndent(), 0.0));
    }
    return paragraph;
}

void Parser::endParagraph(bool endsCell) {
    flushBytes();
    // A paragraph is in a table when \cell ends it or \intbl is in force.
    const bool inTable = endsCell || paragraph_.inTable;
    RtfParagraph paragraph = takeParagraph();
    if (inTable) {
        cell_.paragraphs.push_back(std::move(paragraph));
        return;
    }
    // A paragraph outside a table first closes any open row and table, so the table comes before
    // the paragraph in content_.
    if (!cell_.paragraphs.empty() || !row_.cells.empty()) endRow();
    endTable();
    content_.items.emplace_back(std::move(paragraph));
}

void Parser::endCell() {
    // The text before \cell becomes the cell's last paragraph, even when it is empty.
    endParagraph(true);
    // Once the row has kMaxTableColumns cells, later cells add their paragraphs to the last cell
    // and are not counted.
    if (row_.cells.size() >= kMaxTableColumns) {
        // Cells past the last column join it.
        auto& last = row_.cells.back().paragraphs;
        for (auto& paragraph : cell_.paragraphs) last.push_back(std::move(paragraph));
    } else {
        if (++tableCells_ > kMaxTableCells)
            throw RtfError(RtfFault::TooManyBlocks,
                           "a table has more than " + std::to_string(kMaxTableCells) + " cells");
        row_.cells.push_back(std::move(cell_));
    }
    cell_ = {};
}

void Parser::endRow() {
    flushBytes();
    // Text left before \row becomes a last cell. A row with no cells is dropped.
    if (!current_.runs.empty() || !cell_.paragraphs.empty()) endCell();
    if (row_.cells.empty()) return;
    // Each row keeps a copy of the edges in force when it ends.
    row_.cellRightEdges = cellRightEdges_;
    table_.rows.push_back(std::move(row_));
    row_ = {};
}

void Parser::endTable() {
    if (table_.rows.empty()) return;
    std::size_t columns = 0;
    for (const RtfRow& row : table_.rows) columns = std::max(columns, row.cells.size());
    // The limit is checked on the grid the builder will create, the widest row times the number of
    // rows. 500 rows with one row of 64 cells give 32000 cells.
    if (columns * table_.rows.size() > kMaxTableCells)
        throw RtfError(RtfFault::TooManyBlocks,
                       "a table has more than " + std::to_string(kMaxTableCells) + " cells");
    content_.items.emplace_back(std::move(table_));
    table_ = {};
    tableCells_ = 0;
}

}  // namespace

// A new parser is made for each call, so no state carries over between texts. Failures reach the
// caller as RtfError.
RtfContent parseRtf(std::string_view rtf) { return Parser(rtf).run(); }

}  // namespace orvane::richtext
