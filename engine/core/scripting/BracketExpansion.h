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

#include <cstddef>
#include <string>

namespace orvane {

// Replaces every bracketed expression of `text` in place. Evaluation errors pass on.
void ExpandBrackets(std::string& text);

// The position of the "]" that closes the "[" at `open` in a text of `size` characters whose
// characters `charAt(i)` gives (any character type), as described above; `size` when it has
// none.
template <class CharAt>
std::size_t MatchingBracket(CharAt&& charAt, std::size_t size, std::size_t open) {
    int depth = 0;
    bool inSingle = false;
    bool inDouble = false;
    for (std::size_t i = open; i < size; ++i) {
        const auto c = charAt(i);
        if (c == '\'' && !inDouble) inSingle = !inSingle;
        else if (c == '"' && !inSingle) inDouble = !inDouble;
        else if (!inSingle && !inDouble && c == '[') ++depth;
        else if (!inSingle && !inDouble && c == ']' && --depth == 0) return i;
    }
    return size;
}

}  // namespace orvane
