// The host's ERC Bake engine: links driven by one control folded into the driven values.

#include "oxercbake.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxuserwarning.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <cmath>

namespace {

struct FrameValue
{
    int frame;
    double value;
};

// What a property's raw value was, to put it back.
struct RawState
{
    double raw = 0.0;
    QVector<FrameValue> keys;
};

bool sameValue(double a, double b)
{
    return a == b || std::abs(a - b) <= 1e-9 * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}


// x as the property can hold it as raw value; false when its limits or its integer steps
// would change x.
bool holdable(const OxNumericProperty* prop, double& x)
{
    if (!std::isfinite(x))
        return false;
    if (qobject_cast<const OxIntProperty*>(prop)) {
        const double rounded = std::round(x);
        if (!sameValue(x, rounded))
            return false;
        x = rounded;
    }
    if (prop->isClamped() && (x < prop->getDoubleMin() || x > prop->getDoubleMax()))
        return false;
    // A colour's value cannot leave 0..1, clamped or not.
    if (qobject_cast<const OxColorProperty*>(prop) && (x < 0.0 || x > 1.0))
        return false;
    return true;
}

// The raw value keys give at a frame, computed as the property computes it.
double rawFromKeys(const OxNumericProperty* prop, const QVector<FrameValue>& keys, int frame)
{
    return OxPropertyHelper::heldRawValue(prop, oxValueOfKeysAt(keys, frame));
}

// True when the moved keys give every frame the old raw value plus the offset. Rounding
// to integers between keys does not always move with the keys.
bool keysMoveEveryFrame(const OxNumericProperty* prop, const QVector<FrameValue>& keys,
                        const QVector<FrameValue>& moved, double offset)
{
    for (int frame = keys.first().frame; frame <= keys.last().frame; ++frame)
        if (!sameValue(rawFromKeys(prop, moved, frame), rawFromKeys(prop, keys, frame) + offset))
            return false;
    return true;
}

// Properties whose raw value can take what a link added.
bool foldable(const OxNumericProperty* prop)
{
    // A node reference's numeric face cannot be written; a property link would carry the
    // change to its partner.
    return prop && !prop->isAlias() && !qobject_cast<const OxNumericNodeProperty*>(prop)
           && !prop->getLinkedProperty();
}

RawState saveRaw(const OxNumericProperty* prop)
{
    RawState state;
    state.raw = prop->getDoubleRawValue();
    for (int i = 0; i < prop->getNumAnimKeys(); ++i)
        state.keys.append(FrameValue{prop->getAnimKeyFrame(i), prop->getAnimKeyValue(i)});
    return state;
}

void restoreRaw(OxNumericProperty* prop, const RawState& state)
{
    prop->clearAnimKeys();
    if (state.keys.isEmpty()) {
        prop->setDoubleRawValue(state.raw);
        return;
    }
    for (const FrameValue& key : state.keys)
        prop->setAnimKey(key.frame, key.value);
}

int controllerIndex(const OxNumericProperty* prop, const OxController* controller)
{
    for (int i = 0; i < prop->getNumControllers(); ++i)
        if (prop->getController(i) == controller)
            return i;
    return -1;
}

QString propertyText(const OxNumericProperty* prop)
{
    if (!prop)
        return QCoreApplication::translate("OxERCBake", "~deleted~");
    OxNode* node = OxPropertyHelper::getNode(prop);
    if (!node)
        return prop->getLabel();
    return QCoreApplication::translate("OxERCBake", "%1 (%2)").arg(prop->getLabel(), node->getLabel());
}

QString linkText(const OxERCLink* link)
{
    return QCoreApplication::translate("OxERCBake", "%1 -> %2: %3")
        .arg(propertyText(link->getProperty()),
             propertyText(qobject_cast<const OxNumericProperty*>(link->getOwner())),
             OxERCLink::getERCText(link->getType()));
}

// A fold that did not keep the value: the raw value, the keys and the link go back as
// they were, and the link is named among those left.
void putBack(OxNumericProperty* prop, const RawState& saved, OxERCLink* link, int index, QStringList& left)
{
    restoreRaw(prop, saved);
    prop->insertController(link, index);
    left.append(linkText(link));
}

}  // namespace

struct OxERCBake::Private
{
    QPointer<OxNumericProperty> controller;

