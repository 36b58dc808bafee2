// OxPropertyHelper: the questions about properties that need the scene around them.

#include "scenefixture.h"

#include <cmath>
#include <limits>

// Calls the static OxPropertyHelper functions on properties held by nodes, bindings, or nothing at
// all, and compares the answers with a small scene built anew for each test row. Data rows name
// their property as a string, because the objects do not exist yet when the _data functions run;
// byName turns the name into a pointer once init has built the scene. Names it does not know come
// back null, which serves the null rows and leaves special cases such as "rig" and "alias" for the
// test body to build.
class TestPropertyHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup()
    {
        // Only the fixture is deleted here. The other pointers go stale until init assigns them
        // again, so nothing may use them between two rows.
        delete f;
        f = nullptr;
    }

    void nodeAndDisplayNode_data();
    void nodeAndDisplayNode();
    void propertyLists();
    void atDefaultValue_data();
    void atDefaultValue();
    void morphsAndErcControllers();
    void limits_data();
    void limits();
    void removal_data();
    void removal();
    void propertyPath();

private:
    OxProperty* byName(const QString& name);

    SceneFixture* f = nullptr;
    // This and the pointers below are set in init for each row; the test never deletes them
    // itself.
    OxBoneBinding* binding = nullptr;
    OxBulgeBinding* bulge = nullptr;
    OxFloatProperty* bindingProp = nullptr;
    OxFloatProperty* bindingPriv = nullptr;
    OxFloatProperty* bulgeProp = nullptr;
    OxStringProperty* text = nullptr;
    OxIntProperty* count = nullptr;
};

// Qt Test runs this before each test function and again before each data row, so a row may delete
// properties or change limits without affecting the next one.
void TestPropertyHelper::init()
{
    f = new SceneFixture;
    binding = new OxBoneBinding(f->hip, f->figure);
    bindingProp = addFloat(binding, "Scale", 1.0);
    bindingPriv = new OxFloatProperty(QStringLiteral("Weight"), 0.5);
    binding->addPrivateProperty(bindingPriv);
    // The bulge hangs below the bone binding, not directly on the figure, so the figure's lists
    // reach it only by descending two levels.
    bulge = new OxBulgeBinding(binding);
    bulgeProp = addFloat(bulge, "BulgeLeft", 0.0);
    text = new OxStringProperty(QStringLiteral("note"), QStringLiteral("hi"));
    // The order of adding matters: propertyLists expects the note and then the count, after the
    // fixture's own a and b.
    f->plain->addProperty(text);
    count = new OxIntProperty(QStringLiteral("count"), 3, 0, 10);
    f->plain->addProperty(count);
}

OxProperty* TestPropertyHelper::byName(const QString& name)
{
    // Built on each call, since the pointers differ from row to row; a table kept between rows
    // would point into a deleted scene.
    const QHash<QString, OxProperty*> all{
        {"a", f->a}, {"b", f->b}, {"bend", f->bend}, {"privScale", f->privScale}, {"hipX", f->hipX},
        {"bindingProp", bindingProp}, {"bindingPriv", bindingPriv}, {"bulgeProp", bulgeProp},
        {"text", text}, {"count", count}};
    // An unknown name, the empty one included, gives a null pointer, as QHash::value returns a
    // default-constructed value.
    return all.value(name);
}

void TestPropertyHelper::nodeAndDisplayNode_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("displayOverride");  // node name, or ""
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("displayNode");

    QTest::newRow("public") << "a" << "" << "Plain" << "Plain";
    QTest::newRow("private") << "privScale" << "" << "Figure" << "Figure";
    // A binding is not a node, so the answer is the figure that holds it, not the hip bone it was
    // also made with.
    QTest::newRow("on a bone binding") << "bindingProp" << "" << "Figure" << "Figure";
    QTest::newRow("private on a bone binding") << "bindingPriv" << "" << "Figure" << "Figure";
    QTest::newRow("on a bulge binding") << "bulgeProp" << "" << "Figure" << "Figure";
    QTest::newRow("shown with another node") << "hipX" << "Figure" << "hip" << "Figure";
    // The override is dropped when its node dies, so the display node falls back to the property's
    // own node, hip.
    QTest::newRow("shown with a node since deleted") << "hipX" << "doomed" << "hip" << "hip";
    QTest::newRow("unowned") << "unowned" << "" << "" << "";
    QTest::newRow("null") << "" << "" << "" << "";
}

