// OxElement: anything in the scene that owns properties, in a public and a private list.

#include "oxelement.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxundostate_p.h"

#include <QHash>

namespace {

// QObject finds a child to let go of by a scan from the front of its children: one by one
// from the back, a figure of 320,000 properties took minutes to delete. In the order of
// the children each is found among the first.
template <class Child, class Owner>
void releaseOwnedChildren(QObject* parent, const Owner* owner)
{
    const QObjectList kids = parent->children();
    for (QObject* kid : kids) {
        auto* child = qobject_cast<Child*>(kid);
        if (child && child->getOwner() == owner)
            child->setParent(nullptr);
    }
}

}  // namespace

// Keeps an element's properties in two owning lists plus a hash by name, and keeps the three in
// step as properties come, go and are renamed. Every addition, also those made through
// OxUndoAccess, runs through insertProperty(), and every detachment through removeProperty(),
// which a dying property reaches as well. Both finish the lists, hash, parent and owner before any
// signal goes out, so a listener sees a settled element. Signals come first, then the change
// observers. Once destruction starts, additions are refused and removals send no signals.
struct OxElement::Private
{
    QString name;
    QString label;
    QList<OxProperty*> properties;         // Owned.
    QList<OxProperty*> privateProperties;  // Owned.
    // Both lists by name (names are unique across them): a figure of many thousand
    // properties would otherwise cost a scan of all of them for every property added.
    QHash<QString, OxProperty*> byName;
    // Not used by the element itself; OxUndoAccess::stamp() hands it out by reference, so the
    // caller can change it in place.
    quint64 undoStamp = 0;
    // Set once by destroyProperties() and never cleared.
    bool destroying = false;
    OxChangeObserverList observers;
};

OxElement::OxElement(const QString& name, QObject* parent)
    : QObject(parent), d(new Private)
{
    d->name = name;
    // The label only starts as the name; setName() later leaves it alone.
    d->label = name;
}

OxElement::~OxElement()
{
    // Must happen while d still exists. The properties are also QObject children, and if they were
    // left to ~QObject they would detach from an element whose lists are gone.
    destroyProperties();
}

void OxElement::destroyProperties()
{
    if (d->destroying)
        return;
    d->destroying = true;
    releaseChildren();
    releaseLinks();
    // Each property detaches itself from this element while it dies: from the back, the
    // end of the list its removal searches first.
    while (!d->privateProperties.isEmpty())
        delete d->privateProperties.last();
    while (!d->properties.isEmpty())
        delete d->properties.last();
}

void OxElement::releaseChildren()
{
    releaseOwnedChildren<OxProperty>(this, this);
}

void OxElement::releaseLinks()
{
    for (const QList<OxProperty*>* list : {&d->properties, &d->privateProperties})
        for (OxProperty* prop : *list) {
            auto* numeric = qobject_cast<OxNumericProperty*>(prop);
            if (numeric && numeric->getNumControllers() > 0)
                releaseOwnedChildren<OxController>(numeric, numeric);
        }
}

QString OxElement::getName() const
{
    return d->name;
}

bool OxElement::setName(const QString& name)
{
    if (name == d->name)
        return true;
    if (!acceptsName(name))
        return false;
    applyName(name);
    return true;
}

bool OxElement::acceptsName(const QString&) const
{
    return true;
}

void OxElement::applyName(const QString& name)
{
    if (name == d->name)
        return;
    OxUndoHooks::touch(this);
    d->name = name;
    emit nameChanged(name);
    notifyChangeObservers(OxChangeObserver::NameChanged);
}

QString OxElement::getLabel() const
{
    return d->label;
}

void OxElement::setLabel(const QString& label)
{
    if (label == d->label)
        return;
    OxUndoHooks::touch(this);
    d->label = label;
    emit labelChanged(label);
    notifyChangeObservers(OxChangeObserver::LabelChanged);
}

OxElement* OxElement::getElementParent() const
{
    return nullptr;
}

int OxElement::addProperty(OxProperty* prop)
{
    return insertProperty(prop, false);
}

int OxElement::addPrivateProperty(OxProperty* prop)
{
    return insertProperty(prop, true);
}

int OxElement::insertProperty(OxProperty* prop, bool isPrivate, int at)
{
    // Tested before the null check, so during destruction even a null property is answered with
    // PropertyAlreadyOwned.
    if (d->destroying)
        return PropertyAlreadyOwned;
    if (!prop)
        return PropertyIsNull;
    if (prop->getOwner())
        return PropertyAlreadyOwned;
    // The hash covers both lists, so a public property cannot share a name with a private one.
    if (findProperty(prop->getName()))
        return PropertyNameNotUnique;
    QList<OxProperty*>& list = isPrivate ? d->privateProperties : d->properties;
    // With three entries, 0 to 3 are taken as given, while -1 or 5 append.
    list.insert(at < 0 || at > list.size() ? list.size() : at, prop);
    d->byName.insert(prop->getName(), prop);
    prop->setParent(this);
    prop->setOwner(this, isPrivate);
    OxUndoHooks::propertyAdded(this, prop);
    emit propertyAdded(prop);
    if (isPrivate) {
        emit privatePropertyListInTreeChanged();
        notifyChangeObservers(OxChangeObserver::PrivatePropertyListInTreeChanged);
    } else {
        emit propertyListInTreeChanged();
        notifyChangeObservers(OxChangeObserver::PropertyListInTreeChanged);
    }
    return PropertyAdded;
}

