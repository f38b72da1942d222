// RtfLexer.cpp: the tokens of an RTF text.
#include "platform/richtext/RtfLexer_p.h"

#include "platform/richtext/RtfLimits.h"

#include <algorithm>

namespace orvane::richtext {

namespace {

// Only ASCII letters count, so a byte above 0x7F never belongs to a control word name.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

RtfToken tokenOf(RtfTokenType type, std::string_view name = {}) {
    RtfToken token;
    token.type = type;
    token.name = name;
    return token;
}

RtfToken symbolToken(char symbol) {
    RtfToken token = tokenOf(RtfTokenType::ControlSymbol);
    token.symbol = symbol;
    return token;
}

// -1 marks a character that is not a hex digit, and controlWord stops on it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Each call returns one token. Line breaks and NUL bytes are skipped between tokens and also end a
// text run, so a run never contains them.
RtfToken RtfLexer::next() {
    for (;;) {
        // A default RtfToken has type End, which tells the parser the input is used up.
        if (position_ >= input_.size()) return {};
        const char c = input_[position_];
        if (c == '\r' || c == '\n' || c == '\0') {  // line breaks carry no meaning in RTF
            ++position_;
            continue;
        }
        if (c == '{') {
            ++position_;
            return tokenOf(RtfTokenType::GroupStart);
        }
        if (c == '}') {
            ++position_;
            return tokenOf(RtfTokenType::GroupEnd);
        }
        if (c == '\\') return controlWord();
        // A text run stops before the next special character, so that character is left for the
        // next call.
        const std::size_t start = position_;
        while (position_ < input_.size()) {
            const char t = input_[position_];
            if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n' || t == '\0') break;
            ++position_;
        }
        return tokenOf(RtfTokenType::Text, input_.substr(start, position_ - start));
    }
}

RtfToken RtfLexer::controlWord() {
    ++position_;  // the backslash
    // A backslash as the last byte gives End.
    if (position_ >= input_.size()) return {};
    const char first = input_[position_];
    if (first == '\'') {
        ++position_;
        RtfToken token = tokenOf(RtfTokenType::HexByte);
        int value = 0;
        // Exactly two digits are read: \'e9 gives 14 * 16 + 9 = 233. When a digit is missing, the
        // token is marked invalid, and the character that stopped it is left for the next token.
        for (int digit = 0; digit < 2; ++digit) {
            const int v = position_ < input_.size() ? hexValue(input_[position_]) : -1;
            if (v < 0) {
                token.valid = false;
                return token;
            }
            value = value * 16 + v;
            ++position_;
        }
        token.byte = static_cast<std::uint8_t>(value);
        return token;
    }
    if (!isLetter(first)) {
        // A control symbol always takes exactly one character after the backslash.
        ++position_;
        // A backslash before a line break is a paragraph break, as \par.
        if (first == '\r' || first == '\n') return tokenOf(RtfTokenType::ControlWord, "par");
        return symbolToken(first);
    }
    const std::size_t start = position_;
    while (position_ < input_.size() && isLetter(input_[position_])) ++position_;
    RtfToken token = tokenOf(RtfTokenType::ControlWord);
    // The scan has already passed every letter, so the cut-off end of a long name is dropped and
    // not read as text.
    token.name = input_.substr(start, std::min(position_ - start, kMaxControlWordLength));
    bool negative = false;
    // A minus sign counts only when a digit follows. In "\li-x" the "-x" stays as text.
    if (position_ + 1 < input_.size() && input_[position_] == '-' &&
        isDigit(input_[position_ + 1])) {
        negative = true;
        ++position_;
    }
    if (position_ < input_.size() && isDigit(input_[position_])) {
        std::int64_t value = 0;
        while (position_ < input_.size() && isDigit(input_[position_])) {
            // The value is clamped after each digit, so it never exceeds kMaxParameter before the
            // next multiplication and cannot overflow int64. "\fs99999999999" gives 2147483647,
            // and with a minus sign the result is clamped to kMinParameter.
            value = std::min<std::int64_t>(value * 10 + (input_[position_] - '0'), kMaxParameter);
            ++position_;
        }
        token.hasParameter = true;
        token.parameter =
            static_cast<std::int32_t>(std::max(negative ? -value : value, kMinParameter));
    }
    // Only one space is taken as the delimiter; a second space is text.
    if (position_ < input_.size() && input_[position_] == ' ') ++position_;  // the delimiter
    // \binN returns the next N raw bytes as one Binary token in place of the \bin word. A negative
    // N gives empty data, and the delimiter space has already been passed.
    if (token.name == "bin" && token.hasParameter) {
        const std::size_t length = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(token.parameter, 0)), input_.size() - position_);
        const RtfToken data = tokenOf(RtfTokenType::Binary, input_.substr(position_, length));
        position_ += length;
        return data;
    }
    return token;
}

}  // namespace orvane::richtext
