// OxChangeObserverList: adding, removing and telling the observers of a scene object.

#include "oxchangeobserver.h"

#include <QObject>
#include <QPointer>

OxChangeObserver::~OxChangeObserver() = default;

bool OxChangeObserverList::add(OxChangeObserver* observer)
{
    if (!observer || contains(observer))
        return false;
    if (!m_first)
        m_first = observer;
    else
        m_more.append(observer);
    return true;
}

void OxChangeObserverList::remove(OxChangeObserver* observer)
{
    if (!observer)
        return;
    if (observer == m_first)
        m_first = m_more.isEmpty() ? nullptr : m_more.takeFirst();
    else
        m_more.removeOne(observer);
    if (m_more.isEmpty())
        m_more.squeeze();
}

void OxChangeObserverList::notifyAll(QObject* object, OxChangeObserver::Change change) const
{
    // The list dies with the object, and an observer that was removed may be gone.
    const QPointer<QObject> alive(object);
    QVector<OxChangeObserver*> observers;
    observers.reserve(m_more.size() + 1);
    observers.append(m_first);
    observers.append(m_more);
    for (OxChangeObserver* observer : observers) {
        if (!alive)
            return;
        if (contains(observer))
            observer->objectChanged(object, change);
    }
}
