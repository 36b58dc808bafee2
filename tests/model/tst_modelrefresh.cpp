// The refresh road: top-level nodes, in-place top-level updates and resets, the requests
// the model raises, coalescing of host signals and what each delivered change rebuilds.

#include "modelfixture.h"

#include <QPersistentModelIndex>

namespace {

const QString kStage0 = QStringLiteral("1st Stage (Add/Subtract)");
const QString kStage1 = QStringLiteral("2nd Stage (Multiply/Divide)");

// Two figures and three props in a fixed scene order, with a prop under a bone and one
// under another prop.
struct TopScene
{
    TopScene()
    {
        fig1 = addFigure(QStringLiteral("Fig1"));
        hip = addBone(fig1, QStringLiteral("hip"));
        hand = addBone(fig1, QStringLiteral("hand"), hip);
        propA = addNode(QStringLiteral("PropA"));
        fig2 = addFigure(QStringLiteral("Fig2"));
        root2 = addBone(fig2, QStringLiteral("root2"));
        propB = addNode(QStringLiteral("PropB"));
        hat = addNode(QStringLiteral("Hat"), hand);
        chair = addNode(QStringLiteral("Chair"), propA);
        for (OxNode* node : {static_cast<OxNode*>(fig1), propA, propB, hat, chair})
            addFloat(node, QStringLiteral("x"));
        addFloat(hand, QStringLiteral("Grasp"));
    }

    OxNode* byName(const QString& name) const { return testScene()->findNode(name); }

    QList<OxNode*> nodes(const QStringList& names) const
    {
        QList<OxNode*> list;
        for (const QString& name : names)
            list << byName(name);
        return list;
    }

    OxSkeleton* fig1;
    OxBone* hip;
    OxBone* hand;
    OxNode* propA;
    OxSkeleton* fig2;
    OxBone* root2;
    OxNode* propB;
    OxNode* hat;
    OxNode* chair;
};

// Records what the model delivers to it for the objects it watches.
class WatchingItem : public OxPEHierarchyViewItem
{
public:
    WatchingItem(OxPropertyHierarchyEditViewModel* model) : OxPEHierarchyViewItem(model, nullptr, 0) {}

    QVariant displayData(int) override { return QVariant(); }
    QVariant decorationData(int) override { return QVariant(); }
    bool hasChildren() override { return false; }
    QVariant identityKey() const override { return 0; }
    void registerWatches() override {}

    void linkChanged(OxERCLink* link, int changes) override { calls << qMakePair(QString(link->objectName()), changes); }
    void propertyChanged(OxNumericProperty* property, int changes) override { calls << qMakePair(property->getName(), changes); }
    void nodeChanged(OxNode* node, int changes) override
    {
        calls << qMakePair(node->getName(), changes);
        if (log)
            log->append(this);
    }

    using OxPEHierarchyViewItem::watchLink;
    using OxPEHierarchyViewItem::watchNode;
    using OxPEHierarchyViewItem::watchProperty;
    using OxPEHierarchyViewItem::unwatchNode;

    QList<QPair<QString, int>> calls;
    // Shared by several items to record the order of node deliveries.
    QList<const OxPEHierarchyViewItem*>* log = nullptr;
};

typedef QPair<QString, int> Call;

// What a row shows: its property or, for a node row, its node.
const QObject* shownBy(const OxPEHierarchyViewItem* item)
{
    if (item && item->isPropertyLike())
        return static_cast<const OxPENumericPropertyItem*>(item)->property();
    if (item && item->isNodeItem())
        return static_cast<const OxPEBaseNodeItem*>(item)->node();
    return nullptr;
}

}  // namespace

class TestModelRefresh : public QObject
{
    Q_OBJECT

private slots:
    void init() { testScene(); resetScene(); }
    void cleanup() { resetScene(); }

    void topLevelNodes_data();
    void topLevelNodes();
    void topLevelNodesFollowHierarchyAndScene_data();
    void topLevelNodesFollowHierarchyAndScene();
    void inPlaceTopLevelUpdate();
    void canUpdateTopLevel_data();
    void canUpdateTopLevel();
    void resetWhenKeptRowsCannotStay();
    void rebuildRequests();
    void coalescedDelivery();
    void manyWatchersOfOneNode_data();
    void manyWatchersOfOneNode();
    void oneDataChangedOverTheTopLevel();
    void nodeChanges();
    void propertyChanges();
    void linkChanges();
    void rebuildKeepsDeliveringAfterInPlaceUpdate();
    void renameThatResortsMovesRows_data();
    void renameThatResortsMovesRows();
    void modelGoneBeforeTheObjects();
};

void TestModelRefresh::topLevelNodes_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("nothing selected") << QStringList() << QStringList();
    QTest::newRow("a bone shows its figure and what hangs below it")
        << QStringList{"hand"} << QStringList{"Fig1", "Hat"};
    QTest::newRow("two bones of one figure show it once")
        << QStringList{"hip", "hand"} << QStringList{"Fig1", "Hat"};
    QTest::newRow("a prop under a bone climbs to the figure")
        << QStringList{"Hat"} << QStringList{"Fig1", "Hat"};
    QTest::newRow("a prop under a prop") << QStringList{"Chair"} << QStringList{"PropA", "Chair"};
    QTest::newRow("figures first, then scene order, whatever the selection order")
        << QStringList{"PropB", "Fig2", "Chair", "Fig1"}
        << QStringList{"Fig1", "Fig2", "PropA", "PropB", "Hat", "Chair"};
}

