// EvaluatorFuzzer.cpp: a libFuzzer target that feeds arbitrary text to the expression evaluator
// (TrgParser::Calc) with callbacks that answer every name and every call.
//
// Expressions come from report files users are sent, so no text may crash the evaluator, hang
// it, overflow its stack or make it allocate without bound: it gives a value or one of the
// engine's errors (EngineError). The callbacks are harmless but re-enter the evaluator the way
// the report's do: a name that begins with "CALC" is the value of the expression after those
// four letters, and EVAL(x) is the value of x, so nesting through callbacks is exercised too.
//
// Build and run: see tests/fuzz/CMakeLists.txt. Not a unit test: the inputs it finds that fail
// are kept in tests/fixtures/evaluator/ and replayed by the evaluator's tests.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using orvane::Value;

orvane::TrgParser& evaluator() {
    static orvane::TrgParser parser = [] {
        orvane::TrgParser made;
        made.OnValue = [](const std::string& name, Value& value) {
            if (name.size() > 4 && name.compare(0, 4, "CALC") == 0) {
                value = evaluator().Calc(std::string_view(name).substr(4));
            } else if (name.size() % 2 == 0) {
                value = Value::integer(static_cast<std::int32_t>(name.size()));
            } else {
                value = Value::string(name);
            }
        };
        made.OnFunction = [](const std::string& name, const Value& p1, const Value& p2,
                             const Value& p3, Value& val) {
            if (name == "EVAL") {
                val = evaluator().Calc(p1.asString());
            } else {
                val = Value::string(p1.asString() + p2.asString() + p3.asString());
            }
        };
        return made;
    }();
    return parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        evaluator().Calc(text);
    } catch (const orvane::EngineError&) {
        // Text that is no expression, or a value rule that refuses: a defined outcome.
    }
    return 0;
}
