// The plug-in's eight class factories: pane, pane action, context menu, the ERC tool actions and engines.

#pragma once

#include "oxtclassfactory.h"

#include "pane/oxpropertyhierarchypane.h"
#include "pane/oxpropertyhierarchypaneaction.h"
#include "pane/oxpropertyhierarchypanecontextmenu.h"

#include "erc/oxercbakeaction.h"
#include "erc/oxercbakekeyedaction.h"
#include "erc/oxercfreezeaction.h"

#include "oxercbake.h"
#include "oxercfreeze.h"

// One factory per class the host and its scripts create. Each makes its object without
// parent; the caller owns it (scripts own the engines they make).

class OxPropertyHierarchyPaneFactory : public OxTCustomClassFactory<OxPropertyHierarchyPane>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

// The inherited constructor records the new factory in a static pointer that exists once per
// product class, so the factories do not overwrite each other's.
class OxPropertyHierarchyPaneActionFactory : public OxTCustomClassFactory<OxPropertyHierarchyPaneAction>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

// Registered with QtOwnership, so a menu made by a script is not collected when the script drops
// it.
class OxPropertyHierarchyPaneContextMenuFactory : public OxTCustomClassFactory<OxPropertyHierarchyPaneContextMenu>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

class OxERCFreezeActionFactory : public OxTCustomClassFactory<OxERCFreezeAction>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

class OxERCFreezeFactory : public OxTCustomClassFactory<OxERCFreeze>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
    // Also the list of properties setFreezeProperties() takes, made from a script's array.
    void registerClass(QScriptEngine* engine) const override;
};

class OxERCBakeActionFactory : public OxTCustomClassFactory<OxERCBakeAction>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

class OxERCBakeKeyedActionFactory : public OxTCustomClassFactory<OxERCBakeKeyedAction>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

// AutoOwnership as for the freeze engine, while the two bake actions above keep QtOwnership.
class OxERCBakeFactory : public OxTCustomClassFactory<OxERCBake>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};
