// OxERCBake: values kept through a bake over seeded random rigs, the links left and their warning.

#include "oxercbake.h"
#include "oxercfreeze.h"
#include "oxuserwarning.h"
#include "rigfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// One call of the warning handler as the tests see it. init() installs a handler that appends one
// entry per call, so the list's size is the number of warnings raised since the last clear.
struct Warning
{
    QString title;
    QString text;
};

// At file scope because the handler lambda in init() captures nothing and is called long after
// init() has returned. Without the clear there, a warning from one seed would count against the
// next.
QList<Warning> s_warnings;

// The control and the links it drives: half the properties, of every type.
struct BakeRig
{
    // Builds the whole case from the seed: one generator decides the control's kind, its keys, the
    // alias and the links, draw after draw. The same seed gives the same rig, and adding, dropping
    // or moving a draw changes the cases that the seeds after it stand for.
    BakeRig(quint32 seed, bool keyedLinks)
        : rig(seed, RandomRig::Options())
    {
        if (rig.rng.bounded(4) == 0) {
            c = new OxIntProperty(QStringLiteral("CTRL"), rig.rng.bounded(-2, 3));
        } else {
            c = new OxFloatProperty(QStringLiteral("CTRL"), rig.step(-2, 2, 0.5), -3, 3);
            c->setIsClamped(rig.rng.bounded(2));
        }
        rig.figure->addProperty(c);
        if (rig.rng.bounded(3) == 0)
            for (int f = 0; f <= 30; f += 10)
                c->setAnimKey(f, rig.step(-2, 2, 0.5));
        // A link may start at the alias instead of the control itself. Both have to count as the
        // control's links, which is why links() resolves the input with oxAliasSource() before
        // comparing it with c.
        QList<OxNumericProperty*> inputs{c};
        if (rig.rng.bounded(3) == 0) {
            auto* alias = qobject_cast<OxNumericProperty*>(c->createAlias());
            rig.nodes.last()->addProperty(alias);
            inputs.append(alias);
        }
        for (OxNumericProperty* p : qAsConst(rig.props)) {
            if (rig.rng.bounded(2))
                continue;
            // Three rolls in four replace the random type: by Keyed for the keyed test, otherwise
            // by plain[roll], so roll 1 gives Add. The fourth keeps the random type, so that a
            // bake also meets links it has to leave alone.
            const int roll = rig.rng.bounded(4);
            OxERCLink::ERCType type = OxERCLink::ERCType(rig.rng.bounded(7));
            if (roll < 3) {
                static const OxERCLink::ERCType plain[] = {OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd,
                                                           OxERCLink::ERCSubtract};
                type = keyedLinks ? OxERCLink::ERCKeyed : plain[roll];
            }
            rig.addLink(inputs.at(rig.rng.bounded(inputs.size())), p, type);
        }
    }

    // Links of the types on the control or its alias, with their driven properties.
    QList<OxERCLink*> links(const QList<OxERCLink::ERCType>& types) const
    {
        // Controllers that are not ERC links drop out through the cast. Ask again after a bake
        // instead of keeping the list from before it, since baked links are taken off their
        // properties; the tests carry over counts alone.
        QList<OxERCLink*> found;
        for (OxNumericProperty* p : rig.everything())
            for (int i = 0; i < p->getNumControllers(); ++i) {
                auto* link = qobject_cast<OxERCLink*>(p->getController(i));
                if (link && oxAliasSource(link->getProperty()) == c && types.contains(link->getType()))
                    found.append(link);
            }
        return found;
    }

    // A link may stay only where the driven raw value cannot take every value, where
    // the control (or what else drives the property) moves from frame to frame, or where
    // keys outside the play range run otherwise than the link would have them.
    bool mayStay(const OxERCLink* link) const
    {
        auto* p = qobject_cast<const OxNumericProperty*>(link->getOwner());
        // Asked after the bake, so getNumControllers() counts what is left. This is a permission,
        // not a demand: a link may fold although one of these holds, but the sole link on an
        // unclamped, unkeyed, unlinked float under an unkeyed control has to be gone.
        return p->isClamped() || qobject_cast<const OxIntProperty*>(p) || p->getLinkedProperty()
               || c->getNumAnimKeys() > 0 || p->getNumControllers() > 1 || p->getNumAnimKeys() > 0;
    }

