// TrgBarCodeForm.h: the "Barcode editor" dialog of a barcode object: the code (with the
// expression builder one click away), the type of barcode, check sum and human-readable line,
// the zoom (the narrowest element's width), the rotation, and for 2D symbols the error
// correction level and the symbol size. OK tries the code first: a code the chosen symbology
// cannot encode shows "Error in barcode" and the dialog stays open.
//
//     if (EditBarcode(view, &window)) { /* the view holds the dialog's values */ }
//
// Not here: the object (TrgBarCodeView.h).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace orvane {

class TrgBarCodeView;

class TrgBarCodeForm : public QDialog {
public:
    explicit TrgBarCodeForm(const TrgBarCodeView& view, QWidget* parent = nullptr);

    // Writes the dialog's values into `view`.
    void Store(TrgBarCodeView& view) const;
    // Encodes the code as the chosen settings would; false after showing the error.
    bool CodeEncodes();

    QLineEdit* M1;
    QComboBox* cbType;
    QCheckBox* ckCheckSum;
    QCheckBox* ckViewText;
    QSpinBox* eZoom;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QSpinBox* eErrorLevel;
    QSpinBox* eSymbolSize;

private:
    void showMatrixOptions();
};

// Runs the dialog modally on `view`; true when it closed with OK (the view changed).
bool EditBarcode(TrgBarCodeView& view, QWidget* parent = nullptr);

}  // namespace orvane
