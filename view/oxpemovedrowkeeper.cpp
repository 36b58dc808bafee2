// OxPEMovedRowKeeper: expansion, selection and current row of a moved row, kept across its move.

#include "oxpemovedrowkeeper.h"

#include "oxpropertyhierarchyeditview.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <QItemSelectionModel>

namespace {

bool isWithin(QModelIndex index, const QModelIndex& root)
{
    for (; index.isValid(); index = index.parent())
        if (index == root)
            return true;
    return false;
}

}  // namespace

OxPEMovedRowKeeper::OxPEMovedRowKeeper(OxPropertyHierarchyEditView* view,
                                       OxPropertyHierarchyEditViewModel* model)
    : QObject(view), m_view(view), m_model(model)
{
    // Made before the filter model: the proxy takes its rows out as soon as it hears the
    // source will, so the keeper must read them first.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (m_model && m_model->movingRow())
                    save(parent, first, last);
            });
}

void OxPEMovedRowKeeper::follow(OxPropertyHierarchyEditViewFilterModel* proxy)
{
    // The proxy's own signal: it tells once its rows are in.
    connect(proxy, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_model && m_model->movingRow())
            restore();
    });
}

void OxPEMovedRowKeeper::save(const QModelIndex& sourceParent, int first, int last)
{
    m_expanded.clear();
    m_selected.clear();
    m_current = {OxPEHierarchyViewItemPtr(), -1};
    OxPropertyHierarchyEditViewModel* model = m_view->hierarchyModel();
    OxPropertyHierarchyEditViewFilterModel* proxy = m_view->filterModel();
    auto itemOf = [model, proxy](const QModelIndex& index) {
        return OxPEHierarchyViewItemPtr(model->itemFromIndex(proxy->mapToSource(index)));
    };
    for (int row = first; row <= last; ++row) {
        const QModelIndex root = proxy->mapFromSource(model->index(row, 0, sourceParent));
        if (!root.isValid())
            continue;
        // Only open rows are walked: what is closed has nothing open below it to keep.
        QList<QModelIndex> pending{root};
        while (!pending.isEmpty()) {
            const QModelIndex index = pending.takeFirst();
            if (!m_view->isExpanded(index))
                continue;
            m_expanded.append(itemOf(index));
            for (int r = 0; r < proxy->rowCount(index); ++r)
                pending.append(proxy->index(r, 0, index));
        }
        for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes())
            if (isWithin(index, root))
                m_selected.append({itemOf(index), index.column()});
        const QModelIndex current = m_view->selectionModel()->currentIndex();
        if (isWithin(current, root))
            m_current = {itemOf(current), current.column()};
    }
}

QModelIndex OxPEMovedRowKeeper::shown(const OxPEHierarchyViewItemPtr& item, int column) const
{
    if (!item)
        return QModelIndex();
    return m_view->filterModel()->mapFromSource(m_view->hierarchyModel()->indexFromItem(item.get(), column));
}

void OxPEMovedRowKeeper::restore()
{
    for (const OxPEHierarchyViewItemPtr& item : qAsConst(m_expanded)) {
        const QModelIndex index = shown(item, 0);
        if (index.isValid())
            m_view->expand(index);
    }
    QItemSelection selection;
    for (const auto& selected : qAsConst(m_selected)) {
        const QModelIndex index = shown(selected.first, selected.second);
        if (index.isValid())
            selection.select(index, index);
    }
    // Whole rows, as the view selects them.
    if (!selection.isEmpty())
        m_view->selectionModel()->select(selection, QItemSelectionModel::Select
                                                        | QItemSelectionModel::Rows);
    const QModelIndex current = shown(m_current.first, m_current.second);
    if (current.isValid())
        m_view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_expanded.clear();
    m_selected.clear();
    m_current = {OxPEHierarchyViewItemPtr(), -1};
}
