// OxERCFreeze: the pose kept through a freeze over seeded random rigs, and the small cases.

#include "oxercfreeze.h"
#include "oxercreport.h"
#include "oxuserwarning.h"
#include "rigfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Texts only, since the title is not checked here. One entry may hold several lines, one for each
// property the freeze has something to say about.
QStringList s_warnings;

// The control and attenuator a test hands to the freeze; a is null when there is no attenuator.
// mode 0 attenuates the frozen properties, mode 1 the control. on is the test's own expectation
// and is not passed to the freeze.
struct Control
{
    OxNumericProperty* c = nullptr;
    OxNumericProperty* a = nullptr;
    int mode = 0;
    double on = 1.0;
};

// Restates the rule for the control value that stands for the full pose, so the freeze is checked
// against a second calculation. It is 1 wherever the control can reach 1, otherwise the limit
// farther from zero: -2 for the range -2 to 0.5.
double expectedOn(const OxNumericProperty* c)
{
    if (!c->isClamped())
        return 1.0;
    const double lo = c->getDoubleMin(), hi = c->getDoubleMax();
    if (lo <= 1.0 && 1.0 <= hi)
        return 1.0;
    // When both limits are equally far from zero, the upper one wins.
    return std::abs(lo) > std::abs(hi) ? lo : hi;
}

// A fresh control at 0 on the figure, and half the time an attenuator at 1.
Control addControl(RandomRig& rig, bool keyed)
{
    Control k;
    // Kinds 0 to 5 pick a row of limits. Kind 6 is a whole-number control without limits, for
    // plain freezes. A keyed freeze stops at 5 and there takes a clamped whole-number control
    // instead, so the last row of limits serves plain freezes alone.
    const int kind = rig.rng.bounded(keyed ? 6 : 7);
    static const double limits[][2] = {{0, 1}, {-1, 1}, {0, 10}, {-2, 0.5}, {-0.5, 0.25}, {-3, 0}};
    if (!keyed && kind == 6) {
        k.c = new OxIntProperty(QStringLiteral("CTRL"), 0);
    } else if (keyed && kind == 5) {
        k.c = new OxIntProperty(QStringLiteral("CTRL"), 0, 0, rig.rng.bounded(2) ? 100 : 10);
        k.c->setIsClamped(true);
    } else {
        k.c = new OxFloatProperty(QStringLiteral("CTRL"), 0.0, limits[kind][0], limits[kind][1]);
        // Always clamped for a keyed freeze, which would otherwise refuse to run; clamped two
        // times in three for a plain one, so that both branches of expectedOn() are met.
        k.c->setIsClamped(keyed || rig.rng.bounded(3) != 0);
    }
    rig.figure->addProperty(k.c);
    // Worked out after the limits and the clamp are set, since it depends on both.
    k.on = expectedOn(k.c);
    if (rig.rng.bounded(2)) {
        k.a = new OxFloatProperty(QStringLiteral("ATTEN"), 1.0);
        rig.figure->addProperty(k.a);
        k.mode = rig.rng.bounded(2);
    }
    return k;
}

// Most properties, the control, the attenuator and the aliases now and then, shuffled.
QList<OxNumericProperty*> freezeList(RandomRig& rig, const Control& k)
{
    QList<OxNumericProperty*> list;
    // Aliases can be listed beside the property they stand for. The freeze then has to treat the
    // two as one, and the expectations resolve them the same way.
    for (OxNumericProperty* p : rig.everything())
        if (rig.rng.bounded(10) < 7)
            list.append(p);
    // The control and the attenuator are no poses and must be skipped when listed; putting them in
    // now and then tests that.
    if (rig.rng.bounded(3) == 0)
        list.append(k.c);
    if (k.a && rig.rng.bounded(3) == 0)
        list.append(k.a);
    // A Fisher-Yates shuffle drawn from the rig's own generator, so the order of the list is also
    // repeated by the seed.
    for (int i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, rig.rng.bounded(i + 1));
    return list;
}

