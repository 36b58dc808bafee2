// ERC links: what each type computes, in which order, through chains; which links are
// refused; and the signals of a link and of the properties at its two ends.

#include "scenefixture.h"

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(OxERCLink::ERCType)

namespace {

typedef QList<QVariantList> KeyList;  // key, value[, t, c, b]

// A key may give just its position and value: value(i) past the end of the list yields an empty
// variant, which converts to 0, so the missing t, c and b become 0.
void addKeys(OxERCLink* link, const KeyList& keys)
{
    for (const QVariantList& k : keys)
        link->addKeyValue(k.value(0).toDouble(), k.value(1).toDouble(), k.value(2).toDouble(),
                          k.value(3).toDouble(), k.value(4).toDouble());
}

}  // namespace

// Needed for KeyList to be a data column that QFETCH can read back.
Q_DECLARE_METATYPE(KeyList)

class TestErcLinks : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around each data row too, so links made by one row never reach
    // the next.
    void init() { f = new SceneFixture; }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    void typeNamesAndStages_data();
    void typeNamesAndStages();
    void evaluatesEachType_data();
    void evaluatesEachType();
    void evaluationOrder_data();
    void evaluationOrder();
    void chainsUseEvaluatedValues();
    void diamondSignalsOncePerProperty();
    void circularLinks_data();
    void circularLinks();
    void createRefusals_data();
    void createRefusals();
    void positionArgument();
    void linkSignals_data();
    void linkSignals();
    void keysStaySortedAndFoundByValue();
    void removeControllerDetachesBothEnds();
    void deletingAnEndDeletesTheLink();

private:
    OxNumericProperty* byName(const QString& name);
    SceneFixture* f = nullptr;
};

// Types are given as plain numbers so that values outside the enum can be tested, and the tables
// below use the same numbers. Stage 0 holds the types that add or subtract, stage 1 those that
// multiply or divide; an unknown type gets an empty name and stage -1.
void TestErcLinks::typeNamesAndStages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stage");

    QTest::newRow("0") << 0 << "Delta Add" << 0;
    QTest::newRow("1") << 1 << "Divide Into" << 1;
    QTest::newRow("2") << 2 << "Divide By" << 1;
    QTest::newRow("3") << 3 << "Multiply" << 1;
    QTest::newRow("4") << 4 << "Subtract" << 0;
    QTest::newRow("5") << 5 << "Add" << 0;
    QTest::newRow("6") << 6 << "Keyed" << 0;
    QTest::newRow("out of range") << 7 << "" << -1;
    QTest::newRow("negative") << -1 << "" << -1;
}

void TestErcLinks::typeNamesAndStages()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, stage);
    QCOMPARE(OxERCLink::getERCText(OxERCLink::ERCType(type)), name);
    QCOMPARE(OxERCLink::stageForType(OxERCLink::ERCType(type)), stage);
}