    RandomRig rig;
    OxNumericProperty* c = nullptr;
};

// The types doBake() folds. Keyed is in neither list, because doBakeKeyed() takes it: the plain
// test adds it to the types that must survive, the keyed test counts it by itself.
const QList<OxERCLink::ERCType> s_plainTypes{OxERCLink::ERCDeltaAdd, OxERCLink::ERCAdd,
                                             OxERCLink::ERCSubtract};
const QList<OxERCLink::ERCType> s_otherTypes{OxERCLink::ERCDivideInto, OxERCLink::ERCDivideBy,
                                             OxERCLink::ERCMultiply};

struct Small
{
    Small()
    {
        scene.reset(new OxScene);
        scene->setPlayRange(0, 10);
        figure = new OxSkeleton(QStringLiteral("Figure"));
        scene->addNode(figure);
        c = add("CTRL", 0.75);
        p = add("p", 0.5);
        q = add("q", 0.0);
    }
    // The value given here is also the property's default: a freeze that restores p, set to 0.9 in
    // between, brings it back to 0.5.
    OxFloatProperty* add(const char* name, double value)
    {
        auto* prop = new OxFloatProperty(QString::fromLatin1(name), value);
        figure->addProperty(prop);
        return prop;
    }
    // Null when the control does not drive prop, which is how the tests see that a link has
    // folded. Links from q are not found here.
    OxERCLink* link(OxNumericProperty* prop) const { return OxPropertyHelper::getErcController(prop, c); }

    QScopedPointer<OxScene> scene;
    OxSkeleton* figure;
    OxFloatProperty* c;
    OxFloatProperty* p;
    OxFloatProperty* q;
};

}  // namespace

// The seeded tests record values and link counts, bake, and compare. They prove that nothing moved
// and that links stay only for an allowed reason. The tests on Small pin the exact numbers, keys,
// signals and warning texts, and two of them run a freeze first and bake it back.
class TestErcBake : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bakeKeepsEveryValue_data();
    void bakeKeepsEveryValue();
    void bakeKeyedKeepsEveryFrame_data();
    void bakeKeyedKeepsEveryFrame();

    void bakeFoldsEachType_data();
    void bakeFoldsEachType();
    void eachBakeTakesOnlyItsTypes();
    void linksThatCannotFoldStay_data();
    void linksThatCannotFoldStay();
    void bakeKeyedKeysEveryFrame();
    void bakeKeyedLeavesAnOverflowingLink();
    void freezeThenBakeGivesThePoseBack();
    void keyedFreezeThenKeyedBakeGivesTheAnimationBack();
    void withoutHandlerTheWarningIsLogged();
};

void TestErcBake::init()
{
    // Qt Test calls init() before each data row too, so every seed starts with an empty list and a
    // warning count of 0 or 1 belongs to that seed alone.
    s_warnings.clear();
    OxUserWarning::setHandler([](const QString& title, const QString& text) {
        s_warnings.append(Warning{title, text});
    });
}

void TestErcBake::cleanup()
{
    OxUserWarning::setHandler(OxUserWarning::Handler());
}

