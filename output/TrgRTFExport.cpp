// TrgRTFExport.cpp: the RTF filter: the document frame, each page's lines as tabbed paragraphs
// or table rows, pictures as bitmaps inside metafiles, and the font and colour tables.
#include "output/TrgRTFExport.h"

#include "engine/core/model/TrgPictureView.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "output/ExportPictures.h"
#include "platform/image/ImageError.h"
#include "platform/text/Utf8.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace orvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// A bitmap file starts with a 14-byte file header; the device-independent bitmap follows.
constexpr std::size_t kBitmapFileHeaderSize = 14;
// Table lines are split before they grow longer than this.
constexpr std::size_t kMaxTableLine = 254;
// Picture bytes written per line, as hexadecimal digits.
constexpr std::size_t kHexBytesPerLine = 64;
// Each margin of the document, twips.
constexpr long kMargin = 600;

// Halves to the even neighbour.
long roundToEven(double value) { return static_cast<long>(std::nearbyint(value)); }

void appendHex(std::string& out, std::uint8_t byte, const char* digits = "0123456789ABCDEF") {
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// `value`'s lowest `bytes` bytes as uppercase hexadecimal digits, lowest byte first.
std::string littleEndianHex(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) appendHex(out, static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

void appendUnicodeEscape(std::string& out, char16_t unit) {
    // RTF takes the code unit as a signed 16-bit number; "?" is what a reader without
    // Unicode shows instead.
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += '?';
}

// A text as RTF text: the group and control characters escaped, control characters by their
// code, everything beyond ASCII as Unicode escapes (two for a character beyond U+FFFF). The
// result is plain ASCII.
std::string rtfText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const text::DecodedCodePoint decoded = text::decodeCodePoint(utf8, offset);
        if (decoded.length == 0) break;
        offset += decoded.length;
        const char32_t c = decoded.codePoint;  // U+FFFD for a byte that is no UTF-8
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\'";
            appendHex(out, static_cast<std::uint8_t>(c), "0123456789abcdef");
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            appendUnicodeEscape(out, static_cast<char16_t>(c));
        } else {
            const char32_t above = c - 0x10000;
            appendUnicodeEscape(out, static_cast<char16_t>(0xD800 + (above >> 10)));
            appendUnicodeEscape(out, static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        }
    }
    return out;
}

// The codes that switch a style on; nothing switches one off, and strike-out has none.
std::string styleCodes(std::int32_t styleBits) {
    std::string codes;
    if ((styleBits & 1) != 0) codes += "\\i";
    if ((styleBits & 2) != 0) codes += "\\b";
    if ((styleBits & 4) != 0) codes += "\\ul";
    return codes;
}

}  // namespace

TrgRTFExport::TrgRTFExport(std::string name) : TrgTextExport(std::move(name), DescendantTag{}) {
    RegisterExportFilter(
        *this, resources::RgLocale().LoadStr(resources::kStrRichTextFile) + " (*.rtf)", "*.rtf");
    ScaleX = 1.3;
}

std::vector<TrgExportOption> TrgRTFExport::PublishedOptions() {
    return {{"ScaleX", &ScaleX},
            {"ScaleY", &ScaleY},
            {"KillEmptyLines", &KillEmptyLines},
            {"PageBreaks", &PageBreaks},
            {"ExportBitmaps", &ExportBitmaps},
            {"ConvertToTable", &ConvertToTable}};
}

long TrgRTFExport::twipsX(double x) const { return roundToEven(x / (1.3 / ScaleX) * 20); }

long TrgRTFExport::withinPage(long twips) const {
    return rightLimit_ > 0 ? std::min(twips, rightLimit_) : twips;
}

void TrgRTFExport::ExportPage(TrgEMFPages& pages, int index) {
    // Paper sizes are tenths of a millimetre; the document's margins are 600 twips a side.
    const TrgPreparedPage& entry = pages[index];
    const long width = std::lround(entry.PaperWidth * 1440.0 / 254.0);
    const long height = std::lround(entry.PaperHeight * 1440.0 / 254.0);
    if (paperWidth_ == 0) {
        paperWidth_ = width;
        paperHeight_ = height;
    }
    rightLimit_ = std::max(width - 2 * kMargin, 1L);
    TrgTextExport::ExportPage(pages, index);
}

std::size_t TrgRTFExport::fontNumber(const std::string& name) {
    for (std::size_t i = 0; i < fontNames_.size(); ++i)
        if (fontNames_[i] == name) return i;
    fontNames_.push_back(name);
    return fontNames_.size() - 1;
}