void TestErcLinks::evaluatesEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("scalar");
    QTest::addColumn<int>("interpolation");
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<double>("raw");
    QTest::addColumn<double>("controller");
    QTest::addColumn<double>("expected");

    // In ramp a value is ten times its key. hill rises and falls with equal spacing, tense has
    // tension 1 at both keys, and line lies on value = key with gaps of 1 and 2.
    const KeyList ramp{{0.0, 0.0}, {1.0, 10.0}};
    const KeyList hill{{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}};
    const KeyList tense{{0.0, 0.0, 1.0}, {1.0, 1.0, 1.0}};
    const KeyList line{{0.0, 0.0}, {1.0, 1.0}, {3.0, 3.0}};
    const int lin = OxERCLink::Linear, con = OxERCLink::Constant, tcb = OxERCLink::TCB;

    // Delta Add: raw + scalar * controller.
    QTest::newRow("delta add") << 0 << 2.0 << lin << KeyList() << 1.0 << 3.0 << 7.0;
    // 1 + (-0.5 * 4) = -1.
    QTest::newRow("delta add, negative scalar") << 0 << -0.5 << lin << KeyList() << 1.0 << 4.0 << -1.0;
    // The scalar of 9 in this row and the next two must have no influence: 5 - 2 = 3, 5 + 2 = 7
    // and 5 * 2 = 10. Only Delta Add multiplies by it.
    QTest::newRow("subtract") << 4 << 9.0 << lin << KeyList() << 5.0 << 2.0 << 3.0;
    QTest::newRow("add") << 5 << 9.0 << lin << KeyList() << 5.0 << 2.0 << 7.0;
    QTest::newRow("multiply") << 3 << 9.0 << lin << KeyList() << 5.0 << 2.0 << 10.0;
    QTest::newRow("multiply by zero") << 3 << 1.0 << lin << KeyList() << 5.0 << 0.0 << 0.0;
    QTest::newRow("divide by") << 2 << 1.0 << lin << KeyList() << 6.0 << 2.0 << 3.0;
    // A zero divisor leaves the value as it was instead of producing an infinity that would spread
    // down a chain.
    QTest::newRow("divide by zero keeps the value") << 2 << 1.0 << lin << KeyList() << 6.0 << 0.0 << 6.0;
    // Divide Into: the controller divided by the value.
    QTest::newRow("divide into") << 1 << 1.0 << lin << KeyList() << 2.0 << 6.0 << 3.0;
    // Here the property's own value is the divisor, so a raw value of 0 stays 0. In the next row
    // the controller is 0, which is an ordinary dividend: 0 / 4 = 0.
    QTest::newRow("divide into zero keeps the value") << 1 << 1.0 << lin << KeyList() << 0.0 << 6.0 << 0.0;
    QTest::newRow("divide into, zero controller") << 1 << 1.0 << lin << KeyList() << 4.0 << 0.0 << 0.0;
    // Keyed: raw + the keys interpolated at the controller's value.
    QTest::newRow("keyed, no keys") << 6 << 1.0 << lin << KeyList() << 1.5 << 0.5 << 1.5;
    // A quarter of the way from 0 to 10 is 2.5, added to the raw 1.
    QTest::newRow("keyed linear") << 6 << 1.0 << lin << ramp << 1.0 << 0.25 << 3.5;
    QTest::newRow("keyed linear, on a key") << 6 << 1.0 << lin << ramp << 1.0 << 1.0 << 11.0;
    // Outside the keys the curve does not extrapolate: below it holds the first value (1 + 0),
    // above it the last one (1 + 10).
    QTest::newRow("keyed below the first key") << 6 << 1.0 << lin << ramp << 1.0 << -5.0 << 1.0;
    QTest::newRow("keyed above the last key") << 6 << 1.0 << lin << ramp << 1.0 << 5.0 << 11.0;
    // Just short of the second key the first one's value 0 still applies; the step to 10 comes
    // exactly on the key, as the next row shows.
    QTest::newRow("keyed constant holds the earlier key") << 6 << 1.0 << con << ramp << 1.0 << 0.99 << 1.0;
    QTest::newRow("keyed constant, on a key") << 6 << 1.0 << con << ramp << 1.0 << 1.0 << 11.0;
    QTest::newRow("keyed constant, middle") << 6 << 1.0 << con << hill << 0.0 << 1.5 << 1.0;
    QTest::newRow("keyed linear, middle") << 6 << 1.0 << lin << hill << 0.0 << 1.5 << 0.5;
    // Kochanek-Bartels, worked out by hand: with T = C = B = 0 the inner tangent is the
    // mean of both sides, the end tangents the one side.
    QTest::newRow("keyed TCB, two keys is linear") << 6 << 1.0 << tcb << ramp << 0.0 << 0.3 << 3.0;
    // Halfway, the Hermite weights are 0.5 for each value and 0.125 and -0.125 for the tangents.
    // The start tangent is 1 and the inner one (1 + -1) / 2 = 0, which gives 0.125 * 1 + 0.5 * 1 =
    // 0.625.
    QTest::newRow("keyed TCB, first segment") << 6 << 1.0 << tcb << hill << 0.0 << 0.5 << 0.625;
    // The mirror image: 0.5 * 1 from the middle key and -0.125 * -1 from the end tangent.
    QTest::newRow("keyed TCB, second segment") << 6 << 1.0 << tcb << hill << 0.0 << 1.5 << 0.625;
    QTest::newRow("keyed TCB, through the key") << 6 << 1.0 << tcb << hill << 0.0 << 1.0 << 1.0;
    // Tension 1 makes both tangents zero, so only the weight of the second value is left: 3 *
    // 0.25^2 - 2 * 0.25^3 = 0.15625.
    QTest::newRow("keyed TCB, tension 1 eases") << 6 << 1.0 << tcb << tense << 0.0 << 0.25 << 0.15625;
    // Keys on a straight line stay on it only when the inner tangent is scaled for the
    // uneven spacing (unscaled, these would give 1.9375 and 0.4375).
    QTest::newRow("keyed TCB, uneven spacing, long segment") << 6 << 1.0 << tcb << line << 0.0 << 2.0 << 2.0;
    // The same inner key seen from the short side needs the tangent 1: 0.125 + 0.5 - 0.125 = 0.5.
    // So one key has a different scaled tangent for each of its two segments.
    QTest::newRow("keyed TCB, uneven spacing, short segment") << 6 << 1.0 << tcb << line << 0.0 << 0.5 << 0.5;
    // Continuity bends the inner tangents: with C = 0.5 at the middle key of the hill the
    // incoming tangent there is 0.5 * (0.5 * 1 + 1.5 * -1) = -0.5, so at 0.5:
    // h10 * 1 + h01 * 1 + h11 * -0.5 = 0.125 + 0.5 + 0.0625.
    QTest::newRow("keyed TCB, continuity")
        << 6 << 1.0 << tcb << KeyList{{0.0, 0.0}, {1.0, 1.0, 0.0, 0.5, 0.0}, {2.0, 0.0}} << 0.0 << 0.5
        << 0.6875;
    // Bias 1 at the middle key: both its tangents lean wholly on the incoming side (1).
    QTest::newRow("keyed TCB, bias")
        << 6 << 1.0 << tcb << KeyList{{0.0, 0.0}, {1.0, 1.0, 0.0, 0.0, 1.0}, {2.0, 0.0}} << 0.0 << 1.5
        << 0.5 * 1.0 + 0.125 * 1.0 + 0.5 * 0.0 - 0.125 * -1.0;
}

