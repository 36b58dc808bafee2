// The host's ERC Freeze engine: a figure's current state frozen into links driven by one control.

#include "oxercfreeze.h"

#include "oxcontroller.h"
#include "oxercframes.h"
#include "oxercreport.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxuserstatus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <climits>
#include <cmath>

namespace {

// One property to freeze, read before anything is changed, and what was done to it.
struct Entry
{
    QPointer<OxNumericProperty> prop;
    double base = 0.0;     // the raw value it reads once restored to its default
    double offset = 0.0;   // what the control adds at its value after the freeze (plain)
    bool restore = false;
    OxERCRawState saved;
    // Done to it: a new link, or an older Delta Add link grown from oldScalar.
    QPointer<OxERCLink> link;
    bool grown = false;
    double oldScalar = 0.0;
    QPointer<OxERCLink> attenuation;
};

// The control's "on" value: 1, or the limit farthest from 0 when 1 lies outside the limits.
double onValue(const OxNumericProperty* control)
{
    if (!control->isClamped())
        return 1.0;
    const double lo = control->getDoubleMin();
    const double hi = control->getDoubleMax();
    if (lo <= 1.0 && 1.0 <= hi)
        return 1.0;
    return std::abs(lo) > std::abs(hi) ? lo : hi;
}

// The link on prop whose input is control or one of its aliases.
OxERCLink* linkFrom(const OxNumericProperty* prop, const OxNumericProperty* control)
{
    for (int i = 0; i < prop->getNumControllers(); ++i) {
        auto* link = qobject_cast<OxERCLink*>(prop->getController(i));
        if (link && oxAliasSource(link->getProperty()) == control)
            return link;
    }
    return nullptr;
}

// Just after the last first-stage controller.
int firstStageEnd(const OxNumericProperty* prop)
{
    int at = 0;
    for (int i = 0; i < prop->getNumControllers(); ++i)
        if (prop->getController(i)->getStage() == 0)
            at = i + 1;
    return at;
}

// The one value every frame reads, or NaN when they differ.
double steadyValue(const QVector<double>& values)
{
    if (values.isEmpty())
        return std::nan("");
    for (double v : values)
        if (!OxERCFrames::sameValue(v, values.first()))
            return std::nan("");
    return values.first();
}

}  // namespace

struct OxERCFreeze::Private
{
    QPointer<OxNode> controllerNode;
    QPointer<OxNumericProperty> controller;
    int attenuateMode = AttenuateFrozen;  // an AttenuateMode
    QPointer<OxNumericProperty> attenuate;
    QList<QPointer<OxNumericProperty>> freezeProperties;
    bool keyed = false;
    bool restoreFigure = false;
    bool restoreRigging = false;
    bool applyController = false;
    // The last run's report.
    QList<OxERCLeftAlone> leftAlone;
    QString refusal;

    // The run's settings, fixed when it starts.
    // Guarded: whoever listens to ERCChanged() may delete them.
    QPointer<OxNumericProperty> control;  // what the links read (maybe an alias)
    QPointer<OxNumericProperty> source;   // the property behind it
    QPointer<OxNumericProperty> attenuator;
    OxERCFrames frames;
    OxERCFrames::Values before;
    QList<OxNumericProperty*> watched;  // what the freeze may move, the control left out
    bool apply = false;
    OxERCRawState controlSaved;
    QPointer<OxERCLink> controlAttenuation;

    double settle(OxERCReport& report);
    QList<Entry> collect(OxERCReport& report) const;
    void watch(const QList<Entry>& entries);
    bool freezeAllKeyed(QList<Entry>& entries, QList<Entry>& frozen, OxERCReport& report);
    bool freezeAllPlain(QList<Entry>& entries, double on, QList<Entry>& frozen, OxERCReport& report);
    bool changesOthers();
    void attenuateControl(OxERCReport& report);
    bool applyControl(double on);
    void freezePlain(Entry& entry, double scaleOn, double attenuation, OxERCReport& report);
    bool keyControl(OxERCReport& report, QVector<double>& positions);
    bool freezeKeyed(Entry& entry, const QVector<double>& positions, OxERCReport& report);
    void undo(Entry& entry);
    void dropUnkept(QList<Entry>& frozen, OxERCReport& report);
    // What changed the control, taken back when nothing was frozen.
    void undoControl();
    int linksMade(const QList<Entry>& frozen) const;
    void showStatus(int frozen, const QString& controlName, const OxERCReport& report) const;
};

