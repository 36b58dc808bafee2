// OxChangeObserverList: adding, removing and telling the observers of a scene object.

#include "oxchangeobserver.h"

#include <QObject>
#include <QPointer>

OxChangeObserver::~OxChangeObserver() = default;

bool OxChangeObserverList::add(OxChangeObserver* observer)
{
    if (!observer || m_observers.contains(observer))
        return false;
    m_observers.append(observer);
    return true;
}

void OxChangeObserverList::remove(OxChangeObserver* observer)
{
    m_observers.removeOne(observer);
    if (m_observers.isEmpty())
        m_observers.squeeze();
}

void OxChangeObserverList::notifyAll(QObject* object, OxChangeObserver::Change change) const
{
    // The common case: nothing of this list is touched after the one call.
    if (m_observers.size() == 1) {
        m_observers.first()->objectChanged(object, change);
        return;
    }
    // The list dies with the object, and an observer that was removed may be gone.
    const QPointer<QObject> alive(object);
    const QVector<OxChangeObserver*> observers = m_observers;
    for (OxChangeObserver* observer : observers) {
        if (!alive)
            return;
        if (m_observers.contains(observer))
            observer->objectChanged(object, change);
    }
}