void TestPropertyHelper::nodeAndDisplayNode()
{
    QFETCH(QString, property);
    QFETCH(QString, displayOverride);
    QFETCH(QString, node);
    QFETCH(QString, displayNode);

    OxFloatProperty unowned(QStringLiteral("u"));
    // The unowned property lives on the stack and belongs to no element, so both node questions
    // must answer null for it.
    OxProperty* prop = property == QLatin1String("unowned") ? &unowned : byName(property);
    if (displayOverride == QLatin1String("doomed")) {
        auto* doomed = new OxNode(QStringLiteral("doomed"));
        prop->setDisplayNodeOverride(doomed);
        delete doomed;
    } else if (!displayOverride.isEmpty()) {
        prop->setDisplayNodeOverride(f->scene->findNode(displayOverride));
    }
    // Null becomes an empty name, so rows can write "" where no node is expected.
    auto nameOf = [](const OxNode* n) { return n ? n->getName() : QString(); };
    QCOMPARE(nameOf(OxPropertyHelper::getNode(prop)), node);
    QCOMPARE(nameOf(OxPropertyHelper::getDisplayNode(prop)), displayNode);
    QCOMPARE(OxPropertyHelper::getInternalName(prop), prop ? prop->getName() : QString());
}

void TestPropertyHelper::propertyLists()
{
    f->b->setHidden(true);
    QList<OxProperty*> list;
    // The last argument decides whether hidden properties count: with true, the hidden b is listed
    // in its usual place; with false, it is skipped.
    OxPropertyHelper::getPropertiesOnNode(f->plain, list, true);
    QCOMPARE(list, (QList<OxProperty*>{f->a, f->b, text, count}));
    list.clear();
    OxPropertyHelper::getPropertiesOnNode(f->plain, list, false);
    QCOMPARE(list, (QList<OxProperty*>{f->a, text, count}));

    // A figure's private list takes in its bindings, bulges included; a plain node's does not.
    list = {f->a};
    OxPropertyHelper::getPrivatePropertiesOnNode(f->figure, list);
    // The list is added to, not replaced: the a put in beforehand, then privScale, bindingProp,
    // bindingPriv and bulgeProp make five. The order of the last three is left open.
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.first(), f->a);
    QCOMPARE(list.at(1), f->privScale);
    QVERIFY(list.contains(bindingProp));
    QVERIFY(list.contains(bindingPriv));
    QVERIFY(list.contains(bulgeProp));
    list.clear();
    auto* secret = new OxFloatProperty(QStringLiteral("secret"));
    QCOMPARE(f->plain->addPrivateProperty(secret), 0);
    OxPropertyHelper::getPrivatePropertiesOnNode(f->plain, list);
    QCOMPARE(list, QList<OxProperty*>{secret});
    list.clear();
    OxPropertyHelper::getPropertiesOnNode(nullptr, list, true);
    OxPropertyHelper::getPrivatePropertiesOnNode(nullptr, list);
    QVERIFY(list.isEmpty());

    // Inner elements: the bindings depth first, a bulge below its bone binding; none for a
    // node without bindings.
    QList<OxElement*> inner;
    OxPropertyHelper::getInnerElements(f->figure, inner);
    QCOMPARE(inner, (QList<OxElement*>{binding, bulge}));
    inner.clear();
    // The binding names hip as its bone but belongs to the figure, so hip has no inner elements.
    OxPropertyHelper::getInnerElements(f->hip, inner);
    OxPropertyHelper::getInnerElements(nullptr, inner);
    QVERIFY(inner.isEmpty());
}

void TestPropertyHelper::atDefaultValue_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("raw");  // written before asking; NaN writes nothing
    QTest::addColumn<bool>("atDefault");

    // NaN can stand for "write nothing" because no row needs it as a real value.
    const double none = std::nan("");
    QTest::newRow("untouched") << "a" << none << true;
    QTest::newRow("moved") << "a" << 0.5 << false;
    QTest::newRow("moved back") << "a" << 0.0 << true;
    // The default is 1.0; a difference of 1e-12 must still count as being at the default.
    QTest::newRow("off by rounding only") << "bindingProp" << 1.0 + 1e-12 << true;
    QTest::newRow("int, moved") << "count" << 4.0 << false;
    QTest::newRow("int, untouched") << "count" << none << true;
    // A property without a numeric value is reported as not at its default, even when nobody has
    // touched it.
    QTest::newRow("not numeric") << "text" << none << false;
    QTest::newRow("null") << "" << none << false;
}

