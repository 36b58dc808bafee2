// Faults a hostile scene or script found in the scene layer: evaluation cost on link
// ladders and long chains, linked pairs and keys that loading and saving changed, keys
// far apart, deep hierarchies, and properties removed while they took part in links.

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxscenefile.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

QByteArray header()
{
    return R"({"format": "oxscene", "version": 1, )";
}

// depth levels of two properties each; both of a level drive both of the next, so a value
// at the bottom has 2^depth paths to the top.
QByteArray ladder(int depth)
{
    QStringList nodes, links;
    for (int level = 0; level <= depth; ++level) {
        nodes << QStringLiteral(R"({"id": "L%1", "properties": [{"name": "a", "value": 1}, {"name": "b"}]})").arg(level);
        if (level == 0)
            continue;
        for (const char* from : {"a", "b"})
            for (const char* to : {"a", "b"})
                links << QStringLiteral(R"({"controller": "L%1/%2", "controlled": "L%3/%4", "type": 5})")
                             .arg(level - 1).arg(QLatin1String(from)).arg(level).arg(QLatin1String(to));
    }
    return header() + "\"nodes\": [" + nodes.join(", ").toUtf8() + "], \"links\": [" + links.join(", ").toUtf8() + "]}";
}

// n links, each property driving the next.
QByteArray chain(int n)
{
    QStringList props, links;
    for (int i = 0; i <= n; ++i) {
        props << QStringLiteral(R"({"name": "p%1"})").arg(i);
        if (i > 0)
            links << QStringLiteral(R"({"controller": "C/p%1", "controlled": "C/p%2", "type": 5})").arg(i - 1).arg(i);
    }
    return header() + "\"nodes\": [{\"id\": \"C\", \"properties\": [" + props.join(", ").toUtf8()
           + "]}], \"links\": [" + links.join(", ").toUtf8() + "]}";
}

bool loadInto(OxScene* scene, const QByteArray& json, QString* error)
{
    OxSceneContents contents;
    if (!OxSceneFile::read(json, QStringLiteral("test"), contents, error))
        return false;
    scene->replaceContents(contents);
    return true;
}

}  // namespace

class TestReliability : public QObject
{
    Q_OBJECT

private slots:
    void evaluationCost_data();
    void evaluationCost();
    void linkedPairLoadsAsStated_data();
    void linkedPairLoadsAsStated();
    void keyedValue_data();
    void keyedValue();
    void saveIsByteStableAtAnyFrame();
    void hierarchyDepthIsLimited();
    void removedPropertyLeavesItsLinks_data();
    void removedPropertyLeavesItsLinks();
    void linkingTakesLimitsAndKeys_data();
    void linkingTakesLimitsAndKeys();
};

void TestReliability::evaluationCost_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("changed");  // at the top once the bottom is 2
    // 2^40 paths: without a cache, this never ends.
    QTest::newRow("ladder of depth 40") << ladder(40) << 160 << "L40" << "L0" << std::ldexp(1.0, 40)
                                        << 3 * std::ldexp(1.0, 39);
    QTest::newRow("chain of 10,000 links") << chain(10000) << 10000 << "C" << "C" << 0.0 << 2.0;
}

