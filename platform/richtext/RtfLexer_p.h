// RtfLexer_p.h: splits RTF bytes into tokens: group braces, control words with their optional
// parameter, control symbols, \'hh bytes, runs of plain text and the data of \binN.
//
// The lexer never allocates for the input: names and texts are views into it. Parameters are
// clamped to the range of RtfLimits.h, names longer than kMaxControlWordLength are cut, a \binN
// longer than what is left takes the rest, and a truncated \'h gives an invalid byte token.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane::richtext {

enum class RtfTokenType {
    End,            // no input left
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \name or \nameN
    ControlSymbol,  // \ followed by one character that is not a letter (\~ \- \_ \* \{ ...)
    HexByte,        // \'hh; `valid` false when fewer than two hex digits follow
    Text,           // plain text up to the next \, { or }, without line breaks
    Binary,         // the data of \binN
};

struct RtfToken {
    RtfTokenType type = RtfTokenType::End;
    std::string_view name;  // control word name, text, or binary data
    bool hasParameter = false;
    std::int32_t parameter = 0;
    char symbol = 0;        // control symbol
    std::uint8_t byte = 0;  // \'hh
    bool valid = true;      // \'hh had two hex digits
};

class RtfLexer {
public:
    explicit RtfLexer(std::string_view input) : input_(input) {}

    RtfToken next();

private:
    RtfToken controlWord();

    std::string_view input_;
    std::size_t position_ = 0;
};

}  // namespace orvane::richtext
