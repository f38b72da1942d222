// Regression tests from fuzzing the script interpreter: every input in tests/fixtures/script/
// once crashed the compiler or the executor or took far too long, and must now compile and run
// (for a bounded number of lines) promptly, giving at most one of the engine's errors. They
// run on the fuzzer's own interpreter, so names and calls are answered as when they were found.
#include "engine/expr/EngineErrors.h"
#include "tests/fuzz/ScriptFuzzInterpreter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using orvane::testing::replayFixtureFiles;
using orvane::testing::splitAtLineFeeds;

namespace orvane {
namespace {

TEST(ScriptFixturesTest, EveryFuzzerFindingCompilesAndRunsPromptly) {
    // Each once took far longer; a generous bound for a loaded, sanitized build.
    replayFixtureFiles("script", std::chrono::seconds(10), [](const std::string& bytes) {
        fuzz::FuzzInterpreter interpreter;
        try {
            interpreter.run(splitAtLineFeeds(bytes));
        } catch (const EngineError&) {
            // A script that fails while running: a defined outcome.
        }
    });
}

}  // namespace
}  // namespace orvane
