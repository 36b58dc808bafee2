// OxValueExplainer: explanations of evaluated values built from the evaluation's own trace.

#include "oxvalueexplainer.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxvaluetrace.h"

#include <QVariantList>

#include <optional>

namespace {

// Null both for a property on no node and for a node that is in no scene, so callers test one
// pointer for either case.
OxScene* sceneOf(const OxNumericProperty* prop)
{
    OxNode* node = OxPropertyHelper::getNode(prop);
    return node ? node->getScene() : nullptr;
}

// Both explain() overloads end here. An unset frame is passed on as unset, which makes the trace
// read at the scene's current frame. A null property gives the default explanation, whose valid
// stays false.
OxValueExplanation explainAt(const OxNumericProperty* prop, std::optional<int> frame)
{
    OxValueExplanation e;
    if (!prop)
        return e;
    // The trace, the limits and the property link are read from the alias's source, since that is
    // what holds the value; only e.property names what the caller asked about.
    const OxNumericProperty* source = oxAliasSource(prop);
    OxValueTrace trace;
    trace.frame = frame;
    source->traceValue(trace);
    e.valid = true;
    // Outside a scene every frame reads as frame 0.
    OxScene* scene = sceneOf(source);
    e.frame = scene ? frame.value_or(scene->getFrame()) : 0;
    e.raw = trace.raw;
    e.value = trace.value;
    // The limits are applied again to the unbounded value, to tell their effect from that of
    // integer steps. With limits 0 to 10, an unbounded 12.5 gives bounded 10 and value 10:
    // clamped, not rounded. An unbounded 3.2 with value 3 is rounded, not clamped.
    const double bounded = source->isClamped()
                               ? qBound(source->getDoubleMin(), trace.unbounded, source->getDoubleMax())
                               : trace.unbounded;
    e.clamped = bounded != trace.unbounded;
    e.rounded = bounded != trace.value;
    e.property = OxValueExplainer::propertyPath(prop);
    e.source = OxValueExplainer::propertyPath(source);
    e.linkedWith = OxValueExplainer::propertyPath(source->getLinkedProperty());
    for (const OxValueTraceTerm& t : qAsConst(trace.terms)) {
        OxValueExplanationTerm term;
        // Null when the controller is gone or is not an ERC link. The term is still appended, with
        // empty type and path, so that the before and after values stay an unbroken chain.
        term.link = qobject_cast<OxERCLink*>(t.controller.data());
        term.controller = term.link ? term.link->getProperty() : nullptr;
        term.type = term.link ? OxERCLink::getERCSourceText(term.link->getType()) : QString();
        term.controllerPath = OxValueExplainer::propertyPath(term.controller);
        term.input = t.input;
        term.before = t.before;
        term.after = t.after;
        e.terms.append(term);
    }
    return e;
}

}  // namespace

QVariantMap OxValueExplanation::toVariantMap() const
{
    if (!valid)
        return QVariantMap();
    QVariantList list;
    for (const OxValueExplanationTerm& t : terms)
        list.append(QVariantMap{{QStringLiteral("type"), t.type},
                                {QStringLiteral("controller"), t.controllerPath},
                                {QStringLiteral("input"), t.input},
                                {QStringLiteral("before"), t.before},
                                {QStringLiteral("after"), t.after}});
    QVariantMap map{{QStringLiteral("frame"), frame},
                    {QStringLiteral("raw"), raw},
                    {QStringLiteral("value"), value},
                    {QStringLiteral("clamped"), clamped},
                    {QStringLiteral("rounded"), rounded},
                    {QStringLiteral("property"), property},
                    {QStringLiteral("source"), source},
                    {QStringLiteral("terms"), list}};
    // The key is left out without a property link, so a reader must test for its presence.
    if (!linkedWith.isEmpty())
        map.insert(QStringLiteral("linkedWith"), linkedWith);
    return map;
}

OxValueExplanation OxValueExplainer::explain(const OxNumericProperty* prop)
{
    return explainAt(prop, std::nullopt);
}

OxValueExplanation OxValueExplainer::explain(const OxNumericProperty* prop, int frame)
{
    return explainAt(prop, frame);
}

double OxValueExplainer::valueWithInput(const OxNumericProperty* prop, const OxERCLink* link,
                                        double input)
{
    // A null property answers 0.0, which a caller can't tell from a real zero.
    if (!prop)
        return 0.0;
    OxValueTrace trace;
    // The frame stays unset, so this sweeps the link at the scene's current frame only.
    trace.heldLink = link;
    trace.heldInput = input;
    return prop->traceValue(trace);
}

QString OxValueExplainer::propertyPath(const OxProperty* prop)
{
    // explainAt() relies on this for links without a controller and sources without a linked
    // property.
    if (!prop)
        return QString();
    OxNode* node = OxPropertyHelper::getNode(prop);
    return node ? node->getName() + QLatin1Char('/') + prop->getName() : prop->getName();
}
