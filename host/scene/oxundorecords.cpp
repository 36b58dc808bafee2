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
    if (!prop)
        return;
    addProperty(prop, prop->getOwner());
    for (const Prop& p : m_props)
        if (auto* numeric = OxUndoIds::get<OxNumericProperty>(p.id))
            addLinksOf(numeric);
}

void OxUndoFragment::captureNodes(const QList<OxNode*>& nodes, bool deleted)
{
    m_deleted = deleted;
    for (OxNode* node : nodes) {
        for (int i = 0; i < node->getNumNodeChildren(); ++i)
            if (!nodes.contains(node->getNodeChild(i)))
                m_children.push_back(Pair{OxUndoIds::idOf(node->getNodeChild(i)), OxUndoIds::idOf(node)});
        Node n;
        n.id = OxUndoIds::idOf(node);
        n.name = node->getName();
        n.label = node->getLabel();
        n.parent = OxUndoIds::idOf(node->getNodeParent());
        n.sceneIndex = node->getScene() ? node->getScene()->findNodeIndex(node) : -1;
        if (auto* bone = qobject_cast<OxBone*>(node)) {
            n.kind = Bone;
            n.figure = OxUndoIds::idOf(bone->getSkeleton());
        } else if (qobject_cast<OxLegacyFigure*>(node)) {
            n.kind = LegacyFigure;
        } else if (qobject_cast<OxSkeleton*>(node)) {
            n.kind = Figure;
        }
        m_nodes.push_back(n);
        for (int i = 0; i < node->getNumProperties(); ++i)
            addProperty(node->getProperty(i), node);
        for (int i = 0; i < node->getNumPrivateProperties(); ++i)
            addProperty(node->getPrivateProperty(i), node);
    }
    for (const Prop& p : m_props)
        if (auto* numeric = OxUndoIds::get<OxNumericProperty>(p.id))
            addLinksOf(numeric);
}

void OxUndoFragment::addNodeReferences(OxScene* scene, const QList<OxNode*>& nodes)
{
    if (!scene)
        return;
    const QSet<const OxNode*> set(nodes.begin(), nodes.end());
    auto visit = [this, &set](OxProperty* prop) {
        if (set.contains(prop->getDisplayNodeOverride()))
            m_displayNodes.push_back(
                Pair{OxUndoIds::idOf(prop), OxUndoIds::idOf(prop->getDisplayNodeOverride())});
        auto* ref = qobject_cast<OxNumericNodeProperty*>(prop);
        if (ref && set.contains(ref->getNodeValue()))
            m_nodeValues.push_back(
                Pair{OxUndoIds::idOf(prop), OxUndoIds::idOf(ref->getNodeValue())});
    };
    for (int n = 0; n < scene->getNumNodes(); ++n) {
        OxNode* node = scene->getNode(n);
        for (int i = 0; i < node->getNumProperties(); ++i)
            visit(node->getProperty(i));
        for (int i = 0; i < node->getNumPrivateProperties(); ++i)
            visit(node->getPrivateProperty(i));
    }
}

void OxUndoFragment::addProperty(OxProperty* prop, OxElement* element)
{
    Prop p;
    p.id = OxUndoIds::idOf(prop);
    p.element = OxUndoIds::idOf(element);
    p.isPrivate = prop->isPrivateProperty();
    p.index = element ? OxUndoAccess::indexOfProperty(element, prop) : -1;
    p.isAlias = prop->isAlias();
    p.aliasTarget = OxUndoIds::idOf(prop->getAliasTarget());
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
        m_repoints.push_back(Pair{OxUndoIds::idOf(alias), p.id});
}

void OxUndoFragment::addLinksOf(OxNumericProperty* prop)
{
    auto add = [this](OxController* controller) {
        auto* link = qobject_cast<OxERCLink*>(controller);
        auto* owner = link ? qobject_cast<OxNumericProperty*>(link->getOwner()) : nullptr;
        if (!owner)
            return;
        const quint64 id = OxUndoIds::idOf(link);
        if (m_seenLinks.contains(id))
            return;
        m_seenLinks.append(id);
        Link l;
        l.id = id;
        l.owner = OxUndoIds::idOf(owner);
        l.input = OxUndoIds::idOf(link->getProperty());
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
        const bool known = std::any_of(m_joins.begin(), m_joins.end(), [a, b](const Pair& j) {
            return (j.a == a && j.b == b) || (j.a == b && j.b == a);
        });
        if (!known)
            m_joins.push_back(Pair{a, b});
    }
}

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

