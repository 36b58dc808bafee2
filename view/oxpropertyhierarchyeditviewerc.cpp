// The hierarchy view's ERC commands: the host's freeze and bake actions, given the selected property.

#include "oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditview_p.h"

#include "model/oxpehierarchyviewitem.h"
#include "model/oxpepropertyitems.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxproperty.h"

#include <QPointer>

namespace {

OxAction* findHostAction(const char* name)
{
    OxActionMgr* actionMgr = OxPEViewCommands::hostActionMgr();
    return actionMgr ? actionMgr->findAction(QLatin1String(name)) : nullptr;
}

// Only a numeric property row gives its property: ERC and alias rows derive from it but
// give none.
OxNumericProperty* yieldedProperty(const OxPEHierarchyViewItemPtr& item)
{
    return item && item->type() == OxPEHierarchyViewItem::NumericPropertyItem
        ? static_cast<OxPENumericPropertyItem*>(item.get())->property() : nullptr;
}

// The action reads the property from its data while it runs; the data is cleared again
// afterwards, unless the run took the action along.
void triggerWith(OxAction* action, OxNumericProperty* prop)
{
    QPointer<OxAction> guarded = action;
    if (prop)
        action->setData(QVariant::fromValue(static_cast<QObject*>(prop)));
    action->activate(QAction::Trigger);
    if (prop && guarded)
        guarded->setData(QVariant());
}

// The bakes run at once on the first selected row's property, without their dialog.
void bakeFirstSelected(const OxPEHierarchyViewItemList& items, const char* actionName)
{
    OxNumericProperty* prop = items.isEmpty() ? nullptr : yieldedProperty(items.first());
    if (!prop)
        return;
    if (OxAction* action = findHostAction(actionName))
        triggerWith(action, prop);
}

} // namespace

void OxPropertyHierarchyEditView::ercBake()
{
    bakeFirstSelected(selectedItems(), "OxERCBakeAction");
}

void OxPropertyHierarchyEditView::ercBakeKeyed(bool warn)
{
    // The keyed bake always runs the same way; warn changes nothing.
    Q_UNUSED(warn)
    bakeFirstSelected(selectedItems(), "OxERCBakeKeyedAction");
}

void OxPropertyHierarchyEditView::ercBakeKeyed()
{
    ercBakeKeyed(true);
}

void OxPropertyHierarchyEditView::ercFreeze()
{
    OxAction* action = findHostAction("OxERCFreezeAction");
    if (!action)
        return;
    // The current row's property, of a numeric property row only.
    triggerWith(action, getPrimaryPropertySelection(true));
}
