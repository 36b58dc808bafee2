// The scene, its nodes and their properties: order, membership, selection, loading,
// hierarchy, names, aliases, property links, values and what deletion leaves behind.

#include "scenefixture.h"

#include "oxrefcounteditem.h"
#include "oxscenefile.h"

#include <QImage>
#include <QSet>

#include <cmath>
#include <functional>

using MakeProperty = std::function<OxProperty*()>;
// Registers the factory type with Qt's meta-type system, since addColumn() and QFETCH need the
// type of a column to be known there. It has to stand outside any namespace and before the first
// test that uses the type.
Q_DECLARE_METATYPE(MakeProperty)

namespace {

// Names make a failed comparison readable, where raw addresses would not. A null entry becomes
// "<null>" instead of being dereferenced, so a broken list shows up as a mismatch rather than a
// crash.
QStringList names(const QList<OxNode*>& nodes)
{
    QStringList list;
    for (const OxNode* node : nodes)
        list << (node ? node->getName() : QStringLiteral("<null>"));
    return list;
}

// Walks the scene's own iterator, so the result also checks the order in which the scene hands out
// its nodes.
QStringList sceneOrder(const OxScene* scene)
{
    QList<OxNode*> nodes;
    for (OxNodeIterator it = scene->nodeListIterator(); it.hasNext();)
        nodes << it.next();
    return names(nodes);
}

// The names come in the order of the selection, which may differ from the order of the scene:
// selecting Plain and then Prop gives "Plain", "Prop", though Prop stands before Plain in the
// scene.
QStringList selectedNames(const OxScene* scene)
{
    QList<OxNode*> nodes;
    for (OxNodeIterator it = scene->selectedNodeListIterator(); it.hasNext();)
        nodes << it.next();
    return names(nodes);
}

}  // namespace

// Each test function works on the small scene of a SceneFixture and may damage it freely, since
// init() and cleanup() rebuild it around every function and every data row. Most checks come in
// pairs: the state after a call, and the number of signals the call sent, so a setter that signals
// without a change fails as surely as one that forgets to signal.
class TestSceneObjects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for functions with a _data() partner,
    // before each row. Names, links and selection therefore never carry over from one row to the
    // next.
    void init() { f = new SceneFixture; }
    void cleanup()
    {
        // The old scene has to be gone before the next init(): the first scene alive stays the
        // global one, and oxScene returns to null only when that scene is deleted.
        delete f;
        f = nullptr;
    }

    void sceneOrderAndMembership();
    void removeNode_data();
    void removeNode();
    void deletingANodeInTheScene();
    void deletingAFigureTakesItsBonesAlong();
    void selection_data();
    void selection();
    void loadSwapsBetweenTheTwoSignals();
    void hierarchy();
    void namesAndLabels_data();
    void namesAndLabels();
    void figuresBonesAndIcons();
    void addProperty_data();
    void addProperty();
    void freeNameVariants();
    void namesFollowRenamesAndRemovals();
    void propertyFlagsPathAndGroup();
    void aliasesReadAndWriteTheirTarget_data();
    void aliasesReadAndWriteTheirTarget();
    void aliasListAndDrivenTargets();
    void aliasOutlivesItsTarget();
    void deletedFromCodeLetsGoOfAliases_data();
    void deletedFromCodeLetsGoOfAliases();
    void removedNodeTakesAliasesOfItsPropertiesAlong();
    void settersTakeAnyNumber();
    void propertyLinks();
    void valueChangedOnlyOnRealChange_data();
    void valueChangedOnlyOnRealChange();
    void animationKeysFollowTheFrame();
    void enumerationItems();
    void deletionNullsGuardedPointers();
    void refCountedItemDiesAtZero();

private:
    // Looks only in the fixture's scene, so tests that use a node of their own, such as
    // "outsider", have to resolve that name themselves.
    OxNode* node(const QString& name) const;
    // Valid between init() and cleanup() only.
    SceneFixture* f = nullptr;
};

OxNode* TestSceneObjects::node(const QString& name) const
{
    return f->scene->findNode(name);
}

// Checks which nodes a scene takes, at which index, and that a refused node changes neither the
// list, the signal count nor the node itself.
void TestSceneObjects::sceneOrderAndMembership()
{
    QCOMPARE(oxScene, f->scene);
    // This order is the baseline for the expected lists in the tests below. lThigh and Prop both
    // hang under hip; Plain has no tie to the figure.
    QCOMPARE(sceneOrder(f->scene), (QStringList{"Figure", "hip", "lThigh", "Prop", "Plain"}));
    QCOMPARE(f->scene->findNodeIndex(f->figure), 0);
    QCOMPARE(f->scene->findNodeIndex(f->plain), 4);
    QCOMPARE(f->scene->findNodeIndex(nullptr), -1);

    // Created before the first addNode(), so the count at the end covers the one accepted node and
    // the refused ones together.
    QSignalSpy listChanged(f->scene, &OxScene::nodeListChanged);
    auto* extra = new OxNode(QStringLiteral("Extra"));
    // A node that exists but was never added is answered like a null pointer, with -1.
    QCOMPARE(f->scene->findNodeIndex(extra), -1);
    QVERIFY(!extra->isInScene());
    // Extra lives on the heap because the scene deletes the nodes it has taken.
    QVERIFY(f->scene->addNode(extra));
    // A name no file can hold keeps a node out.
    for (const QString& name : {QStringLiteral("Prop"), QString(), QStringLiteral("Left/Right")}) {
        // A stack object will do here, because a refused node stays with its caller. "Prop" is a
        // name already taken in the scene, the others are an empty name and one holding the
        // separator of property paths.
        OxNode refused(name);
        QVERIFY2(!f->scene->addNode(&refused), qPrintable(name));
        QVERIFY(!refused.isInScene());
    }
    // New nodes go to the end: the fixture fills indexes 0 to 4, so Extra gets 5. Had one of the
    // refused names slipped in, the signal count below would be above 1.
    QCOMPARE(f->scene->findNodeIndex(extra), 5);
    QCOMPARE(extra->getScene(), f->scene);
    QCOMPARE(listChanged.count(), 1);

    // Refused: nothing, a node already here, a node of another scene.
    OxScene other;
    // Goes into the second scene at once, so that its later refusal by the first one is due to
    // that membership and not to its name.
    auto* foreign = new OxNode(QStringLiteral("Foreign"));
    QVERIFY(other.addNode(foreign));
    QVERIFY(!f->scene->addNode(nullptr));
    QVERIFY(!f->scene->addNode(extra));
    QVERIFY(!f->scene->addNode(foreign));
    // Nor a node whose parent, or a bone whose figure, is not in the scene: no file holds it.
    auto* otherFigure = new OxSkeleton(QStringLiteral("OtherFigure"));
    QVERIFY(other.addNode(otherFigure));
    // Child and Bone are declared after the other scene and so are destroyed before it, while the
    // parent and the figure they point to still exist.
    OxNode child(QStringLiteral("Child"));
    QVERIFY(child.setNodeParent(foreign));
    // The bone has no parent node; its figure alone, which sits in the other scene, must be enough
    // to refuse it.
    OxBone bone(QStringLiteral("Bone"), otherFigure);
    QVERIFY(!f->scene->addNode(&child));
    QVERIFY(!f->scene->addNode(&bone));
    QVERIFY(!child.isInScene() && !bone.isInScene());
    // Still the single signal from adding Extra: the refusals in between sent none.
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(f->scene->getNumNodes(), 6);
    // A failed addNode() must not have pulled the node out of the scene it was in.
    QCOMPARE(foreign->getScene(), &other);
    // The first scene stays the global one.
    QCOMPARE(oxScene, f->scene);
}

// The "gone" column names what has to be deleted along with the node asked for, not just that
// node. "*" is a word of this test for clear().
void TestSceneObjects::removeNode_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("gone");

    QTest::newRow("a leaf") << "Plain" << QStringList{"Plain"};
    // lThigh and Prop are children of hip and go with it. The bone "loose" has no parent, so it
    // stays although it belongs to the same figure.
    QTest::newRow("a bone with what hangs below") << "hip" << QStringList{"hip", "lThigh", "Prop"};
    // "loose" is reached only through the figure's bones, not through its children, so this row
    // fails if removal follows the hierarchy alone.
    QTest::newRow("a figure with its bones") << "Figure" << QStringList{"Figure", "hip", "lThigh", "Prop", "loose"};
    QTest::newRow("not in the scene") << "outsider" << QStringList();
    QTest::newRow("every node, by clear()") << "*" << QStringList{"Figure", "hip", "lThigh", "Prop", "Plain", "loose"};
}

