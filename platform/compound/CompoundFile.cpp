// CompoundFile.cpp: reading the header, the FAT (with the DIFAT sectors beyond the header's 109
// entries), the directory tree and the streams, regular or in the mini stream, of a compound
// file, checking each step against the file's real size.
#include "platform/compound/CompoundFile.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::compound {
namespace {

// The eight bytes every compound file begins with; readHeader compares them with the file's first
// bytes.
constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Every header field read lies within these bytes: the last of the 109 FAT numbers ends at 76 + 4
// * 109 = 512.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderFatEntries = 109;
// Sector numbers above this one are markers rather than sectors; it also caps sectorCount_, so
// that any number below sectorCount_ is a real sector.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
// Marks an absent left, right or child link in a directory entry.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniSectorShift = 6;
// Streams declaring fewer bytes than this are read from the mini stream; readHeader rejects any
// other cut-off.
constexpr std::uint32_t kMiniStreamCutoff = 4096;
// A directory entry holds the name at 0, the name length at 64, the type at 66, the links at 68,
// 72 and 76, the start at 116 and the size at 120.
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kClassIdOffset = 80;  // in a directory entry
// The name field's size in bytes, its terminating zero included, so a name has at most 31 UTF-16
// units.
constexpr std::size_t kMaxNameBytes = 64;
// Bound on the text of all paths together: storages nested thousands deep would otherwise give
// paths whose total length grows with the square of the directory's size.
constexpr std::size_t kMaxPathBytes = 16u * 1024 * 1024;

// The values of the type byte at offset 66; a listed entry with any other type is rejected.
enum EntryKind : std::uint8_t { kStorage = 1, kStream = 2, kRoot = 5 };

// Little-endian; the caller keeps offset + 1 inside the span, since the span's indexing does not
// check.
std::uint16_t u16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// The low half comes first, as the format stores it.
std::uint64_t u64At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return u32At(bytes, offset) | (static_cast<std::uint64_t>(u32At(bytes, offset + 4)) << 32);
}

// Bytes short of a whole entry at the end are dropped: a sector cut to 510 bytes gives 127
// entries, an empty span an empty table.
std::vector<std::uint32_t> tableFrom(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint32_t> table(bytes.size() / 4);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = u32At(bytes, i * 4);
    return table;
}

std::string number(std::uint64_t value) { return std::to_string(value); }

}  // namespace

// The order matters: readHeader sets the sector size and count that everything else uses, readFat
// builds the table the chains follow, and readDirectory reads the root entry's mini stream start
// and size, which readMiniStream needs.
CompoundFile::CompoundFile(std::span<const std::uint8_t> bytes, std::uint64_t maxStreamSize)
    : bytes_(bytes.begin(), bytes.end()), maxStreamSize_(maxStreamSize) {
    readHeader();
    readFat();
    readDirectory();
    readMiniStream();
}

CompoundFile::CompoundFile(std::string_view bytes, std::uint64_t maxStreamSize)
    : CompoundFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                   maxStreamSize) {}

