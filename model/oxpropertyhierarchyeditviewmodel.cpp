// OxPropertyHierarchyEditViewModel: the item model of the hierarchy tree, its registry, watches and refresh.

#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "model/oxpeliveitemset_p.h"
#include "model/oxpenodeitems.h"
#include "model/oxpepropertyitems.h"
#include "model/oxpewatchtable_p.h"

#include "oxcheck.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"

#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

typedef OxPEHierarchyViewItem Item;

// Drops every watch of the table and its observers from the watched objects.
template <class T>
void dropWatches(OxPEWatchTable<T>& table)
{
    table.forEachLive([](T* object, OxChangeObserver* observer) {
        object->removeChangeObserver(observer);
    });
    table.clear();
}

OxNumericProperty* propertyOfItem(const Item* item)
{
    if (!item || !item->isPropertyLike())
        return nullptr;
    return static_cast<const OxPENumericPropertyItem*>(item)->property();
}

// Depth first, each node before its children, as getNodeChildren lists them; a figure's
// bones are most of the walk, so no list of them is made on the way.
void appendNonBoneDescendants(const OxNode* node, QList<OxNode*>& result)
{
    const int count = node->getNumNodeChildren();
    for (int i = 0; i < count; ++i) {
        OxNode* child = node->getNodeChild(i);
        OX_CHECK(child, continue);
        if (!qobject_cast<OxBone*>(child))
            result.append(child);
        appendNonBoneDescendants(child, result);
    }
}

}  // namespace

// The model hears every watched object through the observer of its watch entry instead of
// a connection per signal and object: on a large rig those connections were most of the
// model's memory. The entry keeps the object's pending changes, so a change in a burst
// of them finds its mask without a look-up.
class OxPEModelObserver final : public OxPEChangeListener
{
public:
    typedef OxChangeObserver::Change Change;

    explicit OxPEModelObserver(OxPropertyHierarchyEditViewModel* model) : m_model(model) {}
    void objectChanged(QObject* object, Change change, OxPEPendingChanges& pending) override;

private:
    OxPropertyHierarchyEditViewModel* m_model;
};

struct OxPropertyHierarchyEditViewModel::Private
{
    explicit Private(OxPropertyHierarchyEditViewModel* model)
        : m_observer(model),
          m_nodeWatches(&m_observer),
          m_propertyWatches(&m_observer),
          m_linkWatches(&m_observer)
    {
    }

    bool m_destroying = false;
    OxPEHierarchyViewItemPtr m_root;
    OxPELiveItemSet m_liveItems;

    Item* liveItem(const Item* key) const { return m_liveItems.value(key); }
    // Before the tables, which hand it to their entries.
    OxPEModelObserver m_observer;
    OxPEWatchTable<OxNode> m_nodeWatches;
    OxPEWatchTable<OxNumericProperty> m_propertyWatches;
    OxPEWatchTable<OxERCLink> m_linkWatches;
    bool m_rebuilding = false;
    // The row moveChildren takes out and puts back, while it does.
    const Item* m_movingRow = nullptr;
    // The row whose children rebuildChildren or a reset of the top level makes again.
    const Item* m_rebuildingRow = nullptr;
    // Rows whose children may have to be put back in order after a delivery.
    QSet<const Item*> m_orderReviews;
    // Scene positions of nodes, for ordering the top level without a scan of the scene
    // per row. An answer counts only when the scene still holds the node there; anything
    // else reads the scene afresh.
    QHash<const OxNode*, int> m_scenePositions;

    // What appendNonBoneDescendants finds below each root, until the node hierarchy
    // changes: a figure's bones are scattered in memory, and walking them cost most of
    // a first show.
    QHash<const OxNode*, QList<OxNode*>> m_nonBoneDescendants;
    quint64 m_descendantsGeneration = 0;

    const QList<OxNode*>& nonBoneDescendants(const OxNode* root)
    {
        if (m_descendantsGeneration != OxNode::hierarchyGeneration()) {
            m_nonBoneDescendants.clear();
            m_descendantsGeneration = OxNode::hierarchyGeneration();
        }
        auto it = m_nonBoneDescendants.find(root);
        if (it == m_nonBoneDescendants.end()) {
            it = m_nonBoneDescendants.insert(root, QList<OxNode*>());
            appendNonBoneDescendants(root, it.value());
        }
        return it.value();
    }

    int scenePosition(const OxNode* node)
    {
        const auto it = m_scenePositions.constFind(node);
        if (it != m_scenePositions.constEnd() && oxScene->getNode(it.value()) == node)
            return it.value();
        m_scenePositions.clear();
        int position = 0;
        for (OxNodeIterator nodes = oxScene->nodeListIterator(); nodes.hasNext(); ++position)
            m_scenePositions.insert(nodes.next(), position);
        return m_scenePositions.value(node, -1);
    }