// What the raw value of a restored property comes back to. A clamped property cannot hold a
// default beyond its limits: with a default of 2 and limits 0 to 1 it rests at 1.
double heldDefault(const OxNumericProperty* p)
{
    double d = p->getDoubleDefaultValue();
    if (p->isClamped())
        d = qBound(p->getDoubleMin(), d, p->getDoubleMax());
    return d;
}

void configure(OxERCFreeze& freeze, const Control& k, const QList<OxNumericProperty*>& list,
               bool keyed, bool restore, bool rigging, bool apply)
{
    freeze.setControllerNode(OxPropertyHelper::getNode(k.c));
    freeze.setControllerProperty(k.c);
    freeze.setAttenuateMode(k.mode);
    freeze.setAttenuateProperty(k.a);
    freeze.setFreezeProperties(list);
    freeze.setKeyed(keyed);
    freeze.setRestoreFigure(restore);
    freeze.setRestoreRigging(rigging);
    freeze.setApplyController(apply);
}

// Both ends count as inside the range. The frames come in the order of the key indexes.
QList<int> keyFramesInRange(const OxNumericProperty* p, int s, int e)
{
    QList<int> frames;
    for (int i = 0; i < p->getNumAnimKeys(); ++i)
        if (p->getAnimKeyFrame(i) >= s && p->getAnimKeyFrame(i) <= e)
            frames.append(p->getAnimKeyFrame(i));
    return frames;
}

// A small figure for the table cases: a control, an attenuator and three properties.
struct Small
{
    // These starting values are also the defaults. p and r rest away from zero, where an
    // attenuator would scale the rest value too, while q rests at 0, where it cannot.
    Small()
    {
        scene.reset(new OxScene);
        scene->setPlayRange(0, 30);
        figure = new OxSkeleton(QStringLiteral("Figure"));
        scene->addNode(figure);
        c = add("CTRL", 0.0);
        a = add("ATTEN", 1.0);
        p = add("p", 0.2);
        q = add("q", 0.0);
        r = add("r", 1.0);
    }
    OxFloatProperty* add(const char* name, double value)
    {
        auto* prop = new OxFloatProperty(QString::fromLatin1(name), value);
        figure->addProperty(prop);
        return prop;
    }
    // C -> prop link, null when there is none.
    OxERCLink* link(OxNumericProperty* prop, OxNumericProperty* input = nullptr) const
    {
        return OxPropertyHelper::getErcController(prop, input ? input : c);
    }

    QScopedPointer<OxScene> scene;
    OxSkeleton* figure;
    OxFloatProperty* c;
    OxFloatProperty* a;
    OxFloatProperty* p;
    OxFloatProperty* q;
    OxFloatProperty* r;
};

}  // namespace

// The two seeded tests work out beforehand which properties should freeze and then compare links,
// raw values and the pose. The others use Small to pin one rule each: the scalar, restoring,
// applying the control, attenuation, what is skipped, and the exact keys of a keyed freeze.
class TestErcFreeze : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        s_warnings.clear();
        OxUserWarning::setHandler([](const QString&, const QString& text) { s_warnings.append(text); });
    }
    void cleanup() { OxUserWarning::setHandler(OxUserWarning::Handler()); }

    void plainFreezeKeepsThePose_data();
    void plainFreezeKeepsThePose();
    void keyedFreezeKeepsTheKeyFrames_data();
    void keyedFreezeKeepsTheKeyFrames();

    void scalarIsTheOffsetPerUnitOfTheOnValue_data();
    void scalarIsTheOffsetPerUnitOfTheOnValue();
    void existingDeltaAddLinkGrows();
    void otherLinkTypeLeavesThePropertyAlone();
    void restoreFollowsTheRigFlag_data();
    void restoreFollowsTheRigFlag();
    void applyOnlyWithRestore();
    void attenuateModes_data();
    void attenuateModes();
    void cyclesAndRepeatedControllersAreSkipped();
    void entriesThatAreNotPosesAreSkipped();
    void sharedRawValueIsNotRestored();
    void keyedLinkKeysAreExact();
    void keyedFreezeNeedsAClampedControl();
};

