// OxPropertyHierarchyEditView: the hierarchy tree view and the commands it offers panes and scripts.

#include "oxpropertyhierarchyeditview.h"

#include "oxpefilterexpansionkeeper.h"
#include "oxpemaderowrevealer.h"
#include "oxpemovedrowkeeper.h"
#include "oxperebuiltrowkeeper.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"
#include "oxstyledpehierarchyitemdelegate.h"
#include "view/oxpeeditornavigationguard.h"
#include "view/oxpeviewhooks.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpepropertyitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxcheck.h"
#include "oxmainwindow.h"
#include "oxnode.h"
#include "oxpersistentmenu.h"
#include "oxproperty.h"
#include "oxstyle.h"

#include <QBasicTimer>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimerEvent>
#include <QVector>

// Shows a source model through a filter model and carries out the commands on its rows: expanding,
// closing, jumping, filtering, dragging and dropping. The view's indexes belong to the filter
// model, so its code goes through mapToSource or the item pointer role to reach an item, and
// through mapFromSource to come back. During a drag, dragMoveEvent judges the row under the
// pointer and starts a wait, timerEvent opens the row when the wait ends, and dropEvent hands the
// drop to the model. The constructor makes helpers that watch the same models, and the order in
// which it makes them matters.
struct OxPropertyHierarchyEditView::Private
{
    // Children of the view, guarded: a script may delete either (it must not, but may).
    QPointer<OxPropertyHierarchyEditViewModel> model;
    QPointer<OxPropertyHierarchyEditViewFilterModel> filterModel;
    QPointer<OxPersistentMenu> contextMenu;                          // Not owned.
    OxPEMadeRowRevealer* madeRows = nullptr;                         // A child of the view.
    OxPEFilterExpansionKeeper* filterExpansion = nullptr;            // A child of the view.
    QPointer<OxStyledPEHierarchyItemDelegate> delegate;              // A child of the view.
    // Hovering during a drag: where the pointer rests, and the wait before its row opens.
    QBasicTimer expandTimer;
    QPoint expandAt;
};

OxPropertyHierarchyEditView::OxPropertyHierarchyEditView(QWidget* parent)
    : QTreeView(parent), d(new Private)
{
    OxPEViewHooks::install();
    d->model = new OxPropertyHierarchyEditViewModel(this);
    // Qt runs slots in the order they were connected. A keeper made before the filter model
    // therefore hears rowsAboutToBeRemoved while the proxy can still map the rows; made after it,
    // the keeper would find them gone. follow() has to wait until the proxy exists.
    auto* keeper = new OxPEMovedRowKeeper(this, d->model);
    d->madeRows = new OxPEMadeRowRevealer(this, d->model);
    new OxPERebuiltRowKeeper(this, d->model);                        // A child of the view.
    d->filterModel = new OxPropertyHierarchyEditViewFilterModel(d->model, this);
    keeper->follow(d->filterModel);
    d->madeRows->follow(d->filterModel);
    d->filterExpansion = new OxPEFilterExpansionKeeper(this);
    d->filterModel->setDynamicSortFilter(false);
    // Sorting by column -1 keeps the source order, so the order of the rows is the model's to
    // decide.
    d->filterModel->sort(-1, Qt::AscendingOrder);

    connect(d->model, &OxPropertyHierarchyEditViewModel::needRebuild, this,
            &OxPropertyHierarchyEditView::needRebuild);
    connect(d->model, &OxPropertyHierarchyEditViewModel::needFullRebuild, this,
            &OxPropertyHierarchyEditView::needFullRebuild);
    connect(d->model, &OxPropertyHierarchyEditViewModel::needProcessUpdate, this,
            &OxPropertyHierarchyEditView::needProcessUpdate);

    auto* delegate = new OxStyledPEHierarchyItemDelegate(this);
    d->delegate = delegate;
    // The same slot that dropEvent calls directly, so rows made through an editor and rows made by
    // a drop are revealed in one way.
    connect(delegate, &OxStyledPEHierarchyItemDelegate::rowsMadeUnder, d->madeRows,
            &OxPEMadeRowRevealer::revealNewRowsUnder);
    setItemDelegate(delegate);
    // This also gives the view a new selection model over the proxy. The keepers ask for
    // selectionModel() each time they need it instead of storing it.
    setModel(d->filterModel);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt measures one row and uses its height for the others, so the delegate must not give rows
    // different heights.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setProperty("OverrideAnimatedStyle", true);
    setAnimated(false);
    setAttribute(Qt::WA_MouseTracking, true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    // In milliseconds. dragMoveEvent reads it for the view's own wait, and a negative value turns
    // opening by hovering off.
    setAutoExpandDelay(500);
    // With CurrentChanged, merely moving to a row can open its editor. edit() treats that trigger
    // specially, and OxPERebuiltRowKeeper masks it while it puts the current row back.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &OxPropertyHierarchyEditView::doViewContext);

    applyStyleMetrics();
}

OxPropertyHierarchyEditView::~OxPropertyHierarchyEditView()
{
    // The models, the keepers and the delegate are children, deleted later by the base
    // destructors. By then d is gone, so hierarchyModel() and filterModel() must not be called
    // while the children are destroyed.
    delete d;
}

OxPropertyHierarchyEditViewModel* OxPropertyHierarchyEditView::hierarchyModel() const
{
    // Null once the model has been deleted, since d holds it in a QPointer; filterModel() behaves
    // the same way.
    return d->model;
}

OxPropertyHierarchyEditViewFilterModel* OxPropertyHierarchyEditView::filterModel() const
{
    return d->filterModel;
}

void OxPropertyHierarchyEditView::applyStyleMetrics()
{
    setIndentation(style()->pixelMetric(OxStyle::PM_TreeIndentation, nullptr, nullptr));
}

void OxPropertyHierarchyEditView::changeEvent(QEvent* event)
{
    // An indentation set explicitly no longer follows the style, so it is read again before the
    // base class handles the change.
    if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    // Through the scroll area and the frame, which re-lay out their scroll bars and
    // frame width for the new style or layout direction.
    QTreeView::changeEvent(event);
}

// Answers with the column 0 cell of the row at pos, whichever column the pointer is over, so that
// flags, indicator and drop agree on one index. Invalid when there is no row or the row takes no
// drops.
QModelIndex OxPropertyHierarchyEditView::dropTargetAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return QModelIndex();
    const QModelIndex row = index.sibling(index.row(), 0);
    return model()->flags(row) & Qt::ItemIsDropEnabled ? row : QModelIndex();
}