// Removes one node, or all of them, and compares what is left with the "gone" column in three
// ways: the scene's order, guarded pointers, and one removed() signal per node that went.
void TestSceneObjects::removeNode()
{
    QFETCH(QString, removed);
    QFETCH(QStringList, gone);

    // A bone of the figure hanging nowhere in its hierarchy.
    auto* loose = new OxBone(QStringLiteral("loose"), f->figure);
    // Added before the spies and the "before" list are made, so that it counts as part of the
    // starting scene.
    QVERIFY(f->scene->addNode(loose));
    // Lives on the stack: removeNode() must leave a node of no scene alone, as deleting this one
    // would free memory that was never allocated on the heap.
    OxNode outsider(QStringLiteral("outsider"));

    // A QPointer turns null when its object dies, which tells deletion apart from mere removal
    // from the list.
    QHash<QString, QPointer<OxNode>> guards;
    // QSignalSpy cannot be copied, so the hash holds shared pointers. A spy keeps its records
    // after the sender has died, which is what allows the counts to be read at the end.
    QHash<QString, QSharedPointer<QSignalSpy>> removedSpies;
    // The casts give the braced list a single element type; without them the mix of figure, bone
    // and node pointers would not compile.
    for (OxNode* n : {static_cast<OxNode*>(f->figure), static_cast<OxNode*>(f->hip),
                      static_cast<OxNode*>(f->thigh), f->prop, f->plain, static_cast<OxNode*>(loose)}) {
        guards.insert(n->getName(), n);
        removedSpies.insert(n->getName(), QSharedPointer<QSignalSpy>::create(n, &OxNode::removed));
    }
    QSignalSpy listChanged(f->scene, &OxScene::nodeListChanged);
    const QStringList before = sceneOrder(f->scene);

    if (removed == QLatin1String("*"))
        f->scene->clear();
    else
        f->scene->removeNode(removed == QLatin1String("outsider") ? &outsider : node(removed));

    // One nodeListChanged for the whole call, however many nodes go with it: the figure row drops
    // five nodes and still expects 1. Removing nothing must stay silent.
    QCOMPARE(listChanged.count(), gone.isEmpty() ? 0 : 1);
    QStringList expectedOrder = before;
    // Striking the names from the old list also demands that the survivors keep their relative
    // order.
    for (const QString& name : gone)
        expectedOrder.removeAll(name);
    QCOMPARE(sceneOrder(f->scene), expectedOrder);
    for (auto it = guards.cbegin(); it != guards.cend(); ++it) {
        const bool isGone = gone.contains(it.key());
        QCOMPARE(it.value().isNull(), isGone);
        QCOMPARE(removedSpies.value(it.key())->count(), isGone ? 1 : 0);
    }
    // Only looked at while the figure is alive; after its removal f->figure points to a deleted
    // object.
    if (guards.value(QStringLiteral("Figure"))) {
        QList<OxBone*> bones;
        f->figure->getAllBones(bones);
        // The figure starts with three bones: hip, lThigh and loose. Removing hip takes hip and
        // lThigh, so 3 - 1 - 1 = 1 is left; removing Plain leaves 3.
        QCOMPARE(bones.size(), 3 - gone.count(QStringLiteral("hip")) - gone.count(QStringLiteral("lThigh")));
    }
}

// A plain C++ delete differs from removeNode(): the children of the deleted node survive and move
// up, where removeNode() on hip would take lThigh and Prop along. Selection, links and the signals
// have to come out right all the same.
void TestSceneObjects::deletingANodeInTheScene()
{
    // hip is first and therefore primary, so its death has to change both the list of selected
    // nodes and the primary one.
    f->scene->setSelection({f->hip, f->plain});
    QPointer<OxNumericProperty> hipX = f->hipX;
    // hipX drives a, so the link touches two nodes: its controller dies with hip while the driven
    // property lives on Plain and has to drop the link.
    OxERCLink* link = OxERCLink::createErcLinkOfType(f->hipX, f->a, OxERCLink::ERCAdd, -1);
    QVERIFY(link);
    QPointer<OxERCLink> guardedLink = link;

    // The spies come after the selection and the link are set up, so they record only what the
    // delete causes.
    QSignalSpy removed(f->hip, &OxNode::removed);
    QSignalSpy thighParent(f->thigh, &OxNode::parentChanged);
    QSignalSpy propParent(f->prop, &OxNode::parentChanged);
    QSignalSpy selectionChanged(f->scene, &OxScene::nodeSelectionListChanged);
    QSignalSpy listChanged(f->scene, &OxScene::nodeListChanged);
    QSignalSpy aControllers(f->a, &OxNumericProperty::controllerListChanged);

    // Keeps the address for the comparison with the signal's argument further down; it must not be
    // dereferenced after the delete.
    OxBone* hip = f->hip;
    delete f->hip;
    f->hip = nullptr;

    QCOMPARE(removed.count(), 1);
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(selectionChanged.count(), 1);
    QCOMPARE(selectedNames(f->scene), QStringList{"Plain"});
    // Plain, next in the selection, becomes primary once hip has gone.
    QCOMPARE(f->scene->getPrimarySelection(), f->plain);
    QVERIFY(hipX.isNull());
    QVERIFY(guardedLink.isNull());
    // The driven property no longer counts the dead link as a controller, and says so exactly
    // once.
    QCOMPARE(f->a->getNumControllers(), 0);
    QCOMPARE(aControllers.count(), 1);
    // Its children move up to its parent, each saying so.
    QCOMPARE(f->thigh->getNodeParent(), f->figure);
    QCOMPARE(f->prop->getNodeParent(), f->figure);
    QCOMPARE(thighParent.count(), 1);
    // The old parent is dead by now: compare the address without touching it.
    QCOMPARE(*static_cast<OxNode* const*>(thighParent.at(0).at(1).constData()), static_cast<OxNode*>(hip));
    QCOMPARE(thighParent.at(0).at(2).value<OxNode*>(), static_cast<OxNode*>(f->figure));
    QCOMPARE(propParent.count(), 1);
    QList<OxBone*> bones;
    f->figure->getAllBones(bones);
    // lThigh loses its parent bone but stays a bone of the figure.
    QCOMPARE(bones, QList<OxBone*>{f->thigh});
    QCOMPARE(sceneOrder(f->scene), (QStringList{"Figure", "lThigh", "Prop", "Plain"}));
}

// Its bones cannot outlive it (no file holds a bone of no figure), nor can aliases elsewhere
// stand for their properties; a node below a bone stays, under the figure's parent.
void TestSceneObjects::deletingAFigureTakesItsBonesAlong()
{
    // The alias sits on Plain, a node that survives, so it can only go because its target goes.
    OxProperty* alias = f->thighX->createAlias();
    QCOMPARE(f->plain->addProperty(alias), 0);
    QPointer<OxProperty> guardedAlias = alias;
    QPointer<OxBone> hip = f->hip, thigh = f->thigh;
    // Watches the scene instead of single nodes, so one spy counts the figure and both its bones,
    // which gives the 3 expected below.
    QSignalSpy removed(f->scene, &OxScene::nodeRemoved);
    // lThigh is the primary selection here, so the delete has to clear out a selected bone that it
    // reaches only by way of the figure.
    f->scene->setSelection({f->thigh, f->plain});

    delete f->figure;
    f->figure = nullptr;

    QVERIFY(hip.isNull() && thigh.isNull());
    QVERIFY(guardedAlias.isNull());
    QCOMPARE(removed.count(), 3);
    QCOMPARE(sceneOrder(f->scene), (QStringList{"Prop", "Plain"}));
    // Prop hung under hip. The figure it would move up to is dying as well and had no parent
    // itself, so Prop ends at the top level.
    QCOMPARE(f->prop->getNodeParent(), nullptr);
    QCOMPARE(selectedNames(f->scene), QStringList{"Plain"});
    QString error;
    // write() has to return some content: a bone without its figure or an alias without its target
    // left behind would make the scene impossible to save. The error text becomes the failure
    // message.
    QVERIFY2(!OxSceneFile::write(f->scene, &error).isEmpty(), qPrintable(error));
}

// The last two columns are totals over the steps of a row, set-up steps included: "set Prop,Plain"
// followed by "deselect Prop" is 1 + 1 list signals and 1 + 1 primary signals.
void TestSceneObjects::selection_data()
{
    // steps: "select X", "deselect X", "set X,Y", "primary X", "clear", "remove X"
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<int>("listSignals");
    QTest::addColumn<int>("primarySignals");

    QTest::newRow("select") << QStringList{"select Plain"} << QStringList{"Plain"} << "Plain" << 1 << 1;
    QTest::newRow("select twice") << QStringList{"select Plain", "select Plain"} << QStringList{"Plain"} << "Plain" << 1 << 1;
    // The first node selected stays primary, so the second step changes the list only: 2 list
    // signals, 1 primary signal.
    QTest::newRow("select more") << QStringList{"select Plain", "select Prop"} << QStringList{"Plain", "Prop"} << "Plain" << 2 << 1;
    QTest::newRow("set") << QStringList{"set Prop,Plain"} << QStringList{"Prop", "Plain"} << "Prop" << 1 << 1;
    QTest::newRow("set the same") << QStringList{"set Prop,Plain", "set Prop,Plain"} << QStringList{"Prop", "Plain"} << "Prop" << 1 << 1;
    // The second Plain and the node of no scene are left out without failing the call, and the one
    // node that remains still gives a single signal.
    QTest::newRow("set, doubles and strangers dropped") << QStringList{"set Plain,Plain,outsider"} << QStringList{"Plain"} << "Plain" << 1 << 1;
    // Making another selected node primary keeps the order of the selection, so only the primary
    // signal goes up to 2.
    QTest::newRow("primary among the selected") << QStringList{"set Prop,Plain", "primary Plain"} << QStringList{"Prop", "Plain"} << "Plain" << 1 << 2;
    // Prop was not selected, so the step adds it at the end of the list and moves the primary:
    // both counts reach 2.
    QTest::newRow("primary adds to the selection") << QStringList{"select Plain", "primary Prop"} << QStringList{"Plain", "Prop"} << "Prop" << 2 << 2;
    // When the primary leaves the selection, the role passes to the node that remains.
    QTest::newRow("deselect the primary") << QStringList{"set Prop,Plain", "deselect Prop"} << QStringList{"Plain"} << "Plain" << 2 << 2;
    QTest::newRow("deselect another") << QStringList{"set Prop,Plain", "deselect Plain"} << QStringList{"Prop"} << "Prop" << 2 << 1;
    QTest::newRow("deselect the unselected") << QStringList{"deselect Plain"} << QStringList() << "" << 0 << 0;
    QTest::newRow("clear") << QStringList{"set Prop,Plain", "clear"} << QStringList() << "" << 2 << 2;
    QTest::newRow("clear nothing") << QStringList{"clear"} << QStringList() << "" << 0 << 0;
    QTest::newRow("remove the primary") << QStringList{"set Prop,Plain", "remove Prop"} << QStringList{"Plain"} << "Plain" << 2 << 2;
    // Removing hip takes its child Prop with it, and Prop was selected. Plain is primary before
    // and after, so the primary signal stays at 1.
    QTest::newRow("remove the parent of a selected node") << QStringList{"set Plain,Prop", "remove hip"} << QStringList{"Plain"} << "Plain" << 2 << 1;
    QTest::newRow("remove an unselected node") << QStringList{"set Plain", "remove Prop"} << QStringList{"Plain"} << "Plain" << 1 << 1;
    QTest::newRow("select a node of no scene") << QStringList{"select outsider"} << QStringList() << "" << 0 << 0;
}

