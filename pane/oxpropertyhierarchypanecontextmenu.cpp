// OxPropertyHierarchyPaneContextMenu: the persistent menu below the hierarchy view's own entries.

#include "oxpropertyhierarchypanecontextmenu.h"

#include "oxpropertyhierarchypane.h"

#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxpanemgr.h"

#include <QPointer>

namespace {
// Returned by reference, so getPane() can store a newly found pane for later calls.
QPointer<OxPropertyHierarchyPane>& rememberedPane()
{
    // The QPointer turns null by itself when the pane is destroyed, so a closed pane never leaves
    // a dangling pointer here.
    static QPointer<OxPropertyHierarchyPane> pane;  // Not owned.
    return pane;
}
}

OxPropertyHierarchyPaneContextMenu::OxPropertyHierarchyPaneContextMenu(const QString& name)
    : OxPersistentMenu(name)
{
    setLabel(tr("Property Hierarchy Context"));
}

OxPropertyHierarchyPane* OxPropertyHierarchyPaneContextMenu::getPane()
{
    QPointer<OxPropertyHierarchyPane>& pane = rememberedPane();
    if (pane)
        return pane;

    if (oxApp) {
        if (OxMainWindow* mainWindow = oxApp->getInterface()) {
            if (OxPaneMgr* paneMgr = mainWindow->getPaneMgr())
                pane = qobject_cast<OxPropertyHierarchyPane*>(paneMgr->findPane(QStringLiteral("OxPropertyHierarchyPane")));
        }
    }

    // Reached with null when a link of the chain is missing or the cast fails. Nothing is stored
    // then, so the next call searches and warns again.
    if (!pane) {
        qWarning("No OxPropertyHierarchyPane instance could be found in OxPropertyHierarchyPaneContextMenu::getPane()");
        return nullptr;
    }
    return pane;
}