void TestErcFreeze::plainFreezeKeepsThePose_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("apply");
    // Each seed runs twice on the same rig: once the freeze sets the control itself, once the test
    // does so afterwards. Both must end in the same pose.
    for (quint32 seed = 1; seed <= 150; ++seed) {
        QTest::addRow("seed %u, apply", seed) << seed << true;
        QTest::addRow("seed %u, control set after", seed) << seed << false;
    }
}

void TestErcFreeze::plainFreezeKeepsThePose()
{
    QFETCH(quint32, seed);
    QFETCH(bool, apply);
    RandomRig rig(seed, RandomRig::Options());
    const Control k = addControl(rig, false);
    const QList<OxNumericProperty*> list = freezeList(rig, k);

    // What each listed property should become.
    QHash<OxNumericProperty*, double> offsets;
    // Worked out before the freeze, which changes the raw values. Properties that share a raw
    // value through a property link are left out, as they cannot be restored without moving the
    // other one.
    for (OxNumericProperty* listed : list) {
        OxNumericProperty* p = oxAliasSource(listed);
        if (p == k.c || p == k.a || p->getLinkedProperty())
            continue;
        const double offset = p->getDoubleRawValue() - heldDefault(p);
        if (offset != 0.0)
            offsets.insert(p, offset);
    }
    QList<OxNumericProperty*> others = rig.everything();
    if (k.a)
        others.append(k.a);
    const auto before = rig.values(others);
    // The control's own controllers are added because attenuate mode 1 puts a link there. The
    // freeze removes nothing and the control is new, so the growth in links must equal the number
    // of signals.
    const int linksBefore = rig.linkCount() + k.c->getNumControllers();

    OxERCFreeze freeze;
    configure(freeze, k, list, false, true, true, apply);
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    const bool result = freeze.doFreeze();

    const int linksAfter = rig.linkCount() + k.c->getNumControllers();
    QCOMPARE(changes.count(), linksAfter - linksBefore);
    int frozen = 0;
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        OxERCLink* link = OxPropertyHelper::getErcController(it.key(), k.c);
        // A property that could not keep every frame is named in the warning instead.
        if (!link) {
            // A freeze may decline a property, but not silently. The check is on the property's
            // text followed by a colon, as it stands in the warning.
            QVERIFY2(s_warnings.join('\n').contains(OxERCReport::propertyText(it.key()) + ": "),
                     qPrintable(it.key()->getName()));
            continue;
        }
        ++frozen;
        QCOMPARE(link->getType(), OxERCLink::ERCDeltaAdd);
        // The link gives back the offset when the control stands at its on value: an offset of 0.5
        // with on = -2 needs a scalar of -0.25.
        QVERIFY(nearlyEqual(link->getScalar(), it.value() / k.on));
        QVERIFY(nearlyEqual(it.key()->getDoubleRawValue(), heldDefault(it.key())));
    }
    QCOMPARE(result, frozen > 0);
    if (apply) {
        // With nothing frozen the control must stay at 0, even though applying it was asked for.
        QCOMPARE(k.c->getDoubleRawValue(), frozen == 0 ? 0.0 : k.on);
    } else {
        QCOMPARE(k.c->getDoubleRawValue(), 0.0);
        // Puts the control where the other row already has it, so the comparison of the pose below
        // holds for both.
        k.c->setDoubleRawValue(k.on);
    }
    QCOMPARE(RandomRig::firstDifference(before, rig.values(others)), QString());
}

