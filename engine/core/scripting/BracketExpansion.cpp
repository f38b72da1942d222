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
        int depth = 0;
        bool inSingle = false;
        bool inDouble = false;
        std::size_t close = std::string::npos;
        for (std::size_t i = open; i < text.size() && close == std::string::npos; ++i) {
            const char c = text[i];
            if (c == '\'' && !inDouble) inSingle = !inSingle;
            else if (c == '"' && !inSingle) inDouble = !inDouble;
            else if (!inSingle && !inDouble && c == '[') ++depth;
            else if (!inSingle && !inDouble && c == ']' && --depth == 0) close = i;
        }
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
