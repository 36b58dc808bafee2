// OxPERebuiltRowKeeper: expansion, selection, current row and scroll kept across a rebuild; new rows shown.

#include "oxperebuiltrowkeeper.h"

#include "oxperowpath.h"
#include "oxpropertyhierarchyeditview.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpenodeitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTimer>

OxPERebuiltRowKeeper::OxPERebuiltRowKeeper(OxPropertyHierarchyEditView* view,
                                           OxPropertyHierarchyEditViewModel* model)
    : QObject(view), m_view(view), m_model(model)
{
    // Made before the filter model: the proxy takes its rows out as soon as it hears the
    // source will, so the keeper must read them first.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &OxPERebuiltRowKeeper::save);
}

void OxPERebuiltRowKeeper::follow(OxPropertyHierarchyEditViewFilterModel* proxy)
{
    // The source's signal, heard after the proxy has taken the rows in: a row the proxy
    // has not mapped yet tells no rows of its own, and new rows may come below one.
    connect(m_model, &QAbstractItemModel::rowsInserted, proxy, [this](const QModelIndex& parent,
                                                                     int first, int last) {
        restore(parent, first, last);
    });
}

void OxPERebuiltRowKeeper::revealNewRowsUnder(const QModelIndex& index)
{
    if (!m_view || !m_view->filterModel())
        return;
    m_revealUnder = QPersistentModelIndex(m_view->filterModel()->mapToSource(index));
    // Rows below a row never opened do not exist yet, and a change there makes none that
    // could be shown: a group's stage rows, say. Asking for them makes them.
    if (index.isValid())
        m_view->filterModel()->rowCount(index);
}

const OxPEHierarchyViewItem* OxPERebuiltRowKeeper::rebuiltParent(const QModelIndex& sourceParent) const
{
    // A script may have deleted the filter model.
    if (!m_view || !m_view->filterModel() || !m_model || m_model->movingRow()
        || !m_model->rebuildingRow())
        return nullptr;
    const OxPEHierarchyViewItem* item =
        sourceParent.isValid() ? m_model->itemFromIndex(sourceParent)
                               : m_model->rootItem();
    return item == m_model->rebuildingRow() ? item : nullptr;
}

const OxPEHierarchyViewItem* OxPERebuiltRowKeeper::revealTarget() const
{
    return m_revealUnder.isValid() ? m_model->itemFromIndex(m_revealUnder) : nullptr;
}

void OxPERebuiltRowKeeper::save(const QModelIndex& sourceParent, int first, int last)
{
    const OxPEHierarchyViewItem* parent = rebuiltParent(sourceParent);
    if (!parent)
        return;
    Saved saved;
    // Only where the user just made something: a large level costs a key per row.
    const OxPEHierarchyViewItem* target = revealTarget();
    if (target && parent->hasAncestor(target)) {
        const OxPEHierarchyViewItemList& rows = parent->builtChildren();
        for (int r = first; r <= last && r < rows.size(); ++r)
            saved.former.insert(OxPERowPath::rowKey(rows.at(r).get()));
    }

    OxPropertyHierarchyEditViewFilterModel* proxy = m_view->filterModel();
    const QModelIndex shown = proxy->mapFromSource(sourceParent);
    // A row the filter hides, or one closed, shows nothing below it to keep.
    if (!sourceParent.isValid() || (shown.isValid() && m_view->isExpanded(shown))) {
        // A row the view opened has had its rows asked for; the others, most of a large
        // level, are passed over without a look at the view.
        QList<QModelIndex> pending;
        const OxPEHierarchyViewItemList& rows = parent->builtChildren();
        for (int r = first; r <= last && r < rows.size(); ++r) {
            if (rows.at(r) && rows.at(r)->childrenBuilt())
                pending.append(proxy->mapFromSource(m_model->index(r, 0, sourceParent)));
        }
        while (!pending.isEmpty()) {
            const QModelIndex index = pending.takeFirst();
            if (!index.isValid() || !m_view->isExpanded(index))
                continue;
            saved.expanded.append(OxPERowPath::of(m_model->itemFromIndex(proxy->mapToSource(index)), parent));
            for (int r = 0; r < proxy->rowCount(index); ++r)
                pending.append(proxy->index(r, 0, index));
        }
    }
    auto below = [this, proxy, parent](const QModelIndex& index) {
        const OxPEHierarchyViewItem* item = m_model->itemFromIndex(proxy->mapToSource(index));
        return item && item != parent && item->hasAncestor(parent) ? OxPERowPath::of(item, parent)
                                                                   : QStringList();
    };
    QItemSelectionModel* selection = m_view->selectionModel();
    for (const QModelIndex& index : selection->selectedIndexes()) {
        const QStringList path = below(index);
        if (!path.isEmpty())
            saved.selected.append({path, index.column()});
    }
    const QModelIndex current = selection->currentIndex();
    saved.current = {below(current), current.column()};
    saved.hasCurrent = !saved.current.first.isEmpty();
    m_saved.insert(parent, saved);

    // Put back after the refresh, once the view has laid its rows out again.
    if (m_scroll < 0)
        m_scroll = m_view->verticalScrollBar()->value();
    schedule();
}

