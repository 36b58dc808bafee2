// The ERC rows of the hierarchy: stages, links, and the attributes below a link.

#pragma once

#include "model/oxpepropertyitems.h"

#include "oxcontroller.h"

#include <QPointer>
#include <QVector>

class OxERCLink;

// "1st Stage (Add/Subtract)" or "2nd Stage (Multiply/Divide)" under "Controllers" or
// "Sub-Components": the owner property's links of that stage, in host order.
//
// The row also watches every link of the owner's list, because a type change that moves
// a link to the other stage changes which stage row lists it.
class OxPEStageItem : public OxPEOwnedItem
{
public:
    OxPEStageItem(OxPENumericPropertyItem* owner, int stage, bool slaveControllers,
                  OxPropertyHierarchyEditViewModel* model, OxPEHierarchyViewItem* parent, int row);
    ~OxPEStageItem() override;

    int type() const override;
    QVariant displayData(int column) override;
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    bool acceptsDrops() const override;
    bool dropProperties(const QList<OxProperty*>& properties) override;  // the view's hook
    void linkChanged(OxERCLink* link, int changes) override;
    void propertyChanged(OxNumericProperty* property, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
    void registerWatches() override;

    int stage() const { return m_stage; }
    bool slaveControllers() const { return m_slaveControllers != 0; }
    // The ERC links of the owner's controller (or slave controller) list.
    QList<OxERCLink*> linkList() const;

private:
    void watchLinks();
    void unwatchLinks();

    qint32 m_stage;
    qint8 m_hasLinks;
    qint32 m_slaveControllers;
    QVector<QPointer<OxERCLink>> m_watchedLinks;
};

// One ERC link, shown by its input (under "Controllers") or its owner ("Sub-Components").
class OxPEERCItem : public OxPENumericPropertyItem
{
public:
    OxPEERCItem(int slaveController, OxERCLink* link, OxPropertyHierarchyEditViewModel* model,
                OxPEHierarchyViewItem* parent, int row);
    ~OxPEERCItem() override;

    int type() const override;
    QVariant identityKey() const override;
    void linkChanged(OxERCLink* link, int changes) override;
    bool canRemove() const override;
    void remove() override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
    void registerWatches() override;
    void updateLabel() override;

    OxERCLink* link() const { return m_link.data(); }
    bool isSlaveController() const { return m_slaveController != 0; }

    // The property a row of that kind shows for the link.
    static OxNumericProperty* shownProperty(OxERCLink* link, int slaveController);

private:
    qint32 m_slaveController;
    QPointer<OxERCLink> m_link;
};

// Shared part of the rows below an ERC row; adds no virtual functions.
class OxPEERCChildItem : public OxPEHierarchyViewItem
{
public:
    QVariant decorationData(int column) override;
    bool hasChildren() override;
    QVariant identityKey() const override;
    // The view's editor hooks of the row's own type: each row below an ERC row is of a
    // class of its own.
    QWidget* createEditor(QWidget* parent) override;
    void setEditorData(QWidget* editor) override;
    void setModelData(QWidget* editor) override;
    void registerWatches() override;

    // The ERC row above, while the chain of parents still leads to it.
    OxPEERCItem* ercItem() const;
    OxERCLink* link() const;

protected:
    OxPEERCChildItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                     OxPEHierarchyViewItem* parent, int row);

    OxPEERCItem* m_ercItem;  // Not owned: an ancestor.
};

// "Attributes": Save With, Type, then Scalar (type 0) or Key Type and Keys (type 6).
class OxPEERCAttributesItem : public OxPEERCChildItem
{
public:
    OxPEERCAttributesItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                          OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool hasChildren() override;
    void linkChanged(OxERCLink* link, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// "Save With: %1": the property the link is saved with.
class OxPEERCSaveWithOutputItem : public OxPEERCChildItem
{
public:
    OxPEERCSaveWithOutputItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                              OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool isEditable() const override;
    QVariant editData(int column) override;
    void setData(const QVariant& value) override;
};

// "Type: %1".
class OxPEERCTypeItem : public OxPEERCChildItem
{
public:
    OxPEERCTypeItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                    OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool isEditable() const override;
    QVariant editData(int column) override;
    void setData(const QVariant& value) override;
};

// "Scalar: %1".
class OxPEERCScalarItem : public OxPEERCChildItem
{
public:
    OxPEERCScalarItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                      OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool isEditable() const override;
    QVariant editData(int column) override;
    void setData(const QVariant& value) override;
};

// "Key Type: %1".
class OxPEERCKeyInterpItem : public OxPEERCChildItem
{
public:
    OxPEERCKeyInterpItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                         OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool isEditable() const override;
    QVariant editData(int column) override;
    void setData(const QVariant& value) override;

    // "Linear", "Constant", "TCB"; empty for any other value.
    static QString interpolationName(int interpolation);
};

// "Keys": one row per key of the link.
class OxPEERCKeysItem : public OxPEERCChildItem
{
public:
    OxPEERCKeysItem(OxPEERCItem* ercItem, OxPropertyHierarchyEditViewModel* model,
                    OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    bool hasChildren() override;
    bool isEditable() const override;
    void linkChanged(OxERCLink* link, int changes) override;
    void createChildren(OxPEHierarchyViewItemList& children) override;
};

// "Key %1: %2": one key, found in the link by its key value.
class OxPEERCKeyItem : public OxPEERCChildItem
{
public:
    OxPEERCKeyItem(OxPEERCItem* ercItem, double key, OxPropertyHierarchyEditViewModel* model,
                   OxPEHierarchyViewItem* parent, int row);

    int type() const override;
    QVariant displayData(int column) override;
    QVariant identityKey() const override;
    bool isEditable() const override;
    QVariant editData(int column) override;
    void setData(const QVariant& value) override;
    bool canRemove() const override;
    void remove() override;

    double key() const { return m_key; }
    // The key's index in the link, or -1.
    int keyIndex() const;

private:
    double m_key;
};
