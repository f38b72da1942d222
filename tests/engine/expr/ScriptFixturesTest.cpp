// Regression tests from fuzzing the script interpreter: every input in tests/fixtures/script/
// once crashed the compiler or the executor or took far too long, and must now compile and run
// (for a bounded number of lines) promptly, giving at most one of the engine's errors. They
// run on the fuzzer's own interpreter, so names and calls are answered as when they were found.
#include "engine/expr/EngineErrors.h"
#include "tests/fuzz/ScriptFuzzInterpreter.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using orvane::testing::splitAtLineFeeds;

namespace orvane {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}


TEST(ScriptFixturesTest, EveryFuzzerFindingCompilesAndRunsPromptly) {
    const std::filesystem::path directory = std::filesystem::path(ORVANE_FIXTURES_DIR) / "script";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::vector<std::string> source = splitAtLineFeeds(readFile(entry.path()));
        const auto start = std::chrono::steady_clock::now();
        fuzz::FuzzInterpreter interpreter;
        try {
            interpreter.run(source);
        } catch (const EngineError&) {
            // A script that fails while running: a defined outcome.
        }
        // Each once took far longer; a generous bound for a loaded, sanitized build.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orvane
