// OxBenchEagerPane: a plain pane that applies each link change to its rows as it comes.

#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

class OxERCLink;
class QStandardItem;

// What a pane made with Qt alone does with a storm of link changes: an eager
// QStandardItemModel copy of the rows a model shows, through a plain proxy in a plain tree
// view; each link's signal sets the texts of its "Save With" rows at once.
class OxBenchEagerPane
{
public:
    // Copies the rows of source down to depth (reading them builds them) into a view of
    // size; source's "Save With" rows tell which link each copy follows.
    OxBenchEagerPane(const QAbstractItemModel* source, int depth, const QSize& size);
    ~OxBenchEagerPane();

    // Hears the links (on) or not; setup, outside any timing.
    void listen(bool on);
    int followedRows() const { return m_followed; }

private:
    void copyRows(const QAbstractItemModel* source, const QModelIndex& parent, QStandardItem* into, int depth);

    QStandardItemModel m_model;
    QSortFilterProxyModel m_proxy;
    QTreeView m_view;
    QHash<OxERCLink*, QList<QStandardItem*>> m_rows;  // Items owned by m_model.
    QList<QMetaObject::Connection> m_connections;
    int m_followed = 0;
};