void TestModelRefresh::topLevelNodes()
{
    QFETCH(QStringList, selection);
    QFETCH(QStringList, rows);

    TopScene scene;
    testScene()->setSelection(scene.nodes(selection));
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(), rows);
    QCOMPARE(rig.model->hasChildren(), !rows.isEmpty());
    QCOMPARE(rig.model->topLevelNodes(), scene.nodes(rows));
    // Bones never get rows of their own at the top.
    QVERIFY(!rig.childTexts().contains(QStringLiteral("hip")));
}

void TestModelRefresh::topLevelNodesFollowHierarchyAndScene_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("a prop moves under a bone") << QStringList{"Fig1"} << "PropB under hip"
                                               << QStringList{"Fig1", "PropB", "Hat"};
    QTest::newRow("a prop leaves a bone") << QStringList{"Fig1"} << "Hat to the top" << QStringList{"Fig1"};
    QTest::newRow("a prop below a bone dies") << QStringList{"Fig1"} << "delete Hat" << QStringList{"Fig1"};
    QTest::newRow("a bone with a prop dies") << QStringList{"Fig1"} << "delete hand"
                                             << QStringList{"Fig1", "Hat"};
    QTest::newRow("scene positions move") << QStringList{"PropA", "PropB"} << "remove PropB, add PropC"
                                          << QStringList{"PropA", "Chair", "PropC"};
}

// Positions and descendants read for one refresh must not outlive the scene they came from.
void TestModelRefresh::topLevelNodesFollowHierarchyAndScene()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, change);
    QFETCH(QStringList, rows);

    TopScene scene;
    testScene()->setSelection(scene.nodes(selection));
    ModelRig rig;
    rig.rebuild();
    QVERIFY(!rig.model->topLevelNodes().isEmpty());
    if (change == QLatin1String("PropB under hip")) {
        scene.propB->setNodeParent(scene.hip);
    } else if (change == QLatin1String("Hat to the top")) {
        scene.hat->setNodeParent(nullptr);
    } else if (change == QLatin1String("delete Hat")) {
        delete scene.hat;
    } else if (change == QLatin1String("delete hand")) {
        delete scene.hand;
    } else {
        testScene()->removeNode(scene.propB);
        OxNode* propC = addNode(QStringLiteral("PropC"));
        testScene()->setSelection({propC, scene.propA});
    }
    QCOMPARE(rig.model->topLevelNodes(), scene.nodes(rows));
    rig.rebuild();
    QCOMPARE(rig.childTexts(), rows);
}

void TestModelRefresh::inPlaceTopLevelUpdate()
{
    TopScene scene;
    testScene()->setSelection({scene.fig2});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(), QStringList({"Fig2"}));
    // Rows below a kept figure are what a view's expansion and selection hang on.
    const QPersistentModelIndex fig2Bone(rig.at({"Fig2", "Bones", "root2"}));
    OxPEHierarchyViewItem* fig2Item = rig.item(rig.at({"Fig2"}));

    const QStringList rowSignals = {"rowsInserted", "rowsRemoved", "modelReset"};
    ModelSignalLog log(rig.model.get());

    // A figure that sorts first is inserted before the kept one.
    testScene()->setSelection({scene.fig2, scene.fig1});
    rig.refresh();
    QCOMPARE(rig.childTexts(), QStringList({"Fig1", "Fig2", "Hat"}));
    QCOMPARE(rig.item(rig.model->index(1, 0)), fig2Item);
    QVERIFY(fig2Bone.isValid());
    QCOMPARE(fig2Bone.parent().parent(), rig.model->index(1, 0));
    QCOMPARE(log.lines(rowSignals), QStringList({"rowsInserted(, 0, 0)", "rowsInserted(, 2, 2)"}));

    // Deselecting removes only that figure's rows.
    log.clear();
    const QPersistentModelIndex fig1Row(rig.model->index(0, 0));
    testScene()->setSelection({scene.fig2, scene.propB});
    rig.refresh();
    QCOMPARE(rig.childTexts(), QStringList({"Fig2", "PropB"}));
    QVERIFY(!fig1Row.isValid());
    QVERIFY(fig2Bone.isValid());
    QCOMPARE(rig.item(rig.model->index(0, 0)), fig2Item);
    QCOMPARE(log.lines({"rowsRemoved"}).size(), 2);  // Fig1 and Hat, one row each.
    QCOMPARE(log.lines({"rowsInserted"}).size(), 1);
    QCOMPARE(log.lines({"modelReset"}).size(), 0);

    // Nothing selected: every row goes at once.
    log.clear();
    testScene()->clearSelection();
    rig.refresh();
    QCOMPARE(rig.model->rowCount(), 0);
    QCOMPARE(log.lines(rowSignals), QStringList{"rowsRemoved(, 0, 1)"});
}

