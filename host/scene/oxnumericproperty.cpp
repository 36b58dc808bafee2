// OxNumericProperty's structure: limits, raw values, the links it owns and is driven by, property links.

#include "oxproperty_p.h"

#include "oxcontroller.h"
#include "oxundostate_p.h"

#include <cmath>

OxNumericProperty::OxNumericProperty(const QString& name, QObject* parent)
    : OxProperty(name, parent), d(new Private)
{
}

OxNumericProperty::~OxNumericProperty()
{
    // A kind that did not detach in its own destructor still must not reach for storage
    // that no longer exists.
    d->storageGone = true;
    invalidateValues();
    prepareDestruction();
}

void OxNumericProperty::prepareDestruction()
{
    if (d->prepared)
        return;
    d->prepared = true;
    blockSignals(true);
    invalidateValues();

    // Links this property drives: their owners lose them.
    while (!d->slaves.isEmpty()) {
        OxController* link = d->slaves.takeFirst();
        if (auto* owner = qobject_cast<OxNumericProperty*>(link->getOwner()))
            owner->removeController(link);
    }
    // Links that drive this property go with it.
    while (!d->controllers.isEmpty()) {
        OxController* link = d->controllers.last();
        removeController(link);
        d->controllers.removeOne(link);
    }
    unlink();

    // The aliases keep the value and the limits they showed, and so do not change.
    const double last = getValue();
    for (int i = 0; i < getNumAliases(); ++i)
        if (auto* alias = qobject_cast<OxNumericProperty*>(getAlias(i))) {
            alias->d->clamped = d->clamped;
            alias->d->min = d->min;
            alias->d->max = d->max;
            alias->d->defaultValue = d->defaultValue;
            alias->d->sensitivity = d->sensitivity;
            alias->setRawStorage(last);
        }
    invalidateValues();
    OxProperty::prepareDestruction();
}

QString OxNumericProperty::getWidgetClassName(bool settings) const
{
    Q_UNUSED(settings)
    return QStringLiteral("OxPropertyWgt");
}

bool OxNumericProperty::isClamped() const
{
    return oxAliasSource(this)->d->clamped;
}

void OxNumericProperty::setIsClamped(bool clamped)
{
    OxNumericProperty* s = oxAliasSource(this);
    if (s->d->clamped == clamped)
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->clamped = clamped;
    invalidateValues();
    emit s->attributesChanged();
    // A linked pair has one set of limits, so that both hold the one value alike.
    if (s->d->linked)
        s->d->linked->setIsClamped(clamped);
}

double OxNumericProperty::getDoubleRawValue() const
{
    return Private::ownRaw(oxAliasSource(this));
}

void OxNumericProperty::setDoubleRawValue(double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    OxNumericProperty* partner = s->d->linked;
    auto holds = [value](const OxNumericProperty* p) {
        return p->d->keys.isEmpty() && p->rawStorage() == p->normalize(p->d->bound(value));
    };
    if (holds(s) && (!partner || holds(partner)))
        return;
    OxUndoHooks::touch(s);
    if (partner)
        OxUndoHooks::touch(partner);
    OxValueChangeGuard guard(partner ? QList<OxNumericProperty*>{s, partner}
                                     : QList<OxNumericProperty*>{s});
    Private::writeRaw(s, value);
    if (partner)
        Private::writeRaw(partner, value);
}

double OxNumericProperty::getDoubleDefaultValue() const
{
    return oxAliasSource(this)->d->defaultValue;
}

void OxNumericProperty::setDoubleDefaultValue(double value)
{
    if (!std::isfinite(value))
        return;
    OxNumericProperty* s = oxAliasSource(this);
    value = s->normalize(value);
    if (s->d->defaultValue == value)
        return;
    OxUndoHooks::touch(s);
    s->d->defaultValue = value;
    emit s->attributesChanged();
}

double OxNumericProperty::getDoubleMin() const
{
    return oxAliasSource(this)->d->min;
}

double OxNumericProperty::getDoubleMax() const
{
    return oxAliasSource(this)->d->max;
}

void OxNumericProperty::setDoubleMinMax(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    if (min > max)
        std::swap(min, max);
    OxNumericProperty* s = oxAliasSource(this);
    min = s->normalize(min);
    max = s->normalize(max);
    if (s->d->min == min && s->d->max == max)
        return;
    OxUndoHooks::touch(s);
    OxValueChangeGuard guard(s);
    s->d->min = min;
    s->d->max = max;
    invalidateValues();
    emit s->attributesChanged();
    // One set of limits for a linked pair; an integer side rounds them, and this side
    // takes the rounded ones back.
    if (s->d->linked)
        s->d->linked->setDoubleMinMax(min, max);
}

double OxNumericProperty::getDoubleSensitivity() const
{
    return oxAliasSource(this)->d->sensitivity;
}

void OxNumericProperty::setDoubleSensitivity(double sensitivity)
{
    if (!std::isfinite(sensitivity) || sensitivity <= 0.0)
        return;
    OxNumericProperty* s = oxAliasSource(this);
    if (s->d->sensitivity == sensitivity)
        return;
    OxUndoHooks::touch(s);
    s->d->sensitivity = sensitivity;
    emit s->attributesChanged();
}

int OxNumericProperty::getNumControllers() const
{
    return d->controllers.size();
}

OxController* OxNumericProperty::getController(int i) const
{
    return d->controllers.value(i);
}

