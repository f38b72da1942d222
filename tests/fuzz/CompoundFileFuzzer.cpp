// CompoundFileFuzzer.cpp: a libFuzzer target that feeds arbitrary bytes to the compound file
// reader (CompoundFile), lists its directory and reads every stream in it.
//
// Embedded documents come inside report files from anywhere, so no input may crash the reader,
// hang it or make it allocate without bound: it raises CompoundFileError.
//
// Build and run: see tests/fuzz/CMakeLists.txt.
#include "platform/compound/CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane::compound;
    try {
        const CompoundFile file(std::span(data, size));
        for (const CompoundEntry& entry : file.entries()) {
            if (entry.type != CompoundEntryType::Stream) continue;
            try {
                (void)file.readStream(entry.path);
            } catch (const CompoundFileError&) {
                // A damaged stream: the others may still be read.
            }
        }
    } catch (const CompoundFileError&) {}
    return 0;
}
