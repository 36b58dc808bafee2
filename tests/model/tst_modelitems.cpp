// Rows of the hierarchy: the shape of the tree, texts, icons, sort orders, lazy children,
// the item pointer in a variant and rows whose host objects are gone.

#include "modelfixture.h"

#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Builds small scenes and compares the rows the hierarchy model shows for them: texts, types,
// flags, icons and order. It also follows the rows' lifetime: when children are built, which
// notifications a change raises, which items a rebuild keeps, and what a held row answers after
// its model or host object is gone. ShapeScene supplies one scene with most kinds of rows, and
// other tests make their own. The order is the same throughout: fill the scene, set the selection,
// rebuild a ModelRig, and call refresh() after later host changes.
const QString kLink = QStringLiteral("Link: ");
const QString kStage0 = QStringLiteral("1st Stage (Add/Subtract)");
const QString kStage1 = QStringLiteral("2nd Stage (Multiply/Divide)");

// QIcon has no equality operator, so icons are drawn at 16 by 16 and compared as images.
// styleImage() uses the same size, without which the comparison would fail for equal icons.
QImage iconImage(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

QImage styleImage(QStyle::StandardPixmap pixmap)
{
    return OxStyle::icon(pixmap).pixmap(16, 16).toImage();
}

// A figure with bones, a prop with sorted, private, aliased and linked properties, and a
// driven property with links of both stages.
struct ShapeScene
{
    // Creation order is part of the expected results: nodes appear in scene order, and links
    // within a stage in the order they were added.
    ShapeScene()
    {
        figure = addFigure(QStringLiteral("Figure"));
        hip = addBone(figure, QStringLiteral("hip"));
        // Left Hand is a child of hip and is made before abdomen, so a list in tree or creation
        // order would differ from the flat, sorted one the tests expect.
        hand = addBone(figure, QStringLiteral("Left Hand"), hip);
        abdomen = addBone(figure, QStringLiteral("abdomen"), hip);
        // Belongs to the figure itself and therefore appears under "Parameters" and not under a
        // bone.
        scale = addFloat(figure, QStringLiteral("Scale"));
        handGrasp = addFloat(hand, QStringLiteral("Grasp"));

        prop = addNode(QStringLiteral("Prop"));
        // The names mix upper and lower case and are added out of order, so the expected order can
        // only come from sorting that ignores case.
        bMorph = addFloat(prop, QStringLiteral("b_morph"));
        bMorph->setMorph(true);
        aPose = addFloat(prop, QStringLiteral("A_pose"));
        aScale = addFloat(prop, QStringLiteral("a_scale"));
        // Being both rig and morph property lets icons() check which of the two decides the icon.
        aScale->setRigProperty(true);
        aScale->setMorph(true);
        privateProp = addFloat(prop, QStringLiteral("Hidden"), QString(), true);
        // A property that is not numeric; it must not show up as a row anywhere below Prop.
        prop->addProperty(new OxStringProperty(QStringLiteral("Note")));
        alias = addAlias(aPose, prop, QStringLiteral("A_pose_alias"));

        driven = addNode(QStringLiteral("Driven"));
        // Name and label differ, so the row text becomes "CTRLBend (Bend)".
        target = addFloat(driven, QStringLiteral("CTRLBend"), QStringLiteral("Bend"));
        c1 = addFloat(driven, QStringLiteral("c1"));
        c2 = addFloat(driven, QStringLiteral("c2"));
        c3 = addFloat(driven, QStringLiteral("c3"));
        scalarLink = addLink(c1, target, OxERCLink::ERCDeltaAdd);
        scalarLink->setScalar(0.5);
        keyedLink = addLink(c2, target, OxERCLink::ERCKeyed);
        keyedLink->addKeyValue(10.0, 1.0);
        // Added after key 10 although it is smaller; the key rows must still begin with -2.5.
        keyedLink->addKeyValue(-2.5, 0.25);
        mulLink = addLink(c3, target, OxERCLink::ERCMultiply);
        // Changes the end the "Save With" row names: this link shows its output CTRLBend, while
        // the other two show their controllers c1 and c2.
        mulLink->setSaveWithOutput(true);
        // An alias can drive a property too; its ERC row then shows the alias target.
        aliasLink = new OxERCLink(alias, OxERCLink::ERCAdd);
        // Makes a chain: the alias drives c3, and c3 drives CTRLBend through mulLink. The tree can
        // then be followed through one more level of controllers.
        c3->insertController(aliasLink);

        // Only a bone of the figure is selected, yet the row expected at the top is the figure.
        testScene()->setSelection({prop, hand, driven});
    }

    // Plain pointers for the tests' use; this struct deletes nothing and does not notice when a
    // test deletes one of the objects.
    OxSkeleton* figure;
    OxBone* hip;
    OxBone* hand;
    OxBone* abdomen;
    OxNumericProperty* scale;
    OxNumericProperty* handGrasp;
    OxNode* prop;
    OxNumericProperty* bMorph;
    OxNumericProperty* aPose;
    OxNumericProperty* aScale;
    OxNumericProperty* privateProp;
    OxNumericProperty* alias;
    OxNode* driven;
    OxNumericProperty* target;
    OxNumericProperty* c1;
    OxNumericProperty* c2;
    OxNumericProperty* c3;
    OxERCLink* scalarLink;
    OxERCLink* keyedLink;
    OxERCLink* mulLink;
    OxERCLink* aliasLink;
};

}  // namespace

class TestModelItems : public QObject
{
    Q_OBJECT

private slots:
    void init() { testScene(); resetScene(); }
    void cleanup() { resetScene(); }

    void treeShape_data();
    void treeShape();
    void columnOneTexts();
    void typesAndFlags();
    void icons();
    void displayHelpers();
    void sortOrders();
    void rowOrderKeepsTheComparisons_data();
    void rowOrderKeepsTheComparisons();
    void childrenAreBuiltOnlyWhenAsked();
    void rebuildChildrenNotifications();
    void rootRowsAnnounceThemselves();
    void rebuildTakesRowsBack();
    void itemPointerVariant();
    void itemsOutliveTheirModel();
    void deletedHostObjects();
};

