// CrossTabFields.h: the cross-tab object's configuration as its editors see it: the dataset
// name and the three field lists held in the object's Memo, the marks on a field name
// (subtotals on a row or column field, the function of a cell field), and the lines the
// dictionary editor starts from.
//
// Memo line 0 is the dataset name, lines 1 to 3 the row, column and cell fields; a field list
// is the names, each followed by ";". A row or column field ending in "+" has subtotals; a cell
// field ends in its function suffix: none, "+" or "+sum", "+min", "+max", "+avg", "+count".
//
//     CrossTabSettings settings = ReadCrossTabSettings(memo);
//     settings.Rows.push_back("Region+");
//     memo = WriteCrossTabSettings(settings);
//
// Not here: the dialogs (TrgCrossForm.h, TrgCrossDictionaryForm.h).
#pragma once

#include <string>
#include <vector>

namespace orvane {

struct CrossTabSettings {
    std::string Dataset;
    std::vector<std::string> Rows;
    std::vector<std::string> Columns;
    std::vector<std::string> Cells;
};

// True when `memo` holds a configuration: at least four lines.
bool HasCrossTabSettings(const std::vector<std::string>& memo);
// The configuration in `memo`; lists that are missing read as empty.
CrossTabSettings ReadCrossTabSettings(const std::vector<std::string>& memo);
// The four Memo lines of `settings`.
std::vector<std::string> WriteCrossTabSettings(const CrossTabSettings& settings);

// "A;B+;" -> {"A", "B+"}; empty items are skipped.
std::vector<std::string> ListedFields(const std::string& line);
// {"A", "B+"} -> "A;B+;".
std::string JoinFieldList(const std::vector<std::string>& fields);

// Subtotals of a row or column field: the final "+".
bool HasSubtotals(const std::string& field);
std::string WithSubtotals(const std::string& field, bool subtotals);
// The field name without the subtotal mark.
std::string RowFieldName(const std::string& field);

// The functions of a cell field, in the order of the editor's list.
enum class CellFunction { None, Sum, Min, Max, Average, Count };
inline constexpr int kCellFunctionCount = 6;
// The captions of the editor's function list, in CellFunction order.
const std::vector<std::string>& CellFunctionCaptions();

// A cell field split at its last "+" into its name and its suffix ("Amount+avg" -> "Amount",
// "+avg"; "Amount" -> "Amount", "").
struct CellField {
    std::string Name;
    std::string Suffix;
};
CellField SplitCellField(const std::string& field);
// The function a suffix stands for, ignoring case: "+" and "+sum" (nothing or "sum" after the
// "+") are Sum; no suffix, and a suffix that names no function, are None.
CellFunction FunctionOfSuffix(const std::string& suffix);
// The suffix the editor writes for `function`: "", "+", "+min", "+max", "+avg", "+count".
std::string SuffixOfFunction(CellFunction function);

// The dictionary lines for `memo`: "name=" for each row field and each column field (without
// the subtotal mark) and each cell field (with its suffix), in this order.
std::vector<std::string> DefaultDictionaryLines(const std::vector<std::string>& memo);

}  // namespace orvane
