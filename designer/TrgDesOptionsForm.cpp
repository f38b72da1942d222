// TrgDesOptionsForm.cpp: the "Designer options" dialog.
#include "designer/TrgDesOptionsForm.h"

#include "designer/DesignUnits.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using namespace resources;

// Sizes the font size boxes offer; any other may be typed.
constexpr int kOfferedFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36};
// What the sample panels show in the chosen font.
constexpr const char* kSampleText = "AaBbYyZz";

// Looks up the text of string resource `id` in the current locale.
QString stringOf(int id) { return QString::fromStdString(RgLocale().LoadStr(id)); }

QCheckBox* addCheckBox(QLayout* layout, const char* name, int textId, bool checked) {
    // The box is made without a parent and gets one when the layout adds it. It is returned so the
    // form can keep it as a member.
    auto* box = new QCheckBox(stringOf(textId));
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

// A group of radio buttons, one per (name, text, value); the one whose value is `current` is
// checked.
std::vector<QRadioButton*> addChoice(
    QLayout* parentLayout, int titleId, std::int32_t current,
    std::initializer_list<std::tuple<const char*, int, std::int32_t>> choices) {
    // The group is made without a parent; it gets one when `parentLayout` adds it at the end.
    auto* group = new QGroupBox(stringOf(titleId));
    auto* layout = new QVBoxLayout(group);
    std::vector<QRadioButton*> buttons;
    for (const auto& [name, textId, value] : choices) {
        auto* button = new QRadioButton(stringOf(textId), group);
        button->setObjectName(name);
        // Buttons that share the group are mutually exclusive. If `current` matches no value (for
        // example a grid size of 10), none is checked, and checkedValue keeps the old value when
        // reading back.
        button->setChecked(value == current);
        layout->addWidget(button);
        buttons.push_back(button);
    }
    parentLayout->addWidget(group);
    return buttons;
}

// The value of the checked button among (button, value) pairs, or `keep` when none is checked.
std::int32_t checkedValue(std::initializer_list<std::pair<const QRadioButton*, std::int32_t>> pairs,
                          std::int32_t keep) {
    // The first checked button in the given order wins. The pairs must repeat the value mapping
    // used in addChoice.
    for (const auto& [button, value] : pairs)
        if (button->isChecked()) return value;
    return keep;
}

QComboBox* fontNameBox(const char* name, const std::string& current) {
    auto* box = new QComboBox();
    box->setObjectName(name);
    box->setEditable(true);
    // The list offers the system's font families. The current name is shown as edit text even when
    // it is not among them.
    box->addItems(QFontDatabase::families());
    box->setEditText(QString::fromStdString(current));
    return box;
}

QComboBox* fontSizeBox(const char* name, const std::string& current) {
    auto* box = new QComboBox();
    box->setObjectName(name);
    box->setEditable(true);
    for (const int size : kOfferedFontSizes) box->addItem(QString::number(size));
    // This is set after the sizes are added, so the stored size is shown rather than the first
    // offered one ("8").
    box->setEditText(QString::fromStdString(current));
    return box;
}

// A font group of the "Editor" tab: name and size boxes and a sample that follows them.
QLabel* addFontGroup(QLayout* parentLayout, int titleId, QComboBox* nameBox, QComboBox* sizeBox,
                     const char* sampleName) {
    auto* group = new QGroupBox(stringOf(titleId));
    auto* layout = new QFormLayout(group);
    layout->addRow(stringOf(kStrHintFontName), nameBox);
    layout->addRow(stringOf(kStrHintFontSize), sizeBox);
    auto* sample = new QLabel(QString::fromLatin1(kSampleText), group);
    sample->setObjectName(sampleName);
    sample->setFrameShape(QFrame::Panel);
    sample->setFrameShadow(QFrame::Sunken);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(40);
    layout->addRow(sample);
    // The lambda holds the three pointers by value and reads the current texts. A size that is not
    // a positive number, e.g. "abc" (toInt gives 0), leaves the font at its default size.
    const auto follow = [=] {
        QFont font(nameBox->currentText());
        const int size = sizeBox->currentText().trimmed().toInt();
        if (size > 0) font.setPointSize(size);
        sample->setFont(font);
    };
    // With the sample as the connection's context, the connection ends when the sample is
    // destroyed.
    QObject::connect(nameBox, &QComboBox::currentTextChanged, sample, follow);
    QObject::connect(sizeBox, &QComboBox::currentTextChanged, sample, follow);
    // Called once here so the sample shows the starting font before anything is edited.
    follow();
    parentLayout->addWidget(group);
    return sample;
}

// A font size as typed, or `keep` when it is not a whole number above 0.
std::string fontSizeOf(const QComboBox& box, const std::string& keep) {
    bool isNumber = false;
    // The ok flag separates "0" and "abc" from real numbers. " 14 " becomes "14"; "12.5", "0" and
    // "-3" keep the old size.
    const int size = box.currentText().trimmed().toInt(&isNumber);
    return isNumber && size > 0 ? std::to_string(size) : keep;
}

std::string fontNameOf(const QComboBox& box, const std::string& keep) {
    const QString name = box.currentText().trimmed();
    // A name that is blank after trimming keeps the old name.
    return name.isEmpty() ? keep : name.toStdString();
}

}  // namespace

