// CompoundFileError.h: the exception the compound file reader throws when a file cannot be
// read, with the kind of fault so that callers and tests can tell them apart.
//
// what() is "Compound file is not valid: " followed by what exactly was wrong ("the sector
// chain from sector 7 loops"); reason() is the part after the colon.
#pragma once

#include <stdexcept>
#include <string>

namespace orvane::compound {

enum class CompoundFault {
    NotCompoundFile,    // too short for a header, wrong signature or byte order
    UnsupportedLayout,  // unknown version, sector shift, mini sector shift or cut-off
    SectorOutOfRange,   // a sector number that lies beyond the file or is not a sector at all
    ChainLoop,          // a sector chain (FAT, mini FAT or DIFAT) that comes back on itself
    ChainTooShort,      // a chain that ends before the data its owner declares
    SizeBeyondFile,     // a declared size larger than the file can hold
    DirectoryDamaged,   // a directory entry that cannot be read (bad type, name, entry number)
    DirectoryLoop,      // an entry reached twice while walking the directory
    StreamTooLarge,     // a stream larger than the reader's limit
    NoSuchStream,       // the path names nothing, or a storage
};

class CompoundFileError : public std::runtime_error {
public:
    CompoundFileError(CompoundFault fault, std::string reason);

    CompoundFault fault() const noexcept { return fault_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    CompoundFault fault_;
    std::string reason_;
};

}  // namespace orvane::compound
