// TrgInsFieldsForm.cpp: the database fields window.
#include "designer/TrgInsFieldsForm.h"

#include "designer/DesignFieldInsertion.h"
#include "designer/editors/EditorTexts_p.h"
#include "designer/editors/TrgDictionaryItems.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

using editors::qText;
using editors::textOf;
using namespace resources;

namespace {

// Where an item keeps the reference it drops.
constexpr int kReferenceRole = Qt::UserRole;

// The tree starts its own drag so that every item drags its reference, copied, never moved.
class DraggableFieldsTree final : public QTreeWidget {
public:
    // DragOnly makes the tree a drag source that never accepts drops, so its items cannot be moved
    // around.
    explicit DraggableFieldsTree(QWidget* parent) : QTreeWidget(parent) {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // The offered actions are ignored: the drag always runs as a copy, and only for the current
    // item.
    void startDrag(Qt::DropActions) override {
        const QTreeWidgetItem* item = currentItem();
        if (item == nullptr) return;
        QMimeData* data = TrgInsFieldsForm::MimeDataFor(*item);
        // Headings, categories and datasets carry no reference, so MimeDataFor gives null for them
        // and no drag starts.
        if (data == nullptr) return;
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // QDrag takes ownership of the mime data; exec blocks until the drop ends.
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }
};

QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const std::string& text,
                         const std::string& reference = {}) {
    auto* item = new QTreeWidgetItem(parent, {qText(text)});
    // Only items with a non-empty reference get kReferenceRole data, which is how ReferenceOf and
    // MimeDataFor tell insertable items from group items.
    if (!reference.empty()) item->setData(0, kReferenceRole, qText(reference));
    return item;
}

// A path of texts from the top naming an item, to find it again after a refresh.
QString pathOf(const QTreeWidgetItem* item) {
    QString path;
    // Walks up to the top, prepending each text plus a QChar(1) separator; for example, "Name"
    // under "Customers" under the data fields heading gives heading\1Customers\1Name\1. Siblings
    // with the same text share one path.
    for (; item != nullptr; item = item->parent()) path.prepend(item->text(0) + QChar(1));
    return path;
}

void collectExpanded(QTreeWidgetItem* item, QSet<QString>& expanded) {
    if (item->isExpanded()) expanded.insert(pathOf(item));
    for (int i = 0; i < item->childCount(); ++i) collectExpanded(item->child(i), expanded);
}

void restoreExpanded(QTreeWidgetItem* item, const QSet<QString>& expanded) {
    // Every item's state is set, so an item that was not expanded before the refresh, or is new,
    // comes back collapsed.
    item->setExpanded(expanded.contains(pathOf(item)));
    for (int i = 0; i < item->childCount(); ++i) restoreExpanded(item->child(i), expanded);
}

}  // namespace

TrgInsFieldsForm::TrgInsFieldsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("TrgInsFieldsForm");
    setWindowTitle(textOf(kStrInsertDataField));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FieldsTree = new DraggableFieldsTree(this);
    FieldsTree->setObjectName("FieldsTree");
    FieldsTree->setHeaderHidden(true);
    layout->addWidget(FieldsTree);
    QObject::connect(FieldsTree, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem* item) {
                         // A double-click inserts only items with a reference, and only when
                         // OnInsert has been set.
                         const std::string reference = ReferenceOf(*item);
                         if (!reference.empty() && OnInsert) OnInsert(reference);
                     });
    resize(200, 320);
    Refresh();
}

void TrgInsFieldsForm::SetDictionary(const TrgDataDictionary* dictionary) {
    dictionary_ = dictionary;
    Refresh();
}

void TrgInsFieldsForm::Refresh() {
    // The expanded paths are collected, and firstListing is taken, before clear() destroys the old
    // items.
    QSet<QString> expanded;
    for (int i = 0; i < FieldsTree->topLevelItemCount(); ++i)
        collectExpanded(FieldsTree->topLevelItem(i), expanded);
    const bool firstListing = FieldsTree->topLevelItemCount() == 0;
    FieldsTree->clear();

    const TrgDictionaryItems items = TrgDictionaryItems::From(dictionary_);
    auto* variables = new QTreeWidgetItem(FieldsTree, {textOf(kStrVariables)});
    for (const TrgDictionaryItems::Category& category : items.Categories) {
        QTreeWidgetItem* categoryItem = addItem(variables, category.Name);
        // A variable's reference is its own name; a field's is built by FieldReference from the
        // dataset and field names.
        for (const std::string& name : category.Variables) addItem(categoryItem, name, name);
    }
    auto* fields = new QTreeWidgetItem(FieldsTree, {textOf(kStrDataFields)});
    for (const TrgDictionaryItems::Dataset& dataset : items.Datasets) {
        QTreeWidgetItem* datasetItem = addItem(fields, dataset.Name);
        for (const std::string& field : dataset.Fields)
            addItem(datasetItem, field, FieldReference(dataset.Name, field));
    }

    // On the first listing both top groups open; afterwards the expanded state is restored by
    // path, so a group the user collapsed stays collapsed.
    if (firstListing) {
        variables->setExpanded(true);
        fields->setExpanded(true);
    } else {
        restoreExpanded(variables, expanded);
        restoreExpanded(fields, expanded);
    }
}

std::string TrgInsFieldsForm::ReferenceOf(const QTreeWidgetItem& item) {
    // An item without stored data gives an empty string here.
    return item.data(0, kReferenceRole).toString().toStdString();
}

QMimeData* TrgInsFieldsForm::MimeDataFor(const QTreeWidgetItem& item) {
    const std::string reference = ReferenceOf(item);
    if (reference.empty()) return nullptr;
    auto* data = new QMimeData();
    // The reference goes under the designer's own mime type, with its bytes copied as they are.
    data->setData(QString::fromLatin1(kDesignFieldMimeType.data(),
                                      static_cast<qsizetype>(kDesignFieldMimeType.size())),
                  QByteArray::fromStdString(reference));
    // Other editors take the reference as plain text.
    data->setText(qText(reference));
    return data;
}

}  // namespace orvane