void TestErcBake::bakeKeepsEveryValue_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds instead of fresh random ones: the row name of a failure, such as "seed 17", is
    // enough to build the same rig again.
    for (quint32 seed = 1; seed <= 250; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestErcBake::bakeKeepsEveryValue()
{
    QFETCH(quint32, seed);
    BakeRig b(seed, false);
    // Taken once, so that the values before and after the bake are compared over the same
    // properties.
    const QList<OxNumericProperty*> all = b.rig.everything();
    const auto before = b.rig.values(all);
    const auto overRange = b.rig.valuesOverRange(all);
    const int plainBefore = b.links(s_plainTypes).size();
    const int othersBefore = b.links(s_otherTypes + QList<OxERCLink::ERCType>{OxERCLink::ERCKeyed}).size();

    OxERCBake bake;
    bake.setControllerProperty(b.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    const bool result = bake.doBake(true);

    // firstDifference() gives an empty string when nothing differs; comparing with QString() makes
    // a failure print the difference itself.
    QCOMPARE(RandomRig::firstDifference(before, b.rig.values(all)), QString());
    // Every frame keeps its value, whether the control moves or not.
    const auto after = b.rig.valuesOverRange(all);
    for (int f = 0; f < after.size(); ++f)
        QCOMPARE(RandomRig::firstDifference(overRange.at(f), after.at(f)), QString());
    const QList<OxERCLink*> left = b.links(s_plainTypes);
    for (OxERCLink* link : left)
        QVERIFY2(b.mayStay(link), qPrintable(link->getOwner()->objectName()));
    QCOMPARE(result, left.isEmpty());
    // One signal per folded link and none for a link that stays: with 5 plain links before and 2
    // left, 3 signals are due.
    QCOMPARE(changes.count(), plainBefore - left.size());
    QCOMPARE(b.links(s_otherTypes + QList<OxERCLink::ERCType>{OxERCLink::ERCKeyed}).size(), othersBefore);
    // However many links stay, they share one warning.
    QCOMPARE(s_warnings.size(), left.isEmpty() ? 0 : 1);
}

void TestErcBake::bakeKeyedKeepsEveryFrame_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 200; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestErcBake::bakeKeyedKeepsEveryFrame()
{
    QFETCH(quint32, seed);
    BakeRig b(seed, true);
    const QList<OxNumericProperty*> all = b.rig.everything();
    // Read before the bake and compared right after it: keying a range must not leave the scene on
    // another frame than the user's.
    const int frame = b.rig.scene->getFrame();
    const auto before = b.rig.valuesOverRange(all);
    const int keyedBefore = b.links({OxERCLink::ERCKeyed}).size();
    const int plainBefore = b.links(s_plainTypes).size();

    OxERCBake bake;
    bake.setControllerProperty(b.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    // With false the bake keeps quiet even when links stay, so the warning list must be empty at
    // the end whatever the result is.
    const bool result = bake.doBakeKeyed(false);

    QCOMPARE(b.rig.scene->getFrame(), frame);
    const auto after = b.rig.valuesOverRange(all);
    for (int f = 0; f < after.size(); ++f)
        QVERIFY2(RandomRig::firstDifference(before.at(f), after.at(f)).isEmpty(),
                 qPrintable(QStringLiteral("frame %1: %2").arg(f).arg(
                     RandomRig::firstDifference(before.at(f), after.at(f)))));
    const QList<OxERCLink*> left = b.links({OxERCLink::ERCKeyed});
    for (OxERCLink* link : left)
        QVERIFY(b.mayStay(link));
    QCOMPARE(result, left.isEmpty());
    QCOMPARE(changes.count(), keyedBefore - left.size());
    QCOMPARE(b.links(s_plainTypes).size(), plainBefore);
    QVERIFY(s_warnings.isEmpty());
}

void TestErcBake::bakeFoldsEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<double>("offset");
    // The control stands at 0.75; a Delta Add link has the scalar 2.
    QTest::newRow("delta add") << int(OxERCLink::ERCDeltaAdd) << false << 1.5;
    QTest::newRow("add") << int(OxERCLink::ERCAdd) << false << 0.75;
    QTest::newRow("subtract") << int(OxERCLink::ERCSubtract) << false << -0.75;
    QTest::newRow("delta add, animated") << int(OxERCLink::ERCDeltaAdd) << true << 1.5;
    QTest::newRow("subtract, animated") << int(OxERCLink::ERCSubtract) << true << -0.75;
}

void TestErcBake::bakeFoldsEachType()
{
    QFETCH(int, type);
    QFETCH(bool, animated);
    QFETCH(double, offset);
    Small f;
    if (animated) {
        f.p->setAnimKey(0, 1.0);
        f.p->setAnimKey(10, 2.0);
    }
    OxERCLink* link = OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCType(type), -1);
    // Set for every type, but only Delta Add multiplies by it: 0.75 * 2 = 1.5. The Add and
    // Subtract rows expect plain 0.75 and -0.75, so a bake that applied the scalar to them would
    // fail.
    link->setScalar(2.0);
    // A link from another input, adding 0. It must survive as the one remaining controller, which
    // shows that the bake looks at the link's input and not just at its type.
    OxERCLink::createErcLinkOfType(f.q, f.p, OxERCLink::ERCAdd, -1);
    const double value = f.p->getValue();

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    QVERIFY(bake.doBake());
    QCOMPARE(changes.count(), 1);
    QVERIFY(!f.link(f.p));
    QCOMPARE(f.p->getNumControllers(), 1);
    QCOMPARE(f.p->getValue(), value);
    if (animated) {
        // On an animated property the offset goes into each key: Delta Add turns 1 and 2 into 2.5
        // and 3.5. Without keys it goes into the raw value, 0.5 + 1.5 = 2.
        QCOMPARE(f.p->getAnimKeyValue(0), 1.0 + offset);
        QCOMPARE(f.p->getAnimKeyValue(1), 2.0 + offset);
    } else {
        QCOMPARE(f.p->getDoubleRawValue(), 0.5 + offset);
    }
    QVERIFY(s_warnings.isEmpty());
}

void TestErcBake::eachBakeTakesOnlyItsTypes()
{
    Small f;
    OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCMultiply, -1);
    OxERCLink* keyed = OxERCLink::createErcLinkOfType(f.c, f.q, OxERCLink::ERCKeyed, -1);
    keyed->addKeyValue(0.0, 1.0);
    auto* r = f.add("r", 0.0);
    OxERCLink::createErcLinkOfType(f.c, r, OxERCLink::ERCAdd, -1);

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    // True although the Multiply and Keyed links are still there: the result speaks only of the
    // types this bake takes. The next call removes the Keyed link, and Multiply outlives both.
    QVERIFY(bake.doBake());
    QCOMPARE(changes.count(), 1);
    QVERIFY(f.link(f.p) && f.link(f.q) && !f.link(r));
    QVERIFY(bake.doBakeKeyed(true));
    QCOMPARE(changes.count(), 2);
    QVERIFY(f.link(f.p) && !f.link(f.q));

    // Without a control there is nothing to bake, and that is no success.
    OxERCBake none;
    QVERIFY(!none.doBake());
    QVERIFY(!none.doBakeKeyed(true));
}