// Each data row is a path of displayed texts and the complete list of child texts expected there.
// The empty path means the top level.
void TestModelItems::treeShape_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("children");

    auto row = [](const char* name, const QStringList& path, const QStringList& children) {
        QTest::newRow(name) << path << children;
    };
    // Prop comes before the hand in the selection, but the hand's figure is still listed first.
    row("top level: figures first, then scene order", {},
        {"Figure", "Prop", "Driven"});
    row("figure", {"Figure"}, {"Bones", "Parameters"});
    row("bones: flat, by label ignoring case", {"Figure", "Bones"},
        {"abdomen", "hip", "Left Hand"});
    row("bone row lists its own properties", {"Figure", "Bones", "Left Hand"}, {"Grasp"});
    row("parameters", {"Figure", "Parameters"}, {"Scale"});
    // Case is ignored, which puts a_scale between A_pose_alias and b_morph. The string property
    // Note is missing, and the private property follows the public ones.
    row("node: public sorted, numeric only, then private", {"Prop"},
        {"A_pose", "A_pose_alias", "a_scale", "b_morph", "Hidden"});
    row("plain property", {"Prop", "A_pose"}, {kLink, "Aliases", "Sub-Components", "Controllers"});
    row("aliases", {"Prop", "A_pose", "Aliases"}, {"A_pose_alias"});
    // The same alias has two kinds of rows. Under its target's "Aliases" group the target is
    // already plain from the place, so only Sub-Components follow; below the node, the next entry,
    // it also gets an "Alias Of" row.
    row("alias row", {"Prop", "A_pose", "Aliases", "A_pose_alias"}, {"Sub-Components"});
    row("alias property", {"Prop", "A_pose_alias"}, {"Alias Of: A_pose", "Sub-Components"});
    // A_pose has no controllers at all, so the stage rows must exist even when both are empty.
    row("groups have both stages", {"Prop", "A_pose", "Controllers"}, {kStage0, kStage1});
    row("stages in host order", {"Driven", "CTRLBend (Bend)", "Controllers", kStage0},
        {"Delta Add : c1", "Keyed : c2"});
    row("second stage", {"Driven", "CTRLBend (Bend)", "Controllers", kStage1},
        {"Multiply : c3"});
    // Going up through Controllers, the row shows the driving property c1 and continues only in
    // that direction, without Sub-Components.
    row("ERC row under Controllers", {"Driven", "CTRLBend (Bend)", "Controllers", kStage0,
                                      "Delta Add : c1"},
        {"Attributes", kLink, "Controllers"});
    // Going down, the row shows the driven property instead and continues with its Aliases and
    // Sub-Components, without Controllers.
    row("ERC row under Sub-Components", {"Driven", "c1", "Sub-Components", kStage0,
                                         "Delta Add : CTRLBend (Bend)"},
        {"Attributes", kLink, "Aliases", "Sub-Components"});
    // The row shows an alias, so the "Link: " row gives way to the alias target and no Controllers
    // group follows.
    row("ERC row of an alias", {"Driven", "c3", "Controllers", kStage0, "Add : A_pose_alias"},
        {"Attributes", "Alias Of: A_pose"});
    row("attributes of a Delta Add", {"Driven", "c1", "Sub-Components", kStage0,
                                      "Delta Add : CTRLBend (Bend)", "Attributes"},
        {"Save With: c1", "Type: Delta Add", "Scalar: 0.5"});
    row("attributes of a Keyed link", {"Driven", "c2", "Sub-Components", kStage0,
                                       "Keyed : CTRLBend (Bend)", "Attributes"},
        {"Save With: c2", "Type: Keyed", "Key Type: Linear", "Keys"});
    row("keys in key order", {"Driven", "c2", "Sub-Components", kStage0,
                              "Keyed : CTRLBend (Bend)", "Attributes", "Keys"},
        {"Key -2.5: 0.25", "Key 10: 1"});
    // Neither Delta Add nor Keyed, so there is no row for a scalar or for keys.
    row("attributes of another type; saved with the output", {"Driven", "c3", "Sub-Components",
                                                               kStage1, "Multiply : CTRLBend (Bend)",
                                                               "Attributes"},
        {"Save With: CTRLBend (Bend)", "Type: Multiply"});
    // Follows the chain up from CTRLBend over c3 to the alias that drives c3.
    row("chain: a controller's own controllers", {"Driven", "CTRLBend (Bend)", "Controllers",
                                                  kStage1, "Multiply : c3", "Controllers", kStage0},
        {"Add : A_pose_alias"});
}

void TestModelItems::treeShape()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, children);

    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();
    const QModelIndex parent = rig.at(path);
    // An invalid index is right only for the empty path, where it means the root. For other paths
    // it would make childTexts() list the top level and hide a row that was not found.
    QVERIFY2(path.isEmpty() || parent.isValid(), qPrintable(path.join(" / ")));
    QCOMPARE(rig.childTexts(parent), children);
}

void TestModelItems::columnOneTexts()
{
    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();

    QCOMPARE(rig.text(rig.at({"Prop", "A_pose"}), 1), QStringLiteral("Prop"));
    // A bone's name alone would not tell two figures apart, so its figure's label is added in
    // angle brackets.
    QCOMPARE(rig.text(rig.at({"Figure", "Bones", "Left Hand", "Grasp"}), 1),
             QStringLiteral("Left Hand <Figure>"));
    // Node rows and groups show nothing in column 1.
    QCOMPARE(rig.model->data(rig.at({"Prop"}).sibling(0, 1)), QVariant());
    QCOMPARE(rig.model->data(rig.at({"Figure", "Bones"}).sibling(0, 1)), QVariant());
    // An ERC row names the node of the property it shows, a link row its target's node.
    QCOMPARE(rig.text(rig.at({"Driven", "c3", "Controllers", kStage0, "Add : A_pose_alias"}), 1),
             QStringLiteral("Prop"));

    // Linked after the rows were built, so the row text has to change from "Link: " to "Link:
    // Grasp" at the refresh.
    scene.aPose->linkProperty(scene.handGrasp);
    rig.refresh();
    const QModelIndex link = rig.at({"Prop", "A_pose", "Link: Grasp"});
    QVERIFY(link.isValid());
    QCOMPARE(rig.text(link, 1), QStringLiteral("Left Hand <Figure>"));
    // The figure's label is part of that text: renaming the figure reaches the row.
    scene.figure->setLabel(QStringLiteral("Hero"));
    // The index "link" is used again after this refresh: a rename changes texts but must leave the
    // row in its place.
    rig.refresh();
    QCOMPARE(rig.text(link, 1), QStringLiteral("Left Hand <Hero>"));
    // The path itself starts with the new label, because the top-level row is renamed as well.
    QCOMPARE(rig.text(rig.at({"Hero", "Bones", "Left Hand", "Grasp"}), 1),
             QStringLiteral("Left Hand <Hero>"));
}