// Plays the steps of a row against the scene, then compares the list, the primary node, both
// signal counts and the selected flag of the nodes still in the scene.
void TestSceneObjects::selection()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, selected);
    QFETCH(QString, primary);
    QFETCH(int, listSignals);
    QFETCH(int, primarySignals);

    OxNode outsider(QStringLiteral("outsider"));
    // The outsider is in no scene, so node() could not find it; the lambda hands out its address
    // instead.
    auto find = [this, &outsider](const QString& name) {
        return name == QLatin1String("outsider") ? &outsider : node(name);
    };
    // One pair of spies for the whole row: the counts add up over its steps.
    QSignalSpy listChanged(f->scene, &OxScene::nodeSelectionListChanged);
    QSignalSpy primaryChanged(f->scene, &OxScene::primarySelectionChanged);
    for (const QString& step : steps) {
        // The verb is the part before the first blank and the argument is the rest: "set
        // Prop,Plain" gives "set" and "Prop,Plain", while "clear" gives an empty argument.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("select")) {
            f->scene->selectNode(find(arg));
        } else if (verb == QLatin1String("deselect")) {
            f->scene->selectNode(find(arg), false);
        } else if (verb == QLatin1String("set")) {
            QList<OxNode*> nodes;
            // Keeps the order written in the row, which decides the order of the selection and
            // which node becomes primary.
            for (const QString& name : arg.split(QLatin1Char(',')))
                nodes << find(name);
            f->scene->setSelection(nodes);
        } else if (verb == QLatin1String("primary")) {
            f->scene->setPrimarySelection(find(arg));
        } else if (verb == QLatin1String("clear")) {
            f->scene->clearSelection();
        } else if (verb == QLatin1String("remove")) {
            f->scene->removeNode(find(arg));
        } else {
            // A misspelt verb fails the row; skipped quietly, it could let a row that expects
            // nothing pass.
            QFAIL("unknown step");
        }
    }
    QCOMPARE(selectedNames(f->scene), selected);
    // No primary node is written as an empty string in the data, so the null case is turned into
    // one here.
    QCOMPARE(f->scene->getPrimarySelection() ? f->scene->getPrimarySelection()->getName() : QString(), primary);
    QCOMPARE(listChanged.count(), listSignals);
    QCOMPARE(primaryChanged.count(), primarySignals);
    QCOMPARE(f->scene->getNumSelectedNodes(), selected.size());
    // The flag on the node and the scene's list are two answers to the same question, and they
    // must agree for nodes that are not selected too.
    for (OxNodeIterator it = f->scene->nodeListIterator(); it.hasNext();) {
        OxNode* n = it.next();
        QCOMPARE(n->isSelected(), selected.contains(n->getName()));
    }
    QVERIFY(!outsider.isSelected());
}

// Follows replaceContents() from the outside: which signals arrive in which order, what can still
// be seen during them, and what becomes of the old nodes and the container handed in.
void TestSceneObjects::loadSwapsBetweenTheTwoSignals()
{
    f->scene->setSelection({f->plain});
    // Guards on an old node and on one of its properties, to see that both are deleted and not
    // just dropped from the list.
    QPointer<OxNode> oldPlain = f->plain;
    QPointer<OxNumericProperty> oldA = f->a;

    QStringList events;
    // A failed check inside a lambda leaves only the lambda; the test function runs on, but the
    // failure is recorded. The entry in "events" is made first, so the order stays visible even
    // then.
    connect(f->scene, &OxScene::sceneLoadStarting, this, [&]() {
        events << QStringLiteral("starting");
        QVERIFY(f->scene->isLoading());
        // Nothing has moved yet.
        QCOMPARE(f->scene->getNumNodes(), 5);
    });
    // One old node stands for the rest here: its removed() must come after "starting" and before
    // the list signal.
    connect(f->plain, &OxNode::removed, this, [&]() { events << QStringLiteral("Plain removed"); });
    connect(f->scene, &OxScene::nodeListChanged, this, [&]() { events << QStringLiteral("list"); });
    connect(f->scene, &OxScene::nodeSelectionListChanged, this, [&]() { events << QStringLiteral("selection"); });
    connect(f->scene, &OxScene::sceneLoaded, this, [&]() {
        events << QStringLiteral("loaded");
        QVERIFY(!f->scene->isLoading());
    });

    OxSceneContents contents;
    auto* first = new OxNode(QStringLiteral("First"));
    auto* second = new OxSkeleton(QStringLiteral("Second"));
    contents.nodes = {first, second};
    // The reverse of the node order, so that a selection rebuilt in scene order would be noticed.
    contents.selection = {second, first};
    contents.playStart = 10;
    contents.playEnd = 40;
    f->scene->replaceContents(contents);

    // Listeners hear of the new list and the new selection once each, and "loaded" comes last, so
    // whoever waits for it finds the swap complete.
    QCOMPARE(events, (QStringList{"starting", "Plain removed", "list", "selection", "loaded"}));
    QVERIFY(oldPlain.isNull());
    QVERIFY(oldA.isNull());
    // The scene has taken the nodes over and emptied the container, so the caller no longer holds
    // nodes that it might delete a second time.
    QVERIFY(contents.nodes.isEmpty());
    QCOMPARE(sceneOrder(f->scene), (QStringList{"First", "Second"}));
    QCOMPARE(selectedNames(f->scene), (QStringList{"Second", "First"}));
    // The first entry of the given selection becomes primary.
    QCOMPARE(f->scene->getPrimarySelection(), static_cast<OxNode*>(second));
    QVERIFY(second->isSelected());
    QCOMPARE(f->scene->getPlayRangeStart(), 10);
    QCOMPARE(f->scene->getPlayRangeEnd(), 40);
    // No frame was given here; the scene goes to the start of the new play range, 10.
    QCOMPARE(f->scene->getFrame(), 10);
    QVERIFY(!f->scene->isLoading());
}

// Covers reading the hierarchy, moving a node, refusing moves that would close a loop, and
// detaching. parentChanged carries the node, its old parent and its new one.
void TestSceneObjects::hierarchy()
{
    QList<OxNode*> children;
    // With false only the direct children are given, with true everything below the node as well.
    f->figure->getNodeChildren(children, false);
    QCOMPARE(names(children), QStringList{"hip"});
    // The list is emptied between calls so that names from the last answer cannot mix with the
    // next.
    children.clear();
    f->figure->getNodeChildren(children, true);
    QCOMPARE(names(children), (QStringList{"hip", "lThigh", "Prop"}));
    children.clear();
    f->plain->getNodeChildren(children, true);
    QVERIFY(children.isEmpty());
    QCOMPARE(f->prop->getNodeParent(), static_cast<OxNode*>(f->hip));

    QSignalSpy parentChanged(f->prop, &OxNode::parentChanged);
    QVERIFY(f->prop->setNodeParent(f->plain));
    QCOMPARE(parentChanged.count(), 1);
    // Taking the record out also empties the spy, so the checks below count from zero again.
    const QList<QVariant> args = parentChanged.takeFirst();
    QCOMPARE(args.at(0).value<OxNode*>(), f->prop);
    QCOMPARE(args.at(1).value<OxNode*>(), static_cast<OxNode*>(f->hip));
    QCOMPARE(args.at(2).value<OxNode*>(), f->plain);
    children.clear();
    // The old parent must have forgotten the node; otherwise Prop would be listed under two
    // parents.
    f->hip->getNodeChildren(children, false);
    QCOMPARE(names(children), QStringList{"lThigh"});

    // The same parent again, itself, a descendant: no change, no signal.
    QVERIFY(f->prop->setNodeParent(f->plain));
    QVERIFY(!f->plain->setNodeParent(f->plain));
    // Prop is a child of Plain by now, so this would close a loop in which each is above the
    // other.
    QVERIFY(!f->plain->setNodeParent(f->prop));
    QSignalSpy hipParent(f->hip, &OxNode::parentChanged);
    // The same rule for bones: lThigh hangs under hip.
    QVERIFY(!f->hip->setNodeParent(f->thigh));
    QCOMPARE(parentChanged.count(), 0);
    QCOMPARE(hipParent.count(), 0);
    QCOMPARE(f->hip->getNodeParent(), static_cast<OxNode*>(f->figure));

    // Detaching.
    QVERIFY(f->prop->setNodeParent(nullptr));
    QCOMPARE(f->prop->getNodeParent(), nullptr);
    QCOMPARE(parentChanged.count(), 1);
}