void TestModelRefresh::canUpdateTopLevel_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<bool>("canUpdate");

    QTest::newRow("same") << QStringList{"Fig1", "PropA"} << QStringList{"Fig1", "PropA"} << true;
    QTest::newRow("rows added around") << QStringList{"PropA"}
                                       << QStringList{"Fig1", "PropA", "PropB"} << true;
    QTest::newRow("rows dropped") << QStringList{"Fig1", "PropA", "PropB"}
                                  << QStringList{"PropB"} << true;
    QTest::newRow("kept rows swap") << QStringList{"Fig1", "PropA"}
                                    << QStringList{"PropA", "Fig1"} << false;
    QTest::newRow("nothing kept") << QStringList{"Fig1"} << QStringList{"PropB"} << false;
    QTest::newRow("no nodes") << QStringList{"Fig1"} << QStringList() << false;
    QTest::newRow("no rows") << QStringList() << QStringList{"Fig1"} << false;
}

void TestModelRefresh::canUpdateTopLevel()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, nodes);
    QFETCH(bool, canUpdate);

    TopScene scene;
    // Fig1 brings Hat along; keep only what the row list names.
    testScene()->setSelection(scene.nodes(rows));
    ModelRig rig;
    rig.rebuild();
    QStringList shown = rig.childTexts();
    shown.removeAll(QStringLiteral("Hat"));
    shown.removeAll(QStringLiteral("Chair"));
    QCOMPARE(shown, rows);
    QCOMPARE(rig.model->canUpdateTopLevel(scene.nodes(nodes)), canUpdate);
}

