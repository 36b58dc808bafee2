// OxClassFactory: the factory of one class for the host and its scripts.

#include "oxclassfactory.h"

#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>
#include <QScriptContext>
#include <QScriptEngine>

// Ties a class's meta-object to an identifier and offers the class to scripts as a constructor.
// registerClass() hands the engine this factory's address; a script's construction then runs
// through constructThroughFactory() and createInstance(context) to the virtual
// createScriptInstance(), which by default ends in the subclass's createInstance(). The engine
// keeps a bare pointer, so a factory must live as long as scripts can still call its constructor.
struct OxClassFactory::Private
{
    const QMetaObject* metaObject = nullptr;  // Not owned: static data of the class.
    OxGuid classId;
};

namespace {

QScriptValue constructThroughFactory(QScriptContext* context, QScriptEngine* engine, void* data)
{
    const OxClassFactory* factory = static_cast<const OxClassFactory*>(data);
    QObject* object = factory ? factory->createInstance(context) : nullptr;
    // A null object becomes a script exception that names the class, so the script can catch it.
    if (!object)
        return context->throwError(
            QStringLiteral("%1 could not be created").arg(QLatin1String(factory ? factory->className() : "object")));
    // With AutoOwnership the script garbage collector may delete the object while it has no
    // parent; once it has one, the parent decides its lifetime.
    QScriptValue value = engine->newQObject(object, QScriptEngine::AutoOwnership);
    // The enumerator keys go on the new object too, so a script can read them from an instance as
    // well as from the constructor.
    OxClassFactory::registerEnumsOnClass(engine, factory->metaObject(), value);
    return value;
}

} // namespace

OxClassFactory::OxClassFactory(const QMetaObject* metaObject, const OxGuid& classId)
    : d(new Private)
{
    d->metaObject = metaObject;
    d->classId = classId;
}

OxClassFactory::~OxClassFactory() = default;

QObject* OxClassFactory::createInstance(QScriptContext* context) const
{
    // Creation does not change a factory; the non-const entries are virtual only so that
    // each factory can supply its own.
    OxClassFactory* self = const_cast<OxClassFactory*>(this);
    try {
        return self->createScriptInstance(context, context ? context->engine() : nullptr);
    } catch (...) {
        // The null tells constructThroughFactory() to raise a script error, so no C++ exception
        // unwinds through the script engine.
        return nullptr;
    }
}

QObject* OxClassFactory::createInstanceOrNull()
{
    try {
        return createInstance();
    } catch (...) {
        return nullptr;
    }
}

QObject* OxClassFactory::createScriptInstance(QScriptContext*, QScriptEngine*)
{
    return createInstance();
}

void OxClassFactory::registerClass(QScriptEngine* engine) const
{
    if (!engine || !d->metaObject)
        return;
    // The engine carries the factory as a plain void*, hence the cast; constructThroughFactory()
    // turns it back into a const pointer.
    QScriptValue ctor = engine->newFunction(constructThroughFactory, const_cast<OxClassFactory*>(this));
    QScriptValue wrapper = engine->newQMetaObject(d->metaObject, ctor);
    registerEnumsOnClass(engine, d->metaObject, wrapper);
    engine->globalObject().setProperty(QString::fromLatin1(className()), wrapper,
                                       QScriptValue::KeepExistingFlags);
}

const char* OxClassFactory::className() const
{
    // An empty string stands in for a missing meta-object, so callers can build a QString from the
    // result without a null check.
    return d->metaObject ? d->metaObject->className() : "";
}

const QMetaObject* OxClassFactory::metaObject() const
{
    return d->metaObject;
}

OxGuid OxClassFactory::classId() const
{
    return d->classId;
}

bool OxClassFactory::inherits(const QMetaObject* base) const
{
    // The walk starts at the class itself, so a class inherits from itself. A null base gives
    // false, because the loop ends before mo could equal it.
    for (const QMetaObject* mo = d->metaObject; mo; mo = mo->superClass()) {
        if (mo == base)
            return true;
    }
    return false;
}

void OxClassFactory::registerEnumsOnClass(QScriptEngine* engine, const QMetaObject* metaObject,
                                          QScriptValue value)
{
    if (!engine || !metaObject || !value.isObject())
        return;
    for (int i = 0; i < metaObject->enumeratorCount(); ++i) {
        const QMetaEnum e = metaObject->enumerator(i);
        // Keys of different enumerations land side by side on the value, without the enumeration's
        // name: a key Left with value 1 is read as value.Left.
        for (int k = 0; k < e.keyCount(); ++k) {
            value.setProperty(QString::fromLatin1(e.key(k)), QScriptValue(engine, e.value(k)),
                              QScriptValue::ReadOnly | QScriptValue::Undeletable);
        }
    }
}
