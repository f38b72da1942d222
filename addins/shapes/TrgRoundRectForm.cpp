// TrgRoundRectForm.cpp: the rounded rectangle editor dialog.
#include "addins/shapes/TrgRoundRectForm.h"

#include "addins/shapes/GradientFill.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/EngineContext.h"
#include "engine/core/model/TextLines.h"
#include "engine/core/model/TrgReport.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/QtCanvas.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <optional>

namespace orvane {
namespace {

using namespace resources;

// The sample image's size in pixels. It is also the rectangle the gradient fills and the area the
// shadow offset is taken from.
constexpr int kSampleWidth = 160;
constexpr int kSampleHeight = 90;

QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

// Colours are packed with red in the low byte, green next and blue in the third byte. For example,
// 0x0000FF gives pure red. The top byte is ignored.
QColor qColorOf(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t colorOf(const QColor& color) {
    return canvas::rgb(static_cast<std::uint8_t>(color.red()),
                       static_cast<std::uint8_t>(color.green()),
                       static_cast<std::uint8_t>(color.blue()));
}

// The field's text as an integer, or `fallback` when it is none.
std::int32_t integerOr(const QLineEdit* field, std::int32_t fallback) {
    // The text is trimmed first, so " 12 " reads as 12 and "-99" as -99. Empty or non-numeric text
    // gives `fallback`.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// A fixed 40×22 button whose background paintSwatches sets to the colour it edits.
QPushButton* makeSwatch(const char* name, QWidget* parent) {
    auto* swatch = new QPushButton(parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(40, 22);
    swatch->setToolTip(stringOf(kStrRoundRectColorHint));
    return swatch;
}

}  // namespace

TrgRoundRectForm::TrgRoundRectForm(const TrgRoundRectView& view, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TrgRoundRectForm");
    setWindowTitle(stringOf(kStrRoundRectCaption));
    auto* layout = new QVBoxLayout(this);

    // The text, with the expression builder.
    auto* textRow = new QHBoxLayout();
    M1 = new QPlainTextEdit(this);
    M1->setObjectName("M1");
    // The filter sends M1's Insert and Escape keys to eventFilter before the text edit handles
    // them.
    M1->installEventFilter(this);
    textRow->addWidget(M1, 1);
    auto* textButtons = new QVBoxLayout();
    Button5 = new QPushButton(stringOf(kStrRoundRectExpression), this);
    Button5->setObjectName("Button5");
    Button6 = new QPushButton(stringOf(kStrRoundRectDbField), this);
    Button6->setObjectName("Button6");
    textButtons->addWidget(Button5);
    textButtons->addWidget(Button6);
    textButtons->addStretch();
    textRow->addLayout(textButtons);
    layout->addLayout(textRow);

    // The sample and the two panels in its place beside it.
    auto* settingsRow = new QHBoxLayout();
    auto* sampleColumn = new QVBoxLayout();
    sampleColumn->addWidget(new QLabel(stringOf(kStrRoundRectSample), this));
    imgSample = new QLabel(this);
    imgSample->setObjectName("imgSample");
    imgSample->setFixedSize(kSampleWidth, kSampleHeight);
    sampleColumn->addWidget(imgSample);
    cbGradian = new QCheckBox(stringOf(kStrRoundRectGradian), this);
    cbGradian->setObjectName("cbGradian");
    sampleColumn->addWidget(cbGradian);
    settingsRow->addLayout(sampleColumn);

    // The shadow panel and the gradient panel share one place. Only one is visible at a time,
    // following cbGradian.
    shadowPanel_ = new QWidget(this);
    auto* shadowLayout = new QGridLayout(shadowPanel_);
    cmShadow = new QCheckBox(stringOf(kStrRoundRectCurve), shadowPanel_);
    cmShadow->setObjectName("cmShadow");
    sCurve = new QLineEdit(shadowPanel_);
    sCurve->setObjectName("sCurve");
    auto* widthLabel = new QLabel(stringOf(kStrRoundRectShadowWidth), shadowPanel_);
    ShWidth = new QLineEdit(shadowPanel_);
    ShWidth->setObjectName("ShWidth");
    widthLabel->setBuddy(ShWidth);
    bcolor = makeSwatch("bcolor", shadowPanel_);
    shadowLayout->addWidget(cmShadow, 0, 0);
    shadowLayout->addWidget(sCurve, 0, 1);
    shadowLayout->addWidget(widthLabel, 1, 0);
    shadowLayout->addWidget(ShWidth, 1, 1);
    shadowLayout->addWidget(new QLabel(stringOf(kStrRoundRectColor), shadowPanel_), 2, 0);
    shadowLayout->addWidget(bcolor, 2, 1);
    settingsRow->addWidget(shadowPanel_);

    gradientPanel_ = new QWidget(this);
    auto* gradientLayout = new QGridLayout(gradientPanel_);
    auto* styleLabel = new QLabel(stringOf(kStrRoundRectStyle), gradientPanel_);
    cbStyle = new QComboBox(gradientPanel_);
    cbStyle->setObjectName("cbStyle");
    // The styles come from one comma-separated resource string, with underscores shown as spaces.
    // An item's index is the gradient style number that Store writes into RoundSize.
    for (const QString& item : stringOf(kStrRoundRectGradientStyles).split(','))
        cbStyle->addItem(QString(item).replace('_', ' '));
    styleLabel->setBuddy(cbStyle);
    bColor2 = makeSwatch("bColor2", gradientPanel_);
    bcolor3 = makeSwatch("bcolor3", gradientPanel_);
    gradientLayout->addWidget(styleLabel, 0, 0);
    gradientLayout->addWidget(cbStyle, 0, 1);
    gradientLayout->addWidget(new QLabel(stringOf(kStrRoundRectBeginColor), gradientPanel_), 1, 0);
    gradientLayout->addWidget(bColor2, 1, 1);
    gradientLayout->addWidget(new QLabel(stringOf(kStrRoundRectEndColor), gradientPanel_), 2, 0);
    gradientLayout->addWidget(bcolor3, 2, 1);
    settingsRow->addWidget(gradientPanel_);
    layout->addLayout(settingsRow);
    gui::addOkCancelRow(*this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "bOk", "bCancel");

    // The dialog's values from the object.
    M1->setPlainText(QString::fromStdString(JoinLines(view.Memo)));
    ShWidth->setText(QString::number(view.ShadowWidth));
    // True when any one of the four frame bits is set. Only the sample uses this and frameColor_;
    // Store never writes the frame back.
    framed_ = (view.FrameTyp & (kFrameRight | kFrameBottom | kFrameLeft | kFrameTop)) != 0;
    frameColor_ = view.FrameColor;
    colorA_ = view.ShadowColor;
    // In gradient mode, colour B holds the begin colour (FillColor) and colour A, taken above from
    // ShadowColor, holds the end colour.
    if (view.IsGradient()) {
        cbGradian->setChecked(true);
        colorB_ = view.FillColor;
        // A style beyond the list shows as the first; the object keeps it until OK.
        cbStyle->setCurrentIndex(
            view.RoundSize >= 0 && view.RoundSize <= kLastGradientStyle ? view.RoundSize : 0);
        // sCurve shows RoundSize in gradient mode too, even though its panel is hidden there.
        sCurve->setText(QString::number(view.RoundSize));
    } else {
        // A fill of kNoColor shows as white here. Because Store writes colorB_, OK then saves
        // white as the fill.
        colorB_ = view.FillColor == kNoColor ? canvas::kColorWhite : view.FillColor;
        cmShadow->setChecked(view.RoundRect);
        sCurve->setText(QString::number(view.RoundSize));
        cbStyle->setCurrentIndex(0);
    }
    shadowPanel_->setVisible(!cbGradian->isChecked());
    gradientPanel_->setVisible(cbGradian->isChecked());
    M1->setFocus();
    // The sample and swatches are painted before any signal is connected, so filling in the fields
    // above triggers no redraws.
    drawSample();
    paintSwatches();

    // Both buttons open the same expression builder.
    for (QPushButton* button : {Button5, Button6})
        QObject::connect(button, &QPushButton::clicked, this, [this] { insertExpression(); });
    // Each lambda captures its own swatch, so pickColor knows which colour to change.
    for (QPushButton* swatch : {bcolor, bColor2, bcolor3})
        QObject::connect(swatch, &QPushButton::clicked, this,
                         [this, swatch] { pickColor(swatch); });
    QObject::connect(cbGradian, &QCheckBox::toggled, this, [this] { switchPanels(); });
    for (QLineEdit* field : {sCurve, ShWidth})
        QObject::connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Empty text, as while a field is being cleared, keeps the old sample. Any other text
            // redraws it, with non-numbers read as 10.
            if (!text.isEmpty()) drawSample();
        });
    QObject::connect(cbStyle, &QComboBox::currentIndexChanged, this, [this] { drawSample(); });
    QObject::connect(cmShadow, &QCheckBox::toggled, this, [this] { drawSample(); });
    // Ctrl+Return and keypad Ctrl+Enter both close the dialog with OK. The window-wide context
    // lets them fire while any child, M1 included, has focus.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this] { done(gui::mrOk); });
    }
}

bool TrgRoundRectForm::eventFilter(QObject* watched, QEvent* event) {
    // Only M1's key presses are intercepted. Insert with no modifier opens the builder. Escape
    // with any modifiers cancels. Returning true stops M1 from seeing the key.
    if (watched == M1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            insertExpression();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            done(gui::mrCancel);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TrgRoundRectForm::insertExpression() {
    // With no current report, the builder gets no dictionary.
    const TrgReport* report = Engine().CurrentReport;
    const std::optional<std::string> built = BuildExpression(
        this, TrgDictionaryItems::From(report != nullptr ? &report->Dictionary : nullptr), "");
    // A cancelled builder (no value) or an empty result inserts nothing. Focus goes back to M1 in
    // both cases.
    if (built && !built->empty()) M1->insertPlainText(QString::fromStdString(*built));
    M1->setFocus();
}

void TrgRoundRectForm::pickColor(QPushButton* swatch) {
    // The colour dialog always opens on colour A, whichever swatch was clicked.
    QColorDialog dialog(qColorOf(colorA_), this);
    dialog.setObjectName("ColorDialog");
    // Cancelling the colour dialog leaves both colours and the sample unchanged.
    if (gui::runModal(&dialog) != gui::mrOk) return;
    ChooseSwatchColor(swatch, colorOf(dialog.currentColor()));
}

// bColor2 sets colour B. Both bcolor and bcolor3 set colour A, so the shadow colour and the
// gradient's end colour are one value.
void TrgRoundRectForm::ChooseSwatchColor(QPushButton* swatch, std::uint32_t color) {
    (swatch == bColor2 ? colorB_ : colorA_) = color;
    paintSwatches();
    drawSample();
}

void TrgRoundRectForm::switchPanels() {
    const bool gradient = cbGradian->isChecked();
    shadowPanel_->setVisible(!gradient);
    gradientPanel_->setVisible(gradient);
    if (gradient) {
        // Switching to gradient writes "-99" into ShWidth. That is how Store recognises
        // kGradientMode and takes RoundSize from cbStyle. Switching back resets the width and the
        // corner to 10.
        ShWidth->setText("-99");
        sCurve->setText("0");
        cbStyle->setCurrentIndex(0);
    } else {
        ShWidth->setText("10");
        sCurve->setText("10");
    }
    drawSample();
}

void TrgRoundRectForm::paintSwatches() {
    const auto paint = [](QPushButton* swatch, std::uint32_t color) {
        swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(qColorOf(color).name()));
    };
    // bcolor and bcolor3 both show colour A, so the two panels agree on it.
    paint(bcolor, colorA_);
    paint(bcolor3, colorA_);
    paint(bColor2, colorB_);
}

void TrgRoundRectForm::drawSample() {
    const std::int32_t shadow = integerOr(ShWidth, 10);
    const std::int32_t curve = integerOr(sCurve, 10);
    QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
    // The image starts in the dialog's button colour, which shows through around the shadow and at
    // rounded corners.
    image.fill(palette().color(QPalette::Button));
    {
        // The canvas lives in its own block and ends before the image is turned into a pixmap.
        canvas::QtCanvas canvas(image);
        if (cbGradian->isChecked()) {
            // An empty combo reports -1; that is treated as style 0.
            const int style = cbStyle->currentIndex() < 0 ? 0 : cbStyle->currentIndex();
            // Colour B begins the gradient and colour A ends it, in the same order PaintFrame
            // uses.
            FillGradient(canvas, {0, 0, kSampleWidth, kSampleHeight},
                         static_cast<std::uint8_t>(style), colorB_, colorA_);
        } else {
            const auto figure = [&](const canvas::Rect& rect) {
                if (cmShadow->isChecked()) canvas.drawRoundRect(rect, curve, curve);
                else canvas.drawRectangle(rect);
            };
            canvas.setPen(canvas::Pen{colorA_, 1, canvas::PenStyle::Solid});
            canvas.setBrush(canvas::Brush{colorA_, canvas::BrushStyle::Solid});
            // The shadow is the same figure moved by `shadow`. With 10, the shadow spans
            // (10,10)-(160,90) and the body below spans (0,0)-(150,80).
            figure(canvas::Rect{shadow, shadow, kSampleWidth, kSampleHeight});
            // The body's outline uses the frame colour only when the object is framed; otherwise
            // it uses the fill colour, so no outline shows.
            canvas.setPen(canvas::Pen{framed_ ? frameColor_ : colorB_, 1, canvas::PenStyle::Solid});
            canvas.setBrush(canvas::Brush{colorB_, canvas::BrushStyle::Solid});
            figure(canvas::Rect{0, 0, kSampleWidth - shadow, kSampleHeight - shadow});
        }
    }
    imgSample->setPixmap(QPixmap::fromImage(image));
}

void TrgRoundRectForm::Store(TrgRoundRectView& view) const {
    // Writes the dialog's colours, rounding flag, text and numbers; the frame is left alone.
    view.Memo = SplitLines(M1->toPlainText().toStdString());
    view.ShadowColor = colorA_;
    view.FillColor = colorB_;
    view.RoundRect = cmShadow->isChecked();
    // Stored numbers fall back to a width of 6 and a corner of 10, not the sample's 10 and 10.
    view.ShadowWidth = integerOr(ShWidth, 6);
    // In gradient mode RoundSize gets the combo's style index, or 0 when the combo is empty.
    // Otherwise it gets sCurve's integer. cmShadow is stored in both modes.
    if (view.ShadowWidth == kGradientMode)
        view.RoundSize = cbStyle->currentIndex() < 0 ? 0 : cbStyle->currentIndex();
    else view.RoundSize = integerOr(sCurve, 10);
}

bool EditRoundRect(TrgRoundRectView& view, QWidget* parent) {
    // The dialog reads the view only when built. The view changes only through Store after OK;
    // Cancel leaves it untouched.
    TrgRoundRectForm form(view, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    form.Store(view);
    return true;
}

}  // namespace orvane