void TestErcLinks::evaluatesEachType()
{
    QFETCH(int, type);
    QFETCH(double, scalar);
    QFETCH(int, interpolation);
    QFETCH(KeyList, keys);
    QFETCH(double, raw);
    QFETCH(double, controller);
    QFETCH(double, expected);

    f->bend->setDoubleRawValue(controller);
    f->hipX->setDoubleRawValue(raw);
    // The controller comes first and the controlled property second; -1 puts the link at the end
    // of the list.
    OxERCLink* link = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCType(type), -1);
    QVERIFY(link);
    // The link's owner is the property it changes, while getProperty returns the one that drives
    // it.
    QCOMPARE(link->getOwner(), f->hipX);
    QCOMPARE(link->getProperty(), f->bend);
    QCOMPARE(link->getStage(), OxERCLink::stageForType(OxERCLink::ERCType(type)));
    link->setScalar(scalar);
    link->setKeyInterpolation(OxERCLink::KeyInterpolation(interpolation));
    addKeys(link, keys);

    // QCOMPARE allows doubles a small relative difference, so results such as 10 * 0.3 need not
    // match to the last bit.
    QCOMPARE(f->hipX->getValue(), expected);
    // The raw value is the property's own, untouched by its links.
    QCOMPARE(f->hipX->getRawValue(), raw);
}

void TestErcLinks::evaluationOrder_data()
{
    // links: "type:controllerValue" in the order they are created (each from its own
    // controller property).
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<double>("raw");
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<double>("expected");

    // (1 + 2) * 3 = 9 although the Multiply was created first; going by the list order alone would
    // give 1 * 3 + 2 = 5.
    QTest::newRow("first stage before second") << QStringList{"3:3", "5:2"} << 1.0 << false << 9.0;
    QTest::newRow("same, created the other way") << QStringList{"5:2", "3:3"} << 1.0 << false << 9.0;
    // 1 + 2 - 0.5 + 1 = 3.5, the last term from a Delta Add with its starting scalar of 1.
    QTest::newRow("first stage adds up") << QStringList{"5:2", "4:0.5", "0:1"} << 1.0 << false << 3.5;
    // Second-stage links apply in list order: (2 * 3) then 12 / 6 = 2, not 12 / 2 * 3.
    QTest::newRow("second stage in list order") << QStringList{"3:3", "1:12"} << 2.0 << false << 2.0;
    // 12 / 2 = 6, then 6 * 3 = 18. Together with the row above, this shows that order matters
    // within the second stage.
    QTest::newRow("divide into, then multiply") << QStringList{"1:12", "3:3"} << 2.0 << false << 18.0;
    // The links give (1 + 2) * 3 = 9, which is cut to the maximum 5. Clamping before the Multiply
    // would leave the 9 standing.
    QTest::newRow("clamped after the links") << QStringList{"5:2", "3:3"} << 1.0 << true << 5.0;
    QTest::newRow("clamped below") << QStringList{"4:20"} << 1.0 << true << -5.0;
    QTest::newRow("clamped, inside") << QStringList{"5:1", "3:2"} << 0.5 << true << 3.0;
    // The division by 0 is passed over and the Multiply after it still applies: 2 * 4 = 8.
    QTest::newRow("a zero divisor is skipped, not the stage") << QStringList{"2:0", "3:4"} << 2.0 << false << 8.0;
}

void TestErcLinks::evaluationOrder()
{
    QFETCH(QStringList, links);
    QFETCH(double, raw);
    QFETCH(bool, clamped);
    QFETCH(double, expected);

    // The range is set for all rows, but it only limits the value in those that turn clamping on.
    f->scale->setDoubleMinMax(-5.0, 5.0);
    f->scale->setIsClamped(clamped);
    f->scale->setDoubleRawValue(raw);
    int n = 0;
    for (const QString& entry : links) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // Each link gets an input of its own, numbered to keep the names apart, since a second
        // link between the same two properties is refused.
        OxFloatProperty* input = addFloat(f->plain, qPrintable(QStringLiteral("in%1").arg(n++)),
                                                        parts.at(1).toDouble());
        QVERIFY(OxERCLink::createErcLinkOfType(input, f->scale, OxERCLink::ERCType(parts.at(0).toInt()), -1));
    }
    QCOMPARE(f->scale->getValue(), expected);
}

