// The hierarchy view's context menu and its Remove, Jump, Parameter Settings and Show in commands.

#include "oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditview_p.h"

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpepropertyitems.h"

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxclassfactory.h"
#include "oxcontroller.h"
#include "oxmainwindow.h"
#include "oxnode.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertywgt.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QScopedPointer>

namespace {

using OxPEViewCommands::ercRow;

// The name under which the pane manager is asked for the pane that the Show in entry and its
// command work with.
const char* const kParametersPane = "OxParametersPane";

OxMainWindow* hostWindow()
{
    return oxApp ? oxApp->getInterface() : nullptr;
}

using OxPEViewCommands::hostActionMgr;

// Null when the application, its main window, the pane manager or the pane itself is missing, so
// callers test the result. It is looked up on each call and not cached.
OxPane* parametersPane()
{
    OxMainWindow* window = hostWindow();
    OxPaneMgr* paneMgr = window ? window->getPaneMgr() : nullptr;
    return paneMgr ? paneMgr->findPane(QLatin1String(kParametersPane)) : nullptr;
}

// The property a property, ERC or alias row shows.
OxNumericProperty* rowProperty(const OxPEHierarchyViewItemPtr& item)
{
    // The cast relies on isPropertyLike() holding only for rows that derive from
    // OxPENumericPropertyItem, as ERC and alias rows do.
    return item && item->isPropertyLike()
        ? static_cast<OxPENumericPropertyItem*>(item.get())->property() : nullptr;
}

// Reads the item without a null test; rowTarget() makes that test before calling here.
bool isTargetRow(const OxPEHierarchyViewItemPtr& item)
{
    const int type = item->type();
    return type == OxPEHierarchyViewItem::LinkItem || type == OxPEHierarchyViewItem::AliasTargetItem;
}

// The property a link or alias-target row points to.
OxNumericProperty* rowTarget(const OxPEHierarchyViewItemPtr& item)
{
    return item && isTargetRow(item) ? static_cast<OxPETargetItemBase*>(item.get())->target() : nullptr;
}

// What the selection holds, as the entries' enabled states need it.
struct SelectionFacts
{
    // The row flags below are set when at least one selected row fits, so a mixed selection can
    // set several at once.
    bool subComponentERC = false;
    // An ERC row that is no slave controller; a single one in the selection disables both limits
    // entries.
    bool controllerERC = false;
    bool propertyRow = false;
    // Set for a Delta Add link, the only kind whose scalar setScalars() changes.
    bool type0ERC = false;
    bool linkedERC = false;
    bool removable = false;
    bool linkOrAliasTarget = false;
    // Set only when exactly one row is selected.
    bool jumpable = false;
    // The property of the one selected property, ERC or alias row; null otherwise.
    OxNumericProperty* singleProperty = nullptr;
    // The property of the one selected property row; null otherwise.
    OxNumericProperty* singlePropertyRow = nullptr;
};

// Gathers the facts in one pass over the rows, then adds those that need a single row. With two
// property rows selected, propertyRow is true but both property pointers stay null, which disables
// the bake, settings and Show in entries.
SelectionFacts selectionFacts(const OxPEHierarchyViewItemList& items)
{
    SelectionFacts facts;
    for (const OxPEHierarchyViewItemPtr& item : items) {
        // Rows are told apart by type, because ERC and alias rows also derive from the numeric
        // property item. An alias row matches none of the branches and can only count as removable
        // or as the single property.
        if (const OxPEERCItem* erc = ercRow(item)) {
            if (erc->isSlaveController())
                facts.subComponentERC = true;
            else
                facts.controllerERC = true;
            // Without a link the row still counts for the limits entries, but not for Scalars or
            // Save With, whose commands skip such rows too.
            if (OxERCLink* link = erc->link()) {
                facts.linkedERC = true;
                if (link->getType() == OxERCLink::ERCDeltaAdd)
                    facts.type0ERC = true;
            }
        } else if (item->type() == OxPEHierarchyViewItem::NumericPropertyItem) {
            facts.propertyRow = true;
        } else if (isTargetRow(item)) {
            facts.linkOrAliasTarget = true;
        }
        if (item->canRemove())
            facts.removable = true;
    }
    if (items.size() == 1) {
        const OxPEHierarchyViewItemPtr& item = items.first();
        // A plain property row does not enable the jump entry, although jumpToSelected() would
        // accept one.
        facts.jumpable = ercRow(item) || rowTarget(item);
        facts.singleProperty = rowProperty(item);
        if (item->type() == OxPEHierarchyViewItem::NumericPropertyItem)
            facts.singlePropertyRow = facts.singleProperty;
    }
    return facts;
}

// Whether the property drives others through links the two bake tools work on.
struct BakeFacts
{
    bool additive = false;  // Delta Add, Subtract or Add
    bool keyed = false;
};

// Walks the controllers through which the property drives others and stops once both answers are
// yes. A property with one Subtract and one Keyed link gets both; a null property gets neither,
// which disables both bake entries.
BakeFacts bakeFacts(const OxNumericProperty* prop)
{
    BakeFacts facts;
    if (!prop)
        return facts;
    OxControllerIterator it = prop->slaveControllerListIterator();
    while (it.hasNext() && !(facts.additive && facts.keyed)) {
        const OxERCLink* link = qobject_cast<const OxERCLink*>(it.next());
        // Controllers that are no ERC links give null here and count for neither tool.
        if (!link)
            continue;
        switch (link->getType()) {
        case OxERCLink::ERCDeltaAdd:
        case OxERCLink::ERCSubtract:
        case OxERCLink::ERCAdd:
            facts.additive = true;
            break;
        case OxERCLink::ERCKeyed:
            facts.keyed = true;
            break;
        default:
            break;
        }
    }
    return facts;
}

// The pane's own answer; false when it has no such slot.
bool paneCanJumpTo(OxPane* pane, OxProperty* prop)
{
    bool can = false;
    // The slot is called by name, since it is not reached through the pane's static type. If the
    // call fails, the result stays false.
    const bool invoked = QMetaObject::invokeMethod(pane, "canJumpToProperty", Q_RETURN_ARG(bool, can),
                                                   Q_ARG(OxProperty*, prop));
    return invoked && can;
}

} // namespace