void TestModelRefresh::resetWhenKeptRowsCannotStay()
{
    TopScene scene;
    testScene()->setSelection({scene.propA, scene.propB});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(), QStringList({"PropA", "PropB", "Chair"}));
    const QPersistentModelIndex propBRow(rig.model->index(1, 0));

    // A row whose node is gone stands where no kept row may follow it: the rebuild from
    // the selection recreates the whole top level instead of updating it in place.
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(rig.model.get(), &QAbstractItemModel::rowsInserted);
    testScene()->removeNode(scene.propA);
    QVERIFY(!rig.model->canUpdateTopLevel(rig.model->topLevelNodes()));
    rig.model->rebuild(false, true);
    QCOMPARE(rig.childTexts(), QStringList({"PropB"}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(!propBRow.isValid());

    // A full rebuild always recreates the rows.
    const QPersistentModelIndex row(rig.model->index(0, 0));
    rig.model->rebuild(true, false);
    QVERIFY(!row.isValid());
    QCOMPARE(rig.childTexts(), QStringList({"PropB"}));
}

void TestModelRefresh::rebuildRequests()
{
    TopScene scene;
    testScene()->setSelection({scene.fig1, scene.propA, scene.propB});
    ModelRig rig;
    rig.rebuild();
    QSignalSpy full(rig.model.get(), &OxPropertyHierarchyEditViewModel::needFullRebuild);
    QSignalSpy fromSelection(rig.model.get(), &OxPropertyHierarchyEditViewModel::needRebuild);
    QSignalSpy process(rig.model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate);

    // Reparenting a bone changes the figure's bone rows: full rebuild.
    scene.hand->setNodeParent(scene.fig1);
    QCOMPARE(full.count(), 1);
    QCOMPARE(fromSelection.count(), 0);
    // Reparenting another shown node can move its row: rebuild from the selection.
    scene.chair->setNodeParent(scene.propB);
    QCOMPARE(fromSelection.count(), 1);
    QCOMPARE(full.count(), 1);
    QCOMPARE(process.count(), 0);
    rig.refresh();
    QCOMPARE(rig.childTexts(), QStringList({"Fig1", "PropA", "PropB", "Hat", "Chair"}));

    // A node that nothing shows raises nothing.
    OxNode* other = addNode(QStringLiteral("Other"));
    other->setLabel(QStringLiteral("Renamed"));
    other->setNodeParent(scene.propA);
    QCOMPARE(process.count(), 0);
    QCOMPARE(fromSelection.count(), 1);
    rig.refresh();

    // A watched node that leaves the scene: full rebuild, and its pending changes go.
    full.clear();
    scene.propB->setLabel(QStringLiteral("PropB2"));
    QCOMPARE(process.count(), 1);
    QSignalSpy dataChanged(rig.model.get(), &QAbstractItemModel::dataChanged);
    testScene()->removeNode(scene.propB);
    QVERIFY(full.count() >= 1);
    rig.model->processUpdate();
    QCOMPARE(dataChanged.count(), 0);
    rig.refresh();
    QCOMPARE(rig.childTexts(), QStringList({"Fig1", "PropA", "Hat", "Renamed"}));
}

void TestModelRefresh::coalescedDelivery()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxERCLink* link = addLink(a, b);
    link->setObjectName(QStringLiteral("link"));
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();

    OxPEHierarchyViewItemPtr hold(new WatchingItem(rig.model.get()));
    auto* watcher = static_cast<WatchingItem*>(hold.get());
    watcher->watchLink(link);
    watcher->watchProperty(b);
    watcher->watchNode(prop);
    watcher->watchNode(prop);  // Registered twice: delivered twice.

    QSignalSpy process(rig.model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate);
    for (int i = 0; i < 10; ++i)
        link->setScalar(0.5 + i);
    link->setSaveWithOutput(true);
    b->setLabel(QStringLiteral("B"));
    b->setName(QStringLiteral("bb"));
    a->setLabel(QStringLiteral("A"));  // Not watched by this item.
    prop->setLabel(QStringLiteral("P"));
    QCOMPARE(process.count(), 15);
    QVERIFY(watcher->calls.isEmpty());  // Nothing is delivered inside the signals.

    rig.model->processUpdate();
    // Nodes, then properties, then links; each mask once per registration.
    QCOMPARE(watcher->calls,
             QList<Call>({Call("Prop", OxPEHierarchyViewItem::NodeLabelChanged),
                          Call("Prop", OxPEHierarchyViewItem::NodeLabelChanged),
                          Call("bb", OxPEHierarchyViewItem::PropLabelChanged),
                          Call("link", OxPEHierarchyViewItem::LinkScalarChanged
                                           | OxPEHierarchyViewItem::LinkSaveWithOutputChanged)}));
    // Delivered changes are gone; an unwatched item hears no more.
    watcher->calls.clear();
    rig.model->processUpdate();
    QVERIFY(watcher->calls.isEmpty());
    watcher->unwatchNode(prop);
    prop->setLabel(QStringLiteral("P2"));
    rig.model->processUpdate();
    QVERIFY(watcher->calls.isEmpty());

    // Each change slot records its own flag.
    struct Case {
        std::function<void()> change;
        QString object;
        int flag;
    };
    OxNumericProperty* c = addFloat(prop, QStringLiteral("c"));
    OxNumericProperty* s = addFloat(prop, QStringLiteral("s"));
    OxNode* elsewhere = addNode(QStringLiteral("Elsewhere"));
    // What the additions left pending, delivered; a rebuild would drop this item's watches.
    rig.model->processUpdate();
    const QList<Case> table{
        {[&] { prop->setName(QStringLiteral("Prop2")); }, "Prop2", OxPEHierarchyViewItem::NodeLabelChanged},
        {[&] { addFloat(prop, QStringLiteral("d")); }, "Prop2", OxPEHierarchyViewItem::NodePropertyListChanged},
        {[&] { addFloat(prop, QStringLiteral("e"), QString(), true); }, "Prop2", OxPEHierarchyViewItem::NodePropertyListChanged},
        {[&] { b->linkProperty(c); }, "bb", OxPEHierarchyViewItem::PropLinkChanged},
        {[&] { b->unlink(); }, "bb", OxPEHierarchyViewItem::PropLinkChanged},
        {[&] { addLink(c, b); }, "bb", OxPEHierarchyViewItem::PropControllerListChanged},
        {[&] { addLink(b, s); }, "bb", OxPEHierarchyViewItem::PropSlaveControllerListChanged},
        {[&] { addAlias(b, elsewhere); }, "bb", OxPEHierarchyViewItem::PropAliasListChanged},
        {[&] { link->setType(OxERCLink::ERCAdd); }, "link", OxPEHierarchyViewItem::LinkTypeChanged},
        {[&] { link->setType(OxERCLink::ERCMultiply); }, "link", OxPEHierarchyViewItem::LinkTypeChanged | OxPEHierarchyViewItem::LinkStageChanged},
        {[&] { link->setKeyInterpolation(OxERCLink::TCB); }, "link", OxPEHierarchyViewItem::LinkKeyInterpolationChanged},
        {[&] { link->addKeyValue(1, 2); }, "link", OxPEHierarchyViewItem::LinkKeysListChanged},
        {[&] { link->setKeyValue(0, 3); }, "link", OxPEHierarchyViewItem::LinkKeyChanged},
    };
    watcher->watchNode(prop);
    for (int i = 0; i < table.size(); ++i) {
        watcher->calls.clear();
        table.at(i).change();
        rig.model->processUpdate();
        QVERIFY2(watcher->calls == QList<Call>({Call(table.at(i).object, table.at(i).flag)}),
                 qPrintable(QStringLiteral("case %1: %2 calls").arg(i).arg(watcher->calls.size())));
    }
}

void TestModelRefresh::manyWatchersOfOneNode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("unwatched");
    QList<int> most, all;
    for (int i = 0; i < 40; ++i)
        (i < 30 ? most : all) << i;
    all = most + all;
    QTest::newRow("short list") << 5 << QList<int>({1, 3});
    QTest::newRow("long list, a few gone") << 40 << QList<int>({0, 7, 8, 39});
    QTest::newRow("long list, most gone") << 40 << most;
    QTest::newRow("long list, all gone") << 40 << all;
}

