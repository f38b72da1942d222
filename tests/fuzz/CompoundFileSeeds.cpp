// CompoundFileSeeds.cpp: writes a small starting corpus for the compound file fuzzer: files of
// both sector sizes with regular and mini streams and a nested storage, made by the tests' own
// writer, so that mutation starts from valid files.
//
//     compound_file_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"
#include "platform/compound/CompoundWriter.h"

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

}  // namespace

int main(int argc, char** argv) {
    return orvane::fuzz::writeSeedCorpus("compound_file_seeds", argc, argv, {sample(3), sample(4)});
}
