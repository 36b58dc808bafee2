// OxPropertyHelper: what a property's node, links and bindings tell about it, and its safe removal.

#include "oxpropertyhelper.h"

#include "oxbinding.h"
#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QPointer>

#include <cmath>

namespace {

// Element parents never loop in a sound scene; the bound keeps a broken one from hanging.
const int MaxElementDepth = 256;

// Climbs from the element itself, so a node is its own answer and a binding gets the nearest node
// above it. A null element, a chain without a node and a chain longer than MaxElementDepth all
// give null.
OxNode* nodeOfElement(const OxElement* element)
{
    for (int depth = 0; element && depth < MaxElementDepth; ++depth) {
        if (auto* node = qobject_cast<const OxNode*>(element))
            return const_cast<OxNode*>(node);
        element = element->getElementParent();
    }
    return nullptr;
}

// The tolerance grows with the values but has a floor: around 2000 a gap of 2e-6 still counts as
// equal, while below 1 the limit stays 1e-9. Without that floor a default of 0 would not match a
// raw value of 1e-12.
bool sameValue(double a, double b)
{
    return a == b || std::abs(a - b) <= 1e-9 * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

}  // namespace

OxNode* OxPropertyHelper::getNode(const OxProperty* prop)
{
    return prop ? nodeOfElement(prop->getOwner()) : nullptr;
}

OxNode* OxPropertyHelper::getDisplayNode(const OxProperty* prop)
{
    if (!prop)
        return nullptr;
    if (OxNode* node = prop->getDisplayNodeOverride())
        return node;
    return getNode(prop);
}

QString OxPropertyHelper::getInternalName(const OxProperty* prop)
{
    return prop ? prop->getName() : QString();
}

void OxPropertyHelper::getPropertiesOnNode(const OxElement* element, QList<OxProperty*>& list,
                                           bool includeHidden)
{
    if (!element)
        return;
    for (int i = 0; i < element->getNumProperties(); ++i) {
        OxProperty* prop = element->getProperty(i);
        if (includeHidden || !prop->isHidden())
            list.append(prop);
    }
}

// Hidden properties are listed too; unlike getPropertiesOnNode() there is no filter for them.
void OxPropertyHelper::getPrivatePropertiesOnNode(const OxElement* element, QList<OxProperty*>& list)
{
    if (!element)
        return;
    for (int i = 0; i < element->getNumPrivateProperties(); ++i)
        list.append(element->getPrivateProperty(i));
    auto* figure = qobject_cast<const OxSkeleton*>(element);
    if (!figure)
        return;
    // The bindings inside the figure, bone bindings and their bulge bindings alike.
    QList<OxElement*> children;
    // The walk does not enter child nodes, so what hangs below a node parented to the figure is
    // not collected.
    getInnerElements(figure, children);
    for (OxElement* child : qAsConst(children)) {
        if (!qobject_cast<OxBoneBinding*>(child) && !qobject_cast<OxBulgeBinding*>(child))
            continue;
        // The walk follows QObject children, while the node is found through element parents. A
        // binding whose element parents lead to another node is left out.
        if (nodeOfElement(child) != figure)
            continue;
        // Public properties of a binding are listed here as well, since getPropertiesOnNode() on
        // the figure reads only the figure's own.
        for (int i = 0; i < child->getNumProperties(); ++i)
            list.append(child->getProperty(i));
        for (int i = 0; i < child->getNumPrivateProperties(); ++i)
            list.append(child->getPrivateProperty(i));
    }
}

// Each element is appended before the ones inside it. A child node is skipped together with
// everything below it, and so is a child that is not an element.
void OxPropertyHelper::getInnerElements(const OxElement* element, QList<OxElement*>& list)
{
    if (!element)
        return;
    for (QObject* child : element->children()) {
        auto* inner = qobject_cast<OxElement*>(child);
        if (!inner || qobject_cast<OxNode*>(inner))
            continue;
        list.append(inner);
        getInnerElements(inner, list);
    }
}

// Compares raw values, so what controllers add on top does not count. A null or non-numeric
// property gives false, which here means "cannot tell" as much as "changed".
bool OxPropertyHelper::isAtDefaultValue(const OxProperty* prop)
{
    auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
    if (!numeric)
        return false;
    return sameValue(numeric->getDoubleRawValue(), numeric->getDoubleDefaultValue());
}

OxNumericProperty* OxPropertyHelper::isMorphProperty(const OxProperty* prop)
{
    auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
    return numeric && numeric->isMorph() ? const_cast<OxNumericProperty*>(numeric) : nullptr;
}

OxERCLink* OxPropertyHelper::getErcController(const OxNumericProperty* controlled,
                                              const OxNumericProperty* controller)
{
    if (!controlled || !controller)
        return nullptr;
    // From the shorter side, so that many links on one property stay linear to load. The
    // controller's side decides only when it finds one link: the controlled side's order
    // picks among several.
    if (controller->getNumSlaveControllers() < controlled->getNumControllers()) {
        OxERCLink* found = nullptr;
        int matches = 0;
        for (int i = 0; i < controller->getNumSlaveControllers(); ++i) {
            auto* link = qobject_cast<OxERCLink*>(controller->getSlaveController(i));
            if (link && link->getOwner() == controlled && link->getProperty() == controller) {
                found = link;
                ++matches;
            }
        }
        // No match is as final as one match: the controlled side is not searched again, which
        // relies on a link being listed among its input's slaves. With two or more matches the
        // loop below returns the first in the controlled side's order.
        if (matches <= 1)
            return found;
    }
    for (int i = 0; i < controlled->getNumControllers(); ++i) {
        auto* link = qobject_cast<OxERCLink*>(controlled->getController(i));
        if (link && link->getProperty() == controller)
            return link;
    }
    return nullptr;
}

// A null property, one without a node and one whose node is in no scene all fall back to oxScene,
// so callers get null only when there is no global scene either.
OxScene* OxPropertyHelper::getScene(const OxProperty* prop)
{
    OxNode* node = getNode(prop);
    return node && node->getScene() ? node->getScene() : oxScene;
}

double OxPropertyHelper::heldRawValue(const OxNumericProperty* prop, double x)
{
    if (prop->isClamped())
        x = qBound(prop->getDoubleMin(), x, prop->getDoubleMax());
    return qobject_cast<const OxIntProperty*>(prop) ? std::round(x) : x;
}

// min is written only on success, so the caller's value survives a false. The limit is reported
// even when the property is not clamped, and loses precision on its way from double to float.
bool OxPropertyHelper::getMin(const OxProperty* prop, float& min)
{
    auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
    if (!numeric)
        return false;
    min = float(numeric->getDoubleMin());
    return true;
}

bool OxPropertyHelper::getMax(const OxProperty* prop, float& max)
{
    auto* numeric = qobject_cast<const OxNumericProperty*>(prop);
    if (!numeric)
        return false;
    max = float(numeric->getDoubleMax());
    return true;
}

// NaN and infinite limits are turned away before they reach the property; on false nothing has
// been changed.
bool OxPropertyHelper::setMinMax(OxProperty* prop, float min, float max)
{
    auto* numeric = qobject_cast<OxNumericProperty*>(prop);
    if (!numeric || !std::isfinite(min) || !std::isfinite(max))
        return false;
    numeric->setDoubleMinMax(min, max);
    return true;
}

bool OxPropertyHelper::helperCanRemove(const OxProperty* prop)
{
    return prop && prop->getOwner() && !prop->isRigProperty();
}

bool OxPropertyHelper::helperRemoveProperty(OxProperty* prop)
{
    if (!helperCanRemove(prop))
        return false;
    // The removal comes first because the owner may refuse it, and then the aliases must stay as
    // they are. The aliases go before the delete, since their list is read from prop.
    if (!prop->getOwner()->removeProperty(prop))
        return false;
    removeAliases(prop);
    delete prop;
    return true;
}

void OxPropertyHelper::removeAliases(OxProperty* prop, const QSet<OxNode*>& goingToo)
{
    // Collected before anything is deleted, as a removal may change the list the iterator walks.
    // The guarded pointers turn null if deleting one alias takes another with it.
    QList<QPointer<OxProperty>> aliases;
    for (OxPropertyIterator it = prop->aliasesIterator(); it.hasNext();) {
        OxProperty* alias = it.next();
        if (goingToo.isEmpty() || !goingToo.contains(getNode(alias)))
            aliases << alias;
    }
    for (const QPointer<OxProperty>& alias : qAsConst(aliases)) {
        // An alias that has no owner, or whose owner does not give it up, is not deleted.
        if (alias && alias->getOwner() && alias->getOwner()->removeProperty(alias))
            delete alias.data();
    }
}

void OxPropertyHelper::setPropertyPath(OxProperty* prop, const QString& path)
{
    if (prop)
        prop->setPath(path);
}