void OxUndoFragment::restore(OxScene* scene) const
{
    // Nodes: figures before the bones that belong to them; then scene places, low first.
    std::vector<const Node*> order;
    for (const Node& n : m_nodes)
        order.push_back(&n);
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) {
                         return a->kind != Bone && b->kind == Bone;
                     });
    for (const Node* n : order) {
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
        OxUndoIds::rebind(n->id, node);
    }
    order.clear();
    for (const Node& n : m_nodes)
        order.push_back(&n);
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->sceneIndex < b->sceneIndex; });
    for (const Node* n : order) {
        OxNode* node = OxUndoIds::get<OxNode>(n->id);
        if (node && !node->getScene() && scene
            && !OxUndoAccess::insertNode(scene, node, n->sceneIndex))
            delete node;
    }
    for (const Node& n : m_nodes)
        if (OxNode* node = OxUndoIds::get<OxNode>(n.id))
            node->setNodeParent(OxUndoIds::get<OxNode>(n.parent));
    for (const Pair& c : m_children)
        if (OxNode* child = OxUndoIds::get<OxNode>(c.a))
            child->setNodeParent(OxUndoIds::get<OxNode>(c.b));

    // Properties: every object first (an alias may stand for one built here), then each
    // into its list at its old place, low places first.
    QList<const Prop*> added;
    for (const Prop& p : m_props) {
        OxProperty* prop = OxUndoIds::get<OxProperty>(p.id);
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
    std::stable_sort(added.begin(), added.end(),
                     [](const Prop* a, const Prop* b) { return a->index < b->index; });
    for (const Prop* p : qAsConst(added)) {
        OxProperty* prop = OxUndoIds::get<OxProperty>(p->id);
        auto* element = OxUndoIds::get<OxElement>(p->element);
        if (!prop)
            continue;
        OxUndoAccess::restore(prop, p->state);
        if (!element || !OxUndoAccess::insertProperty(element, prop, p->isPrivate, p->index)) {
            delete prop;
            continue;
        }
        // What it holds once more, now that it is in the scene (keys read its frame).
        OxUndoAccess::restore(prop, p->state);
    }

    std::vector<const Link*> links;
    for (const Link& l : m_links)
        links.push_back(&l);
    std::stable_sort(links.begin(), links.end(),
                     [](const Link* a, const Link* b) { return a->index < b->index; });
    for (const Link* l : links) {
        auto* owner = OxUndoIds::get<OxNumericProperty>(l->owner);
        auto* input = OxUndoIds::get<OxNumericProperty>(l->input);
        auto* existing = OxUndoIds::get<OxERCLink>(l->id);
        if (!owner || !input || (existing && existing->getOwner()))
            continue;
        auto* link = new OxERCLink(input, OxERCLink::ERCType(l->state.type), l->state.scalar);
        OxUndoAccess::restore(link, l->state);
        if (!owner->insertController(link, l->index)) {
            delete link;
            continue;
        }
        OxUndoIds::rebind(l->id, link);
    }
    for (const Pair& j : m_joins) {
        auto* a = OxUndoIds::get<OxNumericProperty>(j.a);
        auto* b = OxUndoIds::get<OxNumericProperty>(j.b);
        if (a && b)
            a->joinProperty(b);
    }
    for (const Pair& r : m_repoints) {
        OxProperty* alias = OxUndoIds::get<OxProperty>(r.a);
        OxProperty* target = OxUndoIds::get<OxProperty>(r.b);
        if (alias && target && alias->getAliasTarget() != target)
            OxUndoAccess::reattachAlias(alias, target);
    }
    for (const Pair& r : m_nodeValues)
        if (auto* prop = OxUndoIds::get<OxNumericNodeProperty>(r.a))
            prop->setNodeValue(OxUndoIds::get<OxNode>(r.b));
    for (const Pair& r : m_displayNodes)
        if (auto* prop = OxUndoIds::get<OxProperty>(r.a))
            prop->setDisplayNodeOverride(OxUndoIds::get<OxNode>(r.b));
}

