// ObjectJson.cpp: objects as JSON objects: their fields through the kinds' field tables, and
// the pictures and own bytes beside them.
#include "tools/orvane/ObjectJson.h"

#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgView.h"
#include "tools/orvane/FieldJson.h"

#include <exception>
#include <string>
#include <string_view>

namespace orvane::tool {
namespace {

std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

const char* pictureKindName(TrgPictureKind kind) {
    switch (kind) {
    case TrgPictureKind::None: return "None";
    case TrgPictureKind::Bitmap: return "Bitmap";
    case TrgPictureKind::Metafile: return "Metafile";
    case TrgPictureKind::Icon: return "Icon";
    case TrgPictureKind::Jpeg: return "Jpeg";
    }
    return "Unknown";
}

void writeBytes(JsonWriter& json, std::string_view bytes) {
    json.beginObject();
    json.field("Length", static_cast<std::uint64_t>(bytes.size()));
    json.field("Hex", hexOf(bytes));
    json.endObject();
}

// A kind this tool does not know (an add-in or a dialog control): its own data as the bytes
// its SaveToStream writes after the common part.
void writeOwnData(JsonWriter& json, TrgView& view) {
    // Saving sets StreamMajor and StreamMinor; the dump has printed the values read already.
    TrgStreamWriter whole;
    TrgStreamWriter common;
    try {
        view.SaveToStream(whole);
        view.TrgView::SaveToStream(common);
    } catch (const std::exception& error) {
        json.key("OwnData");
        json.beginObject();
        json.field("Error", error.what());
        json.endObject();
        return;
    }
    const std::string_view all = whole.Bytes();
    const std::string_view prefix = common.Bytes();
    json.key("OwnData");
    writeBytes(json, all.substr(0, prefix.size()) == prefix ? all.substr(prefix.size()) : all);
}

}  // namespace

void writePicture(JsonWriter& json, const TrgPictureData& picture) {
    json.beginObject();
    json.field("Type", pictureKindName(picture.Kind));
    json.field("Length", static_cast<std::uint64_t>(picture.Bytes.size()));
    json.endObject();
}

void writeObject(JsonWriter& json, TrgView& view) {
    json.beginObject();
    json.field("Class", std::string(view.ClassName()));
    json.field("ObjectKind", view.ObjectKind);
    writeStoredFields(json, view);
    if (const auto* picture = dynamic_cast<const TrgPictureView*>(&view)) {
        json.key("Picture");
        writePicture(json, picture->Picture);
    } else if (view.ObjectKind == kObjectKindAddIn) {
        writeOwnData(json, view);
    }
    json.endObject();
}

}  // namespace orvane::tool
