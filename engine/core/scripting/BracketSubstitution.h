// BracketSubstitution.h: the text a bracketed expression of a text object stands for.
//
// Building a text object's lines replaces each bracketed expression, such as [Price #N10,2] or
// [Customer], by SubstituteExpression of the text between the brackets:
//   1. the engine's EvaluatingName is cleared, and the current object's DisplayFormat and
//      CustomFormat taken (text with the default descriptor when there is no current object);
//   2. a format suffix (" #N10,2") replaces them for this expression (ParseFormatSuffix);
//   3. the value of the expression proper comes from the current report's value lookup
//      (TrgReport::LookupValue, which evaluates the text through the engine's GlobalParser
//      when it is no name); with no current report, GlobalParser().Calc evaluates the text.
//      The value is kept in the engine's CurrentValue, which stays set afterwards, so the
//      object's later expressions read it as VALUE;
//   4. when the current object has the hide-zeros flag (kMemoHideZeros), a value that is no
//      String and equals 0 becomes the empty String, in CurrentValue too; a comparison that
//      fails counts as unequal;
//   5. the value is rendered by FormatValue with the format of step 2, except in the
//      aggregate-collection pass (the engine's CollectingAggregates), which formats nothing
//      and yields "".
// Errors of the evaluation, and a fixed-notation suffix without digits after its separator,
// pass to the caller; failures of the formatting itself never do (FormatValue).
//
// Not here: finding the brackets of a text (BracketExpansion.h), wrapping and drawing text
// objects (engine/core/drawing); the formats and FormatValue themselves
// (engine/expr/DisplayFormats.h).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The replacement text of the expression `bracketText` (the text between the brackets) for the
// engine's current object.
std::string SubstituteExpression(std::string_view bracketText);

}  // namespace orvane