void CompoundFile::readHeader() {
    // Checked before any field is read, since the readers below do not check bounds.
    if (bytes_.size() < kHeaderSize)
        throw CompoundFileError(CompoundFault::NotCompoundFile,
                                "the file is shorter than its header");
    if (!std::equal(kSignature.begin(), kSignature.end(), bytes_.begin()))
        throw CompoundFileError(CompoundFault::NotCompoundFile, "the signature is wrong");
    // The bytes at 28 must read 0xFFFE as a little-endian value.
    if (u16At(bytes_, 28) != 0xFFFE)
        throw CompoundFileError(CompoundFault::NotCompoundFile, "the byte order mark is wrong");
    majorVersion_ = u16At(bytes_, 26);
    const std::uint16_t sectorShift = u16At(bytes_, 30);
    // Version 3 must use 512-byte sectors (shift 9) and version 4 4096-byte sectors (shift 12);
    // any other version gives 0 and is rejected.
    const std::uint16_t expectedShift = majorVersion_ == 3 ? 9 : majorVersion_ == 4 ? 12 : 0;
    if (expectedShift == 0)
        throw CompoundFileError(CompoundFault::UnsupportedLayout,
                                "version " + number(majorVersion_) + " is not known");
    if (sectorShift != expectedShift)
        throw CompoundFileError(CompoundFault::UnsupportedLayout,
                                "sector shift " + number(sectorShift) + " does not fit version " +
                                    number(majorVersion_));
    // readMini cuts pieces of the fixed 64 bytes, so no other mini sector size is accepted.
    if (u16At(bytes_, 32) != kMiniSectorShift)
        throw CompoundFileError(CompoundFault::UnsupportedLayout, "the mini sector shift is not 6");
    miniStreamCutoff_ = u32At(bytes_, 56);
    if (miniStreamCutoff_ != kMiniStreamCutoff)
        throw CompoundFileError(CompoundFault::UnsupportedLayout,
                                "the mini stream cut-off is not 4096");
    // For version 4 the header fills a 4096-byte sector, so a file of 512 to 4095 bytes passes the
    // first check but fails here.
    sectorSize_ = 1u << sectorShift;
    // The header takes the whole first sector; a final sector cut short still counts.
    if (bytes_.size() < sectorSize_)
        throw CompoundFileError(CompoundFault::NotCompoundFile,
                                "the file is shorter than its header");
    // Sectors after the header, rounding up so a cut-off last sector counts: with 512-byte sectors
    // a 1800-byte file gives (1288 + 511) / 512 = 3 sectors, the last of 264 bytes.
    const std::uint64_t sectors = (bytes_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
    sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMaxRegularSector));
    // Neither start is checked here; chain checks them when the directory and mini FAT are read.
    firstDirectorySector_ = u32At(bytes_, 48);
    firstMiniFatSector_ = u32At(bytes_, 60);
}

// The header takes the place of a sector before sector 0, hence the + 1: sector 2 of 512 bytes
// starts at 1536, and in a 1800-byte file holds only 264 bytes; a sector past the end gives an
// empty span.
std::span<const std::uint8_t> CompoundFile::sector(std::uint32_t number) const {
    const std::uint64_t offset = (static_cast<std::uint64_t>(number) + 1) * sectorSize_;
    if (offset >= bytes_.size()) return {};
    const std::size_t length = std::min<std::uint64_t>(sectorSize_, bytes_.size() - offset);
    return std::span(bytes_).subspan(static_cast<std::size_t>(offset), length);
}

