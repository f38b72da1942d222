// TrgParser.h: the expression evaluator: the engine's one entry for turning expression text
// into a Value.
//
// Everything that evaluates expression text (object methods such as "MEMO.ADD", bracketed
// expressions, scripts) goes through Calc on the engine's one evaluator instance
// (Engine().GlobalParser()).
//
// This version reads literals only:
//   123         Integer 123 (digits only, when the number fits in 32 bits; Double when not)
//   1.5, 1,5    Double 1.5 ("." and "," are both taken as the decimal separator)
//   'it''s'     String "it's" (single quotes; a doubled quote inside stands for one quote)
// Blanks around the literal are ignored. Any other text (names, operators, brackets, function
// calls, an unterminated string) raises EParserError naming the text.
//
// Not here yet: operators, names and their lookup, functions, the postfix form.
#pragma once

#include "engine/expr/Value.h"

#include <string_view>

namespace orvane {

class TrgParser {
public:
    // The value of the expression `text`. Throws EParserError for text it cannot evaluate.
    Value Calc(std::string_view text);
};

}  // namespace orvane
