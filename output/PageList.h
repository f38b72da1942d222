// PageList.h: the pages a user names in a page list ("1,3,5-7", "4-"), as the pages of a
// finished report that an export or a print job takes, in the order named.
//
// The syntax: spaces are ignored anywhere; an empty list means every page; items are separated
// by ","; an item is a page number, or "a-b" for the pages a to b (none when a > b); the last
// item may be "a-", the pages from a to the last page. Pages may be named more than once and
// are then taken more than once. Anything else (another character, an empty number, a number
// beyond 32 bits) raises EConvertError "'%s' is not a valid integer value" naming the number
// that is not one.
//
//     ParsePageList("3, 1-2, 5-", 6)   // {2, 0, 1, 4, 5}
//
// Not here: odd and even page filters and copies (the print job).
#pragma once

#include <string_view>
#include <vector>

namespace orvane {

// The zero-based indexes of the pages `list` names, in list order with repetitions kept, of a
// report of `pageCount` pages. Pages beyond the report (and page 0) are not taken: a range that
// reaches past the last page stops there. Throws EConvertError as described above.
std::vector<int> ParsePageList(std::string_view list, int pageCount);

}  // namespace orvane
