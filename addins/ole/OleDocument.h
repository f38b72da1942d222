// OleDocument.h: the embedded document of an embedded-document object as it is stored: the
// aspect it is drawn in and the compound file (structured storage) in which the program that
// made it saved it. The bytes are kept exactly as read and written back unchanged, so a
// report made elsewhere keeps its documents through any number of loads and saves.
//
// Stored form, after the object's common data:
//     byte  1 when a document follows, 0 when not (then nothing follows)
//     i32   signature 0x434F4442 (the bytes "BDOC")
//     i32   draw aspect (1 content, 4 icon)
//     i32   size n
//     n     the compound file
//
// Not here: reading the compound file (OlePresentation.h, platform/compound).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class TrgStreamReader;
class TrgStreamWriter;

inline constexpr std::int32_t kOleDocumentSignature = 0x434F4442;
// Draw aspects.
inline constexpr std::int32_t kOleAspectContent = 1;
inline constexpr std::int32_t kOleAspectIcon = 4;

struct TrgOleDocument {
    std::int32_t DrawAspect = kOleAspectContent;
    std::vector<std::uint8_t> Storage;  // the compound file

    friend bool operator==(const TrgOleDocument&, const TrgOleDocument&) = default;
};

// Reads the signature, aspect, size and storage. Throws EStreamError "Invalid stream format"
// for another signature or a negative size, and "Stream read error" for a size beyond the
// stream's end.
TrgOleDocument ReadOleDocument(TrgStreamReader& stream);
void WriteOleDocument(TrgStreamWriter& stream, const TrgOleDocument& document);

// The whole stored form: the "has document" byte and the document when there is one.
std::optional<TrgOleDocument> ReadStoredOleDocument(TrgStreamReader& stream);
void WriteStoredOleDocument(TrgStreamWriter& stream, const std::optional<TrgOleDocument>& document);

}  // namespace orvane
