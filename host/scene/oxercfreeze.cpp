// The host's ERC Freeze engine: a figure's current state frozen into links driven by one control.

#include "oxercfreeze.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QPointer>
#include <QSet>
#include <QVector>

#include <cmath>

namespace {

struct LinkKey
{
    double position;  // of the control
    double value;     // offset of the frozen property
};

// One property to freeze, read before anything is changed.
struct Entry
{
    QPointer<OxNumericProperty> prop;
    double base = 0.0;    // the raw value it reads once restored to its default
    double raw = 0.0;     // its raw value now (plain freeze)
    bool restore = false;
    QVector<LinkKey> keys;  // of its link (keyed freeze)
};



// The raw value of a keyed property at a frame, computed as the property computes it.
double rawAtFrame(const OxNumericProperty* prop, int frame)
{
    return OxPropertyHelper::heldRawValue(prop, prop->getAnimValueAt(frame));
}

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

void removeKeysBetween(OxNumericProperty* prop, int from, int to)
{
    for (int i = prop->getNumAnimKeys() - 1; i >= 0; --i) {
        const int frame = prop->getAnimKeyFrame(i);
        if (frame >= from && frame <= to)
            prop->removeAnimKey(i);
    }
}

}  // namespace

struct OxERCFreeze::Private
{
    QPointer<OxNode> controllerNode;
    QPointer<OxNumericProperty> controller;
    int attenuateMode = 0;
    QPointer<OxNumericProperty> attenuate;
    QList<QPointer<OxNumericProperty>> freezeProperties;
    bool keyed = false;
    bool restoreFigure = false;
    bool restoreRigging = false;
    bool applyController = false;

    // The run's settings, fixed when it starts.
    // Guarded: whoever listens to ERCChanged() may delete them.
    QPointer<OxNumericProperty> control;  // what the links read (maybe an alias)
    QPointer<OxNumericProperty> source;   // the property behind it
    QPointer<OxNumericProperty> attenuator;
    double on = 1.0;
    int start = 0;
    int end = 0;
    double lo = 0.0;
    double hi = 0.0;

    QList<Entry> collect() const;
    bool readKeys(Entry& entry) const;
};

QList<Entry> OxERCFreeze::Private::collect() const
{
    QList<Entry> entries;
    QSet<const OxNumericProperty*> seen;
    for (const QPointer<OxNumericProperty>& listed : freezeProperties) {
        OxNumericProperty* prop = oxAliasSource(listed.data());
        // Colours and node references have a numeric face, but no pose to freeze.
        if (!prop || prop->isAlias() || qobject_cast<OxColorProperty*>(prop)
            || qobject_cast<OxNumericNodeProperty*>(prop))
            continue;
        if (prop == source || prop == attenuator || seen.contains(prop))
            continue;
        seen.insert(prop);

        Entry entry;
        entry.prop = prop;
        entry.base = OxPropertyHelper::heldRawValue(prop, prop->getDoubleDefaultValue());
        entry.raw = prop->getDoubleRawValue();
        const bool rig = prop->isRigProperty() || listed->isRigProperty();
        entry.restore = rig ? restoreRigging : restoreFigure;
        // Applying the control brings every linked offset back at once: a property that
        // keeps its pose meanwhile would carry its offset twice.
        if (!entry.restore && restoreFigure && applyController)
            continue;
        if (keyed) {
            if (!prop->hasAnimKeysInRange(start, end) || !readKeys(entry))
                continue;
        } else if (entry.raw == entry.base) {
            continue;
        }
        // Restoring a property also writes the one it shares its raw value with, whose
        // pose nothing would bring back.
        if (entry.restore && prop->getLinkedProperty())
            continue;
        entries.append(entry);
    }
    return entries;
}

