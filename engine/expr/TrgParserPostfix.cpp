// TrgParserPostfix.cpp: ToPostfix, the conversion of infix expression text into the postfix
// string that CalcPostfix evaluates and that scripts store. The encoding is fixed: operands
// end with one blank, function calls are copied as written with no blank, every operator is
// one character (TrgParser.h, namespace postfix).
//
// The conversion is the classic operator-stack one with the priority classes of Priority.
// Two additions. ";" ends the expression wherever it stands outside quotes and brackets,
// also right after a name or number (1+1; comment), though it may otherwise be part of an
// identifier. And a prefix operator that follows another operator and would, by the priority
// rule, pop that operator before its right operand exists (a * -b, a + -b, a AND NOT b) is
// pushed instead and marked as bound to its operand; the next operator after that operand
// pops it first. Expressions without such a pair convert exactly as the plain rule has it.
#include "engine/expr/EngineErrors.h"
#include "engine/expr/TrgParser.h"
#include "engine/expr/TrgParser_p.h"
#include "platform/text/CaseMapping.h"

#include <vector>

namespace orvane {

using parser_detail::charAt;

namespace {

struct StackedOperator {
    char op;
    bool boundToOperand;  // a prefix operator that waits only for its own operand
};

class PostfixWriter {
public:
    std::string output;

    // Places operator `op`; `operandJustRead` tells whether an operand came right before it.
    void placeOperator(char op, bool operandJustRead) {
        if (operandJustRead) {
            // The operand of a bound prefix operator is complete: it applies now.
            while (!stack_.empty() && stack_.back().boundToOperand) popToOutput();
        }
        if (stack_.empty() || TrgParser::Priority(op) < TrgParser::Priority(stack_.back().op)) {
            stack_.push_back({op, false});
            return;
        }
        if (postfix::isUnaryOperator(op) && !operandJustRead) {
            stack_.push_back({op, true});
            return;
        }
        while (!stack_.empty() && TrgParser::Priority(op) >= TrgParser::Priority(stack_.back().op))
            popToOutput();
        stack_.push_back({op, false});
    }

    void openBracket() {
        stack_.push_back({'(', false});
        ++openBrackets_;
    }

    // ")": everything above the topmost "(" goes out and the "(" goes; without a "(" nothing
    // happens.
    void closeBracket() {
        if (openBrackets_ == 0) return;
        while (stack_.back().op != '(') popToOutput();
        stack_.pop_back();
        --openBrackets_;
    }

    // The end of the text: the rest of the stack goes out, top first.
    void finish(std::string_view text) {
        while (!stack_.empty()) {
            if (stack_.back().op == '(') {
                throw EParserError("Missing \")\" in expression \"" + std::string(text) + "\"");
            }
            popToOutput();
        }
    }

private:
    void popToOutput() {
        if (stack_.back().op == '(') --openBrackets_;
        output.push_back(stack_.back().op);
        stack_.pop_back();
    }

    std::vector<StackedOperator> stack_;  // top at the back
    // The "(" entries on the stack, counted so that ")" need not search the stack for one:
    // a search per ")" makes deeply nested text take quadratic time.
    std::size_t openBrackets_ = 0;
};

bool isBinaryOperatorCharacter(char c) {
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '<':
    case '=':
    case '>': return true;
    default: return false;
    }
}

// The operator code of a keyword (upper-cased), or 0 when `word` is none.
char keywordCode(std::string_view word) {
    if (word == "INT") return postfix::kInt;
    if (word == "FRAC") return postfix::kFrac;
    if (word == "ROUND") return postfix::kRound;
    if (word == "OR") return postfix::kOr;
    if (word == "AND") return postfix::kAnd;
    if (word == "NOT") return postfix::kNot;
    if (word == "STR") return postfix::kStr;
    if (word == "MOD") return postfix::kMod;
    return 0;
}

// The index of the first ";" of an identifier that is not between double quotes, or npos.
std::size_t semicolonOutsideQuotes(std::string_view identifier) {
    bool inDoubleQuotes = false;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        if (identifier[i] == '"') inDoubleQuotes = !inDoubleQuotes;
        if (identifier[i] == ';' && !inDoubleQuotes) return i;
    }
    return std::string_view::npos;
}

