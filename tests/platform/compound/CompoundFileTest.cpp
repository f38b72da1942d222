// CompoundFileTest.cpp: compound files made by the writer read back entry by entry and
// byte by byte, in both sector sizes and with the FAT running into DIFAT sectors; and damaged
// or hostile files, each of which must give its own fault and nothing worse.
#include "platform/compound/CompoundFile.h"

#include "PatternBytes.h"
#include "platform/compound/CompoundWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane::compound {
namespace {

// One stream of the sample file: its path, with '/' between storage names, and its length in
// bytes. patternBytes fills it from a seed that follows the stream's place in kStreams.
struct StreamCase {
    const char* path;
    std::size_t size;
};

// Streams under and over the mini stream's cut-off, an empty one and one in a storage.
const std::vector<StreamCase> kStreams = {
    {"\x02OlePres000", 5000}, {"Ole10Native", 300},  {"CONTENTS", 0},
    {"Storage/Stream", 4095}, {"Storage/Big", 4096}, {"Storage/Inner/Deep", 70},
};

// The class of a package object, as a document of that kind stores it.
const CompoundClassId kSampleClassId = {0x0C, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Both storages are added before any stream goes into them. The streams get seeds 1, 2, 3 and so
// on in kStreams order, and the reading tests repeat that order to predict each stream's bytes.
CompoundLayout sampleFile(int version) {
    CompoundWriter writer(version);
    writer.setClassId("", kSampleClassId);
    writer.addStorage("Storage");
    writer.addStorage("Storage/Inner");
    std::uint8_t seed = 1;
    for (const StreamCase& stream : kStreams)
        writer.addStream(stream.path, patternBytes(stream.size, seed++));
    return writer.write();
}

// Each round-trip test runs once for major version 3 and once for version 4, which in the compound
// file format mean 512-byte and 4096-byte sectors.
class CompoundFileRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(CompoundFileRoundTrip, ListsTheDirectoryAndReadsEveryStream) {
    const CompoundLayout layout = sampleFile(GetParam());
    const CompoundFile file(layout.bytes);
    EXPECT_EQ(file.majorVersion(), GetParam());
    EXPECT_EQ(file.rootClassId(), kSampleClassId);

    // entries() gives storages and streams but not the root, since the expected list has no empty
    // path. At the root the order is Storage (7 letters), CONTENTS (8), then the two 11-letter
    // names, where \x02 sorts before O. Inside Storage it is Big (3), Inner (5), Stream (6), with
    // Inner's contents right after Inner.
    std::vector<std::string> paths;
    for (const CompoundEntry& entry : file.entries()) paths.push_back(entry.path);
    // Each storage before its contents; one storage's entries in the format's name order
    // (shorter names first).
    EXPECT_EQ(paths, (std::vector<std::string>{"Storage", "Storage/Big", "Storage/Inner",
                                               "Storage/Inner/Deep", "Storage/Stream", "CONTENTS",
                                               "\x02OlePres000", "Ole10Native"}));

    const CompoundEntry* storage = file.find("Storage/Inner");
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->type, CompoundEntryType::Storage);
    EXPECT_EQ(storage->name, "Inner");
    EXPECT_EQ(storage->parentPath, "Storage");

    // Seeds restart at 1 so that each stream is compared with the pattern sampleFile wrote. 4095
    // bytes stay in the mini stream while 4096 go to regular sectors, and CONTENTS checks that an
    // empty stream reads back as zero bytes.
    std::uint8_t seed = 1;
    for (const StreamCase& stream : kStreams) {
        SCOPED_TRACE(stream.path);
        const CompoundEntry* entry = file.find(stream.path);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, CompoundEntryType::Stream);
        EXPECT_EQ(entry->size, stream.size);
        EXPECT_EQ(file.readStream(stream.path), patternBytes(stream.size, seed++));
    }
    // Names compare without regard to ASCII case.
    EXPECT_EQ(file.readStream("storage/inner/DEEP").size(), 70u);
}

INSTANTIATE_TEST_SUITE_P(BothSectorSizes, CompoundFileRoundTrip, ::testing::Values(3, 4));

