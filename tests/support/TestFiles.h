// TestFiles.h: files as tests read them: the whole of a file's bytes, the sorted entries of a
// folder, and the replay of every file of a folder of tests/fixtures (fuzzer findings, kept so
// that each stays fixed).
//
// Not here: temporary directories (TemporaryDirectory.h), a text as script lines
// (TextLines.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// The whole file, byte for byte; throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The names of the entries of `directory`, sorted.
std::vector<std::string> directoryEntries(const std::filesystem::path& directory);

// Runs `replay` on the bytes of each file of tests/fixtures/<folder>, in the order of their
// names. Every failure a replay reports, an exception it lets out and a replay that takes
// `timeLimit` or longer is reported with the file's name; a folder without files fails too.
void replayFixtureFiles(std::string_view folder, std::chrono::seconds timeLimit,
                        const std::function<void(const std::string& bytes)>& replay);

}  // namespace orvane::testing