std::size_t TrgRTFExport::colorNumber(std::uint32_t rgb) {
    // Number 0 is the reader's own colour (the empty first entry of the table).
    for (std::size_t i = 0; i < colorValues_.size(); ++i)
        if (colorValues_[i] == rgb) return i + 1;
    colorValues_.push_back(rgb);
    return colorValues_.size();
}

void TrgRTFExport::StartDocument() {
    pageStarted_ = false;
    paperWidth_ = paperHeight_ = rightLimit_ = 0;
    fontNames_.clear();
    colorValues_.clear();
    pendingPictures_.clear();
    body_.clear();
    if (OutStream != nullptr)
        *OutStream << "{\\rtf1\\ansi\r\n\\margl600\\margr600\\margt600\\margb600\r\n";
}

void TrgRTFExport::AddObject(std::int32_t x, std::int32_t y, TrgView& view) {
    if (!ExportBitmaps) return;
    auto* pictureView = dynamic_cast<TrgPictureView*>(&view);
    if (pictureView == nullptr) return;
    PendingPicture picture{x, y, view.Width, view.Height, 0, 0, {}};
    try {
        const image::Picture& decoded = pictureView->DecodedPicture();
        if (decoded.isEmpty()) return;
        picture.pixelWidth = decoded.size().width;
        picture.pixelHeight = decoded.size().height;
        picture.bitmapFile = BitmapFileOf(decoded);
    } catch (const image::ImageError&) {
        return;  // an image that cannot be read is left out, as it draws as an empty one
    }
    if (picture.bitmapFile.size() <= kBitmapFileHeaderSize) return;
    pendingPictures_.push_back(std::move(picture));
}

void TrgRTFExport::writePicture(const PendingPicture& picture) {
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    body_ += "\\pard\\phmrg\\posx" + std::to_string(twipsX(picture.x)) + "\\posy" +
             std::to_string(roundToEven(picture.y * 20 / 1.3)) + "\\absh" +
             std::to_string(height * 20) + "\\absw" + std::to_string(width * 20) +
             "{\\pict\\wmetafile8\\picw" + std::to_string(roundToEven(width * 26.46875)) +
             "\\pich" + std::to_string(roundToEven(height * 26.46875)) + " \\picbmp\\picbpp4";
    body_ += kCrLf;

    // The bitmap without its file header, padded to whole 16-bit words as metafile records are.
    std::vector<std::uint8_t> dib(picture.bitmapFile.begin() + kBitmapFileHeaderSize,
                                  picture.bitmapFile.end());
    if (dib.size() % 2 != 0) dib.push_back(0);
    // The stretch-DIB record in words: 14 words of its own, then the bitmap.
    const auto record = static_cast<std::uint32_t>(dib.size() / 2 + 14);
    const std::string gh = littleEndianHex(static_cast<std::uint32_t>(picture.pixelHeight), 2);
    const std::string gw = littleEndianHex(static_cast<std::uint32_t>(picture.pixelWidth), 2);
    // Metafile header (the whole file record + 36 words, the largest record `record` words),
    // then set-window-origin (0, 0), set-window-extent, black text on white, stretch mode 3,
    // and the head of the stretch-DIB record (copy the source, at (0, 0) in its own size).
    body_ += "010009000003" + littleEndianHex(record + 36, 4) + "0000" +
             littleEndianHex(record, 4) + "0000050000000b0200000000050000000c02" + gh + gw +
             "05000000090200000000050000000102ffffff000400000007010300" +
             littleEndianHex(record, 4) + "430f2000cc000000" + gh + gw + "00000000" + gh + gw +
             "00000000";
    body_ += kCrLf;
    for (std::size_t i = 0; i < dib.size(); ++i) {
        appendHex(body_, dib[i]);
        if ((i + 1) % kHexBytesPerLine == 0) body_ += kCrLf;
    }
    // The metafile's end record, the end of the picture and of its paragraph.
    body_ += "030000000000}\\par";
    body_ += kCrLf;
}

double TrgRTFExport::cellLeft(const TrgTextRec& fragment) {
    return fragment.HAlign == 1 ? fragment.ObjectRect.left : fragment.Left;
}