void TestErcFreeze::keyedFreezeKeepsTheKeyFrames_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 200; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestErcFreeze::keyedFreezeKeepsTheKeyFrames()
{
    QFETCH(quint32, seed);
    RandomRig::Options options;
    options.staticDrivers = true;
    RandomRig rig(seed, options);
    const Control k = addControl(rig, true);
    const QList<OxNumericProperty*> list = freezeList(rig, k);
    const int s = 0, e = 30;

    QList<OxNumericProperty*> candidates;
    QHash<OxNumericProperty*, QList<int>> frames;
    for (OxNumericProperty* listed : list) {
        OxNumericProperty* p = oxAliasSource(listed);
        if (p == k.c || p == k.a || p->getLinkedProperty() || candidates.contains(p))
            continue;
        // A keyed freeze concerns properties with keys inside the play range; the rest are not
        // expected to get a link.
        if (!OxERCFreeze::hasKeysInRange(p))
            continue;
        candidates.append(p);
        // The key frames have to be noted now, because the freeze takes the keys inside the range
        // away.
        frames.insert(p, keyFramesInRange(p, s, e));
    }
    const auto before = rig.valuesOverRange(candidates);

    OxERCFreeze freeze;
    configure(freeze, k, list, true, true, true, true);
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    const int linksBefore = rig.linkCount() + k.c->getNumControllers();
    const bool result = freeze.doFreeze();
    QCOMPARE(changes.count(), rig.linkCount() + k.c->getNumControllers() - linksBefore);
    QCOMPARE(result, changes.count() > 0);

    // A whole-number control from 0 to 10 has 11 values for 31 frames and cannot tell all of them
    // apart. With such a control a missing link passes here without asking for a warning.
    const bool fineControl = qobject_cast<OxFloatProperty*>(k.c);
    int frozen = 0;
    for (OxNumericProperty* p : qAsConst(candidates)) {
        OxERCLink* link = OxPropertyHelper::getErcController(p, k.c);
        // What is not frozen is said: the property by name, or the whole run refused.
        if (fineControl && !link)
            QVERIFY2(s_warnings.size() == 1 && (s_warnings.first().contains(OxERCReport::propertyText(p) + ": ")
                                                || !s_warnings.first().contains(QLatin1Char('\n'))),
                     qPrintable(p->getName() + ": " + s_warnings.join('\n')));
        if (!link)
            continue;
        ++frozen;
        QCOMPARE(link->getType(), OxERCLink::ERCKeyed);
        QCOMPARE(link->getKeyInterpolation(), OxERCLink::Linear);
        // Restored: inside the range the raw value is the default.
        const QList<int> left = keyFramesInRange(p, s, e);
        // The animation has moved into the link. At most the two keys at the ends of the range
        // remain, holding the default against the keys kept outside it.
        QVERIFY(left.isEmpty() || left == (QList<int>{s, e}));
        // Compared at the frames that had keys. before starts at frame s, hence the index f - s.
        for (int f : frames.value(p)) {
            rig.scene->setFrame(f);
            QVERIFY2(nearlyEqual(p->getValue(), before.at(f - s).value(p)),
                     qPrintable(QStringLiteral("%1 at frame %2: %3, was %4")
                                    .arg(p->getName())
                                    .arg(f)
                                    .arg(p->getValue())
                                    .arg(before.at(f - s).value(p))));
        }
    }
    QCOMPARE(result, frozen > 0);
    // The control sweeps its range over the play range and stands at its ends beside it.
    if (frozen > 0) {
        // One key beside each end of the range and one at each end. The values must differ between
        // the two, so that the link can add something at frame 0 and nothing at frame -1.
        QCOMPARE(k.c->getNumAnimKeys(), 4);
        QCOMPARE(k.c->getAnimKeyFrame(0), s - 1);
        QCOMPARE(k.c->getAnimKeyFrame(3), e + 1);
        QVERIFY(k.c->getAnimKeyValue(0) < k.c->getAnimKeyValue(1));
        QVERIFY(k.c->getAnimKeyValue(2) < k.c->getAnimKeyValue(3));
    }
}