void OxPropertyHierarchyEditView::doViewContext(const QPoint& point)
{
    // The host objects are held in guarded pointers because commands run inside menu.exec() and
    // may destroy them before the cleanup below.
    QPointer<OxPersistentMenu> persistent = getContextMenu();
    if (!persistent)
        return;
    QPointer<OxActionMenu> actionMenu = persistent->getActionMenu();
    if (!actionMenu)
        return;
    const OxPEHierarchyViewItemList items = selectedItems();

    QPointer<OxActionMgr> actionMgr = hostActionMgr();
    // The active widget and menu stay set until exec() returns, so a command triggered from the
    // menu still runs with them in place.
    persistent->setActiveWgt(this);
    if (actionMgr)
        actionMgr->setActiveMenu(actionMenu);

    QMenu menu;
    addCommandEntries(&menu, items);
    if (actionMenu->getNumItems() > 0) {
        menu.addSeparator();
        OxActionMenuItemIterator it = actionMenu->itemListIterator();
        while (it.hasNext())
            it.next()->doAddToMenu(actionMgr, &menu);
    }
    // The request's point is in viewport coordinates, as for every scroll area.
    menu.exec(viewport()->mapToGlobal(point));

    if (persistent)
        persistent->clearActiveWgt();
    if (actionMgr)
        actionMgr->clearActiveMenu();
}

