// ScriptCheck.cpp: CheckScript, on the interpreter's compiler (ScriptCompiler.cpp).
#include "engine/expr/ScriptCheck.h"

#include "engine/expr/ScriptCompiler_p.h"

namespace orvane {

// An empty Message still gives "Line L/C: " with nothing after the colon.
std::string ScriptError::Text() const {
    return script_detail::errorLineText({Line, Column, Message});
}

// The compiled lines are discarded, and only the compiler's first error, already mapped to the
// line and column as written, is kept.
std::optional<ScriptError> CheckScript(const std::vector<std::string>& lines) {
    const script_detail::CompileResult result = script_detail::compileScript(lines);
    if (!result.error) return std::nullopt;
    return ScriptError{result.error->line, result.error->column, result.error->message};
}

}  // namespace orvane