void OxPERebuiltRowKeeper::restore(const QModelIndex& sourceParent, int first, int last)
{
    const OxPEHierarchyViewItem* parent = rebuiltParent(sourceParent);
    if (!parent)
        return;
    // Given back once the refresh is over: the view and its filter model, told of more
    // rows in the middle of the model's change, have been seen to keep indexes into
    // mappings the proxy dropped.
    Pending pending{QPersistentModelIndex(sourceParent), !sourceParent.isValid(), m_saved.take(parent), {}};
    const OxPEHierarchyViewItem* target = revealTarget();
    if (target && parent->hasAncestor(target)) {
        const OxPEHierarchyViewItemList& rows = parent->builtChildren();
        for (int r = first; r <= last && r < rows.size(); ++r) {
            if (!pending.saved.former.contains(OxPERowPath::rowKey(rows.at(r).get())))
                pending.made.append(QPersistentModelIndex(m_model->indexFromItem(rows.at(r).get(), 0)));
        }
    }
    m_pending.append(pending);
    schedule();
}

void OxPERebuiltRowKeeper::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &OxPERebuiltRowKeeper::giveBack);
}

void OxPERebuiltRowKeeper::giveBack()
{
    m_scheduled = false;
    const QList<Pending> pending = m_pending;
    m_pending.clear();
    const int scroll = m_scroll;
    m_scroll = -1;
    if (!m_view || !m_view->filterModel() || !m_model)
        return;
    bool revealed = false;
    for (const Pending& p : pending) {
        if (!p.top && !p.parent.isValid())
            continue;
        restoreRows(p.top ? QModelIndex() : m_view->filterModel()->mapFromSource(p.parent), p);
        if (!revealed)
            revealed = reveal(p.made);
    }
    if (revealed) {
        // What this refresh made there is shown; later ones are not the user's.
        m_revealUnder = QPersistentModelIndex();
        return;
    }
    if (scroll < 0 || m_view->verticalScrollBar()->value() == scroll)
        return;
    // The rows may be laid out for what the rebuild took out; they are back now.
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(scroll);
}

void OxPERebuiltRowKeeper::restoreRows(const QModelIndex& shown, const Pending& pending)
{
    if (!pending.top && !shown.isValid())
        return;
    const Saved& saved = pending.saved;
    OxPEShownRowFinder rows(m_view);
    for (const QStringList& path : saved.expanded) {
        const QModelIndex index = rows.find(shown, path);
        if (index.isValid())
            m_view->expand(index);
    }
    QItemSelection selection;
    for (const auto& selected : saved.selected) {
        const QModelIndex index = rows.find(shown, selected.first);
        if (index.isValid()) {
            const QModelIndex cell = index.sibling(index.row(), selected.second);
            selection.select(cell, cell);
        }
    }
    // Whole rows, as the view selects them.
    if (!selection.isEmpty())
        m_view->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (saved.hasCurrent) {
        const QModelIndex index = rows.find(shown, saved.current.first);
        if (index.isValid())
            m_view->selectionModel()->setCurrentIndex(index.sibling(index.row(), saved.current.second),
                                                      QItemSelectionModel::NoUpdate);
    }
}

bool OxPERebuiltRowKeeper::reveal(const QList<QPersistentModelIndex>& made)
{
    for (const QPersistentModelIndex& row : made) {
        const QModelIndex shown = row.isValid() ? m_view->filterModel()->mapFromSource(row) : QModelIndex();
        if (!shown.isValid())
            continue;
        for (QModelIndex above = shown.parent(); above.isValid(); above = above.parent())
            m_view->expand(above);
        m_view->scrollTo(shown);
        return true;
    }
    return false;
}