void TestErcLinks::chainsUseEvaluatedValues()
{
    // bend -Delta Add x2-> hipX -Add-> thighX -Multiply-> scale -Keyed-> a
    f->bend->setDoubleRawValue(1.0);
    f->thighX->setDoubleRawValue(1.0);
    OxERCLink* first = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCDeltaAdd, -1);
    QVERIFY(first);
    first->setScalar(2.0);
    QVERIFY(OxERCLink::createErcLinkOfType(f->hipX, f->thighX, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(f->thighX, f->scale, OxERCLink::ERCMultiply, -1));
    OxERCLink* keyed = OxERCLink::createErcLinkOfType(f->scale, f->a, OxERCLink::ERCKeyed, -1);
    QVERIFY(keyed);
    keyed->addKeyValue(0.0, 0.0);
    keyed->addKeyValue(10.0, 100.0);

    // Worked through: 0 + 2 * 1 = 2, then 1 + 2 = 3, then 1 * 3 = 3, and the keys at 3 give 30.
    QCOMPARE(f->hipX->getValue(), 2.0);
    QCOMPARE(f->thighX->getValue(), 3.0);
    QCOMPARE(f->scale->getValue(), 3.0);
    QCOMPARE(f->a->getValue(), 30.0);

    // The spies start after the links are made, so they count only the changes that follow. With
    // bend at 2 the chain reads 4, 5, 5 and 50, and each property on it signals once; b is not
    // linked and stays silent.
    QSignalSpy hip(f->hipX, &OxNumericProperty::valueChanged);
    QSignalSpy thigh(f->thighX, &OxNumericProperty::valueChanged);
    QSignalSpy scale(f->scale, &OxNumericProperty::valueChanged);
    QSignalSpy a(f->a, &OxNumericProperty::valueChanged);
    QSignalSpy b(f->b, &OxNumericProperty::valueChanged);
    f->bend->setDoubleRawValue(2.0);
    QCOMPARE(f->a->getValue(), 50.0);
    QCOMPARE(hip.count(), 1);
    QCOMPARE(thigh.count(), 1);
    QCOMPARE(scale.count(), 1);
    QCOMPARE(a.count(), 1);
    QCOMPARE(b.count(), 0);

    // A change in the middle moves what lies below and nothing above.
    f->thighX->setDoubleRawValue(0.0);
    // hipX still gives 4, so thighX is 0 + 4 and scale 1 * 4, which the keys turn into 40.
    QCOMPARE(f->a->getValue(), 40.0);
    QCOMPARE(hip.count(), 1);
    QCOMPARE(a.count(), 2);

    // An alias drives with its target's evaluated value.
    OxProperty* alias = f->thighX->createAlias();
    // The alias has to be accepted by a node first; a result of 0 means that it was added.
    QCOMPARE(f->plain->addProperty(alias), 0);
    auto* aliasNum = qobject_cast<OxNumericProperty*>(alias);
    QVERIFY(OxERCLink::createErcLinkOfType(aliasNum, f->b, OxERCLink::ERCAdd, -1));
    // thighX has the raw value 0, so the 4 can only be its evaluated value, passed on through the
    // alias.
    QCOMPARE(f->b->getValue(), 4.0);
    // A new spy, because the link just made has already changed b once and the older one would
    // count that too.
    QSignalSpy bAgain(f->b, &OxNumericProperty::valueChanged);
    f->bend->setDoubleRawValue(0.0);
    QCOMPARE(f->b->getValue(), 0.0);
    QCOMPARE(bAgain.count(), 1);
}

