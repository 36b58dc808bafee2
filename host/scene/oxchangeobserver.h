// OxChangeObserver and OxChangeObserverList: hearing a scene object's changes without a connection per signal.

#pragma once

#include "oxcoreglobal.h"

#include <QObject>
#include <QVector>

// Told of the changes of the scene objects it observes, right after each emitted the
// signal of the same name. A Qt connection costs about 150 bytes per signal and object;
// a view that follows every property of a large rig hears them all through one observer.
// Only the objects' own changes are told: a signal emitted on an object from outside
// reaches its connections alone.
class OXCORE_EXPORT OxChangeObserver
{
public:
    enum Change {
        // Elements (nodes) and properties.
        NameChanged,
        LabelChanged,
        // Elements.
        PropertyListInTreeChanged,
        PrivatePropertyListInTreeChanged,
        // Nodes.
        Removed,
        ParentChanged,
        // Properties.
        AliasListChanged,
        Linked,
        Unlinked,
        ControllerListChanged,
        SlaveControllerListChanged,
        // ERC links.
        ScalarChanged,
        TypeChanged,
        StageChanged,
        KeyInterpolationChanged,
        KeysListChanged,
        KeyChanged,
        SaveWithOutputChanged
    };

    virtual ~OxChangeObserver();

    // object is the one that changed. The observer may add or remove observers, and
    // destroy the object, while it hears the change.
    virtual void objectChanged(QObject* object, Change change) = 0;
};

// The observers of one object, as the object keeps them, told in the order they were
// added. An observer added twice is told once; the object does not own its observers,
// and each must remove itself before it goes. Nearly every object has one observer at
// most, which the list holds in place: telling it reads no memory of its own.
class OXCORE_EXPORT OxChangeObserverList
{
public:
    // True when the observer was not in the list yet.
    bool add(OxChangeObserver* observer);
    void remove(OxChangeObserver* observer);
    bool contains(OxChangeObserver* observer) const
    {
        return observer && (observer == m_first || m_more.contains(observer));
    }
    bool isEmpty() const { return !m_first; }

    // The list belongs to object, which may be destroyed by an observer. Like its
    // signals, an object whose signals are blocked tells nobody.
    void notify(QObject* object, OxChangeObserver::Change change) const
    {
        if (!m_first || object->signalsBlocked())
            return;
        if (m_more.isEmpty())
            m_first->objectChanged(object, change);
        else
            notifyAll(object, change);
    }

private:
    void notifyAll(QObject* object, OxChangeObserver::Change change) const;

    // The first observer, then the others; m_first is null only when the list is empty.
    OxChangeObserver* m_first = nullptr;
    QVector<OxChangeObserver*> m_more;
};
