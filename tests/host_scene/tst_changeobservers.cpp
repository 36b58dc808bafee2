// Change observers of nodes, properties and ERC links: told right after each change signal, and only then.

#include "scenefixture.h"

#include "oxchangeobserver.h"

#include <functional>

namespace {

// The position of a name is the numeric value of the Change it stands for, because objectChanged
// uses the value as an index. A new Change needs its name at the same place, or the "told" entries
// would carry the wrong signal name.
const char* const kWatchedSignals[] = {
    "nameChanged", "labelChanged", "propertyListInTreeChanged",
    "privatePropertyListInTreeChanged", "removed", "parentChanged", "aliasListChanged",
    "linked", "unlinked", "controllerListChanged", "slaveControllerListChanged",
    "scalarChanged", "typeChanged", "stageChanged", "keyInterpolationChanged",
    "keysListChanged", "keyChanged", "saveWithOutputChanged"};

// The signals (by name) and the observer's calls (by the signal they stand for) of the
// objects it records, in the order they came.
class ChangeLog : public QObject, public OxChangeObserver
{
    Q_OBJECT
public:
    // Walks the meta-object, inherited methods included, so one function serves nodes, properties
    // and links alike. A watched name that the object's class does not have is simply never
    // connected.
    void record(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            for (const char* name : kWatchedSignals) {
                // The slot takes no arguments, so a signal of whatever signature can be connected
                // to it.
                if (method.name() == name)
                    connect(object, method, this, metaObject()->method(metaObject()->indexOfSlot("signalled()")));
            }
        }
    }

    void objectChanged(QObject* object, Change change) override
    {
        // The object name is read at the time of the call, so an object needs its name before the
        // change; init names the shared ones and a row names what it creates itself.
        entries << QStringLiteral("told %1 %2").arg(object->objectName(), QLatin1String(kWatchedSignals[change]));
        if (onChange)
            onChange(object, change);
    }

    QStringList entries;
    std::function<void(QObject*, Change)> onChange;

public slots:
    void signalled()
    {
        // The sender and its signal index are known only while a slot runs for a signal. The
        // direct connection within one thread also keeps the entries in the order of emission.
        const QMetaMethod signal = sender()->metaObject()->method(senderSignalIndex());
        entries << QStringLiteral("emit %1 %2").arg(sender()->objectName(), QString::fromLatin1(signal.name()));
    }
};

class Observer : public OxChangeObserver
{
public:
    void objectChanged(QObject*, Change) override
    {
        // Counted before the callback runs, so the call is on record even when the callback
        // deletes the object that is telling.
        ++calls;
        if (onChange)
            onChange();
    }
    int calls = 0;
    std::function<void()> onChange;
};

// What a table row changes; link goes null when the row deletes it.
struct Rig
{
    SceneFixture* f;
    // A reference to the test's own member: when a row sets it to null, the test function sees
    // that and leaves the deleted link alone.
    OxERCLink*& link;
    ChangeLog& log;
};
using SceneChange = std::function<void(Rig&)>;

}  // namespace

// Lets QTest carry the function in a data column. It stands outside the unnamed namespace because
// the macro specializes a template of the global namespace.
Q_DECLARE_METATYPE(SceneChange)

class TestChangeObservers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toldAfterEachSignal_data();
    void toldAfterEachSignal();
    void blockedSignalsTellNobody();
    void observersAddedOnceAndRemoved();
    void observerChangesTheListWhileTold();
    void observerDeletesTheObject();

private:
    SceneFixture* f = nullptr;
    OxERCLink* link = nullptr;
    OxFloatProperty* driver = nullptr;
};

void TestChangeObservers::init()
{
    f = new SceneFixture;
    driver = addFloat(f->plain, "driver", 0.0);
    link = OxERCLink::createErcLinkOfType(driver, f->scale, OxERCLink::ERCDeltaAdd, -1);
    QVERIFY(link);
    // One key at 1.0 exists before each test, so that a row can replace it (same key), add beside
    // it (5.0) or clear a list that is not empty.
    link->addKeyValue(1.0, 2.0);
    const QList<QObject*> named{f->plain, f->prop, f->hip, f->a, f->b, f->scale, driver, link};
    const QStringList names{"plain", "prop", "hip", "a", "b", "scale", "driver", "link"};
    for (int i = 0; i < named.size(); ++i)
        named.at(i)->setObjectName(names.at(i));
}