bool OxERCFreeze::Private::readKeys(Entry& entry) const
{
    const OxNumericProperty* prop = entry.prop;
    QVector<int> frames;
    for (int i = 0; i < prop->getNumAnimKeys(); ++i) {
        const int frame = prop->getAnimKeyFrame(i);
        if (frame >= start && frame <= end)
            frames.append(frame);
    }
    // Keys outside the range pull the frames between them and the range; keys at the
    // ends of the range keep those frames.
    const int n = prop->getNumAnimKeys();
    if (prop->getAnimKeyFrame(0) < start && frames.first() != start)
        frames.prepend(start);
    if (prop->getAnimKeyFrame(n - 1) > end && frames.last() != end)
        frames.append(end);

    double previous = 0.0;
    for (int i = 0; i < frames.size(); ++i) {
        const int frame = frames.at(i);
        // The control's raw value at that frame once keyed from lo at start to hi at end,
        // computed as the control will compute it.
        const double position =
            OxPropertyHelper::heldRawValue(source, lo + (hi - lo) * (double(frame - start) / double(end - start)));
        // A control too coarse to tell two key frames apart cannot carry the keys.
        if (i > 0 && !(position > previous))
            return false;
        previous = position;
        entry.keys.append(LinkKey{position, rawAtFrame(prop, frame) - entry.base});
    }
    return true;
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
    d->control = d->controller;
    d->source = oxAliasSource(d->control.data());
    if (!d->source || d->source->isAlias())
        return false;
    d->on = onValue(d->source);
    if (d->on == 0.0)
        return false;
    d->attenuator = oxAliasSource(d->attenuate.data());
    if (d->attenuator == d->source)
        d->attenuator = nullptr;

    if (d->keyed) {
        OxScene* scene = OxPropertyHelper::getScene(d->source);
        d->start = scene ? scene->getPlayRangeStart() : 0;
        d->end = scene ? scene->getPlayRangeEnd() : 0;
        d->lo = d->source->getDoubleMin();
        d->hi = d->source->getDoubleMax();
        if (!scene || !d->source->isClamped() || d->start >= d->end || d->lo >= d->hi) {
            qWarning("OxERCFreeze: a keyed freeze needs a clamped control with a range and a "
                     "play range of more than one frame");
            return false;
        }
    }

    QList<Entry> entries = d->collect();
    bool changed = false;
    QList<Entry> frozen;
    for (const Entry& entry : qAsConst(entries)) {
        OxNumericProperty* prop = entry.prop;
        if (!prop || !d->control || !d->source)
            continue;
        OxERCLink* existing = linkFrom(prop, d->source);
        if (!d->keyed && existing && existing->getType() == OxERCLink::ERCDeltaAdd) {
            existing->setScalar(existing->getScalar() + (entry.raw - entry.base) / d->on);
            frozen.append(entry);
            changed = true;
            emit ERCChanged();
            continue;
        }
        // Another kind of link already says what the control does to this property.
        if (existing)
            continue;

        OxERCLink* link = nullptr;
        if (d->keyed) {
            link = new OxERCLink(d->control, OxERCLink::ERCKeyed);
            link->setKeyInterpolation(OxERCLink::Linear);
            for (const LinkKey& key : entry.keys)
                link->addKeyValue(key.position, key.value);
        } else {
            link = new OxERCLink(d->control, OxERCLink::ERCDeltaAdd,
                                 (entry.raw - entry.base) / d->on);
        }
        // Refused when the property drives the control: the link would close a cycle.
        if (!prop->insertController(link, firstStageEnd(prop))) {
            delete link;
            continue;
        }
        frozen.append(entry);
        changed = true;
        emit ERCChanged();
    }
    if (frozen.isEmpty())
        return changed;

    if (d->attenuator) {
        QList<QPointer<OxNumericProperty>> targets;
        if (d->attenuateMode == 0) {
            for (const Entry& entry : qAsConst(frozen))
                if (entry.prop)
                    targets.append(entry.prop);
        } else if (d->attenuateMode == 1) {
            targets.append(d->source);
        }
        for (const QPointer<OxNumericProperty>& target : qAsConst(targets)) {
            if (!d->attenuator)
                break;
            // Refused for a controller it already has or a cycle.
            if (OxERCLink::createErcLinkOfType(d->attenuator, target, OxERCLink::ERCMultiply, -1)) {
                changed = true;
                emit ERCChanged();
            }
        }
    }

    for (const Entry& entry : qAsConst(frozen)) {
        OxNumericProperty* prop = entry.prop;
        if (!prop || !entry.restore)
            continue;
        const double defaultValue = prop->getDoubleDefaultValue();
        if (!d->keyed) {
            prop->setDoubleRawValue(defaultValue);
            continue;
        }
        removeKeysBetween(prop, d->start, d->end);
        if (prop->getNumAnimKeys() > 0) {
            prop->setAnimKey(d->start, defaultValue);
            prop->setAnimKey(d->end, defaultValue);
        } else {
            prop->setDoubleRawValue(defaultValue);
        }
    }

    if (d->restoreFigure && d->applyController && d->source) {
        if (!d->keyed) {
            d->source->setDoubleRawValue(d->on);
        } else {
            removeKeysBetween(d->source, d->start + 1, d->end - 1);
            d->source->setAnimKey(d->start, d->lo);
            d->source->setAnimKey(d->end, d->hi);
        }
    }
    return changed;
}
