// OxScene and OxSceneContents: the scene's nodes, selection, play range and frame.

#include "oxscene.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxsceneundo.h"
#include "oxundostate_p.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

// Set by a scene's constructor while it is null, and reset only by the destructor of the scene it
// points to.
OxScene* oxScene = nullptr;

namespace {

// Counts all ancestors up to the root, whether or not they are in a scene; a root has depth 0.
int depthOf(const OxNode* node)
{
    int depth = 0;
    for (const OxNode* p = node->getNodeParent(); p; p = p->getNodeParent())
        ++depth;
    return depth;
}

// Deletes deepest nodes first, so that no node dies with children still below it and the
// hierarchy never has to move anything.
void deleteNodes(QList<OxNode*> nodes)
{
    // Depths are measured before the first deletion, while every parent link still holds. A root,
    // its child and its grandchild get 0, 1 and 2 and are deleted in the order 2, 1, 0.
    QHash<OxNode*, int> depth;
    for (OxNode* node : qAsConst(nodes)) {
        depth.insert(node, depthOf(node));
        // Links between the nodes die with whichever end goes first: none of them may be
        // looked for among its owner's children then.
        QList<OxElement*> elements{node};
        // Covers the node and the elements within it. This loop finishes for all nodes before any
        // of them is deleted.
        OxPropertyHelper::getInnerElements(node, elements);
        for (OxElement* element : qAsConst(elements))
            element->releaseLinks();
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&depth](OxNode* a, OxNode* b) { return depth.value(a) > depth.value(b); });
    // Deleting one node may delete another of the list; its guarded pointer is then null, and
    // deleting null does nothing.
    QList<QPointer<OxNode>> guarded;
    for (OxNode* node : qAsConst(nodes))
        guarded.append(node);
    for (const QPointer<OxNode>& node : qAsConst(guarded))
        delete node.data();
}

// The nodes still alive that no slot put back into a scene.
QList<OxNode*> outOfAnyScene(const QList<QPointer<OxNode>>& nodes)
{
    QList<OxNode*> out;
    for (const QPointer<OxNode>& node : nodes)
        if (node && !node->getScene())
            out.append(node);
    return out;
}

// Every numeric property of the node, those of its bindings included.
void animatedProperties(OxNode* node, QList<OxNumericProperty*>& list)
{
    QList<OxElement*> elements{node};
    OxPropertyHelper::getInnerElements(node, elements);
    // Lets through only numeric properties that have at least one key and are not aliases.
    auto take = [&list](OxProperty* prop) {
        auto* p = qobject_cast<OxNumericProperty*>(prop);
        if (p && !p->isAlias() && p->getNumAnimKeys() > 0)
            list.append(p);
    };
    for (const OxElement* e : qAsConst(elements)) {
        for (int i = 0; i < e->getNumProperties(); ++i)
            take(e->getProperty(i));
        for (int i = 0; i < e->getNumPrivateProperties(); ++i)
            take(e->getPrivateProperty(i));
    }
}

}  // namespace

struct OxScene::Private
{
    QList<OxNode*> nodes;      // Owned (as QObject children), in scene order.
    QList<OxNode*> selection;  // In the order of selection.
    // One of the selected nodes, or null when nothing is selected.
    OxNode* primary = nullptr;
    // Never greater than playEnd: setPlayRange() and replaceContents() both put the two in order.
    int playStart = 0;
    int playEnd = 30;
    int frame = 0;
    bool loading = false;
    // Set by the destructor; from then on insertNode() and replaceContents() refuse to work.
    bool destroying = false;
    OxSceneUndo* undo = nullptr;  // a child
    quint64 undoStamp = 0;
};

OxScene::OxScene(QObject* parent)
    : QObject(parent), d(new Private)
{
    if (!oxScene)
        oxScene = this;
    d->undo = new OxSceneUndo(this);
}

