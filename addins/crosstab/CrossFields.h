// CrossFields.h: the field lists a cross-tab table is configured with.
//
// A list is the field names, each followed by ";". A row or column field followed by "+" has
// subtotals ("Region+;City;"); a cell field is followed by its function suffix, compared
// ignoring case: none, "+" or "+sum", "+count", "+min", "+max", "+avg"; an unknown suffix acts
// as none ("Amount+sum;Qty+count;").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class TrgCrossFunction { None, Sum, Count, Min, Max, Avg };

// One configured field.
struct TrgCrossField {
    std::string Name;       // as configured, with its mark or suffix
    std::string FieldName;  // without them: the name to look for in the dataset
    bool Subtotals = false;
    TrgCrossFunction Function = TrgCrossFunction::None;
};

// The text without the "+" and ";" characters at its end, removed repeatedly (so the last field
// of a row or column list never has subtotals).
std::string TrimGroupingFields(std::string_view text);

// The pieces of `text` up to each ";" or the end; a final ";" yields no empty piece.
std::vector<std::string> SplitFieldList(std::string_view text);

// A row or column field ("Region+": subtotals) and a cell field ("Amount+avg") as configured.
TrgCrossField ParseGroupingField(std::string_view name);
TrgCrossField ParseCellField(std::string_view name);

}  // namespace orvane
