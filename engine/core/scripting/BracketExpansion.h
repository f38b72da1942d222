// BracketExpansion.h: substituting the bracketed expressions of a text, as text objects do with
// their lines and every object with its Tag.
//
//     std::string line = "Total: [Sum(Amount)] ['[x]']";
//     ExpandBrackets(line);   // each [...] replaced by SubstituteExpression of its inside
//
// A bracket's end is its matching "]": nested brackets count, except inside single- or
// double-quoted text (a single quote toggles only outside double quotes and the reverse). A
// bracket without its "]" runs to the end of the text, whose last character is then not part
// of it. Inserted text is never scanned again.
//
// Not here: evaluating and formatting one expression (BracketSubstitution.h).
#pragma once

#include <string>

namespace orvane {

// Replaces every bracketed expression of `text` in place. Evaluation errors pass on.
void ExpandBrackets(std::string& text);

}  // namespace orvane
