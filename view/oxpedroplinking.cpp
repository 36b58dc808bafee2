// ERC links made by a drop, and the one message about the pairs left unlinked.

#include "view/oxpedroplinking.h"

#include "oxapp.h"
#include "oxelement.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QString>

namespace {

// "\n\t<internal name> (<node label>)"
QString entry(const OxProperty* prop)
{
    // A property without a node still gets its line, ending in empty parentheses.
    const OxNode* node = OxPropertyHelper::getNode(prop);
    return QLatin1String("\n\t") + OxPropertyHelper::getInternalName(prop) + QLatin1String(" (")
           + (node ? node->getLabel() : QString()) + QLatin1Char(')');
}

}  // namespace

// Takes the dropped properties one by one, orders each pair by targetIsController, lets tryLink
// decide, and sorts the refusals into three texts for one warning at the end. Dropping A, A again,
// a non-numeric N and an already linked B links A, skips its repeat, and shows one message with N
// and B under their own headings.
bool OxPEDropLinking::linkProperties(OxNumericProperty* target, bool targetIsController,
                                     const QList<OxProperty*>& properties, OxERCLink::ERCType type,
                                     int stageArgument, bool replaceOtherStage)
{
    if (!target)
        return false;
    const int stage = OxERCLink::stageForType(type);
    // Every link made or removed makes the host signal; keep what a slot might delete.
    const QPointer<OxNumericProperty> guardedTarget(target);
    QList<QPointer<OxProperty>> dropped;
    for (OxProperty* prop : properties)
        dropped.append(prop);

    QSet<const OxProperty*> seen;
    QString circular, existing, nonNumeric;
    bool changed = false;
    for (const QPointer<OxProperty>& prop : qAsConst(dropped)) {
        // A slot run by an earlier round may have deleted the target. Leaving the loop, not the
        // method, still reports what was gathered so far.
        if (!guardedTarget)
            break;
        if (!prop || seen.contains(prop))
            continue;
        // Without this, a property listed twice would be linked the first time and reported as
        // already linked the second.
        seen.insert(prop);
        auto* numeric = qobject_cast<OxNumericProperty*>(prop.data());
        if (!numeric) {
            nonNumeric += entry(prop);
            continue;
        }
        OxNumericProperty* controller = targetIsController ? target : numeric;
        OxNumericProperty* controlled = targetIsController ? numeric : target;
        // Must come before tryLink, which refuses any pair that still has a link. A link already
        // in the wanted stage is left alone and so ends up in the message as existing.
        if (replaceOtherStage) {
            OxERCLink* link = OxPropertyHelper::getErcController(controlled, controller);
            if (link && OxERCLink::stageForType(link->getType()) != stage) {
                controlled->removeController(link);
                changed = true;
            }
        }
        // The dropped property names the pair: the user knows the row it was dropped on.
        switch (tryLink(controller, controlled, type, stageArgument)) {
        case LinkCreated: changed = true; break;
        case LinkExists: existing += entry(numeric); break;
        case LinkCircular: circular += entry(numeric); break;
        // Adds no text: if every pair ends here and no link was removed, no message appears and
        // the drop returns false.
        case LinkFailed: break;
        }
    }

    if (circular.isEmpty() && existing.isEmpty() && nonNumeric.isEmpty())
        return changed;

    QString text = QCoreApplication::translate(
        "OxPropertyHierarchyEditView", "Some properties could not be linked for the following reasons:");
    if (!circular.isEmpty())
        text += QCoreApplication::translate("OxPropertyHierarchyEditView", "\n\nCircular Links:") + circular;
    if (!existing.isEmpty())
        text += QCoreApplication::translate("OxPropertyHierarchyEditView", "\n\nLink Already Exists:") + existing;
    if (!nonNumeric.isEmpty())
        text += QCoreApplication::translate("OxPropertyHierarchyEditView", "\n\nNon-Numeric Property:") + nonNumeric;
    if (oxApp)
        QMessageBox::warning(oxApp->getDialogParent(),
                             QCoreApplication::translate("OxPropertyHierarchyEditView", "Property Hierarchy"),
                             text, QMessageBox::Ok, QMessageBox::NoButton);
    // True even when no link was made, because the user has been told about the drop.
    return true;
}

OxPEDropLinking::LinkResult OxPEDropLinking::tryLink(OxNumericProperty* controller,
                                                     OxNumericProperty* controlled,
                                                     OxERCLink::ERCType type, int stageArgument)
{
    // Asked before the circular test, so a pair that is already linked is reported as existing,
    // whatever that test would say.
    if (OxPropertyHelper::getErcController(controlled, controller))
        return LinkExists;
    if (OxERCLink::testCircularLink(controller, controlled))
        return LinkCircular;
    return OxERCLink::createErcLinkOfType(controller, controlled, type, stageArgument) ? LinkCreated
                                                                                       : LinkFailed;
}