void TestErcLinks::diamondSignalsOncePerProperty()
{
    // bend drives a and b; both drive scale.
    QVERIFY(OxERCLink::createErcLinkOfType(f->bend, f->a, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(f->bend, f->b, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(f->a, f->scale, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(f->b, f->scale, OxERCLink::ERCSubtract, -1));
    QSignalSpy a(f->a, &OxNumericProperty::valueChanged);
    QSignalSpy scale(f->scale, &OxNumericProperty::valueChanged);
    // a and b both become 3, so scale is 1 + 3 - 3. Evaluating it after only one of them had moved
    // would show 4 or -2 for a moment; the spy on scale would catch a signal for that.
    f->bend->setDoubleRawValue(3.0);
    QCOMPARE(a.count(), 1);
    // a and b cancel out in scale: it does not really change, so it does not say so.
    QCOMPARE(f->scale->getValue(), 1.0);
    QCOMPARE(scale.count(), 0);
}

// Turns the names used in the tables into properties. A name it does not know, such as the empty
// one, gives null, which the refusal rows use as a missing end.
OxNumericProperty* TestErcLinks::byName(const QString& name)
{
    if (name == QLatin1String("bend"))
        return f->bend;
    if (name == QLatin1String("hipX"))
        return f->hipX;
    if (name == QLatin1String("thighX"))
        return f->thighX;
    if (name == QLatin1String("scale"))
        return f->scale;
    if (name == QLatin1String("a"))
        return f->a;
    if (name == QLatin1String("b"))
        return f->b;
    // The alias is made on first use and found again by the name of its target, so that one row
    // can name it several times and mean the same object. Prop has no property "a" of its own that
    // could be mistaken for it.
    if (name == QLatin1String("aliasA")) {
        // An alias of a, on the prop.
        if (auto* existing = qobject_cast<OxNumericProperty*>(f->prop->findProperty(QStringLiteral("a"))))
            return existing;
        OxProperty* alias = f->a->createAlias();
        if (f->prop->addProperty(alias) != 0)
            return nullptr;
        return qobject_cast<OxNumericProperty*>(alias);
    }
    return nullptr;
}

void TestErcLinks::circularLinks_data()
{
    // existing: "controller>controlled" links made first.
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("controlled");
    QTest::addColumn<bool>("circular");

    QTest::newRow("itself") << QStringList() << "a" << "a" << true;
    QTest::newRow("itself through its alias") << QStringList() << "aliasA" << "a" << true;
    QTest::newRow("direct back edge") << QStringList{"b>a"} << "a" << "b" << true;
    // a already reaches thighX through b and scale, so letting thighX drive a would close the ring
    // over three existing links.
    QTest::newRow("long way round") << QStringList{"a>b", "b>scale", "scale>thighX"} << "thighX" << "a" << true;
    // The alias stands for its target: b driving the alias of a would drive a, which already
    // drives b.
    QTest::newRow("back through an alias target") << QStringList{"a>b"} << "b" << "aliasA" << true;
    QTest::newRow("back through an alias controller") << QStringList{"aliasA>b"} << "b" << "a" << true;
    QTest::newRow("across nodes") << QStringList{"bend>hipX", "hipX>thighX"} << "thighX" << "bend" << true;
    // Only loops are asked about here. A second link from a to b would be refused as a duplicate,
    // but it closes no circle.
    QTest::newRow("same direction again") << QStringList{"a>b"} << "a" << "b" << false;
    QTest::newRow("sibling") << QStringList{"a>b"} << "a" << "scale" << false;
    QTest::newRow("diamond closes no loop") << QStringList{"a>b", "a>scale", "b>scale"} << "b" << "thighX" << false;
    // scale and b share the driver a, but b does not lead to scale or the other way round, so a
    // common source alone is no loop.
    QTest::newRow("downstream to downstream") << QStringList{"a>b", "a>scale"} << "scale" << "b" << false;
    // The search runs from both ends; each must see aliases, and either running out ends it.
    QTest::newRow("alias in the middle") << QStringList{"aliasA>b", "b>scale"} << "scale" << "a" << true;
    // Nothing drives thighX, so the search upwards from the controller ends at once, although a
    // has links below it. The next row is the reverse: thighX drives nothing, so the search
    // downwards ends first.
    QTest::newRow("upstream side runs out") << QStringList{"a>b", "b>scale"} << "thighX" << "a" << false;
    QTest::newRow("downstream side runs out") << QStringList{"bend>hipX", "hipX>a"} << "a" << "thighX" << false;
}

void TestErcLinks::circularLinks()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, controller);
    QFETCH(QString, controlled);
    QFETCH(bool, circular);

    for (const QString& pair : existing) {
        const QStringList ends = pair.split(QLatin1Char('>'));
        // Each link must succeed; otherwise a row could pass on a graph that was never built.
        QVERIFY(OxERCLink::createErcLinkOfType(byName(ends.at(0)), byName(ends.at(1)), OxERCLink::ERCAdd, -1));
    }
    OxNumericProperty* from = byName(controller);
    OxNumericProperty* to = byName(controlled);
    QVERIFY(from && to);
    QCOMPARE(OxERCLink::testCircularLink(from, to), circular);

    if (!circular)
        return;
    // Refused at every door, and nothing moves.
    const int controllers = to->getNumControllers();
    // Attached after the existing links were made, so the logs hold only what the refused attempts
    // cause.
    SignalLog toLog(to), fromLog(from);
    QVERIFY(!OxERCLink::createErcLinkOfType(from, to, OxERCLink::ERCAdd, -1));
    QVERIFY(!OxERCLink::createErcLinkOfType(from, to, OxERCLink::ERCMultiply, 0));
    auto* link = new OxERCLink(from, OxERCLink::ERCAdd);
    // insertController refuses the loop as well, so a link built by hand cannot get round the
    // check. The refused link has no owner and stays with the caller, who deletes it.
    QVERIFY(!to->insertController(link));
    QVERIFY(!link->getOwner());
    delete link;
    QCOMPARE(to->getNumControllers(), controllers);
    QCOMPARE(toLog.fired(), QStringList());
    // Checked after the deletion, so a link that was never inserted must come and go without a
    // signal from its controller.
    QCOMPARE(fromLog.fired(), QStringList());
}

void TestErcLinks::createRefusals_data()
{
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("controlled");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("created");

    QTest::newRow("null controller") << "" << "a" << 0 << false;
    QTest::newRow("null controlled") << "a" << "" << 0 << false;
    QTest::newRow("type out of range") << "a" << "b" << 7 << false;
    // An alias may drive a link (as in the "alias as controller" row) but cannot be the controlled
    // end.
    QTest::newRow("alias as controlled") << "b" << "aliasA" << 0 << false;
    QTest::newRow("already linked") << "bend" << "scale" << 5 << false;
    // A pair of properties can have one link at most; another type or stage does not make it a
    // different pair.
    QTest::newRow("already linked, other stage") << "bend" << "scale" << 3 << false;
    // The set-up links a to hipX, and the alias counts as a, so this would be the same pair again.
    QTest::newRow("alias of the linked controller") << "aliasA" << "hipX" << 5 << false;
    QTest::newRow("alias as controller") << "aliasA" << "b" << 5 << true;
    QTest::newRow("plain") << "a" << "b" << 6 << true;
}

void TestErcLinks::createRefusals()
{
    QFETCH(QString, controller);
    QFETCH(QString, controlled);
    QFETCH(int, type);
    QFETCH(bool, created);

    QVERIFY(OxERCLink::createErcLinkOfType(f->bend, f->scale, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(f->a, f->hipX, OxERCLink::ERCAdd, -1));
    OxNumericProperty* from = byName(controller);
    OxNumericProperty* to = byName(controlled);
    // Either end may be null in these rows, so the controlled one is tested before its controllers
    // are counted.
    const int before = to ? to->getNumControllers() : 0;
    OxERCLink* link = OxERCLink::createErcLinkOfType(from, to, OxERCLink::ERCType(type), -1);
    QCOMPARE(link != nullptr, created);
    if (to)
        QCOMPARE(to->getNumControllers(), before + (created ? 1 : 0));
    if (link) {
        QCOMPARE(link->getType(), OxERCLink::ERCType(type));
        // The lookup takes the controlled property first, the reverse of the order in
        // createErcLinkOfType.
        QCOMPARE(OxPropertyHelper::getErcController(to, from), link);
    }
}

void TestErcLinks::positionArgument()
{
    OxERCLink* l1 = OxERCLink::createErcLinkOfType(f->a, f->scale, OxERCLink::ERCMultiply, -1);
    OxERCLink* l2 = OxERCLink::createErcLinkOfType(f->b, f->scale, OxERCLink::ERCMultiply, -1);
    // The list starts as l1, l2. Position 0 puts l0 in front, 99 lies past the end and so appends
    // l9, and 2 then places lMid between l1 and l2. Positions count through the whole list
    // whatever the stage: the Add links stand among the Multiply ones.
    OxERCLink* l0 = OxERCLink::createErcLinkOfType(f->bend, f->scale, OxERCLink::ERCAdd, 0);
    OxERCLink* l9 = OxERCLink::createErcLinkOfType(f->hipX, f->scale, OxERCLink::ERCAdd, 99);
    OxERCLink* lMid = OxERCLink::createErcLinkOfType(f->thighX, f->scale, OxERCLink::ERCAdd, 2);
    QVERIFY(l0 && l1 && l2 && l9 && lMid);
    QList<OxController*> order;
    for (OxControllerIterator it = f->scale->controllerListIterator(); it.hasNext();)
        order << it.next();
    QCOMPARE(order, (QList<OxController*>{l0, l1, lMid, l2, l9}));
}

void TestErcLinks::linkSignals_data()
{
    QTest::addColumn<int>("startType");
    QTest::addColumn<double>("controllerValue");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::addColumn<int>("valueChanges");

    // The link starts with scalar 1, keys (0, 0) and (1, 10), Linear, not saved with output.
    QTest::newRow("scalar") << 0 << 0.5 << "setScalar 2" << QStringList{"scalarChanged"} << 1;
    QTest::newRow("scalar, same") << 0 << 0.5 << "setScalar 1" << QStringList() << 0;
    // Not a number is turned away before anything is stored, so neither the link nor the value
    // reports a change.
    QTest::newRow("scalar, not a number") << 0 << 0.5 << "setScalar nan" << QStringList() << 0;
    // The scalar does change, but 2 * 0 is still 0. The link's own signal and the property's
    // valueChanged are thus decided separately.
    QTest::newRow("scalar with a zero controller") << 0 << 0.0 << "setScalar 2" << QStringList{"scalarChanged"} << 0;
    // With scalar 1, Delta Add and Add both give 0.5, so the type changes without a change of
    // value. In the next row Subtract turns 0.5 into -0.5.
    QTest::newRow("type, same stage, same value") << 0 << 0.5 << "setType 5" << QStringList{"typeChanged"} << 0;
    QTest::newRow("type, same stage") << 0 << 0.5 << "setType 4" << QStringList{"typeChanged"} << 1;
    QTest::newRow("type, other stage") << 0 << 0.5 << "setType 3" << QStringList{"typeChanged", "stageChanged"} << 1;
    QTest::newRow("type, same") << 0 << 0.5 << "setType 0" << QStringList() << 0;
    QTest::newRow("type, out of range") << 0 << 0.5 << "setType 42" << QStringList() << 0;
    // Linear gives 5 at 0.5; Constant holds the first key's 0, so the value moves.
    QTest::newRow("interpolation") << 6 << 0.5 << "setKeyInterpolation 1" << QStringList{"keyInterpolationChanged"} << 1;
    // Two keys with T = 0: TCB draws the same straight line.
    QTest::newRow("interpolation, same curve") << 6 << 0.5 << "setKeyInterpolation 2" << QStringList{"keyInterpolationChanged"} << 0;
    QTest::newRow("interpolation, same") << 6 << 0.5 << "setKeyInterpolation 0" << QStringList() << 0;
    QTest::newRow("interpolation, out of range") << 6 << 0.5 << "setKeyInterpolation 3" << QStringList() << 0;
    QTest::newRow("save with output") << 0 << 0.5 << "setSaveWithOutput 1" << QStringList{"saveWithOutputChanged"} << 0;
    QTest::newRow("save with output, same") << 0 << 0.5 << "setSaveWithOutput 0" << QStringList() << 0;
    QTest::newRow("new key") << 6 << 0.5 << "addKeyValue 0.5 7" << QStringList{"keysListChanged"} << 1;
    // The new key lies beyond the last one, which leaves the stretch from 0 to 1 and the value at
    // 0.5 as they were.
    QTest::newRow("new key off the curve's path") << 6 << 0.5 << "addKeyValue 2 7" << QStringList{"keysListChanged"} << 0;
    QTest::newRow("key replaced") << 6 << 0.5 << "addKeyValue 1 20" << QStringList{"keyChanged"} << 1;
    QTest::newRow("key, identical") << 6 << 0.5 << "addKeyValue 1 10" << QStringList() << 0;
    QTest::newRow("key, not a number") << 6 << 0.5 << "addKeyValue nan 1" << QStringList() << 0;
    // The 1 is an index here, whereas for addKeyValue it is the key's position. Both mean the key
    // (1, 10), since it stands second in the list.
    QTest::newRow("key value set") << 6 << 0.5 << "setKeyValue 1 20" << QStringList{"keyChanged"} << 1;
    QTest::newRow("key value, same") << 6 << 0.5 << "setKeyValue 1 10" << QStringList() << 0;
    // Only the key (0, 0) is left, and its value holds everywhere: 5 drops to 0.
    QTest::newRow("key removed") << 6 << 0.5 << "removeKeyValue 1" << QStringList{"keysListChanged"} << 1;
    QTest::newRow("key removed, no such index") << 6 << 0.5 << "removeKeyValue 2" << QStringList() << 0;
    QTest::newRow("keys cleared") << 6 << 0.5 << "clearKeys" << QStringList{"keysListChanged"} << 1;
}

void TestErcLinks::linkSignals()
{
    QFETCH(int, startType);
    QFETCH(double, controllerValue);
    QFETCH(QString, operation);
    QFETCH(QStringList, expectedSignals);
    QFETCH(int, valueChanges);

    f->bend->setDoubleRawValue(controllerValue);
    OxERCLink* link = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCType(startType), -1);
    QVERIFY(link);
    // The keys are added for each type, though only a Keyed link uses them in its value.
    link->addKeyValue(0.0, 0.0);
    link->addKeyValue(1.0, 10.0);

    // The logs and the value before the operation are taken after the set-up, so the two keys
    // added above are not counted.
    SignalLog log(link);
    QSignalSpy keyChanged(link, &OxERCLink::keyChanged);
    QSignalSpy value(f->hipX, &OxNumericProperty::valueChanged);
    SignalLog owner(f->hipX), input(f->bend);
    const double before = f->hipX->getValue();

    const QStringList op = operation.split(QLatin1Char(' '));
    // A missing argument reads as 0, and the word "nan" is turned into a real not-a-number.
    auto arg = [&op](int i) { return op.value(i) == QLatin1String("nan") ? std::nan("") : op.value(i).toDouble(); };
    if (op.at(0) == QLatin1String("setScalar"))
        link->setScalar(arg(1));
    else if (op.at(0) == QLatin1String("setType"))
        link->setType(OxERCLink::ERCType(op.at(1).toInt()));
    else if (op.at(0) == QLatin1String("setKeyInterpolation"))
        link->setKeyInterpolation(OxERCLink::KeyInterpolation(op.at(1).toInt()));
    else if (op.at(0) == QLatin1String("setSaveWithOutput"))
        link->setSaveWithOutput(op.at(1).toInt() != 0);
    else if (op.at(0) == QLatin1String("addKeyValue"))
        link->addKeyValue(arg(1), arg(2));
    else if (op.at(0) == QLatin1String("setKeyValue"))
        link->setKeyValue(op.at(1).toInt(), arg(2));
    else if (op.at(0) == QLatin1String("removeKeyValue"))
        link->removeKeyValue(op.at(1).toInt());
    else if (op.at(0) == QLatin1String("clearKeys"))
        link->clearKeys();
    else
        QFAIL("unknown operation");

    QCOMPARE(log.fired(), expectedSignals);
    if (expectedSignals.contains(QLatin1String("keyChanged"))) {
        QCOMPARE(keyChanged.count(), 1);
        // The signal carries the index of the changed key. The rows that expect it all change the
        // key at 1.0.
        QCOMPARE(keyChanged.at(0).at(0).toInt(), link->findKeyIndex(1.0));
    }
    QCOMPARE(value.count(), valueChanges);
    // Checks the signal count against the value itself, so a signal without a change fails, and so
    // does a change without a signal. Adding 1 to both sides is needed because qFuzzyCompare does
    // not work against 0.
    QCOMPARE(!qFuzzyCompare(1.0 + f->hipX->getValue(), 1.0 + before), valueChanges > 0);
    // Attribute changes are the link's own news: the ends' lists stay as they were.
    QCOMPARE(owner.count(QStringLiteral("controllerListChanged")), 0);
    QCOMPARE(input.count(QStringLiteral("slaveControllerListChanged")), 0);
}

void TestErcLinks::keysStaySortedAndFoundByValue()
{
    OxERCLink* link = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCKeyed, -1);
    QVERIFY(link);
    // addKeyValue returns the index where the key ended up: 2.0 is first in the empty list, -1.0
    // goes in front of it, and 0.5 lands between them at 1.
    QCOMPARE(link->addKeyValue(2.0, 20.0), 0);
    QCOMPARE(link->addKeyValue(-1.0, -10.0, 0.1, 0.2, 0.3), 0);
    QCOMPARE(link->addKeyValue(0.5, 5.0), 1);
    QCOMPARE(link->getNumKeyValues(), 3);
    QCOMPARE(link->getKey(0), -1.0);
    QCOMPARE(link->getKey(1), 0.5);
    QCOMPARE(link->getKey(2), 2.0);
    QCOMPARE(link->getKeyValue(2), 20.0);
    QCOMPARE(link->getKeyParamT(0), 0.1);
    QCOMPARE(link->getKeyParamC(0), 0.2);
    QCOMPARE(link->getKeyParamB(0), 0.3);
    QCOMPARE(link->findKeyIndex(0.5), 1);
    // Only an exact key is found; a position between keys gives -1, not the nearest one.
    QCOMPARE(link->findKeyIndex(0.6), -1);
    // Replacing a key keeps its place and takes the new parameters.
    QCOMPARE(link->addKeyValue(-1.0, -11.0), 0);
    QCOMPARE(link->getNumKeyValues(), 3);
    // Tension was 0.1 before. Parameters left out of the call are reset to 0 and not carried over
    // from the old key.
    QCOMPARE(link->getKeyParamT(0), 0.0);
    // Out of range: neutral answers, no crash.
    QCOMPARE(link->getKey(3), 0.0);
    QCOMPARE(link->getKeyValue(-1), 0.0);
    QCOMPARE(link->getKeyParamB(7), 0.0);
}