// A refused name shows as a "result" equal to the old name with no signal; a repeated one looks
// the same, except that "text" equals "result".
void TestSceneObjects::namesAndLabels_data()
{
    QTest::addColumn<QString>("target");   // "node", "property", "unowned property"
    QTest::addColumn<QString>("what");     // "name" or "label"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");   // what the getter answers after the call
    QTest::addColumn<bool>("signalled");

    QTest::newRow("node label") << "node" << "label" << "Plain Node" << "Plain Node" << true;
    QTest::newRow("node label, same") << "node" << "label" << "Plain" << "Plain" << false;
    QTest::newRow("node name") << "node" << "name" << "Plain2" << "Plain2" << true;
    QTest::newRow("node name, same") << "node" << "name" << "Plain" << "Plain" << false;
    // Scene files know nodes by their names, and properties by "node/property".
    QTest::newRow("node name taken in its scene") << "node" << "name" << "Prop" << "Plain" << false;
    QTest::newRow("node name empty") << "node" << "name" << "" << "Plain" << false;
    QTest::newRow("node name with a slash") << "node" << "name" << "Left/Right" << "Plain" << false;
    // The rules on names come from the scene. A node in none of them may even have an empty name;
    // this target is spelt "unowned node".
    QTest::newRow("node out of any scene, any name") << "unowned node" << "name" << "" << "" << true;
    QTest::newRow("property label") << "property" << "label" << "Alpha" << "Alpha" << true;
    QTest::newRow("property label, same") << "property" << "label" << "a" << "a" << false;
    QTest::newRow("property name") << "property" << "name" << "alpha" << "alpha" << true;
    QTest::newRow("property name, same") << "property" << "name" << "a" << "a" << false;
    // b exists on the same node as a. Without an owner the same name is accepted, as the last row
    // shows.
    QTest::newRow("property name taken on its node") << "property" << "name" << "b" << "a" << false;
    QTest::newRow("property name empty on its node") << "property" << "name" << "" << "a" << false;
    QTest::newRow("unowned property, any name") << "unowned property" << "name" << "b" << "b" << true;
}

// One body for four kinds of target: nodes and properties share no setter interface here, so the
// target is held as a QObject and cast back to what it is.
void TestSceneObjects::namesAndLabels()
{
    QFETCH(QString, target);
    QFETCH(QString, what);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, signalled);

    // Same name as the fixture's property a, but without an owner, so a difference in the outcome
    // comes from ownership alone.
    OxFloatProperty unowned(QStringLiteral("a"));
    OxNode unownedNode(QStringLiteral("Prop"));
    QObject* object = target == QLatin1String("node") ? static_cast<QObject*>(f->plain)
                      : target == QLatin1String("unowned node") ? static_cast<QObject*>(&unownedNode)
                      : target == QLatin1String("property") ? static_cast<QObject*>(f->a)
                                                            : static_cast<QObject*>(&unowned);
    // The string form of the signal is looked up by name in the object at run time, so one spy
    // line serves nodes and properties although their signals belong to different classes.
    const QByteArray signal = what == QLatin1String("name") ? SIGNAL(nameChanged(QString)) : SIGNAL(labelChanged(QString));
    QSignalSpy spy(object, signal.constData());
    QString answer;
    // Succeeds for nodes. Their setName() also returns whether the name now holds, and that is
    // true for an unchanged name as well: "Plain" on Plain gives true without a signal.
    if (auto* element = qobject_cast<OxElement*>(object)) {
        if (what == QLatin1String("name"))
            QCOMPARE(element->setName(text), result == text);
        else
            element->setLabel(text);
        answer = what == QLatin1String("name") ? element->getName() : element->getLabel();
    } else {
        auto* property = qobject_cast<OxProperty*>(object);
        // For properties the outcome is read from the getter alone.
        what == QLatin1String("name") ? property->setName(text) : property->setLabel(text);
        answer = what == QLatin1String("name") ? property->getName() : property->getLabel();
    }
    QCOMPARE(answer, result);
    QCOMPARE(spy.count(), signalled ? 1 : 0);
    // The signal must carry the new text. Reading the record is only allowed when one was sent,
    // since at(0) on an empty spy is out of range.
    if (signalled)
        QCOMPARE(spy.at(0).at(0).toString(), text);
}

// Ties between bones and figures, then the icons of the four kinds of node.
void TestSceneObjects::figuresBonesAndIcons()
{
    QList<OxBone*> bones;
    f->figure->getAllBones(bones);
    QCOMPARE(bones, (QList<OxBone*>{f->hip, f->thigh}));
    QCOMPARE(f->hip->getSkeleton(), f->figure);
    // A figure answers with itself, which lets callers ask a figure or one of its bones in the
    // same way. A plain node answers null.
    QCOMPARE(f->figure->getSkeleton(), f->figure);
    QCOMPARE(f->plain->getSkeleton(), nullptr);
    QCOMPARE(f->figure->findBone(QStringLiteral("lThigh")), f->thigh);

    // A bone belongs to one figure for its life.
    OxSkeleton other(QStringLiteral("Other"));
    // The call has no effect: hip keeps its figure, and the other figure does not gain a bone
    // either.
    f->hip->setSkeleton(&other);
    QCOMPARE(f->hip->getSkeleton(), f->figure);
    QCOMPARE(other.getNumBones(), 0);

    auto* legacy = new OxLegacyFigure(QStringLiteral("Legacy"));
    QVERIFY(f->scene->addNode(legacy));
    // The legacy figure counts as a skeleton, so code that casts to OxSkeleton handles it too.
    QCOMPARE(legacy->getSkeleton(), static_cast<OxSkeleton*>(legacy));
    QVERIFY(qobject_cast<OxSkeleton*>(legacy));

    // Each kind has an icon of its own.
    const QList<QIcon> icons{f->plain->getIcon(), f->figure->getIcon(), f->hip->getIcon(), legacy->getIcon()};
    for (const QIcon& icon : icons) {
        QVERIFY(!icon.isNull());
        // An icon may be non-null and still fail to draw, so the pixmap is checked as well.
        QVERIFY(!icon.pixmap(16, 16).isNull());
    }
    // Compares the pixels, as two QIcon objects may differ while showing the same picture. Four
    // different entries in the set mean that no two kinds look alike.
    QSet<QByteArray> pictures;
    for (const QIcon& icon : icons) {
        const QImage image = icon.pixmap(16, 16).toImage();
        // This form of QByteArray copies the bytes, which matters because the image dies at the
        // end of each round.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())));
    }
    QCOMPARE(pictures.size(), 4);
}

// The first variant that neither list holds; the element takes a property of that name.
void TestSceneObjects::freeNameVariants()
{
    // The fixture already has a, this adds a_1 in public and the next lines a_2 in private, so the
    // first free variant of "a" is a_3.
    QCOMPARE(f->plain->addProperty(new OxFloatProperty(QStringLiteral("a_1"))), 0);
    auto* hidden = new OxFloatProperty(QStringLiteral("a_2"));
    QCOMPARE(f->plain->addPrivateProperty(hidden), 0);
    QString name = QStringLiteral("a");
    // Returns true even though "a" is taken: the name passed in has been replaced by a free one.
    // Callers must go on with the changed string, not with the one they started from.
    QVERIFY(f->plain->isPropertyNameUnique(name, true));
    QCOMPARE(name, QStringLiteral("a_3"));
    QCOMPARE(f->plain->addProperty(new OxFloatProperty(name)), 0);

    name = QStringLiteral("a_1");
    QVERIFY(f->plain->isPropertyNameUnique(name, true));
    // The suffix is added to the name as asked, not counted on from its number: "a_1" becomes
    // "a_1_1", not "a_3" or "a_4".
    QCOMPARE(name, QStringLiteral("a_1_1"));
}

// The look-up by name has to follow a property through a new name, out of the element
// and back, and through its deletion.
void TestSceneObjects::namesFollowRenamesAndRemovals()
{
    // A private property, so that the checks below also show findProperty() looking beyond the
    // public list.
    auto* c = new OxFloatProperty(QStringLiteral("c"));
    QCOMPARE(f->plain->addPrivateProperty(c), 0);
    c->setName(QStringLiteral("c2"));
    QCOMPARE(f->plain->findProperty(QStringLiteral("c")), nullptr);
    QCOMPARE(f->plain->findProperty(QStringLiteral("c2")), c);
    // The old name must be free again after the rename, so asking for it gives it back without a
    // suffix.
    QString name = QStringLiteral("c");
    QVERIFY(f->plain->isPropertyNameUnique(name, true));
    QCOMPARE(name, QStringLiteral("c"));
    name = QStringLiteral("c2");
    // With false only public names count, and c2 is private, so it passes unchanged. With true it
    // is taken and becomes c2_1.
    QVERIFY(f->plain->isPropertyNameUnique(name, false));
    QVERIFY(f->plain->isPropertyNameUnique(name, true));
    QCOMPARE(name, QStringLiteral("c2_1"));

    // A taken name is refused, and the old one stays in the look-up.
    c->setName(QStringLiteral("a"));
    QCOMPARE(c->getName(), QStringLiteral("c2"));
    QCOMPARE(f->plain->findProperty(QStringLiteral("a")), f->a);
    QCOMPARE(f->plain->findProperty(QStringLiteral("c2")), c);

    // Removing hands the property back without deleting it, so the test can rename it and add it
    // again.
    QVERIFY(f->plain->removeProperty(c));
    QCOMPARE(f->plain->findProperty(QStringLiteral("c2")), nullptr);
    // Renamed while it has no owner: the element cannot hear of it, and must read the current name
    // when the property returns.
    c->setName(QStringLiteral("c3"));
    QCOMPARE(f->plain->addProperty(c), 0);
    QCOMPARE(f->plain->findProperty(QStringLiteral("c2")), nullptr);
    QCOMPARE(f->plain->findProperty(QStringLiteral("c3")), c);
    // Adding a new c2 proves that no stale entry blocks the name; a look-up alone would not show
    // that.
    QCOMPARE(f->plain->addProperty(new OxFloatProperty(QStringLiteral("c2"))), 0);

    // Deleted while still in the element, without removeProperty() first. The name has to become
    // free all the same.
    delete c;
    QCOMPARE(f->plain->findProperty(QStringLiteral("c3")), nullptr);
    QCOMPARE(f->plain->addProperty(new OxFloatProperty(QStringLiteral("c3"))), 0);
}

