// Seeded random figures and rigs for the ERC engine tests, with the value snapshots they compare.
#pragma once

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopedPointer>
#include <QString>
#include <QVector>

#include <cmath>

// Builds a random scene from a seed and samples property values, so that a test can compare them
// before and after an engine has run. The constructor lays out a chain of nodes, fills them with
// properties, adds aliases, property links and ERC links, and picks a frame. The draws come from
// one generator, which tests go on using, so an added or reordered draw changes the rig of a given
// seed. Snapshots are hashes keyed by property pointer and are compared with a tolerance of 1e-6,
// relative for magnitudes above 1 and absolute below.
inline bool nearlyEqual(double a, double b)
{
    return a == b || std::abs(a - b) <= 1e-6 * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

// A figure with a few bones and a prop, numeric properties of every kind (some clamped,
// some integer, some rig, some animated, some away from their defaults), aliases, property
// links and ERC links among them. The play range is 0..30.
struct RandomRig
{
    struct Options
    {
        // Links only read properties without keys, so no driver varies between frames.
        bool staticDrivers = false;
        bool aliases = true;
        bool propertyLinks = true;
    };

    RandomRig(quint32 seed, const Options& options) : rng(seed)
    {
        scene.reset(new OxScene);
        scene->setPlayRange(0, 30);
        figure = new OxSkeleton(QStringLiteral("Figure"));
        scene->addNode(figure);
        nodes.append(figure);
        OxNode* parent = figure;
        const int bones = 1 + rng.bounded(3);
        for (int i = 0; i < bones; ++i) {
            auto* bone = new OxBone(QStringLiteral("bone%1").arg(i), figure);
            scene->addNode(bone);
            bone->setNodeParent(parent);
            nodes.append(bone);
            parent = bone;
        }
        auto* prop = new OxNode(QStringLiteral("Prop"));
        scene->addNode(prop);
        prop->setNodeParent(parent);
        nodes.append(prop);

        for (OxNode* node : qAsConst(nodes)) {
            const int count = 1 + rng.bounded(4);
            for (int i = 0; i < count; ++i)
                props.append(makeProperty(node, i));
        }
        if (options.aliases)
            for (int i = 0; i < 2; ++i) {
                OxNumericProperty* target = pick();
                auto* alias = qobject_cast<OxNumericProperty*>(target->createAlias());
                // A result of 0 counts as added; an alias the node refuses is held here alone, so
                // the fixture deletes it.
                if (alias && nodes.at(rng.bounded(nodes.size()))->addProperty(alias) == 0)
                    aliases.append(alias);
                else
                    delete alias;
            }
        if (options.propertyLinks && rng.bounded(3) == 0)
            pick()->linkProperty(pick());

        // Between 0 and 2n - 1 attempts for n properties, about one link per property on average.
        // addLink may give null for a pair, which is simply a missing link.
        const int links = rng.bounded(2 * props.size());
        for (int i = 0; i < links; ++i) {
            OxNumericProperty* input = pick();
            // Skipping lowers the number of links rather than drawing another input.
            if (options.staticDrivers && input->getNumAnimKeys() > 0)
                continue;
            addLink(input, pick(), OxERCLink::ERCType(rng.bounded(7)));
        }
        scene->setFrame(rng.bounded(31));
    }

    OxNumericProperty* pick() { return props.at(rng.bounded(props.size())); }
    double step(double lo, double hi, double by = 0.25)
    {
        // Both ends can come up: step(-3, 3) has 24 steps and bounded(25) draws 0 to 24, so it
        // gives -3, -2.75 and so on up to 3.
        const int steps = int((hi - lo) / by);
        return lo + by * rng.bounded(steps + 1);
    }

    OxNumericProperty* makeProperty(OxNode* node, int i)
    {
        const QString name = QStringLiteral("p%1").arg(i);
        OxNumericProperty* p = nullptr;
        switch (rng.bounded(6)) {
        case 0:
        case 1:
            p = new OxFloatProperty(name, step(-3, 3));
            break;
        case 2:
            // The limits fall in -3..-1 and 1..3, so a default drawn from -1..1 lies inside them.
            p = new OxFloatProperty(name, step(-1, 1), -1.0 - step(0, 2), 1.0 + step(0, 2));
            p->setIsClamped(true);
            break;
        case 3:
            p = new OxIntProperty(name, rng.bounded(-5, 6));
            break;
        case 4:
            p = new OxIntProperty(name, rng.bounded(-2, 3), -2 - rng.bounded(3), 2 + rng.bounded(3));
            p->setIsClamped(true);
            break;
        default:
            p = new OxBoolProperty(name, rng.bounded(2));
            break;
        }
        node->addProperty(p);
        p->setRigProperty(rng.bounded(4) == 0);
        if (rng.bounded(4) != 0)
            p->setDoubleRawValue(randomValue(p));
        // A third of the properties are animated. Keys fall on frames -10 to 40, so some lie
        // outside the play range, and a frame drawn twice gets set twice.
        if (rng.bounded(3) == 0) {
            const int keys = 1 + rng.bounded(4);
            for (int k = 0; k < keys; ++k)
                p->setAnimKey(rng.bounded(-10, 41), randomValue(p));
        }
        return p;
    }

    // A value the property holds as it is.
    double randomValue(const OxNumericProperty* p)
    {
        const bool integer = qobject_cast<const OxIntProperty*>(p);
        double lo = -3, hi = 3;
        if (p->isClamped()) {
            lo = p->getDoubleMin();
            hi = p->getDoubleMax();
        }
        // bounded excludes its upper end, hence the + 1: limits -2 and 4 give -2 to 4.
        return integer ? double(rng.bounded(int(lo), int(hi) + 1)) : step(lo, hi);
    }

    OxERCLink* addLink(OxNumericProperty* input, OxNumericProperty* owner, OxERCLink::ERCType type)
    {
        OxERCLink* link = OxERCLink::createErcLinkOfType(input, owner, type, -1);
        if (!link)
            return nullptr;
        link->setScalar(step(-2, 2, 0.5));
        if (type == OxERCLink::ERCKeyed) {
            const int keys = 1 + rng.bounded(3);
            for (int k = 0; k < keys; ++k)
                link->addKeyValue(step(-3, 3), step(-2, 2));
            link->setKeyInterpolation(OxERCLink::KeyInterpolation(rng.bounded(3)));
        }
        return link;
    }

    QList<OxNumericProperty*> everything() const { return props + aliases; }

    int linkCount() const
    {
        // Counts what sits on the rig's own properties and aliases. A control that a test adds to
        // the figure is not in these lists, so the test adds its links itself.
        int n = 0;
        for (OxNumericProperty* p : everything())
            n += p->getNumControllers();
        return n;
    }

    QHash<OxNumericProperty*, double> values(const QList<OxNumericProperty*>& list) const
    {
        QHash<OxNumericProperty*, double> v;
        for (OxNumericProperty* p : list)
            v.insert(p, p->getValue());
        return v;
    }

    // Values at every frame of the play range; the frame is put back.
    QVector<QHash<OxNumericProperty*, double>> valuesOverRange(const QList<OxNumericProperty*>& list)
    {
        const int frame = scene->getFrame();
        // Entry 0 is the first frame of the range; as that is 0 here, index and frame agree.
        QVector<QHash<OxNumericProperty*, double>> all;
        for (int f = scene->getPlayRangeStart(); f <= scene->getPlayRangeEnd(); ++f) {
            scene->setFrame(f);
            all.append(values(list));
        }
        scene->setFrame(frame);
        return all;
    }

    // The first property whose value differs, by name; empty when none does.
    static QString firstDifference(const QHash<OxNumericProperty*, double>& before,
                                   const QHash<OxNumericProperty*, double>& after)
    {
        // The order of a hash is arbitrary, so with several differences any one of them may be
        // named. A property absent from after reads as 0.0, so both snapshots need the same list.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!nearlyEqual(it.value(), after.value(it.key())))
                return QStringLiteral("%1.%2 (%3 -> %4)")
                    .arg(OxPropertyHelper::getNode(it.key())->getName(), it.key()->getName())
                    .arg(it.value())
                    .arg(after.value(it.key()));
        return QString();
    }

    QRandomGenerator rng;
    // The fixture deletes the scene with itself; the pointers below are plain and it does not
    // delete through them.
    QScopedPointer<OxScene> scene;
    OxSkeleton* figure = nullptr;
    QList<OxNode*> nodes;
    QList<OxNumericProperty*> props;
    QList<OxNumericProperty*> aliases;
};
