// OwnStringTable.cpp: lookups in the compiled string table (see the header).
#include "resources/OwnStringTable.h"

#include "resources/OwnStringTable_p.h"

#include <algorithm>

namespace orvane::resources {

std::span<const OwnString> ownStrings() noexcept {
    return {detail::kOwnStrings, detail::kOwnStringCount};
}

std::string_view ownStringText(int id) noexcept {
    const auto table = ownStrings();
    // The table is sorted by ascending id, so lower_bound finds the first entry whose id is not
    // below `id`. The equality test turns a gap, or an id past the last entry, into an empty view.
    const auto found =
        std::lower_bound(table.begin(), table.end(), id,
                         [](const OwnString& entry, int wanted) { return entry.id < wanted; });
    return found != table.end() && found->id == id ? found->text : std::string_view{};
}

}  // namespace orvane::resources
