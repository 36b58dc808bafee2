// The undo history's records, and the fragments of a scene that removals take away.

#include "oxundorecords_p.h"

#include "oxcontroller.h"
#include "oxelement.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QSet>

#include <algorithm>

// Turns changes to a scene into records that can be undone and redone, and rebuilds the objects a
// removal took away. The factories at the end make one record per change, and the history keeps it
// in a step. Records refer to scene objects by OxUndoIds number, not by pointer, so an object
// rebuilt under its old number is found by earlier and later records too. State records hold a
// copy from before and one from after; additions and removals hold an OxUndoFragment, which is
// captured while the objects still live and put back as nodes, properties, links, then outside
// relations.
bool OxPropertyState::operator==(const OxPropertyState& o) const
{
    return name == o.name && label == o.label && path == o.path && rig == o.rig
           && morph == o.morph && hidden == o.hidden && displayNode == o.displayNode
           && clamped == o.clamped && min == o.min && max == o.max
           && defaultValue == o.defaultValue && sensitivity == o.sensitivity && raw == o.raw
           && keys == o.keys && items == o.items && color == o.color && node == o.node
           && text == o.text;
}

// ---------------------------------------------------------------------------------------
// Fragments

void OxUndoFragment::captureProperty(OxProperty* prop)
{
    // A null property leaves the fragment empty, and restoring or removing an empty fragment does
    // nothing.
    if (!prop)
        return;
    // The owner is read here, so a property that is about to be removed must be captured while it
    // still sits in its element; otherwise neither its element nor its place is known.
    addProperty(prop, prop->getOwner());
    // Looping over m_props is sound because addLinksOf adds to the links and joins, not to
    // m_props. A property of a kind that addProperty turned away has no entry here, so its links
    // are not collected from its side.
    for (const Prop& p : m_props)
        if (auto* numeric = OxUndoIds::get<OxNumericProperty>(p.id))
            addLinksOf(numeric);
}

// Must run while the nodes still have their scene, parents, children and properties, since all of
// these are read from the live objects. References from other properties to the nodes are not
// collected here but in addNodeReferences.
void OxUndoFragment::captureNodes(const QList<OxNode*>& nodes, bool deleted)
{
    // Kept so that remove() repeats the same kind of removal on redo: deleting the nodes, or only
    // taking them out of the scene.
    m_deleted = deleted;
    const QSet<OxNode*> taken(nodes.begin(), nodes.end());
    for (OxNode* node : nodes) {
        // A child that stays behind has no Node entry of its own to remember its parent, so the
        // pair is noted apart. With A and its child B both taken, B's own entry is enough; with
        // only A taken, the pair B, A goes into m_children.
        for (int i = 0; i < node->getNumNodeChildren(); ++i)
            if (!taken.contains(node->getNodeChild(i)))
                m_children.push_back(
                    ChildOf{OxUndoIds::idOf(node->getNodeChild(i)), OxUndoIds::idOf(node)});
        Node n;
        n.id = OxUndoIds::idOf(node);
        n.name = node->getName();
        n.label = node->getLabel();
        n.parent = OxUndoIds::idOf(node->getNodeParent());
        // A node outside any scene gets -1, which sorts before the real places in placeNodes.
        n.sceneIndex = node->getScene() ? node->getScene()->findNodeIndex(node) : -1;
        // The first cast that matches decides the kind, so the legacy figure has to be asked for
        // before OxSkeleton: an object that passes both casts would otherwise come back as an
        // ordinary figure.
        if (auto* bone = qobject_cast<OxBone*>(node)) {
            n.kind = Bone;
            n.figure = OxUndoIds::idOf(bone->getSkeleton());
        } else if (qobject_cast<OxLegacyFigure*>(node)) {
            n.kind = LegacyFigure;
        } else if (qobject_cast<OxSkeleton*>(node)) {
            n.kind = Figure;
        }
        m_nodes.push_back(n);
        // A figure that dies outright leaves its bones without one: undone, they have it
        // again, in their old order.
        auto* figure = qobject_cast<OxSkeleton*>(node);
        if (figure && deleted) {
            for (int i = 0; i < figure->getNumBones(); ++i)
                if (!taken.contains(figure->getBone(i)))
                    m_bones.push_back(BoneOf{OxUndoIds::idOf(figure->getBone(i)), n.id});
        }
        // The loop position is handed on as the index. Public and private properties are counted
        // separately, each from 0, and isPrivate later tells which list an index belongs to.
        for (int i = 0; i < node->getNumProperties(); ++i)
            addProperty(node->getProperty(i), node, i);
        for (int i = 0; i < node->getNumPrivateProperties(); ++i)
            addProperty(node->getPrivateProperty(i), node, i);
    }
    for (const Prop& p : m_props)
        if (auto* numeric = OxUndoIds::get<OxNumericProperty>(p.id))
            addLinksOf(numeric);
}