void TestModelItems::typesAndFlags()
{
    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();

    // The field "extra" holds the flags expected beyond enabled and selectable, which the loop
    // adds for each row.
    struct Expect {
        QStringList path;
        int type;
        Qt::ItemFlags extra;
    };
    const Qt::ItemFlags drag = Qt::ItemIsDragEnabled;
    const Qt::ItemFlags drop = Qt::ItemIsDropEnabled;
    const Qt::ItemFlags edit = Qt::ItemIsEditable;
    const QStringList keyed{"Driven", "c2", "Sub-Components", kStage0, "Keyed : CTRLBend (Bend)"};
    const QStringList scalar{"Driven", "c1", "Sub-Components", kStage0,
                             "Delta Add : CTRLBend (Bend)"};
    // Rows that stand for a property can be dragged. Rows that can take one accept drops: nodes,
    // the link row, Controllers, Sub-Components and their stages. Only the attribute rows are
    // editable, and "Keys" counts among them although it is a group.
    const QList<Expect> table{
        {{"Figure"}, OxPEHierarchyViewItem::SkeletonItem, drop},
        {{"Figure", "Bones"}, OxPEHierarchyViewItem::SkelBonesItem, {}},
        {{"Figure", "Parameters"}, OxPEHierarchyViewItem::SkelParametersItem, {}},
        {{"Figure", "Bones", "hip"}, OxPEHierarchyViewItem::BaseNodeItem, drop},
        {{"Prop"}, OxPEHierarchyViewItem::BaseNodeItem, drop},
        {{"Prop", "A_pose"}, OxPEHierarchyViewItem::NumericPropertyItem, drag},
        {{"Prop", "A_pose", kLink}, OxPEHierarchyViewItem::LinkItem, drop},
        {{"Prop", "A_pose", "Aliases"}, OxPEHierarchyViewItem::AliasesItem, {}},
        {{"Prop", "A_pose", "Aliases", "A_pose_alias"}, OxPEHierarchyViewItem::AliasItem, drag},
        {{"Prop", "A_pose_alias", "Alias Of: A_pose"}, OxPEHierarchyViewItem::AliasTargetItem, {}},
        {{"Prop", "A_pose", "Sub-Components"}, OxPEHierarchyViewItem::SubComponentsItem, drop},
        {{"Prop", "A_pose", "Controllers"}, OxPEHierarchyViewItem::ControllersItem, drop},
        {{"Prop", "A_pose", "Controllers", kStage0}, OxPEHierarchyViewItem::StageItem, drop},
        {scalar, OxPEHierarchyViewItem::ERCItem, drag},
        {scalar + QStringList{"Attributes"}, OxPEHierarchyViewItem::ERCAttributesItem, {}},
        {scalar + QStringList{"Attributes", "Save With: c1"},
         OxPEHierarchyViewItem::ERCSaveWithOutputItem, edit},
        {scalar + QStringList{"Attributes", "Type: Delta Add"}, OxPEHierarchyViewItem::ERCTypeItem,
         edit},
        {scalar + QStringList{"Attributes", "Scalar: 0.5"}, OxPEHierarchyViewItem::ERCScalarItem,
         edit},
        {keyed + QStringList{"Attributes", "Key Type: Linear"},
         OxPEHierarchyViewItem::ERCKeyInterpItem, edit},
        {keyed + QStringList{"Attributes", "Keys"}, OxPEHierarchyViewItem::ERCKeysItem, edit},
        {keyed + QStringList{"Attributes", "Keys", "Key 10: 1"}, OxPEHierarchyViewItem::ERCKeyItem,
         edit},
    };
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (const Expect& e : table) {
        const QModelIndex index = rig.at(e.path);
        QVERIFY2(index.isValid(), qPrintable(e.path.join(" / ")));
        QCOMPARE(rig.item(index)->type(), e.type);
        // Compared for equality and not merely for the wanted bits, so a flag too many fails as
        // well.
        QCOMPARE(rig.model->flags(index), base | e.extra);
        // Column 1 is never dragged, dropped on or edited.
        QCOMPARE(rig.model->flags(index.sibling(index.row(), 1)), base);
    }
    // An invalid index must be answered with empty results, as views may ask for one.
    QCOMPARE(rig.model->data(QModelIndex()), QVariant());
    QCOMPARE(rig.model->flags(QModelIndex()), Qt::ItemFlags());
}

void TestModelItems::icons()
{
    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();

    struct Expect {
        QStringList path;
        QStyle::StandardPixmap pixmap;
    };
    // Of the groups, only Bones and Parameters have icons; the Controllers group is checked at the
    // end to have none.
    const QList<Expect> table{
        {{"Figure", "Bones"}, OxStyle::SP_Bones},
        {{"Figure", "Parameters"}, OxStyle::SP_Parameters},
        {{"Prop", "A_pose"}, OxStyle::SP_Property},
        {{"Prop", "b_morph"}, OxStyle::SP_MorphProperty},
        // A rig property that is also a morph gets the rig icon.
        {{"Prop", "a_scale"}, OxStyle::SP_RigProperty},
        {{"Prop", "A_pose_alias"}, OxStyle::SP_AliasProperty},
    };
    for (const Expect& e : table) {
        const QModelIndex index = rig.at(e.path);
        QVERIFY2(index.isValid(), qPrintable(e.path.join(" / ")));
        QCOMPARE(iconImage(rig.model->data(index, Qt::DecorationRole)), styleImage(e.pixmap));
    }
    // An alias that is also a rig property and a morph keeps the alias icon.
    scene.alias->setRigProperty(true);
    // With the table above this settles the order of precedence: alias first, then rig, then
    // morph, then the plain property icon.
    scene.alias->setMorph(true);
    rig.rebuild();
    QCOMPARE(iconImage(rig.model->data(rig.at({"Prop", "A_pose_alias"}), Qt::DecorationRole)),
             styleImage(OxStyle::SP_AliasProperty));

    const QModelIndex propRow = rig.at({"Prop"});
    // Node rows take the icon from the node itself and not from the style.
    QCOMPARE(iconImage(rig.model->data(propRow, Qt::DecorationRole)),
             scene.prop->getIcon().pixmap(16, 16).toImage());
    const QModelIndex grasp = rig.at({"Figure", "Bones", "Left Hand", "Grasp"});
    // In column 1 the property row shows the icon of the node named there, here the hand.
    QCOMPARE(iconImage(rig.model->data(grasp.sibling(grasp.row(), 1), Qt::DecorationRole)),
             scene.hand->getIcon().pixmap(16, 16).toImage());
    const QModelIndex group = rig.at({"Prop", "A_pose", "Controllers"});
    QCOMPARE(rig.model->data(group, Qt::DecorationRole), QVariant());
}

