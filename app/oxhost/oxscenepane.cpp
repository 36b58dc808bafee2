// OxScenePane: the scene's node tree, in step with the scene's selection.

#include "oxscenepane.h"

#include "oxelidingitemdelegate.h"
#include "oxnode.h"
#include "oxscene.h"

#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

// Shows the scene's nodes as a two-column tree and keeps its selection equal to the scene's in
// both directions. Node changes post one deferred rebuild(), which recreates the rows in
// parent-first order, restores which ones were open and ends by pulling the scene's selection.
// pullSelection() carries the scene's selection to the view and pushSelection() the view's to the
// scene, with the syncing flag keeping each from setting off the other. The two hashes tie nodes
// to their column 0 items and must be refilled whenever the rows are.
struct OxScenePane::Private
{
    QTreeView* view = nullptr;
    QStandardItemModel* model = nullptr;
    // Holds the nodes that may still be handed out; a removed node leaves here at once, while its
    // row stays until the next rebuild.
    QHash<const OxNode*, QStandardItem*> items;
    QHash<const QStandardItem*, QPointer<OxNode>> nodes;
    bool rebuildPosted = false;
    bool syncing = false;

    // Only column 0 items are keys in nodes, so an index in the Id column is moved there first.
    // Gives null for an invalid index or a node already taken out of items.
    OxNode* nodeOf(const QModelIndex& index) const
    {
        const QStandardItem* item = model->itemFromIndex(index.sibling(index.row(), 0));
        OxNode* node = item ? nodes.value(item) : nullptr;
        return node && items.contains(node) ? node : nullptr;
    }
};

OxScenePane::OxScenePane(QWidget* parent) : OxPane(QStringLiteral("Scene"), parent), d(new Private)
{
    setObjectName(QStringLiteral("OxScenePane"));
    setLabel(tr("Scene"));

    d->model = new QStandardItemModel(0, 2, this);
    d->model->setHorizontalHeaderLabels({tr("Node"), tr("Id")});
    d->view = new QTreeView(this);
    d->view->setObjectName(QStringLiteral("SceneTreeView"));
    d->view->setModel(d->model);
    d->view->setItemDelegate(new OxElidingItemDelegate(d->view));
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setUniformRowHeights(true);
    // Must be off, or the Id column as last section would be stretched instead of fitting its
    // contents.
    d->view->header()->setStretchLastSection(false);
    d->view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    d->view->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);

    connect(d->view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OxScenePane::pushSelection);
    // A click changes the selection before the current index, so the push from selectionChanged
    // still sees the old current row. This second one sends the order with the new current node
    // first.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this, &OxScenePane::pushSelection);
    if (oxScene) {
        connect(oxScene, &OxScene::nodeListChanged, this, &OxScenePane::requestRebuild);
        connect(oxScene, &OxScene::sceneLoaded, this, &OxScenePane::requestRebuild);
        connect(oxScene, &OxScene::nodeAdded, this, &OxScenePane::nodeAdded);
        // A node that leaves is forgotten at once, so no row can hand it out meanwhile.
        connect(oxScene, &OxScene::nodeRemoved, this, [this](OxNode* node) {
            d->items.remove(node);
            requestRebuild();
        });
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxScenePane::pullSelection);
    }
    rebuild();
}

OxScenePane::~OxScenePane() = default;

QTreeView* OxScenePane::view() const { return d->view; }