bool OxElement::removeProperty(OxProperty* prop)
{
    if (!prop || prop->getOwner() != this)
        return false;
    // A property outside the scene cannot take part in its links: left in them, it would
    // keep driving and make the scene unsavable. Each removal signals on its own.
    if (auto* numeric = qobject_cast<OxNumericProperty*>(prop)) {
        if (!d->destroying)
            numeric->leaveLinks();
    }
    if (!d->destroying)
        OxUndoHooks::propertyRemoving(this, prop);
    const bool wasPrivate = prop->isPrivateProperty();
    if (!takeOut(wasPrivate ? d->privateProperties : d->properties, prop))
        return false;
    const auto named = d->byName.find(prop->getName());
    if (named != d->byName.end() && named.value() == prop)
        d->byName.erase(named);
    if (prop->parent() == this)
        prop->setParent(nullptr);
    prop->setOwner(nullptr, false);
    if (d->destroying)
        return true;
    emit propertyRemoved(prop);
    if (wasPrivate) {
        emit privatePropertyListInTreeChanged();
        notifyChangeObservers(OxChangeObserver::PrivatePropertyListInTreeChanged);
    } else {
        emit propertyListInTreeChanged();
        notifyChangeObservers(OxChangeObserver::PropertyListInTreeChanged);
    }
    return true;
}

bool OxElement::takeOut(QList<OxProperty*>& list, OxProperty* prop)
{
    // From both ends at once: emptying a list from either end stays linear.
    for (int front = 0, back = list.size() - 1; front <= back; ++front, --back) {
        if (list.at(back) == prop) {
            list.removeAt(back);
            return true;
        }
        if (list.at(front) == prop) {
            list.removeAt(front);
            return true;
        }
    }
    return false;
}

int OxElement::getNumProperties() const
{
    return d->properties.size();
}

OxProperty* OxElement::getProperty(int i) const
{
    // An index out of range gives null, as QList::value() returns a default for it.
    return d->properties.value(i);
}

int OxElement::getNumPrivateProperties() const
{
    return d->privateProperties.size();
}

OxProperty* OxElement::getPrivateProperty(int i) const
{
    return d->privateProperties.value(i);
}

OxProperty* OxElement::findProperty(const QString& name) const
{
    return d->byName.value(name);
}

void OxElement::propertyRenamed(OxProperty* prop, const QString& oldName)
{
    // Expects prop to carry its new name already. The old entry goes only if it is prop's own, and
    // the new name must be free, since insert() replaces an existing entry.
    const auto named = d->byName.find(oldName);
    if (named != d->byName.end() && named.value() == prop)
        d->byName.erase(named);
    d->byName.insert(prop->getName(), prop);
}

bool OxElement::isPropertyNameUnique(QString& name, bool checkPrivate) const
{
    if (!checkPrivate) {
        const OxProperty* taken = findProperty(name);
        return !taken || taken->isPrivateProperty();
    }
    if (!findProperty(name))
        return true;
    // count properties cannot take all of count + 1 variants.
    const int count = d->properties.size() + d->privateProperties.size();
    // With size and size_1 taken, size_1 fails and name becomes size_2.
    for (int i = 1; i <= count + 1; ++i) {
        const QString variant = name + QLatin1Char('_') + QString::number(i);
        if (!findProperty(variant)) {
            name = variant;
            return true;
        }
    }
    return false;
}

OxPropertyIterator OxElement::propertyListIterator() const
{
    return OxPropertyIterator(d->properties);
}

OxPropertyIterator OxElement::privatePropertyListIterator() const
{
    return OxPropertyIterator(d->privateProperties);
}

bool OxUndoAccess::insertProperty(OxElement* element, OxProperty* prop, bool isPrivate, int at)
{
    return element->insertProperty(prop, isPrivate, at) == OxElement::PropertyAdded;
}

int OxUndoAccess::indexOfProperty(const OxElement* element, const OxProperty* prop)
{
    auto* p = const_cast<OxProperty*>(prop);
    const int i = element->d->properties.indexOf(p);
    // The index counts within the list that holds the property, so the first public and the first
    // private one both give 0; -1 means neither list has it.
    return i >= 0 ? i : element->d->privateProperties.indexOf(p);
}

quint64& OxUndoAccess::stamp(OxElement* element)
{
    return element->d->undoStamp;
}

void OxUndoAccess::renamed(OxElement* element, OxProperty* prop, const QString& oldName)
{
    element->propertyRenamed(prop, oldName);
}

void OxElement::addChangeObserver(OxChangeObserver* observer)
{
    // The virtual hook runs only when the list reports the observer as added.
    if (d->observers.add(observer))
        changeObserverAdded(observer);
}

void OxElement::changeObserverAdded(OxChangeObserver*) {}

void OxElement::removeChangeObserver(OxChangeObserver* observer)
{
    d->observers.remove(observer);
}

void OxElement::notifyChangeObservers(OxChangeObserver::Change change)
{
    d->observers.notify(this, change);
}

void OxUndoAccess::setName(OxElement* element, const QString& name)
{
    element->applyName(name);
}