// An element has one set of names across its public and private properties, which is why a name
// taken in either list is refused for both.
void TestSceneObjects::addProperty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asPrivate");
    QTest::addColumn<QString>("owner");   // "", or the node that owns it already
    QTest::addColumn<bool>("taken");

    QTest::newRow("new name") << "c" << false << "" << true;
    QTest::newRow("new private name") << "c" << true << "" << true;
    QTest::newRow("name of a public one") << "a" << false << "" << false;
    QTest::newRow("private with the name of a public one") << "a" << true << "" << false;
    QTest::newRow("name of a private one") << "hidden" << false << "" << false;
    // The property is put on Prop first. Its name is free on Plain, so only its owner can be the
    // reason for the refusal.
    QTest::newRow("owned elsewhere") << "c" << false << "Prop" << false;
    // An empty name stands for a null property in this table.
    QTest::newRow("null") << "" << false << "" << false;
}

// Tries one property on Plain as public or private and checks the answer, the lists and the
// signals, for accepted and refused cases.
void TestSceneObjects::addProperty()
{
    QFETCH(QString, name);
    QFETCH(bool, asPrivate);
    QFETCH(QString, owner);
    QFETCH(bool, taken);

    // Takes a private name, so that the rows can run into both lists.
    auto* hidden = new OxFloatProperty(QStringLiteral("hidden"));
    QCOMPARE(f->plain->addPrivateProperty(hidden), 0);
    OxFloatProperty* prop = name.isEmpty() ? nullptr : new OxFloatProperty(name);
    if (!owner.isEmpty())
        QCOMPARE(node(owner)->addProperty(prop), 0);

    // Counting private names, a taken name is answered with its first free variant;
    // the public list alone leaves the name as it is.
    const bool free = name != QLatin1String("a") && name != QLatin1String("hidden");
    QString asked = name;
    QVERIFY(f->plain->isPropertyNameUnique(asked, true));
    // "a" and "hidden" turn into "a_1" and "hidden_1"; "c" and the empty name come back unchanged.
    QCOMPARE(asked, free ? name : name + QLatin1String("_1"));
    QString publicOnly = name;
    // Seen from the public list alone "hidden" is free, so only "a" gives false, and the string is
    // left alone in both cases.
    QCOMPARE(f->plain->isPropertyNameUnique(publicOnly, false), name != QLatin1String("a"));
    QCOMPARE(publicOnly, name);

    // Begins after the set-up, so that adding "hidden" is not in the log.
    SignalLog log(f->plain);
    const int result = asPrivate ? f->plain->addPrivateProperty(prop) : f->plain->addProperty(prop);
    // Both add calls answer 0 when they took the property, and something else when they did not.
    QCOMPARE(result == 0, taken);
    if (taken) {
        QCOMPARE(prop->getOwner(), f->plain);
        QCOMPARE(prop->isPrivateProperty(), asPrivate);
        QCOMPARE(f->plain->findProperty(name), prop);
        // Only the list the property went into may signal; a signal from the other one would make
        // its listeners rebuild for nothing.
        QCOMPARE(log.count(asPrivate ? QStringLiteral("privatePropertyListInTreeChanged")
                                     : QStringLiteral("propertyListInTreeChanged")), 1);
        QCOMPARE(log.count(asPrivate ? QStringLiteral("propertyListInTreeChanged")
                                     : QStringLiteral("privatePropertyListInTreeChanged")), 0);
        bool listed = false;
        OxPropertyIterator it = asPrivate ? f->plain->privatePropertyListIterator() : f->plain->propertyListIterator();
        while (it.hasNext())
            listed |= it.next() == prop;
        QVERIFY(listed);
    } else {
        QCOMPARE(log.fired(), QStringList());
        // Plain is back at what it had before: a and b in public, "hidden" in private.
        QCOMPARE(f->plain->getNumProperties(), 2);
        QCOMPARE(f->plain->getNumPrivateProperties(), 1);
        // A refused property still belongs to the caller and is deleted here. The one owned by
        // Prop goes with its node.
        if (prop && owner.isEmpty())
            delete prop;
    }
}

// Separates changes that concern the property alone from those that alter its owner's tree, then
// checks what decides whether two properties share a group.
void TestSceneObjects::propertyFlagsPathAndGroup()
{
    SignalLog prop(f->a), owner(f->plain);
    f->a->setRigProperty(true);
    f->a->setMorph(true);
    f->a->setRigProperty(true);
    QVERIFY(f->a->isRigProperty());
    QVERIFY(f->a->isMorph());
    // Three calls but two changes: the second setRigProperty(true) repeats the value and must stay
    // silent.
    QCOMPARE(prop.count(QStringLiteral("attributesChanged")), 2);
    QCOMPARE(owner.fired(), QStringList());

    // Path and hidden move the property in its node's tree.
    f->a->setPath(QStringLiteral("/Pose Controls/Arms"));
    f->a->setHidden(true);
    f->a->setPath(QStringLiteral("/Pose Controls/Arms"));
    QCOMPARE(f->a->getPath(), QStringLiteral("/Pose Controls/Arms"));
    QVERIFY(f->a->isHidden());
    // One signal for the path and one for hiding; setting the same path again adds none.
    QCOMPARE(owner.count(QStringLiteral("propertyListInTreeChanged")), 2);

    // One group per owner and path.
    f->b->setPath(QStringLiteral("/Pose Controls/Arms"));
    QCOMPARE(f->a->getGroup(), f->b->getGroup());
    // Same path as a and b, but a different owner, so it gets a different group.
    f->scale->setPath(QStringLiteral("/Pose Controls/Arms"));
    QVERIFY(f->scale->getGroup() != f->a->getGroup());
    f->b->setPath(QStringLiteral("/Pose Controls"));
    QVERIFY(f->a->getGroup() != f->b->getGroup());
    // Two nodes of the same name (the second out of the scene, which refuses it) are still
    // two groups.
    OxNode twin(QStringLiteral("Plain"));
    QVERIFY(!f->scene->addNode(&twin));
    OxFloatProperty* twinA = addFloat(&twin, "a", 0.0);
    twinA->setPath(f->a->getPath());
    // Owner name and path are equal here, so this fails if groups are told apart by the owner's
    // name instead of the owner itself.
    QVERIFY(twinA->getGroup() != f->a->getGroup());

    QVERIFY(!f->a->isPrivateProperty());
    QVERIFY(f->privScale->isPrivateProperty());
    QCOMPARE(f->a->getWidgetClassName(true), QStringLiteral("OxPropertyWgt"));
}

// Each number differs from the value before it: the int starts at 3 and goes to 7 and then to 2.
// Both writes are therefore real changes, and each has to signal once.
void TestSceneObjects::aliasesReadAndWriteTheirTarget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("throughAlias");
    QTest::addColumn<double>("throughTarget");

    QTest::newRow("float") << "float" << 0.75 << 0.25;
    QTest::newRow("int") << "int" << 7.0 << 2.0;
    QTest::newRow("enum") << "enum" << 2.0 << 0.0;
    QTest::newRow("bool") << "bool" << 0.0 << 1.0;
    QTest::newRow("color") << "color" << 0.25 << 1.0;
}

// Writes once through the alias and once through the target, and expects both to show the same
// value, limits and signals each time.
void TestSceneObjects::aliasesReadAndWriteTheirTarget()
{
    QFETCH(QString, kind);
    QFETCH(double, throughAlias);
    QFETCH(double, throughTarget);

    OxNumericProperty* target = nullptr;
    if (kind == QLatin1String("float"))
        target = new OxFloatProperty(QStringLiteral("k"), 0.5, 0.0, 1.0);
    else if (kind == QLatin1String("int"))
        target = new OxIntProperty(QStringLiteral("k"), 3, 0, 10);
    else if (kind == QLatin1String("enum"))
        target = new OxEnumProperty(QStringLiteral("k"), {"Off", "Low", "High"}, 1);
    else if (kind == QLatin1String("bool"))
        target = new OxBoolProperty(QStringLiteral("k"), true);
    else
        target = new OxColorProperty(QStringLiteral("k"), QColor::fromHsvF(0.5, 1.0, 0.5));
    QCOMPARE(f->plain->addProperty(target), 0);
    // Turned on so that the flag can be seen through the alias below, and switched off through it
    // at the end.
    target->setIsClamped(true);

    // createAlias() gives the general property type; the cast succeeds because the alias is of the
    // same class as its target, as the next check demands.
    auto* alias = qobject_cast<OxNumericProperty*>(target->createAlias());
    QVERIFY(alias);
    QCOMPARE(alias->metaObject(), target->metaObject());
    QVERIFY(alias->isAlias());
    QVERIFY(!target->isAlias());
    QCOMPARE(alias->getAliasTarget(), target);
    QCOMPARE(alias->getName(), target->getName());
    // The alias has the name of its target, so it goes on another node: "k" is already taken on
    // Plain.
    QCOMPARE(f->prop->addProperty(alias), 0);

    QSignalSpy targetValue(target, &OxNumericProperty::valueChanged);
    QSignalSpy aliasValue(alias, &OxNumericProperty::valueChanged);
    alias->setDoubleRawValue(throughAlias);
    QCOMPARE(target->getDoubleRawValue(), throughAlias);
    QCOMPARE(alias->getDoubleRawValue(), throughAlias);
    target->setDoubleRawValue(throughTarget);
    QCOMPARE(alias->getDoubleRawValue(), throughTarget);
    QCOMPARE(alias->getValue(), target->getValue());
    // Two writes, one from either side, reach both listeners, so a widget on the alias follows the
    // target and the other way round.
    QCOMPARE(targetValue.count(), 2);
    QCOMPARE(aliasValue.count(), 2);

    // Limits are the target's too, whichever face sets them.
    QCOMPARE(alias->getDoubleMin(), target->getDoubleMin());
    QCOMPARE(alias->getDoubleMax(), target->getDoubleMax());
    QVERIFY(alias->isClamped());
    alias->setIsClamped(false);
    QVERIFY(!target->isClamped());
}

