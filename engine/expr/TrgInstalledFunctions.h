// TrgInstalledFunctions.h: the catalogue of function descriptions that the designer's
// expression builder shows, filled by the function libraries as they register.
//
// Each entry names the library that added it, the function (or special name) as shown, its
// category and its description: a syntax line, "/", an explanation. Categories are texts of
// the string table (resources::kStrCategoryAggregate and the other kStrCategory names of
// resources/StringIds.h); "All functions" (kStrCategoryAllFunctions) is the pseudo-category
// that lists every entry.
//
//     InstalledFunctions().GetFunctionList("Aggregate");  // {"AVG", "COUNT", "MAX", ...}
//     InstalledFunctions().GetFunctionDescription("sum"); // "SUM(<Expression> ...)/..."
//
// Not here: the libraries themselves (TrgFunctionLibrary.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgFunctionLibrary;

struct TrgFunctionDesc {
    const TrgFunctionLibrary* FunLib = nullptr;  // the library that added the entry (not owned)
    std::string FunName;                         // e.g. SUM, PAGE#
    std::string FunGroup;                        // category text
    std::string FunDescription;                  // "syntax/explanation"
};

class TrgInstalledFunctions {
public:
    // Adds an entry, unless the category is empty or an entry of exactly that name (letter
    // case counts) exists already. Returns whether it was added.
    bool Add(const TrgFunctionLibrary* library, std::string_view name, std::string_view category,
             std::string_view description);
    // The description of the function `name` (any case); empty when unknown.
    std::string GetFunctionDescription(std::string_view name) const;
    // The distinct categories, sorted.
    std::vector<std::string> GetCategoryList() const;
    // The names of the category's entries, sorted; "All functions" (the text of
    // kStrCategoryAllFunctions) or an empty category gives every name.
    std::vector<std::string> GetFunctionList(std::string_view category) const;
    // Removes every entry of a library whose class name is that of `library`.
    void RemoveLibrary(const TrgFunctionLibrary& library);
    // Removes every entry whose library has the class name `className`.
    void RemoveLibraryClass(std::string_view className);

    const std::vector<TrgFunctionDesc>& Items() const noexcept { return items_; }
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<TrgFunctionDesc> items_;
};

// The engine-wide catalogue; lives as long as the process, emptied as libraries unregister.
TrgInstalledFunctions& InstalledFunctions();

}  // namespace orvane