void TestChangeObservers::cleanup()
{
    // link and driver keep their old values here; init assigns both again before the next test or
    // data row reads them.
    delete f;
    f = nullptr;
}

void TestChangeObservers::toldAfterEachSignal_data()
{
    QTest::addColumn<SceneChange>("change");
    QTest::addColumn<QStringList>("expected");
    // Adding and removing a property are both reported by the same signal of the node, so two rows
    // share this pair.
    const QStringList plainList{"emit plain propertyListInTreeChanged", "told plain propertyListInTreeChanged"};
    QTest::newRow("node name") << SceneChange([](Rig& r) { r.f->plain->setName(QStringLiteral("Plainer")); })
                               << QStringList{"emit plain nameChanged", "told plain nameChanged"};
    QTest::newRow("node label") << SceneChange([](Rig& r) { r.f->plain->setLabel(QStringLiteral("Plainer")); })
                                << QStringList{"emit plain labelChanged", "told plain labelChanged"};
    QTest::newRow("property added") << SceneChange([](Rig& r) { addFloat(r.f->plain, "c", 0.0); }) << plainList;
    QTest::newRow("private property added")
        << SceneChange([](Rig& r) { r.f->plain->addPrivateProperty(new OxFloatProperty(QStringLiteral("c"))); })
        << QStringList{"emit plain privatePropertyListInTreeChanged", "told plain privatePropertyListInTreeChanged"};
    QTest::newRow("property removed") << SceneChange([](Rig& r) {
        // Taking the property out of the node leaves its deletion to the row. The pointer is then
        // set to null so that the observer clean-up in the test function skips it.
        r.f->plain->removeProperty(r.f->b);
        delete r.f->b;
        r.f->b = nullptr;
    }) << plainList;
    QTest::newRow("reparented") << SceneChange([](Rig& r) { r.f->prop->setNodeParent(r.f->plain); })
                                << QStringList{"emit prop parentChanged", "told prop parentChanged"};
    QTest::newRow("parent deleted") << SceneChange([](Rig& r) {
        auto* holder = new OxNode(QStringLiteral("holder"));
        r.f->scene->addNode(holder);
        r.f->prop->setNodeParent(holder);
        // Moving the prop under the holder has already logged a parentChanged. Clearing the log
        // leaves only what the deletion of the holder causes, which the prop survives.
        r.log.entries.clear();
        delete holder;
    }) << QStringList{"emit prop parentChanged", "told prop parentChanged"};
    QTest::newRow("removed from the scene") << SceneChange([](Rig& r) {
        auto* gone = new OxNode(QStringLiteral("gone"));
        gone->setObjectName(QStringLiteral("gone"));
        r.f->scene->addNode(gone);
        // Recorded only after it was added, so that signals from joining the scene stay out of the
        // log and just the removal is seen.
        r.log.record(gone);
        gone->addChangeObserver(&r.log);
        r.f->scene->removeNode(gone);
    }) << QStringList{"emit gone removed", "told gone removed"};
    QTest::newRow("property name") << SceneChange([](Rig& r) { r.f->a->setName(QStringLiteral("aa")); })
                                   << QStringList{"emit a nameChanged", "told a nameChanged"};
    QTest::newRow("property label") << SceneChange([](Rig& r) { r.f->a->setLabel(QStringLiteral("A")); })
                                    << QStringList{"emit a labelChanged", "told a labelChanged"};
    // The alias goes to hip, which is not recorded: whatever hip itself reports is left out, and
    // only the news of the alias's target is compared.
    QTest::newRow("alias added") << SceneChange([](Rig& r) {
        QCOMPARE(r.f->hip->addProperty(r.f->a->createAlias()), int(OxElement::PropertyAdded));
    }) << QStringList{"emit a aliasListChanged", "told a aliasListChanged"};
    // Both ends report the new link. The observer of a is told before b emits, so the pairs do not
    // interleave.
    QTest::newRow("linked") << SceneChange([](Rig& r) { r.f->a->linkProperty(r.f->b); })
                            << QStringList{"emit a linked", "told a linked", "emit b linked", "told b linked"};
    // Removing the controller deletes the link, hence the null. The driving end reports first,
    // then the driven one.
    QTest::newRow("link removed") << SceneChange([](Rig& r) {
        r.f->scale->removeController(r.link);
        r.link = nullptr;
    }) << QStringList{"emit driver slaveControllerListChanged", "told driver slaveControllerListChanged",
                      "emit scale controllerListChanged", "told scale controllerListChanged"};
    // Delta Add works in stage 0 and Multiply in stage 1, so one call yields two signals, each
    // with its own observer call directly after it.
    QTest::newRow("type with its stage")
        << SceneChange([](Rig& r) { r.link->setType(OxERCLink::ERCMultiply); })
        << QStringList{"emit link typeChanged", "told link typeChanged", "emit link stageChanged", "told link stageChanged"};
    QTest::newRow("scalar") << SceneChange([](Rig& r) { r.link->setScalar(3.0); })
                            << QStringList{"emit link scalarChanged", "told link scalarChanged"};
    QTest::newRow("interpolation") << SceneChange([](Rig& r) { r.link->setKeyInterpolation(OxERCLink::TCB); })
                                   << QStringList{"emit link keyInterpolationChanged", "told link keyInterpolationChanged"};
    QTest::newRow("key added") << SceneChange([](Rig& r) { r.link->addKeyValue(5.0, 1.0); })
                               << QStringList{"emit link keysListChanged", "told link keysListChanged"};
    // The key 1.0 is already there with the value 2.0, so this replaces it and reports a changed
    // key instead of a changed list.
    QTest::newRow("key changed") << SceneChange([](Rig& r) { r.link->addKeyValue(1.0, 3.0); })
                                 << QStringList{"emit link keyChanged", "told link keyChanged"};
    QTest::newRow("keys cleared") << SceneChange([](Rig& r) { r.link->clearKeys(); })
                                  << QStringList{"emit link keysListChanged", "told link keysListChanged"};
    QTest::newRow("save with output") << SceneChange([](Rig& r) { r.link->setSaveWithOutput(true); })
                                      << QStringList{"emit link saveWithOutputChanged", "told link saveWithOutputChanged"};
}

