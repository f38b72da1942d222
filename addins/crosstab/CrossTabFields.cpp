// CrossTabFields.cpp: the cross-tab configuration lines and the marks on field names.
#include "addins/crosstab/CrossTabFields.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane {
namespace {

constexpr std::size_t kDatasetLine = 0;
constexpr std::size_t kRowsLine = 1;
constexpr std::size_t kColumnsLine = 2;
constexpr std::size_t kCellsLine = 3;
constexpr std::size_t kSettingsLines = 4;

// The suffixes written for each function, in CellFunction order.
constexpr std::array<const char*, kCellFunctionCount> kSuffixes = {"",     "+",    "+min",
                                                                   "+max", "+avg", "+count"};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string lineOr(const std::vector<std::string>& memo, std::size_t index) {
    return index < memo.size() ? memo[index] : std::string();
}

}  // namespace

bool HasCrossTabSettings(const std::vector<std::string>& memo) {
    return memo.size() >= kSettingsLines;
}

CrossTabSettings ReadCrossTabSettings(const std::vector<std::string>& memo) {
    CrossTabSettings settings;
    settings.Dataset = lineOr(memo, kDatasetLine);
    settings.Rows = SplitFieldList(lineOr(memo, kRowsLine));
    settings.Columns = SplitFieldList(lineOr(memo, kColumnsLine));
    settings.Cells = SplitFieldList(lineOr(memo, kCellsLine));
    return settings;
}

std::vector<std::string> WriteCrossTabSettings(const CrossTabSettings& settings) {
    return {settings.Dataset, JoinFieldList(settings.Rows), JoinFieldList(settings.Columns),
            JoinFieldList(settings.Cells)};
}

std::vector<std::string> SplitFieldList(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(';', start);
        if (end == std::string::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string JoinFieldList(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += field + ";";
    return line;
}

bool HasSubtotals(const std::string& field) { return !field.empty() && field.back() == '+'; }

std::string WithSubtotals(const std::string& field, bool subtotals) {
    const std::string name = RowFieldName(field);
    return subtotals ? name + "+" : name;
}

std::string RowFieldName(const std::string& field) {
    return HasSubtotals(field) ? field.substr(0, field.size() - 1) : field;
}

const std::vector<std::string>& CellFunctionCaptions() {
    static const std::vector<std::string> captions = {"None", "Sum",     "Min",
                                                      "Max",  "Average", "Count"};
    return captions;
}

CellField SplitCellField(const std::string& field) {
    const std::size_t plus = field.rfind('+');
    if (plus == std::string::npos) return {field, ""};
    return {field.substr(0, plus), field.substr(plus)};
}

CellFunction FunctionOfSuffix(const std::string& suffix) {
    const std::string key = lowered(suffix);
    if (key == "+sum") return CellFunction::Sum;
    for (int i = 1; i < kCellFunctionCount; ++i)
        if (key == kSuffixes[static_cast<std::size_t>(i)]) return static_cast<CellFunction>(i);
    return CellFunction::None;
}

std::string SuffixOfFunction(CellFunction function) {
    return kSuffixes[static_cast<std::size_t>(function)];
}

std::vector<std::string> DefaultDictionaryLines(const std::vector<std::string>& memo) {
    const CrossTabSettings settings = ReadCrossTabSettings(memo);
    std::vector<std::string> lines;
    for (const auto* list : {&settings.Rows, &settings.Columns})
        for (const std::string& field : *list) lines.push_back(RowFieldName(field) + "=");
    for (const std::string& field : settings.Cells) lines.push_back(field + "=");
    return lines;
}

}  // namespace orvane