// Notes which properties in the scene show or hold one of the nodes, so that restoreRelations can
// point them there again. It has to run before the nodes go, while those properties still name
// them. The taken nodes are still in the scene then, so references among themselves are found as
// well.
void OxUndoFragment::addNodeReferences(OxScene* scene, const QList<OxNode*>& nodes)
{
    if (!scene)
        return;
    const QSet<const OxNode*> set(nodes.begin(), nodes.end());
    auto visit = [this, &set](OxProperty* prop) {
        // An unset override is null and the set holds the nodes being taken, so properties without
        // an override fall through.
        if (set.contains(prop->getDisplayNodeOverride()))
            m_displayNodes.push_back(
                NodeOf{OxUndoIds::idOf(prop), OxUndoIds::idOf(prop->getDisplayNodeOverride())});
        auto* ref = qobject_cast<OxNumericNodeProperty*>(prop);
        if (ref && set.contains(ref->getNodeValue()))
            m_nodeValues.push_back(
                NodeOf{OxUndoIds::idOf(prop), OxUndoIds::idOf(ref->getNodeValue())});
    };
    for (int n = 0; n < scene->getNumNodes(); ++n) {
        OxNode* node = scene->getNode(n);
        for (int i = 0; i < node->getNumProperties(); ++i)
            visit(node->getProperty(i));
        for (int i = 0; i < node->getNumPrivateProperties(); ++i)
            visit(node->getPrivateProperty(i));
    }
}

// Adds one property with what is needed to build it again, fill it and put it back in its place.
// An object whose kind is not listed is left out altogether: no entry, no state and no alias
// pairs.
void OxUndoFragment::addProperty(OxProperty* prop, OxElement* element, int index)
{
    Prop p;
    p.id = OxUndoIds::idOf(prop);
    p.element = OxUndoIds::idOf(element);
    p.isPrivate = prop->isPrivateProperty();
    // An index from the caller is taken as it is; captureNodes passes 3 for the fourth property of
    // a node. Without one, the place is looked up in the element, and without an element the index
    // stays negative.
    p.index = index >= 0 || !element ? index : OxUndoAccess::indexOfProperty(element, prop);
    p.isAlias = prop->isAlias();
    p.aliasTarget = OxUndoIds::idOf(prop->getAliasTarget());
    // The order of the casts matters, because qobject_cast also accepts derived classes: a class
    // has to be asked for before any class it derives from, or the property would be rebuilt as
    // its base kind.
    if (qobject_cast<OxBoolProperty*>(prop))
        p.kind = Bool;
    else if (qobject_cast<OxEnumProperty*>(prop))
        p.kind = Enum;
    else if (qobject_cast<OxIntProperty*>(prop))
        p.kind = Int;
    else if (qobject_cast<OxColorProperty*>(prop))
        p.kind = Color;
    else if (qobject_cast<OxNumericNodeProperty*>(prop))
        p.kind = NodeRef;
    else if (qobject_cast<OxStringProperty*>(prop))
        p.kind = Text;
    else if (qobject_cast<OxFloatProperty*>(prop))
        p.kind = Float;
    else
        return;  // a kind the host cannot build again
    OxUndoAccess::save(prop, p.state);
    m_props.push_back(p);
    // Aliases elsewhere that stand for it lose it when it dies.
    for (OxProperty* alias : OxUndoAccess::createdAliases(prop))
        m_repoints.push_back(AliasOf{OxUndoIds::idOf(alias), p.id});
}