void TestPropertyHelper::atDefaultValue()
{
    QFETCH(QString, property);
    QFETCH(double, raw);
    QFETCH(bool, atDefault);

    OxProperty* prop = byName(property);
    // NaN never equals itself, so isnan is needed here. The test also keeps the text and null rows
    // away from the cast, which would give a null pointer to call through.
    if (!std::isnan(raw))
        qobject_cast<OxNumericProperty*>(prop)->setDoubleRawValue(raw);
    QCOMPARE(OxPropertyHelper::isAtDefaultValue(prop), atDefault);
}

void TestPropertyHelper::morphsAndErcControllers()
{
    f->a->setMorph(true);
    // The answer is the property itself as a numeric pointer, or null, not a bool.
    QCOMPARE(OxPropertyHelper::isMorphProperty(f->a), f->a);
    QCOMPARE(OxPropertyHelper::isMorphProperty(f->b), nullptr);
    QCOMPARE(OxPropertyHelper::isMorphProperty(text), nullptr);
    QCOMPARE(OxPropertyHelper::isMorphProperty(nullptr), nullptr);

    OxERCLink* link = OxERCLink::createErcLinkOfType(f->bend, f->a, OxERCLink::ERCAdd, -1);
    QVERIFY(link);
    // The controlled property comes first and the controller second, the reverse of
    // createErcLinkOfType above. Swapping them finds nothing, as the next check shows.
    QCOMPARE(OxPropertyHelper::getErcController(f->a, f->bend), link);
    QCOMPARE(OxPropertyHelper::getErcController(f->bend, f->a), nullptr);
    QCOMPARE(OxPropertyHelper::getErcController(f->a, f->b), nullptr);
    QCOMPARE(OxPropertyHelper::getErcController(nullptr, f->bend), nullptr);
    QCOMPARE(OxPropertyHelper::getErcController(f->a, nullptr), nullptr);
}

void TestPropertyHelper::limits_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("newMin");
    QTest::addColumn<float>("newMax");

    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("float") << "a" << -2.5f << 4.0f << true << -2.5f << 4.0f;
    // Limits given the wrong way round are swapped, not refused: 4 and -2.5 become -2.5 and 4.
    QTest::newRow("reversed") << "a" << 4.0f << -2.5f << true << -2.5f << 4.0f;
    // Int limits go to the nearest whole number: -1.4 becomes -1 and 7.6 becomes 8, where cutting
    // off the fraction would give 7.
    QTest::newRow("int rounds") << "count" << -1.4f << 7.6f << true << -1.0f << 8.0f;
    // An infinite bound refuses the whole call, so the finite 1 is not taken either and the old
    // limits of -1000 and 1000 stay.
    QTest::newRow("not finite") << "a" << -inf << 1.0f << false << -1000.0f << 1000.0f;
    // 123 and 456 are the values the test puts in its variables before reading; finding them again
    // proves that nothing was written.
    QTest::newRow("not numeric") << "text" << 0.0f << 1.0f << false << 123.0f << 456.0f;
    QTest::newRow("null") << "" << 0.0f << 1.0f << false << 123.0f << 456.0f;
}

void TestPropertyHelper::limits()
{
    QFETCH(QString, property);
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(bool, accepted);
    QFETCH(float, newMin);
    QFETCH(float, newMax);

    OxProperty* prop = byName(property);
    QCOMPARE(OxPropertyHelper::setMinMax(prop, min, max), accepted);
    // Readers leave their argument alone when they have no answer.
    float readMin = 123.0f, readMax = 456.0f;
    const bool numeric = qobject_cast<OxNumericProperty*>(prop);
    QCOMPARE(OxPropertyHelper::getMin(prop, readMin), numeric);
    QCOMPARE(OxPropertyHelper::getMax(prop, readMax), numeric);
    QCOMPARE(readMin, newMin);
    QCOMPARE(readMax, newMax);
}

void TestPropertyHelper::removal_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<QString>("treeSignal");  // on the owner, when removed

    QTest::newRow("public") << "a" << true << "propertyListInTreeChanged";
    QTest::newRow("private") << "privScale" << true << "privatePropertyListInTreeChanged";
    QTest::newRow("on a binding") << "bindingProp" << true << "propertyListInTreeChanged";
    QTest::newRow("not numeric") << "text" << true << "propertyListInTreeChanged";
    QTest::newRow("rig") << "rig" << false << "";
    QTest::newRow("alias") << "alias" << true << "propertyListInTreeChanged";
    QTest::newRow("unowned") << "unowned" << false << "";
    QTest::newRow("null") << "" << false << "";
}

