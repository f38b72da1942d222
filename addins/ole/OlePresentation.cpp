// OlePresentation.cpp: finding, reading and writing the presentation of an embedded document.
//
// A presentation stream: the clipboard format (0xFFFFFFFF or 0xFFFFFFFE and a standard
// format number; 0 for none; otherwise the length of a registered format's name, which we
// cannot draw), the target device (its size, at least 4, counting the size itself), then
// aspect, lindex, advise flags, a reserved word, width and height in hundredths of a
// millimetre, the data size and the data.
#include "addins/ole/OlePresentation.h"

#include "addins/ole/FilePresentation.h"
#include "addins/ole/OleBytes.h"
#include "addins/ole/OlePackage.h"
#include "platform/compound/CompoundFile.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageError.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvane {
namespace {

constexpr std::size_t kPlaceableHeaderSize = 22;

struct Presentation {
    std::uint32_t format = 0;
    std::uint32_t aspect = 0;
    std::span<const std::uint8_t> data;
};

std::optional<Presentation> parsePresentation(std::span<const std::uint8_t> stream) {
    OleByteReader reader(stream);
    Presentation presentation;
    std::uint32_t marker = 0, targetDeviceSize = 0, size = 0;
    if (!reader.u32(marker) || (marker != 0xFFFFFFFF && marker != 0xFFFFFFFE) ||
        !reader.u32(presentation.format) || !reader.u32(targetDeviceSize) || targetDeviceSize < 4 ||
        !reader.skip(targetDeviceSize - 4) || !reader.u32(presentation.aspect) ||
        !reader.skip(5 * 4) ||  // lindex, advise flags, reserved, width, height
        !reader.u32(size))
        return std::nullopt;
    const auto data = reader.bytes(size);
    if (!data) return std::nullopt;
    presentation.data = *data;
    return presentation;
}

image::Picture pictureOf(const Presentation& presentation) {
    const std::span<const std::uint8_t> data = presentation.data;
    switch (presentation.format) {
    case kClipboardMetafilePict:
    case kClipboardEnhMetafile:
        return image::Picture::fromBytes(std::vector<std::uint8_t>(data.begin(), data.end()),
                                         image::PictureKind::Metafile);
    case kClipboardDib:
        return image::Picture::fromBytes(image::bmpFileFromPackedDib(data),
                                         image::PictureKind::Bitmap);
    default: return {};
    }
}

// Names of the root storage's presentation streams, in the directory's order.
std::vector<std::string> presentationStreams(const compound::CompoundFile& file) {
    std::vector<std::string> names;
    for (const compound::CompoundEntry& entry : file.entries())
        if (entry.type == compound::CompoundEntryType::Stream && entry.parentPath.empty() &&
            text::startsWithIgnoringAsciiCase(entry.name, "\x02OlePres"))
            names.push_back(entry.path);
    return names;
}

image::Picture readIfPresent(const compound::CompoundFile& file, const char* path,
                             image::Picture (*read)(std::span<const std::uint8_t>)) {
    const compound::CompoundEntry* entry = file.find(path);
    if (entry == nullptr || entry->type != compound::CompoundEntryType::Stream) return {};
    return read(file.readStream(path));
}

// A static picture's "CONTENTS": a presentation stream, or the picture file itself.
image::Picture contentsPicture(std::span<const std::uint8_t> bytes) {
    image::Picture picture = PresentationPicture(bytes);
    if (!picture.isEmpty()) return picture;
    try {
        return image::Picture::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const image::ImageError&) {
        return {};
    }
}

// A package without a presentation: its file drawn as when it was embedded.
image::Picture packagePicture(std::span<const std::uint8_t> bytes) {
    const std::optional<OlePackageContents> package = ReadOlePackage(bytes);
    if (!package) return {};
    return RenderFilePresentation(package->Label, package->Data);
}

}  // namespace

image::Picture PresentationPicture(std::span<const std::uint8_t> stream) {
    const std::optional<Presentation> presentation = parsePresentation(stream);
    if (!presentation) return {};
    try {
        return pictureOf(*presentation);
    } catch (const image::ImageError&) {
        return {};
    }
}

image::Picture ReadOlePresentation(std::span<const std::uint8_t> storage, std::int32_t drawAspect) {
    const compound::CompoundFile file(storage);
    const std::vector<std::string> streams = presentationStreams(file);
    // The streams of the aspect drawn first, then the others.
    for (const bool sameAspect : {true, false}) {
        for (const std::string& path : streams) {
            const std::vector<std::uint8_t> bytes = file.readStream(path);
            const std::optional<Presentation> presentation = parsePresentation(bytes);
            if (!presentation ||
                (presentation->aspect == static_cast<std::uint32_t>(drawAspect)) != sameAspect)
                continue;
            try {
                image::Picture picture = pictureOf(*presentation);
                if (!picture.isEmpty()) return picture;
            } catch (const image::ImageError&) {
                // passed over: another presentation may serve
            }
        }
    }
    image::Picture picture = readIfPresent(file, "CONTENTS", contentsPicture);
    if (picture.isEmpty()) picture = readIfPresent(file, "\x01Ole10Native", packagePicture);
    return picture;
}

std::vector<std::uint8_t> WriteOlePresentation(const image::Picture& picture, std::int32_t aspect,
                                               canvas::Size himetricSize) {
    if (picture.isEmpty()) throw std::invalid_argument("an empty picture has no presentation");
    std::uint32_t format = kClipboardDib;
    std::span<const std::uint8_t> data;
    std::vector<std::uint8_t> dib;
    if (const image::WindowsMetafile* metafile = picture.metafile()) {
        data = metafile->bytes();
        switch (metafile->format()) {
        case image::MetafileFormat::Enhanced: format = kClipboardEnhMetafile; break;
        case image::MetafileFormat::Placeable:
            format = kClipboardMetafilePict;
            data = data.subspan(kPlaceableHeaderSize);
            break;
        case image::MetafileFormat::Windows: format = kClipboardMetafilePict; break;
        }
    } else {
        const std::vector<std::uint8_t> bmp = image::encodeBmp(*picture.raster(), 32);
        dib.assign(bmp.begin() + 14, bmp.end());  // the packed bitmap: without the file header
        data = dib;
    }
    std::vector<std::uint8_t> stream;
    for (const std::uint32_t field :
         {0xFFFFFFFFu, format, 4u /* no target device */, static_cast<std::uint32_t>(aspect),
          0xFFFFFFFFu /* lindex: the whole object */,
          2u /* advise flags: made when the object was saved */, 0u,
          static_cast<std::uint32_t>(std::max(himetricSize.width, 0)),
          static_cast<std::uint32_t>(std::max(himetricSize.height, 0)),
          static_cast<std::uint32_t>(data.size())})
        appendU32(stream, field);
    stream.insert(stream.end(), data.begin(), data.end());
    return stream;
}

}  // namespace orvane