void CompoundFile::readFat() {
    // Bounding the count by the file's sectors also bounds the reserve and the FAT table allocated
    // below.
    const std::uint32_t fatSectorCount = u32At(bytes_, 44);
    if (fatSectorCount > sectorCount_)
        throw CompoundFileError(CompoundFault::SizeBeyondFile,
                                "the header declares " + number(fatSectorCount) +
                                    " FAT sectors, more than the file holds");
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatSectorCount);
    // The header holds the first 109 FAT sector numbers, from offset 76.
    for (std::size_t i = 0; i < kHeaderFatEntries && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(u32At(bytes_, 76 + 4 * i));

    // The DIFAT sectors carry the rest, each ending with the number of the next one.
    const std::uint32_t entriesPerDifatSector = sectorSize_ / 4 - 1;
    // Marks DIFAT sectors already read so that a looping chain is caught; indexed only after the
    // range check below.
    std::vector<bool> seen(sectorCount_);
    // The header's first DIFAT sector; the chain is followed only while FAT numbers are still
    // missing, so what ends it after that is never read.
    std::uint32_t difatSector = u32At(bytes_, 68);
    while (fatSectors.size() < fatSectorCount) {
        // Reaching the end-of-chain or any other marker while FAT numbers are still missing.
        if (difatSector > kMaxRegularSector)
            throw CompoundFileError(CompoundFault::ChainTooShort,
                                    "the DIFAT ends after " + number(fatSectors.size()) + " of " +
                                        number(fatSectorCount) + " FAT sectors");
        if (difatSector >= sectorCount_)
            throw CompoundFileError(
                CompoundFault::SectorOutOfRange,
                "DIFAT sector " + number(difatSector) + " lies beyond the file");
        if (seen[difatSector])
            throw CompoundFileError(CompoundFault::ChainLoop,
                                    "the DIFAT chain loops at sector " + number(difatSector));
        seen[difatSector] = true;
        const std::vector<std::uint32_t> entries = tableFrom(sector(difatSector));
        // A DIFAT sector cut short by the end of the file lacks its link: a 512-byte sector must
        // give 128 entries, 127 numbers and the link.
        if (entries.size() != entriesPerDifatSector + 1)
            throw CompoundFileError(
                CompoundFault::SizeBeyondFile,
                "DIFAT sector " + number(difatSector) + " runs past the end of the file");
        // Only the numbers still needed are taken, so unused slots in the last DIFAT sector are
        // ignored.
        for (std::uint32_t i = 0; i < entriesPerDifatSector && fatSectors.size() < fatSectorCount;
             ++i)
            fatSectors.push_back(entries[i]);
        difatSector = entries[entriesPerDifatSector];
    }

    // Entries a FAT sector cut short by the end of the file would hold are free.
    fat_.assign(static_cast<std::size_t>(fatSectorCount) * (sectorSize_ / 4), kFreeSector);
    for (std::size_t i = 0; i < fatSectors.size(); ++i) {
        // Markers fail here too, since sectorCount_ never exceeds kMaxRegularSector.
        if (fatSectors[i] >= sectorCount_)
            throw CompoundFileError(
                CompoundFault::SectorOutOfRange,
                "FAT sector " + number(fatSectors[i]) + " lies beyond the file");
        // A cut-short last sector gives fewer entries; the rest keep the free marker set by
        // assign.
        const std::vector<std::uint32_t> entries = tableFrom(sector(fatSectors[i]));
        std::copy(entries.begin(), entries.end(), fat_.begin() + i * (sectorSize_ / 4));
    }
    // An entry beyond the file's last sector can name no sector of it.
    if (fat_.size() > sectorCount_) fat_.resize(sectorCount_);
}

// Follows table from start until the end-of-chain mark or until limit numbers are collected, so a
// chain longer than its owner needs is not followed further; with table {1, end} and start 0 it
// gives {0, 1}, and with start at end-of-chain it gives nothing.
std::vector<std::uint32_t> CompoundFile::chain(const std::vector<std::uint32_t>& table,
                                               std::uint32_t start, std::uint64_t limit,
                                               const char* what) const {
    // The table is cut to the sectors that exist: the file's sectors for the FAT, the mini
    // stream's pieces for the mini FAT, so a number beyond it names nothing.
    std::vector<std::uint32_t> sectors;
    // Sized to the table, so the walk takes at most one step per table entry before a loop is
    // caught.
    std::vector<bool> seen(table.size());
    // The limit is tested before the next link is read, so the entry after the last sector needed
    // is never checked.
    for (std::uint32_t current = start; current != kEndOfChain && sectors.size() < limit;
         current = table[current]) {
        // The free mark and the other reserved numbers above kMaxRegularSector; only kEndOfChain
        // ends a chain.
        if (current > kMaxRegularSector)
            throw CompoundFileError(
                CompoundFault::SectorOutOfRange,
                std::string("the ") + what + " chain runs into a free or reserved sector");
        if (current >= table.size())
            throw CompoundFileError(CompoundFault::SectorOutOfRange,
                                    std::string("the ") + what + " chain reaches sector " +
                                        number(current) + ", beyond the file");
        if (seen[current])
            throw CompoundFileError(
                CompoundFault::ChainLoop,
                std::string("the ") + what + " chain loops at sector " + number(current));
        seen[current] = true;
        sectors.push_back(current);
    }
    return sectors;
}

