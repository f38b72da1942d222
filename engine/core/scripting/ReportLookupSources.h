// ReportLookupSources.h: the two sources of names that the report's value lookup asks before
// its own special names: the report's data dictionary and the dataset fields.
//
// The report holds one slot for each (TrgReport::DictionaryLookup, TrgReport::FieldLookup).
// An empty slot answers "not a variable", so a report without a dictionary or without datasets
// simply goes on to the next step of LookupValue. The dictionary and the datasets fill the
// slots with their own implementations.
//
// Not here: the lookup itself (TrgReport::LookupValue, ReportLookup.cpp), the dictionary and
// the datasets.
#pragma once

#include "engine/expr/Value.h"

#include <string>

namespace orvane {

// The report's data dictionary as the value lookup sees it.
class TrgDictionaryLookup {
public:
    virtual ~TrgDictionaryLookup() = default;

    // True when `name` is one of the dictionary's variables (or a field it resolves); `value`
    // then receives the dictionary's value for it. False leaves `value` untouched.
    virtual bool LookupVariable(const std::string& name, Value& value) = 0;

    // A script's assignment to `name`: when the dictionary knows the name (one of its
    // variables, or a field it resolves), stores `value` as that variable's value for the rest
    // of the build and answers true; otherwise answers false and changes nothing.
    virtual bool AssignVariable(const std::string& name, const Value& value) = 0;
};

// Dataset fields as the value lookup sees them: a name that is a field reference such as
// Table1."Amount" resolves to the field's value in the current record.
class TrgFieldLookup {
public:
    virtual ~TrgFieldLookup() = default;

    // True when `name` resolves to a dataset field; `value` then receives the field's value.
    // False leaves `value` untouched.
    virtual bool LookupField(const std::string& name, Value& value) = 0;
};

}  // namespace orvane
