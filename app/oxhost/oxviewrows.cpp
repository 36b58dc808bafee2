// Rows of an item view found by the path of their column-0 texts.

#include "oxviewrows.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QItemSelectionModel>
#include <QTreeView>

QModelIndex OxViewRows::find(QAbstractItemView* view, const QStringList& path)
{
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || path.isEmpty())
        return QModelIndex();
    QModelIndex parent;
    for (const QString& text : path) {
        // Fetched before the rows are counted, because a model filled on demand reports just the
        // rows it has built so far.
        if (model->canFetchMore(parent))
            model->fetchMore(parent);
        QModelIndex found;
        const int rows = model->rowCount(parent);
        // Stops at the first match, so of two siblings with the same text the later one cannot be
        // reached by path.
        for (int row = 0; row < rows && !found.isValid(); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (index.data(Qt::DisplayRole).toString() == text)
                found = index;
        }
        if (!found.isValid())
            return QModelIndex();
        parent = found;
    }
    return parent;
}

int OxViewRows::select(QAbstractItemView* view, const QList<QStringList>& paths)
{
    if (!view || !view->selectionModel())
        return 0;
    QList<QModelIndex> rows;
    // Paths that match nothing are skipped, and a path given twice counts twice in the result.
    for (const QStringList& path : paths) {
        const QModelIndex index = find(view, path);
        if (index.isValid())
            rows.append(index);
    }
    if (rows.isEmpty())
        return 0;
    QItemSelectionModel* selection = view->selectionModel();
    const auto rowFlags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    // The first row clears the old selection and becomes current; the others are added with plain
    // Select, as clearing again would drop the rows selected before them.
    selection->setCurrentIndex(rows.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (int i = 1; i < rows.size(); ++i)
        selection->select(rows.at(i), rowFlags);
    reveal(view, rows.first());
    return rows.size();
}

void OxViewRows::reveal(QAbstractItemView* view, const QModelIndex& index)
{
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        // Parents are expanded before scrollTo() because a row under a collapsed parent has no
        // place in the tree's layout. Views that are not trees just scroll.
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            tree->expand(parent);
    }
    view->scrollTo(index);
}

bool OxViewRows::requestContextMenu(QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !index.isValid())
        return false;
    const QRect rect = view->visualRect(index);
    if (!rect.isValid() || !view->viewport()->rect().intersects(rect))
        return false;
    // Clipping keeps the point inside the viewport for a row that is partly scrolled out: with a
    // viewport 100 pixels high and a 20 pixel row at y 90, the visible part is 90 to 99 and the
    // point is at y 94.
    const QPoint pos = rect.intersected(view->viewport()->rect()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    // sendEvent() returns after the handler has run, menu loop included. The true below means that
    // the event was sent, not that a menu opened.
    QCoreApplication::sendEvent(view->viewport(), &event);
    return true;
}

bool OxViewRows::drop(QAbstractItemView* view, const QModelIndex& index, const QMimeData* data)
{
    // An index of another model, such as the source behind a proxy, is refused: the view can place
    // just the indexes of its own model.
    if (!view || !index.isValid() || index.model() != view->model() || !data)
        return false;
    reveal(view, index);
    const QPoint pos = view->visualRect(index).center();
    if (!view->viewport()->rect().contains(pos))
        return false;
    // The view may go while a drop's question box runs its loop.
    const QPointer<QWidget> viewport(view->viewport());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A refused enter ends the drag without a leave event, since the view never took it.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The view accepted the enter, so it gets a leave event to end the drag on its side.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
        return false;
    }
    QDropEvent dropEvent(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropEvent);
    // The pointer is tested first: if the viewport was destroyed while the drop was handled, the
    // answer is false.
    return viewport && dropEvent.isAccepted();
}