// Checks the free functions that make the row texts, without a model.
void TestModelItems::displayHelpers()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    OxBone* hand = addBone(figure, QStringLiteral("LHand"));
    hand->setLabel(QStringLiteral("Left Hand"));
    OxNumericProperty* same = addFloat(prop, QStringLiteral("Bend"));
    OxNumericProperty* other = addFloat(prop, QStringLiteral("CTRLBend"), QStringLiteral("Bend"));

    QCOMPARE(propertyDisplayName(same), QStringLiteral("Bend"));
    // The label follows in brackets only when it differs from the name, so "Bend" above stays a
    // single word.
    QCOMPARE(propertyDisplayName(other), QStringLiteral("CTRLBend (Bend)"));
    // The leading space belongs to the text, as if an empty name stood before the brackets. The
    // row of a deleted property shows exactly this string in deletedHostObjects().
    QCOMPARE(propertyDisplayName(nullptr), QStringLiteral(" (~deleted~)"));
    // The label is used and not the name LHand. The figure itself is shown without brackets
    // further down.
    QCOMPARE(nodeDisplayName(hand), QStringLiteral("Left Hand <Figure>"));
    QCOMPARE(nodeDisplayName(prop), QStringLiteral("Prop"));
    QCOMPARE(nodeDisplayName(figure), QStringLiteral("Figure"));
    QCOMPARE(nodeDisplayName(nullptr), QString());
    // A bone without a figure is shown like any node.
    auto* loose = new OxBone(QStringLiteral("Loose"));
    testScene()->addNode(loose);
    QCOMPARE(nodeDisplayName(loose), QStringLiteral("Loose"));
}

// Tests the comparison functions directly and then through the rows of a model.
void TestModelItems::sortOrders()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* b = addFloat(prop, QStringLiteral("b"));
    OxNumericProperty* upperA = addFloat(prop, QStringLiteral("A"), QStringLiteral("second"));
    // The names "A" and "a" are equal once case is ignored, so only the labels can separate them.
    // A plain character comparison would put "A" first and give the opposite order.
    OxNumericProperty* lowerA = addFloat(prop, QStringLiteral("a"), QStringLiteral("First"));
    QVERIFY(propertyLessThan(upperA, b));
    QVERIFY(propertyLessThan(lowerA, b));
    // Both directions are checked because sorting needs a strict order; a function that says true
    // both ways would make the result undefined.
    QVERIFY(!propertyLessThan(b, lowerA));
    // Equal names ignoring case: the labels decide, ignoring case too.
    QVERIFY(propertyLessThan(lowerA, upperA));
    QVERIFY(!propertyLessThan(upperA, lowerA));

    OxSkeleton* figure = addFigure(QStringLiteral("Zed"));
    OxBone* arm = addBone(figure, QStringLiteral("arm"));
    OxNode* apple = addNode(QStringLiteral("apple"));
    OxNode* banana = addNode(QStringLiteral("Banana"));
    // The names z, y and a run against the expected order, so sorting by name alone would fail,
    // and "Zed" is first only because it is a figure.
    OxNumericProperty* onFigure = addFloat(figure, QStringLiteral("z"), QString(), true);
    OxNumericProperty* onApple = addFloat(apple, QStringLiteral("y"), QString(), true);
    OxNumericProperty* onBanana = addFloat(banana, QStringLiteral("a"), QString(), true);
    OxNumericProperty* onBanana2 = addFloat(banana, QStringLiteral("b"), QString(), true);
    // The figure's properties come first, then by display node label, then by name.
    QVERIFY(privatePropertyLessThan(onFigure, onApple));
    QVERIFY(!privatePropertyLessThan(onApple, onFigure));
    QVERIFY(privatePropertyLessThan(onApple, onBanana));
    // Both belong to Banana, so the name is what is left to decide.
    QVERIFY(privatePropertyLessThan(onBanana, onBanana2));
    QVERIFY(!privatePropertyLessThan(onBanana2, onBanana));

    // Private rows of a node follow that order through their display nodes.
    OxNumericProperty* shownWithApple = addFloat(prop, QStringLiteral("p1"), QString(), true);
    shownWithApple->setDisplayNodeOverride(apple);
    OxNumericProperty* shownWithFigure = addFloat(prop, QStringLiteral("p2"), QString(), true);
    // p2 has the later name but is shown with the figure, so its row must come before p1, which is
    // shown with apple.
    shownWithFigure->setDisplayNodeOverride(figure);
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"a (First)", "A (second)", "b", "p2", "p1"}));
    // Column 1 names the node a property is displayed with: p2 and p1 read "Zed" and "apple"
    // although Prop owns both.
    QCOMPARE(rig.childTexts(rig.at({"Prop"}), 1), QStringList({"Prop", "Prop", "Prop", "Zed", "apple"}));

    // Only true when case is ignored; by character code the capital B would come before the small
    // a.
    QVERIFY(labelLessThan(arm, banana));
    QVERIFY(labelLessThan(apple, banana));
    QVERIFY(!labelLessThan(banana, apple));
}

void TestModelItems::rowOrderKeepsTheComparisons_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds give the same properties in each run, so a failing order can be repeated from
    // the seed in the row's name.
    for (quint32 seed : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// The rows are sorted by keys made once per property; every neighbouring pair must still
// be in the order the comparisons give, ties ignoring case and display nodes included.
void TestModelItems::rowOrderKeepsTheComparisons()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    // Chosen to collide: several differ only in case, and the last two go beyond ASCII, where
    // comparing without case needs more than plain letters.
    const QStringList texts = {"a", "A", "b", "B", "ab", "Ab", "aB", QString::fromUtf8("\xc3\x84"),
                               QString::fromUtf8("\xc3\xa4")};
    const auto pick = [&] { return texts.at(int(rng.bounded(quint32(texts.size())))); };
    // "apple" and "Apple" tie when case is ignored, so for private properties shown with these two
    // nodes something other than the node label has to decide.
    OxNode* displays[] = {addFigure(QStringLiteral("Zed")), addNode(QStringLiteral("apple")),
                          addNode(QStringLiteral("Apple")), addNode(QStringLiteral("banana"))};
    OxNode* prop = addNode(QStringLiteral("Prop"));
    QSet<QString> names;
    int publicRows = 0;
    for (int i = 0; i < 120; ++i) {
        // Nine texts in pairs give at most 81 names, so 120 rounds are bound to repeat some, and
        // those rounds are skipped. The set does respect case: "aA" and "Aa" both stay and form
        // the wanted ties.
        const QString name = pick() + pick();
        if (names.contains(name))
            continue;
        names.insert(name);
        const bool isPrivate = rng.bounded(2u) == 0;
        // Counts where the private rows will start; the comparison loop below depends on public
        // rows coming first.
        publicRows += isPrivate ? 0 : 1;
        OxNumericProperty* added = addFloat(prop, name, rng.bounded(2u) ? pick() : QString(), isPrivate);
        if (isPrivate)
            added->setDisplayNodeOverride(displays[rng.bounded(4u)]);
    }
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QModelIndex parent = rig.at({"Prop"});
    QList<const OxProperty*> rows;
    for (int row = 0; row < rig.model->rowCount(parent); ++row) {
        const QModelIndex index = rig.model->index(row, 0, parent);
        // The cast holds because Prop was given numeric properties only, so each of its rows is a
        // numeric property row.
        rows.append(static_cast<OxPENumericPropertyItem*>(rig.item(index))->property());
    }
    // Makes sure that the random split left more than ten rows on both sides; otherwise the loop
    // could pass with hardly anything compared.
    QVERIFY(publicRows > 10 && rows.size() - publicRows > 10);
    for (int i = 1; i < rows.size(); ++i) {
        // This pair is the last public and the first private row. Neither comparison covers it, so
        // it is skipped.
        if (i == publicRows)
            continue;
        // Asks whether the later row should have come first. Equal rows give false in both
        // directions and so pass in either order.
        const bool outOfOrder = i < publicRows ? propertyLessThan(rows.at(i), rows.at(i - 1))
                                               : privatePropertyLessThan(rows.at(i), rows.at(i - 1));
        QVERIFY2(!outOfOrder, qPrintable(QStringLiteral("rows %1 and %2: %3, %4").arg(i - 1).arg(i)
                                              .arg(rows.at(i - 1)->getName(), rows.at(i)->getName())));
    }
}

