// The node and property drop-downs: their entries, and how they follow the scene and the node.

#include "hostwidgets.h"

#include "oxnodelistfilter.h"
#include "oxnodeselectiondropdown.h"
#include "oxpropertyhelper.h"
#include "oxpropertyselectiondropdown.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Checks the node and property drop-downs by comparing the texts they show with expected lists,
// first for fixed contents and then while the scene or node changes under a living widget. The
// entries tests build a small scene per data row and read the list once, with labels() turning the
// offered properties into comparable texts. The follow tests are one long sequence each: every
// step starts from the entries, the choice and the signal count left by the one before, so steps
// cannot be reordered alone. TopAncestorFilter restricts the node list and records how the
// drop-down calls it.
QStringList labels(const QList<OxProperty*>& props)
{
    QStringList texts;
    for (OxProperty* prop : props)
        texts << prop->getLabel();
    return texts;
}

// Offers the nodes under one top-most ancestor; counts the refill brackets.
class TopAncestorFilter : public OxNodeSelectionFilter
{
public:
    // The flag is optional and not owned; when given, it must outlive the filter, whose destructor
    // writes to it.
    explicit TopAncestorFilter(OxNode* top, bool* destroyed = nullptr) : m_top(top), m_destroyed(destroyed) {}
    ~TopAncestorFilter() override
    {
        // Lets the test see the deletion without touching the filter pointer, which is dangling by
        // then.
        if (m_destroyed)
            *m_destroyed = true;
    }

    // Counted together with nodeAddEnded(), so a test can tell that each refill that was begun was
    // also finished.
    void nodeAddStarting() override { ++starts; }
    // Climbs from the node to the ancestor without a parent and compares that one with the chosen
    // top. "Bulb" below "Lamp" ends at "Lamp", so a filter for "Anna" refuses it. A null node is
    // refused.
    bool acceptNode(OxNode* node) override
    {
        while (node && node->getNodeParent())
            node = node->getNodeParent();
        return node && node == m_top;
    }
    void nodeAddEnded() override { ++ends; }

    int starts = 0;
    int ends = 0;

private:
    // Becomes null when the node is deleted; no node matches from then on, and the filter never
    // compares with a dangling pointer.
    QPointer<OxNode> m_top;
    bool* m_destroyed;
};

} // namespace

class TestDropDowns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    // Runs before each data row, so figures added for one row do not show up in the next.
    void init() { oxScene->clear(); }
    void nodeDropDownEntries_data();
    void nodeDropDownEntries();
    void nodeDropDownFollowsScene();
    void propertyDropDownEntries_data();
    void propertyDropDownEntries();
    void propertyDropDownFollowsNode();
};

void TestDropDowns::nodeDropDownEntries_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("allowNone");
    QTest::addColumn<QStringList>("entries");

    // Two figures with a bone of the same label, and a plain prop.
    const QStringList all = {"Anna", "Hip (Anna)", "Chest", "Ben", "Hip (Ben)", "Lamp"};
    // "Hip" occurs in both figures, so each gets its figure's label in brackets; "Chest" is unique
    // and stays plain.
    QTest::newRow("every node") << "OxNode" << false << all;
    QTest::newRow("no class name: every node") << "" << false << all;
    QTest::newRow("with None") << "OxNode" << true << (QStringList("None") + all);
    // The bracketed labels remain although the figures themselves are not listed.
    QTest::newRow("bones") << "OxBone" << false << QStringList({"Hip (Anna)", "Chest", "Hip (Ben)"});
    QTest::newRow("figures, with None") << "OxSkeleton" << true << QStringList({"None", "Anna", "Ben"});
}

