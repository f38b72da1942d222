// OlePackage.cpp: package documents: the native data, the header streams and the storage.
#include "addins/ole/OlePackage.h"

#include "addins/ole/FilePresentation.h"
#include "addins/ole/OleBytes.h"
#include "addins/ole/OlePresentation.h"
#include "engine/expr/EngineErrors.h"
#include "platform/compound/CompoundFile.h"
#include "platform/compound/CompoundWriter.h"
#include "platform/text/CodePage.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

// {0003000C-0000-0000-C000-000000000046}, the package's class, as stored.
constexpr compound::CompoundClassId kPackageClassId = {
    0x0C, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

constexpr const char* kNativeStream = "\x01Ole10Native";

// Converts the UTF-8 text to the system code page and ends it with a 0 byte, the form
// ReadOlePackage takes apart with zeroTerminated and fromSystemCodePage.
void putText(std::vector<std::uint8_t>& out, const std::string& utf8) {
    const std::string bytes = text::toSystemCodePage(utf8);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(0);
}

// A text as a u32 length (its terminating 0 counted) and the bytes.
void putLengthPrefixed(std::vector<std::uint8_t>& out, const std::string& ascii) {
    // The length counts the terminating 0: "Package" is written as 8 and then 8 bytes.
    appendU32(out, static_cast<std::uint32_t>(ascii.size() + 1));
    out.insert(out.end(), ascii.begin(), ascii.end());
    out.push_back(0);
}

// "\1Ole": the object's header: version, no flags, no link, no moniker.
std::vector<std::uint8_t> oleHeaderStream() {
    std::vector<std::uint8_t> out;
    appendU32(out, 0x02000001);
    for (int i = 0; i < 4; ++i) appendU32(out, 0);
    return out;
}

// "\1CompObj": the header, the user type, the clipboard format and the program identifier.
std::vector<std::uint8_t> compObjStream() {
    std::vector<std::uint8_t> out;
    appendU32(out, 0xFFFE0001);
    appendU32(out, 0x00000A03);
    appendU32(out, 0xFFFFFFFF);
    out.insert(out.end(), kPackageClassId.begin(), kPackageClassId.end());
    putLengthPrefixed(out, "Package");
    putLengthPrefixed(out, "Package");
    putLengthPrefixed(out, "Package");
    return out;
}

// A picture's size in hundredths of a millimetre, from its pixels at 96 per inch.
canvas::Size himetricOf(const image::Picture& picture) {
    // Worked example: 96 pixels give 96 * 2540 / 96 = 2540, and 100 pixels give 2645.83, rounded
    // to 2646.
    const canvas::Size pixels = picture.size();
    return {static_cast<std::int32_t>(std::lround(pixels.width * 2540.0 / 96)),
            static_cast<std::int32_t>(std::lround(pixels.height * 2540.0 / 96))};
}

}  // namespace

std::optional<OlePackageContents> ReadOlePackage(std::span<const std::uint8_t> bytes) {
    OleByteReader reader(bytes);
    OlePackageContents package;
    std::uint32_t size = 0, marker = 0, tempLength = 0, dataSize = 0;
    std::uint16_t type = 0;
    std::string label, path;
    // The reads short-circuit, so a field is read only when every earlier one succeeded; a type
    // other than 2, or data that end early, gives nullopt; the temporary path is passed over, not
    // kept.
    if (!reader.u32(size) || !reader.u16(type) || type != 2 || !reader.zeroTerminated(label) ||
        !reader.zeroTerminated(path) || !reader.u32(marker) || !reader.u32(tempLength) ||
        !reader.skip(tempLength) || !reader.u32(dataSize))
        return std::nullopt;
    // bytes() checks dataSize against what remains before slicing, so an oversized count from
    // hostile data yields nullopt without allocating; bytes after the file's data are ignored.
    const auto data = reader.bytes(dataSize);
    if (!data) return std::nullopt;
    package.Label = text::fromSystemCodePage(label);
    package.Path = text::fromSystemCodePage(path);
    package.Data.assign(data->begin(), data->end());
    return package;
}

std::optional<OlePackageContents> PackageOfStorage(std::span<const std::uint8_t> storage) {
    // Per its header, PackageOfStorage lets a damaged storage's compound::CompoundFileError
    // propagate; it is not caught here.
    const compound::CompoundFile file(storage);
    const compound::CompoundEntry* native = file.find(kNativeStream);
    // The entry must exist and be a stream; a storage with that name also counts as no package.
    if (native == nullptr || native->type != compound::CompoundEntryType::Stream)
        return std::nullopt;
    return ReadOlePackage(file.readStream(kNativeStream));
}

std::vector<std::uint8_t> WriteOlePackage(const OlePackageContents& package) {
    std::vector<std::uint8_t> body;
    appendU16(body, 2);
    putText(body, package.Label);
    putText(body, package.Path);
    appendU32(body, 0x00030000);
    // The temporary path (the same Path) is built apart first so its byte length in the code page,
    // 0 byte included, can be written before it.
    std::vector<std::uint8_t> tempPath;
    putText(tempPath, package.Path);
    appendU32(body, static_cast<std::uint32_t>(tempPath.size()));
    body.insert(body.end(), tempPath.begin(), tempPath.end());
    appendU32(body, static_cast<std::uint32_t>(package.Data.size()));
    body.insert(body.end(), package.Data.begin(), package.Data.end());
    std::vector<std::uint8_t> out;
    // The leading size counts the body only, not its own four bytes.
    appendU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TrgOleDocument MakePackageDocument(const OlePackageContents& package) {
    // The picture is rendered once and used both as the presentation's data and, through
    // himetricOf, for its extent.
    const image::Picture picture = RenderFilePresentation(package.Label, package.Data);
    compound::CompoundWriter writer;
    // The empty path names the root storage, which gets the package's class.
    writer.setClassId("", kPackageClassId);
    writer.addStream("\x01Ole", oleHeaderStream());
    writer.addStream(
        "\x01"
        "CompObj",
        compObjStream());
    writer.addStream(kNativeStream, WriteOlePackage(package));
    writer.addStream("\x02OlePres000",
                     WriteOlePresentation(picture, kOleAspectContent, himetricOf(picture)));
    TrgOleDocument document;
    document.DrawAspect = kOleAspectContent;
    document.Storage = writer.write().bytes;
    return document;
}

TrgOleDocument PackageDocumentOfFile(const std::string& fileName) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable file into EStreamError, not
    // std::filesystem::filesystem_error.
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error) throw EStreamError("Cannot open file \"" + fileName + "\"");
    // The limit is checked before the buffer is sized, so an oversized file is refused without
    // allocating.
    if (size > kMaxPackagedFileBytes)
        throw EStreamError("File \"" + fileName + "\" is larger than " +
                           std::to_string(kMaxPackagedFileBytes) + " bytes");
    OlePackageContents package;
    package.Data.resize(static_cast<std::size_t>(size));
    std::ifstream file(fileName, std::ios::binary);
    // read() fails when fewer bytes than the size arrive, which also throws.
    if (!file || !file.read(reinterpret_cast<char*>(package.Data.data()),
                            static_cast<std::streamsize>(package.Data.size())))
        throw EStreamError("Cannot read file \"" + fileName + "\"");
    package.Label = std::filesystem::path(fileName).filename().string();
    package.Path = fileName;
    return MakePackageDocument(package);
}

}  // namespace orvane
