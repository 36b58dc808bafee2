// OxRigEngines: oxrig's one road to OxERCFreeze and OxERCBake, with their warnings caught.

#include "oxrigengines.h"

#include "oxrigplace.h"

#include "oxercbake.h"
#include "oxercfreeze.h"
#include "oxercreport.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxuserwarning.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>

namespace {

// For one engine run, its warning goes nowhere: the engine's record of the run says the
// same, and comes back as findings.
class QuietWarnings
{
public:
    QuietWarnings() : m_previous(OxUserWarning::hasHandler())
    {
        OxUserWarning::setHandler([](const QString&, const QString&) {});
    }
    ~QuietWarnings()
    {
        // oxrig installs no handler of its own; there was none to put back.
        Q_ASSERT(!m_previous);
        OxUserWarning::setHandler(OxUserWarning::Handler());
    }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    bool m_previous;
};

// The engine's record of its run: a refusal is one error at the control; else each
// property or link left alone is a warning at the property's place. False on a refusal.
template <class Engine>
bool addLeftAlone(const Engine& engine, const char* code, const QString& control, OxRigFindings& out)
{
    if (!engine.refusal().isEmpty()) {
        out << OxRigFinding::about(code, "error", control, engine.refusal());
        return false;
    }
    for (const OxERCLeftAlone& entry : engine.leftAlone()) {
        const QString where = entry.node.isEmpty() ? control : entry.node + QLatin1Char('/') + entry.property;
        const QString message =
            entry.link.isEmpty() ? entry.reason : OxRigEngines::tr("%1 (link %2)").arg(entry.reason, entry.link);
        out << OxRigFinding::about(code, "warning", where, message);
    }
    return true;
}

OxNumericProperty* findOrReport(const OxScene* scene, const QString& place, const char* code, OxRigFindings& out)
{
    QString why;
    OxNumericProperty* prop = OxRigPlace::find(scene, place, &why);
    if (!prop)
        out << OxRigFinding::about(code, "error", place, why);
    return prop;
}

template <class Run>
bool runGuarded(Run run)
{
    try {
        run();
        return true;
    } catch (...) {
        return false;
    }
}

// The Freeze dialog's list: every numeric property of the control's whole hierarchy that
// is not at its default (keyed: that has keys in the play range), but the control, the
// attenuator, colours and node references.
void addCandidates(const OxNode* node, const OxProperty* control, const OxProperty* attenuate, bool keyed,
                   QList<OxNumericProperty*>& out, QSet<const OxProperty*>& listed)
{
    QList<OxProperty*> props;
    OxPropertyHelper::getPropertiesOnNode(node, props, true);
    const bool legacy = qobject_cast<const OxLegacyFigure*>(node->getSkeleton());
    if (!legacy)
        OxPropertyHelper::getPrivatePropertiesOnNode(node, props);
    for (OxProperty* p : qAsConst(props)) {
        if (legacy && p->getNumAliases() > 0)
            p = p->getAlias(0);
        else if (!legacy && p->isAlias())
            continue;
        if (!p || p == control || p == attenuate || qobject_cast<OxNumericNodeProperty*>(p)
            || qobject_cast<OxColorProperty*>(p))
            continue;
        auto* numeric = qobject_cast<OxNumericProperty*>(p);
        if (!numeric || (keyed ? !OxERCFreeze::hasKeysInRange(p) : OxPropertyHelper::isAtDefaultValue(p)))
            continue;
        // A legacy figure's alias can stand for a property met again on its own node: listed
        // twice, it would be frozen twice.
        if (listed.contains(numeric))
            continue;
        listed.insert(numeric);
        out.append(numeric);
    }
}

QList<OxNumericProperty*> freezeCandidates(const OxNode* node, const OxProperty* control, const OxProperty* attenuate,
                                           bool keyed)
{
    while (node->getNodeParent())
        node = node->getNodeParent();
    QList<OxNumericProperty*> out;
    QSet<const OxProperty*> listed;
    addCandidates(node, control, attenuate, keyed, out, listed);
    QList<OxNode*> below;
    node->getNodeChildren(below, true);
    for (const OxNode* child : qAsConst(below))
        addCandidates(child, control, attenuate, keyed, out, listed);
    return out;
}

}  // namespace

