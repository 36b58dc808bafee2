// Internal to the undo history: the own state of each kind of host object, the ids that
// name objects across their deletion and re-creation, and the hooks the objects call.

#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class OxController;
class OxElement;
class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxProperty;
class OxScene;
class OxSceneUndo;
class OxUndoRecord;

// What a property holds of its own: never what it reads through an alias or a link.
struct OxPropertyState
{
    QString name, label, path;
    bool rig = false, morph = false, hidden = false;
    quint64 displayNode = 0;
    // Numeric kinds.
    bool clamped = false;
    double min = 0, max = 0, defaultValue = 0, sensitivity = 0, raw = 0;
    QVector<QPair<int, double>> keys;
    QStringList items;   // enum
    QColor color;        // colour: hue, saturation, alpha
    quint64 node = 0;    // node property
    QString text;        // string property

    bool operator==(const OxPropertyState& o) const;
    bool operator!=(const OxPropertyState& o) const { return !(*this == o); }
};

struct OxLinkKeyState
{
    double key, value, t, c, b;
    bool operator==(const OxLinkKeyState& o) const
    {
        return key == o.key && value == o.value && t == o.t && c == o.c && b == o.b;
    }
};

struct OxLinkState
{
    int type = 0;
    double scalar = 1.0;
    int interpolation = 0;
    bool saveWithOutput = false;
    QVector<OxLinkKeyState> keys;

    bool operator==(const OxLinkState& o) const
    {
        return type == o.type && scalar == o.scalar && interpolation == o.interpolation
               && saveWithOutput == o.saveWithOutput && keys == o.keys;
    }
};

// Names objects by a number that outlives them: an undone removal builds a new object and
// gives it the old one's number, so every older step still finds it.
class OxUndoIds
{
public:
    static quint64 idOf(const QObject* object);  // 0 for null
    static QObject* find(quint64 id);
    template <typename T>
    static T* get(quint64 id) { return qobject_cast<T*>(find(id)); }
    static void rebind(quint64 id, QObject* object);

private:
    static void prune();
    static QHash<const QObject*, quint64>& ids();
    static QHash<quint64, QPointer<QObject>>& objects();
};

// Everything the host objects tell the undo history, each a no-op unless the object's
// scene records. touch() comes before a change of the object's own state; the others
// after a structural change (or before, for a removal, while the object is still whole).
class OxUndoHooks
{
public:
    static void touch(OxProperty* prop);
    static void touch(OxERCLink* link);
    static void touch(OxElement* element);
    static void touch(OxScene* scene);

    static void controllerInserted(OxNumericProperty* owner, OxController* controller, int at);
    static void controllerTaking(OxNumericProperty* owner, OxController* controller, int at);
    static void propertiesLinked(OxNumericProperty* a, OxNumericProperty* b);
    static void propertiesUnlinking(OxNumericProperty* a, OxNumericProperty* b);
    static void propertyAdded(OxElement* element, OxProperty* prop);
    static void propertyRemoving(OxElement* element, OxProperty* prop);
    static void nodeAdded(OxScene* scene, OxNode* node);
    // deleted: the node dies outright, and its children stay, under its parent.
    static void nodesRemoving(OxScene* scene, const QList<OxNode*>& nodes, bool deleted = false);
    static void nodeReparented(OxNode* node, OxNode* oldParent);

    // The recorder of the scene that object belongs to, when it records now.
    static OxSceneUndo* recorderOf(const OxProperty* prop);
    static OxSceneUndo* recorderOf(const OxElement* element);
    static OxSceneUndo* recorderOf(OxScene* scene);
    static OxSceneUndo* recorderOf(const OxERCLink* link);

private:
    template <class T>
    static void touchObject(T* object, std::unique_ptr<OxUndoRecord> (*record)(T*));
};

// The host objects' private faces that the undo history reads and writes; implemented
// beside each class, where its private state lives.
class OxUndoAccess
{
public:
    static void save(const OxProperty* prop, OxPropertyState& state);
    static void restore(OxProperty* prop, const OxPropertyState& state);
    static void save(const OxERCLink* link, OxLinkState& state);
    static void restore(OxERCLink* link, const OxLinkState& state);

    // Puts a property into an element's list at a place; false if refused.
    static bool insertProperty(OxElement* element, OxProperty* prop, bool isPrivate, int at);
    static int indexOfProperty(const OxElement* element, const OxProperty* prop);
    // An element's name put back, as it was: a step undone in reverse order passes through
    // names that collide until its end.
    static void setName(OxElement* element, const QString& name);
    // Keeps an element's look-up by name in step with a name put back.
    static void renamed(OxElement* element, OxProperty* prop, const QString& oldName);
    // Makes alias (an alias of nothing, or of a property that is gone) stand for target.
    static void reattachAlias(OxProperty* alias, OxProperty* target);
    // The aliases made of prop that stand for it, owned or not.
    static QList<OxProperty*> createdAliases(const OxProperty* prop);
    static bool insertNode(OxScene* scene, OxNode* node, int at);

    // Where each object keeps the number of the history's segment it was last recorded in:
    // a change of an object recorded in the current segment needs no look-up at all.
    static quint64& stamp(OxProperty* prop);
    static quint64& stamp(OxERCLink* link);
    static quint64& stamp(OxElement* element);
    static quint64& stamp(OxScene* scene);

private:
    // One save and one restore for each kind of property (oxpropertyundoaccess.cpp).
    struct PropertyKind;
};
