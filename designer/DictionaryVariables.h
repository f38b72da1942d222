// DictionaryVariables.h: the dictionary's Variables list as the dictionary editor works on it:
// categories, each with its variables in order.
//
// In the list a category is an entry named with a leading blank (" Totals"), and the
// variables that follow it, up to the next category, are its own. Read splits the list into
// that shape and Write puts it back:
//
//     TrgDictVariables variables = TrgDictVariables::Read(dictionary.Variables);
//     variables.Categories[0].Variables.push_back({"Tax", Value::string("Total * 0.2")});
//     variables.Write(dictionary.Variables);
//
// Variables before the first category (a list a script or host filled) belong to none; they
// are kept, in front, as they are. Entries with an empty name end a category and name
// nothing: they are not kept.
//
// Not here: the dialog (TrgDictForm.h).
#pragma once

#include "engine/expr/Value.h"

#include <string>
#include <vector>

namespace orvane {

class TrgVariables;

struct TrgDictVariable {
    std::string Name;
    Value Definition;  // as a rule the String of its expression
};

struct TrgDictCategory {
    std::string Name;  // without the leading blank
    std::vector<TrgDictVariable> Variables;
};

struct TrgDictVariables {
    std::vector<TrgDictVariable> Uncategorised;
    std::vector<TrgDictCategory> Categories;

    static TrgDictVariables Read(const TrgVariables& list);
    // Replaces `list` by these categories and variables.
    void Write(TrgVariables& list) const;

    // Whether a category or a variable already has `name` (letter case ignored, as the list
    // compares names), other than `except`.
    bool IsCategoryNameUsed(const std::string& name, const TrgDictCategory* except = nullptr) const;
    bool IsVariableNameUsed(const std::string& name, const TrgDictVariable* except = nullptr) const;
};

}  // namespace orvane
