// TextLines.h: a text as the list of lines a script or memo holds, split at line feeds only,
// so that any other control character (a carriage return included) stays in its line, as the
// fuzzers' inputs need. A text ending in a line feed ends in an empty line. Header-only, so the
// fuzz targets can use it without the test support library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

inline std::vector<std::string> splitAtLineFeeds(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

}  // namespace orvane::testing
