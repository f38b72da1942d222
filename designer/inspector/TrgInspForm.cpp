// TrgInspForm.cpp: the object inspector's title and property grid.
#include "designer/inspector/TrgInspForm.h"

#include "designer/DesignUnits.h"
#include "designer/TrgDesignSurface.h"
#include "designer/inspector/InspectorEdit.h"
#include "designer/inspector/InspectorProperties.h"
#include "designer/inspector/InspectorValues.h"
#include "engine/core/model/TrgPage.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/ModalWindow.h"
#include "platform/text/CaseMapping.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace orvane {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// A colour as the colour dialog takes it: engine colours keep red in the low byte. Colours
// beyond plain RGB (system colours, no colour) start the dialog at white.
QColor qColorOf(std::optional<std::uint32_t> color) {
    // No colour (the text could not be read) or a value above 0xFFFFFF starts the dialog at white.
    // For example, 0x0000FF becomes QColor(255, 0, 0).
    if (!color || *color > 0xFFFFFF) return Qt::white;
    return QColor(int(*color & 0xFF), int((*color >> 8) & 0xFF), int((*color >> 16) & 0xFF));
}

std::uint32_t colorOf(const QColor& color) {
    // The reverse of qColorOf: QColor(0, 128, 255) gives 0xFF8000, with red in the low byte.
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

// A value widget with a "..." button at its right.
QWidget* withButton(QWidget* value, QToolButton*& button) {
    // The value widget is moved into the new box and given stretch 1, so it takes the row's width.
    // The button is handed back through `button` so the caller can connect it.
    auto* box = new QWidget();
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    value->setParent(box);
    layout->addWidget(value, 1);
    button = new QToolButton(box);
    button->setObjectName("EditorB");
    button->setText(QStringLiteral("..."));
    layout->addWidget(button);
    return box;
}

}  // namespace