// Follows the target's list of aliases through joining and leaving, with one aliasListChanged for
// each, and then what an alias shows when its target is driven by a link.
void TestSceneObjects::aliasListAndDrivenTargets()
{
    QSignalSpy aliasList(f->a, &OxProperty::aliasListChanged);
    OxProperty* alias = f->a->createAlias();
    // Not counted until some node takes it.
    QCOMPARE(f->a->getNumAliases(), 0);
    QCOMPARE(aliasList.count(), 0);
    QCOMPARE(f->prop->addProperty(alias), 0);
    QCOMPARE(aliasList.count(), 1);
    QCOMPARE(f->a->getNumAliases(), 1);
    QCOMPARE(f->a->getAlias(0), alias);
    OxPropertyIterator it = f->a->aliasesIterator();
    QVERIFY(it.hasNext());
    QCOMPARE(it.next(), alias);
    QVERIFY(!it.hasNext());

    // An alias of an alias stands for the first target.
    OxProperty* second = alias->createAlias();
    // The second alias points straight at a, so it does not depend on the first one, which is
    // removed further down while the second stays.
    QCOMPARE(second->getAliasTarget(), f->a);
    QCOMPARE(f->figure->addProperty(second), 0);
    QCOMPARE(f->a->getNumAliases(), 2);
    QCOMPARE(aliasList.count(), 2);

    // The evaluated value is the target's, links included.
    f->bend->setDoubleRawValue(4.0);
    // The link adds the value of bend to a, whose own raw value is 0: 0 + 4 = 4.
    QVERIFY(OxERCLink::createErcLinkOfType(f->bend, f->a, OxERCLink::ERCAdd, -1));
    auto* numeric = qobject_cast<OxNumericProperty*>(alias);
    QCOMPARE(numeric->getValue(), 4.0);
    QSignalSpy aliasValue(numeric, &OxNumericProperty::valueChanged);
    // Only the controller is written, yet the alias must signal too, because the value it shows
    // has changed.
    f->bend->setDoubleRawValue(5.0);
    QCOMPARE(numeric->getValue(), 5.0);
    QCOMPARE(aliasValue.count(), 1);
    // Writing the value through the alias finds the raw value that gives it.
    numeric->setValue(6.0);
    QCOMPARE(f->a->getRawValue(), 1.0);

    // Leaving: removed from its node, deleted with it.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(alias));
    QCOMPARE(aliasList.count(), 3);
    QCOMPARE(f->a->getNumAliases(), 1);
    // The second alias sits on the figure, so it dies with its node and has to leave the list of a
    // target that lives on.
    delete f->figure;
    f->figure = nullptr;
    QCOMPARE(aliasList.count(), 4);
    QCOMPARE(f->a->getNumAliases(), 0);
}

// Removing a node left aliases elsewhere aliasing nothing, a scene no file holds; an alias
// on the removed node itself is among the properties that go.
void TestSceneObjects::deletedFromCodeLetsGoOfAliases_data()
{
    // The column carries a function and not a property, because each row needs a fresh object,
    // made inside the test once the scene is ready.
    QTest::addColumn<MakeProperty>("make");
    QTest::addColumn<bool>("deleteTarget");

    const QList<QPair<const char*, MakeProperty>> kinds{
        {"float", [] { return new OxFloatProperty(QStringLiteral("k"), 0.5); }},
        {"int", [] { return new OxIntProperty(QStringLiteral("k"), 3); }},
        {"enum", [] { return new OxEnumProperty(QStringLiteral("k"), {"Off", "On"}, 1); }},
        {"bool", [] { return new OxBoolProperty(QStringLiteral("k"), true); }},
        {"color", [] { return new OxColorProperty(QStringLiteral("k"), Qt::red); }},
        {"string", [] { return new OxStringProperty(QStringLiteral("k"), QStringLiteral("text")); }},
    };
    for (const auto& kind : kinds) {
        // Each kind gives two rows, one for either side of the pair being deleted, so six kinds
        // make twelve.
        QTest::addRow("%s, target deleted", kind.first) << kind.second << true;
        QTest::addRow("%s, alias deleted", kind.first) << kind.second << false;
    }
}

// A C++ delete of a property still in a node: its aliases stand for nothing from then on,
// and the target of a deleted alias lists it no more (its list holds plain pointers).
void TestSceneObjects::deletedFromCodeLetsGoOfAliases()
{
    QFETCH(MakeProperty, make);
    QFETCH(bool, deleteTarget);

    // The factory's caller owns the result until addProperty() takes it.
    OxProperty* target = make();
    QCOMPARE(f->plain->addProperty(target), 0);
    OxProperty* owned = target->createAlias();
    QCOMPARE(f->prop->addProperty(owned), 0);
    // This alias joins no node, so nothing else would delete it. It has to be told of the target's
    // death as well, though the target does not count it.
    QScopedPointer<OxProperty> unowned(target->createAlias());
    QCOMPARE(target->getNumAliases(), 1);

    if (deleteTarget) {
        // An alias also sends aliasListChanged when it loses its own target; it is the only sign
        // for its listeners.
        QSignalSpy ownedList(owned, &OxProperty::aliasListChanged);
        QSignalSpy unownedList(unowned.data(), &OxProperty::aliasListChanged);
        delete target;
        QVERIFY(!f->plain->findProperty(QStringLiteral("k")));
        for (OxProperty* alias : {owned, unowned.data()}) {
            // It remains an alias that has lost its target and does not turn into an ordinary
            // property; without a target it cannot give out new aliases either.
            QVERIFY(alias->isAlias());
            QCOMPARE(alias->getAliasTarget(), nullptr);
            QCOMPARE(alias->createAlias(), nullptr);
        }
        QCOMPARE(ownedList.count(), 1);
        QCOMPARE(unownedList.count(), 1);
        // The delete takes the target only: the alias keeps its place and name on Prop.
        QCOMPARE(f->prop->findProperty(QStringLiteral("k")), owned);
        return;
    }
    QSignalSpy targetList(target, &OxProperty::aliasListChanged);
    // The other direction: the target has to drop its plain pointer at once, or the iterator
    // checked below would hand out a dead object.
    delete owned;
    QCOMPARE(targetList.count(), 1);
    QCOMPARE(target->getNumAliases(), 0);
    QVERIFY(!target->aliasesIterator().hasNext());
    QVERIFY(!f->prop->findProperty(QStringLiteral("k")));
    // The unowned alias still stands for it, and a new one joins the list.
    QCOMPARE(unowned->getAliasTarget(), target);
    // Works again on Prop under the name "k", since the deleted alias has freed it.
    OxProperty* again = target->createAlias();
    QCOMPARE(f->prop->addProperty(again), 0);
    QCOMPARE(target->getAlias(0), again);
    // Both remaining aliases lose their target, the listed one and the one that never joined a
    // node.
    delete target;
    QCOMPARE(again->getAliasTarget(), nullptr);
    QCOMPARE(unowned->getAliasTarget(), nullptr);
}

// removeNode() goes further than a C++ delete of a property: aliases that other nodes hold for the
// removed properties are deleted, not left without a target.
void TestSceneObjects::removedNodeTakesAliasesOfItsPropertiesAlong()
{
    OxProperty* near = f->a->createAlias();
    // An alias starts with the name of its target, which is taken on the target's own node, so it
    // needs another one before it can be added there.
    near->setName(QStringLiteral("NearAlias"));
    QCOMPARE(OxPropertyHelper::getNode(f->a)->addProperty(near), 0);
    OxProperty* far = f->a->createAlias();
    far->setName(QStringLiteral("FarAlias"));
    QCOMPARE(f->prop->addProperty(far), 0);
    QPointer<OxProperty> nearGuard = near, farGuard = far;
    QPointer<OxNode> stays = f->prop;
    // The case only means something if the far alias is on a node that stays.
    QVERIFY(OxPropertyHelper::getNode(f->a) != f->prop);

    f->scene->removeNode(OxPropertyHelper::getNode(f->a));
    QVERIFY(nearGuard.isNull());
    // Prop itself survives; only the alias it held is gone, together with its entry in the look-up
    // by name.
    QVERIFY(farGuard.isNull());
    QVERIFY(stays);
    QVERIFY(!f->prop->findProperty(QStringLiteral("FarAlias")));
}

// What scripts may hand the setters: NaN is refused where nothing can hold it, huge values
// are held, and nothing derived from them is rounded past what an int holds.
void TestSceneObjects::settersTakeAnyNumber()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto* count = new OxIntProperty(QStringLiteral("Count"));
    QCOMPARE(f->prop->addProperty(count), 0);
    // Far past the range of an int: the integer property answers with the largest int instead of
    // converting the number, which would be undefined in C++.
    count->setDoubleSensitivity(1e308);
    QCOMPARE(count->getSensitivity(), std::numeric_limits<int>::max());
    count->setDoubleMinMax(nan, 5);
    count->setDoubleMinMax(-inf, inf);
    // Neither a NaN nor infinite limits were taken, so the lower limit is still the one the
    // property came with.
    QCOMPARE(count->getDoubleMin(), -10000.0);
    // Huge but finite limits are accepted, and only the integer getter cuts them to what an int
    // holds.
    count->setDoubleMinMax(-1e308, 1e308);
    QCOMPARE(count->getMax(), std::numeric_limits<int>::max());
    count->setValue(1e308);
    QCOMPARE(count->getRawValue(), std::numeric_limits<int>::max());
    // A NaN is ignored, so the raw value stays where the write before it has put it.
    count->setValue(nan);
    QCOMPARE(count->getRawValue(), std::numeric_limits<int>::max());

    auto* link = OxERCLink::createErcLinkOfType(f->a, count, OxERCLink::ERCDeltaAdd, -1);
    QVERIFY(link);
    link->setScalar(1e308);
    // The refused NaN leaves the scalar of the line before in force.
    link->setScalar(nan);
    QCOMPARE(link->getScalar(), 1e308);
    // 1e308 times a scalar of 1e308 is more than a double can hold, yet the driven integer has to
    // end at the largest int.
    f->a->setValue(1e308);
    QCOMPARE(count->getValue(), double(std::numeric_limits<int>::max()));
}