// Reads size bytes from the regular sectors of the chain from start; what names the data in error
// messages.
std::vector<std::uint8_t> CompoundFile::readRegular(std::uint32_t start, std::uint64_t size,
                                                    const char* what) const {
    // Checked first, so the number of sectors needed cannot exceed the file's and the reserve
    // below stays bounded by its size.
    if (size > static_cast<std::uint64_t>(sectorCount_) * sectorSize_)
        throw CompoundFileError(CompoundFault::SizeBeyondFile,
                                std::string("the ") + what + " declares " + number(size) +
                                    " bytes, more than the file holds");
    // Rounds up: 5000 bytes in 512-byte sectors need 10 sectors, the last giving 5000 - 9 * 512 =
    // 392 bytes; a size of 0 needs none and reads nothing.
    const std::uint64_t needed = (size + sectorSize_ - 1) / sectorSize_;
    const std::vector<std::uint32_t> sectors = chain(fat_, start, needed, what);
    if (sectors.size() < needed)
        throw CompoundFileError(
            CompoundFault::ChainTooShort,
            std::string("the ") + what + " chain ends before its " + number(size) + " bytes");
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t sectorNumber : sectors) {
        const std::span<const std::uint8_t> piece = sector(sectorNumber);
        // A whole sector, except for the last one, which gives only what remains of size.
        const std::size_t wanted = std::min<std::uint64_t>(sectorSize_, size - data.size());
        // The file's cut-short last sector may hold fewer bytes than the stream needs from it.
        if (piece.size() < wanted)
            throw CompoundFileError(CompoundFault::SizeBeyondFile,
                                    std::string("the ") + what + " runs past the end of the file");
        data.insert(data.end(), piece.begin(), piece.begin() + wanted);
    }
    return data;
}

// A fault here is kept rather than raised, so that a file whose mini stream is damaged still opens
// and its other streams can be read.
void CompoundFile::readMiniStream() {
    try {
        // The root entry's chain holds the mini stream in regular sectors; a size of 0 gives an
        // empty mini stream whatever its start.
        miniStream_ = readRegular(miniStreamStart_, miniStreamSize_, "mini stream");
        // The mini FAT is a chain of regular sectors of its own, as long as the FAT lets it be.
        for (std::uint32_t sectorNumber :
             chain(fat_, firstMiniFatSector_, sectorCount_, "mini FAT")) {
            // A cut-short last sector adds fewer entries.
            const std::vector<std::uint32_t> entries = tableFrom(sector(sectorNumber));
            miniFat_.insert(miniFat_.end(), entries.begin(), entries.end());
        }
        // Only whole 64-byte pieces inside the mini stream can be named: a 1000-byte mini stream
        // has 15, so any longer mini FAT is cut and chain rejects pieces beyond them, which keeps
        // readMini's copies in bounds.
        const std::size_t miniSectors = miniStream_.size() / kMiniSectorSize;
        if (miniFat_.size() > miniSectors) miniFat_.resize(miniSectors);
    } catch (const CompoundFileError& error) {
        // Both are cleared so that no half-read state is left behind the stored fault.
        miniStream_.clear();
        miniFat_.clear();
        miniStreamError_ = error;
    }
}

std::vector<std::uint8_t> CompoundFile::readMini(std::uint32_t start, std::uint64_t size) const {
    // Each small stream's read raises the fault met while reading the mini stream at opening.
    if (miniStreamError_) throw *miniStreamError_;
    // Rounds up: 100 bytes need 2 pieces, the second giving 36 bytes.
    const std::uint64_t needed = (size + kMiniSectorSize - 1) / kMiniSectorSize;
    const std::vector<std::uint32_t> pieces = chain(miniFat_, start, needed, "mini stream");
    if (pieces.size() < needed)
        throw CompoundFileError(CompoundFault::ChainTooShort,
                                "the mini stream chain ends before its " + number(size) + " bytes");
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t piece : pieces) {
        const std::size_t wanted = std::min<std::uint64_t>(kMiniSectorSize, size - data.size());
        // Piece p starts at p * 64; the trimmed mini FAT ensures all of its bytes lie in
        // miniStream_.
        const auto from =
            miniStream_.begin() + static_cast<std::ptrdiff_t>(piece) * kMiniSectorSize;
        data.insert(data.end(), from, from + static_cast<std::ptrdiff_t>(wanted));
    }
    return data;
}