void TestErcFreeze::scalarIsTheOffsetPerUnitOfTheOnValue_data()
{
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("on");
    // The limits 0 to 0.5 are there but not in force, so 1 still counts as reachable. The zero
    // range leaves no value but 0, which no offset can be divided by.
    QTest::newRow("unclamped") << false << 0.0 << 0.5 << 1.0;
    QTest::newRow("1 inside") << true << -1.0 << 2.0 << 1.0;
    QTest::newRow("negative limit farther") << true << -2.0 << 0.5 << -2.0;
    QTest::newRow("positive limit farther") << true << -0.25 << 0.5 << 0.5;
    QTest::newRow("above 1") << true << 2.0 << 5.0 << 5.0;
    QTest::newRow("zero range") << true << 0.0 << 0.0 << 0.0;
}

void TestErcFreeze::scalarIsTheOffsetPerUnitOfTheOnValue()
{
    QFETCH(bool, clamped);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, on);
    Small f;
    f.c->setDoubleMinMax(lo, hi);
    f.c->setIsClamped(clamped);
    // The offsets are 0.5 for p and -0.3 for q, while r stands at its default and gets no link.
    // With on = -2 the scalars come to -0.25 and 0.15.
    f.p->setDoubleRawValue(0.7);  // default 0.2
    f.q->setDoubleRawValue(-0.3);  // default 0
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, nullptr, 0, on}, {f.p, f.q, f.r}, false, false, false, false);
    QCOMPARE(freeze.doFreeze(), on != 0.0);
    // Returns early because the expected scalars below divide by on.
    if (on == 0.0) {
        QCOMPARE(changes.count(), 0);
        QVERIFY(!f.link(f.p));
        return;
    }
    QCOMPARE(changes.count(), 2);
    QCOMPARE(f.link(f.p)->getScalar(), 0.5 / on);
    QCOMPARE(f.link(f.q)->getScalar(), -0.3 / on);
    QVERIFY(!f.link(f.r));  // at its default
    // Nothing restored: the pose stays and the control is untouched.
    QCOMPARE(f.p->getDoubleRawValue(), 0.7);
}

void TestErcFreeze::existingDeltaAddLinkGrows()
{
    Small f;
    OxERCLink* old = OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCDeltaAdd, -1);
    // p reads 0.7 + 0.3 * 1 = 1 to begin with. The freeze moves the offset 0.5 from the raw value
    // into this link, which gives 0.2 + 0.8 * 1, again 1, with one signal and no second link.
    old->setScalar(0.3);
    f.p->setDoubleRawValue(0.7);
    f.c->setDoubleRawValue(1.0);
    const double value = f.p->getValue();
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, nullptr, 0, 1}, {f.p}, false, true, true, true);
    QVERIFY(freeze.doFreeze());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.p->getNumControllers(), 1);
    QCOMPARE(old->getScalar(), 0.8);
    QCOMPARE(f.p->getDoubleRawValue(), 0.2);
    QCOMPARE(f.p->getValue(), value);
}

void TestErcFreeze::otherLinkTypeLeavesThePropertyAlone()
{
    Small f;
    // The control already drives p through a link that cannot take up an offset. The property is
    // then skipped altogether, and with nothing frozen the control is not applied either.
    OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCMultiply, -1);
    f.p->setDoubleRawValue(0.7);
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, nullptr, 0, 1}, {f.p}, false, true, true, true);
    QVERIFY(!freeze.doFreeze());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.p->getNumControllers(), 1);
    QCOMPARE(f.p->getDoubleRawValue(), 0.7);  // not restored: nothing would bring it back
    QCOMPARE(f.c->getDoubleRawValue(), 0.0);
}

void TestErcFreeze::restoreFollowsTheRigFlag_data()
{
    QTest::addColumn<bool>("figure");
    QTest::addColumn<bool>("rigging");
    QTest::addColumn<bool>("apply");
    QTest::newRow("both") << true << true << false;
    QTest::newRow("figure only") << true << false << false;
    QTest::newRow("rigging only") << false << true << false;
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("both, applied") << true << true << true;
    // The rig property keeps its pose, so the applied control must not add it again.
    QTest::newRow("figure only, applied") << true << false << true;
}