TEST(CompoundFile, ReadsAFatThatRunsIntoDifatSectors) {
    // 109 FAT sectors of 128 entries each cover 13952 sectors of 512 bytes; this one needs more.
    CompoundWriter writer(3);
    // 7,300,000 bytes need about 14,258 sectors of 512 bytes, more than the 13,952 that the
    // header's FAT list can map. The assertion makes sure the writer did add DIFAT sectors before
    // reading.
    const std::vector<std::uint8_t> large = patternBytes(7'300'000, 9);
    writer.addStream("Large", large);
    writer.addStream("Small", patternBytes(100, 3));
    const CompoundLayout layout = writer.write();
    ASSERT_FALSE(layout.difatSectors.empty());

    const CompoundFile file(layout.bytes);
    EXPECT_EQ(file.readStream("Large"), large);
    EXPECT_EQ(file.readStream("Small"), patternBytes(100, 3));
}

TEST(CompoundFile, KeepsStreamsWithinItsLimit) {
    const CompoundLayout layout = sampleFile(3);
    // The second argument caps a stream's size on reading. Storage/Big, at exactly 4096 bytes,
    // passes, so the cap is inclusive, and the 5000-byte stream fails with both numbers in the
    // message.
    const CompoundFile file(layout.bytes, 4096);
    EXPECT_EQ(file.readStream("Storage/Big").size(), 4096u);
    try {
        file.readStream("\x02OlePres000");
        FAIL() << "no error";
    } catch (const CompoundFileError& error) {
        EXPECT_EQ(error.fault(), CompoundFault::StreamTooLarge);
        EXPECT_STREQ(error.what(),
                     "Compound file is not valid: the stream \"\x02OlePres000\" holds 5000 bytes, "
                     "more than 4096");
    }
}

TEST(CompoundFile, RefusesStoragesNestedBeyondItsBound) {
    // Each level's path repeats all above it: a directory a few hundred kilobytes long would
    // otherwise ask for gigabytes of path text.
    CompoundWriter writer(3);
    // Each name is 31 letters, the most a directory entry's name field holds, so the path grows by
    // 32 characters per level. Near level 1100 one path is about 35,000 characters, and all the
    // paths together come to over 19 million.
    std::string path = "Level";
    for (int level = 0; level < 1100; ++level) {
        writer.addStorage(path);
        path += "/" + std::string(31, static_cast<char>('A' + level % 26));
    }
    try {
        const CompoundFile file(writer.write().bytes);
        FAIL() << "opened";
    } catch (const CompoundFileError& error) {
        EXPECT_EQ(error.fault(), CompoundFault::DirectoryDamaged) << error.what();
    }
}

// One damaged-file case: the sample file version to start from, the change made to its bytes, and
// the fault expected from the constructor or from reading the named stream.
struct DamageCase {
    const char* name;
    int version;
    std::function<void(CompoundLayout&)> damage;
    const char* read;  // the stream read after opening; nullptr when opening must fail
    CompoundFault fault;
};