QList<Entry> OxERCFreeze::Private::collect(OxERCReport& report) const
{
    QList<Entry> entries;
    QSet<const OxNumericProperty*> seen;
    for (const QPointer<OxNumericProperty>& listed : freezeProperties) {
        OxNumericProperty* prop = oxAliasSource(listed.data());
        if (!prop || prop->isAlias() || seen.contains(prop))
            continue;
        seen.insert(prop);
        if (prop == source) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it is the control"));
            continue;
        }
        if (prop == attenuator) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it is the attenuator"));
            continue;
        }
        // Colours and node references have a numeric face, but no pose to freeze.
        if (qobject_cast<OxColorProperty*>(prop) || qobject_cast<OxNumericNodeProperty*>(prop)) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it has no pose to freeze"));
            continue;
        }

        Entry entry;
        entry.prop = prop;
        entry.base = OxPropertyHelper::heldRawValue(prop, prop->getDoubleDefaultValue());
        entry.offset = prop->getDoubleRawValue() - entry.base;
        entry.saved = OxERCRawState::of(prop);
        const bool rig = prop->isRigProperty() || listed->isRigProperty();
        entry.restore = rig ? restoreRigging : restoreFigure;
        if (keyed) {
            if (!prop->hasAnimKeysInRange(frames.start(), frames.end())) {
                report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it has no keys in the play range"));
                continue;
            }
        } else if (entry.offset == 0.0) {
            continue;  // at its default: nothing to freeze
        }
        // Applying the control brings every linked offset back at once: a property that
        // keeps its pose meanwhile would carry its offset twice.
        if (!entry.restore && apply) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it is a rig property, and Restore Figure Rigging is off"));
            continue;
        }
        // Restoring a property also writes the one it shares its raw value with, whose
        // pose nothing would bring back.
        if (entry.restore && prop->getLinkedProperty()) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it shares its value with %1 through a property link")
                                   .arg(OxERCReport::propertyText(prop->getLinkedProperty())));
            continue;
        }
        if (OxERCLink* existing = linkFrom(prop, source))
            if (keyed || existing->getType() != OxERCLink::ERCDeltaAdd) {
                report.leave(prop, QCoreApplication::translate("OxERCFreeze", "the control already drives it through a %1 link")
                                       .arg(OxERCLink::getERCText(existing->getType())));
                continue;
            }
        if (OxERCLink::testCircularLink(source, prop)) {
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it drives the control, so a link from the control would close a cycle"));
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

bool OxERCFreeze::Private::changesOthers()
{
    return !frames.changed(before, watched).isEmpty();
}

void OxERCFreeze::Private::undoControl()
{
    if (controlAttenuation)
        delete controlAttenuation.data();
    if (source)
        controlSaved.restore(source);
}

// The attenuator multiplies the control; it may not move what the control already drives.
void OxERCFreeze::Private::attenuateControl(OxERCReport& report)
{
    OxERCLink* link = OxERCLink::createErcLinkOfType(attenuator, source, OxERCLink::ERCMultiply, -1);
    if (!link) {
        report.leave(source, QCoreApplication::translate("OxERCFreeze", "not attenuated: the attenuator already drives it, or it drives the attenuator"), false);
        return;
    }
    if (changesOthers()) {
        delete link;
        report.leave(source, QCoreApplication::translate("OxERCFreeze", "not attenuated: that would move what it already drives"), false);
        return;
    }
    controlAttenuation = link;
}

// Sets the control to its "on" value where that moves nothing it already drives; false
// when it could not be moved.
bool OxERCFreeze::Private::applyControl(double on)
{
    if (source->getNumAnimKeys() > 0)
        return false;  // setting it would key it at this frame only
    source->setDoubleRawValue(on);
    if (changesOthers()) {
        controlSaved.restore(source);
        return false;
    }
    return true;
}

void OxERCFreeze::Private::freezePlain(Entry& entry, double scaleOn, double attenuation, OxERCReport& report)
{
    OxNumericProperty* prop = entry.prop;
    OxERCLink* existing = linkFrom(prop, source);
    // What the freeze link adds once the control stands at its value after the freeze.
    double wanted = entry.offset;
    if (existing) {
        entry.grown = true;
        entry.oldScalar = existing->getScalar();
        wanted += entry.oldScalar * scaleOn;
        entry.link = existing;
    }

    // Multiplying the whole value scales the rest value with it; that is only the freeze's
    // offset while the property rests at 0 with no other first-stage link.
    QString noAttenuation;
    if (attenuator && attenuateMode == AttenuateFrozen) {
        bool alone = entry.restore && entry.base == 0.0;
        for (const OxERCRawState::Key& key : entry.saved.keys)
            alone = alone && key.value - entry.offset == 0.0;
        for (int i = 0; alone && i < prop->getNumControllers(); ++i)
            alone = prop->getController(i) == existing || prop->getController(i)->getStage() != 0;
        if (!alone)
            noAttenuation = QCoreApplication::translate("OxERCFreeze", "frozen without attenuation: it would scale the value it rests at too");
        else if (!std::isfinite(attenuation))
            noAttenuation = QCoreApplication::translate("OxERCFreeze", "frozen without attenuation: the attenuator does not read one value at every frame");
        else if (attenuation == 0.0)
            noAttenuation = QCoreApplication::translate("OxERCFreeze", "frozen without attenuation: the attenuator reads 0");
        else if (OxPropertyHelper::getErcController(prop, attenuator)
                 || OxERCLink::testCircularLink(attenuator, prop))
            noAttenuation = QCoreApplication::translate("OxERCFreeze", "frozen without attenuation: the attenuator already drives it, or it drives the attenuator");
        else
            entry.attenuation = OxERCLink::createErcLinkOfType(attenuator, prop, OxERCLink::ERCMultiply, -1);
        if (!noAttenuation.isEmpty())
            report.leave(prop, noAttenuation, false);
    }
    const double divisor = entry.attenuation ? scaleOn * attenuation : scaleOn;

    if (existing) {
        existing->setScalar(wanted / divisor);
    } else {
        auto* link = new OxERCLink(control, OxERCLink::ERCDeltaAdd, wanted / divisor);
        if (!prop->insertController(link, firstStageEnd(prop))) {
            delete link;
            undo(entry);
            report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it drives the control, so a link from the control would close a cycle"));
            return;
        }
        entry.link = link;
    }
    if (!entry.restore)
        return;
    // The whole curve moves: every key gives up the offset, so every frame keeps its value.
    if (entry.saved.keys.isEmpty())
        prop->setDoubleRawValue(prop->getDoubleDefaultValue());
    else
        for (const OxERCRawState::Key& key : entry.saved.keys)
            prop->setAnimKey(key.frame, key.value - entry.offset);
    // Whole numbers round halves away from 0, so a curve moved across 0 may round otherwise.
    if (!OxERCFrames::sameValue(prop->getDoubleRawValue(), entry.base)) {
        undo(entry);
        report.leave(prop, QCoreApplication::translate("OxERCFreeze", "moving its animation by the offset would round it otherwise"));
    }
}

// Keys the control to sweep its range over the play range, one value a frame; positions
// are what it reads at the frame before the range, each frame of it, and the frame after.
bool OxERCFreeze::Private::keyControl(OxERCReport& report, QVector<double>& positions)
{
    const int start = frames.start();
    const int end = frames.end();
    const qint64 n = qint64(end) - qint64(start) + 1;
    double lo = source->getDoubleMin();
    double hi = source->getDoubleMax();
    // The two ends read nothing frozen, so where the control's range holds 0 one end is 0.
    if (lo < 0.0 && 0.0 < hi) {
        if (hi >= -lo)
            lo = 0.0;
        else
            hi = 0.0;
    }
    auto at = [lo, hi, n](qint64 i) { return lo + (hi - lo) * (double(i) / double(n + 1)); };
    const QVector<OxERCRawState::Key> keys{{start - 1, lo}, {start, at(1)}, {end, at(n)}, {end + 1, hi}};

    QVector<int> sweep;
    sweep.append(start - 1);
    sweep += frames.rangeFrames();
    sweep.append(end + 1);

    const OxERCRawState saved = OxERCRawState::of(source);
    // A second keyed freeze into the same control finds the keys the first one set.
    bool same = saved.keys.size() == keys.size();
    for (int i = 0; same && i < keys.size(); ++i)
        same = saved.keys.at(i).frame == keys.at(i).frame
               && OxERCFrames::sameValue(OxPropertyHelper::heldRawValue(source, saved.keys.at(i).value),
                                         OxPropertyHelper::heldRawValue(source, keys.at(i).value));
    if (!saved.keys.isEmpty() && !same) {
        report.refuse(QCoreApplication::translate("OxERCFreeze", "%1 has animation keys of its own, which a keyed freeze would replace.")
                          .arg(OxERCReport::propertyText(source)));
        return false;
    }
    if (apply) {
        for (const OxERCRawState::Key& key : keys)
            source->setAnimKey(key.frame, key.value);
        if (changesOthers()) {
            saved.restore(source);
            report.refuse(QCoreApplication::translate("OxERCFreeze", "Keying %1 would move the properties it already drives.")
                              .arg(OxERCReport::propertyText(source)));
            return false;
        }
        positions = frames.read({source}, sweep).value(source);
    } else {
        for (int i = 0; i < sweep.size(); ++i)
            positions.append(OxPropertyHelper::heldRawValue(
                source, oxValueOfKeysAt(keys, sweep.at(i))));
    }
    for (int i = 1; i < positions.size(); ++i)
        if (!(positions.at(i) > positions.at(i - 1))) {
            if (apply)
                saved.restore(source);
            report.refuse(QCoreApplication::translate("OxERCFreeze", "%1 cannot give each frame of the play range a value of its own: "
                             "a keyed freeze needs a finer control or a shorter play range.")
                              .arg(OxERCReport::propertyText(source)));
            return false;
        }
    return true;
}

bool OxERCFreeze::Private::freezeKeyed(Entry& entry, const QVector<double>& positions, OxERCReport& report)
{
    OxNumericProperty* prop = entry.prop;
    const int start = frames.start();
    const int end = frames.end();
    // The link adds what the property read beyond its default at each frame of the range,
    // and nothing at the ends, where the control stands outside the range.
    QVector<OxERCFrames::Point> points{{positions.first(), 0.0}};
    const QVector<int> range = frames.rangeFrames();
    for (int i = 0; i < range.size(); ++i) {
        const double raw = OxPropertyHelper::heldRawValue(prop, prop->getAnimValueAt(range.at(i)));
        points.append({positions.at(i + 1), raw - entry.base});
    }
    points.append({positions.last(), 0.0});

    auto* link = new OxERCLink(control, OxERCLink::ERCKeyed);
    link->setKeyInterpolation(OxERCLink::Linear);
    for (const OxERCFrames::Point& p : OxERCFrames::bends(points))
        link->addKeyValue(p.x, p.y);
    if (!prop->insertController(link, firstStageEnd(prop))) {
        delete link;
        report.leave(prop, QCoreApplication::translate("OxERCFreeze", "it drives the control, so a link from the control would close a cycle"));
        return false;
    }
    entry.link = link;
    if (attenuator && attenuateMode == AttenuateFrozen)
        report.leave(prop, QCoreApplication::translate("OxERCFreeze", "frozen without attenuation: it would scale its animation outside the play range too"), false);
    if (!entry.restore)
        return true;
    // The range rests at the default; the frames just outside it keep what they read, so
    // the animation beyond the range stays as it was.
    const double beforeStart = prop->getAnimValueAt(start - 1);
    const double afterEnd = prop->getAnimValueAt(end + 1);
    for (int i = prop->getNumAnimKeys() - 1; i >= 0; --i) {
        const int frame = prop->getAnimKeyFrame(i);
        if (frame >= start && frame <= end)
            prop->removeAnimKey(i);
    }
    if (start > INT_MIN)
        prop->setAnimKey(start - 1, beforeStart);
    if (end < INT_MAX)
        prop->setAnimKey(end + 1, afterEnd);
    prop->setAnimKey(start, prop->getDoubleDefaultValue());
    prop->setAnimKey(end, prop->getDoubleDefaultValue());
    return true;
}

void OxERCFreeze::Private::undo(Entry& entry)
{
    if (entry.attenuation)
        delete entry.attenuation.data();
    if (entry.grown && entry.link)
        entry.link->setScalar(entry.oldScalar);
    else if (entry.link)
        delete entry.link.data();
    entry.link = nullptr;
    if (entry.prop)
        entry.saved.restore(entry.prop);
}

// A property that does not read as before at every frame goes back as it was, first
// those that nothing else that moved drives (the others may only follow them). A value
// kept within rounding may still tip what it drives over a rounding or a division: then
// the frozen properties that drive what moved go back. What is left is checked again.
void OxERCFreeze::Private::dropUnkept(QList<Entry>& frozen, OxERCReport& report)
{
    for (;;) {
        const QList<OxNumericProperty*> moved = frames.changed(before, watched);
        auto movesAlone = [&moved](const OxNumericProperty* prop) {
            for (const OxNumericProperty* other : moved)
                if (other != prop && OxERCLink::testCircularLink(prop, other))
                    return false;
            return true;
        };
        auto drivesMoved = [&moved](const OxNumericProperty* prop) {
            for (const OxNumericProperty* other : moved)
                if (other == prop || OxERCLink::testCircularLink(other, prop))
                    return true;
            return false;
        };
        QList<int> drop;
        for (int i = 0; i < frozen.size(); ++i)
            if (frozen.at(i).prop && moved.contains(frozen.at(i).prop) && movesAlone(frozen.at(i).prop))
                drop.append(i);
        if (drop.isEmpty())
            for (int i = 0; i < frozen.size(); ++i)
                if (frozen.at(i).prop && drivesMoved(frozen.at(i).prop))
                    drop.append(i);
        if (drop.isEmpty()) {
            if (!moved.isEmpty())
                qWarning("OxERCFreeze: %d properties read otherwise after the freeze", int(moved.size()));
            return;
        }
        for (int k = drop.size() - 1; k >= 0; --k) {
            Entry& entry = frozen[drop.at(k)];
            undo(entry);
            report.leave(entry.prop, QCoreApplication::translate("OxERCFreeze", "it would not read as before at every frame"));
            frozen.removeAt(drop.at(k));
        }
    }
}

OxERCFreeze::OxERCFreeze(QObject* parent) : QObject(parent), d(new Private) {}
OxERCFreeze::~OxERCFreeze() = default;

bool OxERCFreeze::hasKeysInRange(const OxProperty* property)
{
    const auto* numeric = qobject_cast<const OxNumericProperty*>(property);
    if (!numeric || !oxScene)
        return false;
    return numeric->hasAnimKeysInRange(oxScene->getPlayRangeStart(), oxScene->getPlayRangeEnd());
}

QList<OxERCLeftAlone> OxERCFreeze::leftAlone() const { return d->leftAlone; }
QString OxERCFreeze::refusal() const { return d->refusal; }

void OxERCFreeze::setControllerNode(OxNode* node) { d->controllerNode = node; }
void OxERCFreeze::setControllerProperty(OxNumericProperty* property) { d->controller = property; }
void OxERCFreeze::setAttenuateMode(int mode) { d->attenuateMode = mode; }
void OxERCFreeze::setAttenuateProperty(OxNumericProperty* property) { d->attenuate = property; }

void OxERCFreeze::setFreezeProperties(const QList<OxNumericProperty*>& properties)
{
    d->freezeProperties.clear();
    for (OxNumericProperty* property : properties)
        d->freezeProperties.append(property);
}

void OxERCFreeze::setKeyed(bool keyed) { d->keyed = keyed; }
void OxERCFreeze::setRestoreFigure(bool restore) { d->restoreFigure = restore; }
void OxERCFreeze::setRestoreRigging(bool restore) { d->restoreRigging = restore; }
void OxERCFreeze::setApplyController(bool apply) { d->applyController = apply; }

bool OxERCFreeze::doFreeze()
{
    OxERCReport report(QCoreApplication::translate("OxERCFreeze", "ERC Freeze"));
    const bool frozen = run(report);
    d->leftAlone = report.leftAlone();
    d->refusal = report.refusal();
    report.warn(QCoreApplication::translate("OxERCFreeze", "These properties were not frozen as asked:\n\n%1"));
    return frozen;
}

bool OxERCFreeze::run(OxERCReport& report)
{
    const double on = d->settle(report);
    if (on == 0.0)
        return false;
    QList<Entry> entries = d->collect(report);
    if (entries.isEmpty())
        return false;
    d->watch(entries);
    const QString controlName = OxERCReport::propertyText(d->source);
    d->controlSaved = OxERCRawState::of(d->source);
    d->controlAttenuation = nullptr;

    if (d->attenuator && d->attenuateMode == AttenuateControl)
        d->attenuateControl(report);
    QList<Entry> frozen;
    const bool ran = d->keyed ? d->freezeAllKeyed(entries, frozen, report)
                              : d->freezeAllPlain(entries, on, frozen, report);
    if (!ran) {
        d->undoControl();
        return false;
    }
    if (d->apply)
        d->dropUnkept(frozen, report);
    if (frozen.isEmpty()) {
        d->undoControl();
        return false;
    }
    const int links = d->linksMade(frozen);
    for (int i = 0; i < links; ++i)
        emit ERCChanged();
    d->showStatus(int(frozen.size()), controlName, report);
    return true;
}

// The run's settings, or the refusal of the whole freeze: the control's "on" value, 0
// when refused.
double OxERCFreeze::Private::settle(OxERCReport& report)
{
    control = controller;
    source = oxAliasSource(control.data());
    if (!source || source->isAlias()) {
        report.refuse(QCoreApplication::translate("OxERCFreeze", "A freeze needs a numeric control property."));
        return 0.0;
    }
    const double on = onValue(source);
    if (on == 0.0) {
        report.refuse(QCoreApplication::translate("OxERCFreeze", "The limits of %1 leave it no value but 0.").arg(OxERCReport::propertyText(source)));
        return 0.0;
    }
    attenuator = oxAliasSource(attenuate.data());
    if (attenuator == source)
        attenuator = nullptr;
    apply = restoreFigure && applyController;

    QString error;
    if (!frames.collect(OxPropertyHelper::getScene(source), &error)) {
        report.refuse(error);
        return 0.0;
    }
    // The frames just outside the range hold the control's ends, so they must exist.
    if (keyed && (!source->isClamped() || frames.start() >= frames.end()
                  || frames.start() == INT_MIN || frames.end() == INT_MAX
                  || source->getDoubleMin() >= source->getDoubleMax())) {
        report.refuse(QCoreApplication::translate("OxERCFreeze", "A keyed freeze needs a clamped control with a range and a play range of "
                         "more than one frame."));
        return 0.0;
    }
    return on;
}

// What a freeze may move: the frozen properties, the control, the attenuator, and
// everything that reads them; read at every frame before anything changes.
void OxERCFreeze::Private::watch(const QList<Entry>& entries)
{
    QList<OxNumericProperty*> roots{source, attenuator};
    for (const Entry& entry : entries)
        roots.append(entry.prop);
    watched.clear();
    for (OxNumericProperty* root : qAsConst(roots))
        if (root)
            for (OxNumericProperty* p : OxERCFrames::readers(root))
                if (!watched.contains(p))
                    watched.append(p);
    watched.removeAll(source);
    before = frames.read(watched);
}

// False when the control could not be keyed: nothing is frozen then.
bool OxERCFreeze::Private::freezeAllKeyed(QList<Entry>& entries, QList<Entry>& frozen, OxERCReport& report)
{
    QVector<double> positions;
    if (!keyControl(report, positions))
        return false;
    for (Entry& entry : entries)
        if (entry.prop && control && freezeKeyed(entry, positions, report))
            frozen.append(entry);
    return true;
}

// False when the control, applied, cannot be turned on: nothing is frozen then.
bool OxERCFreeze::Private::freezeAllPlain(QList<Entry>& entries, double on, QList<Entry>& frozen,
                                          OxERCReport& report)
{
    double scaleOn = on;
    double attenuation = 1.0;
    if (attenuator)
        attenuation = steadyValue(frames.read({attenuator}).value(attenuator));
    if (apply) {
        applyControl(on);
        scaleOn = steadyValue(frames.read({source}).value(source));
        QString why;
        if (!std::isfinite(scaleOn))
            why = QCoreApplication::translate("OxERCFreeze", "the control does not read one value at every frame");
        else if (scaleOn == 0.0)
            why = QCoreApplication::translate("OxERCFreeze", "the control reads 0 and cannot be turned on without moving what it already drives");
        if (!why.isEmpty()) {
            for (const Entry& entry : qAsConst(entries))
                report.leave(entry.prop, why);
            return false;
        }
    }
    for (Entry& entry : entries) {
        if (!entry.prop || !control)
            continue;
        freezePlain(entry, scaleOn, attenuation, report);
        if (entry.link)
            frozen.append(entry);
    }
    return true;
}

// Once per link made or changed.
int OxERCFreeze::Private::linksMade(const QList<Entry>& frozen) const
{
    int links = controlAttenuation ? 1 : 0;
    for (const Entry& entry : frozen)
        links += entry.attenuation ? 2 : 1;
    return links;
}

void OxERCFreeze::Private::showStatus(int frozen, const QString& controlName, const OxERCReport& report) const
{
    QString status = QCoreApplication::translate("OxERCFreeze", "Froze %n properties into %1", nullptr, frozen)
                         .arg(controlName);
    if (report.leftCount() > 0)
        status += QCoreApplication::translate("OxERCFreeze", "; %n left as they were", nullptr, report.leftCount());
    OxUserStatus::show(status);
}