OxScene::~OxScene()
{
    if (oxScene == this)
        oxScene = nullptr;
    // The order matters: first no node can be added any more, then the history stops, then the
    // scene's own signals are blocked, and only then do the nodes go. Blocking covers the scene
    // alone, so each node still emits its own removed().
    d->destroying = true;
    d->undo->setEnabled(false);
    blockSignals(true);
    // The nodes are QObject children. Left to the QObject destructor, they would die after d is
    // gone.
    clear();
}

bool OxScene::addNode(OxNode* node)
{
    if (!node || !isNodeNameUsable(node->getName()) || findNode(node->getName()))
        return false;
    // A file names a node's parent and a bone's figure among the scene's nodes.
    const OxNode* parent = node->getNodeParent();
    // Because of this test a parent has to be added before its children, and a figure before its
    // bones.
    const OxNode* figure = qobject_cast<OxBone*>(node) ? node->getSkeleton() : nullptr;
    if ((parent && parent->getScene() != this) || (figure && figure->getScene() != this))
        return false;
    return insertNode(node, -1);
}

bool OxScene::isNodeNameUsable(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/'));
}

// Checks neither the name nor the parent; addNode() does so before it calls here. Fails for a null
// node, a node already in a scene, or a scene being destroyed.
bool OxScene::insertNode(OxNode* node, int at)
{
    if (!node || node->getScene() || d->destroying)
        return false;
    // Any position out of range means the end: with 3 nodes, both -1 and 7 become 3.
    if (at < 0 || at > d->nodes.size())
        at = d->nodes.size();
    d->nodes.insert(at, node);
    // Ownership, list position and scene pointer are all set before the undo hook and the signals,
    // so a slot finds the node fully in the scene.
    node->setParent(this);
    node->setScene(this);
    OxUndoHooks::nodeAdded(this, node);
    emit nodeAdded(node);
    emit nodeListChanged();
    return true;
}

OxSceneUndo* OxScene::undo() const
{
    return d->undo;
}

QUndoStack* OxScene::undoStack() const
{
    return d->undo->stack();
}

void OxScene::removeNode(OxNode* node)
{
    if (!node || node->getScene() != this)
        return;
    // A figure takes its bones along, wherever they hang, and so their children too.
    QList<OxNode*> nodes{node};
    QSet<OxNode*> seen{node};
    // The list grows while it is walked, hence the index and a fresh size() at each step. A bone
    // can be reached both as a child and through its figure; seen keeps it from being listed
    // twice.
    for (int i = 0; i < nodes.size(); ++i) {
        OxNode* n = nodes.at(i);
        QList<OxNode*> more;
        n->getNodeChildren(more, false);
        if (auto* figure = qobject_cast<OxSkeleton*>(n)) {
            QList<OxBone*> bones;
            figure->getAllBones(bones);
            for (OxBone* bone : qAsConst(bones))
                more.append(bone);
        }
        for (OxNode* m : qAsConst(more))
            if (!seen.contains(m)) {
                seen.insert(m);
                nodes.append(m);
            }
    }
    // Children or bones that are not in this scene are left alone.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [this](OxNode* n) { return n->getScene() != this; }),
                nodes.end());
    // Done while the nodes are still in the scene, before takeOut() detaches them.
    removeAliasesOf(nodes);
    takeOut(nodes);
}

void OxScene::clear()
{
    if (d->nodes.isEmpty())
        return;
    // A copy: taking the nodes out empties the list itself.
    const QList<OxNode*> nodes = d->nodes;
    takeOut(nodes);
}

void OxScene::takeOut(const QList<OxNode*>& nodes)
{
    // The history is told first, while the nodes still have their places in the list and the
    // selection.
    OxUndoHooks::nodesRemoving(this, nodes);
    // Works from the inside out: detach and signal, keep those that no slot put into a scene
    // again, delete these.
    deleteNodes(outOfAnyScene(detach(nodes)));
}

