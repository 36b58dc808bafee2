// OxPropertyHierarchyPaneAction: the action that shows the Property Hierarchy pane.

#include "oxpropertyhierarchypaneaction.h"

OxPropertyHierarchyPaneAction::OxPropertyHierarchyPaneAction()
    : OxPaneAction(QStringLiteral("OxPropertyHierarchyPane"))
{
}
