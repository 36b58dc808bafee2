// The host's ERC Bake engine: links driven by one control folded into the driven values.

#include "oxercbake.h"

#include "oxcontroller.h"
#include "oxercframes.h"
#include "oxercreport.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxuserstatus.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {



// Why a property's raw value cannot take what a link adds; empty when it can.
QString unfoldable(const OxNumericProperty* prop)
{
    if (prop->isAlias() || qobject_cast<const OxNumericNodeProperty*>(prop))
        return QCoreApplication::translate("OxERCBake", "its value cannot be written");
    // A property link would carry the change to its partner.
    if (OxNumericProperty* partner = prop->getLinkedProperty())
        return QCoreApplication::translate("OxERCBake", "it shares its raw value with %1 through a property link").arg(OxERCReport::propertyText(partner));
    return QString();
}

int controllerIndex(const OxNumericProperty* prop, const OxController* controller)
{
    for (int i = 0; i < prop->getNumControllers(); ++i)
        if (prop->getController(i) == controller)
            return i;
    return -1;
}

// Why a fold that was tried did not keep every value.
QString notKept(const OxNumericProperty* prop, bool steadyControl)
{
    if (!steadyControl)
        return QCoreApplication::translate("OxERCBake", "its control does not read one value at every frame, so no one value keeps them all");
    if (prop->isClamped() || qobject_cast<const OxColorProperty*>(prop))
        return QCoreApplication::translate("OxERCBake", "its limits would cut the baked values");
    if (qobject_cast<const OxIntProperty*>(prop))
        return QCoreApplication::translate("OxERCBake", "whole numbers would round the baked values otherwise");
    return QCoreApplication::translate("OxERCBake", "it would not read as before at every frame");
}

}  // namespace

struct OxERCBake::Private
{
    QPointer<OxNumericProperty> controller;
    OxERCFrames frames;
    OxERCFrames::Values before;
    int baked = 0;
    // The last run's report.
    QList<OxERCLeftAlone> leftAlone;
    QString refusal;

    // The links of the types given whose input is the control or one of its aliases.
    QList<QPointer<OxERCLink>> drivenLinks(const QList<OxERCLink::ERCType>& types) const;
    // The frames checked, and what the driven properties read at them; false with the
    // message in the report when the play range is too long.
    bool start(const QList<QPointer<OxERCLink>>& links, OxERCReport& report);
    // True when the property and everything that reads it read at every frame what they
    // read before the run: a value kept within rounding may still tip what it drives over
    // a rounding or a division.
    bool kept(OxNumericProperty* prop) const;
    // Takes the link off, lets fold write the raw value and keys, and keeps the fold when
    // every frame reads as before; else puts everything back.
    template <class Fold>
    bool tryFold(OxERCLink* link, OxNumericProperty* prop, Fold fold);
    // Keeps the report, tells it with warn, and says what was baked.
    void finish(bool warn, const OxERCReport& report);
};

QList<QPointer<OxERCLink>> OxERCBake::Private::drivenLinks(
    const QList<OxERCLink::ERCType>& types) const
{
    QList<QPointer<OxERCLink>> links;
    OxNumericProperty* source = oxAliasSource(controller.data());
    if (!source)
        return links;
    QList<OxNumericProperty*> faces{source};
    for (int i = 0; i < source->getNumAliases(); ++i)
        if (auto* alias = qobject_cast<OxNumericProperty*>(source->getAlias(i)))
            faces.append(alias);
    for (OxNumericProperty* face : qAsConst(faces))
        for (int i = 0; i < face->getNumSlaveControllers(); ++i) {
            auto* link = qobject_cast<OxERCLink*>(face->getSlaveController(i));
            if (link && types.contains(link->getType()))
                links.append(link);
        }
    return links;
}

