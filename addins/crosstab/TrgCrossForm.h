// TrgCrossForm.h: the "Cross-tab editor" dialog, which sets up a cross-tab object's dataset
// and its row, column and cell fields (the object's Memo, CrossTabFields.h).
//
// The fields of the chosen dataset are dragged from the field list into the row, column and
// cell lists, between them, within one list to reorder it, or back to the field list to drop
// them. A field taken from the field list arrives with "+" (subtotals for a row or column
// field, Sum for a cell field); a field in the row or column list is not offered in the field
// list, a field may be a cell field several times. "Subtotals" (or a double click) sets or
// clears the final "+" of the selected row or column field; "Function" sets the suffix of the
// selected cell field. A button swaps the row and column lists, and the preview shows the
// table the settings make.
//
//     std::vector<std::string> memo = view.Memo;
//     if (EditCrossTabSettings(window, report.Dictionary, memo)) view.Memo = memo;
//
// Not here: the field-name marks (CrossTabFields.h), the lists' drag and drop
// (CrossFieldList.h), the preview (TDrawPanel.h).
#pragma once

#include "addins/crosstab/CrossTabFields.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace orvane {

class CrossFieldList;
class TDrawPanel;
class TrgDataDictionary;

class TrgCrossForm : public QDialog {
public:
    enum class FieldList { Fields, Rows, Columns, Cells };

    TrgCrossForm(const TrgDataDictionary& dictionary, const std::vector<std::string>& memo,
                 QWidget* parent = nullptr);

    // The Memo lines of the dialog's settings.
    std::vector<std::string> Memo() const;
    CrossTabSettings Settings() const;

    // What a drag does. AddField takes `field` from the field list into `list` at `row` (-1:
    // at the end); MoveField moves the item at `fromRow` of `from` to `toRow` of `to` (-1: at
    // the end). Both answer false, changing nothing, for a field or row that is not there or
    // a drop within the field list.
    bool AddField(FieldList list, const QString& field, int row = -1);
    bool MoveField(FieldList from, int fromRow, FieldList to, int toRow = -1);
    // What a double click on a row or column field does: sets or clears its final "+".
    void ToggleSubtotals(FieldList list, int row);
    void SwapRowsAndColumns();
    // Selects the item at `row` of `list`, as a click would.
    void SelectField(FieldList list, int row);

    QListWidget* List(FieldList list) const;
    QStringList Items(FieldList list) const;

    QComboBox* DatasetCB;
    CrossFieldList* FieldsL;
    CrossFieldList* RowsL;
    CrossFieldList* ColumnsL;
    CrossFieldList* CellsL;
    QCheckBox* SubtotalsCB;
    QComboBox* FunctionCB;
    QPushButton* SwapB;
    TDrawPanel* Preview;

private:
    void chooseDataset();
    void listFields();
    bool dropField(FieldList target, const QString& sourceName, int sourceRow, int targetRow);
    void selectionChanged(QListWidget* list);
    void showSelectedField();
    void setSubtotals(bool subtotals);
    void setFunction(int function);
    void changed();

    const TrgDataDictionary& dictionary_;
    std::vector<std::string> datasetFields_;
};

// Runs the dialog modally on `memo`; true when it closed with OK and `memo` changed.
bool EditCrossTabSettings(QWidget* parent, const TrgDataDictionary& dictionary,
                          std::vector<std::string>& memo);

}  // namespace orvane
