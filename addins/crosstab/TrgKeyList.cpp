// TrgKeyList.cpp: the keys of one dimension, interned by hash and kept sorted.
#include "addins/crosstab/TrgKeyList.h"

#include "addins/crosstab/CrossKeys.h"
#include "engine/expr/EngineErrors.h"

#include <algorithm>

namespace orvane {

std::size_t TrgKeyList::Hash::operator()(std::string_view key) const { return CrossKeyHash(key); }

bool TrgKeyList::Equal::operator()(std::string_view a, std::string_view b) const {
    return CrossKeysEqual(a, b);
}

const std::string& TrgKeyList::Key(int position) const {
    // Bounds are checked inside Ordinal; the ordinal then indexes texts_, which is kept in
    // insertion order.
    return texts_[static_cast<std::size_t>(Ordinal(position))];
}

int TrgKeyList::Ordinal(int position) const {
    if (position < 0 || position >= Count()) throw EListError::indexOutOfBounds(position);
    return positions_[static_cast<std::size_t>(position)];
}

int TrgKeyList::Find(std::string_view key) const {
    // A hash lookup; matching follows CrossKeysEqual, not byte equality.
    const auto found = ordinals_.find(key);
    return found == ordinals_.end() ? -1 : found->second;
}

int TrgKeyList::Position(std::string_view key) const {
    // A binary search over positions_, which is valid only while the keys are in sorted order,
    // that is outside a deferral or after Sort.
    const auto found = std::lower_bound(
        positions_.begin(), positions_.end(), key, [this](int ordinal, std::string_view wanted) {
            return CompareCrossKeys(texts_[static_cast<std::size_t>(ordinal)], wanted) < 0;
        });
    if (found == positions_.end() || !CrossKeysEqual(texts_[static_cast<std::size_t>(*found)], key))
        return -1;
    return static_cast<int>(found - positions_.begin());
}

int TrgKeyList::Add(std::string_view key) {
    if (const int existing = Find(key); existing >= 0) return existing;
    const int ordinal = static_cast<int>(texts_.size());
    // ordinals_ keys are views into texts_. emplace_back on a deque never moves existing elements,
    // so earlier views stay valid.
    const std::string& text = texts_.emplace_back(key);
    ordinals_.emplace(text, ordinal);
    if (deferred_) {
        positions_.push_back(ordinal);
    } else {
        // upper_bound puts the new ordinal after any keys that compare equal to it, keeping
        // positions_ sorted without a full re-sort.
        const auto at = std::upper_bound(
            positions_.begin(), positions_.end(), text, [this](std::string_view wanted, int other) {
                return CompareCrossKeys(wanted, texts_[static_cast<std::size_t>(other)]) < 0;
            });
        positions_.insert(at, ordinal);
    }
    return ordinal;
}

void TrgKeyList::Sort() {
    // std::sort is not stable, so keys that compare equal can end up in any order among
    // themselves.
    std::sort(positions_.begin(), positions_.end(), [this](int a, int b) {
        return CompareCrossKeys(texts_[static_cast<std::size_t>(a)],
                                texts_[static_cast<std::size_t>(b)]) < 0;
    });
    deferred_ = false;
}

}  // namespace orvane
