// BracketSubstitution.h: the text a bracketed expression of a text object becomes.
//
// Not here: finding the brackets of a text (BracketExpansion.h).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The replacement text of the expression `bracketText` (the text between the brackets) for the
// engine's current object: evaluated through the report's value lookup and formatted. The value
// stays in the engine's CurrentValue. Evaluation errors pass on to the caller.
std::string SubstituteExpression(std::string_view bracketText);

}  // namespace orvane
