// OxPEHierarchyViewItem, the base of every hierarchy row, and its counted pointer.

#pragma once

#include "oxrefcounteditem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxPEHierarchyViewItem;
class OxProperty;
class OxPropertyHierarchyEditViewModel;
class QModelIndex;
class QWidget;

// Counted pointer to a hierarchy item: copying refs, destroying or reassigning unrefs.
// Child lists, the ItemPointerRole variant and every temporary hold on an item use it.
class OxPEHierarchyViewItemPtr
{
public:
    OxPEHierarchyViewItemPtr() = default;
    OxPEHierarchyViewItemPtr(OxPEHierarchyViewItem* item);
    OxPEHierarchyViewItemPtr(const OxPEHierarchyViewItemPtr& other);
    OxPEHierarchyViewItemPtr(OxPEHierarchyViewItemPtr&& other) noexcept;
    ~OxPEHierarchyViewItemPtr();

    OxPEHierarchyViewItemPtr& operator=(const OxPEHierarchyViewItemPtr& other);
    OxPEHierarchyViewItemPtr& operator=(OxPEHierarchyViewItemPtr&& other) noexcept;

    OxPEHierarchyViewItem* get() const { return m_item; }
    OxPEHierarchyViewItem* operator->() const { return m_item; }
    OxPEHierarchyViewItem& operator*() const { return *m_item; }
    explicit operator bool() const { return m_item != nullptr; }
    bool isNull() const { return m_item == nullptr; }
    void reset() { *this = OxPEHierarchyViewItemPtr(); }

    bool operator==(const OxPEHierarchyViewItemPtr& other) const { return m_item == other.m_item; }
    bool operator!=(const OxPEHierarchyViewItemPtr& other) const { return m_item != other.m_item; }

    // The metatype "OxPEHierarchyViewItemPtr", registered on first use.
    static int metaTypeId();
    // A variant that holds a counted reference to the item.
    QVariant toVariant() const;
    // The item of a variant of the item-pointer metatype; null for any other variant.
    static OxPEHierarchyViewItemPtr fromVariant(const QVariant& variant);

private:
    OxPEHierarchyViewItem* m_item = nullptr;  // Counted.
};