    OxPEModelRootItem* root() const { return static_cast<OxPEModelRootItem*>(m_root.get()); }

    // Hands each queued object's pending changes once to every live item that watches it;
    // true when a live item got changes with one of labelFlags.
    template <class T>
    bool deliver(OxPEWatchTable<T>& watches, int labelFlags, void (Item::*changed)(T*, int))
    {
        bool labelsChanged = false;
        watches.deliverQueued([&](T* object, int flags, const QVector<Item*>& watchers) {
            for (Item* item : watchers) {
                if (!m_liveItems.contains(item))
                    continue;
                const OxPEHierarchyViewItemPtr hold(item);
                (item->*changed)(object, flags);
                if (flags & labelFlags)
                    labelsChanged = true;
            }
        });
        return labelsChanged;
    }

    // Adds flag to the object's pending changes; pending is its entry when the caller has
    // it. Changes of an object no row watches have nobody to go to.
    template <class T>
    static void addPending(OxPEWatchTable<T>& watches, T* object, int flag,
                           OxPEPendingChanges* pending)
    {
        if (!pending)
            pending = watches.pendingOf(object);
        if (pending)
            watches.addPending(object, *pending, flag);
    }
};

OxPropertyHierarchyEditViewModel::OxPropertyHierarchyEditViewModel(QObject* parent)
    : QAbstractItemModel(parent), d(new Private(this))
{
    d->m_root = OxPEHierarchyViewItemPtr(new OxPEModelRootItem(this));
}

OxPropertyHierarchyEditViewModel::~OxPropertyHierarchyEditViewModel()
{
    d->m_destroying = true;
    // The objects outlive the model; their observer does not.
    dropWatches(d->m_nodeWatches);
    dropWatches(d->m_propertyWatches);
    dropWatches(d->m_linkWatches);
    d->m_root.reset();
    // What is still registered now is held elsewhere (a variant, a command's list); those
    // items stay readable but must no longer reach this model.
    d->m_liveItems.forEach([](Item* item) { item->m_model = nullptr; });
    d->m_liveItems.clear();
    d->m_destroying = false;
    delete d;
}

// ---------------------------------------------------------------------------------------
// Qt model operations

QModelIndex OxPropertyHierarchyEditViewModel::index(int row, int column,
                                                    const QModelIndex& parent) const
{
    // A column outside the model is no index at all, and only column 0 has children:
    // Qt's model contract (hasIndex, parent()) requires both.
    if (row < 0 || column < 0 || column >= columnCount(parent) || parent.column() > 0)
        return QModelIndex();
    Item* parentItem = parent.isValid() ? itemFromIndex(parent) : d->root();
    if (!parentItem)
        return QModelIndex();
    // A child listed by a live item is live itself: the list holds it, and only its
    // destructor unregisters it.
    if (parentItem->childrenBuilt()) {
        // Proxies map every index through here; built rows need no holds, nothing runs.
        const OxPEHierarchyViewItemList& children = parentItem->builtChildren();
        return row < children.size() ? indexOfLiveItem(children.at(row).get(), column)
                                     : QModelIndex();
    }
    const OxPEHierarchyViewItemPtr hold(parentItem);
    const OxPEHierarchyViewItemPtr child = parentItem->child(row);
    if (!child)
        return QModelIndex();
    return indexOfLiveItem(child.get(), column);
}

QModelIndex OxPropertyHierarchyEditViewModel::parent(const QModelIndex& index) const
{
    Item* item = itemFromIndex(index);
    if (!item || !item->parent())
        return QModelIndex();
    // A parent that is gone has cleared its children's pointer to it.
    return indexOfLiveItem(item->parent(), 0);
}

int OxPropertyHierarchyEditViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    Item* item = parent.isValid() ? itemFromIndex(parent) : d->root();
    if (!item)
        return 0;
    const OxPEHierarchyViewItemPtr hold(item);
    return item->childCount();
}

int OxPropertyHierarchyEditViewModel::columnCount(const QModelIndex&) const { return 2; }

bool OxPropertyHierarchyEditViewModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return d->root()->hasChildren();
    if (parent.column() > 0)
        return false;
    Item* item = itemFromIndex(parent);
    if (!item)
        return false;
    const OxPEHierarchyViewItemPtr hold(item);
    return item->hasChildren();
}

QVariant OxPropertyHierarchyEditViewModel::data(const QModelIndex& index, int role) const
{
    Item* item = itemFromIndex(index);
    if (!item)
        return QVariant();
    const OxPEHierarchyViewItemPtr hold(item);
    switch (role) {
    case Qt::DisplayRole:
        return item->displayData(index.column());
    case Qt::DecorationRole:
        return item->decorationData(index.column());
    case Qt::EditRole:
        return item->editData(index.column());
    case ItemPointerRole:
        return hold.toVariant();
    default:
        return QVariant();
    }
}