void TestErcFreeze::restoreFollowsTheRigFlag()
{
    QFETCH(bool, figure);
    QFETCH(bool, rigging);
    QFETCH(bool, apply);
    Small f;
    f.p->setDoubleRawValue(0.7);
    f.q->setDoubleRawValue(0.4);
    // Marks q as rigging, so its raw value follows the rigging flag while p follows the figure
    // flag.
    f.q->setRigProperty(true);
    OxERCFreeze freeze;
    configure(freeze, Control{f.c, nullptr, 0, 1}, {f.p, f.q}, false, figure, rigging, apply);
    QVERIFY(freeze.doFreeze());
    // Applying takes effect only together with the figure restore. If the rigging then keeps its
    // pose, q must not get a link: at control 1 it would read 0.4 + 0.4 = 0.8.
    const bool applied = apply && figure;
    QVERIFY(f.link(f.p));
    QCOMPARE(bool(f.link(f.q)), rigging || !applied);
    QCOMPARE(f.p->getDoubleRawValue(), figure ? 0.2 : 0.7);
    QCOMPARE(f.q->getDoubleRawValue(), rigging ? 0.0 : 0.4);
    if (applied) {
        QVERIFY(qFuzzyCompare(f.p->getValue(), 0.7));
        QVERIFY(qFuzzyCompare(f.q->getValue(), 0.4));
    }
}

void TestErcFreeze::applyOnlyWithRestore()
{
    for (bool restore : {false, true}) {
        Small f;
        f.p->setDoubleRawValue(0.7);
        OxERCFreeze freeze;
        configure(freeze, Control{f.c, nullptr, 0, 1}, {f.p}, false, restore, true, true);
        QVERIFY(freeze.doFreeze());
        // Without the restore p still stands at 0.7, and a control moved to 1 would add its 0.5 a
        // second time.
        QCOMPARE(f.c->getDoubleRawValue(), restore ? 1.0 : 0.0);
    }
}

void TestErcFreeze::attenuateModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("sub-components") << 0;
    QTest::newRow("controller") << 1;
}

void TestErcFreeze::attenuateModes()
{
    QFETCH(int, mode);
    Small f;
    f.p->setDoubleRawValue(0.7);
    f.q->setDoubleRawValue(0.4);
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, f.a, mode, 1}, {f.p, f.q, f.a}, false, true, true, true);
    QVERIFY(freeze.doFreeze());
    QVERIFY(!f.link(f.a));  // the attenuator is never frozen
    const bool sub = mode == 0;
    // p rests at 0.2: multiplying it would scale that too, so it is frozen unattenuated.
    QVERIFY(!f.link(f.p, f.a));
    QCOMPARE(bool(f.link(f.q, f.a)), sub);
    QCOMPARE(bool(f.link(f.c, f.a)), !sub);
    for (OxERCLink* link : {f.link(f.p, f.a), f.link(f.q, f.a), f.link(f.c, f.a)})
        if (link)
            QCOMPARE(link->getType(), OxERCLink::ERCMultiply);
    // Both modes link the control to p and q. The third link runs from the attenuator, to q in
    // mode 0 and to the control in mode 1.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(s_warnings.size(), 1);
    QVERIFY(s_warnings.first().contains(QStringLiteral("ATTEN (Figure): it is the attenuator")));
    QCOMPARE(s_warnings.first().contains(QStringLiteral("p (Figure): frozen without attenuation")), sub);

    // The attenuator dials the frozen pose down, never the rest value.
    f.a->setDoubleRawValue(0.5);
    // In mode 1 the control reads 0.5, so p is 0.2 + 0.5 * 0.5 = 0.45. In mode 0 p has no
    // attenuator and stays at 0.7. q halves to 0.2 either way.
    QCOMPARE(f.p->getValue(), sub ? 0.7 : 0.45);
    QCOMPARE(f.q->getValue(), 0.2);
}

