// OxPERowPath and OxPEShownRowFinder: rows named by what they show, and finding them again.

#include "oxperowpath.h"

#include "oxpropertyhierarchyeditview.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <algorithm>

// Turns a row into a key made of its type number and identity key, chains such keys into a path
// from an ancestor down to the row, and walks a path down the filter model to the row that shows
// it now. Paths are plain strings, so they outlive the items they were read from.
QString OxPERowPath::rowKey(const OxPEHierarchyViewItem* item)
{
    if (!item)
        return QString();
    return QString::number(item->type()) + QLatin1Char(':') + item->identityKey().toString();
}

QStringList OxPERowPath::of(const OxPEHierarchyViewItem* item, const OxPEHierarchyViewItem* from)
{
    QStringList path;
    for (; item && item != from && item->parent(); item = item->parent())
        path.append(rowKey(item));
    // With from given, the climb must have ended at it; with from null, it ends at the parentless
    // root, whose own key is left out.
    if (item != from && (from || !item))
        return QStringList();
    std::reverse(path.begin(), path.end());
    return path;
}

QModelIndex OxPEShownRowFinder::find(const QModelIndex& parent, const QStringList& path)
{
    const OxPropertyHierarchyEditViewFilterModel* proxy = m_view->filterModel();
    const OxPropertyHierarchyEditViewModel* model = m_view->hierarchyModel();
    if (!proxy || !model)
        return QModelIndex();
    QModelIndex index = parent;
    for (const QString& step : path) {
        auto rows = m_rows.find(index);
        if (rows == m_rows.end()) {
            rows = m_rows.insert(index, QHash<QString, int>());
            // Counting down lets the first of equal rows win: if rows 2 and 5 share a key, 5 is
            // stored first and then overwritten by 2.
            for (int r = proxy->rowCount(index) - 1; r >= 0; --r)
                rows->insert(OxPERowPath::rowKey(model->itemFromIndex(
                                 proxy->mapToSource(proxy->index(r, 0, index)))), r);
        }
        const auto row = rows->constFind(step);
        if (row == rows->constEnd())
            return QModelIndex();
        index = proxy->index(row.value(), 0, index);
    }
    return index;
}
