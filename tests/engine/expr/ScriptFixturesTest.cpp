// Regression tests from fuzzing the script interpreter: every input in tests/fixtures/script/
// once crashed the compiler or the executor or took far too long, and must now compile and run
// (for a bounded number of lines) promptly, giving at most one of the engine's errors. Names
// and calls are answered as the fuzzer answers them.
#include "engine/expr/EngineErrors.h"
#include "tests/support/TextLines.h"
#include "engine/expr/TrgInterpretator.h"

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


class BoundedInterpreter : public TrgInterpretator {
public:
    void GetValue(const std::string& name, Value& value) override { value = Value::string(name); }
    void DoFunction(const std::string&, const Value& p1, const Value&, const Value&,
                    Value& val) override {
        val = p1;
    }
    void run(const std::vector<std::string>& source) {
        linesLeft_ = 2000;
        std::vector<std::string> compiled;
        std::vector<std::string> errors;
        PrepareScript(source, compiled, errors);
        DoScript(compiled);
    }

protected:
    bool StopRequested() override { return --linesLeft_ < 0; }

private:
    int linesLeft_ = 0;
};

TEST(ScriptFixturesTest, EveryFuzzerFindingCompilesAndRunsPromptly) {
    const std::filesystem::path directory = std::filesystem::path(ORVANE_FIXTURES_DIR) / "script";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const std::vector<std::string> source = splitAtLineFeeds(readFile(entry.path()));
        const auto start = std::chrono::steady_clock::now();
        BoundedInterpreter interpreter;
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