void TestErcFreeze::cyclesAndRepeatedControllersAreSkipped()
{
    Small f;
    f.p->setDoubleRawValue(0.7);
    f.q->setDoubleRawValue(0.4);
    f.r->setDoubleRawValue(2.0);
    // Makes r rest at 0. With its default of 1 the attenuator would be left out for that reason,
    // and the check for a link that is already there would not be reached.
    f.r->setDoubleDefaultValue(0.0);
    // p drives the control: C -> p would close a cycle.
    OxERCLink::createErcLinkOfType(f.p, f.c, OxERCLink::ERCAdd, -1);
    // q drives the attenuator: A -> q would close a cycle; r already has A.
    OxERCLink::createErcLinkOfType(f.q, f.a, OxERCLink::ERCAdd, -1);
    OxERCLink::createErcLinkOfType(f.a, f.r, OxERCLink::ERCMultiply, -1);
    f.q->setDoubleRawValue(0.4);

    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, f.a, 0, 1}, {f.p, f.q, f.r}, false, true, true, false);
    QVERIFY(freeze.doFreeze());
    QVERIFY(!f.link(f.p));
    QCOMPARE(f.p->getDoubleRawValue(), 0.7);  // skipped, so not restored either
    QVERIFY(f.link(f.q));
    QVERIFY(!f.link(f.q, f.a));
    QVERIFY(f.link(f.r));
    // The attenuator link from before and the new one from the control; a second link from the
    // attenuator would make three.
    QCOMPARE(f.r->getNumControllers(), 2);
    QCOMPARE(changes.count(), 2);
}

void TestErcFreeze::entriesThatAreNotPosesAreSkipped()
{
    Small f;
    f.p->setDoubleRawValue(0.7);
    auto* alias = qobject_cast<OxNumericProperty*>(f.p->createAlias());
    auto* other = new OxNode(QStringLiteral("Other"));
    f.scene->addNode(other);
    QCOMPARE(other->addProperty(alias), 0);
    auto* colour = new OxColorProperty(QStringLiteral("colour"), Qt::red);
    colour->setDoubleDefaultValue(0.5);
    f.figure->addProperty(colour);
    auto* gone = new OxFloatProperty(QStringLiteral("gone"), 1.0);
    f.figure->addProperty(gone);
    gone->setDoubleRawValue(3.0);
    // What a list can hold besides poses: the control itself, an alias next to its source, a
    // colour, a property deleted before the run, and null. One link, on p, is all that may come of
    // it.
    QList<OxNumericProperty*> list{f.c, alias, f.p, colour, gone, nullptr};
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, nullptr, 0, 1}, list, false, true, true, true);
    // Deleted after the list was handed over and before the freeze runs, so the freeze has to
    // notice that the entry no longer exists.
    delete gone;
    QVERIFY(freeze.doFreeze());
    QCOMPARE(changes.count(), 1);  // p once, through its alias and itself
    QVERIFY(f.link(f.p));
    QCOMPARE(alias->getNumControllers(), 0);
    QCOMPARE(colour->getNumControllers(), 0);
    QCOMPARE(f.c->getNumControllers(), 0);
}

void TestErcFreeze::sharedRawValueIsNotRestored()
{
    Small f;
    // p and q now share one raw value. Restoring p would move q as well, so with the restore asked
    // for, the freeze must refuse and leave both as they were.
    QVERIFY(f.p->linkProperty(f.q));
    f.p->setDoubleRawValue(0.7);
    const double q = f.q->getValue();
    OxERCFreeze freeze;
    configure(freeze, Control{f.c, nullptr, 0, 1}, {f.p}, false, true, true, true);
    QVERIFY(!freeze.doFreeze());
    QCOMPARE(f.q->getValue(), q);
    QCOMPARE(f.p->getDoubleRawValue(), 0.7);

    // Without a restore nothing is written, so it freezes.
    OxERCFreeze plain;
    configure(plain, Control{f.c, nullptr, 0, 1}, {f.p}, false, false, false, false);
    QVERIFY(plain.doFreeze());
}