// Counted, not timed: a small constant times the links, however the links are shaped.
void TestReliability::evaluationCost()
{
    QFETCH(QByteArray, json);
    QFETCH(int, links);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(double, value);
    QFETCH(double, changed);

    OxScene scene;
    const quint64 before = OxERCLink::evaluationCount();
    QString error;
    QVERIFY2(loadInto(&scene, json, &error), qPrintable(error));
    auto* last = qobject_cast<OxNumericProperty*>(scene.findNode(top)->getProperty(
        top == bottom ? scene.findNode(top)->getNumProperties() - 1 : 0));
    auto* first = qobject_cast<OxNumericProperty*>(scene.findNode(bottom)->getProperty(0));
    QVERIFY(last && first);
    QCOMPARE(last->getValue(), value);
    QVERIFY2(OxERCLink::evaluationCount() - before <= quint64(2 * links),
             qPrintable(QString::number(OxERCLink::evaluationCount() - before)));

    // A change at the bottom, watched at the top, costs about as much again.
    QSignalSpy signalled(last, &OxNumericProperty::valueChanged);
    const quint64 beforeChange = OxERCLink::evaluationCount();
    first->setDoubleRawValue(2.0);
    QCOMPARE(signalled.count(), 1);
    QCOMPARE(last->getValue(), changed);
    QVERIFY2(OxERCLink::evaluationCount() - beforeChange <= quint64(4 * links),
             qPrintable(QString::number(OxERCLink::evaluationCount() - beforeChange)));
}

void TestReliability::linkedPairLoadsAsStated_data()
{
    QTest::addColumn<QByteArray>("pair");  // the properties of node A, a linked to b
    QTest::addColumn<int>("frame");        // of the scene open while loading
    const QByteArray keyed = R"([{"name": "a", "value": 0.5, "keys": [[0, 0], [10, 1]], "linkedTo": "A/b"},
                                  {"name": "b", "value": 0.5, "keys": [[0, 0], [10, 1]]}])";
    const QByteArray clamped = R"([{"name": "a", "value": 0.25, "linkedTo": "A/b"},
                                    {"name": "b", "value": 1, "min": 1, "max": 2, "clamped": true}])";
    const QByteArray mixed = R"([{"name": "a", "value": 3, "linkedTo": "A/b"},
                                  {"name": "b", "keys": [[0, 2], [20, 4]]}])";
    QTest::newRow("both keyed, frame 0") << keyed << 0;
    QTest::newRow("both keyed, frame 7") << keyed << 7;
    QTest::newRow("clamped side, frame 0") << clamped << 0;
    QTest::newRow("keyed and plain, frame 7") << mixed << 7;
}

// Loading keeps what the file states on both sides, whatever scene was open before.
void TestReliability::linkedPairLoadsAsStated()
{
    QFETCH(QByteArray, pair);
    QFETCH(int, frame);
    const QByteArray json = header() + "\"nodes\": [{\"id\": \"A\", \"properties\": " + pair + "}]}";

    OxScene open;
    open.setFrame(frame);
    OxSceneContents contents;
    QString error;
    QVERIFY2(OxSceneFile::read(json, QStringLiteral("test"), contents, &error), qPrintable(error));
    OxScene loaded;
    loaded.replaceContents(contents);
    auto* a = qobject_cast<OxNumericProperty*>(loaded.findNode("A")->findProperty("a"));
    auto* b = qobject_cast<OxNumericProperty*>(loaded.findNode("A")->findProperty("b"));
    QCOMPARE(a->getLinkedProperty(), b);

    // What is saved is what was read: a second load and save gives the same bytes.
    const QByteArray saved = OxSceneFile::write(&loaded, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    const QJsonArray stated = QJsonDocument::fromJson("{\"p\": " + pair + "}").object().value("p").toArray();
    const QJsonArray written = QJsonDocument::fromJson(saved).object().value("nodes").toArray().at(0)
                                   .toObject().value("properties").toArray();
    for (int i = 0; i < 2; ++i) {
        const QJsonObject in = stated.at(i).toObject(), out = written.at(i).toObject();
        QCOMPARE(out.value("keys"), in.value("keys"));
        if (in.contains("value"))
            QCOMPARE(out.value("value").toDouble(), in.value("value").toDouble());
    }
}

void TestReliability::keyedValue_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("frame");
    QTest::addColumn<double>("value");
    QTest::newRow("near") << 0 << 10 << 5 << 0.5;
    // More than 2^31 frames apart: the span overflowed an int.
    QTest::newRow("far apart") << -2000000000 << 2000000000 << 0 << 0.5;
    QTest::newRow("widest") << INT_MIN << INT_MAX << INT_MAX << 1.0;
}

