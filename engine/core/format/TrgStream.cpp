// TrgStream.cpp: the stream primitives: little-endian numbers, the string, string list and
// font record forms, each read checked against the bytes that are there.
#include "engine/core/format/TrgStream.h"

#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/expr/EngineErrors.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {

// The platform's message for a read past the end of a stream.
constexpr const char* kReadError = "Stream read error";

// The first version whose strings and string lists have the current forms.
constexpr std::uint8_t kFirstCurrentFormVersion = kStreamVersion23;

// The string forms store a length in an unsigned 16-bit field, so 65535 bytes is the most one can
// hold.
constexpr std::size_t kMaxStoredStringBytes = 0xFFFF;

// The limit applies to the bytes after conversion to the system code page, not to the characters
// of `text`.
std::string storedText(std::string_view text) {
    std::string bytes = text::toSystemCodePage(text);
    if (bytes.size() > kMaxStoredStringBytes) {
        throw EStreamError("Text of " + std::to_string(bytes.size()) +
                           " bytes is too long to store (at most 65535)");
    }
    return bytes;
}

}  // namespace

// --- TrgStreamReader ---

bool TrgStreamReader::UsesOldForms() noexcept {
    // Reads the engine-wide version, so callers must set CurrentStreamVersion before reading any
    // versioned string or list form.
    return Engine().CurrentStreamVersion < kFirstCurrentFormVersion;
}

// On failure the reader is moved to its end, so every later read fails too instead of resuming
// mid-record.
void TrgStreamReader::require(std::size_t count) {
    if (count > Remaining()) {
        pos_ = bytes_.size();
        throw EStreamError(kReadError);
    }
}

void TrgStreamReader::Seek(std::uint64_t position) {
    // Positions are absolute: base_ plus the index in bytes_. The end position itself is allowed.
    if (position < base_ || position - base_ > bytes_.size()) {
        throw EStreamError("Stream position " + std::to_string(position) +
                           " is outside the stream");
    }
    pos_ = static_cast<std::size_t>(position - base_);
}

void TrgStreamReader::Skip(std::size_t count) {
    require(count);
    pos_ += count;
}

std::uint8_t TrgStreamReader::ReadByte() {
    require(1);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
}