// Also connects the node's signals, since a later rename or reparenting has to reach the tree.
// rebuild() makes the same connections, so they have to be unique.
void OxScenePane::nodeAdded(OxNode* node)
{
    // Hierarchy and labels of every node shown feed the tree.
    connect(node, &OxNode::parentChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
    connect(node, &OxElement::labelChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
    connect(node, &OxElement::nameChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
    requestRebuild();
}

// Merges a burst of changes into one rebuild: ten nodes added in a row post a single timer. It
// fires from the event loop, after the code that made the changes has returned.
void OxScenePane::requestRebuild()
{
    if (d->rebuildPosted)
        return;
    d->rebuildPosted = true;
    QTimer::singleShot(0, this, &OxScenePane::rebuild);
}

void OxScenePane::rebuild()
{
    // Cleared before the loading check; otherwise an early return would leave it set and block
    // every later request.
    d->rebuildPosted = false;
    if (oxScene && oxScene->isLoading())
        return;  // sceneLoaded() asks again

    // Open state is carried over by node name, as the items themselves are about to be deleted.
    QSet<QString> collapsed;
    for (auto it = d->items.constBegin(); it != d->items.constEnd(); ++it) {
        if (!d->view->isExpanded(it.value()->index()))
            collapsed.insert(it.value()->data(Qt::UserRole + 2).toString());
    }
    const bool first = d->items.isEmpty();

    // Removing rows changes the view's selection and current row; without the flag pushSelection()
    // would pass that on to the scene.
    d->syncing = true;
    d->model->removeRows(0, d->model->rowCount());
    d->items.clear();
    d->nodes.clear();
    if (oxScene) {
        QList<OxNode*> pending;
        for (OxNodeIterator it = oxScene->nodeListIterator(); it.hasNext();) {
            OxNode* node = it.next();
            // Nodes that were in the scene before the pane existed never came through nodeAdded(),
            // so they are connected here.
            connect(node, &OxNode::parentChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
            connect(node, &OxElement::labelChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
            connect(node, &OxElement::nameChanged, this, &OxScenePane::requestRebuild, Qt::UniqueConnection);
            pending.append(node);
        }
        // Parents come before children in the tree whatever the scene order is.
        while (!pending.isEmpty()) {
            bool progressed = false;
            for (int i = 0; i < pending.size();) {
                OxNode* node = pending.at(i);
                OxNode* parent = node->getNodeParent();
                QStandardItem* parentItem = nullptr;
                // A parent that is not in the scene counts as none, and the node becomes a
                // top-level row.
                if (parent && oxScene->findNodeIndex(parent) >= 0) {
                    parentItem = d->items.value(parent);
                    // The parent has no row yet, so the node waits for the next pass. With child C
                    // listed before parent P, the first pass places P and the second places C.
                    if (!parentItem) {
                        ++i;
                        continue;
                    }
                }
                QStandardItem* label = new QStandardItem(node->getIcon(), node->getLabel());
                label->setData(node->getName(), Qt::UserRole + 2);
                label->setToolTip(node->getName());
                QStandardItem* id = new QStandardItem(node->getName());
                id->setForeground(d->view->palette().brush(QPalette::Disabled, QPalette::Text));
                if (parentItem)
                    parentItem->appendRow({label, id});
                else
                    d->model->appendRow({label, id});
                d->items.insert(node, label);
                d->nodes.insert(label, node);
                // No step forward here: the next node slides into position i.
                pending.removeAt(i);
                progressed = true;
            }
            // A pass that places nothing would repeat forever, as with two nodes that are each
            // other's parent. Such nodes get no row.
            if (!progressed)
                break;
        }
    }
    for (auto it = d->items.constBegin(); it != d->items.constEnd(); ++it) {
        const QString name = it.value()->data(Qt::UserRole + 2).toString();
        // New trees open their top level; known nodes keep what the user chose.
        const bool expand = first ? it.value()->parent() == nullptr : !collapsed.contains(name);
        d->view->setExpanded(it.value()->index(), expand);
    }
    // Has to be cleared first, because pullSelection() does nothing while it is set.
    d->syncing = false;
    pullSelection();
}

void OxScenePane::pullSelection()
{
    if (!oxScene || d->syncing)
        return;
    d->syncing = true;
    QItemSelection selection;
    for (OxNodeIterator it = oxScene->selectedNodeListIterator(); it.hasNext();) {
        if (QStandardItem* item = d->items.value(it.next())) {
            const QModelIndex index = item->index();
            // Spans both columns, because selectedRows() in pushSelection() reports only rows
            // selected across their full width.
            selection.select(index, index.sibling(index.row(), 1));
        }
    }
    QItemSelectionModel* sm = d->view->selectionModel();
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    if (QStandardItem* primary = d->items.value(oxScene->getPrimarySelection())) {
        // NoUpdate moves the current row without touching the selection just made.
        sm->setCurrentIndex(primary->index(), QItemSelectionModel::NoUpdate);
        d->view->scrollTo(primary->index());
    }
    d->syncing = false;
}

void OxScenePane::pushSelection()
{
    if (!oxScene || d->syncing)
        return;
    QItemSelectionModel* sm = d->view->selectionModel();
    QList<OxNode*> nodes;
    const QModelIndexList rows = sm->selectedRows(0);
    for (const QModelIndex& index : rows) {
        if (OxNode* node = d->nodeOf(index))
            nodes.append(node);
    }
    // Rows come in selection order; the scene wants the current row's node first.
    OxNode* current = d->nodeOf(sm->currentIndex());
    // With rows A, B, C selected and C current, the scene gets C, A, B. A current row that is not
    // selected, as after a Ctrl+click that deselects it, is not added.
    if (current && nodes.removeOne(current))
        nodes.prepend(current);

    QList<OxNode*> now;
    for (OxNodeIterator it = oxScene->selectedNodeListIterator(); it.hasNext();)
        now.append(it.next());
    // The comparison includes order, so a change of primary node alone is still sent.
    if (now == nodes)
        return;
    d->syncing = true;
    oxScene->setSelection(nodes);
    d->syncing = false;
}
