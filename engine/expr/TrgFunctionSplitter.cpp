// TrgFunctionSplitter.cpp: finding matched function calls in expression texts.
#include "engine/expr/TrgFunctionSplitter.h"

#include "engine/expr/TrgInterpretator.h"
#include "engine/expr/TrgParser.h"
#include "platform/text/Ascii.h"
#include "platform/text/CaseMapping.h"

#include <utility>

namespace orvane {

namespace {

// Only expanding a dictionary variable raises the depth; arguments and bracket groups are split at
// the depth they came from, so a variable that names itself is followed for depths 0 to 64 and
// then dropped.
constexpr int kMaxVariableDepth = 64;

bool isSteppedOver(char c) {
    switch (c) {
    case ' ':
    case '\r':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>': return true;
    default: return false;
    }
}

}  // namespace

// splitTo_ is a reference, so the vector passed in must outlive the splitter; gathered calls are
// appended to it and nothing is cleared.
TrgFunctionSplitter::TrgFunctionSplitter(std::vector<std::string> matchFuncs,
                                         TrgVariableExpressions variables,
                                         std::vector<std::string>& splitTo)
    : matchFuncs_(std::move(matchFuncs)), variables_(std::move(variables)), splitTo_(splitTo) {}

void TrgFunctionSplitter::Split(std::string_view text) { split(text, 0); }

bool TrgFunctionSplitter::isMatched(std::string_view name) const {
    for (const std::string& match : matchFuncs_)
        if (text::equalsIgnoreCase(match, name)) return true;
    return false;
}

std::optional<std::string> TrgFunctionSplitter::variableExpression(const std::string& name) const {
    // An empty name, as from "[]", never reaches the lookup.
    if (!variables_ || name.empty()) return std::nullopt;
    return variables_(name);
}

void TrgFunctionSplitter::split(std::string_view original, int depth) {
    if (depth > kMaxVariableDepth) return;
    const std::string_view text = text::trimBlanksAndControls(original);
    if (text.empty() || text.front() == '\'') return;
    // Chosen once from the first character, so a text that opens with a bracket group is never
    // read for identifiers.
    const bool bracketsOnly = text.front() == '[';
    std::size_t i = 1;  // one-based, as the lexical helpers count
    while (i <= text.size()) {
        const std::size_t before = i;
        if (bracketsOnly) {
            std::size_t closing = i;
            std::string inner = TrgParser::GetBracketed(text, i, closing);
            // A group naming a variable is replaced by its expression one level deeper; any other
            // group is split as plain text, so "[SUM(x)]" still yields "SUM(x)".
            if (std::optional<std::string> expression = variableExpression(inner))
                split(*expression, depth + 1);
            else split(inner, depth);
            i = closing + 1;
            continue;
        }
        std::size_t end = i;
        const std::string identifier = TrgParser::GetIdentifier(text, end);
        // end is one-based, so text[end - 1] is the character just after the identifier; a "("
        // there makes it a call.
        if (end <= text.size() && text[end - 1] == '(') {
            std::size_t callEnd = end;
            const std::array<std::string, 3> arguments = TrgParser::GetParameters(text, callEnd);
            // Calls inside the arguments are appended before the enclosing call, last argument
            // first.
            split(arguments[2], depth);
            split(arguments[1], depth);
            split(arguments[0], depth);
            if (isMatched(identifier)) {
                // Skips blanks and control characters before the name so the stored text starts at
                // it; with callEnd just past the ")", "SUM(x)" at start 1 gives callEnd 7 and
                // substr(0, 6).
                std::size_t start = before;
                while (start < end && text::isBlankOrControl(text[start - 1])) ++start;
                splitTo_.emplace_back(text.substr(start - 1, callEnd - start));
            }
            i = callEnd;
        } else if (std::optional<std::string> expression = variableExpression(identifier)) {
            split(*expression, depth + 1);
            i = end;
        } else if (end <= text.size() && isSteppedOver(text[end - 1])) {
            i = end + 1;
        } else if (identifier.empty()) {
            // A character that is neither part of an identifier nor stepped over ends the walk.
            return;
        } else {
            i = end;
        }
        // Without this, a helper that consumed nothing would loop forever.
        if (i == before) return;  // nothing more this walk can read
    }
}

TAggregateFunctionsSplitter::TAggregateFunctionsSplitter(TrgVariableExpressions variables,
                                                         std::vector<std::string>& splitTo)
    : TrgFunctionSplitter({"AVG", "COUNT", "MAX", "MIN", "SUM"}, std::move(variables), splitTo) {}

void TAggregateFunctionsSplitter::SplitMemo(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::size_t i = 1;
        while (i <= line.size()) {
            if (line[i - 1] != '[') {
                ++i;
                continue;
            }
            std::size_t closing = i;
            TrgParser::GetBracketed(line, i, closing);
            // An unclosed bracket reaches past the line, so the group then runs to the line end.
            // For "Total: [SUM(x)]" the "[" is at 8 and closing at 15, so substr(7, 8) passes
            // "[SUM(x)]".
            const std::size_t groupEnd = closing <= line.size() ? closing : line.size();
            Split(std::string_view(line).substr(i - 1, groupEnd - i + 1));
            i = groupEnd + 1;
        }
    }
}

void TAggregateFunctionsSplitter::SplitScript(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    TrgInterpretator interpreter;
    std::vector<std::string> compiled;
    // The success flag is ignored: lines compiled before a syntax error are still split.
    interpreter.PrepareScriptForSplitting(lines, compiled);
    // SplitExpressions builds its own TrgFunctionSplitter over the same names, variables and
    // output vector.
    interpreter.SplitExpressions(compiled, MatchFuncs(), Variables(), SplitTo());
}

}  // namespace orvane
