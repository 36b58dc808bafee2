#pragma once

#include "oxpane.h"

// The host action that shows the "Property Hierarchy" pane; its text, menu path and
// action group are the host pane action's own.
class OxPropertyHierarchyPaneAction : public OxPaneAction
{
    Q_OBJECT
public:
    OxPropertyHierarchyPaneAction();
};
