// TrgParserLexer.cpp: the evaluator's lexical helpers (brackets, identifiers, quoted strings,
// argument lists, operator priorities) and the operator code sets of the postfix form. They
// are also what the function library, the script interpreter and the text layout use to read
// expression text, so each follows its scanning rule to the letter.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/TrgParser_p.h"
#include "platform/text/Ascii.h"

#include <string>

namespace orvane {

using parser_detail::charAt;

namespace postfix {

// The two-operand codes of the postfix form. ToPostfix rewrites a prefix + or - to kUnaryPlus or
// kUnaryMinus, so a '+' or '-' in postfix text is always the binary form.
bool isBinaryOperator(char c) {
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '<':
    case '=':
    case '>':
    case kGreaterOrEqual:
    case kLessOrEqual:
    case kNotEqual:
    case kOr:
    case kAnd:
    case kMod: return true;
    default: return false;
    }
}

// No code here is in isBinaryOperator's set, so no postfix character counts as both kinds.
bool isUnaryOperator(char c) {
    switch (c) {
    case kInt:
    case kFrac:
    case kUnaryMinus:
    case kUnaryPlus:
    case kStr:
    case kNot:
    case kRound: return true;
    default: return false;
    }
}

}  // namespace postfix

namespace {

// Characters that end an identifier (outside double quotes).
bool isIdentifierDelimiter(char c) {
    // ',', '.', ';', '"' and ']' do not end a name, so Table1.Field and 1,5 are each read as one
    // identifier; ToPostfix cuts off a ';' afterwards.
    switch (c) {
    case ' ':
    case '\r':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>':
    case '[': return true;
    default: return false;
    }
}

}  // namespace

namespace parser_detail {

// kMaxExpressionLength is 1 << 20, so a text of 1048576 bytes passes and one of 1048577 throws
// before any scanning.
void checkExpressionLength(std::string_view text) {
    if (text.size() > kMaxExpressionLength) {
        throw EParserError("Expression of " + std::to_string(text.size()) +
                           " bytes is too long to evaluate");
    }
}

}  // namespace parser_detail

std::string TrgParser::GetBracketed(std::string_view text, std::size_t& position,
                                    std::size_t& closing) {
    std::size_t depth = 0;
    std::size_t opening = 0;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    std::size_t i = position;
    // A do-while scans at least one character: when `position` holds no "[", depth stays 0, the
    // loop ends after that character and opening stays 0.
    do {
        // An unclosed bracket leaves i one past the end, and that becomes `closing`.
        if (i < 1 || i > text.size()) break;
        const char c = charAt(text, i);
        if (c == '"' && !inSingleQuotes) {
            inDoubleQuotes = !inDoubleQuotes;
        } else if (c == '\'' && !inDoubleQuotes) {
            inSingleQuotes = !inSingleQuotes;
        } else if (!inSingleQuotes && !inDoubleQuotes) {
            if (c == '[') {
                if (depth == 0 && opening == 0) opening = i;
                ++depth;
            } else if (c == ']' && depth > 0) {
                --depth;
                if (depth == 0) break;
            }
        }
        ++i;
    } while (depth > 0);
    // With no "[", `position` is unchanged and `closing` equals it.
    if (opening == 0) {
        closing = position;
        return std::string();
    }
    position = opening;
    closing = i;  // the matching "]", or one past the end
    // For a[b[c]]d with position 2, depth rises at 2 and 4 and falls to 0 at 7, so closing is 7
    // and the length 7 - 2 - 1 = 4 gives b[c]; with no "]", the text after the "[" runs to the
    // end.
    return std::string(text.substr(opening, closing - opening - 1));
}

