#pragma once

#include "oxcoreglobal.h"
#include "oxguid.h"

#include <QScopedPointer>
#include <QScriptValue>

class QMetaObject;
class QObject;
class QScriptContext;
class QScriptEngine;

// Creates objects of one class for the host and for its scripts. A factory is identified
// by its class identifier; its class name comes from the meta-object it is built with.
class OXCORE_EXPORT OxClassFactory
{
public:
    OxClassFactory(const QMetaObject* metaObject, const OxGuid& classId);
    virtual ~OxClassFactory();

    // Creation from a script: reaches createScriptInstance() with the script's context.
    virtual QObject* createInstance(QScriptContext* context) const;
    // A new object of the class, without parent; null on failure. Owned by the caller.
    virtual QObject* createInstance() = 0;
    // createInstance(), with null when it throws: a plug-in's failure must not unwind
    // through the host.
    QObject* createInstanceOrNull();
    // The creation entry scripts reach. The default ignores the arguments and answers
    // createInstance().
    virtual QObject* createScriptInstance(QScriptContext* context, QScriptEngine* engine);
    // Makes the class known to the engine: a global constructor named after the class,
    // with the class's enumerations on it. Subclasses may install their own constructor.
    virtual void registerClass(QScriptEngine* engine) const;

    // The class name of the meta-object, such as "OxPropertyWgt".
    const char* className() const;
    const QMetaObject* metaObject() const;
    OxGuid classId() const;
    // True when the factory's class is, or derives from, the given class.
    bool inherits(const QMetaObject* base) const;

    // Copies every enumerator key of the meta-object (its own and inherited ones) onto the
    // script value as read-only numbers.
    static void registerEnumsOnClass(QScriptEngine* engine, const QMetaObject* metaObject,
                                     QScriptValue value);

private:
    Q_DISABLE_COPY(OxClassFactory)
    struct Private;
    QScopedPointer<Private> d;
};

// The host's factory for its own classes: T must have a constructor that takes no
// arguments (or only defaulted ones).
template <class T>
class OxTHostClassFactory : public OxClassFactory
{
public:
    explicit OxTHostClassFactory(const OxGuid& classId)
        : OxClassFactory(&T::staticMetaObject, classId) {}

    using OxClassFactory::createInstance;
    QObject* createInstance() override { return new T(); }
};