bool OxRigEngines::bake(OxScene* scene, const QString& control, bool keyed, OxRigFindings& out)
{
    QPointer<OxNumericProperty> prop = findOrReport(scene, control, "no-control", out);
    if (!prop)
        return false;
    OxERCBake engine;
    engine.setControllerProperty(prop);
    const int before = out.size();
    bool changed = false;
    QObject::connect(&engine, &OxERCBake::ERCChanged, [&changed]() { changed = true; });
    {
        QuietWarnings quiet;
        if (!runGuarded([&]() { keyed ? engine.doBakeKeyed(true) : engine.doBake(); })) {
            out << OxRigFinding::about("engine-failed", "error", control, OxRigEngines::tr("the bake failed with an exception"));
            return false;
        }
    }
    if (!addLeftAlone(engine, "bake-left-alone", control, out))
        return false;
    if (!changed && out.size() == before)
        out << OxRigFinding::about("nothing-changed", "info", control,
                       keyed ? OxRigEngines::tr("the control drives no Keyed link") : OxRigEngines::tr("the control drives no Delta Add, Add or Subtract link"));
    return true;
}

bool OxRigEngines::freeze(OxScene* scene, const FreezeSettings& settings, OxRigFindings& out)
{
    OxNumericProperty* control = findOrReport(scene, settings.control, "no-control", out);
    OxNumericProperty* attenuate =
        settings.attenuate.isEmpty() ? nullptr : findOrReport(scene, settings.attenuate, "no-attenuate", out);
    QList<OxNumericProperty*> listed;
    for (const QString& place : settings.properties)
        if (OxNumericProperty* prop = findOrReport(scene, place, "no-property", out))
            listed.append(prop);
    if (!control || (!settings.attenuate.isEmpty() && !attenuate) || listed.size() < settings.properties.size())
        return false;
    // The Freeze dialog offers Keyed only for a clamped control.
    if (settings.keyed && !control->isClamped()) {
        out << OxRigFinding::about("keyed-needs-clamped-control", "error", settings.control,
                       OxRigEngines::tr("a keyed freeze needs a clamped control property"));
        return false;
    }
    OxNode* node = OxPropertyHelper::getNode(control);
    if (settings.properties.isEmpty())
        listed = freezeCandidates(node, control, attenuate, settings.keyed);

    // In the order the Freeze action sets them.
    OxERCFreeze engine;
    engine.setControllerNode(node);
    engine.setControllerProperty(control);
    engine.setAttenuateMode(settings.attenuateMode);
    engine.setAttenuateProperty(attenuate);
    engine.setFreezeProperties(listed);
    engine.setKeyed(settings.keyed);
    engine.setRestoreFigure(settings.restore);
    engine.setRestoreRigging(settings.restore);
    // Apply is offered only while Restore Figure is on.
    engine.setApplyController(settings.restore && settings.apply);

    const int before = out.size();
    bool changed = false;
    QObject::connect(&engine, &OxERCFreeze::ERCChanged, [&changed]() { changed = true; });
    {
        QuietWarnings quiet;
        if (!runGuarded([&engine]() { engine.doFreeze(); })) {
            out << OxRigFinding::about("engine-failed", "error", settings.control, OxRigEngines::tr("the freeze failed with an exception"));
            return false;
        }
    }
    if (!addLeftAlone(engine, "freeze-left-alone", settings.control, out))
        return false;
    if (!changed && out.size() == before)
        out << OxRigFinding::about("nothing-changed", "info", settings.control,
                       listed.isEmpty() ? OxRigEngines::tr("there is nothing to freeze") : OxRigEngines::tr("no property was frozen"));
    return true;
}
