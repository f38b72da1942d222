// TrgKeyList.h: one dimension of the cross-tab table: its keys in sorted order, each with the
// ordinal it was given when added.
//
// Keys are found through a hash of their case-folded text, so adding a key that equals an
// existing one (CrossKeys.h) yields the existing key without a search of the sorted list.
// Positions follow the sort order, ordinals the order of insertion (the first key added has
// ordinal 0). While sorting is deferred (DeferSorting) new keys are only appended, and Sort
// puts them in order at once; that is how a data pass over many records adds its keys.
//
//     TrgKeyList keys;
//     keys.Add("Oslo");                // ordinal 0, position 0
//     keys.Add("Bergen");              // ordinal 1, position 0 ("Oslo" moves to position 1)
//     keys.Add("OSLO");                // ordinal 0 again
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

class TrgKeyList {
public:
    int Count() const noexcept { return static_cast<int>(positions_.size()); }

    // The key and its ordinal at `position`; EListError when there is no such position.
    const std::string& Key(int position) const;
    int Ordinal(int position) const;

    // The ordinal of the key equal to `key`, or -1.
    int Find(std::string_view key) const;
    // The position of the key equal to `key`, or -1 (a search of the sorted list).
    int Position(std::string_view key) const;

    // Adds `key` unless an equal key exists; returns the ordinal of the key.
    int Add(std::string_view key);

    // Keys added from now on are appended until Sort.
    void DeferSorting() noexcept { deferred_ = true; }
    // Puts every key in sorted order and ends a deferral.
    void Sort();

private:
    struct Hash {
        std::size_t operator()(std::string_view key) const;
    };
    struct Equal {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::deque<std::string> texts_;  // by ordinal; a deque keeps the texts where they are
    std::vector<int> positions_;     // the ordinal at each position
    std::unordered_map<std::string_view, int, Hash, Equal> ordinals_;
    bool deferred_ = false;
};

}  // namespace orvane
