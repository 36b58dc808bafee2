// Drops on the rows that take them: aliases on node and figure rows, ERC links on the
// group and stage rows of a property, the property link on its link row. Each is the drop
// hook of its row class.

#include "model/oxpeercitems.h"
#include "model/oxpeitemhooks.h"
#include "model/oxpenodeitems.h"
#include "model/oxpepropertyitems.h"
#include "view/oxpedroplinking.h"
#include "view/oxpeviewhooks.h"

#include "oxapp.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

bool dropOnNode(OxPEBaseNodeItem* item, const QList<OxProperty*>& properties)
{
    // Held across the question box, whose loop may let the host delete any of them.
    const QPointer<OxNode> node(item->node());
    // A row whose node is gone takes nothing; saying otherwise would report a drop that
    // did not happen.
    if (!node)
        return false;
    if (properties.isEmpty())
        return true;
    QList<QPointer<OxProperty>> dropped;
    for (OxProperty* prop : properties)
        dropped.append(prop);

    const QString question = properties.size() == 1
        ? QCoreApplication::translate("OxPropertyHierarchyEditView",
                                      "Would you like to create an alias for \"%1\" on \"%2\"?")
              .arg(properties.first() ? properties.first()->getLabel() : QString(), node->getLabel())
        : QCoreApplication::translate("OxPropertyHierarchyEditView",
                                      "Would you like to create aliases for %1 properties on \"%2\"?")
              .arg(properties.size())
              .arg(node->getLabel());
    const int answer = QMessageBox::question(
        oxApp ? oxApp->getDialogParent() : nullptr,
        QCoreApplication::translate("OxPropertyHierarchyEditView", "Property Hierarchy"), question,
        QMessageBox::Yes | QMessageBox::Default, QMessageBox::No | QMessageBox::Escape);
    if (answer != QMessageBox::Yes)
        return true;

    for (const QPointer<OxProperty>& prop : qAsConst(dropped)) {
        if (!node)
            break;
        if (!prop)
            continue;
        QString name = OxPropertyHelper::getInternalName(prop);
        if (!node->isPropertyNameUnique(name, true))
            continue;
        OxProperty* alias = prop->createAlias();
        if (!alias)
            continue;
        alias->setName(name);
        if (node->addProperty(alias) != 0) {
            delete alias;
            continue;
        }
        if (!prop)  // a slot told of the new property took the dropped one away
            continue;
        alias->setLabel(alias->getGroup() == prop->getGroup()
                            ? QStringLiteral("%1 (Alias)").arg(prop->getLabel())
                            : prop->getLabel());
        OxPropertyHelper::setPropertyPath(alias, prop->getPath());
    }
    return true;
}

bool dropOnControllers(OxPEControllersItem* item, const QList<OxProperty*>& properties)
{
    return OxPEDropLinking::linkProperties(item->ownerProperty(), false, properties, OxERCLink::ERCDeltaAdd,
                                           0, false);
}

bool dropOnSubComponents(OxPESubComponentsItem* item, const QList<OxProperty*>& properties)
{
    return OxPEDropLinking::linkProperties(item->ownerProperty(), true, properties, OxERCLink::ERCDeltaAdd,
                                           0, false);
}

bool dropOnStage(OxPEStageItem* item, const QList<OxProperty*>& properties)
{
    const bool second = item->stage() != 0;
    return OxPEDropLinking::linkProperties(item->ownerProperty(), item->slaveControllers(), properties,
                                           second ? OxERCLink::ERCMultiply : OxERCLink::ERCDeltaAdd,
                                           second ? -1 : 0, true);
}

bool dropOnLink(OxPELinkItem* item, const QList<OxProperty*>& properties)
{
    OxNumericProperty* owner = item->ownerProperty();
    if (!owner)
        return false;
    OxNumericProperty* first = nullptr;
    for (OxProperty* prop : properties) {
        if ((first = qobject_cast<OxNumericProperty*>(prop)))
            break;
    }
    if (!first)
        return false;
    if (first == owner->getLinkedProperty())
        return true;
    // The host refuses some pairs (a property with itself, aliases); the drop says so.
    return first->linkProperty(owner);
}

} // namespace

void OxPEViewHooks::installDropHooks()
{
    using Item = OxPEHierarchyViewItem;
    OxPEItemHooks::setDrop(Item::BaseNodeItem, &drop<OxPEBaseNodeItem, &dropOnNode>);
    OxPEItemHooks::setDrop(Item::ControllersItem, &drop<OxPEControllersItem, &dropOnControllers>);
    OxPEItemHooks::setDrop(Item::SubComponentsItem, &drop<OxPESubComponentsItem, &dropOnSubComponents>);
    OxPEItemHooks::setDrop(Item::StageItem, &drop<OxPEStageItem, &dropOnStage>);
    OxPEItemHooks::setDrop(Item::LinkItem, &drop<OxPELinkItem, &dropOnLink>);
}
