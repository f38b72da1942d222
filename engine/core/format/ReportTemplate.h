// ReportTemplate.h: the template file (.rgt): a report design offered to the designer as a
// starting point, with a description and an optional picture shown in the template list.
//
// Layout, all numbers little-endian:
//   1  description     string list, current form (TrgStream.h)
//   2  report offset   i32: absolute offset of field 5
//   3  has picture     byte: 1 when a picture follows, 0 when not
//   4  picture         a bitmap file ("BM" header and all), only when field 3 is 1; it fills
//                      the bytes up to the report offset
//   5  report          the pages part of a report form stream, without its version byte
//                      (ReportForm.h); always read as version 24
//
// The entry points are the report's own (TrgReport.h):
//     report.SaveTemplate("letter.rgt", {"Business letter"}, picture);
//     report.LoadTemplate("letter.rgt", description, picture, false);  // description, picture
//     report.LoadTemplate("letter.rgt", description, picture, true);   // the design only
// This header adds reading and writing fields 1 to 4 on their own, for tools that list
// templates and for tests that build template files.
//
// The picture is kept as the bytes of its bitmap file (TrgPictureData of kind Bitmap);
// decoding it is the image layer's. Not here: the report form stream itself.
#pragma once

#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgPictureView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// Values of the "has picture" byte.
inline constexpr std::uint8_t kTemplateWithoutPicture = 0;
inline constexpr std::uint8_t kTemplateWithPicture = 1;

// Fields 1 to 4 of a template file.
struct TrgTemplateHeader {
    std::vector<std::string> Description;
    TrgPictureData Picture;          // Kind None when the file has no picture
    std::uint64_t ReportOffset = 0;  // absolute offset of the pages part
};

// Reads fields 1 to 4 from `stream`, positioned at the start of a template file, and leaves it
// at the report offset. Throws EStreamError for a file that ends early, a report offset
// outside the file or before the end of field 3, a picture flag other than 0 or 1, or a
// picture that is not a bitmap file.
TrgTemplateHeader ReadTemplateHeader(TrgStreamReader& stream);

// Writes fields 1 to 4 of a template file from `description` and `picture` (empty: no
// picture; otherwise it must be a bitmap), the report offset naming the position right after
// them, where the caller then writes the pages part (TrgPages::SaveToStream into the same
// writer, so that its end offsets are positions in the template file). Throws EStreamError,
// having written nothing, for a picture of another kind, bytes that are not a bitmap file, or
// a description line longer than 65535 bytes.
void WriteTemplateHeader(TrgStreamWriter& stream, const std::vector<std::string>& description,
                         const TrgPictureData& picture);

// Reads a whole file for the template reader; EStreamError "Cannot open file "NAME"" when it
// cannot be opened or read, and when it is larger than the report form stream's bound
// (kMaxReportFormBytes) plus a picture's (TrgPictureData::kMaxBytes).
std::string ReadTemplateFile(const std::string& fileName);

}  // namespace orvane
