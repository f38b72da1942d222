// ReportTemplate.cpp: the template file (.rgt): its header, and the report's SaveTemplate and
// LoadTemplate, which wrap the pages part of the report form stream in it.
#include "engine/core/format/ReportTemplate.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace orvane {
namespace {

// Bound on the whole template file, checked in ReadTemplateFile against the file size before any
// byte is read: the report form stream's limit plus one picture's limit.
constexpr std::size_t kMaxTemplateFileBytes = kMaxReportFormBytes + TrgPictureData::kMaxBytes;

// One message for bytes that DetectKind does not take for a bitmap file, used both when reading a
// template and when checking a picture before writing one.
[[noreturn]] void throwInvalidBitmap() { throw EStreamError("Bitmap image is not valid"); }

}  // namespace

TrgTemplateHeader ReadTemplateHeader(TrgStreamReader& stream) {
    TrgTemplateHeader header;
    header.Description = stream.ReadStringList();
    const std::int32_t reportOffset = stream.ReadI32();
    const std::uint8_t hasPicture = stream.ReadByte();
    const std::uint64_t pictureStart = stream.Position();
    // The negative test comes first so that the casts cannot wrap. The offset may not lie before
    // pictureStart, the position right after the flag byte. With an empty description (three
    // bytes), the offset (four) and the flag (one), read from position 0, pictureStart is 8, so a
    // template without a picture carries offset 8.
    if (reportOffset < 0 || static_cast<std::uint64_t>(reportOffset) < pictureStart ||
        static_cast<std::uint64_t>(reportOffset) > stream.EndPosition()) {
        throw EStreamError("Template report offset " + std::to_string(reportOffset) +
                           " lies outside the file");
    }
    header.ReportOffset = static_cast<std::uint64_t>(reportOffset);
    // The range of the ReadBytesUpTo call below is already proven by the check above, so it can
    // only fail through the bitmap test.
    if (hasPicture == kTemplateWithPicture) {
        // The bitmap file fills the bytes up to the report, as SaveTemplate wrote them.
        const std::string bytes = stream.ReadBytesUpTo(header.ReportOffset);
        header.Picture.Bytes.assign(bytes.begin(), bytes.end());
        if (TrgPictureData::DetectKind(header.Picture.Bytes) != TrgPictureKind::Bitmap)
            throwInvalidBitmap();
        header.Picture.Kind = TrgPictureKind::Bitmap;
    } else if (hasPicture != kTemplateWithoutPicture) {
        throw EStreamError("Invalid template picture flag " + std::to_string(hasPicture));
    }
    // Without a picture, any bytes between the flag and the offset are skipped here. With one, the
    // stream already stands at the offset.
    stream.Seek(header.ReportOffset);
    return header;
}

void WriteTemplateHeader(TrgStreamWriter& stream, const std::vector<std::string>& description,
                         const TrgPictureData& picture) {
    // Everything is checked before any byte is built, so a refused picture writes nothing.
    if (!picture.IsEmpty()) {
        if (picture.Kind != TrgPictureKind::Bitmap)
            throw EStreamError("A template picture must be a bitmap");
        if (TrgPictureData::DetectKind(picture.Bytes) != TrgPictureKind::Bitmap)
            throwInvalidBitmap();
    }
    // Built apart and appended whole, so a refused description leaves `stream` untouched.
    TrgStreamWriter header(stream.Position());
    // WriteStringList throws for a line over 65535 stored bytes, possibly after earlier lines are
    // appended. Building into `header` keeps such partial bytes out of `stream`.
    header.WriteStringList(description);
    // `header` starts at stream.Position(), so this position, and the value patched into it, are
    // absolute offsets in the caller's stream.
    const std::uint64_t offsetPlaceholder = header.WritePlaceholderI32();
    if (picture.IsEmpty()) {
        header.WriteByte(kTemplateWithoutPicture);
    } else {
        header.WriteByte(kTemplateWithPicture);
        header.WriteBytes(std::string_view(reinterpret_cast<const char*>(picture.Bytes.data()),
                                           picture.Bytes.size()));
    }
    // The patched value is the absolute position after the picture (or after the flag), which is
    // where the caller's pages part begins.
    header.PatchEndOffset(offsetPlaceholder);
    stream.WriteBytes(header.Bytes());
}

// Status and size are checked before opening, so missing files, directories and oversized files
// are refused without allocating the buffer. All of these give the same message, except an
// oversized file.
std::string ReadTemplateFile(const std::string& fileName) {
    const std::string cannotOpen = "Cannot open file \"" + fileName + "\"";
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    if (error || !std::filesystem::is_regular_file(status)) throw EStreamError(cannotOpen);
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error) throw EStreamError(cannotOpen);
    if (size > kMaxTemplateFileBytes) {
        throw EStreamError("Template file \"" + fileName + "\" is larger than " +
                           std::to_string(kMaxTemplateFileBytes) + " bytes");
    }
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EStreamError(cannotOpen);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that shrinks between file_size and the read yields a short gcount and is refused
    // rather than padded with zeros.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw EStreamError(cannotOpen);
    }
    return bytes;
}

// --- The report's entry points ---

void TrgReport::SaveTemplate(const std::string& fileName,
                             const std::vector<std::string>& description,
                             const TrgPictureData& picture) const {
    // Base 0, with the header and the pages part in one writer, so the object records' end offsets
    // are positions in the file itself.
    TrgStreamWriter file;
    WriteTemplateHeader(file, description, picture);
    Pages.SaveToStream(file);
    // Nothing reaches the file name unless the header and pages were both built without throwing.
    WriteFileReplacing(fileName, file.Bytes());
}

void TrgReport::LoadTemplate(const std::string& fileName, std::vector<std::string>& description,
                             TrgPictureData& picture, bool loadReport) {
    EngineContext& engine = Engine();
    // Set before any read, because the stream primitives choose between old and current string
    // forms by this value; the pages part is always read as the current version.
    engine.CurrentStreamVersion = kCurrentStreamVersion;
    const std::string bytes = ReadTemplateFile(fileName);
    TrgStreamReader stream(bytes);
    TrgTemplateHeader header = ReadTemplateHeader(stream);
    // With loadReport false, only the two outputs change and the report is untouched. With true,
    // the outputs are left as they were and only the pages are loaded.
    if (!loadReport) {
        description = std::move(header.Description);
        picture = std::move(header.Picture);
        return;
    }
    // The pages part reports a missing add-in class through the engine's error state, which
    // must start clean for this read.
    engine.ErrorOccurred = false;
    engine.ErrorMessage.clear();
    // The reader's base is 0 and it stands at the report offset, so positions in the pages part
    // match those SaveTemplate wrote.
    Pages.LoadFromStream(stream);
}

}  // namespace orvane
