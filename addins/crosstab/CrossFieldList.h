// CrossFieldList.h: a list of the cross-tab editor whose items are dragged with the mouse to
// another such list, or to another place in the same list.
//
// The list does not move items itself: a drag carries the source list's name and the item's
// row, and a drop hands both, with the row the item should take in the target list, to
// OnDrop, which makes the move and answers whether it took the drop. Drops from anything else
// are refused.
//
// Not here: what a move does to the field names (TrgCrossForm.h).
#pragma once

#include <QListWidget>

#include <functional>

class QMimeData;

namespace orvane {

class CrossFieldList : public QListWidget {
public:
    // The format of a drag's data: "<source list's object name>\n<row>".
    static constexpr const char* kMimeType = "application/x-orvane-crosstab-field";

    explicit CrossFieldList(const char* name, QWidget* parent = nullptr);

    // (source list's object name, source row, target row in this list) -> the drop was taken.
    std::function<bool(const QString&, int, int)> OnDrop;

    // The data a drag of `row` of this list carries.
    QMimeData* DragData(int row) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool accepts(const QDropEvent* event) const;
    // The row a drop at `position` (viewport coordinates) gives the item.
    int rowAt(const QPoint& position) const;
};

}  // namespace orvane
