// TrgStream.h: the stream primitives every stored format of the engine is made of: report
// forms, finished pages, dictionaries and add-in records.
//
// TrgStreamReader reads a byte buffer it does not own; TrgStreamWriter builds one. Both are
// little-endian and both count positions as the stored formats do: absolute offsets in the
// stream being read or written, counted from its first byte. A reader or writer made for the
// middle of a larger stream is told where its first byte sits (`basePosition`), so the offsets
// it reads, seeks to and writes are those of the whole stream.
//
// The forms, as stored:
//   string, current form   u16 length n; n bytes; one terminator byte (written 0; skipped on
//                          reading whatever its value)
//   string, old form       bytes up to and excluding a 0 byte (read only; versions below 23)
//   string list, current   u16 count c; c = 0: one byte (0); otherwise each line as u16 length
//                          and bytes followed by a separator byte, 13 after every line but the
//                          last and 0 after the last (the reader only tests c for 0, then reads
//                          lines until a separator is 0)
//   string list, old form  bytes up to a 0 byte; 13 ends a line (an empty one too); any other
//                          byte, 10 included, belongs to the line; at the 0 the line being
//                          built is added unless it is empty (read only)
//   font record            string (current form) name; i32 size in points; i16 style bits
//                          (1 italic, 2 bold, 4 underline, 8 strikeout); i32 colour; i16
//                          character set (low byte used)
//   Boolean                one byte: 0 false, anything else true
// The "version form" of a string or string list is the old form while the engine's current
// stream version (EngineContext::CurrentStreamVersion) is below 23, else the current form;
// readers only: writers always write the current form.
//
// Texts are stored in the system code page (platform/text/CodePage.h): strings read are
// converted to the engine's UTF-8, strings written are converted from it.
//
// Hostile input: every read checks that its bytes are there. A read that runs past the end
// throws EStreamError "Stream read error" and leaves the reader at the end of its buffer, as
// the platform's streams do; nothing is allocated beyond what the buffer holds.
//
//     TrgStreamWriter out;
//     out.WriteI16(-1);
//     out.WriteString("Arial");
//     TrgStreamReader in(out.Bytes());
//     in.ReadI16();                    // -1
//     in.ReadString();                 // "Arial"
//
// Not here: the records built from these primitives (ReportForm.h and the kinds'
// LoadFromStream / SaveToStream).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

struct TrgFont;

// Separator bytes of stored string lists.
inline constexpr std::uint8_t kListLineSeparator = 13;
inline constexpr std::uint8_t kListTerminator = 0;

class TrgStreamReader {
public:
    // Reads `bytes` (not owned: they must outlive the reader), whose first byte is at absolute
    // position `basePosition` of the stream they come from.
    explicit TrgStreamReader(std::string_view bytes, std::uint64_t basePosition = 0) noexcept
        : bytes_(bytes), base_(basePosition) {}
    // A reader over a temporary string would read freed memory.
    TrgStreamReader(std::string&&, std::uint64_t = 0) = delete;

    // --- Position ---

    // Absolute position of the next byte to read.
    std::uint64_t Position() const noexcept { return base_ + pos_; }
    // Absolute position just past the last byte (the stream's size when the buffer holds the
    // whole stream).
    std::uint64_t EndPosition() const noexcept { return base_ + bytes_.size(); }
    std::uint64_t BasePosition() const noexcept { return base_; }
    bool AtEnd() const noexcept { return pos_ >= bytes_.size(); }
    std::size_t Remaining() const noexcept { return bytes_.size() - pos_; }
    // Moves to absolute position `position`, which must lie between BasePosition() and
    // EndPosition(); throws EStreamError otherwise (the position is then unchanged).
    void Seek(std::uint64_t position);
    // Moves `count` bytes forward; past the end: EStreamError, the reader left at the end.
    void Skip(std::size_t count);

    // --- Numbers ---

    std::uint8_t ReadByte();
    std::int16_t ReadI16();
    std::uint16_t ReadU16();
    std::int32_t ReadI32();
    std::uint32_t ReadU32();
    bool ReadBoolean();
    // The next `count` bytes as they are.
    std::string ReadBytes(std::size_t count);
    // The bytes from the position up to absolute position `endPosition` (at or after the
    // position, at most EndPosition()); EStreamError otherwise, nothing read.
    std::string ReadBytesUpTo(std::uint64_t endPosition);

    // --- Texts ---

    std::string ReadString();                          // current form
    std::string ReadStringOld();                       // old form
    std::string ReadStringVersion();                   // version form
    std::vector<std::string> ReadStringList();         // current form
    std::vector<std::string> ReadStringListOld();      // old form
    std::vector<std::string> ReadStringListVersion();  // version form
    // A font record; the style is kept as the stored style bits. (TrgFont is declared in
    // TrgMemoView.h.)
    TrgFont ReadFont();

    // True when the engine's current stream version asks for the old forms (below 23).
    static bool UsesOldForms() noexcept;

private:
    // Checks that `count` more bytes are there; if not, moves to the end and throws.
    void require(std::size_t count);
    // Stored text as UTF-8. The system code page is looked up at the first string a reader
    // reads and kept for the rest of it.
    std::string decoded(std::string_view bytes);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::uint64_t base_;
    unsigned codePage_ = 0;  // 0 until the first string
};

class TrgStreamWriter {
public:
    // An empty stream whose first byte will sit at absolute position `basePosition` of the
    // stream it is written into.
    explicit TrgStreamWriter(std::uint64_t basePosition = 0) noexcept : base_(basePosition) {}

    // Absolute position of the next byte written (the end of what is written so far).
    std::uint64_t Position() const noexcept { return base_ + bytes_.size(); }
    std::uint64_t BasePosition() const noexcept { return base_; }
    // Everything written so far.
    const std::string& Bytes() const noexcept { return bytes_; }
    std::string TakeBytes() noexcept { return std::move(bytes_); }

    // --- Numbers ---

    void WriteByte(std::uint8_t value);
    void WriteI16(std::int16_t value);
    void WriteU16(std::uint16_t value);
    void WriteI32(std::int32_t value);
    void WriteU32(std::uint32_t value);
    void WriteBoolean(bool value);  // 0 or 1
    void WriteBytes(std::string_view bytes);

    // Overwrites the i32 at absolute position `position` (written earlier, e.g. as a
    // placeholder) with `value`; writing goes on at the end. EStreamError when those four
    // bytes have not been written.
    void PatchI32(std::uint64_t position, std::int32_t value);
    // Writes a placeholder i32 and returns its position, for PatchI32 / PatchEndOffset.
    std::uint64_t WritePlaceholderI32();
    // Patches the placeholder at `placeholder` with the current Position(); EStreamError when
    // that does not fit an i32.
    void PatchEndOffset(std::uint64_t placeholder);

    // --- Texts (always the current forms) ---

    // Throws EStreamError when the text in the system code page is longer than 65535 bytes.
    void WriteString(std::string_view text);
    // An empty list as count 0 and one byte 0; otherwise the count (capped at 65535: readers
    // only test it for 0) and the lines, each longer than 65535 bytes refused as above.
    void WriteStringList(const std::vector<std::string>& lines);
    void WriteFont(const TrgFont& font);

private:
    std::string bytes_;
    std::uint64_t base_;
};

// Reads what is left of `stream` into `bytes`, at most `maxBytes` (EStreamError when there is
// more, or when the stream fails), and returns the absolute position the first byte had in
// the stream (0 when the stream cannot tell). For the std::istream entry points of loaders.
std::uint64_t ReadRestOfStream(std::istream& stream, std::string& bytes, std::size_t maxBytes);

}  // namespace orvane
