// OxTClassFactory and OxTCustomClassFactory: the plug-in's factory templates over the host's.

#pragma once

#include "oxclassfactory.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptValue>

#include <new>

// The plug-in's factory for class T: the host factory plus the second creation entry,
// which scripts reach and which only forwards to createInstance().
template <class T>
class OxTClassFactory : public OxClassFactory
{
public:
    explicit OxTClassFactory(const OxGuid& classId)
        : OxClassFactory(&T::staticMetaObject, classId)
    {
    }

    QObject* createScriptInstance(QScriptContext*, QScriptEngine*) override
    {
        return createInstance();
    }

    // The metatype of "T*", registered under the class name and an asterisk by whoever
    // asks first (the load sequence or registerClass).
    static int pointerMetaType()
    {
        static const int id =
            qRegisterMetaType<T*>(QByteArray(T::staticMetaObject.className()).append('*').constData());
        return id;
    }

protected:
    // A new T made with the arguments given, without parent; null when allocation fails.
    template <typename... Args>
    static QObject* createObject(Args&&... args)
    {
        try {
            return new T(std::forward<Args>(args)...);
        } catch (...) {
            return nullptr;
        }
    }
};

template <class T>
class OxTCustomClassFactory;

// The script constructor of T: builds through T's one factory and wraps the object with
// the factory's ownership, so script-made panes and actions stay the host's while
// engine objects can be collected.
template <class T>
QScriptValue scriptConstructor(QScriptContext* context, QScriptEngine* engine)
{
    OxTCustomClassFactory<T>* factory = OxTCustomClassFactory<T>::factory;
    if (!factory)
        return QScriptValue();
    QObject* object = factory->createInstance(context);
    // Answering null would make "new" hand the script an empty object instead.
    if (!object)
        return context->throwError(QStringLiteral("%1 could not be created").arg(QLatin1String(factory->className())));
    QScriptValue value = engine->newQObject(object, factory->scriptOwnership, QScriptEngine::QObjectWrapOptions());
    OxClassFactory::registerEnumsOnClass(engine, &T::staticMetaObject, value);
    return value;
}

// Adds script ownership, the script conversions of T* and T's script constructor.
template <class T>
class OxTCustomClassFactory : public OxTClassFactory<T>
{
public:
    explicit OxTCustomClassFactory(const OxGuid& classId,
                                   QScriptEngine::ValueOwnership ownership = QScriptEngine::QtOwnership)
        : OxTClassFactory<T>(classId)
        , scriptOwnership(ownership)
    {
        factory = this;
    }

    ~OxTCustomClassFactory() override
    {
        if (factory == this)
            factory = nullptr;
    }

    void registerClass(QScriptEngine* engine) const override
    {
        if (!engine)
            return;
        OxClassFactory::registerClass(engine);

        const int type = OxTClassFactory<T>::pointerMetaType();
        qScriptRegisterMetaType_helper(engine, type, &toScriptValue, &fromScriptValue, QScriptValue());

        QScriptValue constructor = engine->newFunction(&scriptConstructor<T>, 0);
        QScriptValue wrapper = engine->newQMetaObject(OxClassFactory::metaObject(), constructor);
        engine->globalObject().setProperty(QString::fromLatin1(OxClassFactory::className()), wrapper,
                                           QScriptValue::KeepExistingFlags);
    }

    QScriptEngine::ValueOwnership scriptOwnership;

    // T's one factory, read by scriptConstructor<T>. Not owned.
    static OxTCustomClassFactory<T>* factory;

private:
    // Pointers handed to scripts always stay with Qt and the host, whatever
    // scriptOwnership says: only objects a script constructs may be collected.
    static QScriptValue toScriptValue(QScriptEngine* engine, const void* data)
    {
        T* object = *static_cast<T* const*>(data);
        QScriptValue value = engine->newQObject(object, QScriptEngine::QtOwnership, QScriptEngine::QObjectWrapOptions());
        OxClassFactory::registerEnumsOnClass(engine, &T::staticMetaObject, value);
        return value;
    }

    static void fromScriptValue(const QScriptValue& value, void* data)
    {
        *static_cast<T**>(data) = qobject_cast<T*>(value.toQObject());
    }
};

template <class T>
OxTCustomClassFactory<T>* OxTCustomClassFactory<T>::factory = nullptr;
