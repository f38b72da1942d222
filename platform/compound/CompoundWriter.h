// CompoundWriter.h: builds compound files (structured storage): the storage in which an
// embedded document is saved, and the files the reader's tests and the fuzzer start from. It
// says where it put each part, so that a test can damage exactly one of them.
//
// Layout, in this order after the header: the regular streams (4096 bytes and more) in the
// order they were added, the mini stream, the mini FAT, the directory, the FAT, the DIFAT
// sectors. Each part takes consecutive sectors. Directory entry 0 is the root, then the
// storages and streams in the order they were added.
#pragma once

#include "platform/compound/CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane::compound {

inline constexpr std::uint32_t kWriterEndOfChain = 0xFFFFFFFE;

struct CompoundLayout {
    std::vector<std::uint8_t> bytes;
    std::uint32_t sectorSize = 512;
    std::uint32_t firstDirectorySector = kWriterEndOfChain;
    std::uint32_t firstMiniFatSector = kWriterEndOfChain;
    std::vector<std::uint32_t> fatSectors;
    std::vector<std::uint32_t> difatSectors;
    std::map<std::string, std::uint32_t> entryIds;      // path -> directory entry
    std::map<std::string, std::uint32_t> startSectors;  // path -> first (mini) sector

    std::size_t sectorOffset(std::uint32_t sector) const {
        return (static_cast<std::size_t>(sector) + 1) * sectorSize;
    }
    std::size_t entryOffset(std::uint32_t id) const {
        return sectorOffset(firstDirectorySector) + std::size_t{id} * 128;
    }
    std::size_t fatEntryOffset(std::uint32_t sector) const {
        const std::uint32_t perSector = sectorSize / 4;
        return sectorOffset(fatSectors[sector / perSector]) + (sector % perSector) * 4;
    }
    std::size_t miniFatEntryOffset(std::uint32_t miniSector) const {
        return sectorOffset(firstMiniFatSector) + std::size_t{miniSector} * 4;
    }

    void putU16(std::size_t offset, std::uint16_t value);
    void putU32(std::size_t offset, std::uint32_t value);
    void putU64(std::size_t offset, std::uint64_t value);
};

class CompoundWriter {
public:
    explicit CompoundWriter(int majorVersion = 3) : majorVersion_(majorVersion) {}

    // Paths as the reader gives them ("Storage/Stream"); a storage before what it holds.
    void addStorage(const std::string& path);
    void addStream(const std::string& path, std::vector<std::uint8_t> bytes);
    // The class identifier of the storage at `path` ("" the root): the 16 bytes as stored.
    void setClassId(const std::string& path, const CompoundClassId& classId);

    CompoundLayout write() const;

private:
    struct Entry {
        std::string path;
        std::string name;
        int parent = 0;  // index into the directory, 0 the root
        bool storage = false;
        std::vector<std::uint8_t> bytes;
        CompoundClassId classId{};
    };
    int parentOf(const std::string& path) const;

    int majorVersion_;
    std::vector<Entry> entries_;  // without the root
    CompoundClassId rootClassId_{};
};

}  // namespace orvane::compound
