// The node rows of the hierarchy: the root, nodes, figures, and their Bones and Parameters groups.

#pragma once

#include "model/oxpehierarchyviewitem.h"

#include "oxnode.h"

#include <QPointer>
#include <QStyle>

class OxNode;
class OxSkeleton;

// The invisible root; only the model fills and empties its child list.
class OxPEModelRootItem : public OxPEHierarchyViewItem
{
public:
    explicit OxPEModelRootItem(OxPropertyHierarchyEditViewModel* model);

    int type() const override;
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    void registerWatches() override;

    // Top-level row changes. Each raises the model's row notifications itself, bracketing
    // exactly the change, so that no caller can announce half of it.
    void insertChild(int row, const OxPEHierarchyViewItemPtr& item);
    void removeChild(int row);
    // Appends the rows in one insertion.
    void appendChildren(const OxPEHierarchyViewItemList& items);
    void removeAllChildren();

private:
    void renumberFrom(int row);
};

// A node row; bones get one too. Lists the node's numeric properties.
class OxPEBaseNodeItem : public OxPEHierarchyViewItem
{
public:
    OxPEBaseNodeItem(OxNode* node, OxPropertyHierarchyEditViewModel* model,
                     OxPEHierarchyViewItem* parent, int row);
    ~OxPEBaseNodeItem() override;

    int type() const override;
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    bool acceptsDrops() const override;
    bool dropProperties(const QList<OxProperty*>& properties) override;  // the view's hook
    void nodeChanged(OxNode* node, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
    void registerWatches() override;

    // The item whose children are this node's property rows.
    virtual OxPEHierarchyViewItem* propertiesItem();                           // slot 23
    // The row of node at or below this one, or null.
    virtual OxPEHierarchyViewItem* findNodeItem(OxNode* node);                 // slot 24

    OxNode* node() const { return m_node.data(); }

    // Appends the property rows of node: public ones by name, then private ones.
    static void createPropertyRows(OxNode* node, OxPropertyHierarchyEditViewModel* model,
                                   OxPEHierarchyViewItem* parent,
                                   OxPEHierarchyViewItemList& children);
    // The numeric properties that get rows under node, in row order: public ones by name,
    // then private ones. Answers how many of them are public.
    static int propertyRowOrder(OxNode* node, QList<OxNumericProperty*>& rows);
    // True when rows, made by createPropertyRows for node, still follow its sort orders
    // (names and labels change under them).
    static bool propertyRowsInOrder(OxNode* node, const OxPEHierarchyViewItemList& rows);

protected:
    QPointer<OxNode> m_node;
    QVariant m_icon;
};

// A figure row: "Bones" and "Parameters", made at construction.
class OxPESkeletonItem : public OxPEBaseNodeItem
{
public:
    OxPESkeletonItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                     OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
    // Only "Parameters" follows the figure's property list; the bone rows stay.
    void rebuildChildren() override;
    OxPEHierarchyViewItem* propertiesItem() override;
    OxPEHierarchyViewItem* findNodeItem(OxNode* node) override;
};

// Shared part of "Bones" and "Parameters": a fixed text and icon in column 0, one row of
// each kind per figure; adds no virtual functions.
class OxPESkelGroupItem : public OxPEHierarchyViewItem
{
public:
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    void registerWatches() override;

    OxSkeleton* skeleton() const { return m_skeleton.data(); }

protected:
    // text: the untranslated group text, translated in the model's context.
    OxPESkelGroupItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                      OxPEHierarchyViewItem* parent, int row, const char* text,
                      QStyle::StandardPixmap icon);

    QPointer<OxSkeleton> m_skeleton;

private:
    QVariant m_icon;
    const char* m_text;
};

// "Parameters": the figure's own property rows.
class OxPESkelParametersItem : public OxPESkelGroupItem
{
public:
    OxPESkelParametersItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                           OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// "Bones": one flat row per bone of the figure, by label.
class OxPESkelBonesItem : public OxPESkelGroupItem
{
public:
    OxPESkelBonesItem(OxSkeleton* skeleton, OxPropertyHierarchyEditViewModel* model,
                      OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    void createChildren(OxPEHierarchyViewItemList& children) override;

    // The bones that get rows, in row order.
    QList<OxBone*> boneRowOrder() const;
    // True when the built bone rows are still ordered by label.
    bool boneRowsInOrder() const;
};
