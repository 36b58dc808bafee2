// What the model writes back: setData of attribute and key rows, removal, drag data and
// drops, headers and the model contract around indexes.

#include "modelfixture.h"

#include "oxpropertylistdrag.h"

#include <QMimeData>
#include <QtMath>

namespace {

// Edits, removes, drags and drops through the hierarchy model, then reads the host's links and
// properties to see what changed. EditScene builds one node with a plain and a keyed link and
// selects it; a ModelRig made afterwards builds its rows from that selection. Tests find rows by a
// path of displayed texts, so a path stops matching once an edit and a refresh have changed a text
// on it. Edits go straight to the host objects, while the rows catch up only at rig.refresh(), and
// several checks depend on running before that call.
const QString kStage0 = QStringLiteral("1st Stage (Add/Subtract)");

// A Delta Add link a -> b and a keyed link c -> b with two keys, the first with TCB values.
struct EditScene
{
    // Looks everything up by name in the scene, so it relies on init() having emptied it. The
    // selection comes last but before any rebuild, because the top-level rows are made from it.
    EditScene()
    {
        // The order of the two link lines matters: links() is read by position below, 0 for the
        // plain link and 1 for the keyed one. Key 20 gives no TCB numbers and so reads back as
        // (0,0,0), which lets a test tell kept values from lost ones.
        const SceneText text(QStringLiteral(R"(
node Prop
  float a
  float b
  float c
  float rig rig
link Prop.b <- Prop.a
link Prop.b <- Prop.c keyed key 10 1 0.25 0.5 0.75 key 20 2
)"));
        prop = text.node("Prop");
        a = text.prop("Prop.a");
        b = text.prop("Prop.b");
        c = text.prop("Prop.c");
        rig = text.prop("Prop.rig");
        scalarLink = text.links().value(0);
        keyedLink = text.links().value(1);
        testScene()->setSelection({prop});
    }

    // Puts all the link fields these tests care about into one string, so a single comparison also
    // catches an edit that touched a field it should have left alone. The untouched plain link
    // reads "type=0 scalar=1 save=0 interp=0 keys=[]".
    static QString describe(OxERCLink* link)
    {
        QStringList keys;
        for (int i = 0; i < link->getNumKeyValues(); ++i)
            keys << QStringLiteral("%1:%2(%3,%4,%5)")
                        .arg(link->getKey(i)).arg(link->getKeyValue(i)).arg(link->getKeyParamT(i))
                        .arg(link->getKeyParamC(i)).arg(link->getKeyParamB(i));
        return QStringLiteral("type=%1 scalar=%2 save=%3 interp=%4 keys=[%5]")
            .arg(int(link->getType())).arg(link->getScalar()).arg(link->getSaveWithOutput())
            .arg(int(link->getKeyInterpolation())).arg(keys.join(QLatin1Char(' ')));
    }

    // Plain pointers that this struct does not delete. A test that deletes one of these objects,
    // as dragData() does with c, must not read the pointer afterwards.
    OxNode* prop;
    OxNumericProperty* a;
    OxNumericProperty* b;
    OxNumericProperty* c;
    OxNumericProperty* rig;
    OxERCLink* scalarLink;
    OxERCLink* keyedLink;
};

// Valid only while the link is a Delta Add in the first stage. After a type change the stage text
// and the "Delta Add : a" text both differ, so setAttribute() puts the path together again from
// the link.
const QStringList kScalarAttributes{"Prop", "b", "Controllers", kStage0, "Delta Add : a", "Attributes"};
const QStringList kKeyedAttributes{"Prop", "b", "Controllers", kStage0, "Keyed : c", "Attributes"};

}  // namespace

class TestModelEditing : public QObject
{
    Q_OBJECT

private slots:
    void init() { testScene(); resetScene(); }
    // QtTest runs this even after a failed check has left the test early, so a half-edited scene
    // does not reach the next one.
    void cleanup() { resetScene(); }

