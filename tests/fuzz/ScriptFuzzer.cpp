// ScriptFuzzer.cpp: a libFuzzer target that compiles arbitrary text as a script
// (TrgInterpretator::PrepareScript) and runs what compiled (DoScript) for a bounded number of
// lines, with callbacks that answer every name and every call (ScriptFuzzInterpreter.h).
//
// Scripts come from report files users are sent, so no text may crash the compiler or the
// executor, overflow the stack, jump outside the program or make either allocate without
// bound: compiling gives lines and at most one error line, running ends or raises one of the
// engine's errors (EngineError).
//
// Build and run: see tests/fuzz/CMakeLists.txt. Not a unit test: the inputs it finds that fail
// are kept in tests/fixtures/script/ and replayed by the interpreter's tests.
#include "tests/fuzz/ScriptFuzzInterpreter.h"
#include "tests/support/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orvane::fuzz::FuzzInterpreter interpreter;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        interpreter.run(orvane::testing::splitAtLineFeeds(text));
    } catch (const orvane::EngineError&) {
        // A script that fails while running: a defined outcome.
    }
    return 0;
}
