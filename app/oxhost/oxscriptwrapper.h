// OxScriptWrapper: how host objects reach scripts, so that no script can delete them or raise their signals.

#pragma once

class QObject;
class QScriptEngine;
class QScriptValue;

// Every path by which an object of the host reaches a script ends here: the script
// helpers' results, properties and signal arguments of any QObject pointer type, lists of
// objects, and findChild()/findChildren(). The wrappers offer no deleteLater() and no
// child objects by name (the engine wraps those with deleteLater()); signals can be
// connected and disconnected but not called, since emitting destroyed() or a host signal
// from a script breaks what listens to it. Objects a script constructs itself keep the
// wrapper their constructor gave them.
namespace OxScriptWrapper {

// The wrapper of the object (null for null); one per object, so wrappers compare equal.
QScriptValue wrap(QScriptEngine* engine, QObject* object);

// Routes every pointer type to a QObject class known so far, and QObjectList, through
// wrap(), and replaces findChild() and findChildren(). Again after plug-ins bring types.
void install(QScriptEngine* engine);

}  // namespace OxScriptWrapper