// A plain pointer inside: lists store it in place instead of one heap node per row.
Q_DECLARE_TYPEINFO(OxPEHierarchyViewItemPtr, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(OxPEHierarchyViewItemPtr)

typedef QList<OxPEHierarchyViewItemPtr> OxPEHierarchyViewItemList;

// Base of every row of the property hierarchy tree. Items are not QObjects: they are
// counted (OxRefCountedItem), hold their children through counted pointers and their
// parent through a plain pointer, and reach host objects only through QPointer.
//
// Queries that may fill a text cache (displayData, decorationData, editData,
// hasChildren) are not const. The virtual functions are declared in their fixed
// slot order; do not reorder them.
class OxPEHierarchyViewItem : public OxRefCountedItem
{
public:
    enum ItemType {
        BaseItem = 0,
        ModelRootItem = 1,
        NumericPropertyItem = 2,
        BaseNodeItem = 3,
        SkeletonItem = 4,
        SkelParametersItem = 5,
        SkelBonesItem = 6,
        LinkItem = 7,
        AliasTargetItem = 8,
        ControllersItem = 9,
        SubComponentsItem = 10,
        AliasesItem = 11,
        ERCItem = 12,
        ERCAttributesItem = 13,
        ERCTypeItem = 14,
        ERCScalarItem = 15,
        ERCKeysItem = 16,
        ERCKeyInterpItem = 17,
        ERCKeyItem = 18,
        ERCSaveWithOutputItem = 19,
        StageItem = 20,
        AliasItem = 21
    };

    enum NodeChange { NodeLabelChanged = 1, NodePropertyListChanged = 2 };
    enum PropertyChange {
        PropLabelChanged = 1,
        PropLinkChanged = 2,
        PropControllerListChanged = 4,
        PropSlaveControllerListChanged = 8,
        PropAliasListChanged = 16
    };
    enum LinkChange {
        LinkScalarChanged = 1,
        LinkTypeChanged = 2,
        LinkKeyInterpolationChanged = 4,
        LinkKeysListChanged = 8,
        LinkKeyChanged = 16,
        LinkSaveWithOutputChanged = 32,
        LinkStageChanged = 64
    };

    OxPEHierarchyViewItem(OxPropertyHierarchyEditViewModel* model, OxPEHierarchyViewItem* parent,
                          int row);
    ~OxPEHierarchyViewItem() override;                                          // slot 0

    virtual int type() const;                                                   // slot 1
    virtual QVariant displayData(int column) = 0;                               // slot 2
    virtual QVariant decorationData(int column) = 0;                            // slot 3
    virtual bool hasChildren() = 0;                                             // slot 4
    virtual QVariant identityKey() const = 0;                                   // slot 5
    virtual bool isEditable() const;                                            // slot 6
    virtual QVariant editData(int column);                                      // slot 7
    virtual void setData(const QVariant& value);                                // slot 8
    virtual bool acceptsDrops() const;                                          // slot 9
    virtual bool dropProperties(const QList<OxProperty*>& properties);          // slot 10
    virtual void linkChanged(OxERCLink* link, int changes);                     // slot 11
    virtual void propertyChanged(OxNumericProperty* property, int changes);     // slot 12
    virtual void nodeChanged(OxNode* node, int changes);                        // slot 13
    virtual bool canRemove() const;                                             // slot 14
    virtual void remove();                                                      // slot 15
    virtual QWidget* createEditor(QWidget* parent);                             // slot 16
    virtual void setEditorData(QWidget* editor);                                // slot 17
    virtual void setModelData(QWidget* editor);                                 // slot 18
    virtual void registerWatchesRecursive();                                    // slot 19
    virtual void createChildren(OxPEHierarchyViewItemList& children);          // slot 20
    virtual void rebuildChildren();                                             // slot 21
    virtual void registerWatches() = 0;                                         // slot 22

    // Builds the children on first use and returns a copy of the list.
    OxPEHierarchyViewItemList children();
    // Builds the children on first use; number of children and one child by row.
    int childCount();
    OxPEHierarchyViewItemPtr child(int row);
    bool childrenBuilt() const { return m_childrenBuilt; }
    // The children built so far, without building anything.
    const OxPEHierarchyViewItemList& builtChildren() const { return m_children; }

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    // Null for the root, and for an item whose parent has let it go.
    OxPEHierarchyViewItem* parent() const { return m_parent; }
    // Null once the model is gone.
    OxPropertyHierarchyEditViewModel* model() const { return m_model; }

    bool isPropertyLike() const;
    bool isNodeItem() const;
    // True when item is this item or one of its ancestors. Items keep plain pointers to
    // ancestors (owner rows); they use them only while the chain still leads there, since
    // a row held past its parent's release would otherwise reach a destroyed item.
    bool hasAncestor(const OxPEHierarchyViewItem* item) const;

    // The root row number.
    static const int RootRow;

    // For createChildren while rebuildChildren runs it: the next of the rows this item had
    // (or one a few rows on, when rows went) that nobody else holds and that shows what a
    // fresh row would, as matches decides; it and the rows before it are no longer
    // offered. Null when there is none. A row taken back must be made what a fresh one
    // would be, except for what stays true of it (its watches, its caches).
    OxPEHierarchyViewItemPtr takeFormerChild(
        const std::function<bool(const OxPEHierarchyViewItem*)>& matches);

protected:
    // Builds the children if they are not built yet.
    void ensureChildren();
    // Drops the whole child list; the children are told that their parent let them go.
    void releaseChildren();
    static void detachFromParent(OxPEHierarchyViewItem* item) { item->m_parent = nullptr; }
    // The model index of this item in column 0 (invalid when unregistered or the root).
    QModelIndex indexInModel() const;
    // Forwards to every built child, over a snapshot of the child list.
    void forwardPropertyChange(OxNumericProperty* property, int changes);
    void forwardLinkChange(OxERCLink* link, int changes);
    // The model's watch bookkeeping for this item; nothing once the model is gone.
    void watchNode(OxNode* node);
    void watchProperty(OxNumericProperty* property);
    void watchLink(OxERCLink* link);
    void unwatchNode(OxNode* node);
    void unwatchProperty(OxNumericProperty* property);
    void rewatchProperty(OxNumericProperty* property);
    void unwatchLink(OxERCLink* link);

    bool m_childrenBuilt;
    qint32 m_row;
    // Not owned; null once the model is destroyed while something still holds the item.
    OxPropertyHierarchyEditViewModel* m_model;
    OxPEHierarchyViewItem* m_parent;            // Not owned, not counted.
    OxPEHierarchyViewItemList m_children;       // Owned through counted references.

private:
    // Detaches the items that outlive it, and re-sorts rows through moveChild.
    friend class OxPropertyHierarchyEditViewModel;

    // Takes the child at from out and puts the same item back at to (a place among the
    // other rows), with the rows below it, each step in its own row notification. Not as
    // a row move or a layout change: Qt's sort-filter proxy, told of either, can leave its
    // own indexes pointing into mappings it dropped.
    void moveChild(int from, int to);

    Q_DISABLE_COPY(OxPEHierarchyViewItem)
};

// "name" or "name (label)"; the label part reads "~deleted~" for a null property.
QString propertyDisplayName(const OxProperty* property);
// A node's label, "bone <figure>" for a bone of a figure, empty for null.
QString nodeDisplayName(const OxNode* node);
// Internal name, then label, ignoring case.
bool propertyLessThan(const OxProperty* a, const OxProperty* b);
// Properties shown with a figure first, then by display node label, then propertyLessThan.
bool privatePropertyLessThan(const OxProperty* a, const OxProperty* b);
// Labels ignoring case.
bool labelLessThan(const OxNode* a, const OxNode* b);
