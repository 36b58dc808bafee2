// What the undo history reads and writes of a property: what every property holds, then one save and one restore per kind.

#include "oxproperty_p.h"

#include "oxnode.h"
#include "oxundostate_p.h"

#include <QHash>
#include <QMetaObject>

#include <algorithm>

// A kind's own part of the state; restore puts it back and tells what changed.
struct OxUndoAccess::PropertyKind
{
    // What a numeric restore changed, beyond the fields put back silently: each is a signal.
    struct Changes
    {
        // Set when a limit, the default, the sensitivity or an enum's item list differed; any
        // number of them ends in one attributesChanged().
        bool attributes = false;
        // Set when the key list differed in length or in any key.
        bool keys = false;
        // The value changed in a way the numeric face does not show (a hue, another node).
        bool ownValue = false;
    };
    using Save = void (*)(const OxProperty*, OxPropertyState&);
    using Restore = void (*)(OxProperty*, const OxPropertyState&);
    using RestoreOwn = void (*)(OxNumericProperty*, const OxPropertyState&, Changes&);

    // Both functions cast prop to the kind's class without a check, so they may be called only on
    // a property for which of() chose this entry.
    Save save;
    Restore restore;

    // The kind of prop: the nearest class on its line of descent that holds something of
    // its own (a float, int or bool property is a numeric one here).
    static const PropertyKind& of(const OxProperty* prop);

    static void saveNothing(const OxProperty*, OxPropertyState&) {}
    static void restoreNothing(OxProperty*, const OxPropertyState&) {}
    static void saveText(const OxProperty* prop, OxPropertyState& state);
    static void restoreText(OxProperty* prop, const OxPropertyState& state);
    static void saveNumeric(const OxProperty* prop, OxPropertyState& state);
    static void saveItems(const OxProperty* prop, OxPropertyState& state);
    static void saveColour(const OxProperty* prop, OxPropertyState& state);
    static void saveNode(const OxProperty* prop, OxPropertyState& state);

    // Limits and keys, then the kind's own fields, then the signals, in that order.
    template <RestoreOwn own>
    static void restoreNumeric(OxProperty* prop, const OxPropertyState& state);
    // Writes the stored number back; it also serves as the last step for enum and colour
    // properties.
    static void restoreRaw(OxNumericProperty* num, const OxPropertyState& state, Changes& changes);
    static void restoreItems(OxNumericProperty* num, const OxPropertyState& state, Changes& changes);
    static void restoreColour(OxNumericProperty* num, const OxPropertyState& state, Changes& changes);
    static void restoreNode(OxNumericProperty* num, const OxPropertyState& state, Changes& changes);
};

const OxUndoAccess::PropertyKind& OxUndoAccess::PropertyKind::of(const OxProperty* prop)
{
    // Built once, on the first call, and not changed afterwards, so the reference returned below
    // stays valid.
    static const QHash<const QMetaObject*, PropertyKind> kinds{
        {&OxProperty::staticMetaObject, {saveNothing, restoreNothing}},
        {&OxStringProperty::staticMetaObject, {saveText, restoreText}},
        {&OxNumericProperty::staticMetaObject, {saveNumeric, restoreNumeric<restoreRaw>}},
        {&OxEnumProperty::staticMetaObject, {saveItems, restoreNumeric<restoreItems>}},
        {&OxColorProperty::staticMetaObject, {saveColour, restoreNumeric<restoreColour>}},
        {&OxNumericNodeProperty::staticMetaObject, {saveNode, restoreNumeric<restoreNode>}},
    };
    const QMetaObject* meta = prop->metaObject();
    // Climbs from the property's actual class to its bases. It ends at the latest at OxProperty,
    // which is in the table and is a base of every property. A float property, for instance, has
    // no entry and climbs on to OxNumericProperty.
    while (!kinds.contains(meta))
        meta = meta->superClass();
    return *kinds.find(meta);
}

void OxUndoAccess::save(const OxProperty* prop, OxPropertyState& state)
{
    const OxProperty::Private* p = prop->d.data();
    state.name = p->name;
    state.label = p->label;
    state.path = p->path;
    state.rig = p->rig;
    state.morph = p->morph;
    state.hidden = p->hidden;
    // The node is kept as an id, not a pointer; restore() asks OxUndoIds for the node behind it.
    state.displayNode = OxUndoIds::idOf(p->displayNode);
    PropertyKind::of(prop).save(prop, state);
}