// Collects the links that drive this property and those it drives, as removing it affects both.
// The owner of a driven link may lie outside the fragment; it is then looked up in the living
// scene on restore.
void OxUndoFragment::addLinksOf(OxNumericProperty* prop)
{
    auto add = [this](OxController* controller) {
        auto* link = qobject_cast<OxERCLink*>(controller);
        auto* owner = link ? qobject_cast<OxNumericProperty*>(link->getOwner()) : nullptr;
        if (!owner)
            return;
        const quint64 id = OxUndoIds::idOf(link);
        // A link between two captured properties is met twice, once as a controller of its owner
        // and once as a slave controller of its input. Only the first meeting is stored, or
        // restoring would have two entries for one link.
        if (m_seenLinks.contains(id))
            return;
        m_seenLinks.insert(id);
        Link l;
        l.id = id;
        l.owner = OxUndoIds::idOf(owner);
        l.input = OxUndoIds::idOf(link->getProperty());
        // The place is searched in the owner's list, since a link reached through the slave
        // controllers has a different position there from the one it has on its owner.
        for (int i = 0; i < owner->getNumControllers(); ++i)
            if (owner->getController(i) == link)
                l.index = i;
        OxUndoAccess::save(link, l.state);
        m_links.push_back(l);
    };
    for (int i = 0; i < prop->getNumControllers(); ++i)
        add(prop->getController(i));
    for (int i = 0; i < prop->getNumSlaveControllers(); ++i)
        add(prop->getSlaveController(i));
    if (OxNumericProperty* partner = prop->getLinkedProperty()) {
        const quint64 a = OxUndoIds::idOf(prop);
        const quint64 b = OxUndoIds::idOf(partner);
        // A join has no direction. If 5 and 9 are joined and both captured, the first visit stores
        // 5, 9 and the second arrives with 9, 5, which the swapped comparison recognises.
        const bool known = std::any_of(m_joins.begin(), m_joins.end(), [a, b](const Join& j) {
            return (j.first == a && j.second == b) || (j.first == b && j.second == a);
        });
        if (!known)
            m_joins.push_back(Join{a, b});
    }
}

// Makes an empty object of the recorded kind; its state, owner and number are given by
// restoreProperties. A new kind needs a case here as well as a cast in addProperty.
OxProperty* OxUndoFragment::build(const Prop& p)
{
    const QString& name = p.state.name;
    switch (p.kind) {
    case Float:
        return new OxFloatProperty(name);
    case Int:
        return new OxIntProperty(name);
    case Enum:
        return new OxEnumProperty(name, p.state.items);
    case Bool:
        return new OxBoolProperty(name);
    case Color:
        return new OxColorProperty(name);
    case NodeRef:
        return new OxNumericNodeProperty(name);
    case Text:
        return new OxStringProperty(name);
    }
    return nullptr;
}

// The order is binding, since each stage looks up by number what the earlier ones built:
// properties need their nodes, links need both properties, and relations need properties and
// nodes. Objects that are still in place are not built a second time.
void OxUndoFragment::restore(OxScene* scene) const
{
    restoreNodes(scene);
    restoreProperties();
    restoreLinks();
    restoreRelations();
}

// Nodes: figures before the bones that belong to them; then scene places, low first.
void OxUndoFragment::restoreNodes(OxScene* scene) const
{
    buildNodes();
    placeNodes(scene);
    // Parents are set once the nodes have been built and placed, because a child may stand before
    // its parent in m_nodes. A top-level node has parent number 0, which finds null, and so it
    // becomes top-level again.
    for (const Node& n : m_nodes)
        if (OxNode* node = OxUndoIds::get<OxNode>(n.id))
            node->setNodeParent(OxUndoIds::get<OxNode>(n.parent));
    for (const ChildOf& c : m_children)
        if (OxNode* child = OxUndoIds::get<OxNode>(c.child))
            child->setNodeParent(OxUndoIds::get<OxNode>(c.parent));
    for (const BoneOf& b : m_bones)
        if (auto* bone = OxUndoIds::get<OxBone>(b.bone))
            bone->setSkeleton(OxUndoIds::get<OxSkeleton>(b.figure));
}

void OxUndoFragment::buildNodes() const
{
    std::vector<const Node*> order;
    for (const Node& n : m_nodes)
        order.push_back(&n);
    // A bone's constructor is given its skeleton, so a figure in the same fragment must exist and
    // carry its number first. A list of bone, figure is built as figure, bone; nodes that are not
    // bones keep their order among themselves.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) {
                         return a->kind != Bone && b->kind == Bone;
                     });
    for (const Node* n : order) {
        // A node that was taken out of the scene but not deleted still answers to its number and
        // is used again instead of being replaced.
        if (OxUndoIds::get<OxNode>(n->id))
            continue;
        OxNode* node = nullptr;
        switch (n->kind) {
        case PlainNode: node = new OxNode(n->name); break;
        case Figure: node = new OxSkeleton(n->name); break;
        case LegacyFigure: node = new OxLegacyFigure(n->name); break;
        case Bone: node = new OxBone(n->name, OxUndoIds::get<OxSkeleton>(n->figure)); break;
        }
        node->setLabel(n->label);
        // From here on, other records that hold this number reach the new object, including those
        // that were made for the one it replaces.
        OxUndoIds::rebind(n->id, node);
    }
}

