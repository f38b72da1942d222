// TrgChartForm.h: the "Chart object" editor dialog, three tabs. "Type": six buttons for the
// kinds (line, area, point, bar, horizontal bar, pie, each showing a small chart of its kind)
// and the check boxes 3D, single series, legend, axes, marks and multi-colour. "Data": the
// names of the objects giving the legend texts and the values (the report's text objects are
// offered), and the top group: how many largest values to show and the label of the rest.
// "Marks": what a mark shows. It opens on the first tab with the object's values.
//
//     if (EditChart(view, &window)) { /* the view holds the dialog's values */ }
//
// OK writes the values back; a number of top values that is not an integer raises the
// conversion error "'x' is not a valid integer value" before anything is written.
//
// Not here: the object (TrgChartView.h).
#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orvane {

class TrgChartView;

class TrgChartForm : public QDialog {
public:
    explicit TrgChartForm(const TrgChartView& view, QWidget* parent = nullptr);

    // Writes the dialog's values into `view`. Throws EConvertError for a top count that is not
    // an integer, leaving `view` unchanged.
    void Store(TrgChartView& view) const;

    QTabWidget* Tabs;
    std::array<QToolButton*, 6> KindButtons{};
    QCheckBox* ck3D;
    QCheckBox* ckSingle;
    QCheckBox* ckLegend;
    QCheckBox* ckAxis;
    QCheckBox* ckMarks;
    QCheckBox* ckColors;
    QComboBox* cbLegend;
    QComboBox* cbValues;
    QLineEdit* eTopCount;
    QLineEdit* eOthersLabel;
    std::array<QRadioButton*, 5> MarkButtons{};

private:
    QButtonGroup* kinds_;
};

// Runs the dialog modally on `view`; true when it closed with OK (the view changed).
bool EditChart(TrgChartView& view, QWidget* parent = nullptr);

}  // namespace orvane