// Lets Qt handle a copy of the event under temporary settings, then copies its verdict to the real
// event and starts the view's own wait for opening a row.
void OxPropertyHierarchyEditView::dragMoveEvent(QDragMoveEvent* event)
{
    const QModelIndex target = dropTargetAt(event->pos());
    // Qt's part (indicator, auto-scroll) sees the pointer on column 0 of the row and the
    // whole row as the target; without a target, no indicator either.
    QPoint pos = event->pos();
    if (target.isValid()) {
        // Only the visible part of the cell counts: one spanning x from -40 to 59 is cut to 0 to
        // 59, with its centre at 29. When column 0 is scrolled out entirely, the pointer keeps its
        // own x.
        const QRect cell = visualRect(target).intersected(viewport()->rect());
        if (!cell.isEmpty())
            pos.setX(cell.center().x());
    }
    QDragMoveEvent moved(pos, event->possibleActions(), event->mimeData(), event->mouseButtons(),
                         event->keyboardModifiers(), event->type());
    const int delay = autoExpandDelay();
    const bool overwrite = dragDropOverwriteMode();
    const bool indicator = showDropIndicator();
    // A negative delay stops Qt from starting its own expand timer beside expandTimer. Overwrite
    // mode makes Qt report a position on the row, not above or below it. The settings are put back
    // right after the call.
    setAutoExpandDelay(-1);
    setDragDropOverwriteMode(true);
    setDropIndicatorShown(indicator && target.isValid());
    QTreeView::dragMoveEvent(&moved);
    setDropIndicatorShown(indicator);
    setDragDropOverwriteMode(overwrite);
    setAutoExpandDelay(delay);

    if (target.isValid() && moved.isAccepted()) {
        event->setDropAction(moved.dropAction());
        event->accept();
    } else {
        // The forbidden cursor.
        event->ignore();
    }
    // The real position is kept, not the shifted one. Each move restarts the timer, so the wait
    // counts from the last movement.
    d->expandAt = event->pos();
    if (delay >= 0)
        d->expandTimer.start(delay, this);
}

void OxPropertyHierarchyEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    d->expandTimer.stop();
    QTreeView::dragLeaveEvent(event);
}

