// OxPEFilterExpansionKeeper: what the user had open before a filter, open again once it is cleared.

#include "oxpefilterexpansionkeeper.h"

#include "oxperowpath.h"
#include "oxpropertyhierarchyeditview.h"
#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <algorithm>

namespace {

// The path {"A", "B"} is filed under "A\nB", so noting a row that is already recorded replaces its
// entry instead of adding a second.
QString joined(const QStringList& path) { return path.join(QLatin1Char('\n')); }

} // namespace

OxPEFilterExpansionKeeper::OxPEFilterExpansionKeeper(OxPropertyHierarchyEditView* view)
    : QObject(view), m_view(view)
{
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex& index) { note(index, true); });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex& index) { note(index, false); });
}

void OxPEFilterExpansionKeeper::note(const QModelIndex& index, bool expanded)
{
    // Outside a filter nothing is recorded, which also keeps out the expand calls that
    // setFilterString makes while restoring.
    if (!m_filtered || !m_view || !m_view->filterModel())
        return;
    const QStringList path = OxPERowPath::of(
        m_view->hierarchyModel()->itemFromIndex(m_view->filterModel()->mapToSource(index)));
    if (path.isEmpty())
        return;
    if (expanded)
        m_expanded.insert(joined(path), path);
    else
        m_expanded.remove(joined(path));
}

void OxPEFilterExpansionKeeper::setFilterString(const QString& pattern)
{
    OxPropertyHierarchyEditViewFilterModel* proxy = m_view ? m_view->filterModel() : nullptr;
    if (!proxy)
        return;
    // Only the step from no filter to a filter takes the snapshot. Going from "ab" to "abc" keeps
    // the set, since rows hidden by "ab" could no longer be read from the view.
    if (!m_filtered && !pattern.isEmpty()) {
        // Only open rows are walked: what is closed has nothing open below it.
        m_expanded.clear();
        QList<QModelIndex> pending{QModelIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeFirst();
            // The invalid root index has no expansion state of its own, so its children are queued
            // without a check.
            if (parent.isValid()) {
                if (!m_view->isExpanded(parent))
                    continue;
                const QStringList path = OxPERowPath::of(
                    m_view->hierarchyModel()->itemFromIndex(proxy->mapToSource(parent)));
                m_expanded.insert(joined(path), path);
            }
            for (int r = 0; r < proxy->rowCount(parent); ++r)
                pending.append(proxy->index(r, 0, parent));
        }
    }
    // Set before the proxy refilters, so note() judges any signal raised meanwhile by the new
    // state.
    m_filtered = !pattern.isEmpty();
    proxy->setFilterString(pattern);
    if (m_filtered)
        return;
    QList<QStringList> paths = m_expanded.values();
    m_expanded.clear();
    // Shorter paths come first, so {"A"} is opened before {"A", "B"} below it.
    std::sort(paths.begin(), paths.end(),
              [](const QStringList& a, const QStringList& b) { return a.size() < b.size(); });
    OxPEShownRowFinder rows(m_view);
    for (const QStringList& path : qAsConst(paths)) {
        // A path that finds no row is skipped and, with the set already cleared, forgotten.
        const QModelIndex index = rows.find(QModelIndex(), path);
        if (index.isValid())
            m_view->expand(index);
    }
}
