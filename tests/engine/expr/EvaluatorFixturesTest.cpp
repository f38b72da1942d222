// Regression tests from fuzzing the evaluator: every input in tests/fixtures/evaluator/ once
// crashed or hung the evaluator, and must now give a value or one of the engine's errors
// promptly. Names and calls are answered as the fuzzer answers them.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace orvane {
namespace {

TEST(EvaluatorFixturesTest, EveryFuzzerFindingEvaluatesPromptly) {
    TrgParser parser;
    parser.OnValue = [](const std::string& name, Value& value) { value = Value::string(name); };
    parser.OnFunction = [](const std::string&, const Value& p1, const Value&, const Value&,
                           Value& val) { val = p1; };
    // Each once took minutes; a generous bound for a loaded, sanitized build.
    const auto timeLimit = std::chrono::seconds(20);
    testing::replayFixtureFiles("evaluator", timeLimit, [&parser](const std::string& text) {
        try {
            parser.Calc(text);
        } catch (const EngineError&) {
            // Text that is no expression: a defined outcome.
        }
    });
}

}  // namespace
}  // namespace orvane