void OxUndoFragment::placeNodes(OxScene* scene) const
{
    std::vector<const Node*> order;
    for (const Node& n : m_nodes)
        order.push_back(&n);
    // Low places go first so that each index is valid again when its turn comes. If places 2 and 5
    // were taken from six nodes, four remain; inserting at 2 makes five, and 5 is then the end of
    // the list.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->sceneIndex < b->sceneIndex; });
    for (const Node* n : order) {
        OxNode* node = OxUndoIds::get<OxNode>(n->id);
        // A node that is already in a scene is left alone. If the scene refuses the node, it is
        // deleted, its number finds nothing any more, and restoreProperties then drops the
        // properties that belonged to it.
        if (node && !node->getScene() && scene
            && !OxUndoAccess::insertNode(scene, node, n->sceneIndex))
            delete node;
    }
}

// Properties: every object first (an alias may stand for one built here), then each into
// its list at its old place, low places first.
void OxUndoFragment::restoreProperties() const
{
    QList<const Prop*> added;
    for (const Prop& p : m_props) {
        OxProperty* prop = OxUndoIds::get<OxProperty>(p.id);
        // A property that has an owner is already in place and keeps its present state. One that
        // is alive without an owner is put back as it is, and only a dead one is built anew.
        if (prop && prop->getOwner())
            continue;
        if (!prop) {
            prop = build(p);
            if (!prop)
                continue;
            OxUndoIds::rebind(p.id, prop);
        }
        added.append(&p);
    }
    for (const Prop* p : qAsConst(added))
        if (p->isAlias)
            if (OxProperty* prop = OxUndoIds::get<OxProperty>(p->id))
                OxUndoAccess::reattachAlias(prop, OxUndoIds::get<OxProperty>(p->aliasTarget));
    // Public and private entries are sorted together by index. That does no harm, as each goes
    // into its own list and only the order within that list counts.
    std::stable_sort(added.begin(), added.end(),
                     [](const Prop* a, const Prop* b) { return a->index < b->index; });
    for (const Prop* p : qAsConst(added)) {
        OxProperty* prop = OxUndoIds::get<OxProperty>(p->id);
        auto* element = OxUndoIds::get<OxElement>(p->element);
        if (!prop)
            continue;
        // The state is set before insertion, so that the property enters its element under its own
        // name and with its own values.
        OxUndoAccess::restore(prop, p->state);
        // With its element gone or the insertion refused, nothing owns the property, so it has to
        // be deleted here.
        if (!element || !OxUndoAccess::insertProperty(element, prop, p->isPrivate, p->index)) {
            delete prop;
            continue;
        }
        // What it holds once more, now that it is in the scene (keys read its frame).
        OxUndoAccess::restore(prop, p->state);
    }
}

// Links, each at its old place on its owner, low places first.
void OxUndoFragment::restoreLinks() const
{
    std::vector<const Link*> links;
    for (const Link& l : m_links)
        links.push_back(&l);
    std::stable_sort(links.begin(), links.end(),
                     [](const Link* a, const Link* b) { return a->index < b->index; });
    for (const Link* l : links) {
        auto* owner = OxUndoIds::get<OxNumericProperty>(l->owner);
        auto* input = OxUndoIds::get<OxNumericProperty>(l->input);
        auto* existing = OxUndoIds::get<OxERCLink>(l->id);
        // Both ends must exist, and a link that still has an owner is left in place, which keeps a
        // second copy from being added.
        if (!owner || !input || (existing && existing->getOwner()))
            continue;
        auto* link = new OxERCLink(input, OxERCLink::ERCType(l->state.type), l->state.scalar);
        OxUndoAccess::restore(link, l->state);
        if (!owner->insertController(link, l->index)) {
            delete link;
            continue;
        }
        // The number moves to the new link only after the insertion succeeded, so it never names
        // the one deleted above.
        OxUndoIds::rebind(l->id, link);
    }
}