void TestErcBake::linksThatCannotFoldStay_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("warn");
    // Each reason runs with and without the warning; what happens to the links must be the same in
    // both. The "why" text selects the branch in the test, where a text that matches none of the
    // first three runs the shared case.
    for (bool warn : {true, false}) {
        const char* suffix = warn ? "" : ", no warning";
        QTest::addRow("limits cut it%s", suffix) << "limits" << warn;
        QTest::addRow("rounded otherwise%s", suffix) << "integer" << warn;
        QTest::addRow("control keyed%s", suffix) << "keyed control" << warn;
        QTest::addRow("shared raw value%s", suffix) << "shared" << warn;
    }
}

void TestErcBake::linksThatCannotFoldStay()
{
    QFETCH(QString, why);
    QFETCH(bool, warn);
    Small f;
    OxNumericProperty* target = f.p;
    QString reason;
    // A Multiply link by q = 0.5 after the fold sees the raw value, not the sum.
    auto halve = [&f](OxNumericProperty* prop) {
        f.q->setDoubleRawValue(0.5);
        OxERCLink::createErcLinkOfType(f.q, prop, OxERCLink::ERCMultiply, -1);
    };
    if (why == QLatin1String("limits")) {
        // As linked, (0.5 + 0.75) / 2 reads 0.625. Folded, the raw value would stop at 1 and read
        // 0.5, so the link has to stay.
        f.p->setDoubleMinMax(0.0, 1.0);  // 0.5 + 0.75 held at 1, then halved
        f.p->setIsClamped(true);
        halve(f.p);
        reason = QStringLiteral("its limits would cut the baked values");
    } else if (why == QLatin1String("integer")) {
        target = new OxIntProperty(QStringLiteral("n"), 2);  // round(2.75 / 2) = 1, round(3 / 2) = 2
        f.figure->addProperty(target);
        halve(target);
        reason = QStringLiteral("whole numbers would round the baked values otherwise");
    } else if (why == QLatin1String("keyed control")) {
        f.c->setAnimKey(0, 0.0);
        f.c->setAnimKey(10, 1.0);
        reason = QStringLiteral("its control does not read one value at every frame");
    } else {
        QVERIFY(f.p->linkProperty(f.q));
        reason = QStringLiteral("it shares its raw value with q (Figure) through a property link");
    }
    // Stays on the target; the link to r folds, unless the control moves.
    OxERCLink::createErcLinkOfType(f.c, target, OxERCLink::ERCAdd, -1);
    // A second target with nothing against folding. It shows that one link that must stay does not
    // hold back the others, although doBake() then still returns false.
    auto* r = f.add("r", 0.0);
    OxERCLink::createErcLinkOfType(f.c, r, OxERCLink::ERCAdd, -1);
    const double value = target->getValue();
    const double raw = target->getDoubleRawValue();
    const bool rFolds = why != QLatin1String("keyed control");

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    QVERIFY(!bake.doBake(warn));
    QCOMPARE(changes.count(), rFolds ? 1 : 0);
    QVERIFY(f.link(target));
    QCOMPARE(!f.link(r), rFolds);
    QCOMPARE(target->getValue(), value);
    // The raw value is checked beside the value, since a link that stays must not have been folded
    // in part.
    QCOMPARE(target->getDoubleRawValue(), raw);
    QCOMPARE(s_warnings.size(), warn ? 1 : 0);
    if (warn) {
        QCOMPARE(s_warnings.first().title, QStringLiteral("ERC Bake"));
        // The closing bracket is left out of the pattern, so the check pins the reason but not
        // what follows it.
        const QString line = QStringLiteral("CTRL (Figure) -> %1 (Figure): Add (%2").arg(target->getLabel(), reason);
        QVERIFY2(s_warnings.first().text.contains(line), qPrintable(s_warnings.first().text));
        QCOMPARE(s_warnings.first().text.contains(QStringLiteral("-> r")), !rFolds);
    }
}