void TestModelRefresh::manyWatchersOfOneNode()
{
    // A row per parameter watches its figure: delivery keeps registration order, one call
    // per registration, whatever was unwatched and watched again in between.
    QFETCH(int, count);
    QFETCH(QList<int>, unwatched);
    OxNode* prop = addNode(QStringLiteral("Prop"));
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();

    QList<const OxPEHierarchyViewItem*> log;
    QList<OxPEHierarchyViewItemPtr> holds;
    QList<WatchingItem*> items;
    auto newItem = [&] {
        holds << OxPEHierarchyViewItemPtr(new WatchingItem(rig.model.get()));
        items << static_cast<WatchingItem*>(holds.last().get());
        items.last()->log = &log;
        return items.last();
    };
    QList<const OxPEHierarchyViewItem*> expected;
    auto watch = [&](WatchingItem* item) {
        item->watchNode(prop);
        expected << item;
    };
    auto unwatch = [&](WatchingItem* item) {
        item->unwatchNode(prop);
        expected.removeAll(item);
    };

    for (int i = 0; i < count; ++i)
        watch(newItem());
    watch(items.first());  // Twice: at the start and at the end.
    for (int i : qAsConst(unwatched))
        unwatch(items.at(i));
    WatchingItem* back = items.at(unwatched.first());
    WatchingItem* fresh = newItem();
    watch(fresh);
    watch(back);
    watch(newItem());
    unwatch(fresh);

    prop->setLabel(QStringLiteral("P"));
    rig.model->processUpdate();
    QCOMPARE(log, expected);
}

void TestModelRefresh::oneDataChangedOverTheTopLevel()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxERCLink* link = addLink(a, b, OxERCLink::ERCKeyed);
    link->addKeyValue(1, 1);
    OxNode* second = addNode(QStringLiteral("Second"));
    addFloat(second, QStringLiteral("z"));
    testScene()->setSelection({prop, second});
    ModelRig rig;
    rig.rebuild();
    const QModelIndex keys = rig.at({"Prop", "b", "Controllers", kStage0, "Keyed : a", "Attributes", "Keys"});
    QVERIFY(keys.isValid());

    QSignalSpy dataChanged(rig.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    for (int i = 0; i < 10; ++i)
        link->setKeyValue(0, i + 2.0);
    rig.refresh();
    QCOMPARE(dataChanged.count(), 1);
    const QModelIndex topLeft = dataChanged.at(0).at(0).value<QModelIndex>();
    const QModelIndex bottomRight = dataChanged.at(0).at(1).value<QModelIndex>();
    // One range under one parent: the top-level rows, both columns.
    QCOMPARE(topLeft, rig.model->index(0, 0));
    QCOMPARE(bottomRight, rig.model->index(1, 1));
    QCOMPARE(topLeft.parent(), bottomRight.parent());
    // Each watching "Keys" group rebuilt once for the ten signals (under "Controllers" of b
    // and under "Sub-Components" of a, wherever they were built).
    for (const QList<QVariant>& args : qAsConst(removed)) {
        const QModelIndex parent = args.at(0).value<QModelIndex>();
        QCOMPARE(rig.text(parent), QStringLiteral("Keys"));
    }
    QVERIFY(removed.count() >= 1);
    QCOMPARE(rig.childTexts(keys), QStringList({"Key 1: 11"}));

    // Changes that alter no text are delivered but repaint nothing.
    dataChanged.clear();
    removed.clear();
    link->removeKeyValue(0);
    rig.refresh();
    QVERIFY(removed.count() >= 1);
    QCOMPARE(rig.model->rowCount(keys), 0);
    QCOMPARE(dataChanged.count(), 0);
    link->setType(OxERCLink::ERCMultiply);
    rig.refresh();
    dataChanged.clear();
    link->setType(OxERCLink::ERCKeyed);  // Back to stage 0: the type and the stage change.
    QSignalSpy process(rig.model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate);
    addFloat(second, QStringLiteral("y"));
    rig.refresh();
    QCOMPARE(dataChanged.count(), 1);  // For the type change; the stage change adds none.
    dataChanged.clear();
    addFloat(second, QStringLiteral("w"));
    rig.refresh();
    QCOMPARE(dataChanged.count(), 0);
    QVERIFY(process.count() >= 1);
}

void TestModelRefresh::nodeChanges()
{
    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    OxBone* hip = addBone(figure, QStringLiteral("hip"));
    addFloat(hip, QStringLiteral("Bend"));
    addFloat(figure, QStringLiteral("Scale"));
    OxNode* prop = addNode(QStringLiteral("Prop"));
    addFloat(prop, QStringLiteral("b"));
    testScene()->setSelection({figure, prop});
    ModelRig rig;
    rig.rebuild();
    const QPersistentModelIndex bend(rig.at({"Figure", "Bones", "hip", "Bend"}));
    const QPersistentModelIndex scale(rig.at({"Figure", "Parameters", "Scale"}));
    const QPersistentModelIndex propB(rig.at({"Prop", "b"}));
    QVERIFY(bend.isValid() && scale.isValid() && propB.isValid());

    // A figure's new property rebuilds "Parameters" only; the bone rows stay.
    addFloat(figure, QStringLiteral("Age"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Figure", "Parameters"})), QStringList({"Age", "Scale"}));
    QVERIFY(!scale.isValid());
    QVERIFY(bend.isValid());
    // A prop's new (private) property rebuilds the prop's rows.
    addFloat(prop, QStringLiteral("a"), QString(), true);
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "a"}));
    QVERIFY(!propB.isValid());
    // A bone's new property rebuilds that bone's rows.
    addFloat(hip, QStringLiteral("Twist"));
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Figure", "Bones", "hip"})), QStringList({"Bend", "Twist"}));
    QVERIFY(!bend.isValid());

    // A rename only refreshes texts, in both columns of the rows below.
    const QPersistentModelIndex twist(rig.at({"Figure", "Bones", "hip", "Twist"}));
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    hip->setLabel(QStringLiteral("Hip"));
    figure->setLabel(QStringLiteral("Hero"));
    rig.refresh();
    QCOMPARE(removed.count(), 0);
    QVERIFY(twist.isValid());
    QCOMPARE(rig.text(twist, 1), QStringLiteral("Hip <Hero>"));
    QCOMPARE(rig.text(rig.model->index(0, 0)), QStringLiteral("Hero"));
}

