// CompoundWriter.cpp: lays out the streams, mini stream, directory tree, FAT and DIFAT of a
// compound file, as described in CompoundWriter.h.
#include "platform/compound/CompoundWriter.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace orvane::compound {
namespace {

// Fills the FAT slots and header entries that name no sector.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
// Marks the FAT's own sectors in the FAT; kDifatSector marks the DIFAT's.
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
// Streams of this many bytes or more get regular sectors; smaller ones go to the mini stream,
// matching the reader's test.
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::size_t kHeaderFatEntries = 109;

// Little-endian; offset + 3 must lie inside bytes.
void put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Sectors after the header with their FAT, filled part by part.
struct SectorArea {
    // bytes holds one sectorSize block for each entry of fat, sector 0 being the first after the
    // header.
    std::size_t sectorSize;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> fat;

    // Appends `data` padded to whole sectors and chains them; kWriterEndOfChain when empty.
    std::uint32_t append(const std::vector<std::uint8_t>& data) {
        // An empty stream takes no sector.
        if (data.empty()) return kWriterEndOfChain;
        const auto first = static_cast<std::uint32_t>(fat.size());
        // Rounds up: 5000 bytes in 512-byte sectors take 10 sectors numbered first to first + 9,
        // each linked to the next and the last ending the chain.
        const std::size_t count = (data.size() + sectorSize - 1) / sectorSize;
        for (std::size_t i = 0; i < count; ++i)
            fat.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i) + 1
                                        : kWriterEndOfChain);
        bytes.insert(bytes.end(), data.begin(), data.end());
        // Pads the last sector with zeros so bytes stays a whole number of sectors.
        bytes.resize(fat.size() * sectorSize);
        return first;
    }
};

// The order of the entries of one storage's tree: shorter names first, then by upper case.
bool nameBefore(const std::u16string& a, const std::u16string& b) {
    // Length decides first, so "Zz" comes before "abc".
    if (a.size() != b.size()) return a.size() < b.size();
    // Only ASCII letters are folded, by subtracting 32: 'a' becomes 'A'.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](char16_t x, char16_t y) { return upper(x) < upper(y); });
}

}  // namespace

// Writes little-endian into the layout's bytes, as putU32 and putU64 do.
void CompoundLayout::putU16(std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void CompoundLayout::putU32(std::size_t offset, std::uint32_t value) {
    put32(bytes, offset, value);
}

void CompoundLayout::putU64(std::size_t offset, std::uint64_t value) {
    put32(bytes, offset, static_cast<std::uint32_t>(value));
    put32(bytes, offset + 4, static_cast<std::uint32_t>(value >> 32));
}

// Gives the parent storage's directory id: 0 for a path without a slash (the root), otherwise its
// index in entries_ plus 1; the parent must have been added as a storage first. With entries_
// holding storage "A", "A/B" gives 1.
int CompoundWriter::parentOf(const std::string& path) const {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return 0;
    const std::string parent = path.substr(0, slash);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].storage && entries_[i].path == parent) return static_cast<int>(i) + 1;
    throw std::invalid_argument("no storage " + parent);
}

void CompoundWriter::addStorage(const std::string& path) {
    // When the path has no slash, rfind gives npos and npos + 1 wraps to 0, so the name is the
    // whole path; parentOf runs before the entry is added.
    entries_.push_back({path, path.substr(path.rfind('/') + 1), parentOf(path), true, {}});
}

void CompoundWriter::addStream(const std::string& path, std::vector<std::uint8_t> bytes) {
    entries_.push_back(
        {path, path.substr(path.rfind('/') + 1), parentOf(path), false, std::move(bytes)});
}

// An empty path names the root; otherwise the first storage with exactly that path, and streams
// never match.
void CompoundWriter::setClassId(const std::string& path, const CompoundClassId& classId) {
    if (path.empty()) {
        rootClassId_ = classId;
        return;
    }
    for (Entry& entry : entries_)
        if (entry.storage && entry.path == path) {
            entry.classId = classId;
            return;
        }
    throw std::invalid_argument("no storage " + path);
}

