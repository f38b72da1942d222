// CompoundFile.h: a reader of compound files (structured storage), the container in which an
// embedded document is kept: a header, sectors chained through the FAT, a directory of
// storages and streams, and a mini stream holding the small streams in 64-byte pieces.
//
// The file is hostile input: every sector number, chain, size and directory link is checked,
// and any fault raises CompoundFileError. What it allocates stays within a small multiple of
// the file's size (the text of the paths within a fixed bound), and no stream larger than the
// reader's limit is read.
//
//     CompoundFile file(bytes);
//     for (const CompoundEntry& entry : file.entries()) ...
//     std::vector<std::uint8_t> picture = file.readStream("\x02OlePres000");
//
// Paths join the names of the storages from the root down with '/' ("Storage/Stream"); the
// root itself has the empty path and is not listed. Names compare without regard to ASCII case,
// as the format does.
#pragma once

#include "platform/compound/CompoundFileError.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::compound {

enum class CompoundEntryType { Storage, Stream };

// A storage's class identifier, the 16 bytes as stored: which program's document it holds.
using CompoundClassId = std::array<std::uint8_t, 16>;

struct CompoundEntry {
    std::string name;        // UTF-8
    std::string path;        // "Storage/Stream"
    std::string parentPath;  // "" for an entry of the root storage
    CompoundEntryType type = CompoundEntryType::Stream;
    std::uint64_t size = 0;  // bytes of a stream as the directory declares them; 0 for a storage
    std::uint32_t startSector = 0;
};

class CompoundFile {
public:
    // Largest stream readStream returns unless told otherwise.
    static constexpr std::uint64_t kDefaultMaxStreamSize = 64ull * 1024 * 1024;

    // Reads the header, the FAT and the directory; streams are read when asked for. The bytes
    // are copied. Raises CompoundFileError for a file that is not a sound compound file.
    explicit CompoundFile(std::span<const std::uint8_t> bytes,
                          std::uint64_t maxStreamSize = kDefaultMaxStreamSize);
    explicit CompoundFile(std::string_view bytes,
                          std::uint64_t maxStreamSize = kDefaultMaxStreamSize);

    // 3 (512-byte sectors) or 4 (4096-byte sectors).
    int majorVersion() const noexcept { return majorVersion_; }

    // Every storage and stream below the root, each storage before its contents, the entries
    // of one storage in the directory's order.
    const std::vector<CompoundEntry>& entries() const noexcept { return entries_; }

    // The class identifier of the root storage (all zero when none was written).
    const CompoundClassId& rootClassId() const noexcept { return rootClassId_; }

    // The entry at `path`, or nullptr.
    const CompoundEntry* find(std::string_view path) const;

    // The bytes of the stream at `path`. Raises CompoundFileError (NoSuchStream for a missing
    // path or a storage, StreamTooLarge beyond the limit, or the fault met on its chain).
    std::vector<std::uint8_t> readStream(std::string_view path) const;

private:
    std::span<const std::uint8_t> sector(std::uint32_t number) const;
    std::vector<std::uint32_t> chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                     std::uint64_t limit, const char* what) const;
    std::vector<std::uint8_t> readRegular(std::uint32_t start, std::uint64_t size,
                                          const char* what) const;
    std::vector<std::uint8_t> readMini(std::uint32_t start, std::uint64_t size) const;
    void readHeader();
    void readFat();
    void readDirectory();
    void readMiniStream();

    std::vector<std::uint8_t> bytes_;
    std::uint64_t maxStreamSize_;
    int majorVersion_ = 3;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0;  // sectors after the header, the last one perhaps cut short
    std::uint32_t miniStreamCutoff_ = 4096;
    std::uint32_t firstDirectorySector_ = 0;
    std::uint32_t firstMiniFatSector_ = 0;
    std::vector<std::uint32_t> fat_;
    std::uint32_t miniStreamStart_ = 0;  // the root entry's chain and size
    std::uint64_t miniStreamSize_ = 0;
    // Read once at opening, so that reading many small streams does not read it again each
    // time; a fault in it is kept and raised by the reads that need it.
    std::vector<std::uint8_t> miniStream_;
    std::vector<std::uint32_t> miniFat_;
    std::optional<CompoundFileError> miniStreamError_;
    std::vector<CompoundEntry> entries_;
    CompoundClassId rootClassId_{};
};

}  // namespace orvane::compound