// The first row, depth first, that offers an expander but has not built its children.
static OxPEHierarchyViewItem* firstUnbuilt(OxPEHierarchyViewItem* item)
{
    // Walks builtChildren() only; asking for children() or a row count here would build the very
    // rows the search is looking for.
    for (const OxPEHierarchyViewItemPtr& child : item->builtChildren()) {
        if (!child->childrenBuilt() && child->hasChildren())
            return child.get();
        if (OxPEHierarchyViewItem* found = firstUnbuilt(child.get()))
            return found;
    }
    // Reached when no row below this item is still waiting to be built.
    return nullptr;
}

// Checks in three places that children appear only on demand: in a deep chain of controllers, in a
// figure row outside the tree, and in the model's search for a property.
void TestModelItems::childrenAreBuiltOnlyWhenAsked()
{
    // A chain of controllers deeper than the model tester's own walk goes.
    OxNode* chain = addNode(QStringLiteral("Chain"));
    QList<OxNumericProperty*> props;
    for (int i = 0; i < 8; ++i) {
        props << addFloat(chain, QStringLiteral("p%1").arg(i));
        // Each property drives the one before it: p1 drives p0, p2 drives p1, up to p7. Opening
        // p0's controllers therefore leads seven levels down.
        if (i > 0)
            QVERIFY(addLink(props.at(i), props.at(i - 1)));
    }
    OxSkeleton* figure = addFigure(QStringLiteral("Figure"));
    OxBone* hip = addBone(figure, QStringLiteral("hip"));
    OxNumericProperty* bend = addFloat(hip, QStringLiteral("Bend"));
    addFloat(figure, QStringLiteral("Scale"));
    testScene()->setSelection({chain, figure});
    ModelRig rig;
    rig.rebuild();

    OxPEHierarchyViewItem* lazy = firstUnbuilt(rig.model->rootItem());
    QVERIFY2(lazy, "the chain must reach below the rows the tester walked");
    const QModelIndex index = rig.model->indexFromItem(lazy, 0);
    QVERIFY(index.isValid());
    // An expander is offered although nothing has been built, and the next line makes sure that
    // the question itself did not build anything.
    QVERIFY(rig.model->hasChildren(index));
    QVERIFY(!lazy->childrenBuilt());

    // Asking for the row count is what builds the children.
    const int rows = rig.model->rowCount(index);
    QVERIFY(rows > 0);
    QVERIFY(lazy->childrenBuilt());
    const OxPEHierarchyViewItemList first = lazy->builtChildren();
    QCOMPARE(rig.model->rowCount(index), rows);
    QCOMPARE(rig.model->index(0, 0, index), rig.model->indexFromItem(first.at(0).get(), 0));
    // The second count must return the same items; building again would invalidate the indexes
    // handed out before.
    QCOMPARE(lazy->builtChildren(), first);
    // Each new row stays unbuilt below until asked; hasChildren does not build.
    for (const OxPEHierarchyViewItemPtr& child : first) {
        // A row without children may already count as built, so built is accepted as long as the
        // list is empty.
        QVERIFY(!child->childrenBuilt() || child->builtChildren().isEmpty());
        rig.model->hasChildren(rig.model->indexFromItem(child.get(), 0));
        QVERIFY(!child->childrenBuilt() || child->builtChildren().isEmpty());
    }

    // A figure row makes its two groups at once; bones and parameters wait.
    OxPEHierarchyViewItemPtr standalone(
        new OxPESkeletonItem(figure, rig.model.get(), nullptr, 0));
    // This row has no parent and is not part of the model's tree, so no view or tester has opened
    // it and its initial state can be seen.
    auto* figureItem = static_cast<OxPEBaseNodeItem*>(standalone.get());
    QVERIFY(figureItem->childrenBuilt());
    QCOMPARE(figureItem->builtChildren().size(), 2);
    OxPEHierarchyViewItem* bones = figureItem->builtChildren().at(0).get();
    OxPEHierarchyViewItem* parameters = figureItem->builtChildren().at(1).get();
    QVERIFY(!bones->childrenBuilt());
    QVERIFY(!parameters->childrenBuilt());
    // Both groups must know that they have content without making rows for it, as the following
    // check on the bones confirms.
    QVERIFY(bones->hasChildren() && parameters->hasChildren());
    QVERIFY(!bones->childrenBuilt());
    // Looking a bone up builds the bones, and only them.
    OxPEHierarchyViewItem* hipItem = figureItem->findNodeItem(hip);
    QVERIFY(hipItem);
    QVERIFY(bones->childrenBuilt());
    QVERIFY(!parameters->childrenBuilt());
    // Finding the bone made its row but not the rows of the bone's properties.
    QVERIFY(!hipItem->childrenBuilt());
    // A figure row also answers for its own node; for a node outside the figure the search gives
    // null.
    QCOMPARE(figureItem->findNodeItem(figure), figureItem);
    QCOMPARE(figureItem->findNodeItem(chain), nullptr);
    // A bone lists its properties directly below itself, while a figure keeps them in its
    // Parameters group. A search for a property has to start from whichever of the two applies.
    QCOMPARE(static_cast<OxPEBaseNodeItem*>(hipItem)->propertiesItem(), hipItem);
    QCOMPARE(figureItem->propertiesItem(), parameters);
    standalone.reset();

    // The model's search for a property's row goes through the same two steps.
    const QModelIndex bendIndex = rig.model->indexFromProperty(bend);
    QCOMPARE(rig.text(bendIndex), QStringLiteral("Bend"));
    // The index found by the search must equal the one reached by walking the texts, so both refer
    // to the same item.
    QCOMPARE(bendIndex, rig.at({"Figure", "Bones", "hip", "Bend"}));
    QCOMPARE(rig.model->indexFromProperty(props.at(3)), rig.at({"Chain", "p3"}));
    // Not a numeric property, or a property on a node that is not shown.
    QVERIFY(!rig.model->indexFromProperty(nullptr).isValid());
    auto* text = new OxStringProperty(QStringLiteral("Note"));
    // The node is shown, but a string property has no row that could be found.
    chain->addProperty(text);
    QVERIFY(!rig.model->indexFromProperty(text).isValid());
    OxNode* hidden = addNode(QStringLiteral("Unselected"));
    QVERIFY(!rig.model->indexFromProperty(addFloat(hidden, QStringLiteral("x"))).isValid());
}