void TestDropDowns::nodeDropDownEntries()
{
    QFETCH(QString, className);
    QFETCH(bool, allowNone);
    QFETCH(QStringList, entries);

    addFigure(QStringLiteral("Anna"), {"Hip", "Chest"});
    addFigure(QStringLiteral("Ben"), {"Hip"});
    addNode(QStringLiteral("Lamp"));

    OxNodeSelectionDropDown dropDown(nullptr, className, allowNone);
    QCOMPARE(comboTexts(&dropDown), entries);
    // The "None" entry is not a node: that row shows seven entries but counts six nodes.
    QCOMPARE(dropDown.getNumNodes(), entries.size() - (allowNone ? 1 : 0));
    // Nothing is chosen until someone chooses.
    QVERIFY(!dropDown.getSelectedNode());
    // With "None" the box rests on that entry at index 0; without it there is no current entry,
    // hence -1.
    QCOMPARE(dropDown.currentIndex(), allowNone ? 0 : -1);
}

void TestDropDowns::nodeDropDownFollowsScene()
{
    OxSkeleton* anna = addFigure(QStringLiteral("Anna"), {"Hip", "Chest"});
    OxNode* lamp = addNode(QStringLiteral("Lamp"));
    OxNode* hip = anna->findBone(QStringLiteral("Hip"));
    OxNode* chest = anna->findBone(QStringLiteral("Chest"));

    // Declared before the drop-down and therefore destroyed after it, so a filter deleted along
    // with the widget still has a valid flag to write to.
    bool firstFilterGone = false;
    auto* filter = new TopAncestorFilter(anna, &firstFilterGone);
    OxNodeSelectionDropDown dropDown(filter, QStringLiteral("OxNode"), false);
    showActive(&dropDown);
    // Just one "Hip" is offered here, so it carries no figure name.
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Chest"}));
    // Building the list calls the filter's start and end once, not once per node.
    QCOMPARE(filter->starts, 1);
    QCOMPARE(filter->ends, 1);
    QSignalSpy changed(&dropDown, SIGNAL(nodeSelectionChanged()));

    // A refused node cannot be chosen; an offered one can, by code and by keyboard.
    QVERIFY(!dropDown.setSelectedNode(lamp));
    QVERIFY(!dropDown.getSelectedNode());
    // The choice was empty before and after the refused call, so no change is signalled.
    QCOMPARE(changed.count(), 0);
    QVERIFY(dropDown.setSelectedNode(hip));
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&dropDown, Qt::Key_Down);
    QCOMPARE(dropDown.getSelectedNode(), chest);
    QCOMPARE(changed.count(), 2);
    QTest::keyClick(&dropDown, Qt::Key_Up);
    QCOMPARE(dropDown.getSelectedNode(), hip);
    QCOMPARE(changed.count(), 3);

    // New nodes inside the hierarchy join, others do not; the choice stays.
    // Each below its parent before it joins the scene.
    auto* hand = new OxNode(QStringLiteral("Hand"));
    // The filter climbs the parents when the node is offered; without a parent "Hand" would count
    // as its own top and be refused.
    hand->setNodeParent(chest);
    oxScene->addNode(hand);
    auto* bulb = new OxNode(QStringLiteral("Bulb"));
    bulb->setNodeParent(lamp);
    oxScene->addNode(bulb);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Chest", "Hand"}));
    // How many refills the additions cause is left open; what matters is that each start has its
    // end.
    QCOMPARE(filter->starts, filter->ends);
    QCOMPARE(dropDown.getSelectedNode(), hip);
    // Refilling the list must not be reported as a change of choice, so the count stays at 3.
    QCOMPARE(changed.count(), 3);

    // Labels follow.
    chest->setLabel(QStringLiteral("Torso"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Hip", "Torso", "Hand"}));

    // Removing the chosen node leaves nothing chosen, and says so once.
    oxScene->removeNode(hip);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso", "Hand"}));
    QVERIFY(!dropDown.getSelectedNode());
    QCOMPARE(changed.count(), 4);

    // Deleting a node outright (not through the scene) is followed too.
    QVERIFY(dropDown.setSelectedNode(hand));
    // Restarts the count, so the single signal expected below belongs to the deletion alone.
    changed.clear();
    delete hand;
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso"}));
    QVERIFY(!dropDown.getSelectedNode());
    QCOMPARE(changed.count(), 1);

    // A new filter replaces (and deletes) the old one; a refused choice is dropped.
    QVERIFY(dropDown.setSelectedNode(anna));
    // The new filter accepts what lies under "Lamp", so "Anna" loses its place as the choice. The
    // filter variable must not be used after this call.
    dropDown.setFilter(new TopAncestorFilter(lamp));
    QVERIFY(firstFilterGone);
    // "Bulb" was refused when it was added; changing the filter judges the whole scene again.
    QCOMPARE(comboTexts(&dropDown), QStringList({"Lamp", "Bulb"}));
    QVERIFY(!dropDown.getSelectedNode());

    // No filter: every node.
    dropDown.setFilter(nullptr);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Anna", "Torso", "Lamp", "Bulb"}));

    // A new scene replaces every entry.
    oxScene->clear();
    QVERIFY(comboTexts(&dropDown).isEmpty());
    // Shows that the drop-down still follows additions after the scene was emptied.
    OxNode* lamp2 = addNode(QStringLiteral("Lamp"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Lamp"}));
    QVERIFY(dropDown.setSelectedNode(lamp2));
}

void TestDropDowns::propertyDropDownEntries_data()
{
    QTest::addColumn<bool>("numericOnly");
    QTest::addColumn<bool>("showHidden");
    QTest::addColumn<QStringList>("entries");

    // Entries are sorted by label. The private "Rig" is offered in each row, while "Secret" needs
    // showHidden and the string property "Title" drops out of the numeric rows.
    QTest::newRow("everything shown") << false << false << QStringList({"Bend", "Count", "Rig", "Title"});
    QTest::newRow("numeric") << true << false << QStringList({"Bend", "Count", "Rig"});
    QTest::newRow("numeric and hidden") << true << true << QStringList({"Bend", "Count", "Rig", "Secret"});
    QTest::newRow("hidden") << false << true << QStringList({"Bend", "Count", "Rig", "Secret", "Title"});
}

void TestDropDowns::propertyDropDownEntries()
{
    QFETCH(bool, numericOnly);
    QFETCH(bool, showHidden);
    QFETCH(QStringList, entries);

    OxNode* box = addNode(QStringLiteral("Box"));
    // Added out of alphabetical order, so that a list in order of creation would not pass.
    addProp(box, new OxStringProperty(QStringLiteral("title")), QStringLiteral("Title"));
    addProp(box, new OxIntProperty(QStringLiteral("count")), QStringLiteral("Count"));
    addProp(box, new OxFloatProperty(QStringLiteral("bend")), QStringLiteral("Bend"));
    addProp(box, new OxFloatProperty(QStringLiteral("rig")), QStringLiteral("Rig"), true);
    addProp(box, new OxFloatProperty(QStringLiteral("secret")), QStringLiteral("Secret"))->setHidden(true);

    OxPropertySelectionDropDown dropDown(nullptr);
    dropDown.setNumericOnly(numericOnly);
    dropDown.setShowHidden(showHidden);
    dropDown.setNode(box);
    QCOMPARE(comboTexts(&dropDown), entries);
    // The property list has the same order as the visible entries; with a single group there are
    // no headings to set them apart.
    QCOMPARE(labels(dropDown.getProperties()), entries);
    QVERIFY(!dropDown.getSelectedProperty());
}

void TestDropDowns::propertyDropDownFollowsNode()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    OxNode* ball = addNode(QStringLiteral("Ball"));
    auto* bend = addProp(box, new OxFloatProperty(QStringLiteral("bend")), QStringLiteral("Bend"));
    auto* twist = addProp(box, new OxFloatProperty(QStringLiteral("twist")), QStringLiteral("Twist"));
    auto* count = addProp(box, new OxIntProperty(QStringLiteral("count")), QStringLiteral("Count"));
    addProp(ball, new OxFloatProperty(QStringLiteral("spin")), QStringLiteral("Spin"));

    OxPropertySelectionDropDown dropDown(nullptr);
    dropDown.setNumericOnly(true);
    dropDown.setNode(box);
    showActive(&dropDown);
    // Connected after the first fill, so the counts below start with the first choice.
    QSignalSpy changed(&dropDown, SIGNAL(propertySelectionChanged()));
    QVERIFY(dropDown.setSelectedProperty(count));
    QCOMPARE(changed.count(), 1);
    // The order is "Bend", "Count", "Twist", so Up from "Count" reaches "Bend".
    QTest::keyClick(&dropDown, Qt::Key_Up);
    QCOMPARE(dropDown.getSelectedProperty(), bend);
    QCOMPARE(changed.count(), 2);

    // Added, relabelled and removed properties show at once; the choice stays.
    auto* arm = addProp(box, new OxFloatProperty(QStringLiteral("arm")), QStringLiteral("Arm"));
    // "Arm" sorts ahead of "Bend" and moves it from index 0 to 1, so the choice has to follow the
    // property and not the index.
    QCOMPARE(comboTexts(&dropDown), QStringList({"Arm", "Bend", "Count", "Twist"}));
    twist->setLabel(QStringLiteral("Curl"));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Arm", "Bend", "Count", "Curl"}));
    QVERIFY(OxPropertyHelper::helperRemoveProperty(arm));
    QCOMPARE(comboTexts(&dropDown), QStringList({"Bend", "Count", "Curl"}));
    QCOMPARE(dropDown.getSelectedProperty(), bend);
    QCOMPARE(changed.count(), 2);

    // Losing the chosen property leaves nothing chosen, said once.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(bend));
    QVERIFY(!dropDown.getSelectedProperty());
    QCOMPARE(changed.count(), 3);

    // Excluded properties are not offered; an empty list brings them back.
    QVERIFY(dropDown.setSelectedProperty(count));
    dropDown.setExcludeList({twist});
    QCOMPARE(comboTexts(&dropDown), QStringList({"Count"}));
    QCOMPARE(dropDown.getSelectedProperty(), count);
    // A refused choice also drops the earlier one: count was selected until this call.
    QVERIFY(!dropDown.setSelectedProperty(twist));
    QVERIFY(!dropDown.getSelectedProperty());
    dropDown.setExcludeList({});
    QCOMPARE(comboTexts(&dropDown), QStringList({"Count", "Curl"}));

    // Several groups: each path heads its entries and cannot be chosen.
    count->setPath(QStringLiteral("/Shape"));
    twist->setPath(QStringLiteral("/Pose"));
    // Headings appear once the properties have different paths; they are sorted, and the entries
    // below them are indented by two blanks.
    QCOMPARE(comboTexts(&dropDown), QStringList({"/Pose", "  Curl", "/Shape", "  Count"}));
    auto* model = qobject_cast<QStandardItemModel*>(dropDown.model());
    QVERIFY(model);
    // The heading is disabled in the model, which is what keeps mouse and keyboard from choosing
    // it.
    QVERIFY(!(model->item(0)->flags() & Qt::ItemIsEnabled));
    QVERIFY(dropDown.setSelectedProperty(twist));
    // "Curl" is at row 1 and "Count" at row 3, so one press has to skip the disabled row 2.
    QTest::keyClick(&dropDown, Qt::Key_Down);
    QCOMPARE(dropDown.getSelectedProperty(), count);  // over the "/Shape" heading

    // Another node: its own list and nothing chosen; its deletion empties the list.
    changed.clear();
    dropDown.setNode(ball);
    QCOMPARE(comboTexts(&dropDown), QStringList({"Spin"}));
    QVERIFY(!dropDown.getSelectedProperty());
    // Changing the node drops the choice of count, reported once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(dropDown.setSelectedProperty(ball->findProperty(QStringLiteral("spin"))));
    oxScene->removeNode(ball);
    // The drop-down lets go of the removed node by itself; ball is not used after its removal.
    QVERIFY(!dropDown.getNode());
    QCOMPARE(dropDown.count(), 0);
    QVERIFY(!dropDown.getSelectedProperty());
}

// Supplies the QApplication that the widgets and startHostWidgets() rely on.
QTEST_MAIN(TestDropDowns)
#include "tst_dropdowns.moc"