void TrgRTFExport::writeLine(const std::vector<TrgTextRec>& line) {
    if (line.empty()) {
        if (!KillEmptyLines) body_ += "{\\pard \\par}\r\n";
        return;
    }
    // In a table a cell spans from its object's left edge, also for right-aligned text (whose
    // position is its object's right edge), and every cell ends right of where it starts:
    // a cell of no width makes readers lose the whole table. The row's left edge comes before
    // its cells, where readers look for it.
    const long tableLeft = withinPage(twipsX(cellLeft(line.front())));
    long cellEdge = tableLeft;
    std::string prefix =
        ConvertToTable ? "\\trowd \\trgaph108\\trleft" + std::to_string(tableLeft) : "\\pard";
    std::string text;
    // The format so far: in a paragraph each fragment changes only what differs from the one
    // before; in a table each cell is a group of its own and states all of it.
    std::string_view lastFont;
    std::int64_t lastPoints = -1;
    std::int64_t lastStyle = -1;
    std::int64_t lastColor = -1;
    long lastRight = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const TrgTextRec& fragment = line[i];
        if (ConvertToTable) {
            if (i > 0) {
                cellEdge = std::max(withinPage(twipsX(cellLeft(fragment))), cellEdge + 1);
                prefix += "\\cellx" + std::to_string(cellEdge);
            }
        } else {
            if (fragment.HAlign == 1) prefix += "\\tqr";
            prefix += "\\tx" + std::to_string(withinPage(twipsX(fragment.Left)));
        }
        // White text would vanish on the white page.
        const std::uint32_t rgb = fragment.FontRGB == 0xFFFFFF ? 0 : fragment.FontRGB;
        std::string format;
        if (ConvertToTable || fragment.FontFace != lastFont)
            format += "\\f" + std::to_string(fontNumber(fragment.FontFace));
        if (ConvertToTable || fragment.FontPoints != lastPoints)
            format += "\\fs" + std::to_string(std::int64_t{fragment.FontPoints} * 2);
        if (ConvertToTable || fragment.FontStyleBits != lastStyle)
            format += styleCodes(fragment.FontStyleBits);
        if (ConvertToTable || rgb != lastColor) format += "\\cf" + std::to_string(colorNumber(rgb));
        if (ConvertToTable) text += "{" + format + " " + rtfText(fragment.Text) + "}\\cell ";
        else text += "\\tab" + format + " " + rtfText(fragment.Text);
        lastFont = fragment.FontFace;
        lastPoints = fragment.FontPoints;
        lastStyle = fragment.FontStyleBits;
        lastColor = rgb;
        lastRight = withinPage(twipsX(fragment.ObjectRect.right));
    }
    if (ConvertToTable) {
        prefix += "\\cellx" + std::to_string(std::max(lastRight, cellEdge + 1));
        body_ += prefix + " \\pard \\intbl " + text + "\\pard \\intbl \\row\r\n";
    } else {
        body_ += prefix + "{" + text + "\\par}\r\n";
    }
}

void TrgRTFExport::FinishPage() {
    if (pageStarted_ && PageBreaks) body_ += "\\page\r\n";
    if (ExportBitmaps)
        for (const PendingPicture& picture : pendingPictures_) writePicture(picture);
    std::size_t last = LineBuckets.size();
    while (last > 0 && LineBuckets[last - 1].empty()) --last;
    for (std::size_t line = 0; line < last; ++line) writeLine(LineBuckets[line]);
    if (ConvertToTable) body_ += "\\pard\r\n";
    pageStarted_ = true;
    pendingPictures_.clear();
}

void TrgRTFExport::writeTable(std::string_view head, const std::vector<std::string>& entries) {
    std::string text(head);
    for (const std::string& entry : entries) {
        if (text.size() + entry.size() > kMaxTableLine) {
            *OutStream << text << kCrLf;
            text.clear();
        }
        text += entry;
    }
    *OutStream << text << "}" << kCrLf;
}

void TrgRTFExport::FinishDocument() {
    body_ += "\\par}";
    if (OutStream != nullptr) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < fontNames_.size(); ++i)
            entries.push_back("{\\f" + std::to_string(i) + " " + rtfText(fontNames_[i]) + "}");
        writeTable("{\\fonttbl", entries);
        entries.clear();
        for (const std::uint32_t rgb : colorValues_)
            entries.push_back("\\red" + std::to_string(rgb & 0xFF) + "\\green" +
                              std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
                              std::to_string((rgb >> 16) & 0xFF) + ";");
        writeTable("{\\colortbl;", entries);
        if (paperWidth_ > 0)
            *OutStream << "\\paperw" << paperWidth_ << "\\paperh" << paperHeight_ << kCrLf;
        *OutStream << body_;
    }
    fontNames_.clear();
    colorValues_.clear();
    pendingPictures_.clear();
    body_.clear();
    body_.shrink_to_fit();
}

}  // namespace orvane