    void setAttribute_data();
    void setAttribute();
    void editValues();
    void setDataRoles();
    void removal();
    void dragData();
    void drops();
    void headers();
    void indexContract();
};

// Each data row names an attribute row by its text, the value to set and the complete describe()
// string expected afterwards. An edit that must be refused expects the unchanged "before" string.
void TestModelEditing::setAttribute_data()
{
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    const QString scalarBefore = QStringLiteral("type=0 scalar=1 save=0 interp=0 keys=[]");
    const QString keyedBefore = QStringLiteral("type=6 scalar=1 save=0 interp=0 keys=[10:1(0.25,0.5,0.75) 20:2(0,0,0)]");
    // The leading false selects the plain link and its path in setAttribute(); the keyed helper
    // below passes true.
    auto scalar = [&](const char* name, const char* row, const QVariant& value, const QString& expected) {
        QTest::newRow(name) << false << QString::fromLatin1(row) << value << expected;
    };
    auto keyed = [&](const char* name, const char* row, const QVariant& value, const QString& expected) {
        QTest::newRow(name) << true << QString::fromLatin1(row) << value << expected;
    };

    scalar("type 3", "Type: Delta Add", 3, "type=3 scalar=1 save=0 interp=0 keys=[]");
    scalar("type as text", "Type: Delta Add", "5", "type=5 scalar=1 save=0 interp=0 keys=[]");
    // The scene's own links have types 0 and 6. The values 7 and -1 lie one step outside them and
    // must leave the link as it was.
    scalar("type 7 refused", "Type: Delta Add", 7, scalarBefore);
    scalar("type -1 refused", "Type: Delta Add", -1, scalarBefore);
    scalar("type not a number", "Type: Delta Add", "abc", scalarBefore);
    scalar("scalar 0.25", "Scalar: 1", 0.25, "type=0 scalar=0.25 save=0 interp=0 keys=[]");
    scalar("scalar as text", "Scalar: 1", "-2.5", "type=0 scalar=-2.5 save=0 interp=0 keys=[]");
    // A failed number conversion yields 0 in Qt, so without looking at the conversion result this
    // edit would store scalar=0 instead of keeping 1.
    scalar("scalar not a number", "Scalar: 1", "x", scalarBefore);
    // NaN and infinity convert to double without an error, so a successful conversion is not
    // enough for the edit to be taken.
    scalar("scalar NaN refused", "Scalar: 1", qQNaN(), scalarBefore);
    scalar("scalar infinity refused", "Scalar: 1", qInf(), scalarBefore);
    scalar("save with 1", "Save With: a", 1, "type=0 scalar=1 save=1 interp=0 keys=[]");
    scalar("save with any non-zero", "Save With: a", 5, "type=0 scalar=1 save=1 interp=0 keys=[]");
    scalar("save with a bool", "Save With: a", true, "type=0 scalar=1 save=1 interp=0 keys=[]");
    // QVariant would turn the text "yes" into true. The expected string stays at save=0, so the
    // row has to read its value as a number, which also makes 5 count as on.
    scalar("save with not a number", "Save With: a", "yes", scalarBefore);
    keyed("key type 2", "Key Type: Linear", 2, "type=6 scalar=1 save=0 interp=2 keys=[10:1(0.25,0.5,0.75) 20:2(0,0,0)]");
    // Interpolations run from 0 to 2, so 3 and -1 are the nearest values outside on either side.
    keyed("key type 3 refused", "Key Type: Linear", 3, keyedBefore);
    keyed("key type -1 refused", "Key Type: Linear", -1, keyedBefore);
    // A key is edited as a list of key and value. Moving 10 to 12 must carry 0.25, 0.5 and 0.75
    // along; a key simply made anew from two numbers would show zeros, as key 20 does.
    keyed("key moved keeps TCB", "Key 10: 1", QVariantList{12, 1},
          "type=6 scalar=1 save=0 interp=0 keys=[12:1(0.25,0.5,0.75) 20:2(0,0,0)]");
    keyed("key value", "Key 10: 1", QVariantList{10, 4},
          "type=6 scalar=1 save=0 interp=0 keys=[10:4(0.25,0.5,0.75) 20:2(0,0,0)]");
    keyed("key from texts", "Key 10: 1", QVariantList{"15", "3"},
          "type=6 scalar=1 save=0 interp=0 keys=[15:3(0.25,0.5,0.75) 20:2(0,0,0)]");
    // Key 20 exists already. The edit is refused as a whole, so the value 4 is not written to
    // either key.
    keyed("key onto another key refused", "Key 10: 1", QVariantList{20, 4}, keyedBefore);
    // The list must hold exactly two entries; a shorter or a longer one changes nothing.
    keyed("key with one value refused", "Key 10: 1", QVariantList{12}, keyedBefore);
    keyed("key with three values refused", "Key 10: 1", QVariantList{12, 1, 0}, keyedBefore);
    keyed("key not numbers", "Key 10: 1", QVariantList{"a", 1}, keyedBefore);
    keyed("key NaN refused", "Key 10: 1", QVariantList{qQNaN(), 1}, keyedBefore);
    keyed("key not a list", "Key 10: 1", 12, keyedBefore);
    keyed("keys group ignores values", "Keys", 12, keyedBefore);
    // An empty row text stands for the Attributes group itself, because setAttribute() then adds
    // nothing to the path.
    keyed("attributes group ignores values", "", 12, keyedBefore);
}

// Runs one edit in two phases: first the link is checked straight after setData, then the rows
// after a refresh.
void TestModelEditing::setAttribute()
{
    QFETCH(bool, keyed);
    QFETCH(QString, row);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    EditScene scene;
    ModelRig rig;
    rig.rebuild();
    const QStringList attributes = keyed ? kKeyedAttributes : kScalarAttributes;
    QStringList path = attributes;
    // Single key rows such as "Key 10: 1" lie one level deeper, under "Keys". "Key Type: Linear"
    // has the same first four characters and must be left out, while "Keys" has no space there and
    // does not match.
    if (row.startsWith(QLatin1String("Key ")) && !row.startsWith(QLatin1String("Key Type")))
        path << QStringLiteral("Keys");
    if (!row.isEmpty())
        path << row;
    const QModelIndex index = rig.at(path);
    QVERIFY2(index.isValid(), qPrintable(path.join(" / ")));
    OxERCLink* link = keyed ? scene.keyedLink : scene.scalarLink;

    QSignalSpy dataChanged(rig.model.get(), &QAbstractItemModel::dataChanged);
    // True is returned for refused values too, so only the link's state shows whether an edit was
    // taken.
    QVERIFY(rig.model->setData(index, value, Qt::EditRole));
    QCOMPARE(EditScene::describe(link), expected);
    // The new value comes back through the host's signals, not from setData.
    QCOMPARE(dataChanged.count(), 0);
    // Handles the changes the edit left pending; the rows looked up below exist with their new
    // texts only after this.
    rig.refresh();
    // After the refresh every row reads the link as it now is, wherever its stage puts it.
    const QString stage = OxERCLink::stageForType(link->getType()) == 0
                              ? kStage0 : QStringLiteral("2nd Stage (Multiply/Divide)");
    const QString ercText = OxERCLink::getERCText(link->getType()) + QStringLiteral(" : ")
                            + (keyed ? QStringLiteral("c") : QStringLiteral("a"));
    const QModelIndex attributesIndex = rig.at({"Prop", "b", "Controllers", stage, ercText, "Attributes"});
    QVERIFY(attributesIndex.isValid());
    // Delta Add has Save With, Type and Scalar; Keyed has Save With, Type, Key Type and Keys;
    // other types have only the first two. A type edit must therefore also change the number of
    // rows.
    QCOMPARE(rig.model->rowCount(attributesIndex), link->getType() == OxERCLink::ERCDeltaAdd ? 3
                                                   : link->getType() == OxERCLink::ERCKeyed ? 4 : 2);
    // Key rows must follow the link's own keys in text and order. After key 10 moved to 12 they
    // read "Key 12: 1" and "Key 20: 2".
    if (link->getType() == OxERCLink::ERCKeyed) {
        QStringList keys;
        for (int i = 0; i < link->getNumKeyValues(); ++i)
            keys << QStringLiteral("Key %1: %2").arg(link->getKey(i)).arg(link->getKeyValue(i));
        QCOMPARE(rig.childTexts(rig.child(attributesIndex, QStringLiteral("Keys"))), keys);
    }
}

// Checks what an editor would be handed for each kind of row, and then how a key row behaves once
// its key is gone.
void TestModelEditing::editValues()
{
    EditScene scene;
    // Set before the rebuild so that the row is found as "Scalar: 0.5", and so that 0.5 cannot be
    // mistaken for the initial 1.
    scene.scalarLink->setScalar(0.5);
    ModelRig rig;
    rig.rebuild();
    struct Expect {
        QStringList path;
        QVariant edit;
    };
    // Attribute rows hand out raw values, a key row its key and value as doubles; the Keys group
    // and the property row give back their displayed text.
    const QList<Expect> table{
        {kScalarAttributes + QStringList{"Save With: a"}, false},
        {kScalarAttributes + QStringList{"Type: Delta Add"}, 0},
        {kScalarAttributes + QStringList{"Scalar: 0.5"}, 0.5},
        {kKeyedAttributes + QStringList{"Key Type: Linear"}, 0},
        {kKeyedAttributes + QStringList{"Keys"}, QStringLiteral("Keys")},
        {kKeyedAttributes + QStringList{"Keys", "Key 10: 1"}, QVariantList{10.0, 1.0}},
        {{"Prop", "b"}, QStringLiteral("b")},
    };
    for (const Expect& e : table) {
        const QModelIndex index = rig.at(e.path);
        QVERIFY2(index.isValid(), qPrintable(e.path.join(" / ")));
        const QVariant edit = rig.model->data(index, Qt::EditRole);
        QCOMPARE(edit, e.edit);
        // QVariant can call false and 0 equal. An editor may be chosen by the value's type, so the
        // type is compared on its own.
        QCOMPARE(edit.userType(), e.edit.userType());
    }
    // A key row whose key is gone: no text, an empty list, edits and removal ignored.
    const QModelIndex key = rig.at(kKeyedAttributes + QStringList{"Keys", "Key 20: 2"});
    OxPEHierarchyViewItem* keyItem = rig.item(key);
    // Index 1 is key 20. It is taken from the link directly and without a refresh, so the row is
    // still in the model while its key no longer exists.
    scene.keyedLink->removeKeyValue(1);
    QCOMPARE(rig.model->data(key), QVariant());
    QCOMPARE(rig.model->data(key, Qt::EditRole), QVariant(QVariantList()));
    // Neither call may reach the remaining key: 25 must not appear, and key 10 must keep its value
    // and stay.
    keyItem->setData(QVariantList{25, 1});
    keyItem->remove();
    QCOMPARE(EditScene::describe(scene.keyedLink),
             QStringLiteral("type=6 scalar=1 save=0 interp=0 keys=[10:1(0.25,0.5,0.75)]"));
    // Interpolation names.
    QCOMPARE(OxPEERCKeyInterpItem::interpolationName(1), QStringLiteral("Constant"));
    QCOMPARE(OxPEERCKeyInterpItem::interpolationName(2), QStringLiteral("TCB"));
    QCOMPARE(OxPEERCKeyInterpItem::interpolationName(3), QString());
}

void TestModelEditing::setDataRoles()
{
    EditScene scene;
    ModelRig rig;
    rig.rebuild();
    const QModelIndex scalar = rig.at(kScalarAttributes + QStringList{"Scalar: 1"});
    // Only the edit role writes; another role returns false and leaves the scalar at 1.
    QVERIFY(!rig.model->setData(scalar, 3.0, Qt::DisplayRole));
    QCOMPARE(scene.scalarLink->getScalar(), 1.0);
    QVERIFY(!rig.model->setData(QModelIndex(), 3.0, Qt::EditRole));
    // Rows that are not editable take the call and change nothing.
    QVERIFY(rig.model->setData(rig.at({"Prop", "b"}), QStringLiteral("x"), Qt::EditRole));
    QCOMPARE(scene.b->getName(), QStringLiteral("b"));
    // A row its parent has let go (held here, as an open editor would) no longer reaches
    // the link it showed.
    const QModelIndex type = rig.at(kScalarAttributes + QStringList{"Type: Delta Add"});
    const QVariant held = rig.model->data(type, OxPropertyHierarchyEditViewModel::ItemPointerRole);
    // Going from Delta Add to Add loses the Scalar row. The refresh replaces the attribute rows,
    // and the old Type row survives only through the held variant, which also keeps the index
    // "type" usable below.
    scene.scalarLink->setType(OxERCLink::ERCAdd);
    rig.refresh();
    const OxPEHierarchyViewItemPtr oldRow = OxPEHierarchyViewItemPtr::fromVariant(held);
    QVERIFY(!rig.model->indexFromItem(oldRow.get(), 0).isValid());
    // The call reaches the detached row and returns true, but the link has to stay at Add instead
    // of becoming type 3.
    QVERIFY(rig.model->setData(type, 3, Qt::EditRole));
    QCOMPARE(scene.scalarLink->getType(), OxERCLink::ERCAdd);
    QCOMPARE(oldRow->displayData(0), QVariant());
    QCOMPARE(rig.childTexts(rig.at({"Prop", "b", "Controllers", kStage0, "Add : a", "Attributes"})),
             QStringList({"Save With: a", "Type: Add"}));
}

void TestModelEditing::removal()
{
    EditScene scene;
    OxNumericProperty* alias = addAlias(scene.a, scene.prop, QStringLiteral("aAlias"));
    // Gives a a "Link: c" row that can be removed, next to b's empty "Link: " row that cannot.
    scene.a->linkProperty(scene.c);
    ModelRig rig;
    rig.rebuild();

    struct Expect {
        QStringList path;
        bool canRemove;
    };
    // Rows standing for something that can be deleted or unlinked allow removal: an ordinary
    // property, a set link, an alias under its group, an ERC link, a key. Groups, attribute rows,
    // the node and the rig property do not.
    const QList<Expect> table{
        {{"Prop"}, false},
        {{"Prop", "a"}, true},
        {{"Prop", "rig"}, false},
        {{"Prop", "a", "Link: c"}, true},
        {{"Prop", "b", "Link: "}, false},
        {{"Prop", "a", "Aliases"}, false},
        {{"Prop", "a", "Aliases", "aAlias"}, true},
        {{"Prop", "aAlias", "Alias Of: a"}, false},
        {{"Prop", "b", "Controllers"}, false},
        {{"Prop", "b", "Controllers", kStage0}, false},
        {{"Prop", "b", "Controllers", kStage0, "Delta Add : a"}, true},
        {kScalarAttributes, false},
        {kScalarAttributes + QStringList{"Type: Delta Add"}, false},
        {kKeyedAttributes + QStringList{"Keys"}, false},
        {kKeyedAttributes + QStringList{"Keys", "Key 20: 2"}, true},
    };
    for (const Expect& e : table) {
        const QModelIndex index = rig.at(e.path);
        QVERIFY2(index.isValid(), qPrintable(e.path.join(" / ")));
        QVERIFY2(rig.item(index)->canRemove() == e.canRemove, qPrintable(e.path.join(" / ")));
    }

    // Rows that cannot be removed do nothing when asked anyway.
    rig.item(rig.at({"Prop", "rig"}))->remove();
    rig.item(rig.at({"Prop", "aAlias", "Alias Of: a"}))->remove();
    QVERIFY(scene.rig->getOwner());
    QVERIFY(alias->getAliasTarget() == scene.a);

    // Removal acts on the host at once, and no refresh runs in between, so the remaining paths
    // still match their old texts. Property a goes last because its link row and alias row are
    // needed first.
    rig.item(rig.at(kKeyedAttributes + QStringList{"Keys", "Key 20: 2"}))->remove();
    QCOMPARE(scene.keyedLink->getNumKeyValues(), 1);
    rig.item(rig.at({"Prop", "a", "Link: c"}))->remove();
    QVERIFY(!scene.a->getLinkedProperty());
    rig.item(rig.at({"Prop", "b", "Controllers", kStage0, "Delta Add : a"}))->remove();
    QCOMPARE(scene.b->getNumControllers(), 1);
    // QPointer turns null when the object is destroyed, which proves that removing the row deleted
    // the property and did not merely detach it.
    QPointer<OxNumericProperty> aliasGuard(alias);
    rig.item(rig.at({"Prop", "a", "Aliases", "aAlias"}))->remove();
    QVERIFY(!aliasGuard);
    QPointer<OxNumericProperty> aGuard(scene.a);
    rig.item(rig.at({"Prop", "a"}))->remove();
    QVERIFY(!aGuard);

    rig.refresh();
    QCOMPARE(rig.childTexts(rig.at({"Prop"})), QStringList({"b", "c", "rig"}));
    QCOMPARE(rig.childTexts(rig.at({"Prop", "b", "Controllers", kStage0})), QStringList({"Keyed : c"}));
    QCOMPARE(rig.childTexts(rig.at(kKeyedAttributes + QStringList{"Keys"})), QStringList({"Key 10: 1"}));
    QCOMPARE(rig.text(rig.at({"Prop", "c", "Link: "})), QStringLiteral("Link: "));
}

void TestModelEditing::dragData()
{
    EditScene scene;
    OxNumericProperty* alias = addAlias(scene.a, scene.prop, QStringLiteral("aAlias"));
    ModelRig rig;
    rig.rebuild();
    QCOMPARE(rig.model->mimeTypes(), QStringList(QString::fromLatin1(OxPropertyListDrag::s_mimeType)));
    QCOMPARE(rig.model->supportedDropActions(), Qt::CopyAction | Qt::MoveAction);

    const QModelIndex b = rig.at({"Prop", "b"});
    const QModelIndex erc = rig.at({"Prop", "b", "Controllers", kStage0, "Delta Add : a"});
    const QModelIndex aliasRow = rig.at({"Prop", "a", "Aliases", "aAlias"});
    const QModelIndex group = rig.at({"Prop", "b", "Controllers"});
    const QModelIndex node = rig.at({"Prop"});
    // Property-like rows give their properties in the order given, duplicates and all.
    std::unique_ptr<QMimeData> data(rig.model->mimeData({erc, group, b, node, aliasRow, b, QModelIndex()}));
    // Seven indexes went in. The group, the node and the invalid index drop out, the ERC row
    // stands for its controller a, and b comes twice, which leaves the four entries compared
    // below.
    QVERIFY(data);
    QList<OxProperty*> decoded;
    QVERIFY(OxPropertyListDrag::decode(data.get(), decoded));
    QCOMPARE(decoded, QList<OxProperty*>({scene.a, scene.b, alias, scene.b}));

    // Rows that show no property give no drag data.
    QVERIFY(!rig.model->mimeData({group, node}));
    QVERIFY(!rig.model->mimeData({}));
    // A property deleted after the row was made: nothing to drag.
    const QModelIndex c = rig.at({"Prop", "c"});
    // The link goes first, so deleting c finds no link still driven by it.
    delete scene.keyedLink;
    delete scene.c;
    QVERIFY(!rig.model->mimeData({c}));
    QCOMPARE(rig.model->flags(c) & Qt::ItemIsDragEnabled, Qt::ItemFlags());
    // Comes after the checks because it drops the row of c, and the index c would then stand for
    // nothing.
    rig.refresh();
}

// Goes through the drops that must be refused and those that are accepted without effect; the link
// counts at the end prove that neither kind created a link.
void TestModelEditing::drops()
{
    EditScene scene;
    ModelRig rig;
    rig.rebuild();
    const QModelIndex node = rig.at({"Prop"});
    const QModelIndex stage = rig.at({"Prop", "b", "Controllers", kStage0});
    OxPropertyListDrag drag({scene.c});

    // Refused: a link action, empty space, a foreign format, a stale row.
    QVERIFY(!rig.model->dropMimeData(&drag, Qt::LinkAction, -1, -1, node));
    QVERIFY(!rig.model->dropMimeData(&drag, Qt::IgnoreAction, -1, -1, node));
    QVERIFY(!rig.model->dropMimeData(&drag, Qt::CopyAction, -1, -1, QModelIndex()));
    QMimeData text;
    text.setText(QStringLiteral("c"));
    QVERIFY(!rig.model->dropMimeData(&text, Qt::CopyAction, -1, -1, node));
    QVERIFY(!rig.model->dropMimeData(nullptr, Qt::CopyAction, -1, -1, node));

    // The format with nothing resolvable in it: accepted, and nothing changes.
    QMimeData empty;
    // The right format name with unreadable content: the format decides whether the drop is
    // accepted, the decoded list decides whether anything is done.
    empty.setData(QString::fromLatin1(OxPropertyListDrag::s_mimeType), QByteArray("garbage"));
    QSignalSpy process(rig.model.get(), &OxPropertyHierarchyEditViewModel::needProcessUpdate);
    QVERIFY(rig.model->dropMimeData(&empty, Qt::CopyAction, -1, -1, node));
    QVERIFY(rig.model->dropMimeData(&empty, Qt::MoveAction, 3, 1, stage));
    OxPropertyListDrag deletedOnly({addFloat(addNode(QStringLiteral("Gone")), QStringLiteral("g"))});
    // The node goes after the drag data was made, so the data refers to a property that can no
    // longer be found at drop time.
    testScene()->removeNode(testScene()->findNode(QStringLiteral("Gone")));
    QVERIFY(rig.model->dropMimeData(&deletedOnly, Qt::CopyAction, -1, -1, node));
    // These are the counts the scene started with: two links driving b, one of them from c.
    QCOMPARE(scene.b->getNumControllers(), 2);
    QCOMPARE(scene.c->getNumSlaveControllers(), 1);
}

void TestModelEditing::headers()
{
    ModelRig rig;
    QCOMPARE(rig.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Node/Property"));
    QCOMPARE(rig.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Node <Figure>"));
    // Anything else is the base class's answer.
    QCOMPARE(rig.model->headerData(2, Qt::Horizontal), QVariant(3));
    // Qt's base class numbers sections from 1, so section 0 reads 1 here and section 2 read 3
    // above.
    QCOMPARE(rig.model->headerData(0, Qt::Vertical), QVariant(1));
    QCOMPARE(rig.model->headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    QCOMPARE(rig.model->columnCount(), 2);
    const QMetaEnum columns = QMetaEnum::fromType<OxPropertyHierarchyEditViewModel::Columns>();
    // Looking the column up by name works only while the enum is registered with the meta-object
    // system.
    QCOMPARE(columns.keyToValue("NodeFigure"), 1);
    QCOMPARE(int(OxPropertyHierarchyEditViewModel::ItemPointerRole), 4610);
}

void TestModelEditing::indexContract()
{
    EditScene scene;
    ModelRig rig;
    rig.rebuild();
    QVERIFY(rig.model->index(0, 0).isValid());
    QVERIFY(rig.model->index(0, 1).isValid());
    // Columns outside the model are no index at all.
    QVERIFY(!rig.model->index(0, 2).isValid());
    QVERIFY(!rig.model->index(0, -1).isValid());
    QVERIFY(!rig.model->hasIndex(0, 2));
    // Prop is the only selected node, so row 1 is already past the end.
    QVERIFY(!rig.model->index(1, 0).isValid());
    QVERIFY(!rig.model->index(-1, 0).isValid());
    const QModelIndex prop = rig.model->index(0, 0);
    QVERIFY(!rig.model->index(0, 2, prop).isValid());
    // Row 3 is "rig", after a, b and c. The parent of a column 1 index must still be the column 0
    // index of Prop, since only that one has children.
    QCOMPARE(rig.model->index(3, 1, prop).parent(), prop);
    // Only column 0 has children.
    const QModelIndex propColumn1 = rig.model->index(0, 1);
    QCOMPARE(rig.model->rowCount(propColumn1), 0);
    QVERIFY(!rig.model->hasChildren(propColumn1));
    QVERIFY(!rig.model->index(0, 0, propColumn1).isValid());
    // Top-level rows have no parent; the root has no index.
    QVERIFY(!rig.model->parent(prop).isValid());
    QVERIFY(!rig.model->indexFromItem(rig.model->rootItem(), 0).isValid());
    QVERIFY(!rig.model->itemFromIndex(QModelIndex()));
    // An index of another model never reaches an item of this one.
    ModelRig other;
    // The index carries a pointer to an item of the first model. Using it without comparing the
    // index's model would reach into the wrong tree.
    QVERIFY(!other.model->itemFromIndex(prop));
    QCOMPARE(other.model->data(prop), QVariant());
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TestModelEditing)
#include "tst_modelediting.moc"
