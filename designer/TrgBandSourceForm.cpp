// TrgBandSourceForm.cpp: the data source and group condition dialog.
#include "designer/TrgBandSourceForm.h"

#include "designer/editors/TrgExpressionForm.h"
#include "engine/core/dictionary/TrgDataDictionary.h"
#include "engine/core/model/TrgView.h"
#include "platform/gui/DialogButtons.h"
#include "platform/gui/ModalWindow.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

// Looks up the text of string resource `id` in the current locale.
QString stringOf(int id) { return QString::fromStdString(resources::RgLocale().LoadStr(id)); }

}  // namespace

TrgBandSourceForm::TrgBandSourceForm(const TrgView& band, DesignBandSource source,
                                     const TrgDataDictionary* dictionary, QWidget* parent)
    : QDialog(parent), dictionary_(dictionary) {
    // This one flag decides the whole dialog: the title, the label above the box, whether the box
    // is filled with names, and whether the expression builder button appears.
    const bool condition = source == DesignBandSource::GroupCondition;
    setWindowTitle(stringOf(condition ? resources::kStrGroupCondition : resources::kStrDataSource) +
                   " - " + QString::fromStdString(band.Name()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        stringOf(condition ? resources::kStrExpression : resources::kStrDatasetOrRecordCount),
        this));
    auto* row = new QHBoxLayout();
    SourceCB = new QComboBox(this);
    SourceCB->setObjectName("SourceCB");
    SourceCB->setEditable(true);
    SourceCB->setMinimumWidth(320);
    // Only a data source gets a list, and only when there is a dictionary: the band data sources
    // first, then the database datasets. The box stays editable, so a name not in the list, or a
    // number, can still be typed.
    if (!condition && dictionary != nullptr) {
        for (const std::string& name : dictionary->GetBandDatasourceList())
            SourceCB->addItem(QString::fromStdString(name));
        for (const std::string& name : dictionary->GetDatasetList())
            SourceCB->addItem(QString::fromStdString(name));
    }
    // This is set after the items are added. Adding the first item to an editable box makes it the
    // edit text, so the band's own CustomFormat has to be put back over it.
    SourceCB->setEditText(QString::fromStdString(band.CustomFormat));
    // Stretch 1 gives the box all spare width in the row, so the builder button keeps its natural
    // size.
    row->addWidget(SourceCB, 1);
    if (condition) {
        auto* build = new QPushButton(QStringLiteral("..."), this);
        build->setObjectName("ExpressionB");
        build->setToolTip(stringOf(resources::kStrExpressionBuilder));
        row->addWidget(build);
        QObject::connect(build, &QPushButton::clicked, this, [this] {
            // The builder starts from the box's trimmed text. A cancelled build (nullopt) leaves
            // the box as it was.
            const std::optional<std::string> expression =
                BuildExpression(this, TrgDictionaryItems::From(dictionary_), Text());
            if (expression) SourceCB->setEditText(QString::fromStdString(*expression));
        });
    }
    layout->addLayout(row);

    gui::addOkCancelRow(*this, *layout, stringOf(resources::kStrOk),
                        stringOf(resources::kStrCancel));
}

std::string TrgBandSourceForm::Text() const {
    // Blanks at both ends are dropped, so " Data1 " gives "Data1".
    return SourceCB->currentText().trimmed().toStdString();
}

std::optional<std::string> AskBandSource(const TrgView& band, DesignBandSource source,
                                         const TrgDataDictionary* dictionary, QWidget* parent) {
    TrgBandSourceForm form(band, source, dictionary, parent);
    // The form lives on the stack until this function returns, so its box can still be read after
    // the modal loop ends.
    if (gui::runModal(&form) != gui::mrOk) return std::nullopt;
    return form.Text();
}

}  // namespace orvane