    // The links of the types given whose input is the control or one of its aliases.
    QList<QPointer<OxERCLink>> drivenLinks(const QList<OxERCLink::ERCType>& types) const;
    void warnLeft(const QStringList& left) const;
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


void OxERCBake::Private::warnLeft(const QStringList& left) const
{
    OxUserWarning::show(
        QCoreApplication::translate("OxERCBake", "ERC Bake"),
        QCoreApplication::translate("OxERCBake",
                                    "These links were left in place: baking them would have "
                                    "changed the values they drive.\n\n%1")
            .arg(left.join(QLatin1Char('\n'))));
}

OxERCBake::OxERCBake(QObject* parent) : QObject(parent), d(new Private) {}
OxERCBake::~OxERCBake() = default;

void OxERCBake::setControllerProperty(OxNumericProperty* property) { d->controller = property; }

bool OxERCBake::doBake()
{
    return doBake(true);
}

bool OxERCBake::doBake(bool warn)
{
    OxNumericProperty* source = oxAliasSource(d->controller.data());
    if (!source)
        return false;
    const double c = source->getValue();
    QStringList left;
    const auto links = d->drivenLinks({OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd, OxERCLink::ERCSubtract});
    for (const QPointer<OxERCLink>& link : links) {
        if (!link)
            continue;
        auto* prop = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (!prop)
            continue;
        double offset = c;
        if (link->getType() == OxERCLink::ERCDeltaAdd)
            offset = link->getScalar() * c;
        else if (link->getType() == OxERCLink::ERCSubtract)
            offset = -c;

        const double before = prop->getValue();
        const RawState saved = saveRaw(prop);
        bool ok = offset == 0.0 || foldable(prop);
        // Every key moves by the same offset; keys already outside the limits would not.
        QVector<FrameValue> folded;
        if (ok && offset != 0.0) {
            if (saved.keys.isEmpty()) {
                double raw = saved.raw + offset;
                ok = holdable(prop, raw);
                folded.append(FrameValue{0, raw});
            } else {
                for (const FrameValue& key : saved.keys) {
                    double held = key.value;
                    double value = key.value + offset;
                    if (!holdable(prop, held) || held != key.value || !holdable(prop, value)) {
                        ok = false;
                        break;
                    }
                    folded.append(FrameValue{key.frame, value});
                }
                ok = ok && keysMoveEveryFrame(prop, saved.keys, folded, offset);
            }
        }
        if (!ok) {
            left.append(linkText(link));
            continue;
        }

        const int index = controllerIndex(prop, link);
        if (!prop->takeController(link))
            continue;
        if (offset != 0.0) {
            if (saved.keys.isEmpty())
                prop->setDoubleRawValue(folded.first().value);
            else
                for (const FrameValue& key : qAsConst(folded))
                    prop->setAnimKey(key.frame, key.value);
        }
        if (!sameValue(prop->getValue(), before)) {
            // Whatever kept the value from following, the link goes back as it was.
            putBack(prop, saved, link, index, left);
            continue;
        }
        delete link.data();
        emit ERCChanged();
    }
    if (warn && !left.isEmpty())
        d->warnLeft(left);
    return left.isEmpty();
}

bool OxERCBake::doBakeKeyed(bool warn)
{
    OxNumericProperty* source = oxAliasSource(d->controller.data());
    OxScene* scene = OxPropertyHelper::getScene(source);
    if (!source || !scene)
        return false;
    const int start = scene->getPlayRangeStart();
    const int end = scene->getPlayRangeEnd();
    const int frameBefore = scene->getFrame();

    QStringList left;
    const auto links = d->drivenLinks({OxERCLink::ERCKeyed});
    for (const QPointer<OxERCLink>& link : links) {
        if (!link)
            continue;
        auto* prop = qobject_cast<OxNumericProperty*>(link->getOwner());
        if (!prop)
            continue;

        const RawState saved = saveRaw(prop);
        // The value at every frame, and the raw value that keeps it without the link.
        QVector<double> before;
        QVector<double> keys;
        bool ok = foldable(prop);
        for (int frame = start; ok && frame <= end; ++frame) {
            scene->setFrame(frame);
            before.append(prop->getValue());
            double raw = prop->getDoubleRawValue() + link->apply(0.0);
            ok = holdable(prop, raw);
            keys.append(raw);
        }
        if (!ok) {
            scene->setFrame(frameBefore);
            left.append(linkText(link));
            continue;
        }

        const int index = controllerIndex(prop, link);
        if (!prop->takeController(link)) {
            scene->setFrame(frameBefore);
            continue;
        }
        for (int frame = start; frame <= end; ++frame)
            prop->setAnimKey(frame, keys.at(frame - start));
        for (int frame = start; ok && frame <= end; ++frame) {
            scene->setFrame(frame);
            ok = sameValue(prop->getValue(), before.at(frame - start));
        }
        scene->setFrame(frameBefore);
        if (!ok) {
            putBack(prop, saved, link, index, left);
            continue;
        }
        delete link.data();
        emit ERCChanged();
    }
    if (warn && !left.isEmpty())
        d->warnLeft(left);
    return left.isEmpty();
}
