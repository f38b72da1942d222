// CrossTabFields.cpp: the cross-tab configuration lines and the marks on field names.
#include "addins/crosstab/CrossTabFields.h"

#include "addins/crosstab/CrossFields.h"

#include <array>

namespace orvane {
namespace {

// Positions of the four settings lines in the memo: dataset, rows, columns, cells.
constexpr std::size_t kDatasetLine = 0;
constexpr std::size_t kRowsLine = 1;
constexpr std::size_t kColumnsLine = 2;
constexpr std::size_t kCellsLine = 3;
constexpr std::size_t kSettingsLines = 4;

// The suffixes written for each function, in CellFunction order.
constexpr std::array<const char*, kCellFunctionCount> kSuffixes = {"",     "+",    "+min",
                                                                   "+max", "+avg", "+count"};

// A line past the end of the memo reads as empty, so a short memo yields empty settings instead of
// an out-of-range access.
std::string lineOr(const std::vector<std::string>& memo, std::size_t index) {
    return index < memo.size() ? memo[index] : std::string();
}

}  // namespace

bool HasCrossTabSettings(const std::vector<std::string>& memo) {
    // Four lines are the fewest that hold every settings line; extra lines are allowed.
    return memo.size() >= kSettingsLines;
}

CrossTabSettings ReadCrossTabSettings(const std::vector<std::string>& memo) {
    CrossTabSettings settings;
    settings.Dataset = lineOr(memo, kDatasetLine);
    settings.Rows = ListedFields(lineOr(memo, kRowsLine));
    settings.Columns = ListedFields(lineOr(memo, kColumnsLine));
    settings.Cells = ListedFields(lineOr(memo, kCellsLine));
    return settings;
}

std::vector<std::string> WriteCrossTabSettings(const CrossTabSettings& settings) {
    // Always four lines, in the order of the line constants, so ReadCrossTabSettings reads back
    // what this writes.
    return {settings.Dataset, JoinFieldList(settings.Rows), JoinFieldList(settings.Columns),
            JoinFieldList(settings.Cells)};
}

std::vector<std::string> ListedFields(const std::string& line) {
    std::vector<std::string> fields = SplitFieldList(line);
    // Empty pieces from doubled separators are dropped: "A;;B" lists "A" and "B".
    std::erase(fields, std::string());
    return fields;
}

std::string JoinFieldList(const std::vector<std::string>& fields) {
    std::string line;
    // Every field, the last included, is followed by ";", so listing and then joining turns "A;;B"
    // into "A;B;"; an empty list joins to "".
    for (const std::string& field : fields) line += field + ";";
    return line;
}

bool HasSubtotals(const std::string& field) { return ParseGroupingField(field).Subtotals; }

std::string WithSubtotals(const std::string& field, bool subtotals) {
    // All trailing marks go first, so "Region++" becomes "Region" or "Region+", never a doubled
    // mark.
    const std::string name = RowFieldName(field);
    return subtotals ? name + "+" : name;
}

std::string RowFieldName(const std::string& field) { return ParseGroupingField(field).FieldName; }

const std::vector<std::string>& CellFunctionCaptions() {
    static const std::vector<std::string> captions = {"None", "Sum",     "Min",
                                                      "Max",  "Average", "Count"};
    return captions;
}

CellField SplitCellField(const std::string& field) {
    // The name runs up to the last "+" and the suffix is the rest with its "+": "Amount+sum" gives
    // "Amount" and "+sum", "A+B+avg" gives "A+B" and "+avg", and "Qty" gives "Qty" and "".
    std::string name = ParseCellField(field).FieldName;
    std::string suffix = field.substr(name.size());
    return {std::move(name), std::move(suffix)};
}

CellFunction FunctionOfSuffix(const std::string& suffix) {
    // The table's reading of a suffix, in the order of the editor's list.
    switch (ParseCellField(suffix).Function) {
    case TrgCrossFunction::None: return CellFunction::None;
    case TrgCrossFunction::Sum: return CellFunction::Sum;
    case TrgCrossFunction::Min: return CellFunction::Min;
    case TrgCrossFunction::Max: return CellFunction::Max;
    case TrgCrossFunction::Avg: return CellFunction::Average;
    case TrgCrossFunction::Count: return CellFunction::Count;
    }
    // Reached only for a value outside the listed enumerators.
    return CellFunction::None;
}

std::string SuffixOfFunction(CellFunction function) {
    // The enum value indexes kSuffixes directly, so it must be one of the six; Sum writes the
    // short "+", which FunctionOfSuffix reads back as Sum.
    return kSuffixes[static_cast<std::size_t>(function)];
}

std::vector<std::string> DefaultDictionaryLines(const std::vector<std::string>& memo) {
    const CrossTabSettings settings = ReadCrossTabSettings(memo);
    std::vector<std::string> lines;
    // Row and column fields lose their subtotal marks, while cell fields keep their suffix: rows
    // "Region+;" and cells "Amount+sum;" give "Region=" and "Amount+sum=".
    for (const auto* list : {&settings.Rows, &settings.Columns})
        for (const std::string& field : *list) lines.push_back(RowFieldName(field) + "=");
    for (const std::string& field : settings.Cells) lines.push_back(field + "=");
    return lines;
}

}  // namespace orvane