bool OxPropertyHierarchyEditViewModel::setData(const QModelIndex& index, const QVariant& value,
                                               int role)
{
    if (role != Qt::EditRole)
        return false;
    Item* item = itemFromIndex(index);
    if (!item)
        return false;
    const OxPEHierarchyViewItemPtr hold(item);
    item->setData(value);
    return true;
}

QVariant OxPropertyHierarchyEditViewModel::headerData(int section, Qt::Orientation orientation,
                                                      int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == NodeProperty)
            return tr("Node/Property");
        if (section == NodeFigure)
            return tr("Node <Figure>");
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags OxPropertyHierarchyEditViewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    Item* item = itemFromIndex(index);
    if (!item || index.column() == NodeFigure)
        return result;
    if (item->isPropertyLike()) {
        if (propertyOfItem(item))
            result |= Qt::ItemIsDragEnabled;
    } else if (item->acceptsDrops()) {
        result |= Qt::ItemIsDropEnabled;
    }
    if (item->isEditable())
        result |= Qt::ItemIsEditable;
    return result;
}

QStringList OxPropertyHierarchyEditViewModel::mimeTypes() const
{
    return QStringList(QString::fromLatin1(OxPropertyListDrag::s_mimeType));
}

QMimeData* OxPropertyHierarchyEditViewModel::mimeData(const QModelIndexList& indexes) const
{
    QList<OxProperty*> properties;
    for (const QModelIndex& index : indexes) {
        if (OxNumericProperty* prop = propertyOfItem(itemFromIndex(index)))
            properties.append(prop);
    }
    if (properties.isEmpty())
        return nullptr;
    return new OxPropertyListDrag(properties);
}

bool OxPropertyHierarchyEditViewModel::dropMimeData(const QMimeData* data, Qt::DropAction action,
                                                    int, int, const QModelIndex& parent)
{
    if (action != Qt::CopyAction && action != Qt::MoveAction)
        return false;
    if (!parent.isValid() || !data || !data->hasFormat(QString::fromLatin1(OxPropertyListDrag::s_mimeType)))
        return false;
    Item* item = itemFromIndex(parent);
    if (!item)
        return false;
    const OxPEHierarchyViewItemPtr hold(item);
    QList<OxProperty*> properties;
    OxPropertyListDrag::decode(data, properties);
    if (properties.isEmpty())
        return true;
    return item->dropProperties(properties);
}

Qt::DropActions OxPropertyHierarchyEditViewModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// ---------------------------------------------------------------------------------------
// Items and indexes

OxPEHierarchyViewItem* OxPropertyHierarchyEditViewModel::itemFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return d->liveItem(static_cast<const Item*>(index.internalPointer()));
}

QModelIndex OxPropertyHierarchyEditViewModel::indexFromItem(const OxPEHierarchyViewItem* item,
                                                            int column) const
{
    if (!item || item->type() == OxPEHierarchyViewItem::ModelRootItem || !item->parent())
        return QModelIndex();
    if (!d->m_liveItems.contains(item))
        return QModelIndex();
    // A row taken out of the tree may live on, held elsewhere, with the rows below it;
    // those have no place in the model, else their changes would be told as changes of
    // top-level rows.
    const Item* top = item;
    while (top->parent())
        top = top->parent();
    if (top != d->root())
        return QModelIndex();
    return createIndex(item->row(), column, const_cast<OxPEHierarchyViewItem*>(item));
}

QModelIndex OxPropertyHierarchyEditViewModel::indexOfLiveItem(const OxPEHierarchyViewItem* item,
                                                              int column) const
{
    Q_ASSERT(!item || d->m_liveItems.contains(item));
    // The root never has a parent.
    if (!item || !item->parent())
        return QModelIndex();
    return createIndex(item->row(), column, const_cast<OxPEHierarchyViewItem*>(item));
}

QModelIndex OxPropertyHierarchyEditViewModel::indexFromProperty(OxProperty* prop) const
{
    OxNumericProperty* numeric = qobject_cast<OxNumericProperty*>(prop);
    if (!numeric)
        return QModelIndex();
    OxNode* node = OxPropertyHelper::getNode(numeric);
    if (!node)
        return QModelIndex();
    OxPEHierarchyViewItem* found = nullptr;
    const OxPEHierarchyViewItemList topLevel = d->root()->children();
    for (const OxPEHierarchyViewItemPtr& item : topLevel) {
        OX_CHECK(item && item->isNodeItem(), continue);
        found = static_cast<OxPEBaseNodeItem*>(item.get())->findNodeItem(node);
        if (found)
            break;
    }
    if (!found)
        return QModelIndex();
    const OxPEHierarchyViewItemPtr holdFound(found);
    OxPEHierarchyViewItem* properties = static_cast<OxPEBaseNodeItem*>(found)->propertiesItem();
    OX_CHECK(properties, return QModelIndex());
    const OxPEHierarchyViewItemList rows = properties->children();
    for (const OxPEHierarchyViewItemPtr& row : rows) {
        if (row && row->type() == OxPEHierarchyViewItem::NumericPropertyItem
            && static_cast<OxPENumericPropertyItem*>(row.get())->property() == numeric)
            return indexFromItem(row.get(), 0);
    }
    return QModelIndex();
}

