// CrossFieldList.cpp: the drag and drop of the cross-tab editor's lists.
#include "addins/crosstab/CrossFieldList.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace orvane {
namespace {

// The origin of a drag as read back from its data; a row of -1 marks data that is missing,
// malformed or of another format.
struct DragSource {
    QString list;
    int row = -1;
};

DragSource readDragData(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(CrossFieldList::kMimeType)) return {};
    // "Sales\n3" splits into "Sales" and "3"; an object name that holds a newline of its own gives
    // more than two parts, and the drag is refused.
    const QStringList parts = QString::fromUtf8(data->data(CrossFieldList::kMimeType)).split('\n');
    if (parts.size() != 2) return {};
    bool ok = false;
    // A row that does not parse leaves ok false; a negative row parses but is refused later in
    // accepts.
    const int row = parts[1].toInt(&ok);
    return ok ? DragSource{parts[0], row} : DragSource{};
}

}  // namespace

CrossFieldList::CrossFieldList(const char* name, QWidget* parent) : QListWidget(parent) {
    // The object name is what drags from this list carry and what OnDrop receives as the source
    // list, so lists in one window need distinct names.
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QMimeData* CrossFieldList::DragData(int row) const {
    auto* data = new QMimeData;
    data->setData(kMimeType, (objectName() + "\n" + QString::number(row)).toUtf8());
    // The plain-text copy lets a target that does not know kMimeType still read the item's
    // caption.
    if (const QListWidgetItem* dragged = item(row)) data->setText(dragged->text());
    return data;
}

void CrossFieldList::startDrag(Qt::DropActions /*supportedActions*/) {
    const int row = currentRow();
    // Only the current row is dragged, and only while it is selected; the offered actions are
    // ignored and a move is always requested.
    if (row < 0 || item(row) == nullptr || !item(row)->isSelected()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(row));
    // The target's OnDrop has made the move; whatever the drag answers, nothing is left to do.
    drag->exec(Qt::MoveAction);
}

bool CrossFieldList::accepts(const QDropEvent* event) const {
    // Without an OnDrop handler the list takes no drops at all.
    if (!OnDrop || readDragData(event->mimeData()).row < 0) return false;
    // A drag from a list of another window never lands here.
    const auto* source = qobject_cast<const QWidget*>(event->source());
    // A null source is a drag from outside this application, which passes when its data has the
    // right format.
    return source == nullptr || source->window() == window();
}

void CrossFieldList::dragEnterEvent(QDragEnterEvent* event) {
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CrossFieldList::dragMoveEvent(QDragMoveEvent* event) {
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CrossFieldList::dropEvent(QDropEvent* event) {
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    const DragSource source = readDragData(event->mimeData());
    const bool taken = OnDrop(source.list, source.row, rowAt(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    if (taken) event->accept();
    else event->ignore();
}

int CrossFieldList::rowAt(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    // Below the last item, or anywhere in an empty list, the drop appends: the row is count().
    if (!index.isValid()) return count();
    const QRect itemRect = visualRect(index);
    // The lower half of an item inserts after it: with the item spanning y 40 to 59 and its center
    // at 49, a drop at y 52 gives row + 1.
    return position.y() > itemRect.center().y() ? index.row() + 1 : index.row();
}

}  // namespace orvane