void TestModelItems::rebuildChildrenNotifications()
{
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* only = addFloat(prop, QStringLiteral("only"));
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QModelIndex propIndex = rig.at({"Prop"});
    // Counting builds the row, so the refresh below has a row to remove.
    QCOMPARE(rig.model->rowCount(propIndex), 1);

    ModelSignalLog log(rig.model.get());
    delete only;
    rig.refresh();
    // One removal and no insertion: a node left without properties must not announce an empty
    // range of new rows.
    QCOMPARE(log.lines({"rowsRemoved", "rowsInserted"}), QStringList{"rowsRemoved(Prop, 0, 0)"});
    QCOMPARE(rig.model->rowCount(propIndex), 0);
    QVERIFY(rig.model->hasChildren(propIndex));  // A node row always offers an expander.

    // An item without an index (the root, or one its parent let go) does not rebuild.
    const QVariant held = rig.model->data(propIndex, OxPropertyHierarchyEditViewModel::ItemPointerRole);
    // Gives the node a property again, so the detached row would have something to build. Without
    // it the empty list at the end would prove nothing.
    addFloat(prop, QStringLiteral("again"));
    // Takes Prop out of the tree; only the held variant keeps its row alive after the refresh.
    testScene()->setSelection({});
    rig.refresh();
    QCOMPARE(rig.model->rowCount(), 0);
    OxPEHierarchyViewItemPtr gone = OxPEHierarchyViewItemPtr::fromVariant(held);
    QVERIFY(gone);
    QVERIFY(!rig.model->indexFromItem(gone.get(), 0).isValid());
    log.clear();
    // Without an index the row cannot announce new children to the model, so it must neither
    // signal nor build any.
    gone->rebuildChildren();
    QCOMPARE(log.lines({"rowsInserted"}), QStringList());
    QVERIFY(gone->builtChildren().isEmpty());
}

// The root raises the row notifications of its own changes, bracketing exactly the
// change; a row it does not have is a broken invariant, logged, and changes nothing.
void TestModelItems::rootRowsAnnounceThemselves()
{
    // Changes the root's rows by hand, without a refresh, and records the row notifications that
    // result.
    OxNode* a = addNode(QStringLiteral("A"));
    OxNode* b = addNode(QStringLiteral("B"));
    testScene()->setSelection({a, b});
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.childTexts(), QStringList({"A", "B"}));
    OxPEModelRootItem* root = rig.model->rootItem();

    // Each notification with its range and the number of top-level rows it saw.
    QStringList log;
    // Reads the number of rows at the moment of the signal. The announcing signals must still see
    // the old count and the closing ones the new, as in "removing 0-0 of 2" followed by "removed
    // 0-0 of 1".
    const auto note = [&](const char* what) {
        return [&log, root, what](const QModelIndex& parent, int first, int last) {
            log << QStringLiteral("%1 %2-%3 of %4%5")
                       .arg(QLatin1String(what)).arg(first).arg(last)
                       .arg(root->builtChildren().size())
                       .arg(parent.isValid() ? QStringLiteral(" under a row") : QString());
        };
    };
    QAbstractItemModel* model = rig.model.get();
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, model, note("removing"));
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, note("removed"));
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, model, note("inserting"));
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, note("inserted"));

    // A is taken from the front and a new row for it goes in at position 1, which gives B, A.
    root->removeChild(0);
    root->insertChild(1, OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(a, rig.model.get(), root, 1)));
    // Adding an empty list must raise no signal, since there is no valid range for zero rows.
    root->appendChildren({});
    QCOMPARE(rig.childTexts(), QStringList({"B", "A"}));
    // Both rows go in one step, so the log holds a single range 0-1 and not two removals.
    root->removeAllChildren();
    root->appendChildren({OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(a, rig.model.get(), root, 0)),
                          OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(b, rig.model.get(), root, 1))});
    QCOMPARE(rig.childTexts(), QStringList({"A", "B"}));
    QCOMPARE(log, QStringList({"removing 0-0 of 2", "removed 0-0 of 1",
                               "inserting 1-1 of 1", "inserted 1-1 of 2",
                               "removing 0-1 of 2", "removed 0-1 of 0",
                               "inserting 0-1 of 0", "inserted 0-1 of 2"}));

    log.clear();
    // The next two calls break the root's checks on purpose. The variable is cleared for that
    // time, so a failed check is only logged, and it is put back afterwards if it was set.
    const QByteArray fatal = qgetenv("OX_CHECK_FATAL");
    qunsetenv("OX_CHECK_FATAL");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^OX_CHECK failed: .*row < m_children.size\\(\\)")));
    // With two rows the last valid position is 1. QTest reports a failure if the message announced
    // above does not appear.
    root->removeChild(2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^OX_CHECK failed: .*row <= m_children.size\\(\\)")));
    // A negative position must be caught by the same check as one past the end.
    root->insertChild(-1, OxPEHierarchyViewItemPtr(new OxPEBaseNodeItem(a, rig.model.get(), root, 0)));
    if (!fatal.isNull())
        qputenv("OX_CHECK_FATAL", fatal);
    QCOMPARE(log, QStringList());
    QCOMPARE(rig.childTexts(), QStringList({"A", "B"}));
}