// What ties the fragment to the rest of the scene: property links, aliases that stand for
// its properties, properties that name its nodes.
void OxUndoFragment::restoreRelations() const
{
    for (const Join& j : m_joins) {
        auto* a = OxUndoIds::get<OxNumericProperty>(j.first);
        auto* b = OxUndoIds::get<OxNumericProperty>(j.second);
        if (a && b)
            a->joinProperty(b);
    }
    for (const AliasOf& r : m_repoints) {
        OxProperty* alias = OxUndoIds::get<OxProperty>(r.alias);
        OxProperty* target = OxUndoIds::get<OxProperty>(r.target);
        // An alias that belongs to the fragment itself may have been attached by restoreProperties
        // already; it is then not attached again.
        if (alias && target && alias->getAliasTarget() != target)
            OxUndoAccess::reattachAlias(alias, target);
    }
    for (const NodeOf& r : m_nodeValues)
        if (auto* prop = OxUndoIds::get<OxNumericNodeProperty>(r.property))
            prop->setNodeValue(OxUndoIds::get<OxNode>(r.node));
    for (const NodeOf& r : m_displayNodes)
        if (auto* prop = OxUndoIds::get<OxProperty>(r.property))
            prop->setDisplayNodeOverride(OxUndoIds::get<OxNode>(r.node));
}

// The reverse of restore: undoes an addition or repeats a removal. What was captured stays in the
// fragment, so the two can alternate as often as the user undoes and redoes.
void OxUndoFragment::remove(OxScene* scene) const
{
    if (!m_nodes.empty()) {
        for (const Node& n : m_nodes) {
            // Each node is looked up again on its turn instead of being held by pointer, so one
            // that died together with an earlier node is simply skipped.
            OxNode* node = OxUndoIds::get<OxNode>(n.id);
            if (!node || !scene || node->getScene() != scene)
                continue;
            if (m_deleted)
                delete node;
            else
                scene->removeNode(node);
        }
        // When there are nodes, the captured properties are theirs and go with them; the loop
        // below is for fragments made by captureProperty.
        return;
    }
    for (const Prop& p : m_props)
        if (OxProperty* prop = OxUndoIds::get<OxProperty>(p.id)) {
            if (OxElement* owner = prop->getOwner())
                owner->removeProperty(prop);
            delete prop;
        }
}

// ---------------------------------------------------------------------------------------
// Records