// Leading blanks and control characters are skipped first. Quotes stay in the result, and a
// delimiter counts only after an even number of them: Table1."Order No"+1 from position 1 gives
// Table1."Order No" and stops at 18, the "+".
std::string TrgParser::GetIdentifier(std::string_view text, std::size_t& position) {
    std::size_t i = position < 1 ? 1 : position;
    while (i <= text.size() && text::isBlankOrControl(charAt(text, i))) ++i;
    const std::size_t start = i;
    std::size_t doubleQuotes = 0;
    while (i <= text.size()) {
        const char c = charAt(text, i);
        if (isIdentifierDelimiter(c) && doubleQuotes % 2 == 0) break;
        if (c == '"') ++doubleQuotes;
        ++i;
    }
    position = i;
    // Only blanks to the end: empty result, position one past the end.
    if (start > text.size()) return std::string();
    return std::string(text.substr(start - 1, i - start));
}

std::string TrgParser::GetQuotedString(std::string_view text, std::size_t& position, bool* closed) {
    const std::size_t opening = position < 1 ? 1 : position;
    // Set false first, so every exit but the closing-quote return reports an unclosed string.
    if (closed != nullptr) *closed = false;
    if (opening > text.size()) {
        position = text.size() + 1;
        return std::string();
    }
    std::size_t i = opening + 1;
    while (i <= text.size()) {
        const std::size_t quote = text.find('\'', i - 1);  // zero-based
        if (quote == std::string_view::npos) break;
        const std::size_t quotePosition = quote + 1;
        // A doubled quote is skipped as one character of the text: 'It''s' finds quotes at 4 and
        // 5, skips them, then closes at 7, so position becomes 8. Past the end charAt gives NUL,
        // so a quote in the last byte closes the string.
        if (charAt(text, quotePosition + 1) == '\'') {
            i = quotePosition + 2;
            continue;
        }
        if (closed != nullptr) *closed = true;
        position = quotePosition + 1;
        return std::string(text.substr(opening - 1, quotePosition - opening + 1));
    }
    position = text.size() + 1;
    return std::string(text.substr(opening - 1));
}

// Arguments keep their blanks: F(a, G(b,c)) gives "a" and " G(b,c)". Only single quotes hide
// commas and parentheses; only commas at depth 1 split, and "()" yields one empty argument.
std::array<std::string, 3> TrgParser::GetParameters(std::string_view text, std::size_t& position) {
    std::array<std::string, 3> arguments;
    std::size_t count = 0;
    auto takeArgument = [&](std::size_t start, std::size_t end) {  // [start, end), one-based
        if (count == arguments.size())
            throw EParserError("A function call has more than three arguments");
        arguments[count++] = std::string(text.substr(start - 1, end - start));
    };
    std::size_t depth = 1;
    bool inQuotes = false;
    std::size_t argumentStart = position + 1;
    for (std::size_t i = position + 1; i >= 1 && i <= text.size(); ++i) {
        const char c = charAt(text, i);
        if (c == '\'') {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) {
                    takeArgument(argumentStart, i);
                    position = i + 1;
                    return arguments;
                }
            } else if (c == ',' && depth == 1) {
                takeArgument(argumentStart, i);
                argumentStart = i + 1;
            }
        }
    }
    // Reached when the text ends before the matching ")".
    throw EParserError("");
}

int TrgParser::Priority(char op) {
    switch (op) {
    case '*':
    case '/':
    case postfix::kAnd:
    case postfix::kOr:
    case postfix::kNot:
    case postfix::kMod: return 1;
    case '+':
    case '-':
    case postfix::kUnaryMinus:
    case postfix::kUnaryPlus: return 2;
    case '=':
    case '<':
    case '>':
    case postfix::kNotEqual:
    case postfix::kLessOrEqual:
    case postfix::kGreaterOrEqual: return 3;
    case ')': return 4;
    // "(" has the largest class, so ToPostfix pushes any operator that arrives over a "(" and
    // never pops the "(" for an operator; only ")" or the end of the text removes it.
    case '(': return 5;
    default: return 0;
    }
}

}  // namespace orvane