void OxUndoFragment::remove(OxScene* scene) const
{
    if (!m_nodes.empty()) {
        for (const Node& n : m_nodes) {
            OxNode* node = OxUndoIds::get<OxNode>(n.id);
            if (!node || !scene || node->getScene() != scene)
                continue;
            if (m_deleted)
                delete node;
            else
                scene->removeNode(node);
        }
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

class PropertyState : public OxUndoRecord
{
public:
    explicit PropertyState(OxProperty* prop) : m_id(OxUndoIds::idOf(prop)), m_label(labelOf(prop))
    {
        OxUndoAccess::save(prop, m_before);
    }
    void undo(OxScene*) override { apply(m_before); }
    void redo(OxScene*) override { apply(m_after); }
    QString text() const override
    {
        return QCoreApplication::translate("OxSceneUndo", "Change %1").arg(m_label);
    }
    bool isState() const override { return true; }
    bool seal() override
    {
        OxProperty* prop = OxUndoIds::get<OxProperty>(m_id);
        if (!prop)
            return false;
        OxUndoAccess::save(prop, m_after);
        return m_after != m_before;
    }

private:
    void apply(const OxPropertyState& state)
    {
        if (OxProperty* prop = OxUndoIds::get<OxProperty>(m_id))
            OxUndoAccess::restore(prop, state);
    }
    quint64 m_id;
    QString m_label;
    OxPropertyState m_before, m_after;
};

class LinkState : public OxUndoRecord
{
public:
    explicit LinkState(OxERCLink* link) : m_id(OxUndoIds::idOf(link))
    {
        OxUndoAccess::save(link, m_before);
    }
    void undo(OxScene*) override { apply(m_before); }
    void redo(OxScene*) override { apply(m_after); }
    QString text() const override
    {
        return QCoreApplication::translate("OxSceneUndo", "Change Link");
    }
    bool isState() const override { return true; }
    bool seal() override
    {
        OxERCLink* link = OxUndoIds::get<OxERCLink>(m_id);
        if (!link)
            return false;
        OxUndoAccess::save(link, m_after);
        return !(m_after == m_before);
    }

private:
    void apply(const OxLinkState& state)
    {
        if (OxERCLink* link = OxUndoIds::get<OxERCLink>(m_id))
            OxUndoAccess::restore(link, state);
    }
    quint64 m_id;
    OxLinkState m_before, m_after;
};

class ElementState : public OxUndoRecord
{
public:
    explicit ElementState(OxElement* element)
        : m_id(OxUndoIds::idOf(element)), m_before{element->getName(), element->getLabel()}
    {
    }
    void undo(OxScene*) override { apply(m_before); }
    void redo(OxScene*) override { apply(m_after); }
    QString text() const override
    {
        return QCoreApplication::translate("OxSceneUndo", "Change %1").arg(m_before.second);
    }
    bool isState() const override { return true; }
    bool seal() override
    {
        OxElement* element = OxUndoIds::get<OxElement>(m_id);
        if (!element)
            return false;
        m_after = {element->getName(), element->getLabel()};
        return m_after != m_before;
    }

private:
    void apply(const QPair<QString, QString>& state)
    {
        if (OxElement* element = OxUndoIds::get<OxElement>(m_id)) {
            element->setName(state.first);
            element->setLabel(state.second);
        }
    }
    quint64 m_id;
    QPair<QString, QString> m_before, m_after;
};

class SceneState : public OxUndoRecord
{
public:
    explicit SceneState(OxScene* scene)
        : m_scene(scene), m_before{scene->getPlayRangeStart(), scene->getPlayRangeEnd()}
    {
    }
    void undo(OxScene* scene) override { scene->setPlayRange(m_before.first, m_before.second); }
    void redo(OxScene* scene) override { scene->setPlayRange(m_after.first, m_after.second); }
    QString text() const override
    {
        return QCoreApplication::translate("OxSceneUndo", "Change Play Range");
    }
    bool isState() const override { return true; }
    bool seal() override
    {
        if (!m_scene)
            return false;
        m_after = {m_scene->getPlayRangeStart(), m_scene->getPlayRangeEnd()};
        return m_after != m_before;
    }

private:
    QPointer<OxScene> m_scene;
    QPair<int, int> m_before, m_after;
};

class ControllerChange : public OxUndoRecord
{
public:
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
        if (owner && link && link->getOwner() == owner)
            owner->removeController(link);
    }
    void put()
    {
        auto* owner = OxUndoIds::get<OxNumericProperty>(m_owner);
        auto* input = OxUndoIds::get<OxNumericProperty>(m_input);
        if (!owner || !input)
            return;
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

class PropertyListChange : public OxUndoRecord
{
public:
    PropertyListChange(OxProperty* prop, bool added) : m_label(labelOf(prop)), m_added(added)
    {
        m_fragment.captureProperty(prop);
    }
    void undo(OxScene* scene) override
    {
        m_added ? m_fragment.remove(scene) : m_fragment.restore(scene);
    }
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

class NodeListChange : public OxUndoRecord
{
public:
    NodeListChange(const QList<OxNode*>& nodes, bool added, bool deleted)
        : m_label(nodes.isEmpty() ? QString() : nodes.first()->getLabel()), m_added(added)
    {
        m_fragment.captureNodes(nodes, deleted);
        // What names a node that goes loses it; a node that comes is named by nothing yet.
        if (!added && !nodes.isEmpty())
            m_fragment.addNodeReferences(nodes.first()->getScene(), nodes);
    }
    void undo(OxScene* scene) override
    {
        m_added ? m_fragment.remove(scene) : m_fragment.restore(scene);
    }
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
    return std::make_unique<PropertyState>(prop);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::linkState(OxERCLink* link)
{
    return std::make_unique<LinkState>(link);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::elementState(OxElement* element)
{
    return std::make_unique<ElementState>(element);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::sceneState(OxScene* scene)
{
    return std::make_unique<SceneState>(scene);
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

std::unique_ptr<OxUndoRecord> OxUndoRecords::property(OxElement*, OxProperty* prop, bool added)
{
    return std::make_unique<PropertyListChange>(prop, added);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::nodes(const QList<OxNode*>& nodes, bool added,
                                                   bool deleted)
{
    return std::make_unique<NodeListChange>(nodes, added, deleted);
}

std::unique_ptr<OxUndoRecord> OxUndoRecords::reparent(OxNode* node, OxNode* oldParent)
{
    return std::make_unique<Reparent>(node, oldParent);
}
