// TrgDictionaryItems.cpp: the dictionary's variables and fields for the object editors.
#include "designer/editors/TrgDictionaryItems.h"

#include "engine/core/dictionary/TrgDataDictionary.h"

#include <exception>

namespace orvane {

TrgDictionaryItems TrgDictionaryItems::From(const TrgDataDictionary* dictionary) {
    TrgDictionaryItems items;
    if (dictionary == nullptr) return items;
    for (std::string& category : dictionary->GetCategoryList()) {
        std::vector<std::string> variables = dictionary->GetVariablesList(category);
        items.Categories.push_back({std::move(category), std::move(variables)});
    }
    try {
        for (std::string& dataset : dictionary->GetDatasetList()) {
            std::vector<std::string> fields = dictionary->GetFieldList(dataset);
            items.Datasets.push_back({std::move(dataset), std::move(fields)});
        }
    } catch (const std::exception&) {
        // A data source that cannot list its fields must not keep the editor from opening:
        // the editor then offers the variables alone.
        items.Datasets.clear();
    }
    return items;
}

std::string VariableReference(const std::string& name) { return "[" + name + "]"; }

std::string FieldReference(const std::string& dataset, const std::string& field) {
    return dataset + ".\"" + field + "\"";
}

std::string BracketedExpression(const std::string& expression) { return "[" + expression + "]"; }

}  // namespace orvane