// The items only decide which entries appear and are enabled. Each command reads the selection or
// the current row again when it runs.
void OxPropertyHierarchyEditView::addCommandEntries(QMenu* menu, const OxPEHierarchyViewItemList& items)
{
    typedef OxPropertyHierarchyEditView View;
    const SelectionFacts facts = selectionFacts(items);
    const bool any = !items.isEmpty();

    menu->addAction(tr("Remove Selected"), this, &View::removeSel)->setEnabled(facts.removable);
    menu->addSeparator();

    QMenu* expand = menu->addMenu(tr("Expand"));
    expand->addAction(QStringLiteral("Expand All"), this, &QTreeView::expandAll);
    // With nothing selected these entries are left out, not greyed.
    if (any) {
        // QOverload picks the form without arguments. The bool form would receive the action's
        // checked state as its recurse argument.
        expand->addAction(QStringLiteral("Expand Selected"), this, QOverload<>::of(&View::expandSelected));
        expand->addAction(QStringLiteral("Expand from Selected"), this, &View::expandFromSelected);
    }
    QMenu* collapse = menu->addMenu(tr("Collapse"));
    collapse->addAction(QStringLiteral("Collapse All"), this, &View::closeAll);
    if (any) {
        collapse->addAction(QStringLiteral("Collapse Selected"), this, QOverload<>::of(&View::closeSelected));
        collapse->addAction(QStringLiteral("Collapse from Selected"), this, &View::closeFromSelected);
    }
    menu->addSeparator();

    QMenu* set = menu->addMenu(tr("Set"));
    // A property row together with a sub-component ERC row enables the limits; adding a controller
    // ERC, link or alias-target row disables them. An alias row alone does not enable them.
    const bool limits = (facts.subComponentERC || facts.propertyRow) && !facts.controllerERC
        && !facts.linkOrAliasTarget;
    set->addAction(tr("Limits To Extents"), this, &View::setLimitsToExtents)->setEnabled(limits);
    set->addAction(tr("Limits To Extents Recursive"), this, &View::setLimitsToExtentsRecurse)
        ->setEnabled(limits);
    set->addSeparator();
    set->addAction(tr("Scalars..."), this, &View::setScalars)->setEnabled(facts.type0ERC);
    set->addAction(tr("Save With..."), this, &View::setERCSaveWith)->setEnabled(facts.linkedERC);
    menu->addSeparator();

    menu->addAction(tr("Jump To Selected Property"), this, &View::jumpToSelected)->setEnabled(facts.jumpable);
    menu->addSeparator();

    OxActionMgr* actionMgr = hostActionMgr();
    // The entry borrows the host action's text but calls ercFreeze(), which hands the property to
    // the action before triggering it. Without the host action there is no entry.
    if (OxAction* freeze = actionMgr ? actionMgr->findAction(QStringLiteral("OxERCFreezeAction")) : nullptr)
        menu->addAction(freeze->text(), this, &View::ercFreeze);
    // Uses the property row only, because the bake commands do nothing for an ERC or alias row.
    const BakeFacts bake = bakeFacts(facts.singlePropertyRow);
    menu->addAction(tr("ERC Bake (Delta Add, Add, Subtract)"), this, &View::ercBake)->setEnabled(bake.additive);
    menu->addAction(tr("ERC Bake to Play Range (Keyed)"), this, QOverload<>::of(&View::ercBakeKeyed))
        ->setEnabled(bake.keyed);
    menu->addSeparator();

    menu->addAction(tr("Parameter Settings..."), this, &View::showParameterSettings)
        ->setEnabled(facts.singleProperty != nullptr);
    menu->addSeparator();

    OxPane* pane = parametersPane();
    const OxNode* node = facts.singleProperty ? OxPropertyHelper::getNode(facts.singleProperty) : nullptr;
    // The pane is asked last, once it is known to exist and the property's node is known to be
    // selected.
    const bool showable = node && node->isSelected() && pane && paneCanJumpTo(pane, facts.singleProperty);
    menu->addAction(tr("Show in %1").arg(pane ? pane->getLabel() : QStringLiteral("Error")), this,
                    &View::showInParameters)->setEnabled(showable);
}

void OxPropertyHierarchyEditView::removeSel()
{
    const OxPEHierarchyViewItemList items = selectedItems();
    for (const OxPEHierarchyViewItemPtr& item : items) {
        // Asked again just before each removal, so a change caused by an earlier one counts.
        if (item->canRemove())
            item->remove();
    }
}

// Acts on the first selected row only. A link or alias-target row leads to the property it points
// to, the others to their own property.
void OxPropertyHierarchyEditView::jumpToSelected()
{
    const OxPEHierarchyViewItemList items = selectedItems();
    if (items.isEmpty())
        return;
    const OxPEHierarchyViewItemPtr& item = items.first();
    if (isTargetRow(item))
        jumpToProperty(rowTarget(item));
    else if (item->isPropertyLike())
        jumpToProperty(rowProperty(item));
}

void OxPropertyHierarchyEditView::showParameterSettings()
{
    // Takes the current row, with ERC and alias rows included, whereas the menu entry is enabled
    // from the single selected row.
    OxNumericProperty* prop = getPrimaryPropertySelection(false);
    if (!prop)
        return;
    // The property names its widget class, and a temporary instance of that class is made just to
    // run its settings dialog.
    OxClassFactory* factory = OxApp::findClassFactory(prop->getWidgetClassName(true));
    if (!factory)
        return;
    // Guarded: whatever the settings dialog runs may take the object along.
    QPointer<QObject> object = factory->createInstance();
    if (auto* widget = qobject_cast<OxPropertyWgt*>(object.data())) {
        widget->attachProperty(prop);
        widget->showSettingsDialog();
    }
    // Also covers an object that is no property widget. If the dialog destroyed it, the pointer is
    // null and the delete does nothing.
    delete object.data();
}

void OxPropertyHierarchyEditView::showInParameters()
{
    QPointer<OxNumericProperty> prop = getPrimaryPropertySelection(false);
    if (!prop)
        return;
    QPointer<OxPane> pane = parametersPane();
    if (!pane)
        return;
    pane->showPane();
    // Lets the events that showing the pane has queued run before the jump is requested.
    QCoreApplication::processEvents();
    // The events may have taken either along.
    if (!pane || !prop)
        return;
    // Q_ARG passes the type by name, so the pointer is converted to the base type that the slot is
    // looked up with.
    OxProperty* target = prop.data();
    QMetaObject::invokeMethod(pane, "jumpToProperty", Q_ARG(OxProperty*, target));
}
