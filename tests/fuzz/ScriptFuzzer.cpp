// ScriptFuzzer.cpp: a libFuzzer target that compiles arbitrary text as a script
// (TrgInterpretator::PrepareScript) and runs what compiled (DoScript) for a bounded number of
// lines, with callbacks that answer every name and every call.
//
// Scripts come from report files users are sent, so no text may crash the compiler or the
// executor, overflow the stack, jump outside the program or make either allocate without
// bound: compiling gives lines and at most one error line, running ends or raises one of the
// engine's errors (EngineError). Names resolve to variables the script set (else to a value
// made from the name), EVAL(x) evaluates x again on the interpreter's evaluator, and other
// calls give their joined argument texts, so nesting through callbacks is exercised too.
// Values longer than 64 KiB are refused, so that a loop doubling a text cannot exhaust memory
// within its step bound.
//
// Build and run: see tests/fuzz/CMakeLists.txt. Not a unit test: the inputs it finds that fail
// are kept in tests/fixtures/script/ and replayed by the interpreter's tests.
#include "engine/expr/EngineErrors.h"
#include "tests/support/TextLines.h"
#include "engine/expr/TrgInterpretator.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using orvane::testing::splitAtLineFeeds;

namespace {

using orvane::Value;

constexpr int kMaxLinesRun = 2000;
constexpr std::size_t kMaxTextLength = 64 * 1024;

void checkSize(const Value& value) {
    if (value.isString() && value.asString().size() > kMaxTextLength)
        throw orvane::EngineError("value too long for the fuzzer");
}

class FuzzInterpreter : public orvane::TrgInterpretator {
public:
    void GetValue(const std::string& name, Value& value) override {
        if (const Value* found = variables_.Find(name)) {
            value = *found;
        } else if (name.size() % 2 == 0) {
            value = Value::integer(static_cast<std::int32_t>(name.size()));
        } else {
            value = Value::string(name);
        }
    }
    void SetValue(const std::string& name, const Value& value) override {
        checkSize(value);
        variables_.SetVariable(name, value);
    }
    void DoFunction(const std::string& name, const Value& p1, const Value& p2, const Value& p3,
                    Value& val) override {
        if (name == "EVAL") {
            val = Parser().Calc(p1.asString());
        } else {
            val = Value::string(p1.asString() + p2.asString() + p3.asString());
        }
        checkSize(val);
    }

    void run(const std::vector<std::string>& source) {
        variables_.Clear();
        linesLeft_ = kMaxLinesRun;
        std::vector<std::string> compiled;
        std::vector<std::string> errors;
        PrepareScript(source, compiled, errors);
        DoScript(compiled);
    }

protected:
    bool StopRequested() override { return --linesLeft_ < 0; }

private:
    orvane::TrgVariables variables_;
    int linesLeft_ = 0;
};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInterpreter interpreter;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        interpreter.run(splitAtLineFeeds(text));
    } catch (const orvane::EngineError&) {
        // A script that fails while running: a defined outcome.
    }
    return 0;
}
