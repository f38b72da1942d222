// CrossFields.cpp: trimming and splitting field lists, reading marks and function suffixes.
#include "addins/crosstab/CrossFields.h"

#include "platform/text/CaseMapping.h"

namespace orvane {

// "Region+;City+;" trims to "Region+;City", so the last field loses its subtotal mark; a text made
// only of marks becomes empty.
std::string TrimGroupingFields(std::string_view text) {
    while (!text.empty() && (text.back() == '+' || text.back() == ';')) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> SplitFieldList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a;;b" gives "a", "", "b"; ";a" gives "" and "a"; an empty text gives no pieces.
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

TrgCrossField ParseGroupingField(std::string_view name) {
    TrgCrossField field;
    field.Name = std::string(name);
    // Every trailing "+" is stripped, so "Region++" also yields FieldName "Region" with subtotals.
    while (!name.empty() && name.back() == '+') {
        name.remove_suffix(1);
        field.Subtotals = true;
    }
    field.FieldName = std::string(name);
    return field;
}

TrgCrossField ParseCellField(std::string_view name) {
    TrgCrossField field;
    field.Name = std::string(name);
    // The last "+" splits name from suffix, so "A+B+avg" names the field "A+B".
    const std::size_t plus = name.rfind('+');
    // A name with no "+" at all keeps Function None.
    if (plus == std::string_view::npos) {
        field.FieldName = field.Name;
        return field;
    }
    field.FieldName = std::string(name.substr(0, plus));
    const std::string_view suffix = name.substr(plus + 1);
    const auto is = [suffix](std::string_view wanted) {
        return text::equalsIgnoreCase(suffix, wanted);
    };
    // A suffix other than the five names leaves Function None.
    if (suffix.empty() || is("sum")) field.Function = TrgCrossFunction::Sum;
    else if (is("count")) field.Function = TrgCrossFunction::Count;
    else if (is("min")) field.Function = TrgCrossFunction::Min;
    else if (is("max")) field.Function = TrgCrossFunction::Max;
    else if (is("avg")) field.Function = TrgCrossFunction::Avg;
    return field;
}

}  // namespace orvane
