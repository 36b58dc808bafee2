// OxRigPlace: NODE/PROP names of properties, and the hierarchy a node belongs to.

#include "oxrigplace.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QCoreApplication>

// Writes a property as NODE/PROP, finds a numeric property from text of that form, and climbs from
// a node to the top of its hierarchy. find checks the form, the node, the property and its type in
// turn; the first that fails gives the reason and a null result.
QString OxRigPlace::of(const OxProperty* prop)
{
    if (!prop)
        return QStringLiteral("?");
    const OxNode* node = OxPropertyHelper::getNode(prop);
    return (node ? node->getName() : QStringLiteral("?")) + QLatin1Char('/') + prop->getName();
}

OxNumericProperty* OxRigPlace::find(const OxScene* scene, const QString& place, QString* error)
{
    auto fail = [error](const QString& why) -> OxNumericProperty* {
        if (error)
            *error = why;
        return nullptr;
    };
    // Node names never hold "/"; property names may.
    const int slash = place.indexOf(QLatin1Char('/'));
    // Covers no slash (-1), an empty node name (0) and an empty property name. The first slash
    // divides, so "Hip/a/b" is property "a/b" of node "Hip".
    if (slash <= 0 || slash == place.size() - 1)
        return fail(QCoreApplication::translate("OxRigPlace", "%1 is not of the form NODE/PROP").arg(place));
    const OxNode* node = scene ? scene->findNode(place.left(slash)) : nullptr;
    if (!node)
        return fail(QCoreApplication::translate("OxRigPlace", "there is no node %1").arg(place.left(slash)));
    OxProperty* prop = node->findProperty(place.mid(slash + 1));
    if (!prop)
        return fail(QCoreApplication::translate("OxRigPlace", "the node %1 has no property %2")
                        .arg(node->getName(), place.mid(slash + 1)));
    auto* numeric = qobject_cast<OxNumericProperty*>(prop);
    if (!numeric)
        return fail(QCoreApplication::translate("OxRigPlace", "%1 is not numeric").arg(place));
    return numeric;
}

const OxNode* OxRigPlace::hierarchyTop(const OxNode* node)
{
    // The climb goes on from the skeleton, so a figure parented to another node yields that node's
    // top. Null stays null.
    if (node && node->getSkeleton())
        node = node->getSkeleton();
    while (node && node->getNodeParent())
        node = node->getNodeParent();
    return node;
}