// Sectors are laid out in this order: large streams, mini stream, mini FAT, directory, then FAT
// and DIFAT last, since their count depends on all the others; the header is put in front at the
// end.
CompoundLayout CompoundWriter::write() const {
    CompoundLayout layout;
    // Version 4 uses 4096-byte sectors, any other value 512-byte ones with version 3's fields.
    layout.sectorSize = majorVersion_ == 4 ? 4096 : 512;
    const std::size_t sectorSize = layout.sectorSize;
    SectorArea area{sectorSize, {}, {}};

    // Streams: the large ones in sectors of their own, the small ones in the mini stream.
    std::vector<std::uint32_t> starts(entries_.size(), 0);
    std::vector<std::uint8_t> miniStream;
    std::vector<std::uint32_t> miniFat;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.storage) continue;
        // An empty stream gets the end-of-chain start and takes neither a sector nor a piece.
        if (entry.bytes.empty()) {
            starts[i] = kWriterEndOfChain;
        } else if (entry.bytes.size() >= kMiniCutoff) {
            starts[i] = area.append(entry.bytes);
        } else {
            // Like SectorArea::append in 64-byte pieces: 100 bytes take pieces first and first +
            // 1, padded to 128 bytes.
            const auto first = static_cast<std::uint32_t>(miniFat.size());
            const std::size_t count = (entry.bytes.size() + kMiniSectorSize - 1) / kMiniSectorSize;
            for (std::size_t k = 0; k < count; ++k)
                miniFat.push_back(k + 1 < count ? first + static_cast<std::uint32_t>(k) + 1
                                                : kWriterEndOfChain);
            miniStream.insert(miniStream.end(), entry.bytes.begin(), entry.bytes.end());
            miniStream.resize(miniFat.size() * kMiniSectorSize);
            starts[i] = first;
        }
        // Records every stream's start, the piece number for a small stream and end-of-chain for
        // an empty one.
        layout.startSectors[entry.path] = starts[i];
    }
    // The mini stream itself is kept in regular sectors; when no stream is small it takes none.
    const std::uint32_t miniStreamStart = area.append(miniStream);
    std::vector<std::uint8_t> miniFatBytes(miniFat.size() * 4);
    for (std::size_t i = 0; i < miniFat.size(); ++i) put32(miniFatBytes, i * 4, miniFat[i]);
    // Padded with 0xFF so unused mini FAT entries read as the free mark; append would pad with
    // zeros.
    if (!miniFatBytes.empty())
        miniFatBytes.resize((miniFatBytes.size() + sectorSize - 1) / sectorSize * sectorSize, 0xFF);
    layout.firstMiniFatSector = area.append(miniFatBytes);

    // The directory: each storage's entries in a balanced tree, by the format's name order.
    const std::size_t entryCount = entries_.size() + 1;
    // 4 entries per 512-byte sector, 32 per 4096-byte sector.
    const std::size_t perSector = sectorSize / 128;
    // Whole sectors of entries: 5 entries in 512-byte sectors take 2 sectors, 8 slots, of which 3
    // stay unused.
    std::vector<std::uint8_t> directory((entryCount + perSector - 1) / perSector * sectorSize, 0);
    // Directory id 0 is the root and id i the entry at entries_[i - 1], the numbering parentOf
    // uses.
    std::vector<std::u16string> names = {u"Root Entry"};
    for (const Entry& entry : entries_) names.push_back(text::utf8ToUtf16(entry.name));
    // Every slot, unused ones included, gets absent links; unused slots otherwise stay zero.
    for (std::size_t id = 0; id < directory.size() / 128; ++id) {
        const std::size_t at = id * 128;
        put32(directory, at + 68, kNoEntry);
        put32(directory, at + 72, kNoEntry);
        put32(directory, at + 76, kNoEntry);
        if (id >= entryCount) continue;
        const std::u16string& name = names[id];
        for (std::size_t k = 0; k < name.size(); ++k) {
            directory[at + 2 * k] = static_cast<std::uint8_t>(name[k]);
            directory[at + 2 * k + 1] = static_cast<std::uint8_t>(name[k] >> 8);
        }
        // The length in bytes with the terminating zero: "Root Entry" has 10 units and gets 22.
        directory[at + 64] = static_cast<std::uint8_t>((name.size() + 1) * 2);
        directory[at + 67] = 1;  // black
        const CompoundClassId& classId = id == 0 ? rootClassId_ : entries_[id - 1].classId;
        std::copy(classId.begin(), classId.end(), directory.begin() + at + 80);
        // The root's start and size describe the mini stream; only its low 32 bits of size are
        // written.
        if (id == 0) {
            directory[at + 66] = 5;
            put32(directory, at + 116, miniStreamStart);
            put32(directory, at + 120, static_cast<std::uint32_t>(miniStream.size()));
            continue;
        }
        const Entry& entry = entries_[id - 1];
        layout.entryIds[entry.path] = static_cast<std::uint32_t>(id);
        directory[at + 66] = entry.storage ? 1 : 2;
        // Storages get start 0 and, with no bytes, size 0.
        put32(directory, at + 116, entry.storage ? 0 : starts[id - 1]);
        put32(directory, at + 120, static_cast<std::uint32_t>(entry.bytes.size()));
        put32(directory, at + 124, static_cast<std::uint32_t>(entry.bytes.size() >> 32));
    }
    // Every id is tried as a storage; streams and empty storages have no children and are skipped.
    for (std::size_t storage = 0; storage < entryCount; ++storage) {
        std::vector<std::uint32_t> children;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].parent == static_cast<int>(storage))
                children.push_back(static_cast<std::uint32_t>(i + 1));
        if (children.empty()) continue;
        std::sort(children.begin(), children.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return nameBefore(names[a], names[b]); });
        // Builds a balanced tree from sorted children [from, to): the middle one is the node and
        // each half a subtree. For c0..c4 the root is c2, with c1 (left c0) on the left and c4
        // (left c3) on the right.
        const auto tree = [&](auto& self, std::size_t from, std::size_t to) -> std::uint32_t {
            if (from >= to) return kNoEntry;
            const std::size_t middle = (from + to) / 2;
            put32(directory, children[middle] * 128 + 68, self(self, from, middle));
            put32(directory, children[middle] * 128 + 72, self(self, middle + 1, to));
            return children[middle];
        };
        // The storage's child link names the root of its tree.
        put32(directory, storage * 128 + 76, tree(tree, 0, children.size()));
    }
    layout.firstDirectorySector = area.append(directory);
    // Written to the header only for version 4.
    const auto directorySectors = static_cast<std::uint32_t>(directory.size() / sectorSize);

    // The FAT covers every sector, its own and the DIFAT's included.
    const std::size_t entriesPerFat = sectorSize / 4;
    // The last slot of each DIFAT sector links to the next: 127 numbers per 512-byte sector.
    const std::size_t entriesPerDifat = entriesPerFat - 1;
    std::size_t fatCount = 0, difatCount = 0;
    // Grows the FAT until it covers the sectors so far plus its own and the DIFAT's: with 512-byte
    // sectors and 300 sectors, 1 gives 128 < 301 and 2 gives 256 < 302, so 3 are used. DIFAT
    // sectors appear only beyond 109 FAT sectors: 110 need (1 + 126) / 127 = 1.
    while (fatCount * entriesPerFat < area.fat.size() + fatCount + difatCount) {
        ++fatCount;
        difatCount = fatCount > kHeaderFatEntries
                         ? (fatCount - kHeaderFatEntries + entriesPerDifat - 1) / entriesPerDifat
                         : 0;
    }
    // The FAT sectors follow every sector already laid out, and the DIFAT sectors follow them.
    const auto firstFat = static_cast<std::uint32_t>(area.fat.size());
    for (std::size_t i = 0; i < fatCount; ++i) layout.fatSectors.push_back(firstFat + i);
    area.fat.resize(area.fat.size() + fatCount, kFatSector);
    const auto firstDifat = static_cast<std::uint32_t>(area.fat.size());
    for (std::size_t i = 0; i < difatCount; ++i) layout.difatSectors.push_back(firstDifat + i);
    area.fat.resize(area.fat.size() + difatCount, kDifatSector);
    // Filled with 0xFF so entries past the last sector read as free; the loop above keeps area.fat
    // within fatCount sectors.
    std::vector<std::uint8_t> fatBytes(fatCount * sectorSize, 0xFF);
    for (std::size_t i = 0; i < area.fat.size(); ++i) put32(fatBytes, i * 4, area.fat[i]);
    // Added straight to bytes, their FAT entries having been marked above.
    area.bytes.insert(area.bytes.end(), fatBytes.begin(), fatBytes.end());
    std::vector<std::uint8_t> difatBytes(difatCount * sectorSize, 0xFF);
    // FAT sector numbers beyond the header's 109 go into the DIFAT: the k-th in sector k / 127,
    // slot k % 127 for 512-byte sectors.
    for (std::size_t i = kHeaderFatEntries; i < fatCount; ++i) {
        const std::size_t k = i - kHeaderFatEntries;
        put32(difatBytes, (k / entriesPerDifat) * sectorSize + (k % entriesPerDifat) * 4,
              layout.fatSectors[i]);
    }
    // Each DIFAT sector's last slot links to the next; the last ends the chain.
    for (std::size_t d = 0; d < difatCount; ++d)
        put32(difatBytes, d * sectorSize + entriesPerDifat * 4,
              d + 1 < difatCount ? firstDifat + static_cast<std::uint32_t>(d) + 1
                                 : kWriterEndOfChain);
    area.bytes.insert(area.bytes.end(), difatBytes.begin(), difatBytes.end());

    // The header, in a sector of its own.
    std::vector<std::uint8_t> header(sectorSize, 0);
    const std::uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    header[24] = 0x3E;
    header[26] = static_cast<std::uint8_t>(majorVersion_);
    // Bytes 28 and 29 read 0xFFFE as a little-endian value, the order mark the reader checks.
    header[28] = 0xFE;
    header[29] = 0xFF;
    // The sector shift the reader expects for the version.
    header[30] = majorVersion_ == 4 ? 12 : 9;
    header[32] = 6;
    // The directory's sector count, written for version 4 only.
    put32(header, 40, majorVersion_ == 4 ? directorySectors : 0);
    put32(header, 44, static_cast<std::uint32_t>(fatCount));
    put32(header, 48, layout.firstDirectorySector);
    put32(header, 56, static_cast<std::uint32_t>(kMiniCutoff));
    put32(header, 60, layout.firstMiniFatSector);
    // The mini FAT's sector count; zero when no stream is small.
    put32(header, 64, static_cast<std::uint32_t>(miniFatBytes.size() / sectorSize));
    // The first DIFAT sector, or end-of-chain when the header's 109 slots suffice.
    put32(header, 68, difatCount > 0 ? firstDifat : kWriterEndOfChain);
    put32(header, 72, static_cast<std::uint32_t>(difatCount));
    // Header slots past the last FAT sector are marked free.
    for (std::size_t i = 0; i < kHeaderFatEntries; ++i)
        put32(header, 76 + i * 4, i < fatCount ? layout.fatSectors[i] : kFreeSector);

    layout.bytes = std::move(header);
    layout.bytes.insert(layout.bytes.end(), area.bytes.begin(), area.bytes.end());
    return layout;
}

}  // namespace orvane::compound
