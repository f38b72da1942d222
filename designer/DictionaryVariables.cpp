// DictionaryVariables.cpp: the Variables list split into categories and back.
#include "designer/DictionaryVariables.h"

#include "engine/expr/TrgVariables.h"
#include "platform/text/CaseMapping.h"

namespace orvane {
namespace {

// A name beginning with a space marks a category heading rather than a variable.
bool isCategoryEntry(const std::string& name) { return !name.empty() && name.front() == ' '; }

}  // namespace

TrgDictVariables TrgDictVariables::Read(const TrgVariables& list) {
    TrgDictVariables variables;
    // Entries are taken in list order: each variable joins the latest heading before it, or
    // Uncategorised if none precedes it, so a, " Sums", b gives Uncategorised {a} and Sums {b}; a
    // heading's value is ignored and empty names are skipped.
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = list.GetName(i);
        if (name.empty()) continue;
        if (isCategoryEntry(name)) {
            // Only the one leading space is stripped.
            variables.Categories.push_back({name.substr(1), {}});
            continue;
        }
        TrgDictVariable variable{name, list.GetValue(i)};
        if (variables.Categories.empty()) variables.Uncategorised.push_back(std::move(variable));
        else variables.Categories.back().Variables.push_back(std::move(variable));
    }
    return variables;
}

// Uncategorised must be written first: a variable placed after a heading would be read back into
// that category.
void TrgDictVariables::Write(TrgVariables& list) const {
    list.Clear();
    for (const TrgDictVariable& variable : Uncategorised)
        list.SetVariable(variable.Name, variable.Definition);
    for (const TrgDictCategory& category : Categories) {
        list.SetVariable(" " + category.Name, Value::string(""));
        for (const TrgDictVariable& variable : category.Variables)
            list.SetVariable(variable.Name, variable.Definition);
    }
}

// Comparison ignores case; except, compared by address, lets a rename skip the category being
// renamed.
bool TrgDictVariables::IsCategoryNameUsed(const std::string& name,
                                          const TrgDictCategory* except) const {
    for (const TrgDictCategory& category : Categories) {
        if (&category != except && text::equalsIgnoreCase(category.Name, name)) return true;
    }
    return false;
}

bool TrgDictVariables::IsVariableNameUsed(const std::string& name,
                                          const TrgDictVariable* except) const {
    // Variable names are checked across Uncategorised and every category, ignoring case, so a name
    // must be unique in the whole list.
    const auto usedIn = [&](const std::vector<TrgDictVariable>& variables) {
        for (const TrgDictVariable& variable : variables) {
            if (&variable != except && text::equalsIgnoreCase(variable.Name, name)) return true;
        }
        return false;
    };
    if (usedIn(Uncategorised)) return true;
    for (const TrgDictCategory& category : Categories) {
        if (usedIn(category.Variables)) return true;
    }
    return false;
}

}  // namespace orvane
