// OwnStringTable.h: the program's own string table, compiled into the library.
//
// The build checks strings.tsv and turns it into a constant, id-sorted array (see
// StringTableCompiler.cpp), so the table costs no parsing and no allocation at run time and a
// lookup is a binary search. These are the texts as the program ships them; the engine asks
// for texts through TrgLocale (TrgLocale.h), which lets a host replace them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orvane::resources {

// The longest text, in characters (code points), that the table holds and the loader hands out.
inline constexpr std::size_t kMaxStringTextLength = 1023;

// One compiled entry. The text views static storage that lives as long as the program.
struct OwnString {
    int id;
    std::string_view text;
};

// Every entry, sorted by strictly ascending id.
std::span<const OwnString> ownStrings() noexcept;

// The own text of `id`, or the empty string when the table holds no text for it.
std::string_view ownStringText(int id) noexcept;

}  // namespace orvane::resources
