// BracketExpansion.cpp: the scan for bracketed expressions.
#include "engine/core/scripting/BracketExpansion.h"

#include "engine/core/scripting/BracketSubstitution.h"

namespace orvane {

void ExpandBrackets(std::string& text) {
    std::size_t position = 0;
    while (true) {
        const std::size_t open = text.find('[', position);
        // A "[" as the last character opens nothing.
        if (open == std::string::npos || open + 1 >= text.size()) return;
        const std::size_t found =
            MatchingBracket([&text](std::size_t i) { return text[i]; }, text.size(), open);
        const std::size_t close = found < text.size() ? found : std::string::npos;
        // Without its "]" the expression runs to the end, the last character left out.
        const std::size_t end = close != std::string::npos ? close + 1 : text.size();
        const std::size_t insideLength =
            close != std::string::npos ? close - open - 1 : text.size() - open - 2;
        const std::string replacement =
            SubstituteExpression(std::string_view(text).substr(open + 1, insideLength));
        text.replace(open, end - open, replacement);
        position = open + replacement.size();
    }
}

}  // namespace orvane