TrgDesOptionsForm::TrgDesOptionsForm(const TrgDesignerSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(stringOf(kStrDesignerOptions));
    auto* layout = new QVBoxLayout(this);
    // The tab widget is the form's child; each tab page gets its parent when addTab takes it.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    // "Designer": the grid and units on the left, the switches and page position on the right.
    auto* designerTab = new QWidget();
    auto* designerLayout = new QHBoxLayout(designerTab);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    designerLayout->addLayout(left);
    designerLayout->addLayout(right);
    auto* grid = new QGroupBox(stringOf(kStrHintGrid));
    auto* gridLayout = new QVBoxLayout(grid);
    CB1 = addCheckBox(gridLayout, "CB1", kStrShowGrid, settings.GridShow);
    CB2 = addCheckBox(gridLayout, "CB2", kStrAlignToGrid, settings.GridAlign);
    left->addWidget(grid);
    // addChoice returns buttons in the order given, so steps[0] to steps[2] are the 4, 8 and 18
    // pixel steps. ReadInto repeats this same mapping.
    const auto steps = addChoice(left, kStrGridSize, settings.GridSize,
                                 {{"RB1", kStrUnit4Pixels, 4},
                                  {"RB2", kStrUnit8Pixels, 8},
                                  {"RB3", kStrUnit18Pixels5mm, 18}});
    RB1 = steps[0];
    RB2 = steps[1];
    RB3 = steps[2];
    const auto units = addChoice(left, kStrUnits, settings.Units,
                                 {{"RB6", kStrUnitPixels, kUnitsPixels},
                                  {"RB7", kStrUnitMm, kUnitsMm},
                                  {"RB8", kStrUnitInches, kUnitsInches}});
    RB6 = units[0];
    RB7 = units[1];
    RB8 = units[2];
    left->addStretch();
    auto* other = new QGroupBox(stringOf(kStrOther));
    auto* otherLayout = new QVBoxLayout(other);
    // The box is checked only when Selection is exactly 1. ReadInto writes back only 1 or 0, so
    // any other stored Selection becomes 0 on OK.
    CB6 = addCheckBox(otherLayout, "CB6", kStrShowObjectContentsWhen, settings.Selection == 1);
    // The box shows the inverse of GrayButtons, and ReadInto inverts it back.
    CB3 = addCheckBox(otherLayout, "CB3", kStrColoredButtons, !settings.GrayButtons);
    CB4 = addCheckBox(otherLayout, "CB4", kStrEditingAfterInsert, settings.EditAfterInsert);
    CB5 = addCheckBox(otherLayout, "CB5", kStrShowBandTitles, settings.BandTitles);
    CB7 = addCheckBox(otherLayout, "CB7", kStrLocalizedPropertyNames, settings.LocalizedPropNames);
    right->addWidget(other);
    const auto positions = addChoice(right, kStrPagePosition, settings.PagePosition,
                                     {{"RB9", kStrCenter, kPagePositionCentre},
                                      {"RB10", kStrLeft, kPagePositionLeft},
                                      {"RB11", kStrRight, kPagePositionRight}});
    RB9 = positions[0];
    RB10 = positions[1];
    RB11 = positions[2];
    right->addStretch();
    PageControl1->addTab(designerTab, stringOf(kStrDesigner));

    // "Editor": the object's font or fixed fonts for the text and script editors.
    auto* editorTab = new QWidget();
    auto* editorLayout = new QVBoxLayout(editorTab);
    // Both buttons share editorTab as their parent, which makes them mutually exclusive with each
    // other.
    ERB1 = new QRadioButton(stringOf(kStrUseObjectsFontSettings), editorTab);
    ERB1->setObjectName("ERB1");
    ERB2 = new QRadioButton(stringOf(kStrUseFixedSettings), editorTab);
    ERB2->setObjectName("ERB2");
    (settings.UseDefaultFont ? ERB1 : ERB2)->setChecked(true);
    editorLayout->addWidget(ERB1);
    editorLayout->addWidget(ERB2);
    TextFontName = fontNameBox("TextFontName", settings.TextFontName);
    TextFontSize = fontSizeBox("TextFontSize", settings.TextFontSize);
    TextSample =
        addFontGroup(editorLayout, kStrTextEditor, TextFontName, TextFontSize, "TextSample");
    ScriptFontName = fontNameBox("ScriptFontName", settings.ScriptFontName);
    ScriptFontSize = fontSizeBox("ScriptFontSize", settings.ScriptFontSize);
    ScriptSample = addFontGroup(editorLayout, kStrScriptEditor, ScriptFontName, ScriptFontSize,
                                "ScriptSample");
    // The fixed fonts count only while "Use fixed settings:" is checked.
    const auto fixedFontsFollow = [this] {
        // Each sample's parent is the group addFontGroup built, so this enables or disables the
        // name box, size box and sample together.
        TextSample->parentWidget()->setEnabled(ERB2->isChecked());
        ScriptSample->parentWidget()->setEnabled(ERB2->isChecked());
    };
    // `toggled` fires both when ERB2 turns on and when it turns off, so checking ERB1 updates the
    // groups too.
    QObject::connect(ERB2, &QRadioButton::toggled, this, fixedFontsFollow);
    // Run once so the groups start in the state matching the initial choice.
    fixedFontsFollow();
    editorLayout->addStretch();
    PageControl1->addTab(editorTab, stringOf(kStrEditor));

    const gui::DialogButtons buttons = gui::addOkCancelRow(
        *this, *layout, stringOf(kStrOk), stringOf(kStrCancel), "Button1", "Button2");
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
}

