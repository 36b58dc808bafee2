// OxScene and OxSceneContents: the scene, and a scene under construction.

#pragma once

#include "oxcoreglobal.h"
#include "oxnode.h"

#include <QList>
#include <QListIterator>
#include <QObject>
#include <QPointer>
#include <QScopedPointer>

class OxSceneContents;
class OxSceneUndo;
class QUndoStack;

typedef QListIterator<OxNode*> OxNodeIterator;

// The scene: every node in scene order, the selection (with a primary node), the play
// range and the current frame. The first OxScene constructed becomes the global oxScene.
class OXCORE_EXPORT OxScene : public QObject
{
    Q_OBJECT
public:
    explicit OxScene(QObject* parent = nullptr);
    ~OxScene() override;

public slots:
    // Takes ownership and appends in scene order. Refused: a node already in a scene, and
    // one whose name is empty, holds "/" or is another node's here (a file names nodes so).
    bool addNode(OxNode* node);
    // Removes the node and its descendants, and a figure's bones with theirs (each emits
    // removed()), then deletes them. Aliases elsewhere of their properties go too. A node
    // deleted outright takes a figure's bones and such aliases along; its other children
    // stay, under its parent.
    void removeNode(OxNode* node);
    // Removes every node.
    void clear();

    int getNumNodes() const;
    OxNode* getNode(int i) const;
    OxNode* findNode(const QString& name) const;
    // Position in scene order, -1 for a node not in the scene.
    int findNodeIndex(const OxNode* node) const;

    OxNode* getPrimarySelection() const;
    void setPrimarySelection(OxNode* node);
    int getNumSelectedNodes() const;
    OxNode* getSelectedNode(int i) const;
    void selectNode(OxNode* node, bool onOff = true);
    // Replaces the whole selection; the first node is primary.
    void setSelection(const QList<OxNode*>& nodes);
    void clearSelection();

    int getPlayRangeStart() const;
    int getPlayRangeEnd() const;
    void setPlayRange(int start, int end);
    int getFrame() const;
    void setFrame(int frame);

    bool isLoading() const;

public:
    // Whether a node of the scene may bear the name at all: not empty, no "/".
    static bool isNodeNameUsable(const QString& name);

    OxNodeIterator nodeListIterator() const;
    OxNodeIterator selectedNodeListIterator() const;

    // Replaces everything by the contents built aside, between sceneLoadStarting() and
    // sceneLoaded(). Takes the contents' nodes; the contents are left empty. The undo
    // history starts again.
    void replaceContents(OxSceneContents& contents);

    // The history of the scene's changes, and its stack.
    OxSceneUndo* undo() const;
    QUndoStack* undoStack() const;

signals:
    void nodeListChanged();
    void nodeAdded(OxNode* node);
    void nodeRemoved(OxNode* node);
    // A node of the scene has another parent (after its own parentChanged()).
    void nodeParentChanged(OxNode* node);
    void nodeSelectionListChanged();
    void primarySelectionChanged(OxNode* node);
    void sceneLoadStarting();
    void sceneLoaded();
    void playRangeChanged();
    void frameChanged(int frame);

private:
    friend class OxNode;
    friend class OxUndoAccess;
    bool insertNode(OxNode* node, int at);
    void nodeDestroyed(OxNode* node);
    // Removes the aliases elsewhere of the nodes' properties, which would stand for nothing.
    void removeAliasesOf(const QList<OxNode*>& nodes);
    // Takes the nodes out of the scene with their signals, then deletes them.
    void takeOut(const QList<OxNode*>& nodes);
    // Takes the nodes out of the scene and the selection, then signals removed() on each,
    // the node list and the selection.
    QList<QPointer<OxNode>> detach(const QList<OxNode*>& nodes);
    // Emits removed() and nodeRemoved() for each node that is still alive.
    QList<QPointer<OxNode>> announceRemoved(const QList<OxNode*>& nodes);
    void emitSelectionSignals(const QList<OxNode*>& oldSelection, OxNode* oldPrimary);

    struct Private;
    QScopedPointer<Private> d;
};

// The global scene.
extern OXCORE_EXPORT OxScene* oxScene;

// A scene under construction, not yet visible to anybody: nodes (owned), the selection
// and the play range. OxSceneFile fills one; OxScene::replaceContents swaps it in.
class OXCORE_EXPORT OxSceneContents
{
public:
    OxSceneContents();
    ~OxSceneContents();

    QList<OxNode*> nodes;       // owned, in scene order
    QList<OxNode*> selection;   // the first one is primary
    int playStart = 0;
    int playEnd = 30;

private:
    Q_DISABLE_COPY(OxSceneContents)
};
