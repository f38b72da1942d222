// TrgPictureView.cpp: the picture object's class descriptor, defaults, stored image,
// property list and property and method access by name.
#include "engine/core/model/TrgPictureView.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/PropValues_p.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgVariables.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <system_error>

namespace orvane {

using detail::PropName;
using detail::PropText;

namespace {

// Returns false when the bytes are too short to hold the prefix at `offset`, so no byte past the
// end is read: a 3-byte vector against a 4-byte prefix gives false.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix,
                std::size_t offset = 0) {
    if (bytes.size() < offset + prefix.size()) return false;
    std::size_t i = offset;
    for (std::uint8_t b : prefix) {
        if (bytes[i++] != b) return false;
    }
    return true;
}

// Reads a little-endian 16-bit value, so bytes 00 03 give 0x300; the caller must make sure offset
// + 1 is inside the vector.
std::uint16_t u16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// A plain metafile header: type 1 (memory) or 2 (disk), header size 9 words, version 0x100
// or 0x300.
bool isPlainMetafile(const std::vector<std::uint8_t>& bytes) {
    // The header is 9 words, so 18 bytes are needed before any of the three fields is read.
    if (bytes.size() < 18) return false;
    const std::uint16_t type = u16At(bytes, 0);
    const std::uint16_t headerWords = u16At(bytes, 2);
    const std::uint16_t version = u16At(bytes, 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300);
}

constexpr std::uint8_t kListedByName = kFieldListed | kFieldByName;
// Kept in the order of the EnumNames string of BlobType, so the i-th name maps to the i-th value.
constexpr std::int32_t kBlobTypeValues[] = {btBMP, btJPG, btICO, btWMF};

// The picture object's fields, in the order of its property list (after every object's). The
// image itself is stored by the kind's own stream code and shown by its editor.
const TrgField kPictureFields[] = {
    {.Name = "Picture", .Uses = kFieldListed, .PropType = kPropEditor},
    {.Name = "Stretched", .Uses = kFieldListed, .PropType = kPropBoolean},
    {.Name = "Center",
     .Uses = kListedByName,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgPictureView, Flags),
     .Access = TrgFieldAccess::FlagBit,
     .Bit = kPictureCenter},
    {.Name = "KeepAspect",
     .Uses = kListedByName,
     .PropType = kPropBoolean,
     .Member = ORVANE_FIELD(TrgPictureView, Flags),
     .Access = TrgFieldAccess::FlagBit,
     .Bit = kPictureKeepAspect},
    {.Name = "DataField",
     .Uses = kFieldListed,
     .PropType = kPropText | kPropEditor | kPropSingleObject},
    {.Name = "BlobType",
     .Uses = kFieldAll,
     .PropType = kPropEnum,
     .Member = ORVANE_FIELD(TrgPictureView, BlobType),
     .EnumNames = "btBMP;btJPG;btICO;btWMF",
     .EnumValues = kBlobTypeValues},
};

}  // namespace

void RegisterPictureConstants(TrgVariables& constants) {
    constants.SetVariable("btBMP", Value::integer(btBMP));
    constants.SetVariable("btJPG", Value::integer(btJPG));
    constants.SetVariable("btICO", Value::integer(btICO));
    constants.SetVariable("btWMF", Value::integer(btWMF));
}

void TrgPictureData::Clear() noexcept {
    // Resetting Kind to None is what makes IsEmpty true.
    Kind = TrgPictureKind::None;
    Bytes.clear();
}