void TestErcLinks::removeControllerDetachesBothEnds()
{
    f->bend->setDoubleRawValue(2.0);
    QPointer<OxERCLink> link = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCAdd, -1);
    QVERIFY(link);
    QCOMPARE(f->hipX->getNumControllers(), 1);
    QCOMPARE(f->bend->getNumSlaveControllers(), 1);
    QCOMPARE(f->bend->getSlaveController(0), link.data());
    QCOMPARE(f->hipX->getValue(), 2.0);

    SignalLog owner(f->hipX), input(f->bend);
    f->hipX->removeController(link);
    // Removing the link also deletes it, so a caller must not keep using its pointer afterwards.
    QVERIFY(link.isNull());
    QCOMPARE(f->hipX->getNumControllers(), 0);
    QCOMPARE(f->bend->getNumSlaveControllers(), 0);
    QCOMPARE(f->hipX->getValue(), 0.0);
    // The value falls from 2 to 0, and this is reported before the changed list.
    QCOMPARE(owner.fired(), (QStringList{"valueChanged", "controllerListChanged"}));
    QCOMPARE(input.fired(), QStringList{"slaveControllerListChanged"});

    // Removing a link the property does not own does nothing.
    OxERCLink* other = OxERCLink::createErcLinkOfType(f->a, f->b, OxERCLink::ERCAdd, -1);
    owner.clear();
    // The link belongs to b, so hipX leaves it alone: it is neither deleted nor detached, and
    // nothing is signalled.
    f->hipX->removeController(other);
    QCOMPARE(f->b->getNumControllers(), 1);
    QCOMPARE(owner.fired(), QStringList());
}