void TestChangeObservers::toldAfterEachSignal()
{
    QFETCH(SceneChange, change);
    QFETCH(QStringList, expected);
    ChangeLog log;
    // The same objects are recorded for signals and observed below; one present in only one of the
    // two groups would yield half pairs.
    const QList<QObject*> recorded{f->plain, f->prop, f->a, f->b, f->scale, driver, link};
    for (QObject* object : recorded)
        log.record(object);
    for (OxNode* node : {f->plain, f->prop})
        node->addChangeObserver(&log);
    for (OxProperty* prop : std::initializer_list<OxProperty*>{f->a, f->b, f->scale, driver})
        prop->addChangeObserver(&log);
    link->addChangeObserver(&log);

    Rig rig{f, link, log};
    change(rig);
    // The whole list is compared, so a missing call, an extra one or a call ahead of its signal
    // each fail the row.
    QCOMPARE(log.entries, expected);
    for (OxNode* node : {f->plain, f->prop})
        if (node)
            node->removeChangeObserver(&log);
    // The list is built anew after the change, so a property that the row deleted appears as null.
    // The log is a local that these objects outlive, so it has to be taken off them before it
    // goes.
    for (OxProperty* prop : std::initializer_list<OxProperty*>{f->a, f->b, f->scale, driver})
        if (prop)
            prop->removeChangeObserver(&log);
    if (link)
        link->removeChangeObserver(&log);
}

