// The plug-in's class factories: pane, pane action and context menu.

#include "oxfactories.h"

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
