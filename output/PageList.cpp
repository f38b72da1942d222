// PageList.cpp: reading a page list into page indexes.
#include "output/PageList.h"

#include "engine/expr/EngineErrors.h"
#include "engine/expr/TextConversion.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace orvane {

namespace {

// A page number of the list: digits only (no sign, no blank, not empty), within 32 bits.
std::int32_t pageNumber(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw EConvertError::invalidInteger(text);
    return textToInteger(text);  // raises the same error beyond 32 bits
}

// Adds the pages first..last (one-based) that the report has.
void addRange(std::vector<int>& pages, std::int64_t first, std::int64_t last, int pageCount) {
    // A range is cut to the report's pages before anything is added, so "1-2000000000" adds
    // as many entries as the report has pages and never tries to hold two thousand million.
    first = std::max<std::int64_t>(first, 1);
    last = std::min<std::int64_t>(last, pageCount);
    for (std::int64_t page = first; page <= last; ++page)
        pages.push_back(static_cast<int>(page - 1));
}

}  // namespace

std::vector<int> ParsePageList(std::string_view list, int pageCount) {
    std::string text;
    text.reserve(list.size());
    for (const char c : list)
        if (c != ' ') text += c;

    std::vector<int> pages;
    if (text.empty()) {
        addRange(pages, 1, pageCount, pageCount);
        return pages;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const bool lastItem = comma == std::string::npos;
        const std::string_view item =
            std::string_view(text).substr(start, lastItem ? std::string::npos : comma - start);
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) {
            const std::int32_t page = pageNumber(item);
            addRange(pages, page, page, pageCount);
        } else {
            const std::int32_t first = pageNumber(item.substr(0, dash));
            const std::string_view rest = item.substr(dash + 1);
            // "a-" at the end of the list runs to the last page.
            const std::int64_t last = lastItem && rest.empty() ? pageCount : pageNumber(rest);
            addRange(pages, first, last, pageCount);
        }
        if (lastItem) break;
        start = comma + 1;
    }
    return pages;
}

}  // namespace orvane
