// CompoundFileSeeds.cpp: writes a small starting corpus for the compound file fuzzer: files of
// both sector sizes with regular and mini streams and a nested storage, made by the engine's
// writer, so that mutation starts from valid files; and an embedded document whose
// presentation is a small bitmap, for the embedded document fuzzer.
//
//     compound_file_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"
#include "platform/compound/CompoundWriter.h"
#include "platform/compound/PatternBytes.h"

#include <string>
#include <vector>

namespace {

std::string sample(int version) {
    using namespace orvane::compound;
    CompoundWriter writer(version);
    writer.addStream("\x02OlePres000", patternBytes(4200, 1));
    writer.addStream("Ole10Native", patternBytes(300, 2));
    writer.addStream("CONTENTS", {});
    writer.addStorage("Storage");
    writer.addStream("Storage/Stream", patternBytes(90, 3));
    const std::vector<std::uint8_t> bytes = writer.write().bytes;
    return std::string(bytes.begin(), bytes.end());
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A document drawn as a 2 × 2 pixel, 24-bit bitmap.
std::string document() {
    std::vector<std::uint8_t> dib;
    for (const std::uint32_t word : {40u, 2u, 2u}) put32(dib, word);
    dib.insert(dib.end(), {1, 0, 24, 0});  // planes, bits per pixel
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    for (int row = 0; row < 2; ++row) dib.insert(dib.end(), {0, 0, 255, 255, 0, 0, 0, 0});
    std::vector<std::uint8_t> stream;
    for (const std::uint32_t word : {0xFFFFFFFFu, 8u, 4u, 1u, 0xFFFFFFFFu, 2u, 0u, 53u, 53u})
        put32(stream, word);
    put32(stream, static_cast<std::uint32_t>(dib.size()));
    stream.insert(stream.end(), dib.begin(), dib.end());
    orvane::compound::CompoundWriter writer;
    writer.addStream("\x02OlePres000", stream);
    const std::vector<std::uint8_t> bytes = writer.write().bytes;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
    return orvane::fuzz::writeSeedCorpus("compound_file_seeds", argc, argv,
                                         {sample(3), sample(4), document()});
}