void TestErcLinks::deletingAnEndDeletesTheLink()
{
    f->bend->setDoubleRawValue(2.0);
    // bend is placed in the middle, driving hipX and driven by a, so that one deletion tests both
    // roles of a property.
    QPointer<OxERCLink> fromBend = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCAdd, -1);
    QPointer<OxERCLink> intoBend = OxERCLink::createErcLinkOfType(f->a, f->bend, OxERCLink::ERCAdd, -1);
    QVERIFY(fromBend && intoBend);
    QSignalSpy hipList(f->hipX, &OxNumericProperty::controllerListChanged);
    QSignalSpy hipValue(f->hipX, &OxNumericProperty::valueChanged);
    QSignalSpy aSlaves(f->a, &OxNumericProperty::slaveControllerListChanged);

    // Both links go with it, and each surviving end signals its list change once. hipX also loses
    // the 2 it got from bend. The fixture's bend pointer must not be read after this.
    delete f->bend;
    QVERIFY(fromBend.isNull());
    QVERIFY(intoBend.isNull());
    QCOMPARE(f->hipX->getNumControllers(), 0);
    QCOMPARE(f->a->getNumSlaveControllers(), 0);
    QCOMPARE(hipList.count(), 1);
    QCOMPARE(hipValue.count(), 1);
    QCOMPARE(aSlaves.count(), 1);
    QCOMPARE(f->hipX->getValue(), 0.0);

    // Deleting a link directly detaches it from both ends.
    QPointer<OxERCLink> direct = OxERCLink::createErcLinkOfType(f->a, f->b, OxERCLink::ERCAdd, -1);
    // No removeController is called here: the link's own destruction has to take it out of the
    // lists at both ends.
    delete direct.data();
    QCOMPARE(f->b->getNumControllers(), 0);
    QCOMPARE(f->a->getNumSlaveControllers(), 0);
}

QTEST_MAIN(TestErcLinks)
#include "tst_erclinks.moc"
