// ObjectJson.cpp: objects as JSON objects and back: their fields through the kinds' field
// tables, and the pictures and own bytes beside them.
#include "tools/orvane/ObjectJson.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgView.h"
#include "tools/orvane/FieldJson.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::tool {
namespace {

// Each byte becomes two lowercase digits, high half first, so the text is exactly twice as long as
// the bytes and bytesOf reads it back; for example the byte 0xA5 gives "a5". The cast to unsigned
// char keeps a byte above 0x7F from turning negative when char is signed, which would index
// outside kDigits.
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

// readPicture compares its input with the name given here for None, so changing that name changes
// which Picture members are accepted. A value outside the listed cases gives "Unknown".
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

// The bytes `hex` spells, two digits (either case) a byte; nullopt when it is not hex.
std::optional<std::string> bytesOf(std::string_view hex) {
    // An odd length is refused before the loop, so hex[i + 1] never reads past the end. An empty
    // string passes and gives no bytes.
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The shift binds tighter than the |. For "A5", high is 10 and low is 5, so 10 << 4 | 5 =
        // 165 = 0xA5.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

// Length repeats the size of what Hex spells, and readOwnData refuses the pair when the two
// disagree.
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
    // The object is saved twice: once whole through the virtual SaveToStream, and once as the
    // common part only through the qualified base call. The own data is whatever the whole stream
    // holds beyond that common prefix.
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
    // If the whole stream starts with the common bytes, only the rest is written: a 40-byte common
    // part in a 52-byte whole gives Length 12. If it does not start with them, all of the bytes
    // are written.
    writeBytes(json, all.substr(0, prefix.size()) == prefix ? all.substr(prefix.size()) : all);
}

// The built-in kind whose class is called `className`, or nullopt.
std::optional<int> builtInKindOf(std::string_view className) {
    // Each candidate kind is created empty just to ask its class name, and the first match wins.
    // The add-in kind is not in the list, so an add-in class name gives nullopt.
    for (const int kind : {kObjectKindMemo, kObjectKindPicture, kObjectKindBand,
                           kObjectKindSubReport, kObjectKindLine}) {
        if (CreateObject(kind, {})->ClassName() == className) return kind;
    }
    return std::nullopt;
}

// OwnData {Length, Hex}: the bytes the kind's SaveToStream writes after the common part, read
// back by the kind's own LoadFromStream behind the object's common part.
void readOwnData(const JsonNode& node, const std::string& path, TrgView& view) {
    JsonMembers members(node, path);
    // Error is looked at first, so a dump whose own data could not be saved gets this message
    // rather than "expected Length and Hex".
    if (const JsonNode* error = members.take("Error")) {
        throw JsonInputError(path, "holds no bytes: the object's own data could not be written (" +
                                       jsonString(*error, members.pathOf("Error")) + ")");
    }
    const JsonNode* length = members.take("Length");
    const JsonNode* hex = members.take("Hex");
    // Unknown members are refused before the check for missing ones.
    members.rejectUnread();
    if (length == nullptr || hex == nullptr) throw JsonInputError(path, "expected Length and Hex");
    const auto byteCount = jsonInteger<std::int32_t>(*length, members.pathOf("Length"));
    const std::optional<std::string> bytes = bytesOf(jsonString(*hex, members.pathOf("Hex")));
    if (!bytes) throw JsonInputError(members.pathOf("Hex"), "expected pairs of hex digits");
    if (bytes->size() != static_cast<std::size_t>(byteCount)) {
        throw JsonInputError(members.pathOf("Length"),
                             "is " + std::to_string(byteCount) + " but Hex holds " +
                                 std::to_string(bytes->size()) + " bytes");
    }

    // A complete record is rebuilt: the view's current common part followed by the given bytes.
    // The kind's LoadFromStream reads the common part first and then finds its own data right
    // behind it, the mirror of writeOwnData.
    TrgStreamWriter record;
    view.TrgView::SaveToStream(record);
    record.WriteBytes(*bytes);
    // The engine's stream version is set to the current one before reading the record just
    // written.
    Engine().CurrentStreamVersion = kCurrentStreamVersion;
    TrgStreamReader reader(record.Bytes());
    try {
        view.LoadFromStream(reader);
    } catch (const std::exception& error) {
        throw JsonInputError(path,
                             std::string("the kind cannot read these bytes: ") + error.what());
    }
    // Bytes left over mean the kind took fewer than it was given. With 12 given and 4 remaining,
    // the message reads "reads only 8 of these 12 bytes". This assumes the common part was read in
    // full.
    if (!reader.AtEnd()) {
        throw JsonInputError(path, "the kind reads only " +
                                       std::to_string(bytes->size() - reader.Remaining()) +
                                       " of these " + std::to_string(bytes->size()) + " bytes");
    }
}

// Picture {Type, Length}: only the empty picture can be made again from it.
void readPicture(const JsonNode& node, const std::string& path) {
    JsonMembers members(node, path);
    const JsonNode* type = members.take("Type");
    const JsonNode* length = members.take("Length");
    members.rejectUnread();
    // A missing Type counts as "None" and a missing Length as 0, so an empty {} is accepted.
    // Nothing is set on the view here; the members are only checked.
    const std::string typeName = type ? jsonString(*type, members.pathOf("Type")) : "None";
    const auto byteCount =
        length ? jsonInteger<std::int32_t>(*length, members.pathOf("Length")) : 0;
    if (typeName != pictureKindName(TrgPictureKind::None) || byteCount != 0) {
        throw JsonInputError(path,
                             "a picture with an image cannot be composed: the JSON gives only "
                             "its Type and Length, not its bytes");
    }
}

}  // namespace

