// OxNode, OxBone, OxSkeleton and OxLegacyFigure: scene nodes, their hierarchy, figures and bones.

#include "oxnode.h"

#include "oxproperty.h"
#include "oxscene.h"
#include "oxundostate_p.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace {

// The values index IconCache::icons, so they run from 0 without gaps and IconKindCount, which
// sizes that array, stays last.
enum IconKind { NodeIcon, FigureIcon, BoneIcon, LegacyFigureIcon, IconKindCount };

struct IconCache
{
    QIcon icons[IconKindCount];
};

IconCache* s_iconCache = nullptr;  // Owned; dropped with the application.

// Runs as a post routine while the application object is being destroyed, so no pixmap outlives
// it. With the pointer null again, cachedIcon() builds a new cache, and registers this routine
// anew, for a later application in the same process.
void dropIconCache()
{
    delete s_iconCache;
    s_iconCache = nullptr;
}

void drawFigure(QPainter& p, qreal s, const QColor& color)
{
    QPen pen(color.darker(160), s / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(color);
    p.drawEllipse(QRectF(s * 0.36, s * 0.04, s * 0.28, s * 0.28));
    pen.setColor(color);
    pen.setWidthF(s / 8.0);
    p.setPen(pen);
    p.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.66));   // body
    p.drawLine(QPointF(s * 0.2, s * 0.44), QPointF(s * 0.8, s * 0.44));   // arms
    p.drawLine(QPointF(s * 0.5, s * 0.66), QPointF(s * 0.28, s * 0.94));  // legs
    p.drawLine(QPointF(s * 0.5, s * 0.66), QPointF(s * 0.72, s * 0.94));
}

QPixmap drawIcon(IconKind kind, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels; without the fill they would show around the shape.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (kind) {
    case NodeIcon: {
        QRadialGradient gradient(QPointF(s * 0.38, s * 0.36), s * 0.55);
        gradient.setColorAt(0.0, QColor(190, 215, 255));
        gradient.setColorAt(1.0, QColor(40, 90, 170));
        p.setPen(QPen(QColor(25, 55, 110), s / 16.0));
        p.setBrush(gradient);
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        break;
    }
    case FigureIcon:
        drawFigure(p, s, QColor(230, 140, 40));
        break;
    case LegacyFigureIcon:
        drawFigure(p, s, QColor(120, 160, 110));
        break;
    case BoneIcon: {
        QPainterPath path;
        const qreal r = s * 0.14;
        path.addEllipse(QPointF(s * 0.2, s * 0.32), r, r);
        path.addEllipse(QPointF(s * 0.32, s * 0.2), r, r);
        path.addEllipse(QPointF(s * 0.8, s * 0.68), r, r);
        path.addEllipse(QPointF(s * 0.68, s * 0.8), r, r);
        QPainterPath shaft;
        shaft.moveTo(s * 0.22, s * 0.3);
        shaft.lineTo(s * 0.3, s * 0.22);
        shaft.lineTo(s * 0.78, s * 0.7);
        shaft.lineTo(s * 0.7, s * 0.78);
        shaft.closeSubpath();
        path = path.united(shaft);
        p.setPen(QPen(QColor(120, 110, 80), s / 16.0));
        p.setBrush(QColor(245, 238, 210));
        p.drawPath(path);
        break;
    }
    case IconKindCount:
        break;
    }
    return pixmap;
}

// Pixmaps need a GUI application; without one the node simply has no icon.
QIcon cachedIcon(IconKind kind)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QIcon();
    if (!s_iconCache) {
        s_iconCache = new IconCache;
        qAddPostRoutine(dropIconCache);
    }
    // A reference into the cache, so the pixmaps added below stay there and each kind is drawn
    // once.
    QIcon& icon = s_iconCache->icons[kind];
    if (icon.isNull()) {
        icon.addPixmap(drawIcon(kind, 16));
        icon.addPixmap(drawIcon(kind, 32));
    }
    return icon;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct OxNode::Private
{
    // This hierarchy is separate from QObject ownership. A node's parent and that parent's
    // children list mirror each other; setNodeParent() and prepareNodeDestruction() change both
    // sides together.
    QPointer<OxNode> parent;
    QList<OxNode*> children;  // Not owned; each child leaves the list when it dies.
    QPointer<OxScene> scene;
    bool selected = false;
    // Set once destruction has begun. From then on setNodeParent() refuses the node, as child and
    // as parent.
    bool prepared = false;
};

namespace {
quint64 s_hierarchyGeneration = 0;
}

quint64 OxNode::hierarchyGeneration()
{
    return s_hierarchyGeneration;
}

