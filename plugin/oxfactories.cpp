// The plug-in's eight class factories: pane, pane action, context menu, the ERC tool actions and engines.

#include "oxfactories.h"

#include "oxproperty.h"

#include <QList>
#include <QScriptEngine>

// Null when construction throws, since createObject() catches it; scriptConstructor() turns that
// null into a script error.
QObject* OxPropertyHierarchyPaneFactory::createInstance()
{
    return createObject();
}

QObject* OxPropertyHierarchyPaneActionFactory::createInstance()
{
    return createObject();
}

// Unlike the other classes here, the menu's constructor needs an argument, so its fixed name is
// supplied at this point.
QObject* OxPropertyHierarchyPaneContextMenuFactory::createInstance()
{
    return createObject(QStringLiteral("PropertyHierarchyContextMenu"));
}

QObject* OxERCFreezeActionFactory::createInstance()
{
    return createObject();
}

QObject* OxERCFreezeFactory::createInstance()
{
    return createObject();
}

void OxERCFreezeFactory::registerClass(QScriptEngine* engine) const
{
    OxTCustomClassFactory::registerClass(engine);
    if (!engine)
        return;
    // Registered under the name the slot's signature spells, so the engine finds it; the
    // elements convert as any property pointer a script holds.
    qRegisterMetaType<QList<OxNumericProperty*>>("QList<OxNumericProperty*>");
    qScriptRegisterSequenceMetaType<QList<OxNumericProperty*>>(engine);
}

QObject* OxERCBakeActionFactory::createInstance()
{
    return createObject();
}

QObject* OxERCBakeKeyedActionFactory::createInstance()
{
    return createObject();
}

QObject* OxERCBakeFactory::createInstance()
{
    return createObject();
}
