/*
 * Keeps an element's name, its label and two ordered lists of properties, public and private, and
 * destroys what is still in them when it dies. A property enters through one of the two add
 * methods, which share the checks in addTo(), and leaves through removeProperty(). List, QObject
 * parent and owner are all changed before a signal goes out, so a listener sees a finished state.
 * Lookups by name are linear scans.
 */
#include "oxelement.h"

#include "oxproperty.h"

struct OxElement::Private
{
    QString name;
    QString label;
    QList<OxProperty*> properties;         // Owned.
    QList<OxProperty*> privateProperties;  // Owned.
    bool destroying = false;
};

OxElement::OxElement(const QString& name, QObject* parent)
    : QObject(parent), d(new Private)
{
    d->name = name;
    // The label only starts out as the name; a later setName() leaves it alone.
    d->label = name;
}

OxElement::~OxElement()
{
    destroyProperties();
}

// Subclass destructors such as OxBoneBinding's call this first, while their own part still exists;
// the flag turns the base destructor's later call into a no-op.
void OxElement::destroyProperties()
{
    if (d->destroying)
        return;
    // Set before the first delete: from here on both add methods refuse and removeProperty() emits
    // nothing.
    d->destroying = true;
    // Each property detaches itself from this element while it dies.
    while (!d->privateProperties.isEmpty())
        delete d->privateProperties.last();
    // last() is read afresh each round, so the loop ends only because a dying property takes
    // itself off the list.
    while (!d->properties.isEmpty())
        delete d->properties.last();
}

QString OxElement::getName() const
{
    return d->name;
}

void OxElement::setName(const QString& name)
{
    if (name == d->name)
        return;
    d->name = name;
    emit nameChanged(name);
}

QString OxElement::getLabel() const
{
    return d->label;
}

void OxElement::setLabel(const QString& label)
{
    if (label == d->label)
        return;
    d->label = label;
    emit labelChanged(label);
}

OxElement* OxElement::getElementParent() const
{
    return nullptr;
}

// Runs the checks shared by both add methods and changes nothing; PropertyAdded here only tells
// the caller to go ahead.
static int addTo(OxElement* element, OxProperty* prop, bool checkName)
{
    if (!prop)
        return OxElement::PropertyIsNull;
    // This element counts as an owner too, so adding the same property twice is refused.
    if (prop->getOwner())
        return OxElement::PropertyAlreadyOwned;
    // A named copy is needed because isPropertyNameUnique() takes a non-const reference.
    QString name = prop->getName();
    if (checkName && !element->isPropertyNameUnique(name, true))
        return OxElement::PropertyNameNotUnique;
    return OxElement::PropertyAdded;
}

int OxElement::addProperty(OxProperty* prop)
{
    if (d->destroying)
        return PropertyAlreadyOwned;
    const int result = addTo(this, prop, true);
    if (result != PropertyAdded)
        return result;
    d->properties.append(prop);
    prop->setParent(this);
    prop->setOwner(this, false);
    emit propertyAdded(prop);
    emit propertyListInTreeChanged();
    return PropertyAdded;
}

int OxElement::addPrivateProperty(OxProperty* prop)
{
    // A refused property stays with the caller, here and in the checks below.
    if (d->destroying)
        return PropertyAlreadyOwned;
    const int result = addTo(this, prop, true);
    if (result != PropertyAdded)
        return result;
    d->privateProperties.append(prop);
    prop->setParent(this);
    prop->setOwner(this, true);
    emit propertyAdded(prop);
    emit privatePropertyListInTreeChanged();
    return PropertyAdded;
}

// Takes the property out without deleting it, so afterwards it has neither owner nor, usually,
// parent, and the caller must see to its lifetime.
bool OxElement::removeProperty(OxProperty* prop)
{
    if (!prop || prop->getOwner() != this)
        return false;
    const bool wasPrivate = d->privateProperties.removeOne(prop);
    if (!wasPrivate && !d->properties.removeOne(prop))
        return false;
    // A property that has been given another QObject parent keeps it.
    if (prop->parent() == this)
        prop->setParent(nullptr);
    prop->setOwner(nullptr, false);
    if (d->destroying)
        return true;
    emit propertyRemoved(prop);
    if (wasPrivate)
        emit privatePropertyListInTreeChanged();
    else
        emit propertyListInTreeChanged();
    return true;
}

int OxElement::getNumProperties() const
{
    return d->properties.size();
}

OxProperty* OxElement::getProperty(int i) const
{
    // value() yields null for an index out of range.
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
    for (OxProperty* prop : d->properties)
        if (prop->getName() == name)
            return prop;
    for (OxProperty* prop : d->privateProperties)
        if (prop->getName() == name)
            return prop;
    return nullptr;
}

bool OxElement::isPropertyNameUnique(QString& name, bool checkPrivate) const
{
    for (OxProperty* prop : d->properties)
        if (prop->getName() == name)
            return false;
    if (checkPrivate)
        for (OxProperty* prop : d->privateProperties)
            if (prop->getName() == name)
                return false;
    return true;
}

OxPropertyIterator OxElement::propertyListIterator() const
{
    return OxPropertyIterator(d->properties);
}

OxPropertyIterator OxElement::privatePropertyListIterator() const
{
    return OxPropertyIterator(d->privateProperties);
}
