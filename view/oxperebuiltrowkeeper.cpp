// OxPERebuiltRowKeeper: expansion, selection, current row and scroll kept across a rebuild.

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
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &OxPERebuiltRowKeeper::save);
}

bool OxPERebuiltRowKeeper::isSaved(const QModelIndex& sourceParent) const
{
    for (const Saved& saved : m_saved) {
        if (sourceParent.isValid() ? saved.parent == sourceParent : saved.top)
            return true;
    }
    return false;
}

void OxPERebuiltRowKeeper::save(const QModelIndex& sourceParent, int first, int last)
{
    // A script may have deleted the filter model; a re-sort's move is the moved-row
    // keeper's.
    if (!m_view || !m_view->filterModel() || !m_model || m_model->movingRow() || !m_model->rebuildingRow())
        return;
    const OxPEHierarchyViewItem* parent =
        sourceParent.isValid() ? m_model->itemFromIndex(sourceParent) : m_model->rootItem();
    // A row rebuilt twice in one refresh: the first time holds what the user left.
    if (!parent || parent != m_model->rebuildingRow() || isSaved(sourceParent))
        return;

    Saved saved;
    saved.parent = QPersistentModelIndex(sourceParent);
    saved.top = !sourceParent.isValid();
    OxPropertyHierarchyEditViewFilterModel* proxy = m_view->filterModel();
    const QModelIndex shown = proxy->mapFromSource(sourceParent);
    // A row the filter hides, or one closed, shows nothing below it to keep.
    if (saved.top || (shown.isValid() && m_view->isExpanded(shown))) {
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
    if (!saved.expanded.isEmpty() || !saved.selected.isEmpty() || !saved.current.first.isEmpty())
        m_saved.append(saved);

    if (m_scroll < 0) {
        m_scroll = m_view->verticalScrollBar()->value();
        // After the refresh, with the models at rest: the view and its filter model, told
        // of rows opened in the middle of the model's change, go wrong.
        QTimer::singleShot(0, this, &OxPERebuiltRowKeeper::giveBack);
    }
}

void OxPERebuiltRowKeeper::giveBack()
{
    const QList<Saved> saved = m_saved;
    const int scroll = m_scroll;
    m_saved.clear();
    m_scroll = -1;
    if (!m_view || !m_view->filterModel() || !m_model)
        return;
    for (const Saved& rows : saved)
        restore(rows);
    if (scroll < 0 || m_view->verticalScrollBar()->value() == scroll)
        return;
    // The rows may be laid out for what the rebuild took out; they are back now.
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(scroll);
}

void OxPERebuiltRowKeeper::restore(const Saved& saved)
{
    if (!saved.top && !saved.parent.isValid())
        return;
    const QModelIndex shown = saved.top ? QModelIndex() : m_view->filterModel()->mapFromSource(saved.parent);
    if (!saved.top && !shown.isValid())
        return;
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
    const QModelIndex current = saved.current.first.isEmpty() ? QModelIndex() : rows.find(shown, saved.current.first);
    if (!current.isValid())
        return;
    // The row is given back as it was left: its editor, closed with the old row, stays
    // closed until the user opens it.
    const QAbstractItemView::EditTriggers triggers = m_view->editTriggers();
    m_view->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
    m_view->selectionModel()->setCurrentIndex(current.sibling(current.row(), saved.current.second),
                                              QItemSelectionModel::NoUpdate);
    m_view->setEditTriggers(triggers);
}
