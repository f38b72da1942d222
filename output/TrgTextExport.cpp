// TrgTextExport.cpp: the text filter: fragments into lines and columns, frames, the output rows.
#include "output/TrgTextExport.h"

#include "engine/core/model/TrgMemoView.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace orvane {
namespace {

// Lines 0 to 200 of a page.
constexpr std::size_t kLineCount = 201;

// Halves to the even neighbour.
long roundToEven(double value) { return static_cast<long>(std::nearbyint(value)); }

// The grid counts characters, not bytes, so text is split into code points first. A zero-length
// decode step ends the loop, and anything after it is dropped.
std::u32string codePoints(std::string_view utf8) {
    std::u32string result;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(utf8, offset);
        if (decoded.length == 0) break;
        result.push_back(decoded.codePoint);
        offset += decoded.length;
    }
    return result;
}

// A frame cell's character: box drawing (as Unicode, or as the DOS code page's byte) or ASCII.
struct FrameGlyph {
    std::uint8_t code;
    char32_t box;
    unsigned char dosByte;
};
// These are the direction combinations that have a glyph. For example, 6 (right and down) is the
// top-left corner and 15 is the cross. A code not listed, such as a lone 2, has no glyph, and
// rowText writes the cell's text instead.
constexpr FrameGlyph kFrameGlyphs[] = {
    {5, U'\u2502', 0xB3},  {10, U'\u2500', 0xC4}, {6, U'\u250C', 0xDA},  {12, U'\u2510', 0xBF},
    {3, U'\u2514', 0xC0},  {9, U'\u2518', 0xD9},  {11, U'\u2534', 0xC1}, {7, U'\u251C', 0xC3},
    {14, U'\u252C', 0xC2}, {13, U'\u2524', 0xB4}, {15, U'\u253C', 0xC5},
};

// Searches the table in order and returns nullptr for any code without an entry.
const FrameGlyph* glyphOf(std::uint8_t code) {
    for (const FrameGlyph& glyph : kFrameGlyphs)
        if (glyph.code == code) return &glyph;
    return nullptr;
}

}  // namespace

TrgTextExport::TrgTextExport(std::string name) : TrgExportFilter(std::move(name)) {
    RegisterExportFilter(
        *this, resources::RgLocale().LoadStr(resources::kStrAsciiTextFile) + " (*.txt)", "*.txt");
}

// Skips registration; the RTF filter constructs its base through this overload and registers its
// own entry.
TrgTextExport::TrgTextExport(std::string name, DescendantTag) : TrgExportFilter(std::move(name)) {}

std::vector<TrgExportOption> TrgTextExport::PublishedOptions() {
    return {{"ScaleX", &ScaleX},
            {"ScaleY", &ScaleY},
            {"KillEmptyLines", &KillEmptyLines},
            {"ConvertToOEM", &ConvertToOEM},
            {"ExportFrames", &ExportFrames},
            {"UsePseudographic", &UsePseudographic},
            {"PageBreaks", &PageBreaks}};
}

// Every page gets exactly 201 empty buckets, and lineOf throws for any line beyond them.
void TrgTextExport::StartPage() {
    FreeLineBuckets();
    LineBuckets.resize(kLineCount);
}

std::size_t TrgTextExport::lineOf(std::int32_t y) const {
    const long line = roundToEven(y / (14.0 / ScaleY));
    if (line < 0 || static_cast<std::size_t>(line) >= LineBuckets.size())
        throw EListError("List index out of bounds (" + std::to_string(line) + ")");
    return static_cast<std::size_t>(line);
}

// Keeps each bucket sorted by Left. layOutPage depends on this to build text left to right, and
// the RTF filter takes the row's left edge from the front fragment.
void TrgTextExport::insertIntoLine(std::size_t line, TrgTextRec record) {
    std::vector<TrgTextRec>& bucket = LineBuckets[line];
    const auto at = std::find_if(bucket.begin(), bucket.end(), [&record](const TrgTextRec& other) {
        return other.Left >= record.Left;
    });
    bucket.insert(at, std::move(record));
}