OxNode::OxNode(const QString& name, QObject* parent)
    : OxElement(name, parent), d(new Private)
{
}

OxNode::~OxNode()
{
    prepareNodeDestruction();
}

void OxNode::prepareNodeDestruction()
{
    if (d->prepared)
        return;
    // Set before anything outside is called, so a call that leads back here returns at once.
    d->prepared = true;
    ++s_hierarchyGeneration;
    if (d->scene)
        d->scene->nodeDestroyed(this);

    // The children stay in the hierarchy, under this node's parent and in its place.
    OxNode* newParent = d->parent;
    // The children take over this place in order. With siblings A, this, B and children x, y, at
    // is 1; removing this node leaves A, B, and the inserts give A, x, y, B. Without a parent the
    // children become roots.
    int at = newParent ? newParent->d->children.indexOf(this) : -1;
    const QList<OxNode*> children = d->children;
    d->children.clear();
    if (newParent)
        newParent->d->children.removeOne(this);
    d->parent = nullptr;
    for (OxNode* child : children) {
        child->d->parent = newParent;
        if (newParent)
            newParent->d->children.insert(at++, child);
        emit child->parentChanged(child, this, newParent);
        child->notifyChangeObservers(OxChangeObserver::ParentChanged);
    }

    // Silences this node while its properties are destroyed. The children have been told of their
    // new parent by now, and QObject's destructor lifts the block for destroyed().
    blockSignals(true);
    destroyProperties();
}

bool OxNode::acceptsName(const QString& name) const
{
    // Scene files name nodes by these names, and links and aliases by "node/property".
    if (!d->scene)
        return true;
    if (!OxScene::isNodeNameUsable(name))
        return false;
    const OxNode* other = d->scene->findNode(name);
    // Finding the node itself is no clash, so it may be given the name it already has.
    return !other || other == this;
}

OxElement* OxNode::getElementParent() const
{
    return d->parent;
}

OxNode* OxNode::getNodeParent() const
{
    return d->parent;
}

// All checks come before the first change, so a refusal leaves the hierarchy as it was. Setting
// the parent it already has succeeds without a signal.
bool OxNode::setNodeParent(OxNode* parent)
{
    if (parent == d->parent)
        return true;
    // A link made to a node being destroyed would stay behind, since prepareNodeDestruction() does
    // its unlinking only once.
    if (d->prepared || (parent && parent->d->prepared))
        return false;
    // One walk up from the new parent serves both checks: meeting this node means a cycle, and the
    // steps counted are the parent's level. Under a parent at level 999 a leaf fits (999 + 1 =
    // 1000), but a node with a child is refused (999 + 2).
    int depth = 0;  // of the new parent
    for (OxNode* p = parent; p; p = p->d->parent) {
        if (p == this)
            return false;
        ++depth;
    }
    if (depth + subtreeHeight() > MaxHierarchyDepth)
        return false;
    // A node of a scene hangs only under a node of the same scene: a file names parents.
    if (parent && d->scene && parent->d->scene != d->scene)
        return false;
    OxNode* oldParent = d->parent;
    if (oldParent)
        oldParent->d->children.removeOne(this);
    d->parent = parent;
    if (parent)
        parent->d->children.append(this);
    // Moves on after both sides are linked and before the signals, so a slot comparing generations
    // reads the new hierarchy.
    ++s_hierarchyGeneration;
    OxUndoHooks::nodeReparented(this, oldParent);
    // The scene is taken before any slot runs: its signal goes to the scene the node was in when
    // it moved, and is left out if either is gone by then.
    QPointer<OxScene> scene = d->scene;
    QPointer<OxNode> self = this;
    emit parentChanged(this, oldParent, parent);
    notifyChangeObservers(OxChangeObserver::ParentChanged);
    // Whoever shows a part of the hierarchy hears of any node that moves, shown or not.
    if (scene && self)
        emit scene->nodeParentChanged(this);
    return true;
}

// A node without children has height 1, one with a grandchild at the deepest 3.
int OxNode::subtreeHeight() const
{
    // Breadth first, level by level: no recursion, whatever the depth.
    int height = 0;
    QList<const OxNode*> level{this};
    while (!level.isEmpty()) {
        ++height;
        QList<const OxNode*> next;
        for (const OxNode* node : qAsConst(level))
            for (OxNode* child : qAsConst(node->d->children))
                next.append(child);
        level.swap(next);
    }
    return height;
}

int OxNode::getNumNodeChildren() const
{
    return d->children.size();
}

OxNode* OxNode::getNodeChild(int i) const
{
    // An index out of range gives null.
    return d->children.value(i);
}

