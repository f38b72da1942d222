// TrgCross.h: the pivot table of a cross-tab: every record of a database dataset read once,
// grouped by its row fields and its column fields, the cell fields aggregated per row and
// column group, subtotals after the groups whose field asks for them, a grand total row and
// column, and the header rows and columns that the cross-tab prints.
//
//     TrgCross table(orders, "Region+;City;", "Year;", "Amount+;Qty+count;");
//     table.ColumnFieldsCaption = "     Year";
//     table.RowTotalCaption = "Total";  // and the other captions
//     table.Build();
//     table.GetCell(row, column, 0);    // text or value of a cell, by positions
//
// Layout after Build, by positions: rows 0 to L (ColumnLevels) are the header rows: row 0 the
// caption row, row i + 1 the values of column level i; then the data rows with their subtotal
// rows, the grand total row last. Columns 0 to M - 1 (HeaderColumns) are the row-header
// columns, the last of them the cell-field captions when ShowDataCaptions; then the data
// columns with their subtotal columns, the grand total column last. A header cell holds its
// text or value in slot 0 and its frame lines (1 right, 2 bottom, 4 left, 8 top) in slot -1; a
// data cell holds one value per cell field in slots 0 to CellCount - 1. A dataset without
// records leaves the table without column keys.
//
// Keys: a row or column key joins one part per field with ";": the value of a text field as it
// is (a Null text gives the empty part), of any other field as a real number written "%2.6f"
// and padded with blanks to 32 characters on the left (0 for Null). Raw cells hold per row and
// column key the sum of the field's values ("+count": the number of non-null values); Null
// values are skipped. Totals: Sum and Count add the raw cells of the group, Min and Max take
// the least and greatest of them, Avg their mean (Null for a group without values), a field
// without a function has 0 in its totals.
//
// Errors: more than 32 row or column fields, or an empty list of row, column or cell fields,
// are refused when the table is made; a field the dataset lacks when Build runs. Both as
// EngineError naming the list or field. Errors of the database layer pass on.
#pragma once

#include "addins/crosstab/CrossFields.h"
#include "addins/crosstab/TrgArray.h"
#include "engine/expr/Value.h"
#include "platform/db/DbDataset.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TrgCross : public TrgArray {
public:
    // Over `dataSet` (which must outlive the table) with the three field lists, each a list of
    // names each followed by ";" (CrossFields.h).
    TrgCross(db::DbDataset& dataSet, std::string_view rowFields, std::string_view columnFields,
             std::string_view cellFields);

    db::DbDataset& SourceDataSet;
    std::vector<std::string> RowFields;     // as configured, with their "+" marks
    std::vector<std::string> ColumnFields;  // likewise
    std::vector<std::string> CellFields;    // with their function suffixes
    // The last non-null value read for each row field, then for each column field (Empty
    // before any; text fields keep none).
    std::vector<Value> LastValues;

    // Set by the creator before Build.
    bool ShowDataCaptions = false;
    std::string ColumnFieldsCaption;
    std::string ColumnTotalCaption;
    std::string GrandColumnTotalCaption;
    std::string RowTotalCaption;
    std::string GrandRowTotalCaption;
    std::string CellCaptions;

    // Reads the dataset from its first record and lays out the table (above). Once per table:
    // a second call throws EngineError.
    void Build();

    int ColumnLevels() const noexcept { return columnLevels_; }    // L
    int HeaderColumns() const noexcept { return headerColumns_; }  // M
    bool IsTotalRow(int position) const;
    bool IsTotalColumn(int position) const;

private:
    struct BoundField;

    void ReadRecords();
    void MakeKey(const std::vector<BoundField>& fields, int lastValuesBase, std::string& key);
    void AddTotalKeys(bool columns);
    void EmitSubtotals(bool columns, std::string_view oldKey, std::string_view newKey);
    void ComputeTotals(bool rowsOuter);
    void FixAverages();
    void ClearGroupStarts();
    void BuildColumnHeaders();
    void BuildRowHeaders();
    Value HeaderValue(std::string_view part, const Value& lastValue) const;
    void OrMask(int row, int column, int mask);

    std::vector<TrgCrossField> rowFields_;
    std::vector<TrgCrossField> columnFields_;
    std::vector<TrgCrossField> cellFields_;
    int columnLevels_ = 0;
    int headerColumns_ = 0;
    char decimalSeparator_ = '.';  // the locale's, for the number parts of keys
    bool built_ = false;
};

}  // namespace orvane