void TestModelRefresh::propertyChanges()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxNode* other = addNode(QStringLiteral("Other"));
    OxNumericProperty* x = addFloat(other, QStringLiteral("x"));
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QPersistentModelIndex aRow(rig.at({"Prop", "a"}));
    const QPersistentModelIndex aLink(rig.at({"Prop", "a", "Link: "}));
    const QPersistentModelIndex aControllers(rig.at({"Prop", "a", "Controllers"}));
    const QPersistentModelIndex aStage(rig.at({"Prop", "a", "Controllers", kStage0}));
    const QPersistentModelIndex aSubStage(rig.at({"Prop", "a", "Sub-Components", kStage0}));
    QVERIFY(aStage.isValid() && aSubStage.isValid());
    QVERIFY(!rig.model->hasChildren(aStage));

    // A rename clears the row's cached texts; rows stay.
    a->setLabel(QStringLiteral("Alpha"));
    rig.refresh();
    QCOMPARE(rig.text(aRow), QStringLiteral("a (Alpha)"));
    QVERIFY(aLink.isValid());

    // Linking: the link row re-targets itself (the same row) with the target's node.
    a->linkProperty(x);
    rig.refresh();
    QVERIFY(aLink.isValid());
    QCOMPARE(rig.text(aLink), QStringLiteral("Link: x"));
    QCOMPARE(rig.text(aLink, 1), QStringLiteral("Other"));
    // Renaming the target, then its node, reaches the link row.
    x->setName(QStringLiteral("xx"));
    rig.refresh();
    QCOMPARE(rig.text(aLink), QStringLiteral("Link: xx (x)"));
    other->setLabel(QStringLiteral("Elsewhere"));
    rig.refresh();
    QCOMPARE(rig.text(aLink, 1), QStringLiteral("Elsewhere"));
    // Removing the link row unlinks; the row reads "Link: " after the host's signals.
    OxPEHierarchyViewItem* linkItem = rig.item(aLink);
    QVERIFY(linkItem->canRemove());
    linkItem->remove();
    QVERIFY(!a->getLinkedProperty());
    rig.refresh();
    QCOMPARE(rig.text(aLink), QStringLiteral("Link: "));
    QCOMPARE(rig.text(aLink, 1), QString());
    QVERIFY(!linkItem->canRemove());

    // A new controller rebuilds the stage rows below "Controllers" only.
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(rig.model.get(), &QAbstractItemModel::rowsInserted);
    addLink(b, a);
    rig.refresh();
    QVERIFY(aControllers.isValid());
    QVERIFY(aStage.isValid());
    QVERIFY(rig.model->hasChildren(aStage));
    QCOMPARE(rig.childTexts(aStage), QStringList({"Delta Add : b"}));
    for (const QList<QVariant>& args : qAsConst(inserted))
        QCOMPARE(rig.text(args.at(0).value<QModelIndex>()), kStage0);
    QVERIFY(inserted.count() >= 1);
    // And b's slave list: its "Sub-Components" stage lists a.
    QCOMPARE(rig.childTexts(rig.at({"Prop", "b", "Sub-Components", kStage0})),
             QStringList({"Delta Add : a (Alpha)"}));

    // A new alias rebuilds "Aliases" only; it has an expander only while there are aliases.
    const QPersistentModelIndex aliases(rig.at({"Prop", "a (Alpha)", "Aliases"}));
    QVERIFY(aliases.isValid());
    QVERIFY(!rig.model->hasChildren(aliases));
    inserted.clear();
    OxNumericProperty* alias = addAlias(a, other, QStringLiteral("aAlias"));
    rig.refresh();
    QVERIFY(aliases.isValid() && aLink.isValid() && aStage.isValid());
    QVERIFY(rig.model->hasChildren(aliases));
    QCOMPARE(rig.childTexts(aliases), QStringList({"aAlias"}));
    QCOMPARE(rig.childTexts(aliases, 1), QStringList({"Elsewhere"}));
    // Both rows that show a (its own and its ERC row under b) list the new alias.
    QCOMPARE(inserted.count(), 2);
    for (const QList<QVariant>& args : qAsConst(inserted))
        QCOMPARE(rig.text(args.at(0).value<QModelIndex>()), QStringLiteral("Aliases"));
    delete alias;
    rig.refresh();
    QVERIFY(!rig.model->hasChildren(aliases));
}

