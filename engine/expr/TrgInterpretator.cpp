// TrgInterpretator.cpp: the script interpreter's executor (DoScript), the expression scan of
// compiled lines (SplitExpressions) and the base behaviour of the virtual operations. The
// compiler itself is ScriptCompiler.cpp.
#include "engine/expr/TrgInterpretator.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/ScriptCompiler_p.h"
#include "engine/expr/ValueComparison.h"
#include "platform/text/Ascii.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace orvane {

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The target of jump line `index`, checked to lie within the program (`lineCount` meaning its
// end).
std::size_t jumpTarget(const std::string& line, std::size_t index, std::size_t lineCount) {
    // A remainder of digits only is a GOTO label that was never resolved to a line, so reaching it
    // reports the label.
    if (line.front() == script::kJump && allDigits(std::string_view(line).substr(1))) {
        const std::string label = line.substr(1);
        throw EParserError("Undefined label \"" + label + "\" (GOTO " + label + ")");
    }
    // Fewer than three characters leave no room for the two target bytes.
    if (line.size() < 3) {
        throw EParserError("Script line " + std::to_string(index) +
                           " is damaged: its jump has no target");
    }
    // Low byte first: bytes 5 and 1 give 5 + 256 * 1 = 261.
    const std::size_t target = static_cast<unsigned char>(line[1]) +
                               256 * static_cast<std::size_t>(static_cast<unsigned char>(line[2]));
    // A target equal to lineCount is allowed; it ends DoScript's loop just as running off the last
    // line does.
    if (target > lineCount) {
        throw EParserError("Script line " + std::to_string(index) + " jumps to line " +
                           std::to_string(target) + ", outside the script");
    }
    return target;
}

}  // namespace

// The callbacks capture this, so names and calls the evaluator meets reach this object's virtual
// overrides; a copy would still call back into the original.
TrgInterpretator::TrgInterpretator() {
    parser_.OnValue = [this](const std::string& name, Value& value) { GetValue(name, value); };
    parser_.OnFunction = [this](const std::string& name, const Value& p1, const Value& p2,
                                const Value& p3, Value& val) { DoFunction(name, p1, p2, p3, val); };
}

TrgInterpretator::~TrgInterpretator() = default;

// These empty bodies leave the evaluator's slot untouched, so under the base class an unresolved
// name keeps whatever the operand slot held.
void TrgInterpretator::GetValue(const std::string&, Value&) {}

void TrgInterpretator::SetValue(const std::string&, const Value&) {}

void TrgInterpretator::DoFunction(const std::string&, const Value&, const Value&, const Value&,
                                  Value&) {}

bool TrgInterpretator::StopRequested() { return false; }

bool TrgInterpretator::PrepareScript(const std::vector<std::string>& source,
                                     std::vector<std::string>& compiled,
                                     std::vector<std::string>& errors) {
    // The source is read whole before the output is touched: both may be one list.
    script_detail::CompileResult result = script_detail::compileScript(source);
    compiled = std::move(result.lines);
    errors.clear();
    if (!result.error) return true;
    if (!result.error->message.empty())
        errors.push_back(script_detail::errorLineText(*result.error));
    return false;
}

bool TrgInterpretator::PrepareScriptForSplitting(const std::vector<std::string>& source,
                                                 std::vector<std::string>& compiled) const {
    // AsWritten keeps expressions in source form rather than postfix, which is what the splitter's
    // reading of identifiers and parentheses expects; no error text is collected.
    script_detail::CompileResult result =
        script_detail::compileScript(source, script_detail::ExpressionForm::AsWritten);
    compiled = std::move(result.lines);
    return !result.error;
}

void TrgInterpretator::DoScript(const std::vector<std::string>& compiled) {
    std::size_t index = 0;
    while (index < compiled.size()) {
        if (StopRequested()) return;
        const std::string& line = compiled[index];
        // Empty lines are skipped rather than read as assignments.
        if (line.empty()) {
            ++index;
            continue;
        }
        const std::string_view rest = std::string_view(line).substr(1);
        switch (line.front()) {
        case script::kConditionalJump: {
            const std::size_t target = jumpTarget(line, index, compiled.size());
            // The expression starts after the opcode and the two target bytes.
            const Value condition = parser_.CalcPostfix(std::string_view(line).substr(3));
            // A condition equal to 0 takes the jump and any other value falls through; equality is
            // the evaluator's comparison with Byte 0, so non-numeric values follow its rules.
            const bool isZero = valueRelationHolds(condition, ValueRelation::Equal, Value::byte(0));
            index = isZero ? target : index + 1;
            break;
        }
        case script::kJump: index = jumpTarget(line, index, compiled.size()); break;
        case script::kCall:
            // Checked on the compiled text with ASCII case ignored, so exit(0) also ends the
            // script, before anything is evaluated.
            if (text::equalsIgnoringAsciiCase(rest, "EXIT(0)")) return;
            parser_.CalcPostfix(rest);
            ++index;
            break;
        default: {
            // The name runs to the first blank; a line without one assigns the empty expression,
            // which evaluates to Byte 0.
            const std::size_t blank = line.find(' ');
            const std::string name = line.substr(0, blank);
            const std::string_view expression = blank == std::string::npos
                                                    ? std::string_view()
                                                    : std::string_view(line).substr(blank + 1);
            SetValue(name, parser_.CalcPostfix(expression));
            ++index;
            break;
        }
        }
    }
}

void TrgInterpretator::SplitExpressions(const std::vector<std::string>& compiled,
                                        const std::vector<std::string>& functionNames,
                                        TrgVariableExpressions variables,
                                        std::vector<std::string>& output) const {
    // A fresh splitter is built for each call and appends to output without clearing it.
    TrgFunctionSplitter splitter(functionNames, std::move(variables), output);
    for (const std::string& line : compiled) {
        if (line.empty()) continue;
        const std::string_view text(line);
        if (line.front() == script::kConditionalJump) {
            // A conditional line of three characters or fewer carries no expression.
            splitter.Split(text.size() > 3 ? text.substr(3) : std::string_view());
        } else if (line.front() == script::kCall) {
            splitter.Split(text.substr(1));
        } else {
            // Jump lines also land here: any text after a blank in them is split as an
            // assignment's would be.
            const std::size_t blank = text.find(' ');
            splitter.Split(blank == std::string_view::npos ? std::string_view()
                                                           : text.substr(blank + 1));
        }
    }
}

}  // namespace orvane