void TestErcFreeze::keyedLinkKeysAreExact()
{
    Small f;
    f.c->setDoubleMinMax(0.0, 2.0);
    f.c->setIsClamped(true);
    f.r->setAnimKey(5, 2.0);  // default 1
    f.r->setAnimKey(15, 4.0);
    // Outside the range but part of the curve inside it: from 4 at frame 15 it climbs 0.2 a frame
    // and reads 7 at frame 30.
    f.r->setAnimKey(40, 9.0);
    f.q->setAnimKey(-5, 1.0);  // only before the range: not listed, not frozen
    OxERCFreeze freeze;
    QSignalSpy changes(&freeze, &OxERCFreeze::ERCChanged);
    configure(freeze, Control{f.c, nullptr, 0, 2}, {f.r, f.q}, true, true, true, true);
    QVERIFY(freeze.doFreeze());
    QCOMPARE(changes.count(), 1);
    QVERIFY(!f.link(f.q));
    OxERCLink* link = f.link(f.r);
    QVERIFY(link);
    QCOMPARE(link->getType(), OxERCLink::ERCKeyed);
    // The control reads 2 * (f + 1) / 32 at frame f, 0 beside the range before, 2 after;
    // the link keys only where the curve bends: the ends (nothing added), frames 0, 5
    // and 30 (2 - 1, 2 - 1 and 7 - 1 beyond the default).
    // From frame 5 on the curve runs straight to the key at 40, so 15 needs no key.
    const double at[] = {0.0, 2.0 / 32, 12.0 / 32, 62.0 / 32, 2.0};
    const double offset[] = {0.0, 1.0, 1.0, 6.0, 0.0};
    QCOMPARE(link->getNumKeyValues(), 5);
    for (int i = 0; i < 5; ++i) {
        // qFuzzyCompare() does not work against 0, which is among the expected values; adding 1 to
        // both sides avoids that.
        QVERIFY2(qFuzzyCompare(1.0 + link->getKey(i), 1.0 + at[i]), qPrintable(QString::number(i)));
        QVERIFY2(qFuzzyCompare(1.0 + link->getKeyValue(i), 1.0 + offset[i]), qPrintable(QString::number(i)));
    }
    // The range rests at the default; beside it and beyond it the animation is kept.
    const QList<QPair<int, double>> keys{{-1, 2.0}, {0, 1.0}, {30, 1.0}, {31, 7.2}, {40, 9.0}};
    QCOMPARE(f.r->getNumAnimKeys(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(f.r->getAnimKeyFrame(i), keys.at(i).first);
        QVERIFY(qFuzzyCompare(f.r->getAnimKeyValue(i), keys.at(i).second));
    }
    QCOMPARE(f.c->getNumAnimKeys(), 4);
    // Frames on both sides of the range and inside it. At frame 10, which has no key anywhere, the
    // default 1 and the link's 2 must give the old value 3.
    for (int frame : {-5, 5, 10, 15, 30, 35, 40}) {
        f.scene->setFrame(frame);
        const double expected = frame <= 5 ? 2.0 : frame <= 15 ? 2.0 + (frame - 5) * 0.2 : 4.0 + (frame - 15) * 0.2;
        QVERIFY2(qFuzzyCompare(f.r->getValue(), expected), qPrintable(QString::number(frame)));
    }
}

void TestErcFreeze::keyedFreezeNeedsAClampedControl()
{
    Small f;
    f.r->setAnimKey(5, 2.0);
    OxERCFreeze freeze;
    configure(freeze, Control{f.c, nullptr, 0, 1}, {f.r}, true, true, true, true);
    QVERIFY(!freeze.doFreeze());
    // One warning for the whole run, not one for each property. The animation of r must come
    // through untouched, so its single key is still there.
    QCOMPARE(s_warnings.size(), 1);
    QVERIFY(s_warnings.first().contains(QStringLiteral("keyed freeze needs a clamped control")));
    QVERIFY(!f.link(f.r));
    QCOMPARE(f.r->getNumAnimKeys(), 1);
}

// These tests open no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestErcFreeze)
#include "tst_ercfreeze.moc"
