// Internal to the undo history: the records a step is made of, and the fragments of a
// scene that a removal takes away and its undo builds again.

#pragma once

#include "oxundostate_p.h"

#include <QCoreApplication>
#include <QSet>

#include <memory>
#include <vector>

// A piece of the scene as it was: nodes, properties, the links that touch them, their
// property links, and the aliases elsewhere that stand for them. restore() builds what is
// missing under the old ids; remove() takes it out of the scene and deletes it.
class OxUndoFragment
{
public:
    void captureProperty(OxProperty* prop);
    // deleted: the nodes die outright (their children outside the fragment stay, under
    // the parent); else they leave the scene as removeNode takes them.
    void captureNodes(const QList<OxNode*>& nodes, bool deleted = false);
    // Properties anywhere in the scene that name one of the nodes.
    void addNodeReferences(OxScene* scene, const QList<OxNode*>& nodes);

    void restore(OxScene* scene) const;
    void remove(OxScene* scene) const;

private:
    enum NodeKind { PlainNode, Figure, LegacyFigure, Bone };
    enum PropKind { Float, Int, Enum, Bool, Color, NodeRef, Text };
    struct Node {
        quint64 id = 0;
        NodeKind kind = PlainNode;
        QString name, label;
        quint64 figure = 0, parent = 0;
        int sceneIndex = -1;
    };
    struct Prop {
        quint64 id = 0, element = 0, aliasTarget = 0;
        bool isAlias = false, isPrivate = false;
        int index = -1;
        PropKind kind = Float;
        OxPropertyState state;
    };
    struct Link {
        quint64 id = 0, owner = 0, input = 0;
        int index = -1;
        OxLinkState state;
    };
    // Relations between objects by their ids, each put back once both ends exist.
    struct Join {  // two properties linked to share their raw value
        quint64 first = 0, second = 0;
    };
    struct AliasOf {
        quint64 alias = 0, target = 0;
    };
    struct NodeOf {  // a property that names a node (its value, or where it is shown)
        quint64 property = 0, node = 0;
    };
    struct ChildOf {
        quint64 child = 0, parent = 0;
    };
    struct BoneOf {
        quint64 bone = 0, figure = 0;
    };

    // index: its place in its owner's list, when the caller knows it (else looked up).
    void addProperty(OxProperty* prop, OxElement* element, int index = -1);
    void addLinksOf(OxNumericProperty* prop);
    static OxProperty* build(const Prop& p);
    // The phases of restore(), in order.
    void restoreNodes(OxScene* scene) const;
    void buildNodes() const;
    void placeNodes(OxScene* scene) const;
    void restoreProperties() const;
    void restoreLinks() const;
    void restoreRelations() const;

    std::vector<Node> m_nodes;
    std::vector<Prop> m_props;
    std::vector<Link> m_links;
    std::vector<Join> m_joins;
    std::vector<AliasOf> m_repoints;      // aliases elsewhere of properties in the fragment
    std::vector<NodeOf> m_nodeValues;     // node properties elsewhere naming nodes in it
    std::vector<NodeOf> m_displayNodes;   // properties elsewhere shown with nodes in it
    std::vector<ChildOf> m_children;      // children outside the fragment of its nodes
    std::vector<BoneOf> m_bones;          // bones outside the fragment of its figures
    bool m_deleted = false;
    QSet<quint64> m_seenLinks;

    friend class OxUndoRecords;
};

class OxUndoRecord
{
public:
    virtual ~OxUndoRecord() = default;
    virtual void undo(OxScene* scene) = 0;
    virtual void redo(OxScene* scene) = 0;
    // What a step of this record alone is called.
    virtual QString text() const = 0;
    // A state record: kept open, and so merged, until a structural change or the step's end.
    virtual bool isState() const { return false; }
    // Takes the after-state; false when the record changes nothing and can go.
    virtual bool seal() { return true; }
};

// The records there are, and the capture of each.
class OxUndoRecords
{
public:
    static std::unique_ptr<OxUndoRecord> propertyState(OxProperty* prop);
    static std::unique_ptr<OxUndoRecord> linkState(OxERCLink* link);
    static std::unique_ptr<OxUndoRecord> elementState(OxElement* element);
    static std::unique_ptr<OxUndoRecord> sceneState(OxScene* scene);

    static std::unique_ptr<OxUndoRecord> controller(OxNumericProperty* owner, OxERCLink* link,
                                                    int at, bool inserted);
    static std::unique_ptr<OxUndoRecord> propertyLink(OxNumericProperty* a, OxNumericProperty* b,
                                                      bool linked);
    static std::unique_ptr<OxUndoRecord> property(OxProperty* prop, bool added);
    static std::unique_ptr<OxUndoRecord> nodes(const QList<OxNode*>& nodes, bool added,
                                               bool deleted = false);
    static std::unique_ptr<OxUndoRecord> reparent(OxNode* node, OxNode* oldParent);
};