void TrgDesOptionsForm::ReadInto(TrgDesignerSettings& settings) const {
    // Every value is read from the controls as they stand; nothing is checked against the values
    // the dialog opened with.
    settings.GridShow = CB1->isChecked();
    settings.GridAlign = CB2->isChecked();
    settings.GridSize = checkedValue({{RB1, 4}, {RB2, 8}, {RB3, 18}}, settings.GridSize);
    settings.Units =
        checkedValue({{RB6, kUnitsPixels}, {RB7, kUnitsMm}, {RB8, kUnitsInches}}, settings.Units);
    // Checked gives 1 and unchecked gives 0.
    settings.Selection = CB6->isChecked() ? 1 : 0;
    settings.GrayButtons = !CB3->isChecked();
    settings.EditAfterInsert = CB4->isChecked();
    settings.BandTitles = CB5->isChecked();
    settings.LocalizedPropNames = CB7->isChecked();
    settings.PagePosition = checkedValue(
        {{RB9, kPagePositionCentre}, {RB10, kPagePositionLeft}, {RB11, kPagePositionRight}},
        settings.PagePosition);
    // ERB1 and ERB2 are exclusive, so UseDefaultFont is false exactly when the fixed fonts are
    // chosen.
    settings.UseDefaultFont = ERB1->isChecked();
    // The font names and sizes are taken even when the object's font is chosen, so the fixed fonts
    // are not lost.
    settings.TextFontName = fontNameOf(*TextFontName, settings.TextFontName);
    settings.TextFontSize = fontSizeOf(*TextFontSize, settings.TextFontSize);
    settings.ScriptFontName = fontNameOf(*ScriptFontName, settings.ScriptFontName);
    settings.ScriptFontSize = fontSizeOf(*ScriptFontSize, settings.ScriptFontSize);
}

bool EditDesignerOptions(TrgDesignerSettings& settings, QWidget* parent) {
    TrgDesOptionsForm form(settings, parent);
    if (gui::runModal(&form) != gui::mrOk) return false;
    // `settings` changes only after OK. The editor fonts are stored after ReadInto, so the new
    // values are the ones written.
    form.ReadInto(settings);
    settings.WriteEditorFonts();
    return true;
}

}  // namespace orvane
