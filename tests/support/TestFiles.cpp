// TestFiles.cpp: whole-file reads, sorted folder listings and the fixture replay loop.
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvane::testing {

std::string readFile(const std::filesystem::path& path) {
    // Binary mode, so the string holds the file's bytes with no newline translation; an empty file
    // gives an empty string.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

std::vector<std::string> directoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // directory_iterator yields entries in no set order, so sorting gives the replay a fixed order
    // and lets tests compare two listings; it does not descend into subfolders and throws when the
    // folder cannot be listed.
    std::sort(names.begin(), names.end());
    return names;
}

void replayFixtureFiles(std::string_view folder, std::chrono::seconds timeLimit,
                        const std::function<void(const std::string& bytes)>& replay) {
    const std::filesystem::path directory = std::filesystem::path(ORVANE_FIXTURES_DIR) / folder;
    const std::vector<std::string> names = directoryEntries(directory);
    // EXPECT rather than ASSERT: an empty folder is reported and the loop then simply runs zero
    // times.
    EXPECT_FALSE(names.empty()) << "no fixture files in " << directory;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(directory / name);
        const auto start = std::chrono::steady_clock::now();
        // Exceptions become failures so the remaining files still replay; readFile's throw above
        // is outside this try and ends the test.
        try {
            replay(bytes);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the replay threw: " << error.what();
        }
        // The time is checked after the replay returns, even when it threw; a slow replay is
        // reported, never stopped.
        EXPECT_LT(std::chrono::steady_clock::now() - start, timeLimit)
            << "the replay took longer than " << timeLimit.count() << " s";
    }
}

}  // namespace orvane::testing
