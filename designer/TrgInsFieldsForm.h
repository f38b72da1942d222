// TrgInsFieldsForm.h: the database fields window: a small tool window beside the designer
// that lists the dictionary's variables by category and the datasets with their fields, as
// the designer shows them (aliases included, hidden fields left out). Dragging an item onto
// the design surface drops its reference there (kDesignFieldMimeType): Dataset."Field" for a
// field, the name for a variable; the surface makes a text object [reference] of it. A double
// click on a variable or field hands the same reference to OnInsert.
//
//     TrgInsFieldsForm fields(&designer);
//     fields.SetDictionary(&report.Dictionary);
//     fields.OnInsert = [&](const std::string& reference) { surface.DropField(reference, at); };
//     ...
//     fields.Refresh();  // after the dictionary or the datasets changed
//
// Whether the window is shown is the designer's setting ("isVisible" under the window's key).
// Not here: the drop itself (TrgDesignSurface.h, DesignFieldInsertion.h).
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class TrgDataDictionary;

class TrgInsFieldsForm : public QWidget {
public:
    explicit TrgInsFieldsForm(QWidget* parent = nullptr);

    // The dictionary listed (nullptr: nothing); lists it at once.
    void SetDictionary(const TrgDataDictionary* dictionary);
    // Lists the dictionary again; the groups open before stay open.
    void Refresh();

    // The reference an item drops: empty for the group, category and dataset items.
    static std::string ReferenceOf(const QTreeWidgetItem& item);
    // The drag data of `item`, nullptr for an item that drops nothing. The caller owns it.
    static QMimeData* MimeDataFor(const QTreeWidgetItem& item);

    // Called with the reference of a variable or field that is double-clicked.
    std::function<void(const std::string& reference)> OnInsert;

    // Two groups, "Variables" (categories, then their variables) and "Data fields"
    // (datasets, then their fields).
    QTreeWidget* FieldsTree;

private:
    const TrgDataDictionary* dictionary_ = nullptr;
};

}  // namespace orvane
