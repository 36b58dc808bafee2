// The plug-in's class factories: pane, pane action and context menu.

#pragma once

#include "oxtclassfactory.h"

#include "pane/oxpropertyhierarchypane.h"
#include "pane/oxpropertyhierarchypaneaction.h"
#include "pane/oxpropertyhierarchypanecontextmenu.h"

// One factory per class the host and its scripts create. Each makes its object without
// parent; the caller owns it.

class OxPropertyHierarchyPaneFactory : public OxTCustomClassFactory<OxPropertyHierarchyPane>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

class OxPropertyHierarchyPaneActionFactory : public OxTCustomClassFactory<OxPropertyHierarchyPaneAction>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};

class OxPropertyHierarchyPaneContextMenuFactory : public OxTCustomClassFactory<OxPropertyHierarchyPaneContextMenu>
{
public:
    using OxTCustomClassFactory::OxTCustomClassFactory;
    QObject* createInstance() override;
};
