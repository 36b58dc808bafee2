// OxPEMadeRowRevealer: rows new below the row the user acted on, shown after the refresh.

#include "oxpemaderowrevealer.h"

#include "oxperowpath.h"
#include "oxpropertyhierarchyeditview.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpenodeitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <QTimer>

OxPEMadeRowRevealer::OxPEMadeRowRevealer(OxPropertyHierarchyEditView* view,
                                         OxPropertyHierarchyEditViewModel* model)
    : QObject(view), m_view(view), m_model(model)
{
    // Made before the filter model, so the rows are read before the proxy lets them go.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &OxPEMadeRowRevealer::taken);
}

void OxPEMadeRowRevealer::follow(OxPropertyHierarchyEditViewFilterModel* proxy)
{
    // The source's signal: a row the proxy has not mapped yet tells no rows of its own.
    connect(m_model, &QAbstractItemModel::rowsInserted, proxy,
            [this](const QModelIndex& parent, int first, int last) { inserted(parent, first, last); });
}

void OxPEMadeRowRevealer::revealNewRowsUnder(const QModelIndex& index)
{
    if (!m_view || !m_view->filterModel())
        return;
    m_revealUnder = QPersistentModelIndex(m_view->filterModel()->mapToSource(index));
    // Rows below a row never opened do not exist yet, and a change there makes none that
    // could be shown: a group's stage rows, say. Asking for them makes them.
    if (index.isValid())
        m_view->filterModel()->rowCount(index);
}

const OxPEHierarchyViewItem* OxPEMadeRowRevealer::rebuiltParent(const QModelIndex& sourceParent) const
{
    // A script may have deleted the filter model.
    if (!m_view || !m_view->filterModel() || !m_model || !m_revealUnder.isValid()
        || m_model->movingRow() || !m_model->rebuildingRow())
        return nullptr;
    const OxPEHierarchyViewItem* item =
        sourceParent.isValid() ? m_model->itemFromIndex(sourceParent) : m_model->rootItem();
    const OxPEHierarchyViewItem* target = m_model->itemFromIndex(m_revealUnder);
    return item == m_model->rebuildingRow() && target && item->hasAncestor(target) ? item : nullptr;
}

void OxPEMadeRowRevealer::taken(const QModelIndex& sourceParent, int first, int last)
{
    const OxPEHierarchyViewItem* parent = rebuiltParent(sourceParent);
    if (!parent)
        return;
    QSet<QString>& former = m_former[parent];
    const OxPEHierarchyViewItemList& rows = parent->builtChildren();
    for (int r = first; r <= last && r < rows.size(); ++r)
        former.insert(OxPERowPath::rowKey(rows.at(r).get()));
}

void OxPEMadeRowRevealer::inserted(const QModelIndex& sourceParent, int first, int last)
{
    const OxPEHierarchyViewItem* parent = rebuiltParent(sourceParent);
    if (!parent)
        return;
    // Kept until the refresh is over: a rebuild tells the rows that went and came in
    // several places, every going row first.
    const QSet<QString> former = m_former.value(parent);
    const OxPEHierarchyViewItemList& rows = parent->builtChildren();
    for (int r = first; r <= last && r < rows.size(); ++r) {
        if (!former.contains(OxPERowPath::rowKey(rows.at(r).get())))
            m_made.append(QPersistentModelIndex(m_model->indexFromItem(rows.at(r).get(), 0)));
    }
    if (m_scheduled)
        return;
    // Shown once the refresh is over, with the models at rest.
    m_scheduled = true;
    QTimer::singleShot(0, this, &OxPEMadeRowRevealer::reveal);
}

void OxPEMadeRowRevealer::reveal()
{
    m_scheduled = false;
    const QList<QPersistentModelIndex> made = m_made;
    m_made.clear();
    m_former.clear();
    if (!m_view || !m_view->filterModel())
        return;
    for (const QPersistentModelIndex& row : made) {
        const QModelIndex shown = row.isValid() ? m_view->filterModel()->mapFromSource(row) : QModelIndex();
        if (!shown.isValid())
            continue;
        for (QModelIndex above = shown.parent(); above.isValid(); above = above.parent())
            m_view->expand(above);
        m_view->scrollTo(shown);
        // What this refresh made there is shown; what later ones make is not the user's.
        m_revealUnder = QPersistentModelIndex();
        return;
    }
}
