#pragma once

#include <QHash>
#include <QList>
#include <QAbstractItemModel>
#include <QModelIndex>
#include <QStandardItemModel>

class OxNode;
class QAbstractItemModel;
class QStandardItem;
class QStandardItemModel;

// What a straightforward pane would do with Qt alone: walk the scene and fill a
// QStandardItemModel eagerly with the same rows and both columns' texts.
class OxBenchBaseline
{
public:
    // The nodes that get top-level rows for these selected nodes, in row order.
    static QList<OxNode*> topLevelNodes(const QList<OxNode*>& selected);
    // Marks a numeric property's row (true) for a proxy that applies the pane's filter rule.
    static const int PropertyRowRole = Qt::UserRole + 1;

    // Fills model with the rows of nodes down to depth levels (1: the node rows only;
    // at most 4). Returns the number of rows made. markProperties sets PropertyRowRole
    // on property rows (it costs memory, so only the filter's figure asks for it).
    static int build(QStandardItemModel* model, const QList<OxNode*>& nodes, int depth,
                     bool markProperties = false);
    // Copies the row at index of source and the rows below it down to depth levels (1:
    // the row alone; 0: all of them) with both columns' display texts, as a new
    // top-level row of target. Asking source for rows builds them.
    static int copySubtree(const QAbstractItemModel* source, const QModelIndex& index,
                           QStandardItemModel* target, int depth = 0);

private:
    static int addNodeRows(QStandardItem* parent, OxNode* node, int depth);
};

// The lazy form of the same model: top-level node rows only, each node's rows (to depth 4)
// made when the view first fetches them, as Qt's fetchMore intends.
class OxBenchLazyModel : public QStandardItemModel
{
public:
    explicit OxBenchLazyModel(const QList<OxNode*>& nodes);

    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QHash<QStandardItem*, OxNode*> m_unfetched;  // Items owned by the model.
};

// The barest model a view can show the top-level rows with: it answers rowCount, index,
// parent and the texts and icons of the rows asked for, and makes nothing before.
class OxBenchBareModel : public QAbstractItemModel
{
public:
    explicit OxBenchBareModel(const QList<OxNode*>& nodes) : m_nodes(nodes) {}

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<OxNode*> m_nodes;  // Not owned.
};