// A rebuild after a property came or went keeps the rows nobody else holds as the same
// items, made what fresh rows would be; a row held elsewhere is made afresh.
void TestModelItems::rebuildTakesRowsBack()
{
    // Compares item addresses from before and after a refresh to tell kept rows from new ones.
    OxNode* prop = addNode(QStringLiteral("Prop"));
    OxNumericProperty* a = addFloat(prop, QStringLiteral("a"));
    addFloat(prop, QStringLiteral("b"));
    addFloat(prop, QStringLiteral("c"));
    OxNode* other = addNode(QStringLiteral("Other"));
    OxNumericProperty* shownWithOther = addFloat(prop, QStringLiteral("d"), QString(), true);
    // Private and shown with another node, so its row comes last and reads "Other" in column 1.
    shownWithOther->setDisplayNodeOverride(other);
    testScene()->setSelection({prop});
    ModelRig rig;
    rig.rebuild();
    const QModelIndex parent = rig.at({"Prop"});
    const auto rowItems = [&] {
        QList<OxPEHierarchyViewItem*> items;
        for (int row = 0; row < rig.model->rowCount(parent); ++row)
            items << rig.item(rig.model->index(row, 0, parent));
        return items;
    };
    const QList<OxPEHierarchyViewItem*> before = rowItems();
    QCOMPARE(rig.childTexts(parent), QStringList({"a", "b", "c", "d"}));
    // Builds b's own rows, since the first of them is taken from builtChildren() below.
    QVERIFY(rig.model->rowCount(rig.at({"Prop", "b"})) > 0);
    // This extra reference is what keeps c's row from being taken back. It also keeps the old item
    // in memory, so a new item cannot get the same address and spoil the comparison below.
    const OxPEHierarchyViewItemPtr heldC(before.at(2));
    const OxPEHierarchyViewItemPtr rowOfB(before.at(1)->builtChildren().first());

    QSignalSpy removed(rig.model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(rig.model.get(), &QAbstractItemModel::rowsInserted);
    addFloat(prop, QStringLiteral("bb"));
    rig.refresh();
    // The whole change comes as one removal and one insertion, however many rows are kept.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // The last inserted row is 4, the end of the five rows a, b, bb, c and d.
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(rig.childTexts(parent), QStringList({"a", "b", "bb", "c", "d"}));
    QCOMPARE(rig.childTexts(parent, 1), QStringList({"Prop", "Prop", "Prop", "Prop", "Other"}));
    QList<OxPEHierarchyViewItem*> after = rowItems();
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(1));
    // b's own rows went with the rebuild; a row taken back builds them afresh.
    QVERIFY(!rowOfB->parent());
    // The item for b is the same, but its children are new. Its old child, still held here, has
    // lost its parent.
    QVERIFY(!after.at(1)->builtChildren().contains(rowOfB));
    QVERIFY(after.at(3) != heldC.get());
    QVERIFY(!rig.model->indexFromItem(heldC.get(), 0).isValid());
    // The item for d moves from row 3 to row 4 and is still the same object.
    QCOMPARE(after.at(4), before.at(3));
    // Kept items must get new row numbers; d would otherwise still report 3.
    for (int row = 0; row < after.size(); ++row)
        QCOMPARE(after.at(row)->row(), row);

    // A row that went: the next rows are still taken back. A row whose display node moved
    // shows another node, so it is made afresh.
    shownWithOther->setDisplayNodeOverride(prop);
    delete a;
    rig.refresh();
    QCOMPARE(rig.childTexts(parent), QStringList({"b", "bb", "c", "d"}));
    QCOMPARE(rig.childTexts(parent, 1), QStringList({"Prop", "Prop", "Prop", "Prop"}));
    const QList<OxPEHierarchyViewItem*> last = rowItems();
    // Deleting a moves the others up by one, so the first row now is the item that was second.
    QCOMPARE(last.at(0), after.at(1));
    QCOMPARE(last.at(1), after.at(2));
    QVERIFY(last.at(3) != after.at(4));

    // Rows that went together: the rows after them are taken back still.
    OxNumericProperty* more[6];
    for (int i = 0; i < 6; ++i)
        more[i] = addFloat(prop, QStringLiteral("e%1").arg(i));
    rig.refresh();
    const QList<OxPEHierarchyViewItem*> withMore = rowItems();
    // Three neighbours, e1 to e3, go before a single refresh, so matching old to new rows has to
    // skip more than one entry at once.
    delete more[1];
    delete more[2];
    delete more[3];
    rig.refresh();
    QCOMPARE(rig.childTexts(parent), QStringList({"b", "bb", "c", "e0", "e4", "e5", "d"}));
    const QList<OxPEHierarchyViewItem*> fewer = rowItems();
    // Before, e4, e5 and d were rows 7, 8 and 9; without the three deleted ones they are rows 4, 5
    // and 6.
    QCOMPARE(fewer.at(4), withMore.at(7));
    QCOMPARE(fewer.at(5), withMore.at(8));
    QCOMPARE(fewer.at(6), withMore.at(9));

    // The rows as a fresh model builds them, their own rows included.
    ModelRig fresh;
    // A second model built from the same scene shows what the rows should be, which would reveal a
    // kept row with outdated children.
    fresh.rebuild();
    for (const char* row : {"b", "bb", "c", "e0", "e4", "e5", "d"}) {
        QCOMPARE(rig.childTexts(rig.at({"Prop", row})), fresh.childTexts(fresh.at({"Prop", row})));
    }
}

// An item handed out in a QVariant shares ownership of the row; this follows such a row until its
// last holder lets go.
void TestModelItems::itemPointerVariant()
{
    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();

    const QModelIndex aliasRow = rig.at({"Prop", "A_pose", "Aliases", "A_pose_alias"});
    // Kept to compare addresses and to ask isLiveItem() about it after the row may be gone.
    OxPEHierarchyViewItem* raw = rig.item(aliasRow);
    OxPEHierarchyViewItemPtr item;
    {
        // The inner block limits this variant's life, so that after it only "item" still holds the
        // row.
        const QVariant variant =
            rig.model->data(aliasRow, OxPropertyHierarchyEditViewModel::ItemPointerRole);
        QCOMPARE(QMetaType::typeName(variant.userType()), "OxPEHierarchyViewItemPtr");
        QCOMPARE(variant.userType(), OxPEHierarchyViewItemPtr::metaTypeId());
        item = OxPEHierarchyViewItemPtr::fromVariant(variant);
        QCOMPARE(item.get(), raw);

        // The "Aliases" group rebuilds; the variant keeps the old row alive and readable.
        addAlias(scene.aPose, scene.driven);
        // The new alias makes the group build new rows, and the old row is kept alive by its
        // holders.
        rig.refresh();
        QCOMPARE(rig.childTexts(rig.at({"Prop", "A_pose", "Aliases"})),
                 QStringList({"A_pose_alias", "A_pose"}));
        // Alive but no longer in the tree: it has neither an index nor a parent, yet its text can
        // still be read.
        QVERIFY(rig.model->isLiveItem(raw));
        QVERIFY(!rig.model->indexFromItem(raw, 0).isValid());
        QCOMPARE(raw->parent(), nullptr);
        const OxPEHierarchyViewItemPtr again = OxPEHierarchyViewItemPtr::fromVariant(variant);
        QCOMPARE(again->displayData(0).toString(), QStringLiteral("A_pose_alias"));
    }
    QVERIFY(rig.model->isLiveItem(raw));
    // The last reference goes here and the row is deleted. "raw" then dangles, so isLiveItem()
    // must judge by the address alone.
    item.reset();
    QVERIFY(!rig.model->isLiveItem(raw));

    // A variant holding another type, or nothing, gives a null pointer.
    QVERIFY(OxPEHierarchyViewItemPtr::fromVariant(QVariant(42)).isNull());
    QVERIFY(OxPEHierarchyViewItemPtr::fromVariant(QVariant()).isNull());
}

