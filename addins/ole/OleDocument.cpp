// OleDocument.cpp: the stored form of an embedded document.
#include "addins/ole/OleDocument.h"

#include "engine/core/format/TrgStream.h"
#include "engine/expr/EngineErrors.h"

#include <string>
#include <string_view>

namespace orvane {

TrgOleDocument ReadOleDocument(TrgStreamReader& stream) {
    // The signature is checked before any other field is read, so a stream of another kind fails
    // at once with "Invalid stream format".
    if (stream.ReadI32() != kOleDocumentSignature) throw EStreamError("Invalid stream format");
    TrgOleDocument document;
    document.DrawAspect = stream.ReadI32();
    const std::int32_t size = stream.ReadI32();
    // A negative size is refused before the cast to std::size_t, where -1 would become a huge
    // count.
    if (size < 0) throw EStreamError("Invalid stream format");
    // ReadBytes checks that the bytes are there before it allocates anything.
    const std::string bytes = stream.ReadBytes(static_cast<std::size_t>(size));
    document.Storage.assign(bytes.begin(), bytes.end());
    return document;
}

void WriteOleDocument(TrgStreamWriter& stream, const TrgOleDocument& document) {
    // The size is stored as an i32, so storage above 0x7FFFFFFF bytes would be written as a
    // negative size that ReadOleDocument refuses; the check comes before any write, so nothing
    // partial reaches the stream.
    if (document.Storage.size() > 0x7FFFFFFF)
        throw EStreamError("The embedded document is too large to be stored");
    stream.WriteI32(kOleDocumentSignature);
    stream.WriteI32(document.DrawAspect);
    stream.WriteI32(static_cast<std::int32_t>(document.Storage.size()));
    stream.WriteBytes(std::string_view(reinterpret_cast<const char*>(document.Storage.data()),
                                       document.Storage.size()));
}

std::optional<TrgOleDocument> ReadStoredOleDocument(TrgStreamReader& stream) {
    // Any nonzero byte means a document follows; WriteStoredOleDocument writes 1.
    if (stream.ReadByte() == 0) return std::nullopt;
    return ReadOleDocument(stream);
}

void WriteStoredOleDocument(TrgStreamWriter& stream,
                            const std::optional<TrgOleDocument>& document) {
    stream.WriteByte(document ? 1 : 0);
    if (document) WriteOleDocument(stream, *document);
}

}  // namespace orvane