void TestModelRefresh::linkChanges()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxERCLink* link = addLink(a, b);
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QStringList controllers{"Prop", "b", "Controllers"};
    const QPersistentModelIndex erc(rig.at(controllers + QStringList{kStage0, "Delta Add : a"}));
    const QPersistentModelIndex attributes(rig.at(controllers + QStringList{kStage0, "Delta Add : a", "Attributes"}));
    QCOMPARE(rig.childTexts(attributes), QStringList({"Save With: a", "Type: Delta Add", "Scalar: 1"}));

    // Attribute texts follow the link; the rows stay.
    const QPersistentModelIndex scalarRow(attributes.model()->index(2, 0, attributes));
    link->setScalar(0.5);
    link->setSaveWithOutput(true);
    rig.refresh();
    QVERIFY(scalarRow.isValid());
    QCOMPARE(rig.childTexts(attributes), QStringList({"Save With: b", "Type: Delta Add", "Scalar: 0.5"}));

    // Type 0 to 6: the attributes are made anew and the ERC row is renamed.
    link->setType(OxERCLink::ERCKeyed);
    rig.refresh();
    QVERIFY(!scalarRow.isValid());
    QVERIFY(erc.isValid());
    QCOMPARE(rig.text(erc), QStringLiteral("Keyed : a"));
    QCOMPARE(rig.childTexts(attributes), QStringList({"Save With: b", "Type: Keyed", "Key Type: Linear", "Keys"}));
    link->setKeyInterpolation(OxERCLink::Constant);
    link->addKeyValue(10, 1);
    rig.refresh();
    QCOMPARE(rig.childTexts(attributes), QStringList({"Save With: b", "Type: Keyed", "Key Type: Constant", "Keys"}));
    QCOMPARE(rig.childTexts(rig.child(attributes, "Keys")), QStringList({"Key 10: 1"}));

    // A type of the other stage moves the link to the other stage row.
    link->setType(OxERCLink::ERCMultiply);
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at(controllers + QStringList{kStage0})), QStringList());
    QCOMPARE(rig.childTexts(rig.at(controllers + QStringList{kStage1})), QStringList({"Multiply : a"}));
    QCOMPARE(rig.childTexts(rig.at({"Prop", "a", "Sub-Components", kStage1})), QStringList({"Multiply : b"}));
    QVERIFY(!rig.model->hasChildren(rig.at(controllers + QStringList{kStage0})));

    // Removing the ERC row removes the link from its owner.
    OxPEHierarchyViewItem* ercItem = rig.item(rig.at(controllers + QStringList{kStage1, "Multiply : a"}));
    QVERIFY(ercItem->canRemove());
    ercItem->remove();
    QCOMPARE(b->getNumControllers(), 0);
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at(controllers + QStringList{kStage1})), QStringList());
    QCOMPARE(rig.childTexts(rig.at({"Prop", "a", "Sub-Components", kStage1})), QStringList());
}

void TestModelRefresh::rebuildKeepsDeliveringAfterInPlaceUpdate()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNode* second = addNode(QStringLiteral("Second"));
    addFloat(second, QStringLiteral("z"));
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QPersistentModelIndex aRow(rig.at({"Prop", "a"}));

    // Pending changes are delivered before the watches are dropped...
    a->setLabel(QStringLiteral("Alpha"));
    testScene()->setSelection({prop, second});
    rig.refresh();
    QVERIFY(aRow.isValid());
    QCOMPARE(rig.text(aRow), QStringLiteral("a (Alpha)"));
    // ...and the kept rows watch again afterwards, once each.
    QSignalSpy dataChanged(rig.model.get(), &QAbstractItemModel::dataChanged);
    a->setLabel(QStringLiteral("Again"));
    rig.refresh();
    QCOMPARE(rig.text(aRow), QStringLiteral("a (Again)"));
    QCOMPARE(dataChanged.count(), 1);
    addFloat(prop, QStringLiteral("b"));
    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    rig.refresh();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"a (Again)", "b"}));
}

void TestModelRefresh::renameThatResortsMovesRows_data()
{
    QTest::addColumn<QStringList>("parent");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("public property by name") << QStringList{"Prop"} << "a" << "name d"
                                             << QStringList{"b", "c", "d (a)", "m1", "M1 (m2)", "x", "y"};
    QTest::newRow("public property by label, names alike") << QStringList{"Prop"} << "m1" << "label zz"
                                                           << QStringList{"a", "b", "c", "M1 (m2)", "m1 (zz)", "x", "y"};
    QTest::newRow("private rows by their display node") << QStringList{"Prop"} << "apple" << "label zucchini"
                                                        << QStringList{"a", "b", "c", "m1", "M1 (m2)", "y", "x"};
    QTest::newRow("figure parameter") << QStringList{"Figure", "Parameters"} << "pa" << "name pz"
                                      << QStringList{"pb", "pc", "pz (pa)"};
    QTest::newRow("bone") << QStringList{"Figure", "Bones"} << "arm" << "label wrist"
                          << QStringList{"leg", "neck", "wrist"};
}

