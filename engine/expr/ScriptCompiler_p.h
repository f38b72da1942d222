// ScriptCompiler_p.h: the script compiler behind TrgInterpretator::PrepareScript and
// CheckScript. Internal to engine/expr.
//
// compileScript turns source lines into compiled lines (the form TrgInterpretator.h describes)
// and reports the first error with its line, column and message. It checks the statement and
// expression grammar on the joined source text, removes comments as it meets them, fills the
// jump targets, resolves GOTO labels and finally converts every expression to the evaluator's
// postfix form.
//
// Limits (hostile input must neither overflow the stack nor run away): 32000 characters of
// source, 101 labels, 65535 compiled lines, 200 levels of nested statements and expressions.
// Each is refused like a syntax error, with a message saying which limit was reached.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane::script_detail {

// Characters the source may hold, line ends (one each) included.
inline constexpr std::size_t kMaxSourceCharacters = 32000;
// Entries of the labels table.
inline constexpr std::size_t kMaxLabels = 101;
// Compiled lines: a jump target is two bytes, and a target may name the end of the program.
inline constexpr std::size_t kMaxCompiledLines = 65535;
// Statements and expressions nested in one another.
inline constexpr int kMaxNestingDepth = 200;

// The first error of a compilation. `line` and `column` count from 1 in the source as
// written (comments included). `message` is empty when the text at that place is no
// expression at all: the compiler stops there without a message of its own.
struct CompileError {
    int line = 1;
    int column = 1;
    std::string message;
};

struct CompileResult {
    std::vector<std::string> lines;     // what was compiled (up to the error, if any)
    std::optional<CompileError> error;  // the first error; none when the script compiled
};

// How the compiled lines carry their expressions: in the evaluator's postfix form (to be
// run), or as written (for the aggregate scan, which reads expression text).
enum class ExpressionForm { Postfix, AsWritten };

CompileResult compileScript(const std::vector<std::string>& source,
                            ExpressionForm form = ExpressionForm::Postfix);

// "Line L/C: message".
std::string errorLineText(const CompileError& error);

}  // namespace orvane::script_detail