namespace {

QString labelOf(const OxProperty* prop)
{
    return prop ? prop->getLabel() : QString();
}

// The own state of elements and of the scene, beside the kinds OxUndoAccess saves.
struct ElementNames
{
    QString name, label;
    bool operator==(const ElementNames& o) const { return name == o.name && label == o.label; }
};

struct PlayRange
{
    int start = 0, end = 0;
    bool operator==(const PlayRange& o) const { return start == o.start && end == o.end; }
};

// ObjectState picks these overloads by argument type. An overload for a state type declared
// outside this unnamed namespace has to stand above the template, since only names visible at its
// definition are found for it.
void saveState(const OxProperty* prop, OxPropertyState& state) { OxUndoAccess::save(prop, state); }
void restoreState(OxProperty* prop, const OxPropertyState& state)
{
    OxUndoAccess::restore(prop, state);
}
void saveState(const OxERCLink* link, OxLinkState& state) { OxUndoAccess::save(link, state); }
void restoreState(OxERCLink* link, const OxLinkState& state) { OxUndoAccess::restore(link, state); }

void saveState(const OxElement* element, ElementNames& state)
{
    state = {element->getName(), element->getLabel()};
}

void restoreState(OxElement* element, const ElementNames& state)
{
    // Setters called while a step is applied add no new records, because the history does not
    // record while applying.
    OxUndoAccess::setName(element, state.name);
    element->setLabel(state.label);
}

void saveState(const OxScene* scene, PlayRange& state)
{
    state = {scene->getPlayRangeStart(), scene->getPlayRangeEnd()};
}

void restoreState(OxScene* scene, const PlayRange& state)
{
    scene->setPlayRange(state.start, state.end);
}

// An object's own state before its first change in a step and, once sealed, after its last.
template <class T, class State>
class ObjectState : public OxUndoRecord
{
public:
    // Takes the state from before, so the record has to be made before the object changes. A drag
    // from 0 to 5 makes it at 0, leaves it open over the moves between, and seal() reads the 5.
    ObjectState(T* object, const QString& text) : m_id(OxUndoIds::idOf(object)), m_text(text)
    {
        saveState(object, m_before);
    }
    void undo(OxScene*) override { apply(m_before); }
    // m_after is filled by seal() alone. A redo can rely on it because a step that is undone while
    // still running seals its open records first.
    void redo(OxScene*) override { apply(m_after); }
    QString text() const override { return m_text; }
    bool isState() const override { return true; }
    // False tells the step to drop the record: the object is gone, or it ended where it began, as
    // with a value that went from 1 to 5 and back to 1. The comparison relies on the operator== of
    // the state type, so a field missing there would let a change to that field alone be lost.
    bool seal() override
    {
        T* object = OxUndoIds::get<T>(m_id);
        if (!object)
            return false;
        saveState(object, m_after);
        return !(m_after == m_before);
    }

private:
    void apply(const State& state)
    {
        if (T* object = OxUndoIds::get<T>(m_id))
            restoreState(object, state);
    }
    quint64 m_id;
    QString m_text;
    State m_before, m_after;
};

// Covers both directions with one flag: an inserted link is taken out by undo and put back by
// redo, a removed one the other way round. The link's state is copied when the record is made, so
// that put() can build the link after the old object is gone.
class ControllerChange : public OxUndoRecord
{
public:
    // The link must still have its input here; the hooks make this record only for links whose
    // getProperty() is not null.
    ControllerChange(OxNumericProperty* owner, OxERCLink* link, int at, bool inserted)
        : m_owner(OxUndoIds::idOf(owner)), m_link(OxUndoIds::idOf(link)),
          m_input(OxUndoIds::idOf(link->getProperty())), m_at(at), m_inserted(inserted)
    {
        OxUndoAccess::save(link, m_state);
    }
    void undo(OxScene*) override { m_inserted ? take() : put(); }
    void redo(OxScene*) override { m_inserted ? put() : take(); }
    QString text() const override
    {
        if (m_inserted)
            return QCoreApplication::translate("OxSceneUndo", "Add Link");
        return QCoreApplication::translate("OxSceneUndo", "Remove Link");
    }

private:
    void take()
    {
        auto* owner = OxUndoIds::get<OxNumericProperty>(m_owner);
        auto* link = OxUndoIds::get<OxERCLink>(m_link);
        // Does nothing if the link has meanwhile left this owner.
        if (owner && link && link->getOwner() == owner)
            owner->removeController(link);
    }
    void put()
    {
        auto* owner = OxUndoIds::get<OxNumericProperty>(m_owner);
        auto* input = OxUndoIds::get<OxNumericProperty>(m_input);
        if (!owner || !input)
            return;
        // Builds a new link each time rather than reviving the old one, then gives it the old
        // number so that state records of the link keep working.
        auto* link = new OxERCLink(input, OxERCLink::ERCType(m_state.type), m_state.scalar);
        OxUndoAccess::restore(link, m_state);
        if (!owner->insertController(link, m_at)) {
            delete link;
            return;
        }
        OxUndoIds::rebind(m_link, link);
    }
    quint64 m_owner, m_link, m_input;
    int m_at;
    bool m_inserted;
    OxLinkState m_state;
};

// Joins or cuts a pair of linked properties. Joining needs both to be alive, while cutting goes
// through the first one only.
class PropertyLinkChange : public OxUndoRecord
{
public:
    PropertyLinkChange(OxNumericProperty* a, OxNumericProperty* b, bool linked)
        : m_a(OxUndoIds::idOf(a)), m_b(OxUndoIds::idOf(b)), m_linked(linked)
    {
    }
    void undo(OxScene*) override { m_linked ? cut() : join(); }
    void redo(OxScene*) override { m_linked ? join() : cut(); }
    QString text() const override
    {
        if (m_linked)
            return QCoreApplication::translate("OxSceneUndo", "Link Properties");
        return QCoreApplication::translate("OxSceneUndo", "Unlink Properties");
    }

private:
    void join()
    {
        auto* a = OxUndoIds::get<OxNumericProperty>(m_a);
        auto* b = OxUndoIds::get<OxNumericProperty>(m_b);
        if (a && b)
            a->joinProperty(b);
    }
    void cut()
    {
        if (auto* a = OxUndoIds::get<OxNumericProperty>(m_a))
            a->unlink();
    }
    quint64 m_a, m_b;
    bool m_linked;
};

// Properties or nodes that came into the scene or left it, as the fragment they make.
class FragmentChange : public OxUndoRecord
{
public:
    FragmentChange(const QString& label, bool added) : m_label(label), m_added(added) {}
    OxUndoFragment& fragment() { return m_fragment; }
    void undo(OxScene* scene) override
    {
        m_added ? m_fragment.remove(scene) : m_fragment.restore(scene);
    }
    // The fragment holds the state at the moment it was captured, and later changes have records
    // of their own. If a node is added and a value on it then goes from 0 to 5, redo rebuilds it
    // with 0 and the next record, finding the property by its number, sets 5.
    void redo(OxScene* scene) override
    {
        m_added ? m_fragment.restore(scene) : m_fragment.remove(scene);
    }
    QString text() const override
    {
        if (m_added)
            return QCoreApplication::translate("OxSceneUndo", "Add %1").arg(m_label);
        return QCoreApplication::translate("OxSceneUndo", "Remove %1").arg(m_label);
    }

private:
    OxUndoFragment m_fragment;
    QString m_label;
    bool m_added;
};

class Reparent : public OxUndoRecord
{
public:
    // Made after the move: the new parent is read from the node, and the old one has to be passed
    // in. Either may be null, which is stored as 0 and applied as no parent.
    Reparent(OxNode* node, OxNode* oldParent)
        : m_node(OxUndoIds::idOf(node)), m_old(OxUndoIds::idOf(oldParent)),
          m_new(OxUndoIds::idOf(node->getNodeParent())), m_label(node->getLabel())
    {
    }
    void undo(OxScene*) override { apply(m_old); }
    void redo(OxScene*) override { apply(m_new); }
    QString text() const override
    {
        return QCoreApplication::translate("OxSceneUndo", "Change Parent of %1").arg(m_label);
    }

private:
    void apply(quint64 parent)
    {
        if (auto* node = OxUndoIds::get<OxNode>(m_node))
            node->setNodeParent(OxUndoIds::get<OxNode>(parent));
    }
    quint64 m_node, m_old, m_new;
    QString m_label;
};

}  // namespace