void TestPropertyHelper::removal()
{
    QFETCH(QString, property);
    QFETCH(bool, removable);
    QFETCH(QString, treeSignal);

    // On the heap and held by the test, because the helper must refuse this one and leave it
    // alive; the scoped pointer then frees it.
    QScopedPointer<OxFloatProperty> unowned(new OxFloatProperty(QStringLiteral("u")));
    OxProperty* prop = byName(property);
    if (property == QLatin1String("rig")) {
        prop = f->hipX;
        f->hipX->setRigProperty(true);
    } else if (property == QLatin1String("alias")) {
        // The alias goes on another node than its original, so the signal is expected from that
        // node, while the original reports its alias list separately.
        prop = f->a->createAlias();
        QCOMPARE(f->prop->addProperty(prop), 0);
    } else if (property == QLatin1String("unowned")) {
        prop = unowned.data();
    }
    // Links at both ends go with a removed property.
    auto* numeric = qobject_cast<OxNumericProperty*>(prop);
    QPointer<OxERCLink> drives, driven;
    // Text properties cannot take part in links, and the alias row is left without any, so for
    // those two the link checks at the end pass without links having been made.
    if (numeric && !numeric->isAlias()) {
        drives = OxERCLink::createErcLinkOfType(numeric, f->scale, OxERCLink::ERCAdd, -1);
        driven = OxERCLink::createErcLinkOfType(f->thighX, numeric, OxERCLink::ERCAdd, -1);
    }

    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching a dead pointer.
    QPointer<OxProperty> guard = prop;
    // Read before the removal, as the property can no longer be asked afterwards. The log starts
    // after the setup above, so signals from adding and linking are not counted.
    OxElement* owner = prop ? prop->getOwner() : nullptr;
    QScopedPointer<SignalLog> ownerLog(owner ? new SignalLog(owner) : nullptr);
    QSignalSpy aliases(f->a, &OxProperty::aliasListChanged);

    // This must be asked before the removal, which destroys the property; the two calls have to
    // agree.
    QCOMPARE(OxPropertyHelper::helperCanRemove(prop), removable);
    QCOMPARE(OxPropertyHelper::helperRemoveProperty(prop), removable);
    if (property == QLatin1String("unowned"))
        QVERIFY(guard);  // not ours to delete
    // A refusal must leave no trace: no signal from the owner and the same owner as before. The
    // early return keeps the checks for a removed property from running.
    if (!removable) {
        if (ownerLog)
            QCOMPARE(ownerLog->fired(), QStringList());
        if (prop)
            QCOMPARE(prop->getOwner(), owner);
        return;
    }
    QVERIFY(guard.isNull());
    QCOMPARE(ownerLog->count(treeSignal), 1);
    if (drives || driven)
        QFAIL("links survived their property");
    // The partners at the far ends must have forgotten the links too, not just the links be gone.
    QCOMPARE(f->scale->getNumControllers(), 0);
    QCOMPARE(f->thighX->getNumSlaveControllers(), 0);
    // Removing the alias tells its original exactly once; in the other removable rows a must not
    // report a change to its aliases.
    QCOMPARE(aliases.count(), property == QLatin1String("alias") ? 1 : 0);
}

void TestPropertyHelper::propertyPath()
{
    QSignalSpy tree(f->plain, &OxElement::propertyListInTreeChanged);
    OxPropertyHelper::setPropertyPath(f->a, QStringLiteral("/Morphs/Face"));
    QCOMPARE(f->a->getPath(), QStringLiteral("/Morphs/Face"));
    QCOMPARE(tree.count(), 1);
    OxPropertyHelper::setPropertyPath(f->a, QStringLiteral("/Morphs/Face"));
    // Setting the path it already has sends no second signal, so the count stays at 1.
    QCOMPARE(tree.count(), 1);
    // Nothing is compared here; the call only has to survive a null property.
    OxPropertyHelper::setPropertyPath(nullptr, QStringLiteral("/x"));
}

// Supplies main and runs the private slots as tests, apart from init, cleanup and the _data
// functions. The moc file is included below because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestPropertyHelper)
#include "tst_propertyhelper.moc"
