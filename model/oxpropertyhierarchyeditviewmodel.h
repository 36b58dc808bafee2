// OxPropertyHierarchyEditViewModel, the item model of the hierarchy tree, and GuardedObjectKey.

#pragma once

#include "model/oxpehierarchyviewitem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointer>

class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxPEModelRootItem;
struct OxPEPendingChanges;
class OxProperty;

// Key of the model's tables of host objects: a guarded pointer plus the address. Hash and
// equality use the address only, so an entry can still be found and dropped after the
// object is gone; users test object() before touching it.
template <class T>
class GuardedObjectKey
{
public:
    GuardedObjectKey() = default;
    explicit GuardedObjectKey(T* object)
        : m_object(object), m_address(quint64(quintptr(object))) {}

    // A key for look-ups only: the address without a guard, which costs nothing to make.
    static GuardedObjectKey lookup(const T* object)
    {
        GuardedObjectKey key;
        key.m_address = quint64(quintptr(object));
        return key;
    }

    T* object() const { return m_object.data(); }
    bool isAlive() const { return !m_object.isNull(); }
    quint64 address() const { return m_address; }

    bool operator==(const GuardedObjectKey& other) const { return m_address == other.m_address; }

private:
    QPointer<T> m_object;
    quint64 m_address = 0;
};

template <class T>
inline uint qHash(const GuardedObjectKey<T>& key, uint seed = 0)
{
    return ::qHash(key.address(), seed);
}

// The item model behind the property hierarchy tree.
//
// Rows. The invisible root lists one node row per top-level node: figures first, then
// other nodes, each group in scene order. A bone climbs to its figure; a node parented
// below a figure gets a row of its own.
//
//   root
//   +- Figure                         OxPESkeletonItem
//   |  +- Bones                       OxPESkelBonesItem
//   |  |  +- Left Hand                OxPEBaseNodeItem (a bone)
//   |  +- Parameters                  OxPESkelParametersItem
//   |     +- Bend (Left Arm Bend)     OxPENumericPropertyItem
//   |        +- Link: ...             OxPELinkItem
//   |        +- Aliases               OxPEAliasesItem
//   |        +- Sub-Components        OxPESubComponentsItem
//   |        |  +- 1st Stage ...      OxPEStageItem
//   |        |     +- Delta Add : x   OxPEERCItem
//   |        |        +- Attributes   OxPEERCAttributesItem (Save With, Type, ...)
//   |        +- Controllers           OxPEControllersItem
//   +- Prop                           OxPEBaseNodeItem
//
// Items are built lazily: children exist once Qt asks for rows or indexes under an item
// (rowCount, index); hasChildren never builds. Every live item is in a registry, and
// every pointer that comes from an index or a watch list is looked up there before use,
// so a stale index or a destroyed item never gets dereferenced.
//
// Watching. An item registers with the model for each host object it shows (watchNode,
// watchProperty, watchLink). The first watch of an object adds the model's one observer
// to it, which the object tells of each change right after its change signal. Per object
// the model keeps the watching items in registration order (one entry per registration)
// in a short list with a small-buffer optimisation; an object with many watchers also
// gets an index from item to its entries, so an item's unwatch costs only its own entries
// (amortized) and rebuilding a level of N rows that all watch the same node costs O(N).
//
// Refresh path. A change signal never does the work itself: the model ORs a flag into the
// object's pending mask and emits needProcessUpdate(); a watched node's removed() and a
// bone's reparenting ask for needFullRebuild(), another watched node's reparenting for
// needRebuild(). The pane coalesces these and later calls rebuild() or processUpdate().
// processUpdate() hands each object's mask once to every live item that watches it
// (nodeChanged, propertyChanged, linkChanged); items empty text caches, forward to their
// children or rebuild their own children with row notifications. A rename that puts a
// node's, "Parameters'" or "Bones'" rows out of order takes out each row that is out of
// place and puts the same item back at its place (a rename moves one row); the other
// rows stay, and the view keeps what it opened and selected, in the moved row too
// (movingRow()). When labels may have changed, one dataChanged over the top-level rows
// makes the view repaint.
//
// rebuild(full, process) computes the top-level nodes, optionally delivers what is
// pending, drops every watch, and then either updates the top level in place (rows of
// nodes that stay keep their items and the view's expansion) and lets every built item
// register again, or recreates the whole top level.
class OxPropertyHierarchyEditViewModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Columns { NodeProperty = 0, NodeFigure = 1 };
    Q_ENUM(Columns)

    enum { ItemPointerRole = 4610 };

    explicit OxPropertyHierarchyEditViewModel(QObject* parent = nullptr);
    ~OxPropertyHierarchyEditViewModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // Ownership of the result passes to the caller.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;

    // The live item of an index; null for invalid or stale indexes.
    OxPEHierarchyViewItem* itemFromIndex(const QModelIndex& index) const;
    // Invalid for the root, unregistered items and items whose parent let them go.
    QModelIndex indexFromItem(const OxPEHierarchyViewItem* item, int column) const;
    // Column 0 of the property row that shows prop directly under its node row.
    QModelIndex indexFromProperty(OxProperty* prop) const;
    // While a rename's re-sort takes a row out and puts it back (the same item, with the
    // rows below it), that row; null otherwise. Views keep what they opened there.
    const OxPEHierarchyViewItem* movingRow() const;
    // While a row's children are taken out and made again (the root's, when the whole top
    // level is), that row; null otherwise. Views give back what they had opened there.
    const OxPEHierarchyViewItem* rebuildingRow() const;
    OxPEModelRootItem* rootItem() const;

    void rebuild(bool full, bool process);
    void processUpdate();

    // The nodes that get top-level rows, in row order.
    QList<OxNode*> topLevelNodes() const;
    // True when the current top-level rows can follow nodes without changing order.
    bool canUpdateTopLevel(const QList<OxNode*>& nodes) const;

    // Item bookkeeping, called by the items.
    void registerItem(OxPEHierarchyViewItem* item);
    void unregisterItem(OxPEHierarchyViewItem* item);
    bool isLiveItem(const OxPEHierarchyViewItem* item) const;
    void watchNode(OxNode* node, OxPEHierarchyViewItem* item);
    void watchProperty(OxNumericProperty* property, OxPEHierarchyViewItem* item);
    void watchLink(OxERCLink* link, OxPEHierarchyViewItem* item);
    void unwatchNode(OxNode* node, OxPEHierarchyViewItem* item);
    void unwatchProperty(OxNumericProperty* property, OxPEHierarchyViewItem* item);
    void unwatchLink(OxERCLink* link, OxPEHierarchyViewItem* item);
    // As unwatchProperty then watchProperty, with one look-up.
    void rewatchProperty(OxNumericProperty* property, OxPEHierarchyViewItem* item);
    // Asks processUpdate to check, once the changes are delivered, that the item's rows
    // still follow their sort order (node, "Parameters" and "Bones" rows), and to move
    // them back in order if a rename put one out of place.
    void reviewChildOrder(OxPEHierarchyViewItem* item);