// The directory's sectors are joined, the last perhaps cut short, and only whole 128-byte entries
// count.
void CompoundFile::readDirectory() {
    std::vector<std::uint8_t> directory;
    for (std::uint32_t sectorNumber :
         chain(fat_, firstDirectorySector_, sectorCount_, "directory")) {
        const std::span<const std::uint8_t> piece = sector(sectorNumber);
        directory.insert(directory.end(), piece.begin(), piece.end());
    }
    const std::size_t entryCount = directory.size() / kEntrySize;
    // The id must be below entryCount; links are checked through reach before this is called on
    // them.
    const auto entryBytes = [&](std::uint32_t id) {
        return std::span<const std::uint8_t>(directory).subspan(id * kEntrySize, kEntrySize);
    };
    // Entry 0 must be the root (type 5); its fields give the root class identifier and the mini
    // stream's chain.
    if (entryCount == 0 || entryBytes(0)[66] != kRoot)
        throw CompoundFileError(CompoundFault::DirectoryDamaged,
                                "the directory does not start with the root entry");
    std::copy_n(entryBytes(0).begin() + kClassIdOffset, rootClassId_.size(), rootClassId_.begin());
    miniStreamStart_ = u32At(entryBytes(0), 116);
    miniStreamSize_ = u64At(entryBytes(0), 120);
    // Version 3 uses only the low 32 bits of the size.
    if (majorVersion_ == 3) miniStreamSize_ &= 0xFFFFFFFF;  // the high half may hold anything

    // Every entry may be reached once only: a second visit means the links form a loop.
    std::vector<bool> seen(entryCount);
    // The root is marked reached, so a link back to it counts as a loop.
    seen[0] = true;
    // Checks a link from entry from to entry id; the range check comes first, so seen and
    // entryBytes are indexed only with a valid id.
    const auto reach = [&](std::uint32_t from, std::uint32_t id) {
        if (id >= entryCount)
            throw CompoundFileError(CompoundFault::DirectoryDamaged,
                                    "entry " + number(from) + " refers to entry " + number(id) +
                                        ", beyond the directory");
        if (seen[id])
            throw CompoundFileError(CompoundFault::DirectoryLoop,
                                    "entry " + number(id) + " is reached twice");
        seen[id] = true;
    };
    // The entries of one storage form a binary tree through their left and right links; walked
    // in order, without recursion, since a hostile file may make it as deep as it is long.
    const auto childrenOf = [&](std::uint32_t storage) {
        // pending holds entries whose left subtree is still being walked; ordered receives them in
        // order.
        std::vector<std::uint32_t> ordered, pending;
        // The storage's child link at 76 names the root of its entries' tree.
        std::uint32_t from = storage, current = u32At(entryBytes(storage), 76);
        for (;;) {
            // Goes down the left links (offset 68), marking each entry reached; since seen is
            // shared by all storages, the whole walk reaches each entry at most once.
            while (current != kNoEntry) {
                reach(from, current);
                pending.push_back(current);
                from = current;
                current = u32At(entryBytes(current), 68);
            }
            if (pending.empty()) break;
            // The deepest pending entry comes next in order; its right link (offset 72) is walked
            // after it. For a root B with left A and right C this gives A, B, C.
            from = pending.back();
            pending.pop_back();
            ordered.push_back(from);
            current = u32At(entryBytes(from), 72);
        }
        return ordered;
    };

    // Entries waiting to be listed, each with its storage's place in entries_ (none for the
    // root), so that a storage with many entries does not copy its path for each of them.
    constexpr std::size_t kInRoot = static_cast<std::size_t>(-1);
    // The parent is an index into entries_ rather than a pointer, since entries_ reallocates as it
    // grows.
    struct Pending {
        std::uint32_t id;
        std::size_t parent;
    };
    std::vector<Pending> stack;
    // Children are pushed in reverse so the first in order is popped first; a storage's children
    // land on top of the stack, so all of its contents are listed right after it.
    const auto pushChildren = [&](std::uint32_t storage, std::size_t parent) {
        const std::vector<std::uint32_t> children = childrenOf(storage);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({*child, parent});
    };
    pushChildren(0, kInRoot);
    std::size_t pathBytes = 0;
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        const std::span<const std::uint8_t> bytes = entryBytes(next.id);
        // The type byte at 66.
        const std::uint8_t kind = bytes[66];
        if (kind != kStorage && kind != kStream)
            throw CompoundFileError(CompoundFault::DirectoryDamaged,
                                    "entry " + number(next.id) + " has type " + number(kind));
        // The length at 64 counts bytes, the terminating zero included, and must be even and
        // between 2 and 64.
        const std::uint16_t nameBytes = u16At(bytes, 64);
        if (nameBytes < 2 || nameBytes > kMaxNameBytes || nameBytes % 2 != 0)
            throw CompoundFileError(
                CompoundFault::DirectoryDamaged,
                "entry " + number(next.id) + " has a name length of " + number(nameBytes));
        std::u16string name;
        // The last unit, the terminator, is never read: a length of 10 gives the units at 0, 2, 4
        // and 6; a zero unit ends the name earlier.
        for (std::size_t i = 0; i + 2 < nameBytes; i += 2) {
            const char16_t unit = u16At(bytes, i);
            if (unit == 0) break;
            name.push_back(unit);
        }
        CompoundEntry entry;
        entry.name = text::utf16ToUtf8(name);
        // The parent storage was listed before its contents, so its path is already in entries_.
        if (next.parent != kInRoot) entry.parentPath = entries_[next.parent].path;
        // The parent's path is counted twice, once as parentPath and once inside path, plus the
        // slash and the name; the bound is tested before the path is built.
        pathBytes += 2 * entry.parentPath.size() + 1 + entry.name.size();
        if (pathBytes > kMaxPathBytes)
            throw CompoundFileError(CompoundFault::DirectoryDamaged,
                                    "the storages are nested too deep");
        entry.path = entry.parentPath.empty() ? entry.name : entry.parentPath + "/" + entry.name;
        entry.type = kind == kStorage ? CompoundEntryType::Storage : CompoundEntryType::Stream;
        // The start is kept for storages too, but only streams read a size; a storage's stays 0.
        entry.startSector = u32At(bytes, 116);
        if (kind == kStream) {
            entry.size = u64At(bytes, 120);
            if (majorVersion_ == 3) entry.size &= 0xFFFFFFFF;
        }
        entries_.push_back(std::move(entry));
        // The storage's children are listed with its own index as their parent.
        if (kind == kStorage) pushChildren(next.id, entries_.size() - 1);
    }
}