// A fragment without a view is ignored. Only a memo view supplies font, style bits, colour,
// alignment and charset; any other view leaves those fields at the record's defaults.
void TrgTextExport::AddText(const canvas::Rect& objectRect, std::int32_t x, std::int32_t y,
                            const std::string& text, std::int32_t sides, TrgView* view) {
    if (view == nullptr) return;
    const std::size_t line = lineOf(y);
    TrgTextRec record;
    record.Left = x;
    record.Text = text;
    if (auto* memo = dynamic_cast<TrgMemoView*>(view)) {
        record.FontFace = text::truncateToCodePoints(memo->Font.Name, 32);
        record.FontPoints = memo->Font.Size;
        record.FontStyleBits = memo->Font.Style & 0x0F;
        record.FontRGB = memo->Font.Color;
        record.HAlign = memo->Alignment & 3;
        // For right alignment (HAlign 1) the anchor becomes the object's right edge. layOutPage
        // then steps back by the text's length so that the text ends there.
        if (record.HAlign == 1) record.Left = objectRect.right;
        record.FontCharsetCode = memo->Font.Charset;
    }
    record.ObjectRect = objectRect;
    record.FrameTyp = sides;
    record.FillColor = view->FillColor;
    insertIntoLine(line, std::move(record));
}

// Marks the record's borders in the frame cells, OR-ing direction codes so that crossing borders
// merge into corners and tees. `r` is the line's row; it moves when a top border needs a new row.
void TrgTextExport::drawFrame(std::vector<Row>& rows, std::size_t& r,
                              const TrgTextRec& record) const {
    const double cw = 6.5 / ScaleX;
    const long left = std::max(0L, roundToEven(record.ObjectRect.left / cw));
    // Both ends are included in the span. At ScaleX 1 (cw 6.5), left 13 and right 26 give columns
    // 2 to 4, a width of 3.
    const long width = roundToEven(record.ObjectRect.right / cw) - left + 1;
    const auto write = [&rows](std::size_t row, long column, long count, std::uint8_t code) {
        if (count <= 0 || column < 0) return;
        Row& target = rows[row];
        const auto end = static_cast<std::size_t>(column + count);
        if (target.text.size() < end) {
            target.text.resize(end, U' ');
            target.frame.resize(end, 0);
        }
        for (auto cell = static_cast<std::size_t>(column); cell < end; ++cell)
            target.frame[cell] = target.frame[cell] != 0 ? target.frame[cell] | code : code;
    };
    // Draws a horizontal border: a corner code at each end that also has a side border, and the
    // horizontal code 10 in between. With both sides and width 3, that is corner, one 10, corner.
    const auto edge = [&](std::size_t row, std::uint8_t leftCorner, std::uint8_t rightCorner) {
        long start = left;
        long run = width;
        if ((record.FrameTyp & kFrameLeft) != 0) {
            write(row, start, 1, leftCorner);
            ++start;
            --run;
        }
        if ((record.FrameTyp & kFrameRight) != 0) {
            write(row, start + run - 1, 1, rightCorner);
            --run;
        }
        write(row, start, run, 10);
    };
    if ((record.FrameTyp & kFrameTop) != 0) {
        // A row above holding only frames and blanks is shared; otherwise a new one.
        bool shared = r >= 1 && r - 1 < rows.size();
        if (shared) {
            const Row& above = rows[r - 1];
            for (std::size_t cell = 0; cell < above.text.size() && shared; ++cell)
                shared = above.text[cell] == U' ' || above.frame[cell] != 0;
        }
        if (!shared) {
            rows.emplace_back();
            r = rows.size();
        }
        edge(r - 1, 6, 12);
    }
    if ((record.FrameTyp & kFrameBottom) != 0) {
        while (rows.size() < r + 2) rows.emplace_back();
        edge(r + 1, 3, 9);
    }
    if ((record.FrameTyp & (kFrameLeft | kFrameRight)) != 0) {
        // Side bars go on the line's own row, which is created here if the top border did not
        // already make one.
        if (r >= rows.size()) {
            rows.emplace_back();
            r = rows.size() - 1;
        }
        if ((record.FrameTyp & kFrameLeft) != 0) write(r, left, 1, 5);
        if ((record.FrameTyp & kFrameRight) != 0) write(r, left + width - 1, 1, 5);
    }
}