std::uint16_t TrgStreamReader::ReadU16() {
    require(2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    pos_ += 2;
    // Little-endian: the bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A stored 0xFFFF reads back as -1, the form a stored true Boolean takes.
std::int16_t TrgStreamReader::ReadI16() { return static_cast<std::int16_t>(ReadU16()); }

std::uint32_t TrgStreamReader::ReadU32() {
    require(4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    pos_ += 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t TrgStreamReader::ReadI32() { return static_cast<std::int32_t>(ReadU32()); }

bool TrgStreamReader::ReadBoolean() { return ReadByte() != 0; }

std::string TrgStreamReader::ReadBytes(std::size_t count) {
    require(count);
    std::string bytes(bytes_.substr(pos_, count));
    pos_ += count;
    return bytes;
}

// An end equal to the current position returns an empty string.
std::string TrgStreamReader::ReadBytesUpTo(std::uint64_t endPosition) {
    if (endPosition < Position() || endPosition > EndPosition()) {
        throw EStreamError("Stream position " + std::to_string(endPosition) +
                           " is outside the stream");
    }
    return ReadBytes(static_cast<std::size_t>(endPosition - Position()));
}

// The code page is resolved on first use and cached for this reader, with 0 meaning not yet
// resolved. UTF-8 text passes through unchanged.
std::string TrgStreamReader::decoded(std::string_view bytes) {
    if (codePage_ == 0) codePage_ = text::systemCodePage();
    if (codePage_ == text::kCodePageUtf8) return std::string(bytes);
    return text::decodeFromCodePage(bytes, codePage_);
}

// Form: a u16 length, the bytes, then one terminator byte. "AB" takes five bytes: 02 00 41 42 00.
std::string TrgStreamReader::ReadString() {
    const std::uint16_t length = ReadU16();
    require(std::size_t{length} + 1);
    const std::string_view bytes = bytes_.substr(pos_, length);
    pos_ += std::size_t{length} + 1;  // the terminator, whatever its value
    return decoded(bytes);
}

std::string TrgStreamReader::ReadStringOld() {
    const std::size_t end = bytes_.find('\0', pos_);
    // With no NUL left, this requirement always exceeds what remains, so it throws and moves the
    // reader to its end.
    if (end == std::string_view::npos) require(Remaining() + 1);  // throws
    const std::string_view bytes = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return decoded(bytes);
}

std::string TrgStreamReader::ReadStringVersion() {
    return UsesOldForms() ? ReadStringOld() : ReadString();
}

// Form: a u16 count, then, per line, a u16 length, the bytes and one separator byte. A non-zero
// count is not otherwise used; lines are read until the terminator byte, and require ends the loop
// at the buffer's end. An empty list is 00 00 plus one byte.
std::vector<std::string> TrgStreamReader::ReadStringList() {
    std::vector<std::string> lines;
    if (ReadU16() == 0) {
        Skip(1);
        return lines;
    }
    // Every line takes at least three bytes, so the buffer bounds the count.
    for (;;) {
        const std::uint16_t length = ReadU16();
        require(std::size_t{length} + 1);
        lines.push_back(decoded(bytes_.substr(pos_, length)));
        pos_ += length;
        // Any byte other than kListTerminator continues the list, not only kListLineSeparator.
        if (static_cast<std::uint8_t>(bytes_[pos_++]) == kListTerminator) break;
    }
    return lines;
}

// Old form: lines split by kListLineSeparator up to a NUL. Empty text after the last separator is
// dropped, so "a", separator, NUL gives one line, and a lone NUL gives none.
std::vector<std::string> TrgStreamReader::ReadStringListOld() {
    const std::size_t end = bytes_.find('\0', pos_);
    if (end == std::string_view::npos) require(Remaining() + 1);  // throws
    std::vector<std::string> lines;
    std::size_t lineStart = pos_;
    for (std::size_t i = pos_; i < end; ++i) {
        if (static_cast<std::uint8_t>(bytes_[i]) == kListLineSeparator) {
            lines.push_back(decoded(bytes_.substr(lineStart, i - lineStart)));
            lineStart = i + 1;
        }
    }
    if (end > lineStart) lines.push_back(decoded(bytes_.substr(lineStart, end - lineStart)));
    pos_ = end + 1;
    return lines;
}

std::vector<std::string> TrgStreamReader::ReadStringListVersion() {
    return UsesOldForms() ? ReadStringListOld() : ReadStringList();
}

// Field order must match WriteFont. The charset is stored in two bytes, of which only the low one
// is kept.
TrgFont TrgStreamReader::ReadFont() {
    TrgFont font;
    font.Name = ReadString();
    font.Size = ReadI32();
    font.Style = static_cast<std::uint16_t>(ReadI16());
    font.Color = ReadU32();
    font.Charset = static_cast<std::uint8_t>(ReadU16() & 0xFF);
    return font;
}

// --- TrgStreamWriter ---

void TrgStreamWriter::WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void TrgStreamWriter::WriteU16(std::uint16_t value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
}

void TrgStreamWriter::WriteI16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }

// Low byte first: 0x01020304 is written as 04 03 02 01.
void TrgStreamWriter::WriteU32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void TrgStreamWriter::WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }

void TrgStreamWriter::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void TrgStreamWriter::WriteBytes(std::string_view bytes) { bytes_.append(bytes); }

// The check needs four already-written bytes at the position, and its order avoids unsigned
// underflow. With base 0 and ten bytes written, position 6 is accepted and position 7 is refused.
void TrgStreamWriter::PatchI32(std::uint64_t position, std::int32_t value) {
    if (position < base_ || position - base_ > bytes_.size() ||
        bytes_.size() - (position - base_) < 4) {
        throw EStreamError("Stream position " + std::to_string(position) + " has not been written");
    }
    const auto offset = static_cast<std::size_t>(position - base_);
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Returns the absolute position for a later PatchI32 or PatchEndOffset.
std::uint64_t TrgStreamWriter::WritePlaceholderI32() {
    const std::uint64_t position = Position();
    WriteI32(0);
    return position;
}

// Stores the absolute end position, not a length: a writer with base 100 that has written 20 bytes
// patches in 120.
void TrgStreamWriter::PatchEndOffset(std::uint64_t placeholder) {
    const std::uint64_t end = Position();
    if (end > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw EStreamError("Stream of more than 2 GB cannot hold offsets");
    PatchI32(placeholder, static_cast<std::int32_t>(end));
}

// storedText throws before anything is appended, so a refused string leaves the writer unchanged.
void TrgStreamWriter::WriteString(std::string_view text) {
    const std::string bytes = storedText(text);
    WriteU16(static_cast<std::uint16_t>(bytes.size()));
    bytes_.append(bytes);
    WriteByte(0);
}

void TrgStreamWriter::WriteStringList(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        WriteU16(0);
        WriteByte(0);
        return;
    }
    // The count is capped at 65535, but every line is still written, since ReadStringList goes by
    // the terminator byte.
    WriteU16(static_cast<std::uint16_t>(std::min<std::size_t>(lines.size(), 0xFFFF)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string bytes = storedText(lines[i]);
        WriteU16(static_cast<std::uint16_t>(bytes.size()));
        bytes_.append(bytes);
        WriteByte(i + 1 < lines.size() ? kListLineSeparator : kListTerminator);
    }
}

// The charset is widened to two bytes; ReadFont keeps the low one.
void TrgStreamWriter::WriteFont(const TrgFont& font) {
    WriteString(font.Name);
    WriteI32(font.Size);
    WriteI16(static_cast<std::int16_t>(font.Style));
    WriteU32(font.Color);
    WriteU16(font.Charset);
}

// --- std::istream input ---

std::uint64_t ReadRestOfStream(std::istream& stream, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    const std::streampos start = stream.tellg();
    char buffer[64 * 1024];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (got > maxBytes - bytes.size())
            throw EStreamError("Stream is longer than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, got);
    }
    // Failbit at end of input is the normal way the loop ends; only badbit is an error.
    if (stream.bad()) throw EStreamError(kReadError);
    // The starting position becomes the reader's base, so positions read from the bytes are
    // absolute. A stream that cannot report its position gives 0.
    return start == std::streampos(-1) ? 0 : static_cast<std::uint64_t>(start);
}

}  // namespace orvane