bool OxERCBake::Private::start(const QList<QPointer<OxERCLink>>& links, OxERCReport& report)
{
    baked = 0;
    QString error;
    if (!frames.collect(OxPropertyHelper::getScene(oxAliasSource(controller.data())), &error)) {
        report.refuse(error);
        return false;
    }
    QList<OxNumericProperty*> readers;
    for (const QPointer<OxERCLink>& link : links)
        if (link)
            for (OxNumericProperty* p : OxERCFrames::readers(qobject_cast<OxNumericProperty*>(link->getOwner())))
                if (!readers.contains(p))
                    readers.append(p);
    before = frames.read(readers);
    return true;
}

bool OxERCBake::Private::kept(OxNumericProperty* prop) const
{
    return frames.changed(before, OxERCFrames::readers(prop)).isEmpty();
}

template <class Fold>
bool OxERCBake::Private::tryFold(OxERCLink* link, OxNumericProperty* property, Fold fold)
{
    // Guarded: the check moves the frame, and whoever hears that may delete the property.
    QPointer<OxNumericProperty> prop = property;
    const OxERCRawState saved = OxERCRawState::of(prop);
    const int index = controllerIndex(prop, link);
    if (!prop->takeController(link))
        return false;
    fold();
    const bool same = kept(prop);
    if (!prop) {
        delete link;  // taken: nobody else holds it
        return false;
    }
    if (same) {
        delete link;
        ++baked;
        return true;
    }
    saved.restore(prop);
    // Refused only while the property goes away: then the link goes with it.
    if (!prop->insertController(link, index))
        delete link;
    return false;
}

void OxERCBake::Private::finish(bool warn, const OxERCReport& report)
{
    leftAlone = report.leftAlone();
    refusal = report.refusal();
    if (warn)
        report.warn(QCoreApplication::translate("OxERCBake", "These links were left in place: baking them would have "
                       "changed the values they drive.\n\n%1"));
    if (baked == 0)
        return;
    QString status = QCoreApplication::translate("OxERCBake", "Baked %n links of %1", nullptr, baked)
                         .arg(OxERCReport::propertyText(oxAliasSource(controller.data())));
    if (report.leftCount() > 0)
        status += QCoreApplication::translate("OxERCBake", "; %n left in place", nullptr, report.leftCount());
    OxUserStatus::show(status);
}

OxERCBake::OxERCBake(QObject* parent) : QObject(parent), d(new Private) {}
OxERCBake::~OxERCBake() = default;

void OxERCBake::setControllerProperty(OxNumericProperty* property) { d->controller = property; }

QList<OxERCLeftAlone> OxERCBake::leftAlone() const { return d->leftAlone; }
QString OxERCBake::refusal() const { return d->refusal; }

bool OxERCBake::doBake()
{
    return doBake(true);
}

bool OxERCBake::doBake(bool warn)
{
    OxNumericProperty* source = oxAliasSource(d->controller.data());
    d->leftAlone.clear();
    d->refusal.clear();
    if (!source)
        return false;
    OxERCReport report(QCoreApplication::translate("OxERCBake", "ERC Bake"));
    const auto links = d->drivenLinks({OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd, OxERCLink::ERCSubtract});
    if (!d->start(links, report)) {
        d->finish(warn, report);
        return false;
    }
    const QVector<double> controlValues = d->frames.read({source}).value(source);
    bool steady = true;
    for (double v : controlValues)
        steady = steady && OxERCFrames::sameValue(v, controlValues.first());

    for (const QPointer<OxERCLink>& link : links) {
        if (!link)
            continue;
        QPointer<OxNumericProperty> prop = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (!prop)
            continue;
        // What the link adds at the current frame.
        const double offset = link->apply(0.0);
        const QString why = offset == 0.0 ? QString() : unfoldable(prop);
        if (!why.isEmpty()) {
            report.leave(link, why);
            continue;
        }
        const bool folded = d->tryFold(link, prop, [prop, offset]() {
            if (offset == 0.0)
                return;
            if (prop->getNumAnimKeys() == 0) {
                prop->setDoubleRawValue(prop->getStoredRawValue() + offset);
                return;
            }
            for (int i = 0; i < prop->getNumAnimKeys(); ++i)
                prop->setAnimKey(prop->getAnimKeyFrame(i), prop->getAnimKeyValue(i) + offset);
        });
        if (folded)
            emit ERCChanged();
        else if (link && prop)
            report.leave(link, notKept(prop, steady));
    }
    d->finish(warn, report);
    return report.leftCount() == 0;
}

