// PreparedFile.cpp: the prepared report file (.rgp), the stored form of the finished-page
// store, in its three layouts.
//
// Current layout (version 24): version byte, compression flag byte (0 raw, 1 compressed),
// printer name (string), page count (i32), then per page: the absolute offset after the record
// (i32), PaperSize (u16), PaperWidth, PaperHeight (i32), Orientation (byte), PaperBin (i32),
// UseMargins (byte), the four margins (i32), then the page stream up to that offset. A file
// whose first byte is not 24 to 31 has no version byte: it starts with the compression flag,
// and its pages have no bin and no margins. A file whose flag byte is none of 0, 1 and 255 is
// of the oldest layout: a string list in the old form whose first line is the printer name,
// the page count, and per page the offset, size, width, height, orientation and UseMargins,
// then a metafile picture of the whole page.
//
// Every count, offset and length is checked against the file, so a damaged file ends in
// EStreamError and never in a loop or an unbounded allocation.
//
// Not here: the entries and their drawing (TrgEMFPages.cpp).
#include "engine/core/EngineContext.h"
#include "engine/core/format/FileReplacement.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/prepared/TrgCompressor.h"
#include "engine/core/prepared/TrgEMFPages.h"
#include "engine/core/printer/PaperTable.h"
#include "engine/core/printer/TrgPrinter.h"
#include "engine/expr/EngineErrors.h"

#include <exception>
#include <fstream>
#include <sstream>

namespace orvane {

namespace {

// Larger prepared files are refused as damaged.
constexpr std::size_t kMaxPreparedFileBytes = 1024u * 1024u * 1024u;
// The smallest page record of each layout: a bound on the page count a file can hold.
constexpr std::size_t kMinCurrentRecordBytes = 4 + 2 + 4 + 4 + 1 + 1;
constexpr std::size_t kMinOldestRecordBytes = 4 + 2 + 4 + 4 + 1 + 1;

// A first byte from kFirstVersionByte to kLastVersionByte is a version byte; any other first
// byte opens a file without one, read as kNoVersionByte.
constexpr std::uint8_t kFirstVersionByte = kStreamVersion24;
constexpr std::uint8_t kLastVersionByte = 31;
constexpr std::uint8_t kNoVersionByte = 0;

// The fields of a page record before its page stream.
struct PageFormat {
    std::uint16_t paperSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t orientation = 0;
    std::int32_t bin = -1;
    bool useMargins = false;
    TrgMargins margins;
};

// Makes the format current on the printer and fills the entry's metrics; a format the printer
// refuses falls back to a custom size of the same dimensions, as a design page does.
void applyFormat(TrgPreparedPage& entry) {
    TrgPrinter& printer = Engine().GlobalPrinter();
    try {
        printer.SetPageFormat(entry.PaperSize, entry.PaperWidth, entry.PaperHeight, entry.PaperBin,
                              entry.Orientation, false);
    } catch (const std::exception&) {
        printer.SetPageFormat(kCustomPaperCode, entry.PaperWidth, entry.PaperHeight,
                              kDefaultPaperBin, entry.Orientation, false);
    }
    printer.FillPageMetrics(entry.Metrics);
}

std::unique_ptr<TrgPreparedPage> newEntry(const PageFormat& format) {
    auto entry = std::make_unique<TrgPreparedPage>();
    entry->PaperSize = format.paperSize;
    entry->PaperWidth = format.width;
    entry->PaperHeight = format.height;
    entry->Orientation = format.orientation;
    entry->PaperBin = format.bin;
    entry->UseMargins = format.useMargins;
    entry->Margins = format.margins;
    applyFormat(*entry);
    return entry;
}

// The absolute offset after a record, which must lie beyond `minimumEnd` and within the file.
std::uint64_t readNextOffset(TrgStreamReader& stream, std::uint64_t minimumEnd) {
    const std::uint64_t recordStart = stream.Position();
    const auto next = static_cast<std::uint32_t>(stream.ReadI32());
    if (next < minimumEnd || next > stream.EndPosition()) {
        throw EStreamError("Page record at offset " + std::to_string(recordStart) +
                           " ends outside the file (" + std::to_string(next) + ")");
    }
    return next;
}

// The fields of a page record before its page stream: size, width, height, orientation, then
// the bin (when the file has bins and margins), UseMargins and the four margins (likewise).
PageFormat readPageFormat(TrgStreamReader& stream, bool withBinAndMargins) {
    PageFormat format;
    format.paperSize = stream.ReadU16();
    format.width = stream.ReadI32();
    format.height = stream.ReadI32();
    format.orientation = stream.ReadByte();
    if (withBinAndMargins) format.bin = stream.ReadI32();
    format.useMargins = stream.ReadByte() != 0;
    if (withBinAndMargins) {
        format.margins.Left = stream.ReadI32();
        format.margins.Top = stream.ReadI32();
        format.margins.Right = stream.ReadI32();
        format.margins.Bottom = stream.ReadI32();
    }
    return format;
}

std::int32_t readPageCount(TrgStreamReader& stream, std::size_t minRecordBytes) {
    const std::int32_t count = stream.ReadI32();
    if (count < 0 || static_cast<std::size_t>(count) > stream.Remaining() / minRecordBytes)
        throw EStreamError("Invalid page count " + std::to_string(count));
    return count;
}

}  // namespace

TrgCompressor& GlobalCompressor() {
    static TrgCompressor compressor;
    return compressor;
}

void TrgEMFPages::SaveToStream(std::ostream& stream) {
    TrgCompressor& compressor = GlobalCompressor();
    const TrgPrinter& printer = Engine().GlobalPrinter();
    TrgStreamWriter file;
    file.WriteByte(kCurrentStreamVersion);
    file.WriteByte(compressor.Enabled ? 1 : 0);
    const auto current = static_cast<std::size_t>(printer.CurrentPrinter);
    file.WriteString(current < printer.PrinterNames.size() ? printer.PrinterNames[current] : "");
    file.WriteI32(Count());
    for (const auto& entry : pages_) {
        const std::uint64_t nextOffset = file.WritePlaceholderI32();
        file.WriteU16(entry->PaperSize);
        file.WriteI32(entry->PaperWidth);
        file.WriteI32(entry->PaperHeight);
        file.WriteByte(entry->Orientation);
        file.WriteI32(entry->PaperBin);
        file.WriteByte(entry->UseMargins ? 1 : 0);
        file.WriteI32(entry->Margins.Left);
        file.WriteI32(entry->Margins.Top);
        file.WriteI32(entry->Margins.Right);
        file.WriteI32(entry->Margins.Bottom);
        file.WriteBytes(compressor.Enabled ? compressor.Compress(entry->Stream) : entry->Stream);
        file.PatchEndOffset(nextOffset);
    }
    stream.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
    if (!stream) throw EStreamError("Stream write error");
}

void TrgEMFPages::LoadFromStream(std::istream& input) {
    Clear();
    loadedPrinterName_.clear();
    std::string bytes;
    ReadRestOfStream(input, bytes, kMaxPreparedFileBytes);
    TrgStreamReader stream(bytes);
    if (stream.AtEnd()) return;

    std::uint8_t version = stream.ReadByte();
    if (version < kFirstVersionByte || version > kLastVersionByte) {
        version = kNoVersionByte;
        stream.Seek(0);
    }
    const std::uint8_t compression = stream.AtEnd() ? 0xFE : stream.ReadByte();
    TrgPrinter& printer = Engine().GlobalPrinter();

    if (compression == 0 || compression == 1 || compression == 255) {
        if (compression != 0 && !GlobalCompressor().CanDecompress())
            throw EStreamError("Compressed prepared report files cannot be read");
        loadedPrinterName_ = stream.ReadString();
        printer.SetPrinterName(loadedPrinterName_, false);
        const std::int32_t count = readPageCount(stream, kMinCurrentRecordBytes);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint64_t next = readNextOffset(stream, stream.Position() + 4);
            const PageFormat format = readPageFormat(stream, version >= kFirstVersionByte);
            std::string pageStream = stream.ReadBytesUpTo(next);
            auto entry = newEntry(format);
            entry->Stream = compression != 0 ? GlobalCompressor().Decompress(pageStream)
                                             : std::move(pageStream);
            pages_.push_back(std::move(entry));
        }
        return;
    }

