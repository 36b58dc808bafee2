// OxScriptWrapper: the one way host objects are wrapped for scripts, and the engine's own ways routed to it.

#include "oxscriptwrapper.h"

#include "oxclassfactory.h"

#include <QAbstractAnimation>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QRegExp>
#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptValue>

namespace {

const QScriptEngine::QObjectWrapOptions kOptions = QScriptEngine::PreferExistingWrapperObject
                                                   | QScriptEngine::ExcludeDeleteLater
                                                   | QScriptEngine::ExcludeChildObjects;

// connect() and disconnect() of a sealed signal: the engine's own, on the signal itself.
QScriptValue forwardToSignal(QScriptContext* context, QScriptEngine*, const char* what)
{
    QScriptValue signal = context->callee().data();
    QScriptValueList arguments;
    for (int i = 0; i < context->argumentCount(); ++i)
        arguments << context->argument(i);
    return signal.property(QLatin1String(what)).call(signal, arguments);
}

QScriptValue connectSignal(QScriptContext* context, QScriptEngine* engine)
{
    return forwardToSignal(context, engine, "connect");
}

QScriptValue disconnectSignal(QScriptContext* context, QScriptEngine* engine)
{
    return forwardToSignal(context, engine, "disconnect");
}

QScriptValue sealedSignal(QScriptEngine* engine, const QScriptValue& signal)
{
    QScriptValue sealed = engine->newObject();
    QScriptValue connect = engine->newFunction(connectSignal);
    connect.setData(signal);
    QScriptValue disconnect = engine->newFunction(disconnectSignal);
    disconnect.setData(signal);
    sealed.setProperty(QStringLiteral("connect"), connect);
    sealed.setProperty(QStringLiteral("disconnect"), disconnect);
    sealed.setProperty(QStringLiteral("toString"), signal.property(QStringLiteral("toString")));
    return sealed;
}

// Each signal, by its name and by its signature, becomes an object that connects but
// cannot be called.
void sealSignals(QScriptEngine* engine, QScriptValue& wrapper, const QMetaObject* meta)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        for (const QByteArray& name : { method.name(), method.methodSignature() }) {
            const QString key = QString::fromLatin1(name);
            const QScriptValue signal = wrapper.property(key);
            if (signal.isFunction())
                wrapper.setProperty(key, sealedSignal(engine, signal));
        }
    }
}

QScriptValue marshalObject(QScriptEngine* engine, const void* data)
{
    return OxScriptWrapper::wrap(engine, *static_cast<QObject* const*>(data));
}

QScriptValue marshalObjectList(QScriptEngine* engine, const void* data)
{
    const QObjectList& objects = *static_cast<const QObjectList*>(data);
    QScriptValue array = engine->newArray(uint(objects.size()));
    for (int i = 0; i < objects.size(); ++i)
        array.setProperty(quint32(i), OxScriptWrapper::wrap(engine, objects.at(i)));
    return array;
}

// What the engine's findChild() and findChildren() match: a name, a RegExp, or nothing
// for every child.
bool nameMatches(const QObject* child, const QScriptValue& pattern)
{
    if (pattern.isRegExp())
        return pattern.toRegExp().indexIn(child->objectName()) != -1;
    if (pattern.isUndefined() || pattern.isNull())
        return true;
    return child->objectName() == pattern.toString();
}

// Qt's own parts of a widget (the scroll bars of scroll areas, in "qt_scrollarea_..."
// containers; the animations of docks and styles) are not the host's to offer:
// their slots with extreme arguments crash inside Qt (a scroll bar's range of INT_MIN to
// INT_MAX divides by zero, a dock animation's values run out).
bool isQtInternal(const QObject* child, const QObject* root)
{
    if (qobject_cast<const QAbstractAnimation*>(child))
        return true;
    for (const QObject* o = child; o && o != root; o = o->parent()) {
        if (o->objectName().startsWith(QLatin1String("qt_scrollarea_")))
            return true;
    }
    return false;
}

QObjectList childrenFor(QObject* object, const QScriptValue& pattern)
{
    QObjectList found;
    for (QObject* child : object->findChildren<QObject*>()) {
        if (nameMatches(child, pattern) && !isQtInternal(child, object))
            found << child;
    }
    return found;
}

QScriptValue findChildren(QScriptContext* context, QScriptEngine* engine)
{
    QObject* object = context->thisObject().toQObject();
    if (!object)
        return context->throwError(QScriptContext::TypeError, QStringLiteral("findChildren: this is not an object"));
    const QObjectList found = childrenFor(object, context->argument(0));
    return marshalObjectList(engine, &found);
}

QScriptValue findChild(QScriptContext* context, QScriptEngine* engine)
{
    QObject* object = context->thisObject().toQObject();
    if (!object)
        return context->throwError(QScriptContext::TypeError, QStringLiteral("findChild: this is not an object"));
    const QObjectList found = childrenFor(object, context->argument(0));
    return found.isEmpty() ? engine->nullValue() : OxScriptWrapper::wrap(engine, found.first());
}

}  // namespace

namespace OxScriptWrapper {

QScriptValue wrap(QScriptEngine* engine, QObject* object)
{
    if (!object)
        return engine->nullValue();
    QScriptValue wrapper = engine->newQObject(object, QScriptEngine::QtOwnership, kOptions);
    const bool fresh = wrapper.property(QStringLiteral("destroyed")).isFunction();
    // Every time: a script may have deleted a sealed signal, which brings the engine's back.
    sealSignals(engine, wrapper, object->metaObject());
    if (fresh)
        OxClassFactory::registerEnumsOnClass(engine, object->metaObject(), wrapper);
    return wrapper;
}

void install(QScriptEngine* engine)
{
    // Type ids are handed out in order; a plug-in loaded later adds some at the end. The
    // engine's own conversion still reads them back (null demarshalling).
    for (int type = QMetaType::User; QMetaType::isRegistered(type); ++type) {
        if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
            qScriptRegisterMetaType_helper(engine, type, marshalObject, nullptr, QScriptValue());
    }
    qScriptRegisterMetaType_helper(engine, QMetaType::QObjectStar, marshalObject, nullptr, QScriptValue());
    qScriptRegisterMetaType_helper(engine, qMetaTypeId<QObjectList>(), marshalObjectList, nullptr, QScriptValue());

    // The engine's findChild() and findChildren() live on the prototype every wrapper shares.
    QScriptValue prototype = engine->newQObject(engine, QScriptEngine::QtOwnership, kOptions).prototype();
    while (prototype.isObject() && !prototype.property(QStringLiteral("findChildren"), QScriptValue::ResolveLocal).isValid())
        prototype = prototype.prototype();
    if (!prototype.isObject())
        return;
    prototype.setProperty(QStringLiteral("findChildren"), engine->newFunction(findChildren, 1));
    prototype.setProperty(QStringLiteral("findChild"), engine->newFunction(findChild, 1));
}

}  // namespace OxScriptWrapper