void TestErcBake::bakeKeyedKeysEveryFrame()
{
    Small f;
    // Neither 0 nor an end of the range, so a bake that stepped through the frames and did not
    // come back would show.
    f.scene->setFrame(4);
    f.c->setAnimKey(0, 0.0);
    f.c->setAnimKey(10, 1.0);
    OxERCLink* link = OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCKeyed, -1);
    link->addKeyValue(0.0, 0.0);
    link->addKeyValue(1.0, 2.0);
    // This 1.0 turns up nowhere in the expected keys: with its single key at 20, p reads 7 at
    // every frame. The link adds 0 at frame 0 and 2 from frame 10 on, hence 7 and 9.
    f.p->setDoubleRawValue(1.0);
    f.p->setAnimKey(20, 7.0);  // outside the range: kept

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    QVERIFY(bake.doBakeKeyed(true));
    QCOMPARE(changes.count(), 1);
    QVERIFY(!f.link(f.p));
    QCOMPARE(f.scene->getFrame(), 4);
    // A straight line over the range needs its two ends; beside the range and at the key
    // outside it the keys hold what the link added there.
    const QList<QPair<int, double>> keys{{-1, 7.0}, {0, 7.0}, {10, 9.0}, {11, 9.0}, {20, 9.0}};
    QCOMPARE(f.p->getNumAnimKeys(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(f.p->getAnimKeyFrame(i), keys.at(i).first);
        QVERIFY(qFuzzyCompare(f.p->getAnimKeyValue(i), keys.at(i).second));
    }
    for (int frame = 0; frame <= 10; ++frame) {
        // The link is gone, so the value now comes from the keys alone; frame 5, which has no key,
        // must still read 8.
        f.scene->setFrame(frame);
        QVERIFY(qFuzzyCompare(f.p->getValue(), 7.0 + 2.0 * frame / 10.0));
    }
}