// QTreeView::dropEvent is not called, so this does its own clean-up at the end. The event stays
// ignored unless the model takes the drop.
void OxPropertyHierarchyEditView::dropEvent(QDropEvent* event)
{
    d->expandTimer.stop();
    const QModelIndex target = dropTargetAt(event->pos());
    event->ignore();
    if (target.isValid() && (model()->supportedDropActions() & event->dropAction())) {
        // Before the drop: a warning it shows runs the refresh in its own loop.
        d->madeRows->revealNewRowsUnder(target);
        // Row and column -1 mean a drop on target itself, not between its children.
        if (model()->dropMimeData(event->mimeData(), event->dropAction(), -1, -1, target))
            event->acceptProposedAction();
        else
            d->madeRows->revealNewRowsUnder(QModelIndex());
    }
    // As Qt ends a drop.
    stopAutoScroll();
    // Leaving DraggingState also matters to timerEvent, which opens rows in that state only.
    setState(NoState);
    viewport()->update();
}

void OxPropertyHierarchyEditView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QVector<int>& roles)
{
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    // Equal corners mean a single cell, whose editor the base class updates. Any wider range, even
    // columns 0 to 1 of one row, also has the delegate refresh its editors.
    if (topLeft != bottomRight && d->delegate)
        d->delegate->refreshEditors();
}

void OxPropertyHierarchyEditView::timerEvent(QTimerEvent* event)
{
    // The base class has timers of its own, such as the one for auto-scrolling, and they stop
    // working if their events are not passed on.
    if (event->timerId() != d->expandTimer.timerId()) {
        QTreeView::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until stopped, and one wait should open one row.
    d->expandTimer.stop();
    if (state() != DraggingState)
        return;
    // The row is looked up now from the stored point, so after scrolling it is the one currently
    // under the pointer.
    const QModelIndex index = indexAt(d->expandAt);
    if (index.isValid())
        expand(index.sibling(index.row(), 0));
}

bool OxPropertyHierarchyEditView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = QTreeView::edit(index, trigger, event);
    // The guard is only for editors opened by moving to a row, not for those opened by a double
    // click. The widget can be fetched only after the base call has made it.
    if (started && trigger == CurrentChanged)
        OxPEEditorNavigationGuard::install(indexWidget(index), this);
    return started;
}

OxPersistentMenu* OxPropertyHierarchyEditView::getContextMenu()
{
    // Looked up by name once and then kept. If the menu is deleted, the QPointer turns null and
    // the next call looks again, as it does after a lookup that found nothing. Callers must expect
    // null.
    if (d->contextMenu.isNull() && oxApp) {
        if (OxMainWindow* mainWindow = oxApp->getInterface()) {
            if (OxActionMgr* actionMgr = mainWindow->getActionMgr())
                d->contextMenu = actionMgr->findPersistentMenu(
                    QStringLiteral("OxPropertyHierarchyPaneContextMenu"));
        }
    }
    return d->contextMenu.data();
}

// Goes by the current row, not by the selected ones, so with several rows selected it still
// answers for one.
OxNumericProperty* OxPropertyHierarchyEditView::getPrimaryPropertySelection(bool onlyProps)
{
    QItemSelectionModel* selection = selectionModel();
    OX_CHECK(selection, return nullptr);
    const OxPEHierarchyViewItemPtr item = OxPEHierarchyViewItemPtr::fromVariant(
        selection->currentIndex().data(OxPropertyHierarchyEditViewModel::ItemPointerRole));
    if (!item)
        return nullptr;

    const int type = item->type();
    // The cast below relies on this test: whatever passes it, by exact type or by
    // isPropertyLike(), has to be an OxPENumericPropertyItem.
    const bool accepted = onlyProps ? type == OxPEHierarchyViewItem::NumericPropertyItem
                                    : item->isPropertyLike();
    if (!accepted)
        return nullptr;
    return static_cast<OxPENumericPropertyItem*>(item.get())->property();
}

OxNumericProperty* OxPropertyHierarchyEditView::getPrimaryPropertySelection()
{
    return getPrimaryPropertySelection(true);
}

void OxPropertyHierarchyEditView::setFilterString(const QString& pattern)
{
    // The pattern goes to the expansion keeper; setting it on the filter model directly would
    // bypass that keeper.
    d->filterExpansion->setFilterString(pattern);
}

namespace {

// The view's row of prop under its node; invalid when the model has none or the filter
// hides it.
QModelIndex shownPropertyRow(const OxPropertyHierarchyEditViewModel* model,
                             const OxPropertyHierarchyEditViewFilterModel* filterModel,
                             OxProperty* prop)
{
    if (!prop || !model || !filterModel)
        return QModelIndex();
    const QModelIndex source = model->indexFromProperty(prop);
    return source.isValid() ? filterModel->mapFromSource(source) : QModelIndex();
}

} // namespace