// A linear search; the first entry whose path matches ignoring ASCII case is returned.
const CompoundEntry* CompoundFile::find(std::string_view path) const {
    for (const CompoundEntry& entry : entries_)
        if (text::equalsIgnoringAsciiCase(entry.path, path)) return &entry;
    return nullptr;
}

// The size limit is tested before any sector is read, and a size of 0 returns without following
// any chain.
std::vector<std::uint8_t> CompoundFile::readStream(std::string_view path) const {
    const CompoundEntry* entry = find(path);
    if (entry == nullptr || entry->type != CompoundEntryType::Stream)
        throw CompoundFileError(CompoundFault::NoSuchStream,
                                "there is no stream \"" + std::string(path) + "\"");
    if (entry->size > maxStreamSize_)
        throw CompoundFileError(CompoundFault::StreamTooLarge,
                                "the stream \"" + entry->path + "\" holds " + number(entry->size) +
                                    " bytes, more than " + number(maxStreamSize_));
    if (entry->size == 0) return {};
    // Below the cut-off the stream lies in the mini stream: 4095 bytes are read from there, 4096
    // from regular sectors.
    if (entry->size < miniStreamCutoff_) return readMini(entry->startSector, entry->size);
    return readRegular(entry->startSector, entry->size, "stream");
}

}  // namespace orvane::compound
