// Regression tests from fuzzing the evaluator: every input in tests/fixtures/evaluator/ once
// crashed or hung the evaluator, and must now give a value or one of the engine's errors
// promptly. Names and calls are answered as the fuzzer answers them.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvane {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EvaluatorFixturesTest, EveryFuzzerFindingEvaluatesPromptly) {
    TrgParser parser;
    parser.OnValue = [](const std::string& name, Value& value) { value = Value::string(name); };
    parser.OnFunction = [](const std::string&, const Value& p1, const Value&, const Value&,
                           Value& val) { val = p1; };
    const std::filesystem::path directory =
        std::filesystem::path(ORVANE_FIXTURES_DIR) / "evaluator";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::string text = readFile(entry.path());
        const auto start = std::chrono::steady_clock::now();
        try {
            parser.Calc(text);
        } catch (const EngineError&) {
            // Text that is no expression: a defined outcome.
        }
        // Each once took minutes; a generous bound for a loaded, sanitized build.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orvane