void OxScene::nodeDestroyed(OxNode* node)
{
    if (!d->nodes.contains(node))
        return;
    // A figure's bones die with it, in the same step: no file holds a bone of no figure.
    // Other children stay, under the parent.
    QList<OxNode*> dying{node};
    if (auto* figure = qobject_cast<OxSkeleton*>(node)) {
        QList<OxBone*> bones;
        figure->getAllBones(bones);
        for (OxBone* bone : qAsConst(bones))
            if (bone->getScene() == this)
                dying.append(bone);
    }
    removeAliasesOf(dying);
    // Removing aliases runs slots, which may have taken the node out of the list in the meantime.
    if (!d->nodes.contains(node))
        return;
    OxUndoHooks::nodesRemoving(this, dying, true);
    QList<OxNode*> bones = outOfAnyScene(detach(dying));
    // This node is already being destroyed, so it must not be deleted a second time; only its
    // bones are.
    bones.removeOne(node);
    deleteNodes(bones);
}

void OxScene::removeAliasesOf(const QList<OxNode*>& nodes)
{
    // An alias on a node that goes too goes with its node, in the same undo record: taking
    // each out of its owner first costs a search of the owner's lists per alias.
    // Taken first: a slot told of a removal may change the lists.
    const QSet<OxNode*> leaving(nodes.begin(), nodes.end());
    QList<QPointer<OxProperty>> properties;
    // The first pass takes the public properties, the second the private ones.
    for (OxNode* n : nodes)
        for (int list = 0; list < 2; ++list)
            for (OxPropertyIterator it = list == 0 ? n->propertyListIterator() : n->privatePropertyListIterator();
                 it.hasNext();)
                properties << it.next();
    // Removing the aliases of one property may delete another one of the list, which is then null
    // and skipped.
    for (const QPointer<OxProperty>& prop : qAsConst(properties))
        if (prop)
            OxPropertyHelper::removeAliases(prop, leaving);
}

QList<QPointer<OxNode>> OxScene::detach(const QList<OxNode*>& nodes)
{
    // The old selection and primary are copied before anything changes, for the comparison in
    // emitSelectionSignals().
    const QList<OxNode*> oldSelection = d->selection;
    OxNode* oldPrimary = d->primary;
    const QSet<OxNode*> leaving(nodes.begin(), nodes.end());
    auto isLeaving = [&leaving](OxNode* node) { return leaving.contains(node); };
    d->nodes.erase(std::remove_if(d->nodes.begin(), d->nodes.end(), isLeaving), d->nodes.end());
    d->selection.erase(std::remove_if(d->selection.begin(), d->selection.end(), isLeaving),
                       d->selection.end());
    for (OxNode* node : nodes) {
        node->setScene(nullptr);
        node->setSelectedFlag(false);
    }
    // The first remaining selected node takes over, or null if none is left. With A, B and C
    // selected and A primary, removing A makes B primary.
    if (d->primary && !d->selection.contains(d->primary))
        d->primary = d->selection.value(0);
    // Signals start only now that list, selection and flags agree for all the nodes, not just for
    // the first one.
    const QList<QPointer<OxNode>> guarded = announceRemoved(nodes);
    emit nodeListChanged();
    emitSelectionSignals(oldSelection, oldPrimary);
    return guarded;
}

QList<QPointer<OxNode>> OxScene::announceRemoved(const QList<OxNode*>& nodes)
{
    // A slot may delete any of them.
    QList<QPointer<OxNode>> guarded;
    for (OxNode* node : nodes)
        guarded.append(node);
    for (const QPointer<OxNode>& node : qAsConst(guarded)) {
        // A slot called for an earlier node may have deleted this one.
        if (!node)
            continue;
        emit node->removed();
        // Tested again, because a slot of removed() may have deleted the node just now.
        if (node)
            node->notifyChangeObservers(OxChangeObserver::Removed);
        emit nodeRemoved(node);
    }
    return guarded;
}

void OxScene::emitSelectionSignals(const QList<OxNode*>& oldSelection, OxNode* oldPrimary)
{
    // The comparison of lists heeds order, so the same nodes in another order count as a change.
    if (d->selection != oldSelection)
        emit nodeSelectionListChanged();
    if (d->primary != oldPrimary)
        emit primarySelectionChanged(d->primary);
}