OxPEModelRootItem* OxPropertyHierarchyEditViewModel::rootItem() const { return d->root(); }

void OxPropertyHierarchyEditViewModel::registerItem(OxPEHierarchyViewItem* item)
{
    if (!d->m_destroying && item)
        d->m_liveItems.insert(item);
}

void OxPropertyHierarchyEditViewModel::unregisterItem(OxPEHierarchyViewItem* item)
{
    // Also while destroying: the destructor detaches the items that are left.
    d->m_liveItems.remove(item);
}

void OxPropertyHierarchyEditViewModel::reviewChildOrder(OxPEHierarchyViewItem* item)
{
    if (item)
        d->m_orderReviews.insert(item);
}

void OxPropertyHierarchyEditViewModel::reviewOrders()
{
    const QSet<const Item*> reviews = d->m_orderReviews;
    d->m_orderReviews.clear();
    for (const Item* key : reviews) {
        Item* item = d->liveItem(key);
        if (!item || !item->childrenBuilt())
            continue;
        const OxPEHierarchyViewItemPtr hold(item);
        bool inOrder = true;
        switch (item->type()) {
        case Item::BaseNodeItem:
            inOrder = OxPEBaseNodeItem::propertyRowsInOrder(
                static_cast<OxPEBaseNodeItem*>(item)->node(), item->builtChildren());
            break;
        case Item::SkelParametersItem:
            inOrder = OxPEBaseNodeItem::propertyRowsInOrder(
                static_cast<OxPESkelParametersItem*>(item)->skeleton(), item->builtChildren());
            break;
        case Item::SkelBonesItem:
            inOrder = static_cast<OxPESkelBonesItem*>(item)->boneRowsInOrder();
            break;
        default:
            break;
        }
        if (inOrder)
            continue;
        // A rename changes no row, only where it stands: the rows move, and with them
        // what the view opened and selected below them.
        OxPEHierarchyViewItemList order;
        if (childrenInRowOrder(item, order))
            moveChildren(item, order);
        else
            item->rebuildChildren();
    }
}

bool OxPropertyHierarchyEditViewModel::childrenInRowOrder(OxPEHierarchyViewItem* item,
                                                          OxPEHierarchyViewItemList& order) const
{
    // Rows are told apart by their identity keys, the address of what they show; these
    // are the addresses a fresh build would show, in its order.
    QVector<quint64> wanted;
    switch (item->type()) {
    case Item::BaseNodeItem:
    case Item::SkelParametersItem: {
        OxNode* node = item->type() == Item::BaseNodeItem
                           ? static_cast<OxPEBaseNodeItem*>(item)->node()
                           : static_cast<OxPESkelParametersItem*>(item)->skeleton();
        QList<OxNumericProperty*> rows;
        OxPEBaseNodeItem::propertyRowOrder(node, rows);
        wanted.reserve(rows.size());
        for (const OxNumericProperty* prop : qAsConst(rows))
            wanted.append(quint64(quintptr(prop)));
        break;
    }
    case Item::SkelBonesItem:
        for (const OxBone* bone : static_cast<OxPESkelBonesItem*>(item)->boneRowOrder())
            wanted.append(quint64(quintptr(bone)));
        break;
    default:
        return false;
    }

    const OxPEHierarchyViewItemList& rows = item->builtChildren();
    if (rows.size() != wanted.size())
        return false;
    QHash<quint64, OxPEHierarchyViewItemPtr> byKey;
    byKey.reserve(rows.size());
    for (const OxPEHierarchyViewItemPtr& row : rows) {
        const quint64 key = row ? row->identityKey().toULongLong() : 0;
        // A row whose object is gone, or shown twice, has no place of its own.
        if (key == 0 || byKey.contains(key))
            return false;
        byKey.insert(key, row);
    }
    order.reserve(rows.size());
    for (quint64 key : qAsConst(wanted)) {
        const OxPEHierarchyViewItemPtr row = byKey.take(key);
        if (!row)
            return false;
        order.append(row);
    }
    return true;
}

