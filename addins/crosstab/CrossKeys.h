// CrossKeys.h: the key texts of the cross-tab table and the order they sort in.
//
// A data key joins one part per grouping field with ";" ("North;Oslo"). A subtotal key ends the
// parts of its group with "+;+" ("North+;+" closes the group North, "North;Oslo+;+" the group
// Oslo within North); the grand total key is the last key followed by "+". Header keys are the
// one-character texts with the codes 0, 1, 2, ... (at most 32).
//
// Order (compareCrossKeys): header keys first, by their codes; then the keys part by part, each
// part compared without its trailing "+" marks by the engine's case-insensitive, locale-aware
// comparison, then by the number of those marks (none first), a key that runs out of parts
// first. So a group's keys come before its subtotal key and that subtotal before the next
// group, even where a group value is a prefix of the next one ("A", "A+", "A B"); a blank sorts
// before a digit, so numbers padded to equal width sort by value. Two keys are the same key
// when they compare equal: parts that differ only in letter case group together.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The most header keys a list can hold, and with it the most grouping fields per dimension.
inline constexpr int kMaxCrossFields = 32;

// The parts of `key` between its ";" separators ("" has one empty part).
std::vector<std::string_view> SplitCrossKey(std::string_view key);

// True for a subtotal key (it contains "+;+").
bool IsTotalKey(std::string_view key);

// The subtotal key of the group that `parts` lie in at `level`:
// parts[0] + ";" + ... + parts[level - 1] + ";" + parts[level] + "+;+".
std::string SubtotalKey(const std::vector<std::string_view>& parts, int level);

// The header key with code `index` (0 to kMaxCrossFields).
std::string HeaderKey(int index);
// The code of a header key, or -1 for any other key.
int HeaderKeyIndex(std::string_view key);

// Negative, zero or positive as part `a` sorts before, equal to or after part `b`.
int CompareKeyParts(std::string_view a, std::string_view b);
inline bool KeyPartsEqual(std::string_view a, std::string_view b) {
    return a == b || CompareKeyParts(a, b) == 0;
}

// Negative, zero or positive as key `a` sorts before, equal to or after key `b`.
int CompareCrossKeys(std::string_view a, std::string_view b);
bool CrossKeysEqual(std::string_view a, std::string_view b);

// A hash that equal keys share (of the case-folded text).
std::size_t CrossKeyHash(std::string_view key);

}  // namespace orvane