void OxNode::getNodeChildren(QList<OxNode*>& list, bool recurse) const
{
    for (OxNode* child : d->children) {
        list.append(child);
        if (recurse)
            child->getNodeChildren(list, true);
    }
}

OxSkeleton* OxNode::getSkeleton() const
{
    return nullptr;
}

bool OxNode::isSelected() const
{
    return d->selected;
}

bool OxNode::isInScene() const
{
    return d->scene;
}

OxScene* OxNode::getScene() const
{
    return d->scene;
}

QIcon OxNode::getIcon() const
{
    return cachedIcon(NodeIcon);
}

void OxNode::setScene(OxScene* scene)
{
    d->scene = scene;
    // Keyed values read the frame of the scene they are in.
    OxNumericProperty::invalidateValues();
}

void OxNode::setSelectedFlag(bool selected)
{
    if (selected == d->selected)
        return;
    // Stored before the signal, so a slot that calls isSelected() reads the new state.
    d->selected = selected;
    emit selectionChanged(selected);
}

// ---------------------------------------------------------------------------------------

struct OxBone::Private
{
    // Turns null when the figure dies first, so the bone's destructor does not call into it.
    QPointer<OxSkeleton> skeleton;
};

OxBone::OxBone(const QString& name, OxSkeleton* skeleton, QObject* parent)
    : OxNode(name, parent), d(new Private)
{
    setSkeleton(skeleton);
}

OxBone::~OxBone()
{
    // The bone leaves the scene and hierarchy first, while getSkeleton() still returns its figure
    // and the figure still lists it.
    prepareNodeDestruction();
    if (d->skeleton)
        d->skeleton->boneDetached(this);
}

OxSkeleton* OxBone::getSkeleton() const
{
    return d->skeleton;
}

void OxBone::setSkeleton(OxSkeleton* skeleton)
{
    // A bone belongs to one figure for its whole life.
    if (!skeleton || d->skeleton)
        return;
    d->skeleton = skeleton;
    skeleton->boneAttached(this);
}

QIcon OxBone::getIcon() const
{
    return cachedIcon(BoneIcon);
}

// ---------------------------------------------------------------------------------------

struct OxSkeleton::Private
{
    QList<OxBone*> bones;  // Not owned; in the order they were attached.
};

OxSkeleton::OxSkeleton(const QString& name, QObject* parent)
    : OxNode(name, parent), d(new Private)
{
}

OxSkeleton::~OxSkeleton()
{
    prepareNodeDestruction();
    // The bindings die while their figure is still a figure.
    const QList<OxElement*> children = findChildren<OxElement*>(QString(), Qt::FindDirectChildrenOnly);
    // Child nodes are skipped and left to QObject's destructor. A bone among them finds its figure
    // pointer null by then and does not reach for the bone list, which is already freed.
    for (OxElement* child : children)
        if (!qobject_cast<OxNode*>(child))
            delete child;
}

OxSkeleton* OxSkeleton::getSkeleton() const
{
    return const_cast<OxSkeleton*>(this);
}

int OxSkeleton::getNumBones() const
{
    return d->bones.size();
}

OxBone* OxSkeleton::getBone(int i) const
{
    return d->bones.value(i);
}

// Names need to be unique only within a scene; among bones of the same name the one attached first
// is found.
OxBone* OxSkeleton::findBone(const QString& name) const
{
    for (OxBone* bone : d->bones)
        if (bone->getName() == name)
            return bone;
    return nullptr;
}

QIcon OxSkeleton::getIcon() const
{
    return cachedIcon(FigureIcon);
}

void OxSkeleton::getAllBones(QList<OxBone*>& bones) const
{
    // Adds to what the list already holds, in the order of attachment.
    bones.append(d->bones);
}

void OxSkeleton::boneAttached(OxBone* bone)
{
    if (!d->bones.contains(bone))
        d->bones.append(bone);
}

// Later bones move down one index: after a leaves a, b, c, getBone(0) returns b. A loop over
// indices that deletes bones must allow for this.
void OxSkeleton::boneDetached(OxBone* bone)
{
    d->bones.removeOne(bone);
}

// ---------------------------------------------------------------------------------------

OxLegacyFigure::OxLegacyFigure(const QString& name, QObject* parent)
    : OxSkeleton(name, parent)
{
}

OxLegacyFigure::~OxLegacyFigure()
{
    // Called here because in the base destructors the object is no longer an OxLegacyFigure:
    // virtual calls and casts would treat it as a plain figure. Their own calls then return at
    // once.
    prepareNodeDestruction();
}

QIcon OxLegacyFigure::getIcon() const
{
    return cachedIcon(LegacyFigureIcon);
}