void OxPropertyHierarchyEditViewModel::moveChildren(OxPEHierarchyViewItem* item,
                                                    const OxPEHierarchyViewItemList& order)
{
    // A live item taken out of the tree with its parent has no rows in the model.
    if (!indexFromItem(item, NodeProperty).isValid())
        return;
    // Each row out of place is taken out and put back at its place, the same item with
    // the rows below it: a rename moves one row, and every other row (with what the view
    // opened and selected there) stays.
    const OxPEHierarchyViewItemList& children = item->builtChildren();
    QHash<const Item*, int> target;
    for (int i = 0; i < order.size(); ++i)
        target.insert(order.at(i).get(), i);

    // The rows that stay: a longest increasing subsequence of the rows' places in order
    // (one renamed row out of many moves alone).
    const int n = children.size();
    QVector<int> tails, tailAt, previous(n, -1);
    for (int i = 0; i < n; ++i) {
        const int t = target.value(children.at(i).get());
        const int k = int(std::lower_bound(tails.begin(), tails.end(), t) - tails.begin());
        if (k > 0)
            previous[i] = tailAt.at(k - 1);
        if (k == tails.size()) {
            tails.append(t);
            tailAt.append(i);
        } else {
            tails[k] = t;
            tailAt[k] = i;
        }
    }
    QSet<const Item*> placed;
    for (int i = tailAt.isEmpty() ? -1 : tailAt.last(); i >= 0; i = previous.at(i))
        placed.insert(children.at(i).get());

    // Each other row, lowest place first, goes right after the last placed row that
    // comes before it; rows not yet placed may lie anywhere until their turn.
    for (const OxPEHierarchyViewItemPtr& row : order) {
        if (placed.contains(row.get()))
            continue;
        const int from = children.indexOf(row);
        const int t = target.value(row.get());
        // Its place among the other rows (j counts them).
        int to = 0;
        for (int i = 0, j = 0; i < children.size(); ++i) {
            if (i == from)
                continue;
            ++j;
            if (placed.contains(children.at(i).get()) && target.value(children.at(i).get()) < t)
                to = j;
        }
        d->m_movingRow = row.get();
        item->moveChild(from, to);
        d->m_movingRow = nullptr;
        placed.insert(row.get());
    }
}

const OxPEHierarchyViewItem* OxPropertyHierarchyEditViewModel::movingRow() const
{
    return d->m_movingRow;
}

const OxPEHierarchyViewItem* OxPropertyHierarchyEditViewModel::rebuildingRow() const
{
    return d->m_rebuildingRow;
}

const OxPEHierarchyViewItem* OxPropertyHierarchyEditViewModel::setRebuildingRow(
    const OxPEHierarchyViewItem* item)
{
    const Item* before = d->m_rebuildingRow;
    d->m_rebuildingRow = item;
    return before;
}

bool OxPropertyHierarchyEditViewModel::isLiveItem(const OxPEHierarchyViewItem* item) const
{
    return item && d->m_liveItems.contains(item);
}

// ---------------------------------------------------------------------------------------
// Watching

void OxPropertyHierarchyEditViewModel::watchNode(OxNode* node, OxPEHierarchyViewItem* item)
{
    if (!node || !item)
        return;
    if (OxChangeObserver* observer = d->m_nodeWatches.watch(node, item))
        node->addChangeObserver(observer);
}

void OxPropertyHierarchyEditViewModel::watchProperty(OxNumericProperty* property,
                                                     OxPEHierarchyViewItem* item)
{
    if (!property || !item)
        return;
    if (OxChangeObserver* observer = d->m_propertyWatches.watch(property, item))
        property->addChangeObserver(observer);
}

void OxPropertyHierarchyEditViewModel::watchLink(OxERCLink* link, OxPEHierarchyViewItem* item)
{
    if (!link || !item)
        return;
    if (OxChangeObserver* observer = d->m_linkWatches.watch(link, item))
        link->addChangeObserver(observer);
}

void OxPropertyHierarchyEditViewModel::unwatchNode(OxNode* node, OxPEHierarchyViewItem* item)
{
    if (!d->m_destroying && !d->m_rebuilding)
        d->m_nodeWatches.unwatch(node, item);
}

void OxPropertyHierarchyEditViewModel::unwatchProperty(OxNumericProperty* property,
                                                       OxPEHierarchyViewItem* item)
{
    if (!d->m_destroying && !d->m_rebuilding)
        d->m_propertyWatches.unwatch(property, item);
}

void OxPropertyHierarchyEditViewModel::rewatchProperty(OxNumericProperty* property,
                                                       OxPEHierarchyViewItem* item)
{
    if (property && item && !d->m_propertyWatches.moveToEnd(property, item))
        watchProperty(property, item);
}

void OxPropertyHierarchyEditViewModel::unwatchLink(OxERCLink* link, OxPEHierarchyViewItem* item)
{
    if (!d->m_destroying && !d->m_rebuilding)
        d->m_linkWatches.unwatch(link, item);
}

