// ScriptFuzzInterpreter.h: the interpreter the script fuzzer runs, shared with the
// interpreter's tests that replay the fuzzer's findings, so that a finding is replayed exactly
// as it was found. Header-only, so the fuzz target needs no test support library.
//
// Names resolve to variables the script set (else to a value made from the name), EVAL(x)
// evaluates x again on the interpreter's evaluator, and other calls give their joined argument
// texts, so nesting through callbacks is exercised too. A run stops after a bounded number of
// lines, and values longer than 64 KiB are refused, so that a loop doubling a text cannot
// exhaust memory within that bound.
#pragma once

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgInterpretator.h"
#include "engine/expr/TrgVariables.h"
#include "engine/expr/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::fuzz {

inline constexpr int kMaxLinesRun = 2000;
inline constexpr std::size_t kMaxTextLength = 64 * 1024;

inline void checkSize(const Value& value) {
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

}  // namespace orvane::fuzz