// Only the image's type and its size in bytes are written, never the image itself, which is why
// readPicture can accept only the empty picture.
void writePicture(JsonWriter& json, const TrgPictureData& picture) {
    json.beginObject();
    json.field("Type", pictureKindName(picture.Kind));
    json.field("Length", static_cast<std::uint64_t>(picture.Bytes.size()));
    json.endObject();
}

// Members come in a fixed order: Class, ObjectKind, the stored fields, then Picture or OwnData.
// The else-if means a picture view never gets OwnData, whatever its kind.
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

// Both members are taken, and their paths formed, before any check, so neither is left for
// rejectUnread to refuse later.
std::unique_ptr<TrgView> createObject(JsonMembers& members) {
    const JsonNode* classNode = members.take("Class");
    const JsonNode* kindNode = members.take("ObjectKind");
    const std::string classPath = members.pathOf("Class");
    const std::string kindPath = members.pathOf("ObjectKind");
    if (classNode == nullptr && kindNode == nullptr)
        throw JsonInputError(members.path(), "expected Class or ObjectKind");

    std::optional<int> kind;
    if (kindNode != nullptr) {
        // The kind is read as a uint8_t and then limited to 0 through kObjectKindLine, or
        // kObjectKindAddIn.
        kind = jsonInteger<std::uint8_t>(*kindNode, kindPath);
        if (*kind > kObjectKindLine && *kind != kObjectKindAddIn) {
            throw JsonInputError(kindPath,
                                 "expected 0 (text), 1 (picture), 2 (band), "
                                 "3 (sub-report), 4 (line) or 10 (add-in)");
        }
    }
    std::string className;
    if (classNode != nullptr) {
        className = jsonString(*classNode, classPath);
        const std::optional<int> builtIn = builtInKindOf(className);
        // A class that is not built in is taken to be an add-in. The kind mismatch is checked
        // before the class is looked up, so an unknown class given with ObjectKind 0 is reported
        // as a mismatch.
        const int classKind = builtIn.value_or(kObjectKindAddIn);
        if (kind && *kind != classKind) {
            throw JsonInputError(kindPath, "is " + std::to_string(*kind) + " but the class " +
                                               className + " is of kind " +
                                               std::to_string(classKind));
        }
        kind = classKind;
        // The add-in registry is asked only for classes that are not built in.
        if (!builtIn && Engine().AddInObjects().FindClassName(className) == nullptr) {
            throw JsonInputError(classPath, "unknown class \"" + className +
                                                "\": no such kind is built in or added in");
        }
    } else if (*kind == kObjectKindAddIn) {
        throw JsonInputError(members.path(), "an add-in (ObjectKind 10) needs its Class");
    }
    // className stays empty for a built-in kind named only by ObjectKind.
    return CreateObject(*kind, className);
}

void readObject(JsonMembers& members, TrgView& view) {
    // OwnData goes first because LoadFromStream also sets the common fields, and the stored fields
    // read afterwards must overwrite them.
    if (view.ObjectKind == kObjectKindAddIn) {
        if (const JsonNode* ownData = members.take("OwnData"))
            readOwnData(*ownData, members.pathOf("OwnData"), view);
    }
    readStoredFields(members, view);
    if (dynamic_cast<const TrgPictureView*>(&view) != nullptr) {
        if (const JsonNode* picture = members.take("Picture"))
            readPicture(*picture, members.pathOf("Picture"));
    }
    // A Picture on a view that is not a picture, or OwnData on one that is not an add-in, was
    // never taken, so it is refused here.
    members.rejectUnread();
}

}  // namespace orvane::tool