// A rename that moves a row keeps every row below the parent: the same items and their
// built children; the renamed row alone is taken out and put back, and every index held
// to another row stays.
void TestModelRefresh::renameThatResortsMovesRows()
{
    QFETCH(QStringList, parent);
    QFETCH(QString, renamed);
    QFETCH(QString, change);
    QFETCH(QStringList, rows);

    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    QHash<QString, QObject*> objects;
    for (const char* bone : {"arm", "leg", "neck"}) {
        objects.insert(bone, addBone(figure, bone));
        addFloat(static_cast<OxNode*>(objects.value(bone)), "bend");
    }
    for (const char* name : {"pa", "pb", "pc"})
        objects.insert(name, addFloat(figure, name));
    OxNode* prop = addNode(QStringLiteral("Prop"));
    for (const char* name : {"a", "b", "c"})
        objects.insert(name, addFloat(prop, name));
    // Names alike ignoring case: the labels decide.
    objects.insert("m1", addFloat(prop, "m1", "m1"));
    addFloat(prop, "M1", "m2");
    for (const char* node : {"apple", "melon"}) {
        objects.insert(node, addNode(node));
        addFloat(prop, node == QLatin1String("apple") ? "x" : "y", QString(), true)
            ->setDisplayNodeOverride(static_cast<OxNode*>(objects.value(node)));
    }
    testScene()->setSelection({figure, prop});

    ModelRig rig;
    rig.rebuild();

    const QModelIndex parentIndex = rig.at(parent);
    QVERIFY(parentIndex.isValid());
    // Every row below the parent built, with a persistent index to it and to its first child.
    QList<QPersistentModelIndex> held;
    QList<const OxPEHierarchyViewItem*> items;
    QList<const QObject*> shown;
    for (int row = 0; row < rig.model->rowCount(parentIndex); ++row) {
        const QModelIndex index = rig.model->index(row, 0, parentIndex);
        QVERIFY(rig.model->rowCount(index) > 0);
        held << QPersistentModelIndex(index) << QPersistentModelIndex(rig.model->index(0, 1, index));
        items << rig.item(index) << rig.item(held.last());
        shown << shownBy(rig.item(index)) << nullptr;
    }

    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(rig.model.get(), &QAbstractItemModel::rowsInserted);
    int layouts = 0;
    QObject counting;  // Goes before layouts does, and the connection with it.
    QObject::connect(rig.model.get(), &QAbstractItemModel::layoutChanged, &counting, [&layouts] { ++layouts; });
    const QStringList what = change.split(' ');
    QObject* object = objects.value(renamed);
    if (what.first() == QLatin1String("name"))
        static_cast<OxProperty*>(object)->setName(what.last());
    else if (auto* p = qobject_cast<OxProperty*>(object))
        p->setLabel(what.last());
    else
        static_cast<OxNode*>(object)->setLabel(what.last());
    rig.refresh();

    QCOMPARE(rig.childTexts(rig.at(parent)), rows);
    // The one row out of place is taken out and the same item put back, its rows built;
    // every other row stays, and every index held to it.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(layouts, 0);
    const OxPEHierarchyViewItem* moved =
        rig.item(rig.model->index(inserted.first().at(1).toInt(), 0, rig.at(parent)));
    QVERIFY(items.contains(moved));
    QVERIFY(moved->childrenBuilt());
    for (int i = 0; i < held.size(); ++i) {
        if (items.at(i - i % 2) == moved) {
            QVERIFY(!held.at(i).isValid());
            continue;
        }
        QVERIFY(held.at(i).isValid());
        QCOMPARE(rig.item(held.at(i)), items.at(i));
        QCOMPARE(rig.model->index(held.at(i).row(), held.at(i).column(), held.at(i).parent()),
                 QModelIndex(held.at(i)));
        if (shown.at(i)) {
            QCOMPARE(shownBy(rig.item(held.at(i))), shown.at(i));
            QVERIFY(rig.item(held.at(i))->childrenBuilt());
        }
    }

    const QString why = oracle::differenceFromFresh(rig.model.get());
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

QTEST_MAIN(TestModelRefresh)
#include "tst_modelrefresh.moc"

// Two models watch the same objects; the one destroyed first must leave them nothing that
// still reaches it, and the other keeps hearing every change.
void TestModelRefresh::modelGoneBeforeTheObjects()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxERCLink* link = addLink(a, b);
    testScene()->setSelection({prop});
    ModelRig kept;
    kept.rebuild();
    const QStringList erc{"Prop", "b", "Controllers", kStage0, "Delta Add : a"};
    const QPersistentModelIndex attributes(kept.child(kept.at(erc), "Attributes"));
    QVERIFY(attributes.isValid());
    {
        ModelRig gone;
        gone.rebuild();
        QVERIFY(gone.at(erc).isValid());
    }
    QSignalSpy requests(kept.model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate);
    prop->setLabel(QStringLiteral("Prop 2"));
    b->setLabel(QStringLiteral("B"));
    link->setScalar(0.25);
    QCOMPARE(requests.count(), 3);
    kept.refresh();
    QCOMPARE(kept.childTexts(), QStringList({"Prop 2"}));
    QCOMPARE(kept.childTexts(attributes), QStringList({"Save With: a", "Type: Delta Add", "Scalar: 0.25"}));
}