void TestErcBake::bakeKeyedLeavesAnOverflowingLink()
{
    Small f;
    f.c->setAnimKey(0, 0.0);
    f.c->setAnimKey(10, 1.0);
    // Held at 1, then halved: the raw value cannot carry what the link adds before the halving.
    f.p->setDoubleMinMax(0.0, 1.0);
    f.p->setIsClamped(true);
    f.q->setDoubleRawValue(0.5);
    OxERCLink::createErcLinkOfType(f.q, f.p, OxERCLink::ERCMultiply, -1);
    OxERCLink* link = OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCKeyed, -1);
    link->addKeyValue(0.0, 0.0);
    link->addKeyValue(1.0, 2.0);

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QSignalSpy changes(&bake, &OxERCBake::ERCChanged);
    QVERIFY(!bake.doBakeKeyed(true));
    QCOMPARE(changes.count(), 0);
    QVERIFY(f.link(f.p));
    // At frame 10 the raw value would have to be 0.5 + 2 = 2.5, above the limit of 1. The bake
    // must find this out without leaving keys behind.
    QCOMPARE(f.p->getNumAnimKeys(), 0);
    QCOMPARE(s_warnings.size(), 1);
    QVERIFY(s_warnings.first().text.contains(QStringLiteral("CTRL (Figure) -> p (Figure): Keyed")));
}

void TestErcBake::freezeThenBakeGivesThePoseBack()
{
    Small f;
    // The control rests at 0 and the pose is dialled in directly. The freeze moves the offsets 0.4
    // and -1.25 into links and sets the control to 1; the bake adds them back onto 0.5 and 0.
    f.c->setDoubleRawValue(0.0);
    f.p->setDoubleRawValue(0.9);
    f.q->setDoubleRawValue(-1.25);
    OxERCFreeze freeze;
    freeze.setControllerProperty(f.c);
    freeze.setFreezeProperties({f.p, f.q});
    freeze.setRestoreFigure(true);
    freeze.setRestoreRigging(true);
    freeze.setApplyController(true);
    QVERIFY(freeze.doFreeze());
    QCOMPARE(f.p->getDoubleRawValue(), 0.5);

    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QVERIFY(bake.doBake());
    QCOMPARE(f.c->getNumSlaveControllers(), 0);
    QVERIFY(qFuzzyCompare(f.p->getDoubleRawValue(), 0.9));
    QVERIFY(qFuzzyCompare(f.q->getDoubleRawValue(), -1.25));
}

void TestErcBake::keyedFreezeThenKeyedBakeGivesTheAnimationBack()
{
    Small f;
    f.c->setDoubleRawValue(0.0);
    f.c->setDoubleMinMax(0.0, 1.0);
    // A keyed freeze refuses an unclamped control, because it sweeps the control over its limits.
    f.c->setIsClamped(true);
    f.p->setAnimKey(2, 1.0);
    f.p->setAnimKey(6, -1.0);
    // Outside the play range, yet it shapes the curve inside: from -1 at frame 6 the value climbs
    // to 1 at frame 10.
    f.p->setAnimKey(14, 3.0);
    QVector<double> before;
    for (int frame = 0; frame <= 10; ++frame) {
        f.scene->setFrame(frame);
        before.append(f.p->getValue());
    }
    OxERCFreeze freeze;
    freeze.setControllerProperty(f.c);
    freeze.setFreezeProperties({f.p});
    freeze.setKeyed(true);
    freeze.setRestoreFigure(true);
    freeze.setApplyController(true);
    QVERIFY(freeze.doFreeze());
    OxERCBake bake;
    bake.setControllerProperty(f.c);
    QVERIFY(bake.doBakeKeyed(true));
    QVERIFY(!f.link(f.p));
    for (int frame = 0; frame <= 10; ++frame) {
        f.scene->setFrame(frame);
        QVERIFY2(nearlyEqual(f.p->getValue(), before.at(frame)), qPrintable(QString::number(frame)));
    }
}

void TestErcBake::withoutHandlerTheWarningIsLogged()
{
    OxUserWarning::setHandler(OxUserWarning::Handler());
    QVERIFY(!OxUserWarning::hasHandler());
    Small f;
    QVERIFY(f.p->linkProperty(f.q));
    OxERCLink::createErcLinkOfType(f.c, f.p, OxERCLink::ERCAdd, -1);
    OxERCBake bake;
    bake.setControllerProperty(f.c);
    // Has to be set before the bake. It also fails the test if the message does not come, so it is
    // the actual check here; the property link above is what keeps the ERC link from folding.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERC Bake: These links were left in place"));
    QVERIFY(!bake.doBake());
}

QTEST_GUILESS_MAIN(TestErcBake)
#include "tst_ercbake.moc"
