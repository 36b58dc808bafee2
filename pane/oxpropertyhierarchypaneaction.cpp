#include "oxpropertyhierarchypaneaction.h"

OxPropertyHierarchyPaneAction::OxPropertyHierarchyPaneAction()
    : OxPaneAction(QStringLiteral("OxPropertyHierarchyPane"))
{
}