bool OxERCBake::doBakeKeyed(bool warn)
{
    OxNumericProperty* source = oxAliasSource(d->controller.data());
    OxScene* scene = OxPropertyHelper::getScene(source);
    d->leftAlone.clear();
    d->refusal.clear();
    if (!source || !scene)
        return false;
    OxERCReport report(QCoreApplication::translate("OxERCBake", "ERC Bake"));
    const auto links = d->drivenLinks({OxERCLink::ERCKeyed});
    if (!d->start(links, report)) {
        d->finish(warn, report);
        return false;
    }
    const int start = d->frames.start();
    const int end = d->frames.end();
    // The range, and each frame checked outside it with the frames just beside the range
    // (the frames checked hold them already): the link's effect there goes into keys too.
    const QVector<int>& keyFrames = d->frames.frames();
    const int frameBefore = scene->getFrame();

    for (const QPointer<OxERCLink>& link : links) {
        if (!link)
            continue;
        QPointer<OxNumericProperty> prop = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (!prop)
            continue;
        const QString why = unfoldable(prop);
        if (!why.isEmpty()) {
            report.leave(link, why);
            continue;
        }
        // The raw value that keeps each frame's value without the link. Outside the range
        // keys go beside it, on the property's own keys, and wherever the link adds
        // something else than beside the range.
        QVector<OxERCFrames::Point> inside;
        QMap<int, double> outside;
        double besideBefore = 0.0;
        double besideAfter = 0.0;
        QMap<int, double> added;
        for (int frame : qAsConst(keyFrames)) {
            if (!scene)
                break;
            scene->setFrame(frame);
            if (!link || !prop)
                break;
            const double add = link->apply(0.0);
            const double raw = OxPropertyHelper::heldRawValue(prop, prop->getDoubleRawValue() + add);
            if (frame >= start && frame <= end) {
                inside.append({double(frame), raw});
                continue;
            }
            if (qint64(frame) == qint64(start) - 1)
                besideBefore = add;
            if (qint64(frame) == qint64(end) + 1)
                besideAfter = add;
            outside.insert(frame, raw);
            added.insert(frame, add);
        }
        for (auto it = added.cbegin(); it != added.cend(); ++it) {
            const int frame = it.key();
            const bool beside = qint64(frame) == qint64(start) - 1 || qint64(frame) == qint64(end) + 1;
            const double reference = frame < start ? besideBefore : besideAfter;
            bool ownKey = false;
            for (int i = 0; !ownKey && i < prop->getNumAnimKeys(); ++i)
                ownKey = prop->getAnimKeyFrame(i) == frame;
            if (!beside && !ownKey && OxERCFrames::sameValue(it.value(), reference))
                outside.remove(frame);
        }
        if (scene)
            scene->setFrame(frameBefore);
        if (!link || !prop)
            continue;
        const bool folded = d->tryFold(link, prop, [prop, &inside, &outside, start, end]() {
            for (int i = prop->getNumAnimKeys() - 1; i >= 0; --i)
                if (prop->getAnimKeyFrame(i) >= start && prop->getAnimKeyFrame(i) <= end)
                    prop->removeAnimKey(i);
            // Keys only where the curve bends: a frame a key at most.
            for (const OxERCFrames::Point& p : OxERCFrames::bends(inside))
                prop->setAnimKey(int(p.x), p.y);
            for (auto it = outside.cbegin(); it != outside.cend(); ++it)
                prop->setAnimKey(it.key(), it.value());
        });
        if (folded)
            emit ERCChanged();
        else if (link && prop)
            report.leave(link, notKept(prop, true));
    }
    d->finish(warn, report);
    return report.leftCount() == 0;
}