void OxUndoAccess::restore(OxProperty* prop, const OxPropertyState& state)
{
    OxProperty::Private* p = prop->d.data();
    // Names are put back as they were, even where another property holds the name for now:
    // a step that swapped two names gives each its own back, one after the other.
    if (p->name != state.name) {
        // Copied before the name is overwritten, because the owner is told the old name as well as
        // the property.
        const QString oldName = p->name;
        p->name = state.name;
        if (p->owner)
            OxUndoAccess::renamed(p->owner, prop, oldName);
        emit prop->nameChanged(state.name);
        prop->notifyChangeObservers(OxChangeObserver::NameChanged);
    }
    // Unlike the name, these shared fields go through the property's own setters.
    prop->setLabel(state.label);
    prop->setPath(state.path);
    prop->setRigProperty(state.rig);
    prop->setMorph(state.morph);
    prop->setHidden(state.hidden);
    prop->setDisplayNodeOverride(OxUndoIds::get<OxNode>(state.displayNode));
    PropertyKind::of(prop).restore(prop, state);
}

void OxUndoAccess::PropertyKind::saveText(const OxProperty* prop, OxPropertyState& state)
{
    state.text = static_cast<const OxStringProperty*>(prop)->m_value;
}

void OxUndoAccess::PropertyKind::restoreText(OxProperty* prop, const OxPropertyState& state)
{
    auto* t = static_cast<OxStringProperty*>(prop);
    // An unchanged text returns here, so nobody is signalled.
    if (t->m_value == state.text)
        return;
    t->m_value = state.text;
    // The aliases show the same text, so each of them signals too. The list holds guarded
    // pointers: a face that a slot deletes on the way turns null, fails the cast and is skipped.
    for (const QPointer<OxProperty>& face : t->selfAndAliases())
        if (auto* text = qobject_cast<OxStringProperty*>(face.data()))
            emit text->valueChanged();
}

void OxUndoAccess::PropertyKind::saveNumeric(const OxProperty* prop, OxPropertyState& state)
{
    const auto* num = static_cast<const OxNumericProperty*>(prop);
    const OxNumericProperty::Private* n = num->d.data();
    state.clamped = n->clamped;
    state.min = n->min;
    state.max = n->max;
    state.defaultValue = n->defaultValue;
    state.sensitivity = n->sensitivity;
    // When the storage is gone it is not read, and 0.0 stands in. restoreRaw() tests the same flag
    // before it writes.
    state.raw = n->storageGone ? 0.0 : num->rawStorage();
    // The state may already hold keys, and the loop below only appends.
    state.keys.clear();
    for (const OxAnimKey& key : n->keys)
        state.keys.append(qMakePair(key.frame, key.value));
}

void OxUndoAccess::PropertyKind::saveItems(const OxProperty* prop, OxPropertyState& state)
{
    // The common numeric part comes first, as restoreNumeric() expects it for every numeric kind.
    saveNumeric(prop, state);
    state.items = static_cast<const OxEnumProperty*>(prop)->m_items;
}

void OxUndoAccess::PropertyKind::saveColour(const OxProperty* prop, OxPropertyState& state)
{
    saveNumeric(prop, state);
    state.color = static_cast<const OxColorProperty*>(prop)->m_color;
}

void OxUndoAccess::PropertyKind::saveNode(const OxProperty* prop, OxPropertyState& state)
{
    saveNumeric(prop, state);
    state.node = OxUndoIds::idOf(static_cast<const OxNumericNodeProperty*>(prop)->m_node);
}

// The kind's own step is a template argument, so each kind gets a plain function of the Restore
// type that fits in the table of of().
template <OxUndoAccess::PropertyKind::RestoreOwn own>
void OxUndoAccess::PropertyKind::restoreNumeric(OxProperty* prop, const OxPropertyState& state)
{
    auto* num = static_cast<OxNumericProperty*>(prop);
    OxNumericProperty::Private* n = num->d.data();
    // Made before the first field is touched and destroyed after the last signal, so it spans the
    // whole restore.
    OxValueChangeGuard guard(num);
    Changes changes;
    // Writes a field only if it differs and notes that in the shared flag. If min goes from 0 to 1
    // and max from 10 to 5, both are written but attributesChanged() is emitted once.
    auto put = [&changes](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changes.attributes = true;
        }
    };
    put(n->clamped, state.clamped);
    put(n->min, state.min);
    put(n->max, state.max);
    put(n->defaultValue, state.defaultValue);
    put(n->sensitivity, state.sensitivity);
    QVector<OxAnimKey> keys;
    for (const auto& key : state.keys)
        keys.append(OxAnimKey{key.first, key.second});
    // With both ends of both ranges given, std::equal also compares the lengths: two keys against
    // three count as different, and nothing is read past the shorter list.
    changes.keys = !std::equal(keys.begin(), keys.end(), n->keys.begin(), n->keys.end(), oxSameKey);
    if (changes.keys)
        n->keys = keys;
    // Has to run before the signals, since it may itself set changes.attributes or
    // changes.ownValue.
    own(num, state, changes);
    // Placed after the last field is written and before the first signal, so slots run only on a
    // fully restored property.
    OxNumericProperty::invalidateValues();
    if (changes.attributes)
        emit num->attributesChanged();
    if (changes.keys)
        emit num->animKeysChanged();
    if (changes.ownValue)
        num->emitOwnValueChanged();
}