TrgInspForm::TrgInspForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(qText(resources::RgLocale().LoadStr(resources::kStrObjectInspector)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    TitleL = new QLabel(this);
    TitleL->setObjectName("TitleL");
    TitleL->setFrameShape(QFrame::Panel);
    TitleL->setFrameShadow(QFrame::Sunken);
    layout->addWidget(TitleL);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName("Grid");
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Rows are the font's height plus 6 pixels, so a line edit or combo box fits in a cell.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setFocusPolicy(Qt::NoFocus);  // the value widgets take the focus, not the cells
    layout->addWidget(Grid, 1);
}

// Units are kept as a function, so each Refresh reads the designer's current units. The grid is
// filled at once.
void TrgInspForm::Link(TrgDesignSurface& surface, std::function<int()> units, TrgReport* report) {
    surface_ = &surface;
    units_ = std::move(units);
    report_ = report;
    Refresh();
}

// Pixels when no units function was linked.
int TrgInspForm::units() const { return units_ ? units_() : kUnitsPixels; }

// Dialog pages show lengths as plain numbers, not in designer units.
bool TrgInspForm::plainLengths() const {
    return surface_ != nullptr && surface_->Page() != nullptr &&
           surface_->Page()->PageType == ptDialog;
}

std::vector<TrgObject*> TrgInspForm::inspected() const {
    // Nothing is inspected until the form is linked to a surface showing a page. With an empty
    // selection, the page itself is inspected.
    if (surface_ == nullptr || surface_->Page() == nullptr) return {};
    surface_->Selection()->Prune();
    std::vector<TrgObject*> objects;
    for (TrgView* view : surface_->Selection()->Objects()) objects.push_back(view);
    if (objects.empty()) objects.push_back(surface_->Page());
    return objects;
}

void TrgInspForm::Refresh() {
    // The grid is rebuilt from scratch each time: every row and value widget is replaced.
    Grid->setRowCount(0);
    TitleL->clear();
    const std::vector<TrgObject*> objects = inspected();
    if (objects.empty()) return;
    // The page title is numbered from 1 (page index 0 shows as "Page1" with the localized word).
    // One object shows its name, and a selection of several shows no title.
    if (objects.front() == surface_->Page()) {
        TitleL->setText(qText(resources::RgLocale().LoadStr(resources::kStrPage) +
                              std::to_string(surface_->PageIndex() + 1)));
    } else if (objects.size() == 1) {
        TitleL->setText(qText(static_cast<TrgView*>(objects.front())->Name()));
    }
    const TrgPropertyEditorContext context{
        .Surface = surface_, .Report = report_, .Parent = window(), .AfterEdit = [this] {
            edited();
        }};
    const std::vector<TrgInspectorRow> rows =
        InspectorRows(objects, units(), plainLengths(),
                      [&](TrgObject& object) { InstallPropertyEditors(object, context); });
    Grid->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        addRow(static_cast<int>(i), rows[i].Record, rows[i].Text);
    Grid->resizeColumnToContents(0);
}

void TrgInspForm::addRow(int row, const TrgPropRec& record, const std::string& text) {
    auto* name = new QTableWidgetItem(qText(record.PropName));
    // The name cell is enabled but neither selectable nor editable. Its text is what RowOf
    // searches.
    name->setFlags(Qt::ItemIsEnabled);
    Grid->setItem(row, 0, name);
    QWidget* value = valueWidget(record, text);
    // The value widget is named after its property, which makes it findable by name.
    value->setObjectName(qText(record.PropName));
    Grid->setCellWidget(row, 1, value);
}

QWidget* TrgInspForm::valueWidget(const TrgPropRec& record, const std::string& text) {
    const std::string name = record.PropName;
    QToolButton* button = nullptr;
    // A "..." button only where an editor is installed.
    const bool hasEditor = (record.PropType & kPropEditor) != 0 && record.Editor;
    // The checks run in order: editor-only, then Boolean or enumeration, then colour, then editor.
    // So a colour property with an editor gets the colour picker, not its editor.
    if (IsEditorOnly(record)) {
        auto* label = new QLabel(qText(text));
        if (!hasEditor) return label;
        QWidget* box = withButton(label, button);
        connect(button, &QToolButton::clicked, this, [this, name] { RunEditor(name); });
        return box;
    }
    if ((record.PropType & (kPropBoolean | kPropEnum)) != 0) {
        auto* combo = new QComboBox();
        if ((record.PropType & kPropBoolean) != 0) combo->addItems({"True", "False"});
        else
            for (const std::string& choice : record.EnumNames) combo->addItem(qText(choice));
        // The text is matched against the listed choices. If it is not among them, for example an
        // empty text, the index is -1 and the box shows blank.
        combo->setCurrentIndex(combo->findText(qText(text)));  // -1, blank, when values differ
        // QComboBox emits activated only when the user picks an item, so setting the initial index
        // above does not apply an edit.
        connect(combo, &QComboBox::activated, this, [this, name, combo](int index) {
            Edit(name, combo->itemText(index).toStdString());
        });
        return combo;
    }
    auto* edit = new QLineEdit(qText(text));
    edit->setFrame(false);
    // Typed text is applied only on Enter; leaving the box without pressing Enter applies nothing.
    connect(edit, &QLineEdit::returnPressed, this,
            [this, name, edit] { Edit(name, edit->text().toStdString()); });
    if ((record.PropType & kPropColor) != 0) {
        QWidget* box = withButton(edit, button);
        connect(button, &QToolButton::clicked, this,
                [this, name, edit] { pickColor(name, edit->text().toStdString()); });
        return box;
    }
    if (hasEditor) {
        QWidget* box = withButton(edit, button);
        connect(button, &QToolButton::clicked, this, [this, name] { RunEditor(name); });
        return box;
    }
    return edit;
}

// Names are compared ignoring case. Returns -1 when no row has the name.
int TrgInspForm::RowOf(std::string_view name) const {
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (text::equalsIgnoreCase(Grid->item(row, 0)->text().toStdString(), name)) return row;
    return -1;
}

void TrgInspForm::Edit(std::string_view name, const std::string& text) {
    if (surface_ == nullptr) return;
    // The edit is applied to the selection through ApplyInspectorEdit, and the grid is then
    // rebuilt by edited().
    ApplyInspectorEdit(*surface_, report_, units(), name, text);
    edited();
}

void TrgInspForm::RunEditor(std::string_view name) {
    const std::vector<TrgObject*> objects = inspected();
    if (objects.empty()) return;
    // The object the editor presets from: the last of the selection.
    TrgObject& object = *objects.back();
    const TrgPropRec* record = object.FindProperty(name);
    if (record == nullptr || !record->Editor) return;
    const TrgPropEditor editor = record->Editor;  // the editor may rebuild the list
    editor(object);
}

void TrgInspForm::pickColor(const std::string& name, const std::string& text) {
    // The dialog is preset from the box's current text, not from the stored value. The chosen
    // colour goes back as text through Edit, just as typed text would; Cancel applies nothing.
    QColorDialog dialog(qColorOf(ColorFromText(text)), window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (gui::runModal(&dialog) != gui::mrOk) return;
    Edit(name, ColorText(colorOf(dialog.selectedColor())));
}

void TrgInspForm::edited() {
    // The grid is rebuilt before OnEdited runs, so the callback sees the new values.
    Refresh();
    if (OnEdited) OnEdited();
}

}  // namespace orvane