// Looks at what an alias keeps when its target is deleted in code: the last value and the settings
// become its own.
void TestSceneObjects::aliasOutlivesItsTarget()
{
    f->a->setDoubleMinMax(-2.0, 2.0);
    f->a->setIsClamped(true);
    // Differs from the defaults, like the limits and the clamp above, so values copied from the
    // target can be told from those of a new property.
    f->a->setDoubleRawValue(1.5);
    auto* alias = qobject_cast<OxNumericProperty*>(f->a->createAlias());
    QCOMPARE(f->prop->addProperty(alias), 0);
    QSignalSpy aliasValue(alias, &OxNumericProperty::valueChanged);

    delete f->a;
    QVERIFY(alias->isAlias());
    QCOMPARE(alias->getAliasTarget(), nullptr);
    QCOMPARE(alias->getValue(), 1.5);
    // The value is 1.5 before and after the delete, so there is nothing to report.
    QCOMPARE(aliasValue.count(), 0);
    QVERIFY(alias->isClamped());
    QCOMPARE(alias->getDoubleMax(), 2.0);
    // Still a working property of its own, and no source of new aliases.
    alias->setDoubleRawValue(5.0);
    // The clamp and the limit taken over from the target are at work: 5 is cut to 2.
    QCOMPARE(alias->getValue(), 2.0);
    QCOMPARE(alias->createAlias(), nullptr);

    // Other kinds: a string alias reads and writes its target too.
    auto* text = new OxStringProperty(QStringLiteral("note"), QStringLiteral("hello"));
    QCOMPARE(f->plain->addProperty(text), 0);
    auto* textAlias = qobject_cast<OxStringProperty*>(text->createAlias());
    QCOMPARE(f->prop->addProperty(textAlias), 0);
    QSignalSpy textValue(text, &OxStringProperty::valueChanged);
    QSignalSpy textAliasValue(textAlias, &OxStringProperty::valueChanged);
    textAlias->setValue(QStringLiteral("bye"));
    // The repeated write changes nothing, so both spies below stay at one signal.
    textAlias->setValue(QStringLiteral("bye"));
    QCOMPARE(text->getValue(), QStringLiteral("bye"));
    QCOMPARE(textValue.count(), 1);
    QCOMPARE(textAliasValue.count(), 1);
}

// A property link joins two properties as equals, unlike an ERC link, where one drives the other.
// The test covers joining, sharing, refusals, moving on and the ways a link ends.
void TestSceneObjects::propertyLinks()
{
    // Gives b a value of its own, so that the check after linking shows which side adopts the
    // other's.
    f->b->setDoubleRawValue(0.5);
    SignalLog a(f->a), b(f->b), scale(f->scale);

    QVERIFY(f->a->linkProperty(f->b));
    QCOMPARE(f->a->getLinkedProperty(), f->b);
    QCOMPARE(f->b->getLinkedProperty(), f->a);
    // The property linked joins the other's value.
    QCOMPARE(f->a->getRawValue(), 0.5);
    // The value changes before the link is announced, so a listener of "linked" already sees the
    // shared value. b keeps its value and only reports the link.
    QCOMPARE(a.fired(), (QStringList{"valueChanged", "linked"}));
    QCOMPARE(b.fired(), QStringList{"linked"});

    // Linked again: nothing new.
    a.clear();
    b.clear();
    // Asked from the other side, the same pair counts as linked already: true, and no signal.
    QVERIFY(f->b->linkProperty(f->a));
    QCOMPARE(a.fired(), QStringList());

    // They share their raw value.
    f->b->setDoubleRawValue(0.25);
    QCOMPARE(f->a->getRawValue(), 0.25);
    f->a->setDoubleRawValue(0.75);
    QCOMPARE(f->b->getRawValue(), 0.75);
    // Two writes, one from each side, and each of them signals on both properties.
    QCOMPARE(a.count(QStringLiteral("valueChanged")), 2);
    QCOMPARE(b.count(QStringLiteral("valueChanged")), 2);

    // Refused: itself, nothing, an alias.
    OxProperty* alias = f->scale->createAlias();
    QCOMPARE(f->plain->addProperty(alias), 0);
    a.clear();
    QVERIFY(!f->a->linkProperty(f->a));
    QVERIFY(!f->a->linkProperty(nullptr));
    // Refusing a partner must leave the existing link to b untouched and silent, as the checks
    // below demand.
    QVERIFY(!f->a->linkProperty(qobject_cast<OxNumericProperty*>(alias)));
    QCOMPARE(f->a->getLinkedProperty(), f->b);
    QCOMPARE(a.fired(), QStringList());

    // Linking elsewhere ends the old link first.
    b.clear();
    // A property has one partner at a time. a leaves b first, so b hears "unlinked" while a hears
    // "unlinked" and "linked".
    QVERIFY(f->a->linkProperty(f->scale));
    QCOMPARE(f->b->getLinkedProperty(), nullptr);
    QCOMPARE(b.fired(), QStringList{"unlinked"});
    QCOMPARE(a.count(QStringLiteral("unlinked")), 1);
    QCOMPARE(a.count(QStringLiteral("linked")), 1);
    QCOMPARE(scale.count(QStringLiteral("linked")), 1);

    scale.clear();
    a.clear();
    f->a->unlink();
    // The second call finds no link and stays silent, so the log holds a single "unlinked".
    f->a->unlink();
    QCOMPARE(a.fired(), QStringList{"unlinked"});
    QCOMPARE(scale.fired(), QStringList{"unlinked"});
    QCOMPARE(f->scale->getLinkedProperty(), nullptr);

    // A link ends with either property.
    QVERIFY(f->a->linkProperty(f->b));
    b.clear();
    // The partner must be let go before a is gone; otherwise b would keep a pointer to a dead
    // property.
    delete f->a;
    QCOMPARE(f->b->getLinkedProperty(), nullptr);
    QCOMPARE(b.fired(), QStringList{"unlinked"});
}

// valueChanged speaks of the evaluated value and attributesChanged of the settings around it. The
// rows keep the two apart, so that moving a limit does not pass for a new value.
void TestSceneObjects::valueChangedOnlyOnRealChange_data()
{
    // hipX starts at raw 0.5 in [-1, 1], not clamped.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("valueChanges");
    QTest::addColumn<int>("attributeChanges");

    QTest::newRow("raw, same") << "raw 0.5" << 0 << 0;
    QTest::newRow("raw, new") << "raw 0.6" << 1 << 0;
    // NaN differs from every number, itself included, so a plain comparison would take it for a
    // change; the write is refused instead.
    QTest::newRow("raw, not a number") << "raw nan" << 0 << 0;
    QTest::newRow("raw, infinite") << "raw inf" << 0 << 0;
    QTest::newRow("clamp, inside") << "clamp 1" << 0 << 1;
    QTest::newRow("clamp, same") << "clamp 0" << 0 << 0;
    QTest::newRow("limits, not cutting") << "limits -2 2" << 0 << 1;
    // The limits exclude 0.5, but without the clamp they do not touch the value, so only the
    // attributes change.
    QTest::newRow("limits, cutting, not clamped") << "limits 0 0.25" << 0 << 1;
    // The prefix turns the clamp on, one attribute change, and the limits are the second. The
    // value drops from 0.5 to 0.25.
    QTest::newRow("limits, cutting, clamped") << "clamped limits 0 0.25" << 1 << 2;
    QTest::newRow("limits, same") << "limits -1 1" << 0 << 0;
    QTest::newRow("raw past the clamp") << "clamped raw 3" << 1 << 1;
    // The first step brings the value to 1. The second asks for 3, but the clamp keeps the result
    // at 1, so there is no second signal.
    QTest::newRow("raw past the clamp, already at it") << "clamped raw 1; raw 3" << 1 << 1;
    QTest::newRow("default") << "default 0.25" << 0 << 1;
    QTest::newRow("sensitivity") << "sensitivity 0.5" << 0 << 1;
    // A sensitivity of 0 is refused, so there is not even an attribute change.
    QTest::newRow("sensitivity, not positive") << "sensitivity 0" << 0 << 0;
    // The scene is at frame 0, so a key there shows at once: 0.5 becomes 0.9. The next row sets a
    // key that gives the value already shown.
    QTest::newRow("key at the current frame") << "key 0 0.9" << 1 << 0;
    QTest::newRow("key, same value as now") << "key 0 0.5" << 0 << 0;
}

