// TrgRoundRectForm.h: the "Property editor" dialog of a rounded rectangle: its text (with the
// expression builder one click away), and either the shadow (width, colour, rounded corners
// and their size) or the gradient (style, begin and end colour), with a live sample of the
// result.
//
// The dialog works on two colours of its own: A, the shadow colour (the gradient's end
// colour), and B, the fill colour (the gradient's begin colour). Numbers that do not read as
// integers fall back to defaults: a shadow width of 6 and a corner of 10 when stored, 10 each
// for the sample.
//
//     if (EditRoundRect(view, &window)) { /* the view holds the dialog's values */ }
//
// Not here: the object (TrgRoundRectView.h), the gradient (GradientFill.h).
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace orvane {

class TrgRoundRectView;

class TrgRoundRectForm : public QDialog {
public:
    explicit TrgRoundRectForm(const TrgRoundRectView& view, QWidget* parent = nullptr);

    // Writes the dialog's values into `view`.
    void Store(TrgRoundRectView& view) const;

    std::uint32_t ColorA() const { return colorA_; }
    std::uint32_t ColorB() const { return colorB_; }
    // Sets a colour as a click on `swatch` and a choice in the colour dialog would.
    void ChooseSwatchColor(QPushButton* swatch, std::uint32_t color);

    QPlainTextEdit* M1;
    QPushButton* Button5;
    QPushButton* Button6;
    QLabel* imgSample;
    QCheckBox* cbGradian;
    QCheckBox* cmShadow;
    QLineEdit* sCurve;
    QLineEdit* ShWidth;
    QPushButton* bcolor;
    QComboBox* cbStyle;
    QPushButton* bColor2;
    QPushButton* bcolor3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertExpression();
    void pickColor(QPushButton* swatch);
    void switchPanels();
    void paintSwatches();
    void drawSample();

    std::uint32_t colorA_ = 0;
    std::uint32_t colorB_ = 0;
    bool framed_ = false;           // the object has a frame line
    std::uint32_t frameColor_ = 0;  // the object's frame colour, for the sample's body
    QWidget* shadowPanel_ = nullptr;
    QWidget* gradientPanel_ = nullptr;
};

// Runs the dialog modally on `view`; true when it closed with OK (the view changed).
bool EditRoundRect(TrgRoundRectView& view, QWidget* parent = nullptr);

}  // namespace orvane
