// TrgInstalledFunctions.cpp: the catalogue of function descriptions.
#include "engine/expr/TrgInstalledFunctions.h"

#include "engine/expr/TrgFunctionLibrary.h"
#include "platform/text/CaseMapping.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <algorithm>

namespace orvane {

bool TrgInstalledFunctions::Add(const TrgFunctionLibrary* library, std::string_view name,
                                std::string_view category, std::string_view description) {
    // An entry without a category is refused, so every stored FunGroup is non-empty.
    if (category.empty()) return false;
    // This check counts letter case while GetFunctionDescription ignores it, so "sum" and "SUM"
    // can both be added and the lookup returns whichever was added first.
    const bool known = std::any_of(items_.begin(), items_.end(),
                                   [&](const TrgFunctionDesc& d) { return d.FunName == name; });
    if (known) return false;
    items_.push_back({library, std::string(name), std::string(category), std::string(description)});
    return true;
}

std::string TrgInstalledFunctions::GetFunctionDescription(std::string_view name) const {
    for (const TrgFunctionDesc& item : items_)
        if (text::equalsIgnoreCase(item.FunName, name)) return item.FunDescription;
    return std::string();
}

std::vector<std::string> TrgInstalledFunctions::GetCategoryList() const {
    std::vector<std::string> categories;
    // Distinct by exact text, found by a linear search of the list built so far.
    for (const TrgFunctionDesc& item : items_)
        if (std::find(categories.begin(), categories.end(), item.FunGroup) == categories.end())
            categories.push_back(item.FunGroup);
    std::sort(categories.begin(), categories.end(), [](const std::string& a, const std::string& b) {
        return text::compareText(a, b) < 0;
    });
    return categories;
}

std::vector<std::string> TrgInstalledFunctions::GetFunctionList(std::string_view category) const {
    // The pseudo-category is compared with the locale text loaded at this call, so only the
    // current language's wording lists everything.
    const bool all = category.empty() ||
                     category == resources::RgLocale().LoadStr(resources::kStrCategoryAllFunctions);
    std::vector<std::string> names;
    for (const TrgFunctionDesc& item : items_)
        if (all || item.FunGroup == category) names.push_back(item.FunName);
    // Stable, so names that compareText ranks equal keep catalogue order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::compareText(a, b) < 0;
    });
    return names;
}

void TrgInstalledFunctions::RemoveLibrary(const TrgFunctionLibrary& library) {
    RemoveLibraryClass(library.ClassName());
}

void TrgInstalledFunctions::RemoveLibraryClass(std::string_view className) {
    std::erase_if(items_, [&](const TrgFunctionDesc& item) {
        // Entries with no library are never removed here; entries added by any instance with that
        // class name are.
        return item.FunLib != nullptr && item.FunLib->ClassName() == className;
    });
}

TrgInstalledFunctions& InstalledFunctions() {
    // Never destroyed, like the library registry that fills it (TrgFunctionLibrary.cpp).
    static TrgInstalledFunctions* const catalogue = new TrgInstalledFunctions();
    return *catalogue;
}

}  // namespace orvane