bool OxNumericProperty::insertController(OxController* controller, int at)
{
    // An alias evaluates to its target, so links on it would have no effect.
    if (!controller || controller->getOwner() || d->prepared || isAlias())
        return false;
    auto* link = qobject_cast<OxERCLink*>(controller);
    OxNumericProperty* input = link ? link->getProperty() : nullptr;
    if (input && OxERCLink::testCircularLink(input, this))
        return false;
    if (at < 0 || at > d->controllers.size())
        at = d->controllers.size();
    OxValueChangeGuard guard(this);
    d->controllers.insert(at, controller);
    invalidateValues();
    controller->setParent(this);
    controller->setOwner(this);
    if (input)
        input->attachSlave(controller);
    OxUndoHooks::controllerInserted(this, controller, at);
    emit controllerListChanged();
    notifyChangeObservers(OxChangeObserver::ControllerListChanged);
    return true;
}

void OxNumericProperty::removeController(OxController* controller)
{
    if (takeController(controller))
        delete controller;
}

bool OxNumericProperty::takeController(OxController* controller)
{
    // One scan, from the back: properties die last first, and so do the links they drive,
    // so a property driven by 100,000 others loses each of them at once.
    const int at = controller ? d->controllers.lastIndexOf(controller) : -1;
    if (at < 0)
        return false;
    OxUndoHooks::controllerTaking(this, controller, at);
    OxValueChangeGuard guard(this);
    d->controllers.removeAt(at);
    invalidateValues();
    controller->setOwner(nullptr);
    if (controller->parent() == this)
        controller->setParent(nullptr);
    if (auto* link = qobject_cast<OxERCLink*>(controller))
        if (OxNumericProperty* input = link->getProperty())
            input->detachSlave(controller);
    emit controllerListChanged();
    notifyChangeObservers(OxChangeObserver::ControllerListChanged);
    return true;
}

int OxNumericProperty::getNumSlaveControllers() const
{
    return d->slaves.size();
}

OxController* OxNumericProperty::getSlaveController(int i) const
{
    return d->slaves.value(i);
}

OxNumericProperty* OxNumericProperty::getLinkedProperty() const
{
    return d->linked;
}

bool OxNumericProperty::linkProperty(OxNumericProperty* other)
{
    return linkTo(other, true);
}

bool OxNumericProperty::joinProperty(OxNumericProperty* other)
{
    return linkTo(other, false);
}

void OxNumericProperty::leaveLinks()
{
    while (!d->slaves.isEmpty()) {
        OxController* link = d->slaves.first();
        auto* owner = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (owner)
            owner->removeController(link);
        else
            d->slaves.removeOne(link);
    }
    while (!d->controllers.isEmpty())
        removeController(d->controllers.last());
    unlink();
}

double OxNumericProperty::getStoredRawValue() const
{
    const OxNumericProperty* s = oxAliasSource(this);
    if (s->d->storageGone)
        return 0.0;
    return s->normalize(s->d->bound(s->rawStorage()));
}

bool OxNumericProperty::linkTo(OxNumericProperty* other, bool takeValue)
{
    if (!other || other == this || isAlias() || other->isAlias() || d->prepared
        || other->d->prepared)
        return false;
    if (d->linked == other)
        return true;
    unlink();
    other->unlink();
    d->linked = other;
    other->d->linked = this;
    OxUndoHooks::propertiesLinked(this, other);
    // This property joins the value of the one it is linked to, its limits and its keys: a
    // pair that differs in them is one no scene file can hold (limits apart, the raw values
    // part too, and show once the limits move).
    if (takeValue) {
        setIsClamped(other->isClamped());
        setDoubleMinMax(other->getDoubleMin(), other->getDoubleMax());
        Private::shareKeys(other);
        OxUndoHooks::touch(this);
        OxUndoHooks::touch(other);
        OxValueChangeGuard guard(QList<OxNumericProperty*>{this, other});
        if (d->keys.isEmpty()) {
            // Both hold the one value as it reads: a raw value kept beyond the limits on the
            // other side would part from this one's as soon as the limits widen.
            const double value = other->getDoubleRawValue();
            Private::writeRaw(this, value);
            Private::writeRaw(other, value);
        } else {
            // Keyed, the value is the keys' (shared above); the raw value under them follows.
            setRawStorage(normalize(d->bound(other->rawStorage())));
            invalidateValues();
        }
    }
    emit linked();
    notifyChangeObservers(OxChangeObserver::Linked);
    emit other->linked();
    other->notifyChangeObservers(OxChangeObserver::Linked);
    return true;
}

void OxNumericProperty::unlink()
{
    OxNumericProperty* other = d->linked;
    if (!other)
        return;
    OxUndoHooks::propertiesUnlinking(this, other);
    d->linked = nullptr;
    other->d->linked = nullptr;
    emit unlinked();
    notifyChangeObservers(OxChangeObserver::Unlinked);
    emit other->unlinked();
    other->notifyChangeObservers(OxChangeObserver::Unlinked);
}

OxControllerIterator OxNumericProperty::controllerListIterator() const
{
    return OxControllerIterator(d->controllers);
}

OxControllerIterator OxNumericProperty::slaveControllerListIterator() const
{
    return OxControllerIterator(d->slaves);
}

double OxNumericProperty::normalize(double value) const
{
    return value;
}

void OxNumericProperty::attachSlave(OxController* link)
{
    if (!link || d->slaves.contains(link))
        return;
    d->slaves.append(link);
    emit slaveControllerListChanged();
    notifyChangeObservers(OxChangeObserver::SlaveControllerListChanged);
}

void OxNumericProperty::detachSlave(OxController* link)
{
    if (d->slaves.removeOne(link)) {
        emit slaveControllerListChanged();
        notifyChangeObservers(OxChangeObserver::SlaveControllerListChanged);
    }
}
