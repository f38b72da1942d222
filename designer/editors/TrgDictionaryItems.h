// TrgDictionaryItems.h: what the object editors offer from a report's data dictionary: its
// variables by category and its datasets with their fields, each under the name the
// dictionary shows (aliases included), and the reference texts an editor inserts for them.
//
//     TrgDictionaryItems items = TrgDictionaryItems::From(&report.Dictionary);
//     VariableReference("Total");            // [Total]
//     FieldReference("Orders", "Order No");  // Orders."Order No"
//
// Not here: the dictionary itself (TrgDataDictionary.h), the windows that list the items.
#pragma once

#include <string>
#include <vector>

namespace orvane {

class TrgDataDictionary;

struct TrgDictionaryItems {
    struct Category {
        std::string Name;
        std::vector<std::string> Variables;
    };
    struct Dataset {
        std::string Name;
        std::vector<std::string> Fields;
    };
    std::vector<Category> Categories;  // in the dictionary's order
    std::vector<Dataset> Datasets;     // as the dictionary sorts them

    // The items of `dictionary`; none for a null dictionary. Datasets need the engine's data
    // access: without it, or when it fails, the list is empty and the variables still come.
    static TrgDictionaryItems From(const TrgDataDictionary* dictionary);
};

// A variable as an expression names it: in brackets, so that blanks and dots in the name stay
// part of it.
std::string VariableReference(const std::string& name);
// A dataset field as an expression names it: the field in double quotes after the dataset.
std::string FieldReference(const std::string& dataset, const std::string& field);
// An expression as a text object's line holds it: in brackets.
std::string BracketedExpression(const std::string& expression);

}  // namespace orvane