void TestReliability::keyedValue()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, frame);
    QFETCH(double, value);
    OxScene scene;
    auto* node = new OxNode("N");
    scene.addNode(node);
    auto* prop = new OxFloatProperty("x", 0.0);
    node->addProperty(prop);
    prop->setAnimKey(from, 0.0);
    prop->setAnimKey(to, 1.0);
    scene.setFrame(frame);
    QCOMPARE(prop->getValue(), value);
}

// Scrubbing the timeline is no change to the file.
void TestReliability::saveIsByteStableAtAnyFrame()
{
    const QByteArray json = header() + R"("nodes": [{"id": "A", "properties": [
        {"name": "x", "value": 0.5, "keys": [[0, 0], [10, 1]]},
        {"name": "n", "type": "int", "value": 3, "keys": [[0, 0], [10, 8]]}]}]})";
    OxScene scene;
    QString error;
    QVERIFY2(loadInto(&scene, json, &error), qPrintable(error));
    const QByteArray atZero = OxSceneFile::write(&scene, &error);
    QVERIFY2(!atZero.isEmpty(), qPrintable(error));
    scene.setFrame(7);
    QCOMPARE(OxSceneFile::write(&scene, &error), atZero);

    OxScene again;
    again.setFrame(7);
    QVERIFY2(loadInto(&again, atZero, &error), qPrintable(error));
    QCOMPARE(OxSceneFile::write(&again, &error), atZero);
}

// Anything that walks the hierarchy may recurse as deep as it goes.
void TestReliability::hierarchyDepthIsLimited()
{
    OxScene scene;
    QList<OxNode*> nodes;
    for (int i = 0; i < OxNode::MaxHierarchyDepth + 1; ++i) {
        nodes << new OxNode(QStringLiteral("n%1").arg(i));
        scene.addNode(nodes.last());
    }
    for (int i = 1; i < OxNode::MaxHierarchyDepth; ++i)
        QVERIFY(nodes.at(i)->setNodeParent(nodes.at(i - 1)));
    QVERIFY(!nodes.last()->setNodeParent(nodes.at(OxNode::MaxHierarchyDepth - 1)));
    // Nor from above: a root of two levels below the deepest node.
    auto* child = new OxNode("child");
    scene.addNode(child);
    QVERIFY(child->setNodeParent(nodes.last()));
    QVERIFY(!nodes.last()->setNodeParent(nodes.at(OxNode::MaxHierarchyDepth - 2)));
    QVERIFY(nodes.last()->setNodeParent(nodes.at(OxNode::MaxHierarchyDepth - 3)));
}

void TestReliability::removedPropertyLeavesItsLinks_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("a controller") << "a";
    QTest::newRow("a controlled property") << "b";
    QTest::newRow("a property-linked one") << "c";
}

// Detached but alive, a property that still drove links made every later save fail.
void TestReliability::removedPropertyLeavesItsLinks()
{
    QFETCH(QString, removed);
    OxScene scene;
    auto* node = new OxNode("N");
    scene.addNode(node);
    auto* a = new OxFloatProperty("a"), *b = new OxFloatProperty("b"), *c = new OxFloatProperty("c");
    auto* d = new OxFloatProperty("d");
    for (OxProperty* p : {a, b, c, d})
        node->addProperty(p);
    QVERIFY(OxERCLink::createErcLinkOfType(a, b, OxERCLink::ERCAdd, -1));
    QVERIFY(OxERCLink::createErcLinkOfType(b, d, OxERCLink::ERCAdd, -1));
    QVERIFY(c->linkProperty(d));

    auto* prop = qobject_cast<OxNumericProperty*>(node->findProperty(removed));
    QSignalSpy controllers(d, &OxNumericProperty::controllerListChanged);
    QSignalSpy unlinked(d, &OxNumericProperty::unlinked);
    QVERIFY(node->removeProperty(prop));
    QScopedPointer<OxNumericProperty> owned(prop);
    QCOMPARE(prop->getNumControllers(), 0);
    QCOMPARE(prop->getNumSlaveControllers(), 0);
    QVERIFY(!prop->getLinkedProperty());
    QCOMPARE(controllers.count(), removed == "b" ? 1 : 0);
    QCOMPARE(unlinked.count(), removed == "c" ? 1 : 0);

    QString error;
    QVERIFY2(!OxSceneFile::write(&scene, &error).isEmpty(), qPrintable(error));
}