// A version 3 file whose header asks for more FAT sectors than its own 109 entries, with
// enough sectors for them, so that the reader goes on into DIFAT sectors.
CompoundLayout fileWithLongFatList() {
    // 160,000 bytes fill about 313 sectors of 512 bytes. A count of 300 FAT sectors, written at
    // header offset 44, is therefore not beyond the file, and the reader must go past the header's
    // 109 entries.
    CompoundWriter writer(3);
    writer.addStream("Big", patternBytes(160'000, 5));
    CompoundLayout layout = writer.write();
    layout.putU32(44, 300);
    return layout;
}

TEST(CompoundFile, DamagedFilesGiveTheirFault) {
    // Start sectors the writer recorded per path. at() throws std::out_of_range for an unknown
    // path, which the CompoundFileError handler below does not catch.
    const auto startOf = [](const CompoundLayout& layout, const char* path) {
        return layout.startSectors.at(path);
    };
    // Header offsets follow the compound file format: 26 major version, 28 byte order mark, 30 and
    // 32 sector and mini sector shifts, 44 FAT sector count, 76 the first FAT sector. In a
    // directory entry: 64 name length, 66 object type, 68 and 72 left and right siblings, 76
    // child, 116 start sector, 120 size.
    const std::vector<DamageCase> cases = {
        {"truncated header", 3, [](CompoundLayout& f) { f.bytes.resize(300); }, nullptr,
         CompoundFault::NotCompoundFile},
        {"v4 header sector cut short", 4, [](CompoundLayout& f) { f.bytes.resize(1000); }, nullptr,
         CompoundFault::NotCompoundFile},
        {"bad signature", 3, [](CompoundLayout& f) { f.bytes[3] ^= 0x40; }, nullptr,
         CompoundFault::NotCompoundFile},
        {"wrong byte order", 3, [](CompoundLayout& f) { f.putU16(28, 0xFEFF); }, nullptr,
         CompoundFault::NotCompoundFile},
        {"unknown version", 3, [](CompoundLayout& f) { f.putU16(26, 5); }, nullptr,
         CompoundFault::UnsupportedLayout},
        {"wrong sector shift", 3, [](CompoundLayout& f) { f.putU16(30, 12); }, nullptr,
         CompoundFault::UnsupportedLayout},
        {"wrong mini sector shift", 4, [](CompoundLayout& f) { f.putU16(32, 7); }, nullptr,
         CompoundFault::UnsupportedLayout},
        {"FAT sector beyond the file", 3, [](CompoundLayout& f) { f.putU32(76, 99999); }, nullptr,
         CompoundFault::SectorOutOfRange},
        {"more FAT sectors than the file", 3, [](CompoundLayout& f) { f.putU32(44, 99999); },
         nullptr, CompoundFault::SizeBeyondFile},
        {"file cut short", 3, [](CompoundLayout& f) { f.bytes.resize(f.bytes.size() - 512); },
         nullptr, CompoundFault::SectorOutOfRange},
        {"stream sector out of range", 3,
         [](CompoundLayout& f) {
             // Start sector 70000 lies far past the end of the sample file.
             f.putU32(f.entryOffset(f.entryIds.at("Storage/Big")) + 116, 70000);
         },
         "Storage/Big", CompoundFault::SectorOutOfRange},
        {"FAT loop", 3,
         [&](CompoundLayout& f) {
             // The 5000-byte stream takes 10 sectors of 512 bytes. The test takes first + 1 to be
             // its second sector, and pointing that sector's FAT entry back to the first closes a
             // loop.
             const std::uint32_t first = startOf(f, "\x02OlePres000");
             f.putU32(f.fatEntryOffset(first + 1), first);
         },
         "\x02OlePres000", CompoundFault::ChainLoop},
        {"FAT chain ending early", 4,
         [&](CompoundLayout& f) {
             // In version 4 the 5000-byte stream needs two 4096-byte sectors. Ending the chain
             // after the first leaves it one sector short of the size.
             f.putU32(f.fatEntryOffset(startOf(f, "\x02OlePres000")), kWriterEndOfChain);
         },
         "\x02OlePres000", CompoundFault::ChainTooShort},
        {"free sector in a chain", 3,
         [&](CompoundLayout& f) {
             // 0xFFFFFFFF is the format's free-sector mark; met inside a chain, it is expected to
             // count as out of range.
             f.putU32(f.fatEntryOffset(startOf(f, "\x02OlePres000")), 0xFFFFFFFF);
         },
         "\x02OlePres000", CompoundFault::SectorOutOfRange},
        {"mini FAT loop", 3,
         [&](CompoundLayout& f) {
             // Ole10Native's 300 bytes take 5 mini sectors of 64 bytes, and the third one's mini
             // FAT entry is sent back to the first.
             const std::uint32_t first = startOf(f, "Ole10Native");
             f.putU32(f.miniFatEntryOffset(first + 2), first);
         },
         "Ole10Native", CompoundFault::ChainLoop},
        {"mini sector beyond the mini stream", 3,
         [&](CompoundLayout& f) {
             // Mini sector 5000 would start 320,000 bytes into a mini stream that holds only about
             // 4,465 bytes of short streams.
             f.putU32(f.entryOffset(f.entryIds.at("Ole10Native")) + 116, 5000);
         },
         "Ole10Native", CompoundFault::SectorOutOfRange},
        {"directory loop", 3,
         [](CompoundLayout& f) {
             // The inner storage holds the storage that holds it.
             f.putU32(f.entryOffset(f.entryIds.at("Storage/Inner")) + 76, f.entryIds.at("Storage"));
         },
         nullptr, CompoundFault::DirectoryLoop},
        {"directory sibling loop", 4,
         [](CompoundLayout& f) {
             // Making Deep its own left sibling loops within one storage's tree instead of through
             // a child link.
             const std::uint32_t id = f.entryIds.at("Storage/Inner/Deep");
             f.putU32(f.entryOffset(id) + 68, id);
         },
         nullptr, CompoundFault::DirectoryLoop},
        {"directory link beyond the directory", 3,
         [](CompoundLayout& f) { f.putU32(f.entryOffset(f.entryIds.at("CONTENTS")) + 72, 4000); },
         nullptr, CompoundFault::DirectoryDamaged},
        {"unused entry in the tree", 3,
         [](CompoundLayout& f) { f.bytes[f.entryOffset(f.entryIds.at("CONTENTS")) + 66] = 0; },
         nullptr, CompoundFault::DirectoryDamaged},
        {"name longer than its field", 3,
         [](CompoundLayout& f) { f.putU16(f.entryOffset(f.entryIds.at("CONTENTS")) + 64, 66); },
         nullptr, CompoundFault::DirectoryDamaged},
        {"root entry missing", 3, [](CompoundLayout& f) { f.bytes[f.entryOffset(0) + 66] = 1; },
         nullptr, CompoundFault::DirectoryDamaged},
        {"stream over the limit", 4,
         [](CompoundLayout& f) {
             // 0x7FFFFFFFFFF is about 8.8 trillion bytes, written as a 64-bit size. The expected
             // StreamTooLarge shows that the limit is checked before the size is compared with the
             // file.
             f.putU64(f.entryOffset(f.entryIds.at("Storage/Big")) + 120, 0x7FFFFFFFFFFull);
         },
         "Storage/Big", CompoundFault::StreamTooLarge},
        {"stream larger than the file", 3,
         [](CompoundLayout& f) {
             // 60,000,000 bytes is far more than the whole sample file, so no chain in it can be
             // that long.
             f.putU32(f.entryOffset(f.entryIds.at("Storage/Big")) + 120, 60'000'000);
         },
         "Storage/Big", CompoundFault::SizeBeyondFile},
        {"mini stream beyond the file", 3,
         [](CompoundLayout& f) { f.putU32(f.entryOffset(0) + 116, 80000); }, "Ole10Native",
         CompoundFault::SectorOutOfRange},
        {"missing stream", 3, [](CompoundLayout&) {}, "Nothing", CompoundFault::NoSuchStream},
        {"storage read as a stream", 3, [](CompoundLayout&) {}, "Storage",
         CompoundFault::NoSuchStream},
    };
    // Each case damages a fresh sample file. Either failure point is accepted if its fault
    // matches, and an exception of another type escapes and fails the test.
    for (const DamageCase& test : cases) {
        SCOPED_TRACE(test.name);
        CompoundLayout layout = sampleFile(test.version);
        test.damage(layout);
        try {
            const CompoundFile file(layout.bytes);
            if (test.read == nullptr) {
                ADD_FAILURE() << "opened";
                continue;
            }
            file.readStream(test.read);
            ADD_FAILURE() << "read";
        } catch (const CompoundFileError& error) {
            EXPECT_EQ(error.fault(), test.fault) << error.what();
        }
    }
}

TEST(CompoundFile, DifatFaultsGiveTheirFault) {
    // Each case puts a different first DIFAT sector into fileWithLongFatList's header, and each
    // one must stop the constructor.
    const std::vector<std::pair<std::uint32_t, CompoundFault>> cases = {
        {0, CompoundFault::ChainLoop},  // sector 0 links back to itself
        {99999, CompoundFault::SectorOutOfRange},
        {kWriterEndOfChain, CompoundFault::ChainTooShort},
    };
    for (const auto& [firstDifat, fault] : cases) {
        SCOPED_TRACE(firstDifat);
        CompoundLayout layout = fileWithLongFatList();
        layout.putU32(68, firstDifat);
        // Offset 68 is the header's first DIFAT sector field. The last four bytes of sector 0 hold
        // a 512-byte DIFAT sector's link to the next one, so 0 there makes sector 0 point to
        // itself. With end of chain, the 300 FAT sectors cannot all be found.
        layout.putU32(layout.sectorOffset(0) + 508, 0);
        try {
            const CompoundFile file(layout.bytes);
            ADD_FAILURE() << "opened";
        } catch (const CompoundFileError& error) {
            EXPECT_EQ(error.fault(), fault) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvane::compound
