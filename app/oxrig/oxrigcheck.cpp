// OxRigCheck: the rig checks of "oxrig check", over every numeric property and link of a scene.

#include "oxrigcheck.h"

#include "oxrigplace.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxscenefile.h"

#include <QCoreApplication>

namespace {

QString number(double v)
{
    // Six significant digits: 0.1 + 0.2 reads 0.3 and 1234567 reads 1.23457e+06. The checks
    // compare the full doubles, so a default of 1.0000001 over a maximum of 1 is reported with
    // both shown as 1.
    return QString::number(v, 'g', 6);
}

QString linkText(const OxERCLink* link)
{
    // Both texts go into one arg() call, so a "%2" inside the first is not taken for a
    // placeholder.
    return OxRigCheck::tr("the %1 link from %2").arg(OxERCLink::getERCText(link->getType()), OxRigPlace::of(link->getProperty()));
}

// True for a link without keys as well, so checkLink counts the keys before it asks.
bool allKeysZero(const OxERCLink* link)
{
    for (int i = 0; i < link->getNumKeyValues(); ++i)
        if (link->getKeyValue(i) != 0.0)
            return false;
    return true;
}

// prop is the driven property; the link's own getProperty() is the controller it reads. One link
// can give two findings, one for its type and one for where its controller sits.
void checkLink(const OxNumericProperty* prop, const OxERCLink* link, OxRigFindings& out)
{
    const QString where = OxRigPlace::of(prop);
    const OxNumericProperty* input = link->getProperty();
    switch (link->getType()) {
    case OxERCLink::ERCDeltaAdd:
        if (link->getScalar() == 0.0)
            out << OxRigFinding::about("link-scalar-zero", "warning", where, OxRigCheck::tr("%1 has the scalar 0 and drives nothing").arg(linkText(link)));
        break;
    case OxERCLink::ERCKeyed:
        // The count comes first, so a link whose single key is 0 is reported once, as having too
        // few keys.
        if (link->getNumKeyValues() < 2)
            out << OxRigFinding::about("keyed-link-too-few-keys", "warning", where,
                           OxRigCheck::tr("%1 has %n key(s); it needs two to follow its controller", nullptr, link->getNumKeyValues())
                               .arg(linkText(link)));
        else if (allKeysZero(link))
            out << OxRigFinding::about("keyed-link-all-zero", "warning", where, OxRigCheck::tr("%1 adds 0 at every key and drives nothing").arg(linkText(link)));
        break;
    case OxERCLink::ERCDivideBy:
        // Looks only at the value the controller has during the check; a divisor that reaches 0 at
        // another time is not found here.
        if (input && input->getValue() == 0.0)
            out << OxRigFinding::about("divide-by-zero", "warning", where,
                           OxRigCheck::tr("%1 divides by 0 now: it does nothing, and jumps as the divisor leaves 0").arg(linkText(link)));
        break;
    default:
        break;
    }
    const OxNode* top = OxRigPlace::hierarchyTop(OxPropertyHelper::getNode(prop));
    const OxNode* inputTop = OxRigPlace::hierarchyTop(OxPropertyHelper::getNode(input));
    // Runs for every link type, but only with a controller: without one, inputTop says nothing
    // about another hierarchy.
    if (input && top != inputTop)
        out << OxRigFinding::about("controller-outside-figure", "warning", where,
                       OxRigCheck::tr("%1 reads a property of %2, outside %3")
                           .arg(linkText(link), inputTop ? inputTop->getName() : QStringLiteral("?"),
                                top ? top->getName() : QStringLiteral("?")));
}

void checkProperty(const OxProperty* property, OxRigFindings& out)
{
    const auto* prop = qobject_cast<const OxNumericProperty*>(property);
    // An alias shows its target's limits and links, which are checked there.
    if (!prop || prop->isAlias())
        return;
    const double def = prop->getDoubleDefaultValue();
    // The limits themselves are allowed: with 0 to 1, a default of 1 passes and 1.5 is reported.
    // An unclamped property may have any default.
    if (prop->isClamped() && (def < prop->getDoubleMin() || def > prop->getDoubleMax()))
        out << OxRigFinding::about("default-outside-limits", "warning", OxRigPlace::of(prop),
                       OxRigCheck::tr("the default %1 lies outside the limits %2 to %3")
                           .arg(number(def), number(prop->getDoubleMin()), number(prop->getDoubleMax())));
    // Controllers that are not ERC links are passed over.
    for (OxControllerIterator it = prop->controllerListIterator(); it.hasNext();)
        if (const auto* link = qobject_cast<const OxERCLink*>(it.next()))
            checkLink(prop, link, out);
}

// The writer's own checks: what it refuses to write, or writes so that it would not load.
void checkSaveable(const OxScene* scene, OxRigFindings& out)
{
    QString why;
    const QByteArray data = OxSceneFile::write(scene, &why);
    // Empty data means the writer refused; otherwise the data is read back in memory. Either
    // failure leaves its reason in why and ends in the one finding below.
    if (!data.isEmpty()) {
        OxSceneContents again;
        if (OxSceneFile::read(data, QStringLiteral("scene"), again, &why))
            return;
    }
    // simplified() turns line breaks in the reason into single blanks, keeping the message on one
    // line.
    out << OxRigFinding::about("unsaveable", "error", QStringLiteral("scene"), OxRigCheck::tr("the scene would not save: %1").arg(why.simplified()));
}

}  // namespace

// A null scene gives no findings at all, not even "unsaveable".
OxRigFindings OxRigCheck::check(const OxScene* scene)
{
    OxRigFindings out;
    if (!scene)
        return out;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();) {
        // A figure's private list brings its bindings' properties along.
        const OxNode* node = it.next();
        QList<OxProperty*> props;
        OxPropertyHelper::getPropertiesOnNode(node, props, true);
        OxPropertyHelper::getPrivatePropertiesOnNode(node, props);
        for (const OxProperty* prop : qAsConst(props))
            checkProperty(prop, out);
    }
    // Once per scene, after the nodes, so its finding comes last.
    checkSaveable(scene, out);
    return out;
}
