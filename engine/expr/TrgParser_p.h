// TrgParser_p.h: internals shared by the evaluator's source files (lexical helpers, the
// postfix conversion, the postfix evaluation). Not part of the module's interface.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::parser_detail {

// Expression texts longer than this are refused rather than scanned.
inline constexpr std::size_t kMaxExpressionLength = 1 << 20;
// Slots of one evaluation's operand stack.
inline constexpr std::size_t kOperandSlots = 32;
// Evaluations under way at once on one evaluator (function arguments, lookups that evaluate
// again); deeper nesting is refused instead of exhausting the machine stack.
inline constexpr int kMaxNestingDepth = 64;

// The character at one-based `position`, or NUL outside the text.
inline char charAt(std::string_view text, std::size_t position) {
    return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

// Throws EParserError when `text` is longer than kMaxExpressionLength.
void checkExpressionLength(std::string_view text);

}  // namespace orvane::parser_detail
