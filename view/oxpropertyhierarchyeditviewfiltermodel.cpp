// OxPropertyHierarchyEditViewFilterModel: the proxy that filters property rows by their text.

#include "oxpropertyhierarchyeditviewfiltermodel.h"

#include "oxpefiltermatcher.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include <QRegExp>
#include <QVarLengthArray>

struct OxPropertyHierarchyEditViewFilterModel::Private
{
    OxPropertyHierarchyEditViewModel* model = nullptr;  // Not owned.
    // The expression setFilterString gave the proxy, compiled once: filterRegExp() hands out
    // a fresh copy, too dear for a call per row.
    OxPEFilterMatcher matcher;
};

OxPropertyHierarchyEditViewFilterModel::OxPropertyHierarchyEditViewFilterModel(
    OxPropertyHierarchyEditViewModel* sourceModel, QObject* parent)
    : QSortFilterProxyModel(parent), d(new Private)
{
    d->model = sourceModel;
    setSourceModel(sourceModel);
    // After a refresh the model reports changed labels once, over its top-level rows. The
    // proxy would re-filter only those, so renamed property rows below them would keep
    // their old verdict.
    if (sourceModel) {
        connect(sourceModel, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft) {
                    if (!d->matcher.isEmpty() && !topLeft.parent().isValid())
                        invalidateFilter();
                });
    }
}

OxPropertyHierarchyEditViewFilterModel::~OxPropertyHierarchyEditViewFilterModel()
{
    delete d;
}

void OxPropertyHierarchyEditViewFilterModel::setFilterString(const QString& pattern)
{
    // Qt 5.15 filters every mapped row again for each setting, the same column included:
    // only the expression's change may cost a pass of matching.
    if (pattern.isEmpty()) {
        d->matcher = OxPEFilterMatcher();
        setFilterRegExp(QString());
        if (filterKeyColumn() != -1)
            setFilterKeyColumn(-1);
        setDynamicSortFilter(false);
        return;
    }

    static const QString rxPrefix = QStringLiteral("rx::");
    static const QString ciPrefix = QStringLiteral("ci::");
    static const QString wcPrefix = QStringLiteral("wc::");

    QRegExp rx;
    if (pattern.startsWith(rxPrefix, Qt::CaseInsensitive)) {
        const QString rest = pattern.mid(rxPrefix.size());
        if (rest.startsWith(ciPrefix, Qt::CaseInsensitive))
            rx = QRegExp(rest.mid(ciPrefix.size()), Qt::CaseInsensitive, QRegExp::RegExp2);
        else
            rx = QRegExp(rest, Qt::CaseSensitive, QRegExp::RegExp2);
    } else if (pattern.startsWith(wcPrefix, Qt::CaseInsensitive)) {
        rx = QRegExp(pattern.mid(wcPrefix.size()), Qt::CaseInsensitive, QRegExp::Wildcard);
    } else {
        rx = QRegExp(QStringLiteral("*%1*").arg(pattern), Qt::CaseInsensitive, QRegExp::Wildcard);
    }

    // The column first, while the old expression decides: nothing or the same rows.
    if (filterKeyColumn() != 0)
        setFilterKeyColumn(0);
    d->matcher = OxPEFilterMatcher(rx);
    setFilterRegExp(rx);
    // Rows the model inserts later (a node expanded, a level rebuilt) are filtered too.
    // Switching it on sorts every mapping and reports a new layout: once is enough.
    if (!dynamicSortFilter())
        setDynamicSortFilter(true);
}

QString OxPropertyHierarchyEditViewFilterModel::filterError() const
{
    const QRegExp& rx = d->matcher.expression();
    return rx.isValid() ? QString() : rx.errorString();
}

bool OxPropertyHierarchyEditViewFilterModel::filterAcceptsRow(int sourceRow,
                                                              const QModelIndex& sourceParent) const
{
    if (d->matcher.isEmpty() || !d->model)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const QModelIndex index = d->model->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);

    const OxPEHierarchyViewItemPtr item(d->model->itemFromIndex(index));
    if (!item || item->type() != OxPEHierarchyViewItem::NumericPropertyItem)
        return true;
    return d->matcher.matches(item->displayData(0).toString());
}

bool OxPropertyHierarchyEditViewFilterModel::hasChildren(const QModelIndex& parent) const
{
    // The proxy would answer by mapping, and so building, the children of every row the
    // tree lays out. Without a filter every row shows, so an unbuilt row answers from the
    // source model, which builds nothing. A filter may hide them all, which only the
    // mapping can tell: an expander that opens on nothing is a lie.
    if (parent.isValid() && d->model && d->matcher.isEmpty()) {
        const QModelIndex source = mapToSource(parent);
        const OxPEHierarchyViewItem* item = d->model->itemFromIndex(source);
        if (item && !item->childrenBuilt())
            return d->model->hasChildren(source);
        if (item)
            return !item->builtChildren().isEmpty() && d->model->hasChildren(source);
    }
    return QSortFilterProxyModel::hasChildren(parent);
}

int OxPropertyHierarchyEditViewFilterModel::rowCount(const QModelIndex& parent) const
{
    // A recursive expand asks every leaf; a mapping per leaf is most of its memory and a
    // good part of its time. Rows that arrive later under such a row still reach the
    // view: the proxy maps a parent when rows are inserted under it.
    if (parent.isValid() && parent.column() == 0 && d->model) {
        const QModelIndex source = mapToSource(parent);
        const OxPEHierarchyViewItem* item = d->model->itemFromIndex(source);
        if (item && (item->childrenBuilt() ? item->builtChildren().isEmpty() : d->model->rowCount(source) == 0))
            return 0;
    }
    return QSortFilterProxyModel::rowCount(parent);
}

QModelIndex OxPropertyHierarchyEditViewFilterModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Qt maps a row by its parent's mapping alone, which it makes for a hidden parent
    // too. An index there has no parent in the proxy; the view's persistent indexes on
    // it (open rows, the selection) are taken for top-level rows when rows go, and left
    // pointing into mappings the proxy has dropped. Each row above is mapped first, from
    // the top, so no mapping is made below a hidden one.
    QVarLengthArray<QModelIndex, 16> above;
    for (QModelIndex index = sourceIndex.parent(); index.isValid(); index = index.parent())
        above.append(index);
    for (int i = above.size() - 1; i >= 0; --i) {
        if (!QSortFilterProxyModel::mapFromSource(above.at(i)).isValid())
            return QModelIndex();
    }
    return QSortFilterProxyModel::mapFromSource(sourceIndex);
}

bool OxPropertyHierarchyEditViewFilterModel::filterAcceptsColumn(int, const QModelIndex&) const
{
    return true;
}