void TestChangeObservers::blockedSignalsTellNobody()
{
    Observer observer;
    f->a->addChangeObserver(&observer);
    link->addChangeObserver(&observer);
    f->a->blockSignals(true);
    link->blockSignals(true);
    // Both setters make a real change here, so the count of 0 is due to the blocking and not to an
    // unchanged value.
    f->a->setLabel(QStringLiteral("A"));
    link->setScalar(4.0);
    QCOMPARE(observer.calls, 0);
    f->a->blockSignals(false);
    // The text must differ from the "A" set while blocked, or there would be no change to tell.
    // The link stays blocked, so the single call comes from the property.
    f->a->setLabel(QStringLiteral("AA"));
    QCOMPARE(observer.calls, 1);
    f->a->removeChangeObserver(&observer);
    link->removeChangeObserver(&observer);
}

void TestChangeObservers::observersAddedOnceAndRemoved()
{
    Observer first;
    Observer second;
    f->plain->addChangeObserver(&first);
    // Adding the same observer again has no effect: the next change reaches it once, and one
    // removal is enough to silence it.
    f->plain->addChangeObserver(&first);
    f->plain->addChangeObserver(&second);
    f->plain->setLabel(QStringLiteral("One"));
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 1);
    f->plain->removeChangeObserver(&first);
    f->plain->setLabel(QStringLiteral("Two"));
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 2);
    f->plain->removeChangeObserver(&second);
    // Removing an observer that is no longer in the list is allowed and does nothing.
    f->plain->removeChangeObserver(&second);
    f->plain->setLabel(QStringLiteral("Three"));
    QCOMPARE(second.calls, 2);

    // Told in the order added, the first one's place taken by the next when it goes.
    QStringList told;
    Observer a, b, c;
    a.onChange = [&] { told << QStringLiteral("a"); };
    b.onChange = [&] { told << QStringLiteral("b"); };
    c.onChange = [&] { told << QStringLiteral("c"); };
    for (Observer* observer : {&a, &b, &c})
        f->plain->addChangeObserver(observer);
    // The list goes from a b c to b c, so "Four" tells b and c. Adding a puts it at the end (b c
    // a), and taking out c leaves b a for "Five".
    f->plain->removeChangeObserver(&a);
    f->plain->setLabel(QStringLiteral("Four"));
    f->plain->addChangeObserver(&a);
    f->plain->removeChangeObserver(&c);
    f->plain->setLabel(QStringLiteral("Five"));
    QCOMPARE(told.join(QLatin1Char(' ')), QStringLiteral("b c b a"));
    for (Observer* observer : {&a, &b})
        f->plain->removeChangeObserver(observer);
    f->plain->setLabel(QStringLiteral("Six"));
    QCOMPARE(told.size(), 4);
}

void TestChangeObservers::observerChangesTheListWhileTold()
{
    // The first drops the second (which is then not told) and adds a third (which hears
    // only later changes).
    Observer first;
    Observer second;
    Observer third;
    // Runs at both changes below. The second time, the removal finds nothing and the repeated add
    // is ignored, so third is told once for the second change.
    first.onChange = [&] {
        link->removeChangeObserver(&second);
        link->addChangeObserver(&third);
    };
    link->addChangeObserver(&first);
    link->addChangeObserver(&second);
    link->setScalar(2.0);
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 0);
    QCOMPARE(third.calls, 0);
    link->setScalar(3.0);
    QCOMPARE(first.calls, 2);
    QCOMPARE(third.calls, 1);
    for (Observer* observer : {&first, &third})
        link->removeChangeObserver(observer);
}

void TestChangeObservers::observerDeletesTheObject()
{
    Observer first;
    Observer second;
    QPointer<OxERCLink> guarded(link);
    // The link is deleted in the middle of its own notification. The loop that tells the observers
    // must notice this and stop, without touching the link or going on to second.
    first.onChange = [this] { f->scale->removeController(link); };
    link->addChangeObserver(&first);
    link->addChangeObserver(&second);
    link->setSaveWithOutput(true);
    // The guarded pointer turns null when the link is destroyed, so it can be checked where the
    // plain one could not. Nothing is unregistered afterwards, as the link that held both
    // observers is gone.
    QVERIFY(!guarded);
    QCOMPARE(first.calls, 1);
    QCOMPARE(second.calls, 0);
}

// The test runs without a GUI application. The moc include below is needed because the Q_OBJECT
// classes are defined in this source file.
QTEST_GUILESS_MAIN(TestChangeObservers)
#include "tst_changeobservers.moc"
