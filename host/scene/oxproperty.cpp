// OxProperty: a named value on an element, its attributes, its change observers and its aliases.

#include "oxproperty_p.h"

#include "oxnode.h"
#include "oxundostate_p.h"

#include <atomic>

namespace {

// Ids start at 1, so 0 is never handed out. The atomic increment keeps ids distinct even when
// properties are constructed on several threads.
std::atomic<quint64> s_nextUniqueId{1};

}  // namespace

OxProperty::OxProperty(const QString& name, QObject* parent)
    : QObject(parent), d(new Private)
{
    d->name = name;
    // The label only starts out equal to the name; a later setName() leaves it as it is.
    d->label = name;
    d->uniqueId = s_nextUniqueId++;
}

OxProperty::~OxProperty()
{
    // By now the derived parts are gone, so only the base's own detaching can still run here. It
    // does nothing if a derived destructor has already called it.
    prepareDestruction();
}

void OxProperty::prepareDestruction()
{
    if (d->prepared)
        return;
    // Set before any other step, so that a call coming back in through the owner or an observer
    // returns at once.
    d->prepared = true;
    blockSignals(true);
    OxNumericProperty::invalidateValues();
    // The aliases stay aliases, of nothing; rows that show whom they stand for read again.
    QList<QPointer<OxProperty>> orphans;
    // Goes through createdAliases because d->aliases holds only those placed on an element, while
    // unowned ones point here too. Nothing is emitted in this loop, so every alias has lost its
    // target before the first slot runs.
    for (const QPointer<OxProperty>& alias : qAsConst(d->createdAliases))
        if (alias && alias->d->aliasTarget == this) {
            alias->d->aliasTarget = nullptr;
            orphans.append(alias);
        }
    for (const QPointer<OxProperty>& alias : qAsConst(orphans)) {
        // A slot run for an earlier alias may have deleted this one.
        if (!alias)
            continue;
        emit alias->aliasListChanged();
        alias->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
    d->aliases.clear();
    d->createdAliases.clear();
    if (d->owner)
        d->owner->removeProperty(this);
}

QString OxProperty::getName() const
{
    return d->name;
}

void OxProperty::setName(const QString& name)
{
    if (name == d->name)
        return;
    // Names stay unique on an element, and not empty: drags and scene files find
    // properties by name.
    if (d->owner) {
        OxProperty* other = d->owner->findProperty(name);
        if ((other && other != this) || name.isEmpty())
            return;
    }
    OxUndoHooks::touch(this);
    const QString oldName = d->name;
    d->name = name;
    // The new name is already stored here, so the owner can compare it with the old one passed
    // along.
    if (d->owner)
        d->owner->propertyRenamed(this, oldName);
    emit nameChanged(name);
    notifyChangeObservers(OxChangeObserver::NameChanged);
}

QString OxProperty::getLabel() const
{
    return d->label;
}

void OxProperty::setLabel(const QString& label)
{
    if (label == d->label)
        return;
    OxUndoHooks::touch(this);
    d->label = label;
    emit labelChanged(label);
    notifyChangeObservers(OxChangeObserver::LabelChanged);
}

OxElement* OxProperty::getOwner() const
{
    return d->owner;
}

bool OxProperty::isPrivateProperty() const
{
    return d->isPrivate;
}

QString OxProperty::getPath() const
{
    return d->path;
}

void OxProperty::setPath(const QString& path)
{
    if (path == d->path)
        return;
    OxUndoHooks::touch(this);
    d->path = path;
    emit attributesChanged();
    d->notifyOwnerTree();
}

QString OxProperty::getGroup() const
{
    // The owner's address keeps two elements of the same name apart.
    if (!d->owner)
        return QLatin1Char(':') + d->path;
    // An element "Arm" at address 0x1f0 with path "/Pose" gives "Arm@1f0:/Pose"; without an owner
    // it is ":/Pose". The address makes the text meaningful only within this run, so it must not
    // be stored.
    return d->owner->getName() + QLatin1Char('@')
           + QString::number(quintptr(d->owner.data()), 16) + QLatin1Char(':') + d->path;
}

bool OxProperty::isRigProperty() const
{
    return d->rig;
}

void OxProperty::setRigProperty(bool rig)
{
    if (d->rig == rig)
        return;
    OxUndoHooks::touch(this);
    d->rig = rig;
    emit attributesChanged();
}

bool OxProperty::isMorph() const
{
    return d->morph;
}

void OxProperty::setMorph(bool morph)
{
    if (d->morph == morph)
        return;
    OxUndoHooks::touch(this);
    d->morph = morph;
    emit attributesChanged();
}

bool OxProperty::isHidden() const
{
    return d->hidden;
}

void OxProperty::setHidden(bool hidden)
{
    if (d->hidden == hidden)
        return;
    OxUndoHooks::touch(this);
    d->hidden = hidden;
    emit attributesChanged();
    // Path, hidden state and display node also notify the owner's tree; the rig and morph flags
    // only emit attributesChanged().
    d->notifyOwnerTree();
}

OxNode* OxProperty::getDisplayNodeOverride() const
{
    return d->displayNode;
}

void OxProperty::setDisplayNodeOverride(OxNode* node)
{
    if (node == d->displayNode)
        return;
    OxUndoHooks::touch(this);
    d->displayNode = node;
    emit attributesChanged();
    d->notifyOwnerTree();
}

bool OxProperty::isAlias() const
{
    return d->isAlias;
}

OxProperty* OxProperty::getAliasTarget() const
{
    return d->aliasTarget;
}

OxProperty* OxProperty::createAlias() const
{
    return nullptr;
}

OxProperty* OxProperty::getAlias(int i) const
{
    // An index out of range gives null.
    return d->aliases.value(i);
}

int OxProperty::getNumAliases() const
{
    return d->aliases.size();
}

QString OxProperty::getWidgetClassName(bool settings) const
{
    Q_UNUSED(settings)
    return QString();
}

void OxProperty::addChangeObserver(OxChangeObserver* observer)
{
    d->observers.add(observer);
}

void OxProperty::removeChangeObserver(OxChangeObserver* observer)
{
    d->observers.remove(observer);
}

void OxProperty::notifyChangeObservers(OxChangeObserver::Change change)
{
    d->observers.notify(this, change);
}

OxPropertyIterator OxProperty::aliasesIterator() const
{
    return OxPropertyIterator(d->aliases);
}

quint64 OxProperty::getUniqueId() const
{
    return d->uniqueId;
}

QList<QPointer<OxProperty>> OxProperty::selfAndAliases() const
{
    QList<QPointer<OxProperty>> faces{const_cast<OxProperty*>(this)};
    for (OxProperty* alias : qAsConst(d->aliases))
        faces.append(alias);
    return faces;
}

const OxProperty* OxProperty::aliasRoot() const
{
    // One step is enough, because initAlias() stores the root: an alias made from alias B of A
    // stands for A itself.
    return d->isAlias ? d->aliasTarget.data() : this;
}

void OxProperty::initAlias(OxProperty* alias) const
{
    OxProperty* root = const_cast<OxProperty*>(aliasRoot());
    // The root is null when this is an alias whose target has gone; the new property then stays an
    // ordinary one.
    if (!alias || !root || alias == root)
        return;
    alias->d->isAlias = true;
    alias->d->aliasTarget = root;
    // Name, label and path are copied once; later changes on the root do not reach the alias.
    alias->d->name = root->d->name;
    alias->d->label = root->d->label;
    alias->d->path = root->d->path;
    // Drops entries of deleted aliases, so the list does not grow with each short-lived one.
    root->d->createdAliases.removeAll(nullptr);
    root->d->createdAliases.append(alias);
}

void OxProperty::setOwner(OxElement* owner, bool isPrivate)
{
    // Read before the owner is overwritten: the alias list changes only between owned and unowned,
    // so a direct move from one element to another leaves it alone.
    const bool wasOwned = d->owner;
    d->owner = owner;
    // The current frame a keyed value reads is the owner's scene's.
    OxNumericProperty::invalidateValues();
    d->isPrivate = owner && isPrivate;
    OxProperty* target = d->isAlias ? d->aliasTarget.data() : nullptr;
    // A target being destroyed clears its own lists.
    if (!target || target->d->prepared)
        return;
    if (owner && !wasOwned && !target->d->aliases.contains(this)) {
        target->d->aliases.append(this);
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    } else if (!owner && wasOwned && target->d->aliases.removeOne(this)) {
        emit target->aliasListChanged();
        target->notifyChangeObservers(OxChangeObserver::AliasListChanged);
    }
}