// Does nothing when the property has no shown row. canJumpToProperty() makes the same lookup, so
// it tells beforehand whether this will act.
void OxPropertyHierarchyEditView::jumpToProperty(OxProperty* prop)
{
    const QModelIndex index = shownPropertyRow(d->model, d->filterModel, prop);
    if (!index.isValid())
        return;
    if (QItemSelectionModel* selection = selectionModel())
        selection->select(index, QItemSelectionModel::ClearAndSelect);
    setCurrentIndex(index);
    // scrollTo also opens the closed rows above the index, so a property under a collapsed node
    // comes into sight.
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

bool OxPropertyHierarchyEditView::canJumpToProperty(OxProperty* prop)
{
    return shownPropertyRow(d->model, d->filterModel, prop).isValid();
}

void OxPropertyHierarchyEditView::expandSelected()
{
    expandSelected(false);
}

void OxPropertyHierarchyEditView::expandSelected(bool recurse)
{
    const QModelIndexList rows = selectedRowIndexes();
    if (rows.isEmpty())
        return;

    // Expanding visible rows one by one relayouts the tree each time; with the layout
    // pending, expanding only records the state and the tree is laid out once at the end.
    // Asking the filter model for rows on the way builds every item of the subtree.
    scheduleDelayedItemsLayout();
    for (const QModelIndex& row : rows) {
        if (recurse)
            expandRecursively(row);
        else
            expand(row);
    }
    // Runs the pending layout now, not from the event loop, so positions are right when the caller
    // goes on.
    executeDelayedItemsLayout();
}

void OxPropertyHierarchyEditView::expandFromSelected()
{
    expandSelected(true);
}

void OxPropertyHierarchyEditView::closeAll()
{
    collapseAll();
}

void OxPropertyHierarchyEditView::closeSelected()
{
    closeSelected(false);
}

void OxPropertyHierarchyEditView::closeSelected(bool recurse)
{
    const QModelIndexList rows = selectedRowIndexes();
    if (rows.isEmpty())
        return;

    // Checked before the layout is put off and before any row is closed, so without either model
    // even the plain close does nothing.
    if (!d->model || !d->filterModel)
        return;
    scheduleDelayedItemsLayout();
    // A stack in place of recursion; it is empty again before the next selected row is taken.
    QVector<QModelIndex> pending;
    for (const QModelIndex& row : rows) {
        collapse(row);
        if (!recurse)
            continue;
        pending.append(row);
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeLast();
            // Rows below an item whose children were never built have never had an index,
            // so none of them can be expanded: no need to build them just to collapse.
            const OxPEHierarchyViewItem* item =
                d->model->itemFromIndex(d->filterModel->mapToSource(parent));
            if (!item || !item->childrenBuilt())
                continue;
            const int count = d->filterModel->rowCount(parent);
            for (int r = 0; r < count; ++r) {
                const QModelIndex child = d->filterModel->index(r, 0, parent);
                // Needed although the parent is already closed, because the view remembers the
                // expansion of rows it does not show. Otherwise, closing A and opening it again
                // would show its child B still open.
                collapse(child);
                pending.append(child);
            }
        }
    }
    executeDelayedItemsLayout();
}

void OxPropertyHierarchyEditView::closeFromSelected()
{
    closeSelected(true);
}

OxPEHierarchyViewItemList OxPropertyHierarchyEditView::selectedItems() const
{
    OxPEHierarchyViewItemList items;
    const QModelIndexList indexes = selectedIndexes();
    for (const QModelIndex& index : indexes) {
        // A fully selected row brings one index per column, so three rows of two columns give six
        // indexes but three items. A row selected only in another column is left out here, while
        // selectedRowIndexes() would include it.
        if (!index.isValid() || index.column() != 0)
            continue;
        const OxPEHierarchyViewItemPtr item = OxPEHierarchyViewItemPtr::fromVariant(
            index.data(OxPropertyHierarchyEditViewModel::ItemPointerRole));
        if (item)
            items.append(item);
    }
    return items;
}

QModelIndexList OxPropertyHierarchyEditView::selectedRowIndexes() const
{
    QModelIndexList rows;
    QItemSelectionModel* selection = selectionModel();
    OX_CHECK(selection, return rows);
    // Both cells of a selected row stand for the same item; the tree's expansion state
    // lives on column 0.
    QSet<QModelIndex> seen;
    // The set drops repeats and the list keeps the order of first appearance, which is the
    // selection's order and not necessarily top to bottom. The result holds plain indexes, good
    // only until the model changes.
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex& index : indexes) {
        const QModelIndex row = index.sibling(index.row(), 0);
        if (row.isValid() && !seen.contains(row)) {
            seen.insert(row);
            rows.append(row);
        }
    }
    return rows;
}