void OxPEModelObserver::objectChanged(QObject* object, Change change, OxPEPendingChanges& pending)
{
    // Each kind of object tells only its own changes, so the change says what the object
    // is; names and labels are told by nodes and properties alike.
    typedef OxPEHierarchyViewItem I;
    const auto node = [&](int flag) {
        m_model->addNodeChange(qobject_cast<OxNode*>(object), flag, &pending);
    };
    const auto property = [&](int flag) {
        m_model->addPropertyChange(qobject_cast<OxNumericProperty*>(object), flag, &pending);
    };
    const auto link = [&](int flag) {
        m_model->addLinkChange(static_cast<OxERCLink*>(object), flag, &pending);
    };
    switch (change) {
    case OxChangeObserver::NameChanged:
    case OxChangeObserver::LabelChanged:
        if (qobject_cast<OxNode*>(object))
            node(I::NodeLabelChanged);
        else
            property(I::PropLabelChanged);
        break;
    case OxChangeObserver::PropertyListInTreeChanged:
    case OxChangeObserver::PrivatePropertyListInTreeChanged:
        node(I::NodePropertyListChanged);
        break;
    case OxChangeObserver::Removed:
        m_model->nodeRemovedFrom(qobject_cast<OxNode*>(object));
        break;
    case OxChangeObserver::ParentChanged:
        m_model->nodeParentChangedOf(qobject_cast<OxNode*>(object));
        break;
    case OxChangeObserver::AliasListChanged:
        property(I::PropAliasListChanged);
        break;
    case OxChangeObserver::Linked:
    case OxChangeObserver::Unlinked:
        property(I::PropLinkChanged);
        break;
    case OxChangeObserver::ControllerListChanged:
        property(I::PropControllerListChanged);
        break;
    case OxChangeObserver::SlaveControllerListChanged:
        property(I::PropSlaveControllerListChanged);
        break;
    case OxChangeObserver::ScalarChanged:
        link(I::LinkScalarChanged);
        break;
    case OxChangeObserver::TypeChanged:
        link(I::LinkTypeChanged);
        break;
    case OxChangeObserver::StageChanged:
        link(I::LinkStageChanged);
        break;
    case OxChangeObserver::KeyInterpolationChanged:
        link(I::LinkKeyInterpolationChanged);
        break;
    case OxChangeObserver::KeysListChanged:
        link(I::LinkKeysListChanged);
        break;
    case OxChangeObserver::KeyChanged:
        link(I::LinkKeyChanged);
        break;
    case OxChangeObserver::SaveWithOutputChanged:
        link(I::LinkSaveWithOutputChanged);
        break;
    }
}

void OxPropertyHierarchyEditViewModel::clearWatches()
{
    dropWatches(d->m_nodeWatches);
    dropWatches(d->m_propertyWatches);
    dropWatches(d->m_linkWatches);
}

// ---------------------------------------------------------------------------------------
// Change slots

void OxPropertyHierarchyEditViewModel::addNodeChange(OxNode* node, int flag,
                                                     OxPEPendingChanges* pending)
{
    if (!node)
        return;
    Private::addPending(d->m_nodeWatches, node, flag, pending);
    emit needProcessUpdate();
}

void OxPropertyHierarchyEditViewModel::addPropertyChange(OxNumericProperty* property, int flag,
                                                         OxPEPendingChanges* pending)
{
    if (!property)
        return;
    Private::addPending(d->m_propertyWatches, property, flag, pending);
    emit needProcessUpdate();
}

void OxPropertyHierarchyEditViewModel::addLinkChange(OxERCLink* link, int flag,
                                                     OxPEPendingChanges* pending)
{
    if (!link)
        return;
    Private::addPending(d->m_linkWatches, link, flag, pending);
    emit needProcessUpdate();
}

void OxPropertyHierarchyEditViewModel::nodeRemovedFrom(OxNode* node)
{
    if (node) {
        // Its entry is gone, so a later watch observes afresh.
        if (OxChangeObserver* observer = d->m_nodeWatches.observerOf(node))
            node->removeChangeObserver(observer);
        d->m_nodeWatches.remove(node);
    }
    emit needFullRebuild();
}

void OxPropertyHierarchyEditViewModel::nodeParentChangedOf(OxNode* node)
{
    if (qobject_cast<OxBone*>(node))
        emit needFullRebuild();
    else
        emit needRebuild();
}

// The named change slots stay for callers that connect by name; they find their object
// through sender(), which the model's own observer has no need of.
void OxPropertyHierarchyEditViewModel::nodeRemoved()
{
    nodeRemovedFrom(qobject_cast<OxNode*>(sender()));
}

