// StringTableFormat.h: reading the string table's data file, strings.tsv.
//
// The file holds one entry per line, "<id><TAB><name><TAB><text>", sorted by ascending id with
// each id once, in UTF-8. The name is the identifier's name in code: "kStr", a capital letter,
// then ASCII letters and digits, at most kMaxStringNameLength characters, each name once. In
// a text, \t, \n, \r and \\ stand for a tab, a line feed, a carriage return and a
// backslash; no other escape exists, and raw control characters are not allowed. Empty lines,
// lines of blanks and lines starting with "#" are comments. A Windows line end (CR LF) and a
// leading byte-order mark are accepted.
//
// The build reads the file with this parser (StringTableCompiler.cpp), compiles the entries
// into the library and writes the names into a header, so a damaged line stops the build; the
// loader never parses at run time.
// The input is treated as hostile: every length and count is bounded, and any line that does
// not follow the format is an error naming the line, never skipped.
//
// Not here: looking texts up (OwnStringTable.h) and the host-aware loader (TrgLocale.h).
#pragma once

#include "resources/OwnStringTable.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::resources {

// Identifiers are 16-bit resource ids; 0 is not an id.
inline constexpr int kMinStringId = 1;
inline constexpr int kMaxStringId = 65535;
// Bounds on the file itself. (A text longer than kMaxStringTextLength characters, see
// OwnStringTable.h, could never be handed out whole and is an error as well.)
inline constexpr std::size_t kMaxStringTableSourceBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxStringTableLineBytes = 16 * 1024;
inline constexpr std::size_t kMaxStringNameLength = 64;

// One entry of the table: an identifier, its name in code and its text, unescaped, in UTF-8.
struct StringTableEntry {
    int id = 0;
    std::string name;
    std::string text;

    friend bool operator==(const StringTableEntry&, const StringTableEntry&) = default;
};

// A line of the file that does not follow the format. what() reads "line N: <reason>".
class StringTableError : public std::runtime_error {
public:
    StringTableError(std::size_t lineNumber, const std::string& reason);

    std::size_t lineNumber() const noexcept { return lineNumber_; }  // 1-based; 0: the whole file
    const std::string& reason() const noexcept { return reason_; }

private:
    std::size_t lineNumber_;
    std::string reason_;
};

// Parses the whole file. Returns the entries in file order, which is ascending id order.
// Throws StringTableError for the first damaged line.
std::vector<StringTableEntry> parseStringTable(std::string_view source);

}  // namespace orvane::resources