std::unique_ptr<OxUndoRecord> OxUndoRecords::propertyState(OxProperty* prop)
{
    // The label is read before the change is made, so renaming a property from A to B gives a step
    // called after A.
    return std::make_unique<ObjectState<OxProperty, OxPropertyState>>(
        prop, QCoreApplication::translate("OxSceneUndo", "Change %1").arg(labelOf(prop)));
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::linkState(OxERCLink* link)
{
    return std::make_unique<ObjectState<OxERCLink, OxLinkState>>(
        link, QCoreApplication::translate("OxSceneUndo", "Change Link"));
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::elementState(OxElement* element)
{
    return std::make_unique<ObjectState<OxElement, ElementNames>>(
        element, QCoreApplication::translate("OxSceneUndo", "Change %1").arg(element->getLabel()));
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::sceneState(OxScene* scene)
{
    return std::make_unique<ObjectState<OxScene, PlayRange>>(
        scene, QCoreApplication::translate("OxSceneUndo", "Change Play Range"));
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::controller(OxNumericProperty* owner, OxERCLink* link,
                                                        int at, bool inserted)
{
    return std::make_unique<ControllerChange>(owner, link, at, inserted);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::propertyLink(OxNumericProperty* a, OxNumericProperty* b,
                                                          bool linked)
{
    return std::make_unique<PropertyLinkChange>(a, b, linked);
}

// A removal must call this while the property is still in its element, because the capture reads
// its owner and its place from there.
std::unique_ptr<OxUndoRecord> OxUndoRecords::property(OxProperty* prop, bool added)
{
    auto record = std::make_unique<FragmentChange>(labelOf(prop), added);
    record->fragment().captureProperty(prop);
    return record;
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::nodes(const QList<OxNode*>& nodes, bool added,
                                                   bool deleted)
{
    // A step that covers several nodes is named after the first of them.
    auto record = std::make_unique<FragmentChange>(
        nodes.isEmpty() ? QString() : nodes.first()->getLabel(), added);
    record->fragment().captureNodes(nodes, deleted);
    // What names a node that goes loses it; a node that comes is named by nothing yet.
    if (!added && !nodes.isEmpty())
        record->fragment().addNodeReferences(nodes.first()->getScene(), nodes);
    return record;
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::reparent(OxNode* node, OxNode* oldParent)
{
    return std::make_unique<Reparent>(node, oldParent);
}
