// explainValue: what the host's evaluation did, term by term, against getValue() on whole
// scenes at several frames and on a table of small cases; and sweeps of one link's input.

#include "scenefixture.h"

#include "oxbenchrig.h"
#include "oxscenefile.h"
#include "oxvalueexplainer.h"

#include <cmath>
#include <functional>

namespace {

// Exact equality comes first because two equal infinities differ by NaN, which no tolerance
// accepts. Otherwise the allowance is 1e-9 up to magnitude 1 and grows with the larger value above
// that: 1000 and 1000.0000005 pass, as 5e-7 is below 1e-6.
bool near(double a, double b)
{
    return a == b || std::abs(a - b) <= 1e-9 * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

// Public and private properties of a node go through one list, and the cast then drops whatever is
// not numeric. Numeric aliases stay in, which is why checkWholeScene() asks oxAliasSource() for
// the limits.
QList<OxNumericProperty*> numericProperties(const OxScene* scene)
{
    QList<OxNumericProperty*> result;
    for (int i = 0; i < scene->getNumNodes(); ++i) {
        QList<OxProperty*> props;
        OxPropertyHelper::getPropertiesOnNode(scene->getNode(i), props, true);
        OxPropertyHelper::getPrivatePropertiesOnNode(scene->getNode(i), props);
        for (OxProperty* p : qAsConst(props))
            if (auto* n = qobject_cast<OxNumericProperty*>(p))
                result.append(n);
    }
    return result;
}

// The last term's result (or the raw value), put through the limits and whole steps as
// the property's kind has them, must be getValue() at the frame, which the explanation
// was asked for while the scene stood at another one.
void checkWholeScene(OxScene* scene, const QList<int>& frames)
{
    const QList<OxNumericProperty*> props = numericProperties(scene);
    QVERIFY(!props.isEmpty());
    for (int frame : frames) {
        // Standing seven frames away makes an explanation that ignored its frame argument disagree
        // with getValue() below wherever the frames differ.
        scene->setFrame(frame + 7);
        QVector<OxValueExplanation> explained;
        // Explanations for the whole scene are gathered before the frame moves, and explained
        // keeps the order of props, so one index serves both lists.
        for (OxNumericProperty* p : props)
            explained.append(OxValueExplainer::explain(p, frame));
        scene->setFrame(frame);
        for (int i = 0; i < props.size(); ++i) {
            OxNumericProperty* p = props.at(i);
            const OxValueExplanation& e = explained.at(i);
            const QString where = QStringLiteral("%1 at frame %2").arg(e.property).arg(frame);
            QVERIFY2(e.valid && e.frame == frame, qPrintable(where));
            // Without links there are no terms and last() would have nothing to return, so the raw
            // value is the starting point.
            double v = e.terms.isEmpty() ? e.raw : e.terms.last().after;
            const OxNumericProperty* s = oxAliasSource(p);
            if (s->isClamped())
                v = qBound(s->getDoubleMin(), v, s->getDoubleMax());
            if (qobject_cast<const OxIntProperty*>(s))
                v = std::round(v);
            QVERIFY2(near(v, p->getValue()), qPrintable(where));
            QVERIFY2(near(e.value, p->getValue()), qPrintable(where));
            QVERIFY2(near(e.raw, s->getDoubleRawValue()), qPrintable(where));
            // Each term must begin with exactly the double the one before it ended with, so no
            // tolerance applies. Zero or one term passes without a comparison.
            for (int t = 1; t < e.terms.size(); ++t)
                QVERIFY2(e.terms.at(t).before == e.terms.at(t - 1).after, qPrintable(where));
        }
    }
}

// What a Build hands back once it has set up the fixture. The rows initialise it by position, so
// the order of the fields matters.
struct Case
{
    OxNumericProperty* explained = nullptr;
    double raw = 0.0;
    QStringList terms;  // "type controller input before after" each
    bool clamped = false;
    double value = 0.0;
};

// A row stores a function rather than a Case because a Case points into a SceneFixture, and
// smallCases() makes a new fixture for each row.
typedef std::function<Case(SceneFixture&)> Build;

// Gives null when the link is refused, in which case the scalar is not applied.
OxERCLink* link(OxNumericProperty* from, OxNumericProperty* to, OxERCLink::ERCType type,
                double scalar = 1.0)
{
    OxERCLink* l = OxERCLink::createErcLinkOfType(from, to, type, -1);
    if (l)
        l->setScalar(scalar);
    return l;
}

QStringList termTexts(const OxValueExplanation& e)
{
    QStringList texts;
    for (const OxValueExplanationTerm& t : e.terms)
        texts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(t.type, t.controllerPath)
                     .arg(t.input)
                     .arg(t.before)
                     .arg(t.after);
    return texts;
}

}  // namespace

// Needed before QTest::addColumn<Build>() can store the type, and placed outside the unnamed
// namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(Build)

class TestValueExplainer : public QObject
{
    Q_OBJECT

private slots:
    void sampleSceneAtThreeFrames();
    void productionRigAtThreeFrames();
    void smallCases_data();
    void smallCases();
    void scriptMapAndNull();
    void sweepHoldsOneInput();
    void traceLeavesNoStaleCache();
};

void TestValueExplainer::sampleSceneAtThreeFrames()
{
    OxScene scene;
    QString error;
    QVERIFY2(OxSceneFile::load(QStringLiteral(OX_SOURCE_DIR "/scenes/sample.oxscene"), &scene, &error),
             qPrintable(error));
    // Keys on a driver make the frames differ.
    auto* fist = qobject_cast<OxNumericProperty*>(scene.findNode(QStringLiteral("Hero"))
                                                       ->findProperty(QStringLiteral("CTRLFist")));
    QVERIFY(fist);
    fist->setAnimKey(0, 0.0);
    fist->setAnimKey(30, 1.0);
    checkWholeScene(&scene, {0, 13, 30});
}

void TestValueExplainer::productionRigAtThreeFrames()
{
    OxScene scene;
    OxBenchRig rig(OxBenchRigPlan::big(), 27, &scene);
    QVERIFY(rig.linkCount() > 0);
    // A few animated drivers, so that frames differ through the links.
    for (int i = 0; i < rig.figureLinks().size(); i += 97)
        if (OxNumericProperty* input = rig.figureLinks().at(i)->getProperty()) {
            // The key values are the property's own limits, so none lies outside them; frame 10
            // falls between the two keys.
            input->setAnimKey(0, input->getDoubleMin());
            input->setAnimKey(30, input->getDoubleMax());
        }
    checkWholeScene(&scene, {0, 10, 30});
}

void TestValueExplainer::smallCases_data()
{
    QTest::addColumn<Build>("build");
    typedef OxERCLink L;
    // The inner lambda copies its arguments, since it runs long after this function has returned.
    // The Case it gives has no terms and a value of 0 until withTerm() fills them in.
    auto one = [](L::ERCType type, double raw, double input, double scalar) {
        return [=](SceneFixture& f) {
            f.a->setDoubleRawValue(input);
            f.b->setDoubleRawValue(raw);
            link(f.a, f.b, type, scalar);
            return Case{f.b, raw, {}, false, 0.0};
        };
    };
    // Wraps a Build: the inner one sets up the scene first, then its Case gets the one expected
    // term and the final value. Delta add, for instance, is 2 + 3 * 0.5 = 3.5.
    auto withTerm = [](Build build, const QString& term, double value) {
        return Build([=](SceneFixture& f) {
            Case c = build(f);
            c.terms << term;
            c.value = value;
            return c;
        });
    };
    QTest::newRow("delta add") << withTerm(one(L::ERCDeltaAdd, 2, 3, 0.5), "Delta Add Plain/a 3 2 3.5", 3.5);
    // The input is divided by the value so far, 2 / 4 = 0.5; the next row has it the other way
    // round, 4 / 2 = 2.
    QTest::newRow("divide into") << withTerm(one(L::ERCDivideInto, 4, 2, 1), "Divide Into Plain/a 2 4 0.5", 0.5);
    QTest::newRow("divide by") << withTerm(one(L::ERCDivideBy, 4, 2, 1), "Divide By Plain/a 2 4 2", 2);
    // A divisor of zero leaves the value as it was, 4, yet the link still shows up as a term.
    QTest::newRow("divide by zero") << withTerm(one(L::ERCDivideBy, 4, 0, 1), "Divide By Plain/a 0 4 4", 4);
    QTest::newRow("multiply") << withTerm(one(L::ERCMultiply, 4, 0.5, 1), "Multiply Plain/a 0.5 4 2", 2);
    QTest::newRow("subtract") << withTerm(one(L::ERCSubtract, 4, 1, 1), "Subtract Plain/a 1 4 3", 3);
    QTest::newRow("add") << withTerm(one(L::ERCAdd, 4, 1, 1), "Add Plain/a 1 4 5", 5);
    QTest::newRow("keyed") << Build([](SceneFixture& f) {
        f.a->setDoubleRawValue(0.25);
        OxERCLink* l = link(f.a, f.b, L::ERCKeyed);
        l->addKeyValue(0, 0);
        l->addKeyValue(1, 8);
        return Case{f.b, 0, {"Keyed Plain/a 0.25 0 2"}, false, 2};
    });
    // Second-stage links apply after every first-stage one, whatever the list order.
    QTest::newRow("chain and stages") << Build([](SceneFixture& f) {
        f.bend->setDoubleRawValue(2);
        f.hipX->setDoubleRawValue(1);
        link(f.bend, f.hipX, L::ERCDeltaAdd, 1.5);  // hip xrot = 1 + 1.5 * 2 = 4
        // Created before the Add but applied after it: 0 + 4 = 4, then 4 * 0.5 = 2. Going by list
        // order would give 0 * 0.5 + 4 = 4.
        link(f.a, f.b, L::ERCMultiply);
        link(f.hipX, f.b, L::ERCAdd);
        f.a->setDoubleRawValue(0.5);
        return Case{f.b, 0, {"Add hip/xrot 4 0 4", "Multiply Plain/a 0.5 4 2"}, false, 2};
    });
    QTest::newRow("alias explains its target") << Build([](SceneFixture& f) {
        auto* alias = qobject_cast<OxNumericProperty*>(f.b->createAlias());
        alias->setName(QStringLiteral("bAlias"));
        f.prop->addProperty(alias);
        f.a->setDoubleRawValue(1);
        link(f.a, f.b, L::ERCAdd);
        return Case{alias, 0, {"Add Plain/a 1 0 1"}, false, 1};
    });
    // The raw value is set on b and read through a, as a linked pair shares one value, while the
    // Multiply hangs on a.
    QTest::newRow("linked pair") << Build([](SceneFixture& f) {
        f.a->linkProperty(f.b);
        f.b->setDoubleRawValue(3);
        link(f.scale, f.a, L::ERCMultiply);  // scale is 1
        return Case{f.a, 3, {"Multiply Prop/scale 1 3 3"}, false, 3};
    });
    // b = 0 + 5, clamped to [0, max].
    auto clampedTo = [](double max) {
        // The term ends at 5 whatever the limit, because limits come after the last term: with max
        // 1 the value is 1 and clamped is true, with max 10 it stays 5 and clamped is false.
        return Build([max](SceneFixture& f) {
            f.b->setDoubleMinMax(0, max);
            f.b->setIsClamped(true);
            f.a->setDoubleRawValue(5);
            link(f.a, f.b, L::ERCAdd);
            return Case{f.b, 0, {"Add Plain/a 5 0 5"}, max < 5, qMin(max, 5.0)};
        });
    };
    QTest::newRow("clamped") << clampedTo(1);
    QTest::newRow("limits not reached") << clampedTo(10);
    // The keyed value at the scene's frame counts as raw, 4 at frame 4, and adds no term.
    QTest::newRow("animation keys") << Build([](SceneFixture& f) {
        f.b->setAnimKey(0, 0);
        f.b->setAnimKey(10, 10);
        f.scene->setFrame(4);
        return Case{f.b, 4, {}, false, 4};
    });
    QTest::newRow("no links") << Build([](SceneFixture& f) {
        f.b->setDoubleRawValue(-2);
        return Case{f.b, -2, {}, false, -2};
    });
}

void TestValueExplainer::smallCases()
{
    QFETCH(Build, build);
    SceneFixture f;
    const Case c = build(f);
    const OxValueExplanation e = OxValueExplainer::explain(c.explained);
    QVERIFY(e.valid);
    QCOMPARE(e.raw, c.raw);
    QCOMPARE(termTexts(e), c.terms);
    QCOMPARE(e.clamped, c.clamped);
    QCOMPARE(e.value, c.value);
    // The table's number and the host's own evaluation must both agree with the explanation, so a
    // wrong row cannot pass on its own.
    QCOMPARE(e.value, c.explained->getValue());
    const OxNumericProperty* source = oxAliasSource(c.explained);
    QCOMPARE(e.source, OxValueExplainer::propertyPath(source));
    QCOMPARE(e.linkedWith, OxValueExplainer::propertyPath(source->getLinkedProperty()));
}

void TestValueExplainer::scriptMapAndNull()
{
    SceneFixture f;
    f.a->setDoubleRawValue(2);
    link(f.a, f.b, OxERCLink::ERCDeltaAdd, 3);
    f.scene->setFrame(5);
    const QVariantMap map = OxValueExplainer::explain(f.b).toVariantMap();
    QCOMPARE(map.value("frame").toInt(), 5);
    QCOMPARE(map.value("raw").toDouble(), 0.0);
    QCOMPARE(map.value("value").toDouble(), 6.0);
    QCOMPARE(map.value("clamped").toBool(), false);
    const QVariantList terms = map.value("terms").toList();
    QCOMPARE(terms.size(), 1);
    const QVariantMap term = terms.first().toMap();
    QCOMPARE(term.value("type").toString(), QStringLiteral("Delta Add"));
    QCOMPARE(term.value("controller").toString(), QStringLiteral("Plain/a"));
    QCOMPARE(term.value("input").toDouble(), 2.0);
    QCOMPARE(term.value("before").toDouble(), 0.0);
    QCOMPARE(term.value("after").toDouble(), 6.0);
    // A property without a linked partner has no such key at all, rather than an empty text. A
    // null property below gives an invalid explanation and an empty map.
    QVERIFY(!map.contains("linkedWith"));

    QVERIFY(!OxValueExplainer::explain(nullptr).valid);
    QVERIFY(OxValueExplainer::explain(nullptr).toVariantMap().isEmpty());
}

// A sweep holds one link's input and leaves every other one where the scene has it.
void TestValueExplainer::sweepHoldsOneInput()
{
    SceneFixture f;
    f.a->setDoubleRawValue(0.5);
    f.bend->setDoubleRawValue(2);
    OxERCLink* keyed = link(f.a, f.b, OxERCLink::ERCKeyed);
    keyed->addKeyValue(0, 0);
    keyed->addKeyValue(1, 10);
    link(f.bend, f.b, OxERCLink::ERCMultiply);
    // Keyed gives 5 at input 0.5, and Multiply by 2 makes 10. Holding the keyed input at 1 gives
    // 10 * 2 = 20 while bend stays at 2; the reads after the sweeps show that nothing was left
    // changed.
    QCOMPARE(f.b->getValue(), 10.0);
    QCOMPARE(OxValueExplainer::valueWithInput(f.b, keyed, 1.0), 20.0);
    QCOMPARE(OxValueExplainer::valueWithInput(f.b, keyed, 0.0), 0.0);
    QCOMPARE(f.a->getValue(), 0.5);
    QCOMPARE(f.b->getValue(), 10.0);
    // A link that does not drive the property holds nothing.
    OxERCLink* other = link(f.a, f.hipX, OxERCLink::ERCAdd);
    QCOMPARE(OxValueExplainer::valueWithInput(f.b, other, 100.0), 10.0);
}

void TestValueExplainer::traceLeavesNoStaleCache()
{
    SceneFixture f;
    f.a->setAnimKey(0, 0);
    f.a->setAnimKey(10, 10);
    link(f.a, f.b, OxERCLink::ERCAdd);
    f.scene->setFrame(2);
    // Read before the trace, so that a value from frame 2 exists that the trace at frame 8 could
    // disturb. The same reads afterwards must give 2 again, not 8, and likewise after the input is
    // held at 5.
    QCOMPARE(f.b->getValue(), 2.0);
    QCOMPARE(OxValueExplainer::explain(f.b, 8).value, 8.0);
    QCOMPARE(f.a->getValue(), 2.0);
    QCOMPARE(f.b->getValue(), 2.0);
    OxERCLink* l = OxPropertyHelper::getErcController(f.b, f.a);
    QCOMPARE(OxValueExplainer::valueWithInput(f.b, l, 5.0), 5.0);
    QCOMPARE(f.b->getValue(), 2.0);
}

// No window or GUI application is needed here. The moc output is included after it because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestValueExplainer)
#include "tst_valueexplainer.moc"