void TestModelItems::itemsOutliveTheirModel()
{
    ShapeScene scene;
    // Declared outside the block so that it lives longer than the rig and its model.
    OxPEHierarchyViewItemPtr held;
    {
        ModelRig rig;
        rig.rebuild();
        held = OxPEHierarchyViewItemPtr::fromVariant(rig.model->data(
            rig.at({"Driven", "CTRLBend (Bend)", "Controllers", kStage0, "Delta Add : c1"}),
            OxPropertyHierarchyEditViewModel::ItemPointerRole));
        QVERIFY(held);
        QCOMPARE(held->model(), rig.model.get());
    }
    // The model is gone: the row still reads its host objects and builds nothing harmful.
    QCOMPARE(held->model(), nullptr);
    QCOMPARE(held->displayData(0).toString(), QStringLiteral("Delta Add : c1"));
    held->rebuildChildren();
    // Asking for children still works and gives Attributes, the link row and Controllers, the same
    // three as within a model.
    const OxPEHierarchyViewItemList children = held->children();
    QCOMPARE(children.size(), 3);
    // Rows made after the model is gone must not refer to it either.
    QCOMPARE(children.at(0)->model(), nullptr);
    // The host may still tell the held row about this change, and that must not lead to the
    // destroyed model.
    scene.c1->setLabel(QStringLiteral("Renamed"));
    held.reset();
}

// Deletes a link, a property and a node in turn. Each time the held rows are read before a
// refresh, then the tree after it.
void TestModelItems::deletedHostObjects()
{
    ShapeScene scene;
    ModelRig rig;
    rig.rebuild();

    // A deleted link: its rows go blank, refuse edits and lose their expanders at once.
    const QStringList keyed{"Driven", "c2", "Sub-Components", kStage0, "Keyed : CTRLBend (Bend)"};
    const QModelIndex ercIndex = rig.at(keyed);
    const QModelIndex typeIndex = rig.at(keyed + QStringList{"Attributes", "Type: Keyed"});
    const QModelIndex keysIndex = rig.at(keyed + QStringList{"Attributes", "Keys"});
    const QModelIndex keyIndex = rig.at(keyed + QStringList{"Attributes", "Keys", "Key 10: 1"});
    // All four indexes must be found while the link still exists, because their texts vanish with
    // it.
    QVERIFY(keyIndex.isValid());
    // Counted pointers keep these rows alive past the refresh further down.
    OxPEHierarchyViewItemPtr erc(rig.item(ercIndex));
    OxPEHierarchyViewItemPtr type(rig.item(typeIndex));
    OxPEHierarchyViewItemPtr keys(rig.item(keysIndex));
    OxPEHierarchyViewItemPtr key(rig.item(keyIndex));
    QVERIFY(erc->canRemove());
    // From here to the refresh the rows are still in place and must cope with the missing link
    // themselves.
    scene.target->removeController(scene.keyedLink);
    QVERIFY(!erc->canRemove());
    QCOMPARE(type->displayData(0), QVariant());
    QCOMPARE(type->editData(0), QVariant());
    type->setData(0);
    QVERIFY(!keys->hasChildren());
    // The group's title does not come from the link, so it stays while the key rows go blank.
    QCOMPARE(keys->displayData(0).toString(), QStringLiteral("Keys"));
    QCOMPARE(key->displayData(0), QVariant());
    key->remove();
    // Drops the remembered texts so that the next read works them out again, now without a link.
    static_cast<OxPENumericPropertyItem*>(erc.get())->clearLabels();
    QCOMPARE(erc->displayData(0).toString(), QString());
    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Driven", "c2", "Sub-Components", kStage0})), QStringList());
    // An empty stage row shows no expander, unlike a node row, which offers one even when it is
    // empty.
    QVERIFY(!rig.model->hasChildren(rig.at({"Driven", "c2", "Sub-Components", kStage0})));
    QCOMPARE(rig.childTexts(rig.at({"Driven", "CTRLBend (Bend)", "Controllers", kStage0})),
             QStringList({"Delta Add : c1"}));

    // A deleted property: the held row reads "~deleted~" once its texts are recomputed,
    // builds nothing and cannot be removed; the node row drops it on the next refresh.
    OxPEHierarchyViewItemPtr bMorph(rig.item(rig.at({"Prop", "b_morph"})));
    auto* bMorphItem = static_cast<OxPENumericPropertyItem*>(bMorph.get());
    QVERIFY(bMorphItem->canRemove());
    delete scene.bMorph;
    // The old name still shows because the text was remembered before the deletion; it changes
    // only after clearLabels().
    QCOMPARE(bMorphItem->displayData(0).toString(), QStringLiteral("b_morph"));
    bMorphItem->clearLabels();
    QCOMPARE(bMorphItem->displayData(0).toString(), QStringLiteral(" (~deleted~)"));
    QVERIFY(!bMorphItem->canRemove());
    // Both this call and the rebuild must cope with the missing property without doing anything.
    bMorphItem->remove();
    bMorphItem->rebuildChildren();
    rig.refresh();
    QVERIFY(!rig.child(rig.at({"Prop"}), QStringLiteral("b_morph")).isValid());

    // A deleted node: its rows read "~deleted~" in both columns until the full rebuild.
    const QModelIndex propRow = rig.at({"Prop"});
    // Holds the row, so it can be asked about drops and children after its node is gone.
    OxPEHierarchyViewItemPtr propItem(rig.item(propRow));
    QSignalSpy full(rig.model.get(), &OxPropertyHierarchyEditViewModel::needFullRebuild);
    testScene()->removeNode(scene.prop);
    // Losing a shown node cannot be handled inside its own row, so the model has to ask for a full
    // rebuild.
    QVERIFY(full.count() >= 1);
    QCOMPARE(rig.text(propRow, 0), QStringLiteral("~deleted~"));
    QCOMPARE(rig.text(propRow, 1), QStringLiteral("~deleted~"));
    // Refused, since there is no node left to receive the property.
    QVERIFY(!propItem->dropProperties({scene.c1}));
    propItem->rebuildChildren();
    QCOMPARE(rig.model->rowCount(propRow), 0);
    rig.refresh();
    QCOMPARE(rig.childTexts(), QStringList({"Figure", "Driven"}));
}

// Drawing icons into pixmaps needs a GUI application object, which this macro creates before the
// tests run.
QTEST_MAIN(TestModelItems)
#include "tst_modelitems.moc"