void OxPropertyHierarchyEditViewModel::doNodeParentChanged()
{
    nodeParentChangedOf(qobject_cast<OxNode*>(sender()));
}

void OxPropertyHierarchyEditViewModel::nodeNameOrLabelChanged()
{
    addNodeChange(qobject_cast<OxNode*>(sender()), OxPEHierarchyViewItem::NodeLabelChanged);
}

void OxPropertyHierarchyEditViewModel::nodePropertyListChanged()
{
    addNodeChange(qobject_cast<OxNode*>(sender()), OxPEHierarchyViewItem::NodePropertyListChanged);
}

void OxPropertyHierarchyEditViewModel::propNameOrLabelChanged()
{
    addPropertyChange(qobject_cast<OxNumericProperty*>(sender()), OxPEHierarchyViewItem::PropLabelChanged);
}

void OxPropertyHierarchyEditViewModel::propLinkChanged()
{
    addPropertyChange(qobject_cast<OxNumericProperty*>(sender()), OxPEHierarchyViewItem::PropLinkChanged);
}

void OxPropertyHierarchyEditViewModel::propControllerListChanged()
{
    addPropertyChange(qobject_cast<OxNumericProperty*>(sender()), OxPEHierarchyViewItem::PropControllerListChanged);
}

void OxPropertyHierarchyEditViewModel::propSlaveControllerListChanged()
{
    addPropertyChange(qobject_cast<OxNumericProperty*>(sender()), OxPEHierarchyViewItem::PropSlaveControllerListChanged);
}

void OxPropertyHierarchyEditViewModel::propAliasListChanged()
{
    addPropertyChange(qobject_cast<OxNumericProperty*>(sender()), OxPEHierarchyViewItem::PropAliasListChanged);
}

void OxPropertyHierarchyEditViewModel::linkScalarChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkScalarChanged);
}

void OxPropertyHierarchyEditViewModel::linkTypeChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkTypeChanged);
}

void OxPropertyHierarchyEditViewModel::linkStageChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkStageChanged);
}

void OxPropertyHierarchyEditViewModel::linkKeyInterpolationChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkKeyInterpolationChanged);
}

void OxPropertyHierarchyEditViewModel::linkKeysListChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkKeysListChanged);
}

void OxPropertyHierarchyEditViewModel::linkKeyChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkKeyChanged);
}

void OxPropertyHierarchyEditViewModel::linkSaveWithOutputChanged()
{
    addLinkChange(qobject_cast<OxERCLink*>(sender()), OxPEHierarchyViewItem::LinkSaveWithOutputChanged);
}


// ---------------------------------------------------------------------------------------
// Top level

QList<OxNode*> OxPropertyHierarchyEditViewModel::topLevelNodes() const
{
    QList<OxNode*> result;
    if (!oxScene)
        return result;

    QList<OxNode*> roots;
    QSet<OxNode*> seen;
    OxNodeIterator it = oxScene->selectedNodeListIterator();
    while (it.hasNext()) {
        OxNode* node = it.next();
        OX_CHECK(node, continue);
        while (OxNode* parent = node->getNodeParent())
            node = parent;
        if (!seen.contains(node)) {
            seen.insert(node);
            roots.append(node);
        }
    }

    for (OxNode* root : qAsConst(roots)) {
        result.append(root);
        result.append(d->nonBoneDescendants(root));
    }

    QHash<const OxNode*, int> sceneIndex;
    for (OxNode* node : qAsConst(result))
        sceneIndex.insert(node, d->scenePosition(node));
    std::sort(result.begin(), result.end(), [&sceneIndex](const OxNode* a, const OxNode* b) {
        const bool skelA = qobject_cast<const OxSkeleton*>(a) != nullptr;
        const bool skelB = qobject_cast<const OxSkeleton*>(b) != nullptr;
        if (skelA != skelB)
            return skelA;
        return sceneIndex.value(a) < sceneIndex.value(b);
    });
    return result;
}

static OxNode* nodeOfTopLevelItem(const OxPEHierarchyViewItem* item)
{
    if (!item || !item->isNodeItem())
        return nullptr;
    return static_cast<const OxPEBaseNodeItem*>(item)->node();
}

bool OxPropertyHierarchyEditViewModel::canUpdateTopLevel(const QList<OxNode*>& nodes) const
{
    const OxPEHierarchyViewItemList& children = d->root()->builtChildren();
    if (children.isEmpty() || nodes.isEmpty())
        return false;
    bool any = false;
    int previous = -1;
    for (const OxPEHierarchyViewItemPtr& child : children) {
        OxNode* node = nodeOfTopLevelItem(child.get());
        const int position = node ? nodes.indexOf(node) : 0;
        if (position < 0)
            continue;
        if (any && position <= previous)
            return false;
        any = true;
        previous = position;
    }
    return any;
}