// Reads the operation as text, in the same way as selection() reads its steps, and counts the two
// signals over the whole row.
void TestSceneObjects::valueChangedOnlyOnRealChange()
{
    QFETCH(QString, operation);
    QFETCH(int, valueChanges);
    QFETCH(int, attributeChanges);

    // Done before the spies exist, so the set-up is not counted.
    f->hipX->setDoubleMinMax(-1.0, 1.0);
    f->hipX->setDoubleRawValue(0.5);
    QSignalSpy value(f->hipX, &OxNumericProperty::valueChanged);
    QSignalSpy attributes(f->hipX, &OxProperty::attributesChanged);

    auto number = [](const QString& text) {
        if (text == QLatin1String("nan"))
            return std::nan("");
        if (text == QLatin1String("inf"))
            return HUGE_VAL;
        return text.toDouble();
    };
    for (QString step : operation.split(QStringLiteral("; "))) {
        // The blank belongs to the prefix: it keeps "clamp 1" from matching, and the 8 characters
        // cut off below include it.
        if (step.startsWith(QLatin1String("clamped "))) {
            f->hipX->setIsClamped(true);
            step = step.mid(8);
        }
        const QStringList w = step.split(QLatin1Char(' '));
        if (w.at(0) == QLatin1String("raw"))
            f->hipX->setDoubleRawValue(number(w.at(1)));
        else if (w.at(0) == QLatin1String("clamp"))
            f->hipX->setIsClamped(w.at(1).toInt() != 0);
        else if (w.at(0) == QLatin1String("limits"))
            f->hipX->setDoubleMinMax(number(w.at(1)), number(w.at(2)));
        else if (w.at(0) == QLatin1String("default"))
            f->hipX->setDoubleDefaultValue(number(w.at(1)));
        else if (w.at(0) == QLatin1String("sensitivity"))
            f->hipX->setDoubleSensitivity(number(w.at(1)));
        else if (w.at(0) == QLatin1String("key"))
            f->hipX->setAnimKey(w.at(1).toInt(), number(w.at(2)));
        else
            QFAIL("unknown operation");
    }
    QCOMPARE(value.count(), valueChanges);
    QCOMPARE(attributes.count(), attributeChanges);
}

// Covers the play range, how keys are kept and found, how values follow the frame through a link,
// and what a write does to a property with keys.
void TestSceneObjects::animationKeysFollowTheFrame()
{
    QSignalSpy range(f->scene, &OxScene::playRangeChanged);
    // The ends are put in order first. 0 to 30 is the range the scene already has, so no signal
    // follows.
    f->scene->setPlayRange(30, 0);
    QCOMPARE(f->scene->getPlayRangeStart(), 0);
    QCOMPARE(f->scene->getPlayRangeEnd(), 30);
    QCOMPARE(range.count(), 0);
    f->scene->setPlayRange(0, 60);
    QCOMPARE(range.count(), 1);

    // The later key goes in first, to show that keys are kept by frame and not by the time they
    // were added: index 0 is frame 0.
    f->a->setAnimKey(30, 1.0);
    f->a->setAnimKey(0, 0.0);
    QCOMPARE(f->a->getNumAnimKeys(), 2);
    QCOMPARE(f->a->getAnimKeyFrame(0), 0);
    QVERIFY(f->a->hasAnimKeysInRange(0, 10));
    QVERIFY(!f->a->hasAnimKeysInRange(31, 60));
    // The ends may come in either order: from 60 to 30 still finds the key at frame 30.
    QVERIFY(f->a->hasAnimKeysInRange(60, 30));

    // b follows a, so it moves with the frame too.
    QVERIFY(OxERCLink::createErcLinkOfType(f->a, f->b, OxERCLink::ERCAdd, -1));
    QSignalSpy aValue(f->a, &OxNumericProperty::valueChanged);
    QSignalSpy bValue(f->b, &OxNumericProperty::valueChanged);
    QSignalSpy scaleValue(f->scale, &OxNumericProperty::valueChanged);
    // Halfway between the keys at 0 and 30, so a is 0.5, and b, with a raw value of 0, gets the
    // same through the link.
    f->scene->setFrame(15);
    QCOMPARE(f->a->getValue(), 0.5);
    QCOMPARE(f->b->getValue(), 0.5);
    QCOMPARE(aValue.count(), 1);
    QCOMPARE(bValue.count(), 1);
    // scale has neither keys nor a link, so a change of frame does not concern it.
    QCOMPARE(scaleValue.count(), 0);
    // Past the last key the value holds: a frame change without a value change.
    f->scene->setFrame(40);
    // Going to 40 raised a from 0.5 to 1, the second signal; from 40 to 45 the value stays at 1,
    // so there is no third.
    f->scene->setFrame(45);
    QCOMPARE(aValue.count(), 2);
    QCOMPARE(f->a->getValue(), 1.0);

    // Writing a keyed property keys it at the current frame.
    f->a->setDoubleRawValue(2.0);
    // The new key at frame 45 comes after those at 0 and 30, hence index 2.
    QCOMPARE(f->a->getNumAnimKeys(), 3);
    QCOMPARE(f->a->getAnimKeyFrame(2), 45);
    f->a->clearAnimKeys();
    QCOMPARE(f->a->getNumAnimKeys(), 0);
}

void TestSceneObjects::enumerationItems()
{
    // The last argument is the index of the item to start with, so 1 selects "On".
    auto* mode = new OxEnumProperty(QStringLiteral("mode"), {"Off", "On", "Auto"}, 1);
    QCOMPARE(f->plain->addProperty(mode), 0);
    QCOMPARE(mode->getItemText(mode->getRawValue()), QStringLiteral("On"));
    // An index outside the list gives an empty text at either end, so callers need not check the
    // range first.
    QCOMPARE(mode->getItemText(3), QString());
    QCOMPARE(mode->getItemText(-1), QString());
    QCOMPARE(mode->getMax(), 2);
    // Held to the last item, although the clamp was never turned on here: an index past the list
    // would name no item.
    mode->setDoubleRawValue(7.0);
    QCOMPARE(mode->getRawValue(), 2);
    mode->setItems({"Off", "On"});
    // Item 2 went away with the shorter list, so the value falls back to the last one left.
    QCOMPARE(mode->getRawValue(), 1);
    QCOMPARE(mode->getNumItems(), 2);
}

// Follows one removal down through what hangs on the figure: bones, bindings nested in bindings,
// their properties, and links with one or both ends inside.
void TestSceneObjects::deletionNullsGuardedPointers()
{
    auto* bone = new OxBoneBinding(f->hip, f->figure);
    auto* bulge = new OxBulgeBinding(bone);
    // A property on the inner binding, the deepest level tested: it dies only if removal goes
    // through both bindings.
    OxFloatProperty* bulgeLeft = addFloat(bulge, "BulgeLeft", 0.0);
    OxProperty* alias = f->bend->createAlias();
    QCOMPARE(f->plain->addProperty(alias), 0);
    // One link reaches from the figure to Plain, the other stays within what is removed. The first
    // must also be taken off the controllers of a, which survives.
    OxERCLink* across = OxERCLink::createErcLinkOfType(f->bend, f->a, OxERCLink::ERCAdd, -1);
    OxERCLink* inside = OxERCLink::createErcLinkOfType(f->bend, f->hipX, OxERCLink::ERCAdd, -1);

    QPointer<OxNode> figure = f->figure, hip = f->hip, plain = f->plain;
    QPointer<OxElement> boneGuard = bone, bulgeGuard = bulge;
    QPointer<OxProperty> bend = f->bend, priv = f->privScale, bulgeProp = bulgeLeft, aliasGuard = alias;
    QPointer<OxERCLink> acrossGuard = across, insideGuard = inside;

    // Removing the figure takes its bones, bindings, properties and links along.
    f->scene->removeNode(f->figure);
    // The guards have different types, so each is turned into a guard on QObject for one loop. A
    // guard that is null already gives a null copy, which is what the check asks for.
    for (const QPointer<QObject>& gone :
         QList<QPointer<QObject>>{figure.data(), hip.data(), boneGuard.data(), bulgeGuard.data(),
                                  bend.data(), priv.data(), bulgeProp.data(), acrossGuard.data(),
                                  insideGuard.data()})
        QVERIFY(gone.isNull());
    // What lives elsewhere stays, and knows; an alias of a property that went goes too.
    QVERIFY(plain);
    QVERIFY(aliasGuard.isNull());
    // The link from bend has gone, and the surviving property must not count it any longer.
    QCOMPARE(f->a->getNumControllers(), 0);

    // The scene's end is everybody's end.
    QPointer<OxProperty> a = f->a;
    delete f->scene;
    f->scene = nullptr;
    QVERIFY(plain.isNull());
    QVERIFY(a.isNull());
    QVERIFY(aliasGuard.isNull());
    // Deleting the global scene also resets the global pointer, so it does not dangle.
    QCOMPARE(oxScene, nullptr);
    // Puts a scene back into the fixture, so that it has one when cleanup() deletes it.
    f->scene = new OxScene;
}

// The life of a counted item: it starts with no holders and deletes itself when the last one lets
// go.
void TestSceneObjects::refCountedItemDiesAtZero()
{
    struct Item : OxRefCountedItem
    {
        explicit Item(int* deaths) : deaths(deaths) {}
        ~Item() override { ++*deaths; }
        // Points to a counter outside the item, because a member of the item could not be read
        // after its death.
        int* deaths;
    };
    int deaths = 0;
    auto* item = new Item(&deaths);
    // A new item has no holder, not even its creator, so every user has to call ref().
    QCOMPARE(item->getRefCount(), 0);
    item->ref();
    item->ref();
    QCOMPARE(item->getRefCount(), 2);
    item->unref();
    QCOMPARE(deaths, 0);
    QCOMPARE(item->getRefCount(), 1);
    // The item has deleted itself after this call, so only the counter may be looked at from here
    // on.
    item->unref();
    QCOMPARE(deaths, 1);

    // Never held: one unref ends it, through the virtual destructor.
    OxRefCountedItem* unheld = new Item(&deaths);
    // The pointer is of the base type, so the counter goes up only if the destructor of the
    // derived class runs as well.
    unheld->unref();
    QCOMPARE(deaths, 2);
}

// Supplies main() with the application object that the icon checks need for their pixmaps. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSceneObjects)
#include "tst_sceneobjects.moc"
