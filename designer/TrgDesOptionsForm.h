// TrgDesOptionsForm.h: the "Designer options" dialog over the designer's settings, on two
// tabs. "Designer": show and align to the grid, the grid step (4, 8 or 18 pixels), the units,
// object contents while moving, coloured tool buttons (the inverse of GrayButtons), editing
// after insert, band titles, localised property names and the page position. "Editor": the
// text editor uses the object's font or fixed fonts, with the font name and size of the text
// and the script editor, each with a sample. Every control carries its name (CB1, RB1, ERB1,
// TextFontName, ...) as its object name, so that a test finds it.
//
//     if (EditDesignerOptions(settings, &window)) { /* apply settings, repaint the grid */ }
//
// Only the dialog writes the editor's five values to the registry, and only on OK; the other
// settings are stored when the designer window goes (TrgDesignerSettings::Write).
#pragma once

#include "designer/DesignerSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvane {

class TrgDesOptionsForm : public QDialog {
public:
    explicit TrgDesOptionsForm(const TrgDesignerSettings& settings, QWidget* parent = nullptr);

    // Writes the dialog's values into `settings` (nothing is stored in the registry). A grid
    // step, unit or page position none of whose buttons is checked, an empty font name and a
    // font size that is not a whole number above 0 keep the value `settings` has.
    void ReadInto(TrgDesignerSettings& settings) const;

    QTabWidget* PageControl1;
    // "Designer"
    QCheckBox* CB1;      // "Show grid"
    QCheckBox* CB2;      // "Align to grid"
    QRadioButton* RB1;   // grid step 4
    QRadioButton* RB2;   // 8
    QRadioButton* RB3;   // 18
    QRadioButton* RB6;   // units: pixels
    QRadioButton* RB7;   // millimetres
    QRadioButton* RB8;   // inches
    QCheckBox* CB6;      // "Show object contents when moving or resizing" (Selection)
    QCheckBox* CB3;      // "Colored buttons" (not GrayButtons)
    QCheckBox* CB4;      // "Editing after insert"
    QCheckBox* CB5;      // "Show band titles"
    QCheckBox* CB7;      // "Localized property names"
    QRadioButton* RB9;   // page position: centre
    QRadioButton* RB10;  // left
    QRadioButton* RB11;  // right
    // "Editor"
    QRadioButton* ERB1;  // "Use object's font settings"
    QRadioButton* ERB2;  // "Use fixed settings:"
    QComboBox* TextFontName;
    QComboBox* TextFontSize;
    QLabel* TextSample;
    QComboBox* ScriptFontName;
    QComboBox* ScriptFontSize;
    QLabel* ScriptSample;

    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Cancel"
};

// Shows the dialog modally on `settings`; on OK reads it into `settings`, writes the editor's
// five values to the registry and returns true. Cancel changes nothing and returns false.
bool EditDesignerOptions(TrgDesignerSettings& settings, QWidget* parent = nullptr);

}  // namespace orvane
