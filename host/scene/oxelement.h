#pragma once

#include "oxchangeobserver.h"
#include "oxcoreglobal.h"
#include "oxproperty.h"

#include <QListIterator>
#include <QObject>
#include <QScopedPointer>
#include <QString>

// Anything in the scene that owns properties: nodes, and the bindings inside figures.
// An element owns the properties added to it (public and private lists) and deletes
// them with itself.
class OXCORE_EXPORT OxElement : public QObject
{
    Q_OBJECT
public:
    // Answers of addProperty() and addPrivateProperty().
    enum AddPropertyResult {
        PropertyAdded = 0,
        PropertyIsNull = 1,
        PropertyAlreadyOwned = 2,
        PropertyNameNotUnique = 3
    };
    Q_ENUM(AddPropertyResult)

    explicit OxElement(const QString& name, QObject* parent = nullptr);
    ~OxElement() override;

public slots:
    QString getName() const;
    // False, with the name unchanged, for a name the element cannot take (see acceptsName).
    bool setName(const QString& name);
    QString getLabel() const;
    void setLabel(const QString& label);

    // The element this one belongs to (a binding's figure; a node's parent node).
    virtual OxElement* getElementParent() const;

    // Public properties. Returns 0 when the element took ownership, non-zero when it
    // refused (null, already owned, or a name that is not unique on the element).
    int addProperty(OxProperty* prop);
    int addPrivateProperty(OxProperty* prop);
    // Detaches without deleting; ownership passes to the caller. False if not ours.
    bool removeProperty(OxProperty* prop);

    int getNumProperties() const;
    OxProperty* getProperty(int i) const;
    int getNumPrivateProperties() const;
    OxProperty* getPrivateProperty(int i) const;
    // Finds a public or private property by internal name.
    OxProperty* findProperty(const QString& name) const;

    // True when the element may take a property of that name. Without checkPrivate only
    // the public list counts and the name is not altered. With checkPrivate both lists
    // count, and a taken name is changed to its first free variant (name_1, name_2, ...),
    // so the answer is true and the name after the call is the one to use.
    bool isPropertyNameUnique(QString& name, bool checkPrivate) const;

public:
    // Lets go of the links its properties own as QObject children, in one pass, before the
    // element dies (each link dies with its owner all the same): one by one, Qt looks for
    // each among all of its owner's children, and 100,000 links driving one property took
    // minutes. Whoever deletes many elements at once calls it on each of them first.
    void releaseLinks();

    OxPropertyIterator propertyListIterator() const;
    OxPropertyIterator privatePropertyListIterator() const;

    // Observers hear the signals of OxChangeObserver's element and node changes.
    void addChangeObserver(OxChangeObserver* observer);
    void removeChangeObserver(OxChangeObserver* observer);

protected:
    // Deletes every property while the element is still whole; destructors of derived
    // elements call it first so that no property outlives the type its owner had.
    void destroyProperties();
    void notifyChangeObservers(OxChangeObserver::Change change);
    // Called when an observer joins, as connectNotify() is for a connection.
    virtual void changeObserverAdded(OxChangeObserver* observer);
    // Whether setName() may give the element that name; any, unless a kind says otherwise.
    virtual bool acceptsName(const QString& name) const;

signals:
    void nameChanged(const QString& name);
    void labelChanged(const QString& label);
    void propertyListInTreeChanged();
    void privatePropertyListInTreeChanged();
    void propertyAdded(OxProperty* prop);
    void propertyRemoved(OxProperty* prop);

private:
    friend class OxProperty;
    friend class OxScene;
    friend class OxUndoAccess;
    // Lets go of every property as a QObject child, in one pass.
    void releaseChildren();
    // Removes prop from list; false when it is not there.
    static bool takeOut(QList<OxProperty*>& list, OxProperty* prop);
    // at < 0 appends.
    int insertProperty(OxProperty* prop, bool isPrivate, int at = -1);
    // Keeps the look-up by name in step with a property that took a new name.
    void propertyRenamed(OxProperty* prop, const QString& oldName);
    // The name, unchecked: an undone step puts back names that held together before it.
    void applyName(const QString& name);

    struct Private;
    QScopedPointer<Private> d;
};
