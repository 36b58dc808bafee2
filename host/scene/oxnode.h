// OxNode, OxBone, OxSkeleton and OxLegacyFigure: scene nodes, figures and bones.

#pragma once

#include "oxelement.h"

#include <QIcon>
#include <QList>

class OxScene;
class OxSkeleton;
class OxBone;

// A scene node. Nodes form a parent/child hierarchy; the scene keeps them in scene
// order. A node emits removed() when it leaves the scene.
class OXCORE_EXPORT OxNode : public OxElement
{
    Q_OBJECT
public:
    explicit OxNode(const QString& name, QObject* parent = nullptr);
    ~OxNode() override;

    // The deepest a node may lie, roots at level 1: what walks the hierarchy (tree views,
    // scene files) may recurse this far and no further.
    static const int MaxHierarchyDepth = 1000;

public slots:
    OxElement* getElementParent() const override;
    OxNode* getNodeParent() const;
    // Reparents the node (null detaches it); refuses a cycle, a hierarchy deeper than
    // MaxHierarchyDepth, and a node of a scene under one of another or of none. Emits
    // parentChanged().
    bool setNodeParent(OxNode* parent);
    int getNumNodeChildren() const;
    OxNode* getNodeChild(int i) const;
    // The figure a node belongs to: a figure itself, a bone's figure, null otherwise.
    virtual OxSkeleton* getSkeleton() const;
    bool isSelected() const;
    bool isInScene() const;
    // The scene the node is in; null while it is in none.
    OxScene* getScene() const;
    virtual QIcon getIcon() const;

public:
    // Appends the children; with recurse, every descendant in depth-first order.
    void getNodeChildren(QList<OxNode*>& list, bool recurse) const;
    // Changes whenever any node anywhere changes its parent or dies, so that what was
    // read from the node hierarchy can be kept until this moves on.
    static quint64 hierarchyGeneration();

signals:
    void removed();
    void parentChanged(OxNode* node, OxNode* oldParent, OxNode* newParent);
    void selectionChanged(bool selected);

protected:
    // Leaves the scene (emitting removed()) and the hierarchy while the node is still of
    // its full type; every node destructor calls it first. Idempotent.
    void prepareNodeDestruction();
    // In a scene, a name that is not empty, holds no "/" and no other node of the scene has.
    bool acceptsName(const QString& name) const override;

private:
    friend class OxScene;
    void setScene(OxScene* scene);
    void setSelectedFlag(bool selected);
    // Levels from this node down to its deepest descendant, this one included.
    int subtreeHeight() const;

    struct Private;
    QScopedPointer<Private> d;
};

// A bone of a figure. Its skeleton is set once; bones are nodes of their own in the scene.
class OXCORE_EXPORT OxBone : public OxNode
{
    Q_OBJECT
public:
    explicit OxBone(const QString& name, OxSkeleton* skeleton = nullptr, QObject* parent = nullptr);
    ~OxBone() override;

public slots:
    OxSkeleton* getSkeleton() const override;
    void setSkeleton(OxSkeleton* skeleton);
    QIcon getIcon() const override;

private:
    struct Private;
    QScopedPointer<Private> d;
};

// A figure: a node with a skeleton of bones.
class OXCORE_EXPORT OxSkeleton : public OxNode
{
    Q_OBJECT
public:
    explicit OxSkeleton(const QString& name, QObject* parent = nullptr);
    ~OxSkeleton() override;

public slots:
    OxSkeleton* getSkeleton() const override;
    int getNumBones() const;
    OxBone* getBone(int i) const;
    OxBone* findBone(const QString& name) const;
    QIcon getIcon() const override;

public:
    void getAllBones(QList<OxBone*>& bones) const;

private:
    friend class OxBone;
    void boneAttached(OxBone* bone);
    void boneDetached(OxBone* bone);

    struct Private;
    QScopedPointer<Private> d;
};

// A figure of the older format; its private properties are shown in their own order.
class OXCORE_EXPORT OxLegacyFigure : public OxSkeleton
{
    Q_OBJECT
public:
    explicit OxLegacyFigure(const QString& name, QObject* parent = nullptr);
    ~OxLegacyFigure() override;

public slots:
    QIcon getIcon() const override;
};