    // The oldest layout: every page is one metafile picture.
    stream.Seek(0);
    Engine().CurrentStreamVersion = kOldestStreamVersion;
    const std::vector<std::string> header = stream.ReadStringListOld();
    if (!header.empty()) {
        loadedPrinterName_ = header.front();
        printer.SetPrinterName(loadedPrinterName_, false);
    }
    const std::int32_t count = readPageCount(stream, kMinOldestRecordBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint64_t next = readNextOffset(stream, stream.Position() + 4);
        const PageFormat format = readPageFormat(stream, false);
        const std::string metafile = stream.ReadBytesUpTo(next);
        auto entry = newEntry(format);
        TrgPictureView picture;
        picture.Width = entry->Metrics.SheetWidth;
        picture.Height = entry->Metrics.SheetHeight;
        if (!metafile.empty()) {
            picture.Picture.Kind = TrgPictureKind::Metafile;
            picture.Picture.Bytes.assign(metafile.begin(), metafile.end());
        }
        entry->Stream = std::string(1, static_cast<char>(kCurrentStreamVersion));
        AppendPageRecord(entry->Stream, picture);
        pages_.push_back(std::move(entry));
    }
}

// --- The report's prepared files ---

void TrgReport::LoadPreparedFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EStreamError("Cannot open file \"" + fileName + "\"");
    EMFPages.LoadFromStream(file);
    CanRebuild = false;
}

void TrgReport::SavePreparedFile(const std::string& fileName) {
    std::ostringstream bytes;
    EMFPages.SaveToStream(bytes);
    WriteFileReplacing(fileName, bytes.str());
}

}  // namespace orvane
