// The property rows of the hierarchy: numeric properties, aliases, links and their groups.

#pragma once

#include "model/oxpehierarchyviewitem.h"

#include "oxnode.h"
#include "oxproperty.h"

#include <QPointer>

class OxNode;
class OxNumericProperty;

// A numeric property row: "name (label)" and its node; texts and icon are cached.
class OxPENumericPropertyItem : public OxPEHierarchyViewItem
{
public:
    // Without a node the row shows the property's display node.
    OxPENumericPropertyItem(OxNode* node, OxNumericProperty* property,
                            OxPropertyHierarchyEditViewModel* model,
                            OxPEHierarchyViewItem* parent, int row);
    ~OxPENumericPropertyItem() override;

    int type() const override;
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    void propertyChanged(OxNumericProperty* property, int changes) override;
    void nodeChanged(OxNode* node, int changes) override;
    bool canRemove() const override;
    void remove() override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
    void registerWatches() override;

    virtual void updateLabel();                                                 // slot 23
    virtual void updateNodeLabel();                                             // slot 24
    virtual void updateIcon();                                                  // slot 25
    virtual void clearLabels();                                                 // slot 26

    OxNumericProperty* property() const { return m_property.data(); }
    OxNode* node() const { return m_node.data(); }

    // A row of this class that shows what a fresh row for node (null: the display node)
    // and property would; and, for one taken back by a rebuild, making it that row: its
    // own rows go, and it hears its property after the rows made before it, as a new row
    // would.
    static bool showsAsFreshRow(const OxPEHierarchyViewItem* item, OxNode* node,
                                OxNumericProperty* property);
    void takeBack(OxPEHierarchyViewItem* parent, int row);

protected:
    // Row lists of nodes are sorted by the texts that just changed.
    void reviewParentOrder();

    QVariant m_labelCache;
    QVariant m_iconCache;
    QVariant m_nodeLabelCache;
    QVariant m_nodeIcon;
    QPointer<OxNumericProperty> m_property;
    QPointer<OxNode> m_node;
    // A bone's column-1 text names its figure too, so the figure is watched as well.
    QPointer<OxNode> m_nodeFigure;
};

// A row of an "Aliases" group: the alias property, with its own "Sub-Components".
class OxPEAliasItem : public OxPENumericPropertyItem
{
public:
    OxPEAliasItem(OxNode* node, OxNumericProperty* alias, OxPropertyHierarchyEditViewModel* model,
                  OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// Shared part of the rows that belong to a property row above them (link, alias-target,
// group and stage rows); adds no virtual functions.
class OxPEOwnedItem : public OxPEHierarchyViewItem
{
public:
    // One row of each kind under its parent, so the type identifies it (the two stage
    // rows answer their stage instead).
    QVariant identityKey() const override;

    // The property row this row belongs to, while the chain of parents still leads to it.
    OxPENumericPropertyItem* ownerItem() const;
    OxNumericProperty* ownerProperty() const;

protected:
    OxPEOwnedItem(OxPENumericPropertyItem* owner, OxPropertyHierarchyEditViewModel* model,
                  OxPEHierarchyViewItem* parent, int row);

    OxPENumericPropertyItem* m_ownerItem;  // Not owned: an ancestor.
};

// Shared part of "Link: %1" and "Alias Of: %1": one target property and its node. Adds no
// virtual functions, so the rows keep the base item's slots.
class OxPETargetItemBase : public OxPEOwnedItem
{
public:
    ~OxPETargetItemBase() override;

    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    void nodeChanged(OxNode* node, int changes) override;
    void registerWatches() override;

    OxNumericProperty* target() const { return m_target.data(); }
    OxNode* targetNode() const { return m_targetNode.data(); }

protected:
    OxPETargetItemBase(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                       int row);
    // Re-reads the target and moves the watches.
    void refreshTarget();
    void releaseTarget();
    void clearCaches();
    // The linked property for a link row, the numeric alias target for an alias-target row.
    OxNumericProperty* readTarget() const;

    QPointer<OxNumericProperty> m_target;
    QPointer<OxNode> m_targetNode;
    QVariant m_labelCache;
    QVariant m_nodeLabelCache;
    QVariant m_nodeIcon;
    QPointer<OxNode> m_targetFigure;
    // The texts were made with a target that may since have been destroyed.
    bool m_hadTarget = false;
};

// "Link: %1": the property the owner shares its value with.
class OxPELinkItem : public OxPETargetItemBase
{
public:
    OxPELinkItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner, int row);

    int type() const override;
    bool acceptsDrops() const override;
    bool dropProperties(const QList<OxProperty*>& properties) override;  // the view's hook
    void propertyChanged(OxNumericProperty* property, int changes) override;
    bool canRemove() const override;
    void remove() override;
};

// "Alias Of: %1": the property an alias stands for.
class OxPEAliasTargetItem : public OxPETargetItemBase
{
public:
    OxPEAliasTargetItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                        int row);

    int type() const override;
    void propertyChanged(OxNumericProperty* property, int changes) override;
};

// Shared part of the three groups under a property row: a fixed text in column 0; adds
// no virtual functions.
class OxPEPropertyGroupItem : public OxPEOwnedItem
{
public:
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    void registerWatches() override;

protected:
    // text: the untranslated group text, translated in the model's context.
    OxPEPropertyGroupItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                          int row, const char* text);
    // The two stage rows of "Controllers" and "Sub-Components".
    void createStageRows(bool slaveControllers, OxPEHierarchyViewItemList& children);

private:
    const char* m_text;
};

// "Controllers": the links that drive the owner property, by stage.
class OxPEControllersItem : public OxPEPropertyGroupItem
{
public:
    OxPEControllersItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                        int row);

    int type() const override;
    bool acceptsDrops() const override;
    bool dropProperties(const QList<OxProperty*>& properties) override;  // the view's hook
    void propertyChanged(OxNumericProperty* property, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// "Sub-Components": the links in which the owner property drives others, by stage.
class OxPESubComponentsItem : public OxPEPropertyGroupItem
{
public:
    OxPESubComponentsItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                          int row);

    int type() const override;
    bool acceptsDrops() const override;
    bool dropProperties(const QList<OxProperty*>& properties) override;  // the view's hook
    void propertyChanged(OxNumericProperty* property, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// "Aliases": one row per numeric alias of the owner property.
class OxPEAliasesItem : public OxPEPropertyGroupItem
{
public:
    OxPEAliasesItem(OxPropertyHierarchyEditViewModel* model, OxPENumericPropertyItem* owner,
                    int row);

    int type() const override;
    bool hasChildren() override;
    void propertyChanged(OxNumericProperty* property, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};
