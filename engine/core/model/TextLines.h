// TextLines.h: a string list (an object's Memo, Script or WorkLines) as one text and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The lines joined by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// `text` split at CR LF, CR or LF; a line break at the very end makes no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace orvane