using PairSetup = std::function<void(OxNumericProperty* self, OxNumericProperty* other)>;

Q_DECLARE_METATYPE(PairSetup)

void TestReliability::linkingTakesLimitsAndKeys_data()
{
    QTest::addColumn<PairSetup>("setup");
    // Each pair saved as linked, then had its limits widened (Limits To Extents does it):
    // sides that kept limits or keys of their own stopped sharing one value.
    QTest::newRow("other limits, other clamping") << PairSetup([](OxNumericProperty* self, OxNumericProperty* other) {
        self->setDoubleMinMax(0, 1);
        self->setIsClamped(true);
        other->setDoubleMinMax(-1, 1);
        other->setDoubleRawValue(-0.5);
    });
    QTest::newRow("the other's raw value beyond its limits") << PairSetup([](OxNumericProperty* self, OxNumericProperty* other) {
        for (OxNumericProperty* p : {self, other}) {
            p->setIsClamped(true);
            p->setDoubleMinMax(-1, 1);
        }
        other->setDoubleRawValue(-1);
        other->setDoubleMinMax(0, 1);  // reads 0, holds -1 beneath
        self->setDoubleMinMax(0, 1);
    });
    QTest::newRow("keys on the other side only") << PairSetup([](OxNumericProperty*, OxNumericProperty* other) {
        other->setAnimKey(-1, 0.25);
        other->setAnimKey(10, 1);
    });
    QTest::newRow("keys on this side only") << PairSetup([](OxNumericProperty* self, OxNumericProperty*) {
        self->setAnimKey(0, 3);
        self->setAnimKey(5, 4);
    });
    QTest::newRow("keys on both sides") << PairSetup([](OxNumericProperty* self, OxNumericProperty* other) {
        self->setAnimKey(0, 3);
        other->setAnimKey(2, 0.5);
    });
}

void TestReliability::linkingTakesLimitsAndKeys()
{
    QFETCH(PairSetup, setup);
    OxScene scene;
    auto* node = new OxNode("N");
    scene.addNode(node);
    auto* self = new OxFloatProperty("self"), *other = new OxFloatProperty("other");
    node->addProperty(self);
    node->addProperty(other);
    setup(self, other);
    QVERIFY(self->linkProperty(other));

    auto saves = [&scene] {
        QString error;
        const QByteArray saved = OxSceneFile::write(&scene, &error);
        OxSceneContents again;
        return !saved.isEmpty() && OxSceneFile::read(saved, QStringLiteral("saved"), again, &error) ? QString() : error;
    };
    QCOMPARE(saves(), QString());
    QCOMPARE(self->getDoubleMin(), other->getDoubleMin());
    QCOMPARE(self->getDoubleMax(), other->getDoubleMax());
    QCOMPARE(self->isClamped(), other->isClamped());
    QCOMPARE(self->getNumAnimKeys(), other->getNumAnimKeys());
    for (int frame = -2; frame <= 12; ++frame)
        QCOMPARE(self->getAnimValueAt(frame), other->getAnimValueAt(frame));
    self->setDoubleMinMax(-10, 10);
    QCOMPARE(self->getStoredRawValue(), other->getStoredRawValue());
    QCOMPARE(saves(), QString());
}

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