// Trailing empty buckets are dropped first. Each fragment is padded out to its column with spaces.
// A fragment whose column is at or left of where the previous one ended is not padded, so it
// directly follows it.
void TrgTextExport::layOutPage(std::vector<Row>& rows) {
    const double cw = 6.5 / ScaleX;
    std::size_t last = LineBuckets.size();
    while (last > 0 && LineBuckets[last - 1].empty()) --last;
    for (std::size_t line = 0; line < last; ++line) {
        std::u32string s;
        long pos = 0;
        std::size_t r = rows.size();
        for (const TrgTextRec& record : LineBuckets[line]) {
            const std::u32string fragment = codePoints(record.Text);
            // At ScaleX 1, Left 65 is column 10. Right-aligned "abc" anchored there starts at
            // column 7.
            long column = roundToEven(record.Left / cw);
            if (record.HAlign == 1) column -= static_cast<long>(fragment.size());
            if (column > pos) s.append(static_cast<std::size_t>(column - pos), U' ');
            s += fragment;
            pos = column + static_cast<long>(fragment.size());
            if (ExportFrames && record.FrameTyp > 0) drawFrame(rows, r, record);
        }
        if (KillEmptyLines && LineBuckets[line].empty()) continue;
        // If no frame created a row for this line, its text becomes a new row. Otherwise the text
        // is merged into the row drawFrame left.
        if (r >= rows.size()) {
            rows.push_back(Row{s, std::vector<std::uint8_t>(s.size(), 0)});
            continue;
        }
        Row& row = rows[r];
        if (row.text.size() < s.size()) {
            row.text.resize(s.size(), U' ');
            row.frame.resize(s.size(), 0);
        }
        // Frames already there win over text.
        for (std::size_t cell = 0; cell < s.size(); ++cell)
            if (row.frame[cell] == 0 && row.text[cell] == U' ') row.text[cell] = s[cell];
    }
}

// With UsePseudographic, cells with a glyph become box-drawing characters. Otherwise code 5
// becomes '|', code 10 becomes '-', and any other glyph code (a corner or tee) becomes '+'.
std::string TrgTextExport::rowText(const Row& row) const {
    std::string out;
    for (std::size_t cell = 0; cell < row.text.size(); ++cell) {
        const FrameGlyph* glyph = row.frame[cell] != 0 ? glyphOf(row.frame[cell]) : nullptr;
        if (glyph == nullptr) {
            text::appendCodePoint(out, row.text[cell]);
        } else if (UsePseudographic) {
            text::appendCodePoint(out, glyph->box);
        } else {
            out += glyph->code == 5 ? '|' : glyph->code == 10 ? '-' : '+';
        }
    }
    return out;
}

// PageLines is filled before the stream check, so it holds the page even without an output stream.
// The form feed is a line of its own and is written without code page conversion.
void TrgTextExport::FinishPage() {
    std::vector<Row> rows;
    layOutPage(rows);
    PageLines.clear();
    for (const Row& row : rows) PageLines.push_back(rowText(row));
    if (PageBreaks) PageLines.emplace_back("\f");
    if (OutStream == nullptr) return;
    for (const std::string& line : PageLines) {
        if (line == "\f") {
            *OutStream << "\f\r\n";
            continue;
        }
        // In the DOS code page the box-drawing characters are its own bytes.
        *OutStream << (ConvertToOEM ? text::toOemCodePage(line) : line) << "\r\n";
    }
}

}  // namespace orvane