TrgPictureKind TrgPictureData::DetectKind(const std::vector<std::uint8_t>& bytes) noexcept {
    // The checks run in order and the first match wins; a "BM" file shorter than 26 bytes falls
    // through to the later checks.
    if (startsWith(bytes, {'B', 'M'}) && bytes.size() >= 26) return TrgPictureKind::Bitmap;
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) return TrgPictureKind::Jpeg;
    // The size check guards u16At, which reads bytes 4 and 5; && stops before the read when the
    // size is below 6. An icon count of 0 is rejected.
    if (startsWith(bytes, {0x00, 0x00, 0x01, 0x00}) && bytes.size() >= 6 && u16At(bytes, 4) > 0)
        return TrgPictureKind::Icon;
    // Each metafile form yields the same Kind, Metafile.
    if (startsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A})) return TrgPictureKind::Metafile;
    // Enhanced metafile: record type 1 (the header), signature " EMF" at byte 40.
    if (startsWith(bytes, {0x01, 0x00, 0x00, 0x00}) && startsWith(bytes, {' ', 'E', 'M', 'F'}, 40))
        return TrgPictureKind::Metafile;
    if (isPlainMetafile(bytes)) return TrgPictureKind::Metafile;
    return TrgPictureKind::None;
}

void TrgPictureData::LoadFromFile(const std::string& fileName) {
    std::error_code error;
    // The error_code overload turns a missing file into EStreamError instead of a filesystem
    // exception. The size is checked before the buffer is allocated, so the buffer never exceeds
    // kMaxBytes (64 MiB).
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error) throw EStreamError("Cannot open picture file \"" + fileName + "\"");
    if (size > kMaxBytes) {
        throw EStreamError("Picture file \"" + fileName + "\" is larger than " +
                           std::to_string(kMaxBytes) + " bytes");
    }
    std::ifstream file(fileName, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that gets fewer bytes than file_size reported fails the stream and throws.
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()),
                            static_cast<std::streamsize>(bytes.size()))) {
        throw EStreamError("Cannot read picture file \"" + fileName + "\"");
    }
    const TrgPictureKind kind = DetectKind(bytes);
    if (kind == TrgPictureKind::None) {
        throw EStreamError("Picture file \"" + fileName +
                           "\" is not a bitmap, icon, JPEG image or metafile");
    }
    // Kind and Bytes are assigned only after every check, so any throw above leaves the previous
    // picture in place.
    Kind = kind;
    Bytes = std::move(bytes);
}

TrgPictureView::TrgPictureView() {
    ObjectKind = kObjectKindPicture;
    // Stretched and keep aspect are set; kPictureCenter is left clear.
    Flags = kFlagStretched | kPictureKeepAspect;
}

const TrgViewClass& TrgPictureView::StaticClass() {
    // Built on the first call and shared afterwards; its factory makes a picture with the defaults
    // set in the constructor.
    static const TrgViewClass descriptor(
        "TrgPictureView", &TrgView::StaticClass(),
        []() -> std::unique_ptr<TrgView> { return std::make_unique<TrgPictureView>(); });
    return descriptor;
}

const TrgFieldTables& TrgPictureView::FieldTables() const {
    // Built once: the base view's tables, extended by the picture fields.
    static const TrgFieldTables tables = WithOwnFields(TrgView::FieldTables(), kPictureFields);
    return tables;
}

void TrgPictureView::DefineProperties() {
    TrgView::DefineProperties();
    // The base list comes first, so the picture fields follow every object's properties, as
    // kPictureFields expects.
    ListFields(*this, kPictureFields);
}

Value TrgPictureView::DoMethod(std::string_view name, const Value& par1, const Value& par2,
                               const Value& par3) {
    // The base DoMethod runs for every name and its result is returned unchanged; LOADFROMFILE
    // only adds the loading as a side effect.
    Value result = TrgView::DoMethod(name, par1, par2, par3);
    if (PropName(name) == "LOADFROMFILE") {
        // The first argument's text is evaluated as an expression by the global parser, and its
        // result is taken as text to form the file name.
        const std::string fileName = PropText(Engine().GlobalParser().Calc(PropText(par1)));
        std::error_code error;
        // An empty name, a missing file, a directory or a failed query clears the picture without
        // throwing. A regular file that cannot be read, is too large or is of an unknown type
        // still throws from LoadFromFile.
        if (!fileName.empty() && std::filesystem::is_regular_file(fileName, error))
            Picture.LoadFromFile(fileName);
        else Picture.Clear();
    }
    return result;
}

}  // namespace orvane