signals:
    void needFullRebuild();
    void needRebuild();
    void needProcessUpdate();

private slots:
    void nodeRemoved();
    void doNodeParentChanged();
    void nodeNameOrLabelChanged();
    void nodePropertyListChanged();
    void propNameOrLabelChanged();
    void propLinkChanged();
    void propControllerListChanged();
    void propSlaveControllerListChanged();
    void propAliasListChanged();
    void linkScalarChanged();
    void linkTypeChanged();
    void linkStageChanged();
    void linkKeyInterpolationChanged();
    void linkKeysListChanged();
    void linkKeyChanged();
    void linkSaveWithOutputChanged();

private:
    // Items raise the row notifications of their own children.
    friend class OxPEHierarchyViewItem;
    friend class OxPEModelRootItem;
    // Hands the watched objects' changes to the change functions.
    friend class OxPEModelObserver;

    // Marks the row whose children are being made again; answers the one marked before.
    const OxPEHierarchyViewItem* setRebuildingRow(const OxPEHierarchyViewItem* item);
    // indexFromItem for an item known to be registered, without looking it up again.
    QModelIndex indexOfLiveItem(const OxPEHierarchyViewItem* item, int column) const;
    void updateTopLevel(const QList<OxNode*>& nodes);
    void resetTopLevel(const QList<OxNode*>& nodes);
    void clearWatches();
    OxPEHierarchyViewItemPtr createTopLevelItem(OxNode* node, int row);
    // pending: the object's entry in its watch table, when the caller has it at hand.
    void addNodeChange(OxNode* node, int flag, OxPEPendingChanges* pending = nullptr);
    void addPropertyChange(OxNumericProperty* property, int flag,
                           OxPEPendingChanges* pending = nullptr);
    void addLinkChange(OxERCLink* link, int flag, OxPEPendingChanges* pending = nullptr);
    void nodeRemovedFrom(OxNode* node);
    void nodeParentChangedOf(OxNode* node);
    void reviewOrders();
    // The built children of item in the order a fresh build gives them; false when a
    // fresh build would not give the same rows.
    bool childrenInRowOrder(OxPEHierarchyViewItem* item, OxPEHierarchyViewItemList& order) const;
    // Puts the children of item in order, keeping each item: rows out of place are taken
    // out and put back.
    void moveChildren(OxPEHierarchyViewItem* item, const OxPEHierarchyViewItemList& order);

    struct Private;
    Private* d;  // Owned.
};
