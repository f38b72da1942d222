// TrgParser.cpp: evaluating expression text; this version reads number and string literals.
#include "engine/expr/TrgParser.h"

#include "engine/expr/EngineErrors.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace orvane {

namespace {

// Expression texts longer than this are refused rather than scanned.
constexpr std::size_t kMaxExpressionLength = 1 << 20;

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void cannotEvaluate(std::string_view text, const char* reason) {
    throw EParserError("Cannot evaluate expression \"" + std::string(text) + "\": " + reason);
}

// 'text' with doubled quotes inside; `text` starts with a quote.
Value readQuotedString(std::string_view text) {
    std::string result;
    std::size_t i = 1;
    while (true) {
        if (i >= text.size()) cannotEvaluate(text, "the string has no closing quote");
        if (text[i] != '\'') {
            result.push_back(text[i++]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            result.push_back('\'');
            i += 2;
            continue;
        }
        if (i + 1 != text.size()) cannotEvaluate(text, "only literals can be evaluated");
        return Value::string(std::move(result));
    }
}

// Digits with at most one "." or "," among them (at least one digit).
Value readNumber(std::string_view text) {
    std::string digits;
    bool hasPoint = false;
    bool hasDigit = false;
    for (char c : text) {
        if (isDigit(c)) {
            digits.push_back(c);
            hasDigit = true;
        } else if ((c == '.' || c == ',') && !hasPoint) {
            digits.push_back('.');
            hasPoint = true;
        } else {
            cannotEvaluate(text, "only literals can be evaluated");
        }
    }
    if (!hasDigit) cannotEvaluate(text, "a number needs a digit");
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!hasPoint) {
        std::int32_t integer = 0;
        const auto [end, error] = std::from_chars(first, last, integer);
        if (error == std::errc() && end == last) return Value::integer(integer);
        // Too long for 32 bits: read as a Double below.
    }
    // from_chars, not strtod: it reads "." whatever C locale the host process has set.
    double real = 0.0;
    const auto [end, error] = std::from_chars(first, last, real);
    if (error != std::errc() || end != last) cannotEvaluate(text, "the number is out of range");
    return Value::real(real);
}

}  // namespace

Value TrgParser::Calc(std::string_view text) {
    if (text.size() > kMaxExpressionLength) {
        throw EParserError("Cannot evaluate an expression of " + std::to_string(text.size()) +
                           " bytes");
    }
    const std::string_view literal = trimBlanks(text);
    if (literal.empty()) cannotEvaluate(text, "the expression is empty");
    if (literal.front() == '\'') return readQuotedString(literal);
    if (isDigit(literal.front()) || literal.front() == '.' || literal.front() == ',')
        return readNumber(literal);
    cannotEvaluate(literal, "only number and string literals can be evaluated");
}

}  // namespace orvane