OxPEHierarchyViewItemPtr OxPropertyHierarchyEditViewModel::createTopLevelItem(OxNode* node, int row)
{
    if (OxSkeleton* skeleton = qobject_cast<OxSkeleton*>(node))
        return OxPEHierarchyViewItemPtr(new OxPESkeletonItem(skeleton, this, d->root(), row));
    return OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(node, this, d->root(), row));
}

void OxPropertyHierarchyEditViewModel::updateTopLevel(const QList<OxNode*>& nodes)
{
    if (!canUpdateTopLevel(nodes)) {
        resetTopLevel(nodes);
        return;
    }
    OxPEModelRootItem* root = d->root();
    const QSet<OxNode*> wanted(nodes.begin(), nodes.end());
    for (int row = root->builtChildren().size() - 1; row >= 0; --row) {
        OxNode* node = nodeOfTopLevelItem(root->builtChildren().at(row).get());
        if (node && wanted.contains(node))
            continue;
        root->removeChild(row);
    }
    if (root->builtChildren().isEmpty()) {
        resetTopLevel(nodes);
        return;
    }

    // Rows that stay register again below; new rows registered when they were made.
    const OxPEHierarchyViewItemList kept = root->builtChildren();

    int k = 0;
    auto nodeAt = [root](int row) -> OxNode* {
        const OxPEHierarchyViewItemList& children = root->builtChildren();
        return row < children.size() ? nodeOfTopLevelItem(children.at(row).get()) : nullptr;
    };
    OxNode* expected = nodeAt(0);
    for (OxNode* node : nodes) {
        OX_CHECK(node, continue);
        if (node == expected) {
            ++k;
            expected = nodeAt(k);
            continue;
        }
        root->insertChild(k, createTopLevelItem(node, k));
        ++k;
    }

    for (const OxPEHierarchyViewItemPtr& item : kept) {
        OX_CHECK(item, continue);
        item->registerWatchesRecursive();
    }
}

void OxPropertyHierarchyEditViewModel::resetTopLevel(const QList<OxNode*>& nodes)
{
    OxPEModelRootItem* root = d->root();
    const Item* outer = setRebuildingRow(root);
    root->removeAllChildren();
    OxPEHierarchyViewItemList rows;
    rows.reserve(nodes.size());
    for (OxNode* node : nodes)
        rows.append(createTopLevelItem(node, rows.size()));
    root->appendChildren(rows);
    setRebuildingRow(outer);
}

// ---------------------------------------------------------------------------------------
// Refresh

void OxPropertyHierarchyEditViewModel::rebuild(bool full, bool process)
{
    d->m_rebuilding = true;
    const QList<OxNode*> nodes = topLevelNodes();
    if (!full && process && canUpdateTopLevel(nodes))
        processUpdate();
    clearWatches();
    if (!full && !nodes.isEmpty())
        updateTopLevel(nodes);
    else
        resetTopLevel(nodes);
    d->m_rebuilding = false;
}

void OxPropertyHierarchyEditViewModel::processUpdate()
{
    const int linkLabelFlags = OxPEHierarchyViewItem::LinkScalarChanged
                               | OxPEHierarchyViewItem::LinkTypeChanged
                               | OxPEHierarchyViewItem::LinkKeyInterpolationChanged
                               | OxPEHierarchyViewItem::LinkKeyChanged
                               | OxPEHierarchyViewItem::LinkSaveWithOutputChanged;
    // A link row reads its text from the property it links to, an "Alias Of:" row from
    // the alias's property: either changes with no label changing.
    const int propertyLabelFlags = OxPEHierarchyViewItem::PropLabelChanged
                                   | OxPEHierarchyViewItem::PropLinkChanged
                                   | OxPEHierarchyViewItem::PropAliasListChanged;
    bool labelsChanged = d->deliver(d->m_nodeWatches, OxPEHierarchyViewItem::NodeLabelChanged,
                                    &Item::nodeChanged);
    labelsChanged |= d->deliver(d->m_propertyWatches, propertyLabelFlags, &Item::propertyChanged);
    labelsChanged |= d->deliver(d->m_linkWatches, linkLabelFlags, &Item::linkChanged);
    reviewOrders();

    const OxPEHierarchyViewItemList& topLevel = d->root()->builtChildren();
    if (!labelsChanged || topLevel.isEmpty())
        return;
    // Both corners under the same (invisible) parent: a range across parents is undefined
    // for Qt's models and proxies. The view repaints its whole viewport for any range.
    const QModelIndex topLeft = indexFromItem(topLevel.first().get(), NodeProperty);
    const QModelIndex bottomRight = indexFromItem(topLevel.last().get(), columnCount() - 1);
    if (topLeft.isValid() && bottomRight.isValid())
        emit dataChanged(topLeft, bottomRight);
}
