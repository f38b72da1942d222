// Internal: how key and value names compare and which names are allowed.
// Names compare ignoring ASCII case (bytes of multi-byte UTF-8 sequences compare as they are, so
// no character is ever split or changed) and keep the case they were created with. Siblings are
// ordered by their upper-cased bytes, which is also the order they are written in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::registry::detail {

// <0, 0 or >0 as `a` sorts before, equal to or after `b`, ignoring ASCII case.
int compareNames(std::string_view a, std::string_view b) noexcept;
bool namesEqual(std::string_view a, std::string_view b) noexcept;

// Orders names case-insensitively; transparent, so maps keyed by std::string accept
// string_view look-ups.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return compareNames(a, b) < 0;
    }
};

// Number of UTF-8 code points (bytes that do not continue a sequence).
std::size_t countCharacters(std::string_view text) noexcept;

// Splits a key path ("CLSID\{...}\InprocServer32") into its key names. The empty path is the
// hive root and gives no names. Throws std::invalid_argument for an empty name (a leading,
// trailing or doubled backslash), a name that is too long or holds a forbidden character, or a
// path deeper than the limit.
std::vector<std::string_view> splitKeyPath(std::string_view path);

// Throws std::invalid_argument unless `name` may name a value ("" is the default value).
void checkValueName(std::string_view name);

// Throws std::invalid_argument unless `text` may be stored as a string value: a hive file keeps
// one value per line, so NUL, carriage return and line feed cannot be stored, and the text must
// not be longer than the limit.
void checkStringData(std::string_view text);

// `text` in single quotes for an error message: cut after about `maxBytes` bytes at a character
// boundary (marked by "..."), with NUL, CR and LF shown as '?'.
std::string quoteForMessage(std::string_view text, std::size_t maxBytes = 60);

// The path joined from `base` and `relative` with a backslash; either may be empty.
std::string joinKeyPath(std::string_view base, std::string_view relative);

}  // namespace orvane::registry::detail