void OxUndoAccess::PropertyKind::restoreRaw(OxNumericProperty* num, const OxPropertyState& state, Changes&)
{
    // The flag is tested first, so rawStorage() is not called once the storage is gone. An equal
    // number is not written again.
    if (!num->d->storageGone && num->rawStorage() != state.raw)
        num->setRawStorage(state.raw);
}

void OxUndoAccess::PropertyKind::restoreItems(OxNumericProperty* num, const OxPropertyState& state, Changes& changes)
{
    auto* e = static_cast<OxEnumProperty*>(num);
    // A changed item list counts as an attribute, so it shares one signal with changed limits.
    if (e->m_items != state.items) {
        e->m_items = state.items;
        changes.attributes = true;
    }
    restoreRaw(num, state, changes);
}

void OxUndoAccess::PropertyKind::restoreColour(OxNumericProperty* num, const OxPropertyState& state, Changes& changes)
{
    auto* c = static_cast<OxColorProperty*>(num);
    // Compared before the assignment, which would make both sides equal. restoreNumeric() emits
    // the signal later, once the raw value is back too.
    changes.ownValue = c->m_color != state.color;
    c->m_color = state.color;
    restoreRaw(num, state, changes);
}

void OxUndoAccess::PropertyKind::restoreNode(OxNumericProperty* num, const OxPropertyState& state, Changes& changes)
{
    auto* node = static_cast<OxNumericNodeProperty*>(num);
    OxNode* value = OxUndoIds::get<OxNode>(state.node);
    // The same node keeps its existing destroyed connection; connecting again would call
    // nodeDestroyed() twice.
    if (value == node->m_node)
        return;
    // Otherwise the death of the former node would still call nodeDestroyed() on a property that
    // now holds another one.
    if (node->m_node)
        QObject::disconnect(node->m_node, &QObject::destroyed, node, nullptr);
    node->m_node = value;
    node->m_hasNode = value;
    // The property is the context object of the connection, so the lambda cannot run after the
    // property has died. Unlike the other numeric kinds, this one does not write state.raw back.
    if (value)
        QObject::connect(value, &QObject::destroyed, node, [node]() { node->nodeDestroyed(); });
    changes.ownValue = true;  // another node is another value, whatever the face says
}

void OxUndoAccess::reattachAlias(OxProperty* alias, OxProperty* target)
{
    OxProperty::Private* a = alias->d.data();
    OxProperty* old = a->aliasTarget;
    // removeOne() is false when the alias was not in the list, so the old target signals only if
    // its list really got shorter.
    if (old && old != target && old->d->aliases.removeOne(alias)) {
        emit old->aliasListChanged();
        old->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    a->isAlias = true;
    a->aliasTarget = target;
    OxNumericProperty::invalidateValues();
    // Without a target the alias remains marked as one but stands for nothing, and none of the
    // signals below is sent.
    if (!target)
        return;
    // Entries of deleted aliases have turned null; they are dropped here so that the list does not
    // keep growing.
    target->d->createdAliases.removeAll(nullptr);
    if (!target->d->createdAliases.contains(alias))
        target->d->createdAliases.append(alias);
    // Only an alias with an owner is listed in aliases, whereas createdAliases takes it either
    // way.
    if (a->owner && !target->d->aliases.contains(alias)) {
        target->d->aliases.append(alias);
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    if (auto* numeric = qobject_cast<OxNumericProperty*>(alias))
        emit numeric->valueChanged();
    // Whom it stands for is another property now: rows that show it read it again.
    emit alias->aliasListChanged();
    alias->notifyChangeObservers(OxChangeObserver::AliasListChanged);
}

// Returned by reference, so the caller can set the stamp as well as read it.
quint64& OxUndoAccess::stamp(OxProperty* prop)
{
    return prop->d->undoStamp;
}

QList<OxProperty*> OxUndoAccess::createdAliases(const OxProperty* prop)
{
    QList<OxProperty*> out;
    // reattachAlias() leaves an alias in the createdAliases of its old target. An alias moved from
    // P to Q is thus in both lists, and the test of aliasTarget reports it for Q only.
    for (const QPointer<OxProperty>& alias : qAsConst(prop->d->createdAliases))
        if (alias && alias->d->aliasTarget == prop)
            out.append(alias);
    return out;
}