int OxScene::getNumNodes() const
{
    return d->nodes.size();
}

OxNode* OxScene::getNode(int i) const
{
    // An index out of range gives null.
    return d->nodes.value(i);
}

OxNode* OxScene::findNode(const QString& name) const
{
    for (OxNode* node : d->nodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

int OxScene::findNodeIndex(const OxNode* node) const
{
    return node ? d->nodes.indexOf(const_cast<OxNode*>(node)) : -1;
}

OxNode* OxScene::getPrimarySelection() const
{
    return d->primary;
}

void OxScene::setPrimarySelection(OxNode* node)
{
    // The primary node is always one of the selected ones; no primary, no selection.
    if (!node) {
        clearSelection();
        return;
    }
    if (node->getScene() != this || node == d->primary)
        return;
    const QList<OxNode*> oldSelection = d->selection;
    OxNode* oldPrimary = d->primary;
    // A node that is already selected keeps its place in the order; then only
    // primarySelectionChanged() is emitted.
    if (!d->selection.contains(node)) {
        d->selection.append(node);
        node->setSelectedFlag(true);
    }
    d->primary = node;
    emitSelectionSignals(oldSelection, oldPrimary);
}

int OxScene::getNumSelectedNodes() const
{
    return d->selection.size();
}

OxNode* OxScene::getSelectedNode(int i) const
{
    return d->selection.value(i);
}

void OxScene::selectNode(OxNode* node, bool onOff)
{
    // Also returns when the node already is in the wanted state, so repeated calls emit nothing.
    if (!node || node->getScene() != this || d->selection.contains(node) == onOff)
        return;
    const QList<OxNode*> oldSelection = d->selection;
    OxNode* oldPrimary = d->primary;
    if (onOff) {
        d->selection.append(node);
        if (!d->primary)
            d->primary = node;
    } else {
        d->selection.removeOne(node);
        // Deselecting the primary node hands the role to the first one still selected, or to none.
        if (d->primary == node)
            d->primary = d->selection.value(0);
    }
    node->setSelectedFlag(onOff);
    emitSelectionSignals(oldSelection, oldPrimary);
}

void OxScene::setSelection(const QList<OxNode*>& nodes)
{
    QList<OxNode*> selection;
    // Null pointers, nodes of other scenes and repeats are dropped; the first node that passes
    // becomes primary.
    for (OxNode* node : nodes)
        if (node && node->getScene() == this && !selection.contains(node))
            selection.append(node);
    const QList<OxNode*> oldSelection = d->selection;
    OxNode* oldPrimary = d->primary;
    d->selection = selection;
    d->primary = selection.value(0);
    // Only nodes that drop out have their flag cleared; one selected before and after is not
    // switched off in between.
    for (OxNode* node : oldSelection)
        if (!selection.contains(node))
            node->setSelectedFlag(false);
    for (OxNode* node : qAsConst(selection))
        node->setSelectedFlag(true);
    emitSelectionSignals(oldSelection, oldPrimary);
}

void OxScene::clearSelection()
{
    setSelection(QList<OxNode*>());
}

int OxScene::getPlayRangeStart() const
{
    return d->playStart;
}

int OxScene::getPlayRangeEnd() const
{
    return d->playEnd;
}

void OxScene::setPlayRange(int start, int end)
{
    // Ends given the wrong way round are swapped: (30, 0) is stored as 0 to 30.
    if (start > end)
        std::swap(start, end);
    if (start == d->playStart && end == d->playEnd)
        return;
    // Called after the test for no change and before the fields are written, so a call that
    // changes nothing does not reach the history.
    OxUndoHooks::touch(this);
    d->playStart = start;
    d->playEnd = end;
    emit playRangeChanged();
}

int OxScene::getFrame() const
{
    return d->frame;
}

void OxScene::setFrame(int frame)
{
    if (frame == d->frame)
        return;
    // Keyed raw values follow the frame.
    QList<OxNumericProperty*> animated;
    // Gathered before the frame changes, since the guard below must exist while the old frame
    // still holds.
    for (OxNode* node : qAsConst(d->nodes))
        animatedProperties(node, animated);
    {
        // The block ends the guard's life before frameChanged() is emitted. The frame itself is
        // not limited to the play range.
        OxValueChangeGuard guard(animated);
        d->frame = frame;
        OxNumericProperty::invalidateValues();
    }
    emit frameChanged(frame);
}

bool OxScene::isLoading() const
{
    return d->loading;
}

OxNodeIterator OxScene::nodeListIterator() const
{
    return OxNodeIterator(d->nodes);
}

OxNodeIterator OxScene::selectedNodeListIterator() const
{
    return OxNodeIterator(d->selection);
}

void OxScene::replaceContents(OxSceneContents& contents)
{
    if (d->destroying)
        return;
    d->loading = true;
    emit sceneLoadStarting();

    // Out with the old: every node says removed() before any of them dies.
    const QList<OxNode*> oldNodes = d->nodes;
    for (OxNode* node : oldNodes)
        if (node->isSelected())
            node->setSelectedFlag(false);
    d->nodes.clear();
    d->selection.clear();
    d->primary = nullptr;
    // All old nodes leave the scene before the first one is announced.
    for (OxNode* node : oldNodes)
        node->setScene(nullptr);
    deleteNodes(outOfAnyScene(announceRemoved(oldNodes)));

    // In with the new.
    const QList<OxNode*> newNodes = contents.nodes;
    // Emptied at once: the nodes pass to this scene, and the destructor of the contents finds
    // nothing left to delete.
    contents.nodes.clear();
    for (OxNode* node : newNodes) {
        if (!node || node->getScene() || d->nodes.contains(node))
            continue;
        d->nodes.append(node);
        node->setParent(this);
        node->setScene(this);
    }
    // Selected nodes count only if they really came into this scene, so the list is filled after
    // the nodes.
    for (OxNode* node : contents.selection)
        if (node && node->getScene() == this && !d->selection.contains(node)) {
            d->selection.append(node);
            node->setSelectedFlag(true);
        }
    contents.selection.clear();
    d->primary = d->selection.value(0);
    const int start = qMin(contents.playStart, contents.playEnd);
    const int end = qMax(contents.playStart, contents.playEnd);
    const bool rangeChanged = start != d->playStart || end != d->playEnd;
    d->playStart = start;
    d->playEnd = end;
    // The scene opens at the start of its play range, whatever the frame was before.
    const bool frameMoved = d->frame != start;
    d->frame = start;

    // Nodes, selection, range and frame are all in place by now, so a slot of the first
    // nodeAdded() already sees the whole new scene.
    for (OxNode* node : qAsConst(d->nodes))
        emit nodeAdded(node);
    emit nodeListChanged();
    emit nodeSelectionListChanged();
    emit primarySelectionChanged(d->primary);
    if (rangeChanged)
        emit playRangeChanged();
    if (frameMoved)
        emit frameChanged(d->frame);
    d->loading = false;
    // Cleared after the signals above, so that what their slots changed does not stay in the
    // history, and before sceneLoaded() tells that the scene is ready.
    d->undo->clear();
    emit sceneLoaded();
}

quint64& OxUndoAccess::stamp(OxScene* scene)
{
    return scene->d->undoStamp;
}

// Gives the undo code the insertion at a given position, without the checks on name, parent and
// figure that addNode() makes.
bool OxUndoAccess::insertNode(OxScene* scene, OxNode* node, int at)
{
    return scene->insertNode(node, at);
}

// =======================================================================================

OxSceneContents::OxSceneContents() = default;

OxSceneContents::~OxSceneContents()
{
    QList<OxNode*> owned;
    // Deletes only what no scene has taken, and each node once even if it is listed twice.
    for (OxNode* node : qAsConst(nodes))
        if (node && !node->getScene() && !owned.contains(node))
            owned.append(node);
    deleteNodes(owned);
}