// "[" + the bracketed text at `position` + "]"; `position` moves past the "]".
std::string readBracketedOperand(std::string_view text, std::size_t& position) {
    std::size_t closing = 0;
    const std::string inner = TrgParser::GetBracketed(text, position, closing);
    if (closing > text.size())
        throw EParserError("Missing \"]\" in expression \"" + std::string(text) + "\"");
    position = closing + 1;
    return "[" + inner + "]";
}

}  // namespace

std::string TrgParser::ToPostfix(std::string_view text) {
    parser_detail::checkExpressionLength(text);
    PostfixWriter writer;
    bool operandJustRead = false;
    std::size_t i = 1;
    while (i <= text.size()) {
        const char c = charAt(text, i);
        if (c == ' ' || c == '\r') {
            ++i;
            continue;
        }
        if (c == ';') break;
        if (c == '(') {
            writer.openBracket();
            operandJustRead = false;
            ++i;
            continue;
        }
        if (c == ')') {
            writer.closeBracket();
            ++i;
            continue;
        }
        if (isBinaryOperatorCharacter(c)) {
            char op = c;
            const char next = charAt(text, i + 1);
            if (c == '<' && next == '>') {
                op = postfix::kNotEqual;
                ++i;
            } else if (c == '>' && next == '=') {
                op = postfix::kGreaterOrEqual;
                ++i;
            } else if (c == '<' && next == '=') {
                op = postfix::kLessOrEqual;
                ++i;
            }
            if (!operandJustRead) {
                if (op == '-') op = postfix::kUnaryMinus;
                if (op == '+') op = postfix::kUnaryPlus;
            }
            writer.placeOperator(op, operandJustRead);
            operandJustRead = false;
            ++i;
            continue;
        }

        // An operand.
        const std::size_t operandStart = i;
        std::string operand;
        if (c == '%') {
            operand = std::string(text.substr(i - 1, 2));
            i += 2;
        }
        bool plainIdentifier = false;
        std::size_t identifierStart = i;
        if (charAt(text, i) == '\'') {
            bool closed = false;
            operand += GetQuotedString(text, i, &closed);
            if (!closed) {
                throw EParserError("Missing closing quote in expression \"" + std::string(text) +
                                   "\"");
            }
        } else if (charAt(text, i) == '[') {
            operand += readBracketedOperand(text, i);
        } else {
            const std::size_t before = i;
            std::string identifier = GetIdentifier(text, i);
            identifierStart = i - identifier.size();
            if (const std::size_t semicolon = semicolonOutsideQuotes(identifier);
                semicolon != std::string::npos) {
                // ";" ends the expression also where it would continue a name or a number.
                identifier.resize(semicolon);
                i = text.size() + 1;
            }
            operand += identifier;
            if (charAt(text, i) == '[') {
                operand += readBracketedOperand(text, i);
            } else {
                plainIdentifier = true;
            }
            if (operand.empty()) {
                // Only control characters: they separate like blanks.
                if (i == before) ++i;
                continue;
            }
        }
        const bool operandBefore = operandJustRead;
        operandJustRead = true;

        const char first = operand.front();
        if ((first >= '0' && first <= '9') || first == '.' || first == ',') {
            writer.output += operand;
            writer.output.push_back(' ');
            continue;
        }
        if (const char code = keywordCode(text::toUpper(operand)); code != 0) {
            writer.placeOperator(code, operandBefore);
            operandJustRead = false;
            continue;
        }
        if (plainIdentifier && charAt(text, i) == '(') {
            const std::size_t callStart = c == '%' ? operandStart : identifierStart;
            GetParameters(text, i);
            writer.output += text.substr(callStart - 1, i - callStart);
            continue;
        }
        writer.output += operand;
        writer.output.push_back(' ');
    }
    writer.finish(text);
    return writer.output;
}

}  // namespace orvane
