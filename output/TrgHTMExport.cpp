// TrgHTMExport.cpp: the HTML filter: the document around the table, a row per line, a cell per
// fragment, and picture objects as image files.
#include "output/TrgHTMExport.h"

#include "engine/core/format/FileReplacement.h"
#include "engine/core/model/TrgPictureView.h"
#include "output/ExportPictures.h"
#include "platform/canvas/Color.h"
#include "platform/image/ImageError.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace orvane {
namespace {

// A picture record of the line table: its FrameTyp.
constexpr std::int32_t kPictureRecord = -1;

// The size attribute's code for a font size in points; none for the usual 10 to 13 points.
const char* sizeCode(std::int32_t points) {
    if (points == 6 || points == 7) return "1";
    if (points == 8 || points == 9) return "2";
    if (points >= 10 && points <= 13) return nullptr;
    if (points >= 14 && points <= 17) return "4";
    if (points >= 18 && points <= 23) return "5";
    if (points >= 24 && points <= 35) return "6";
    return "7";
}

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// The "#RRGGBB" of a font colour; empty for black, and for white and "no colour", which are
// shown in the default colour rather than vanish on the white page.
std::string colorAttribute(std::uint32_t color) {
    // A system colour is written as the colour it draws in.
    if (color >= canvas::kSystemColorBase)
        color = canvas::systemColor(color - canvas::kSystemColorBase);
    color &= 0xFFFFFF;
    if (color == 0 || color == canvas::kColorWhite) return {};
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return std::string("Color=\"") + hex + "\"";
}

std::string textCell(const TrgTextRec& record) {
    std::string attributes = colorAttribute(record.FontRGB);
    // Without a colour the attributes start with the blank: "<Font  Size=4>".
    if (const char* code = sizeCode(record.FontPoints)) attributes += std::string(" Size=") + code;
    std::string cell = "<td>";
    if (!attributes.empty()) cell += "<Font " + attributes + ">";
    if ((record.FontStyleBits & 1) != 0) cell += "<i>";
    if ((record.FontStyleBits & 2) != 0) cell += "<b>";
    if ((record.FontStyleBits & 4) != 0) cell += "<u>";
    return cell + escaped(record.Text) + "</td>";
}

// A picture record keeps its width in ObjectRect.right and its height in ObjectRect.bottom.
std::string pictureCell(const TrgTextRec& record) {
    return "<td><img src=\"" + record.Text + "\" width=\"" +
           std::to_string(record.ObjectRect.right) + "\" height=\"" +
           std::to_string(record.ObjectRect.bottom) + "\"></td>";
}

}  // namespace

TrgHTMExport::TrgHTMExport(std::string name) : TrgTextExport(std::move(name), DescendantTag{}) {
    RegisterExportFilter(*this, resources::RgLocale().LoadStr(resources::kStrHtmlFile) + " (*.htm)",
                         "*.htm");
}

std::vector<TrgExportOption> TrgHTMExport::PublishedOptions() {
    return {{"ScaleY", &ScaleY},
            {"KillEmptyLines", &KillEmptyLines},
            {"ExportPictures", &ExportPictures}};
}

void TrgHTMExport::StartDocument() {
    PendingPictures.clear();
    PictureCounter = 0;
    if (OutStream == nullptr) return;
    *OutStream << "<HTML>\r\n"
                  "<Head><Meta Charset=\"UTF-8\"></Head>\r\n"
                  "<Body bgColor=\"#FFFFFF\">\r\n"
                  "<Table>\r\n";
}

void TrgHTMExport::FinishDocument() {
    PendingPictures.clear();
    if (OutStream == nullptr) return;
    *OutStream << "</Table>\r\n</Body>\r\n</HTML>\r\n";
}

void TrgHTMExport::AddObject(std::int32_t x, std::int32_t y, TrgView& view) {
    if (!ExportPictures) return;
    auto* pictureView = dynamic_cast<TrgPictureView*>(&view);
    if (pictureView == nullptr || pictureView->Picture.IsEmpty()) return;
    image::Picture picture;
    try {
        picture = pictureView->DecodedPicture();
    } catch (const image::ImageError&) {
        return;  // printed as an empty picture, so shown as none
    }
    if (picture.isEmpty()) return;
    PendingPictures.push_back({picture, x, y, view.Width, view.Height});
}

void TrgHTMExport::writePendingPictures() {
    const std::filesystem::path directory = std::filesystem::path(OutFileName).parent_path();
    for (const PendingPicture& pending : PendingPictures) {
        const std::size_t line = lineOf(pending.Y);
        const bool jpeg = pending.Picture.kind() == image::PictureKind::Jpeg;
        const std::vector<std::uint8_t> bytes =
            jpeg ? pending.Picture.bytes() : BitmapFileOf(pending.Picture);
        if (bytes.empty()) continue;  // a picture without a size has nothing to show
        const std::string name = "htm" + std::to_string(PictureCounter) + (jpeg ? ".jpg" : ".bmp");
        WriteFileReplacing(
            (directory / name).string(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        TrgTextRec record;
        record.Left = pending.X;
        record.Text = name;
        record.ObjectRect = canvas::Rect{pending.X, pending.Y, pending.Width, pending.Height};
        record.FrameTyp = kPictureRecord;
        insertIntoLine(line, std::move(record));
        ++PictureCounter;
    }
}

void TrgHTMExport::FinishPage() {
    if (ExportPictures) writePendingPictures();
    PendingPictures.clear();
    if (OutStream == nullptr) return;
    std::size_t last = LineBuckets.size();
    while (last > 0 && LineBuckets[last - 1].empty()) --last;
    for (std::size_t line = 0; line < last; ++line) {
        const std::vector<TrgTextRec>& records = LineBuckets[line];
        if (KillEmptyLines && records.empty()) continue;
        std::string row = "<tr>";
        for (const TrgTextRec& record : records)
            row += record.FrameTyp == kPictureRecord ? pictureCell(record) : textCell(record);
        *OutStream << row << "</tr>\r\n";
    }
}

}  // namespace orvane
