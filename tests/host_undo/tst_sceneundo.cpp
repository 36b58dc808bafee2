// The scene's undo history: each kind of change undone and redone, steps, a seeded series.

#include "oxcontroller.h"
#include "oxercbake.h"
#include "oxercfreeze.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxscenefile.h"
#include "oxsceneundo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// What a change works on; where an earlier change of a series took it away, a stand-in
// outside the scene, whose changes are no changes of the scene.
QObject& standIns()
{
    static QObject keeper;
    return keeper;
}

// A missing node, a missing property and a property of another type all end the same way: a fresh
// T under the keeper. T therefore needs a constructor that takes just a name.
template <class T>
T* typed(const QString& node, const QString& name)
{
    OxNode* n = oxScene->findNode(node);
    if (auto* p = n ? qobject_cast<T*>(n->findProperty(name)) : nullptr)
        return p;
    auto* standIn = new T(name);
    standIn->setParent(&standIns());
    return standIn;
}

OxNumericProperty* num(const QString& node, const QString& name)
{
    OxNode* n = oxScene->findNode(node);
    if (auto* p = n ? qobject_cast<OxNumericProperty*>(n->findProperty(name)) : nullptr)
        return p;
    // The limits are wide so that the values written by the changes, such as 30.0 or -12.0, lie
    // well inside them.
    return new OxFloatProperty(name, 0.0, -10000.0, 10000.0, &standIns());
}

// Changes between two properties only where both are in the scene: a stand-in must not
// reach into it.
bool real(const OxProperty* a, const OxProperty* b = nullptr)
{
    // A null pointer counts as being in the scene, which is what lets real() be called with one
    // property. Otherwise the property needs an owner and must not be a direct child of the
    // keeper.
    auto inScene = [](const OxProperty* p) { return !p || (p->getOwner() && p->parent() != &standIns()); };
    return inScene(a) && inScene(b);
}

OxNode* node(const QString& name)
{
    if (OxNode* n = oxScene->findNode(name))
        return n;
    return new OxNode(name, &standIns());
}

// Index i counts the controllers of the property. The cast turns both an absent controller and one
// of another class into null, and then an unconnected link under the keeper is returned.
OxERCLink* link(const QString& node, const QString& name, int i = 0)
{
    if (auto* l = qobject_cast<OxERCLink*>(num(node, name)->getController(i)))
        return l;
    return new OxERCLink(nullptr, OxERCLink::ERCDeltaAdd, 1.0, &standIns());
}

// Why the scene cannot be saved as it stands; empty when it can (and the file loads again).
QString unsaveable()
{
    QString error;
    const QByteArray bytes = OxSceneFile::write(oxScene, &error);
    OxSceneContents again;
    // The bytes are read into a throwaway OxSceneContents, so the check leaves the live scene
    // alone. An empty result means success, which is why a read that fails without a message is
    // given a fixed text.
    if (!bytes.isEmpty() && !OxSceneFile::read(bytes, QStringLiteral("saved"), again, &error))
        return error.isEmpty() ? QStringLiteral("does not load again") : error;
    return bytes.isEmpty() ? error : QString();
}

// The scene as its file, without the selection (not a change of the contents).
QByteArray contents()
{
    QString error;
    const QByteArray bytes = OxSceneFile::write(oxScene, &error);
    // When writing fails, the message takes the place of the contents, so a failing comparison
    // shows the reason instead of an empty array.
    if (bytes.isEmpty())
        return error.toUtf8();
    // Removing the key from the parsed object and serialising again gives one fixed formatting, so
    // two results can be compared byte for byte.
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    root.remove(QStringLiteral("selection"));
    return QJsonDocument(root).toJson();
}

using Change = std::function<void()>;

// An entry of the table used by both eachChange() and seededSeries().
struct NamedChange
{
    // A string literal: it names the test row in eachChange() and is the step's text and part of
    // the failure message in seededSeries().
    const char* name;
    Change change;
};

// Two demands meet here. Run alone on the freshly loaded sample, an entry must alter the saved
// contents, or eachChange() fails. Run in a series, it must cope with nodes and properties that
// are already gone. Seeds pick entries by index, so inserting, removing or reordering entries
// alters what a given seed does.
const QList<NamedChange>& changes()
{
    static const QList<NamedChange> list{
        {"value", [] { num("Hero", "CTRLBend")->setValue(0.75); }},
        {"driven value", [] { num("lHand", "zrot")->setValue(7.0); }},
        {"linked value", [] { num("KeyLight", "Intensity")->setDoubleRawValue(0.2); }},
        {"limits clamp raw", [] {
             // The raw value 0.9 is set before the upper limit drops to 0.5, so it ends up outside
             // the clamped range. The undo has to bring back the raw value, the clamp flag and the
             // limits together.
             OxNumericProperty* p = num("Hero", "CTRLFist");
             p->setDoubleRawValue(0.9);
             p->setIsClamped(true);
             p->setDoubleMinMax(0.0, 0.5);
         }},
        {"default and sensitivity", [] {
             num("Hero", "CTRLSmile")->setDoubleDefaultValue(0.3);
             num("Hero", "CTRLSmile")->setDoubleSensitivity(0.5);
         }},
        {"name label path flags", [] {
             OxNumericProperty* p = num("Hero", "CTRLEyesWide");
             p->setName(QStringLiteral("CTRLEyesOpen"));
             p->setLabel(QStringLiteral("Eyes Open"));
             p->setPath(QStringLiteral("/Pose Controls/Face"));
             p->setHidden(true);
             p->setRigProperty(true);
             p->setMorph(true);
         }},
        {"names swapped", [] {
             // The swap goes through a third name so that the two properties do not share one at
             // any point. Each line looks its property up by the name the line before left: xrot
             // becomes tmp, yrot becomes xrot, tmp becomes yrot.
             num("hip", "xrot")->setName(QStringLiteral("tmp"));
             num("hip", "yrot")->setName(QStringLiteral("xrot"));
             num("hip", "tmp")->setName(QStringLiteral("yrot"));
         }},
        {"animation keys", [] {
             // Setting three keys and removing one in the same step makes the history restore the
             // key list as a whole, not just one added key.
             OxNumericProperty* p = num("Hero", "CTRLHeadSize");
             p->setAnimKey(0, 0.1);
             p->setAnimKey(10, 0.9);
             p->setAnimKey(20, 0.4);
             p->removeAnimKey(1);
         }},
        {"enum colour node string", [] {
             typed<OxEnumProperty>("KeyLight", "ShadowType")
                 ->setItems({QStringLiteral("None"), QStringLiteral("Soft")});
             num("KeyLight", "LightColor")->setValue(0.5);
             if (auto* ref = qobject_cast<OxNumericNodeProperty*>(num("head", "PointAt")))
                 if (oxScene->findNode(QStringLiteral("KeyLight")))
                     ref->setNodeValue(node("KeyLight"));
             OxProperty* engraving = node("Sword")->findProperty(QStringLiteral("Engraving"));
             if (auto* text = qobject_cast<OxStringProperty*>(engraving))
                 text->setValue(QStringLiteral("Undone"));
         }},
        {"link attributes and keys", [] {
             OxERCLink* l = link("Hero", "CTRLArmBend");
             l->setScalar(2.5);
             // The flag is flipped rather than set to a fixed value, so this line is a change
             // whatever the link held before.
             l->setSaveWithOutput(!l->getSaveWithOutput());
             // The link becomes keyed before its interpolation and keys are set, so the step
             // covers a change of type as well as the key data that goes with it.
             l->setType(OxERCLink::ERCKeyed);
             l->setKeyInterpolation(OxERCLink::TCB);
             l->addKeyValue(0.0, 0.0);
             l->addKeyValue(1.0, 3.0, 0.5);
             l->setKeyValue(0, -1.0);
         }},
        {"link added", [] {
             if (real(num("Hero", "CTRLSmile"), num("lToe", "xrot")))
                 OxERCLink::createErcLinkOfType(num("Hero", "CTRLSmile"), num("lToe", "xrot"),
                                                OxERCLink::ERCMultiply, 0);
         }},
        {"link removed", [] {
             OxNumericProperty* p = num("lForearm", "yrot");
             p->removeController(p->getController(0));
         }},
        {"property link and unlink", [] {
             if (real(num("Hero", "CTRLSmile"), num("Hero", "CTRLFist")))
                 num("Hero", "CTRLSmile")->linkProperty(num("Hero", "CTRLFist"));
             num("KeyLight", "Intensity")->unlink();
         }},
        {"property added", [] {
             // The new property has no owner until addProperty() reports PropertyAdded, so the
             // other branch deletes it. The test of CTRLBend comes first in the condition: when it
             // fails, nothing is added, and the property is not left in the scene without its
             // link.
             auto* p = new OxFloatProperty(QStringLiteral("Added"), 0.5, -1, 1);
             p->setLabel(QStringLiteral("Added Control"));
             if (real(num("Hero", "CTRLBend")) && node("Hero")->addProperty(p) == OxElement::PropertyAdded)
                 OxERCLink::createErcLinkOfType(p, num("Hero", "CTRLBend"), OxERCLink::ERCAdd, -1);
             else
                 delete p;
         }},
        {"alias added", [] {
             if (!real(num("Hero", "CTRLBend")))
                 return;
             OxProperty* alias = num("Hero", "CTRLBend")->createAlias();
             alias->setName(QStringLiteral("BendAlias"));
             node("KeyLight")->addProperty(alias);
         }},
        {"property with links removed", [] {
             OxPropertyHelper::helperRemoveProperty(num("Hero", "CTRLArmBend"));
         }},
        {"alias target removed", [] {
             OxPropertyHelper::helperRemoveProperty(num("rHand", "xrot"));
         }},
        {"property deleted", [] { delete num("Hero", "CTRLSmile"); }},
        {"baked", [] {
             // The bake object lives only for this call. The controller has to be set before
             // doBake(), which works on it.
             OxERCBake bake;
             bake.setControllerProperty(num("Hero", "CTRLArmBend"));
             bake.doBake(false);
         }},
        {"baked keyed", [] {
             OxERCBake bake;
             bake.setControllerProperty(num("Hero", "CTRLFist"));
             bake.doBakeKeyed(false);
         }},
        {"frozen", [] {
             // These values are set first so that the freeze has poses away from the loaded ones
             // to work on. They come before the guard, so they still count as changes when
             // PHMNoseWide is gone and no freeze is done.
             num("Hero", "CTRLBend")->setValue(0.2);
             num("lShin", "xrot")->setValue(30.0);
             num("rShin", "yrot")->setValue(-12.0);
             if (!real(num("Hero", "PHMNoseWide")))
                 return;
             OxERCFreeze freeze;
             freeze.setControllerNode(node("Hero"));
             freeze.setControllerProperty(num("Hero", "PHMNoseWide"));
             freeze.setFreezeProperties({num("lShin", "xrot"), num("rShin", "yrot")});
             freeze.doFreeze();
         }},
        {"node added", [] {
             // A name of its own: two nodes of one name are a scene the file refuses.
             int free = 2;
             // Takes the lowest free number from 2 upwards: with Prop2 and Prop3 present, the new
             // node is Prop4. A series can therefore pick this entry repeatedly.
             while (oxScene->findNode(QStringLiteral("Prop%1").arg(free)))
                 ++free;
             auto* added = new OxNode(QStringLiteral("Prop%1").arg(free));
             // The property is added while the node is still outside the scene, so the node enters
             // with it already in place.
             added->addProperty(new OxFloatProperty(QStringLiteral("Spin"), 0.25));
             oxScene->addNode(added);
             if (oxScene->findNode(QStringLiteral("lHand")))
                 added->setNodeParent(node("lHand"));
         }},
        {"node removed", [] { oxScene->removeNode(node("Sword")); }},
        {"figure removed", [] { oxScene->removeNode(node("Hero")); }},
        {"node deleted", [] { delete node("KeyLight"); }},
        // Its bones and the aliases elsewhere of its properties go with it.
        {"figure deleted", [] { delete node("Hero"); }},
        // Its children stay in the scene, under its parent.
        {"node with children deleted", [] { delete node("rForearm"); }},
        {"reparented and renamed", [] {
             // The pointer is kept across the rename, since a lookup of Sword would no longer find
             // the node when the label is set.
             OxNode* sword = node("Sword");
             sword->setNodeParent(node("lHand"));
             sword->setName(QStringLiteral("Blade"));
             sword->setLabel(QStringLiteral("Blade"));
         }},
        // Undone in reverse, each name is for a moment another node's.
        {"node names swapped", [] {
             node("Sword")->setName(QStringLiteral("Swap"));
             node("KeyLight")->setName(QStringLiteral("Sword"));
             node("Swap")->setName(QStringLiteral("KeyLight"));
         }},
        {"play range", [] { oxScene->setPlayRange(5, 50); }},
    };
    return list;
}

}  // namespace

// QtTest keeps column values in a QVariant, which needs the type declared to the meta-type system.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

using MakeProperty = std::function<OxProperty*()>;
using Edit = std::function<void(OxProperty*)>;
// The same declaration for the two function types that undoSignalsOfEachKind_data() uses as
// columns.
Q_DECLARE_METATYPE(MakeProperty)
Q_DECLARE_METATYPE(Edit)

namespace {

// The value, attribute, key and alias signals prop emits, in the order it emits them,
// while context lives.
void logSignals(OxProperty* prop, const QString& who, QStringList& log, QObject* context)
{
    // Builds one slot per signal name. The label is copied, because the argument may be a
    // temporary, while the log is held by reference and must outlive the context object. An entry
    // reads like "prop valueChanged".
    auto add = [&log, who](const char* name) {
        return [&log, who, name]() { log << who + QLatin1Char(' ') + QLatin1String(name); };
    };
    QObject::connect(prop, &OxProperty::nameChanged, context, add("nameChanged"));
    QObject::connect(prop, &OxProperty::labelChanged, context, add("labelChanged"));
    QObject::connect(prop, &OxProperty::attributesChanged, context, add("attributesChanged"));
    QObject::connect(prop, &OxProperty::aliasListChanged, context, add("aliasListChanged"));
    // valueChanged is declared separately by the numeric and the string class, not by their common
    // base, so each needs its own cast and connection.
    if (auto* numeric = qobject_cast<OxNumericProperty*>(prop)) {
        QObject::connect(numeric, &OxNumericProperty::valueChanged, context, add("valueChanged"));
        QObject::connect(numeric, &OxNumericProperty::animKeysChanged, context, add("animKeysChanged"));
    }
    if (auto* text = qobject_cast<OxStringProperty*>(prop))
        QObject::connect(text, &OxStringProperty::valueChanged, context, add("valueChanged"));
}

}  // namespace

// The test functions compare the scene's serialised contents around undo and redo. The helpers
// above reach the scene through oxScene and the tests through m_scene, so both must be the same
// scene. Objects are looked up again by name where possible, because an undo may build them anew.
class TestSceneUndo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so a row starts from the
    // sample scene whatever the previous one destroyed.
    void init();
    void cleanupTestCase();
    void eachChange_data();
    void eachChange();
    void stepsGroupChanges();
    void undoWhileStepRuns();
    void undoSignalsOfEachKind_data();
    void undoSignalsOfEachKind();
    void seededSeries_data();
    void seededSeries();
    void largeFigureRemovedAndRestored_data();
    void largeFigureRemovedAndRestored();

private:
    // Created by the first init() and reused by the later ones, which load the sample into it
    // again.
    OxScene* m_scene = nullptr;
};

void TestSceneUndo::init()
{
    if (!m_scene)
        m_scene = new OxScene(this);
    QString error;
    QVERIFY2(OxSceneFile::load(QStringLiteral(OX_SOURCE_DIR "/scenes/sample.oxscene"), m_scene, &error),
             qPrintable(error));
    // The tests compare the stack's count with absolute numbers such as 1, 2 and 3, so loading
    // must leave no step behind.
    QCOMPARE(m_scene->undoStack()->count(), 0);
}

void TestSceneUndo::cleanupTestCase()
{
    // The scene is also a child of the test object. Deleting it here takes it off that object's
    // child list, so it is not deleted a second time.
    delete m_scene;
}

void TestSceneUndo::eachChange_data()
{
    QTest::addColumn<int>("index");
    // The row holds only the index, and the test fetches the change from the table again.
    for (int i = 0; i < changes().size(); ++i)
        QTest::newRow(changes().at(i).name) << i;
}

void TestSceneUndo::eachChange()
{
    QFETCH(int, index);
    QUndoStack* stack = m_scene->undoStack();
    const QByteArray before = contents();
    {
        // The step closes when this object leaves the inner block, so the checks below see a
        // finished step.
        OxUndoStep step(QStringLiteral("Test"));
        changes().at(index).change();
    }
    const QByteArray after = contents();
    // Without this check, a change that did nothing would pass the undo comparison for the wrong
    // reason.
    QVERIFY(after != before);
    // However many setters the change called, they must end up as a single entry on the stack.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Test"));
    QVERIFY(!stack->isClean());

    // Twice round: a redone step, whose objects were built again, must undo as well.
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        QCOMPARE(contents(), before);
        // The loaded scene is the clean state at index 0, so undoing the only step must make the
        // stack clean again.
        QVERIFY(stack->isClean());
        stack->redo();
        QCOMPARE(contents(), after);
    }
}

// Follows the number of steps through nested, implicit and empty steps, then undoes them all to
// get back to the loaded scene.
void TestSceneUndo::stepsGroupChanges()
{
    QUndoStack* stack = m_scene->undoStack();
    OxSceneUndo* undo = m_scene->undo();
    const QByteArray before = contents();
    undo->beginStep(QStringLiteral("Outer"));
    num("Hero", "CTRLBend")->setValue(0.1);
    {
        OxUndoStep inner(QStringLiteral("Inner"));
        num("Hero", "CTRLBend")->setValue(0.2);
        num("Hero", "CTRLFist")->setValue(0.3);
    }
    // The step is already on the stack while the outer one is still open, and the end of the inner
    // one has not split it.
    QCOMPARE(stack->count(), 1);
    undo->endStep();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Outer"));

    // A change outside any step is a step of its own, ended by the event loop.
    num("Hero", "CTRLSmile")->setValue(0.4);
    // Both values fall into the same implicit step, as no event loop has run in between. That
    // makes two entries with the outer step.
    num("Hero", "CTRLSmile")->setValue(0.5);
    QCOMPARE(stack->count(), 2);
    // QTRY_COMPARE runs the event loop while it waits, which gives the implicit step the chance to
    // end. Without that, the next value would join it and the count would stay at 2.
    QTRY_COMPARE(undo->stepDepth(), 0);
    QCoreApplication::processEvents();
    num("Hero", "CTRLSmile")->setValue(0.6);
    QCOMPARE(stack->count(), 3);
    // An implicit step has no given text, so it is named after the property it changed.
    QCOMPARE(stack->text(2), tr("Change %1").arg(num("Hero", "CTRLSmile")->getLabel()));

    // A step whose changes were all taken back leaves nothing.
    {
        OxUndoStep step(QStringLiteral("Nothing"));
        // The inner step above left this property at 0.3, so going to 0.9 and back to 0.3 makes no
        // net change and the count stays at 3.
        num("Hero", "CTRLFist")->setValue(0.9);
        num("Hero", "CTRLFist")->setValue(0.3);
    }
    QCOMPARE(stack->count(), 3);

    while (stack->canUndo())
        stack->undo();
    QCOMPARE(contents(), before);
}

// Undo is called while a step is still open, and the open step must cope with its changes being
// taken back.
void TestSceneUndo::undoWhileStepRuns()
{
    QUndoStack* stack = m_scene->undoStack();
    const QByteArray before = contents();
    // There is no inner block here on purpose: the step stays open until the function returns, so
    // the undo and the later change both happen inside it.
    OxUndoStep step(QStringLiteral("Script"));
    num("Hero", "CTRLBend")->setValue(0.1);
    stack->undo();
    QCOMPARE(contents(), before);
    // What the action does afterwards is another step, not lost.
    num("Hero", "CTRLFist")->setValue(0.3);
    // After the undo the index was 0, with the undone step waiting for redo. The new change
    // discards that step, as a push onto a QUndoStack does, so the count is 1 again with nothing
    // left to redo.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->index(), 1);
    QVERIFY(!stack->canRedo());
}

// A row gives a way to build a property, an edit to record and the exact signals expected. QtTest
// calls this before init() loads the scene for a row, so node lookups are kept inside the lambdas,
// which run later in the test itself.
void TestSceneUndo::undoSignalsOfEachKind_data()
{
    QTest::addColumn<MakeProperty>("make");
    QTest::addColumn<Edit>("edit");
    // The signals of the undo, and again of the redo.
    QTest::addColumn<QStringList>("undone");

    auto numeric = [](OxProperty* p) { return qobject_cast<OxNumericProperty*>(p); };
    QTest::newRow("float: label, limits, keys")
        << MakeProperty([] { return new OxFloatProperty(QStringLiteral("Kind"), 0.5, -1.0, 1.0); })
        << Edit([numeric](OxProperty* p) {
               p->setLabel(QStringLiteral("Changed"));
               // The limits are widened before the key is set, since its value 2.0 lies outside
               // the original range of -1 to 1.
               numeric(p)->setDoubleMinMax(-5.0, 5.0);
               numeric(p)->setAnimKey(0, 2.0);
           })
        << QStringList{"prop labelChanged", "prop attributesChanged", "prop animKeysChanged", "prop valueChanged", "alias valueChanged"};
    QTest::newRow("float: raw value")
        << MakeProperty([] { return new OxFloatProperty(QStringLiteral("Kind"), 0.5, -1.0, 1.0); })
        << Edit([numeric](OxProperty* p) { numeric(p)->setDoubleRawValue(0.75); })
        << QStringList{"prop valueChanged", "alias valueChanged"};
    QTest::newRow("enum: items and value")
        << MakeProperty([] { return new OxEnumProperty(QStringLiteral("Kind"), {"Off", "On"}, 1); })
        << Edit([](OxProperty* p) {
               auto* e = qobject_cast<OxEnumProperty*>(p);
               // The list grows from two items to three before the raw value 2 is set, because
               // that value has no item in the old list.
               e->setItems({"Off", "Low", "High"});
               e->setDoubleRawValue(2.0);
           })
        << QStringList{"prop attributesChanged", "prop valueChanged", "alias valueChanged"};
    // Hue, saturation and value all differ here, so the signal pair comes twice. In the next row
    // saturation and value stay at 1.0 and only the hue moves, so it comes once.
    QTest::newRow("colour: hue and value")
        << MakeProperty([] { return new OxColorProperty(QStringLiteral("Kind"), QColor::fromHsvF(0.1, 1.0, 1.0)); })
        << Edit([](OxProperty* p) {
               qobject_cast<OxColorProperty*>(p)->setColorValue(QColor::fromHsvF(0.6, 0.5, 0.25));
           })
        << QStringList{"prop valueChanged", "alias valueChanged", "prop valueChanged", "alias valueChanged"};
    QTest::newRow("colour: hue alone")
        << MakeProperty([] { return new OxColorProperty(QStringLiteral("Kind"), QColor::fromHsvF(0.1, 1.0, 1.0)); })
        << Edit([](OxProperty* p) {
               qobject_cast<OxColorProperty*>(p)->setColorValue(QColor::fromHsvF(0.6, 1.0, 1.0));
           })
        << QStringList{"prop valueChanged", "alias valueChanged"};
    // The property goes from no node to one, which also moves its numeric face, hence two signals.
    // No alias signals are expected for this kind.
    QTest::newRow("node: set")
        << MakeProperty([] { return new OxNumericNodeProperty(QStringLiteral("Kind")); })
        << Edit([](OxProperty* p) {
               qobject_cast<OxNumericNodeProperty*>(p)->setNodeValue(oxScene->findNode(QStringLiteral("Sword")));
           })
        << QStringList{"prop valueChanged", "prop valueChanged"};
    QTest::newRow("node: another")
        << MakeProperty([] {
               // The node is set while the property is being made, before the recorded edit. Going
               // from one node to another leaves the numeric face as it was, so only one signal
               // follows.
               auto* p = new OxNumericNodeProperty(QStringLiteral("Kind"));
               p->setNodeValue(oxScene->findNode(QStringLiteral("Sword")));
               return p;
           })
        << Edit([](OxProperty* p) {
               qobject_cast<OxNumericNodeProperty*>(p)->setNodeValue(oxScene->findNode(QStringLiteral("Hero")));
           })
        << QStringList{"prop valueChanged"};
    // The edit sets the text before the name, yet the name is announced first on undo and on redo
    // alike. The order is the history's own and does not replay the setters.
    QTest::newRow("string: text and name")
        << MakeProperty([] { return new OxStringProperty(QStringLiteral("Kind"), QStringLiteral("before")); })
        << Edit([](OxProperty* p) {
               qobject_cast<OxStringProperty*>(p)->setValue(QStringLiteral("after"));
               p->setName(QStringLiteral("Renamed"));
           })
        << QStringList{"prop nameChanged", "prop valueChanged", "alias valueChanged"};
}

// Undone, each kind puts back its state with these signals in this order, and redone the
// same; an alias elsewhere hears the value signals too. Where the numeric face moves with
// a colour or a node, the value is told twice: once as the face, once as the kind's own.
void TestSceneUndo::undoSignalsOfEachKind()
{
    QFETCH(MakeProperty, make);
    QFETCH(Edit, edit);
    QFETCH(QStringList, undone);

    OxProperty* prop = make();
    QCOMPARE(oxScene->findNode(QStringLiteral("KeyLight"))->addProperty(prop), 0);
    // createAlias() may return null; the test then listens to the property alone.
    OxProperty* alias = prop->createAlias();
    if (alias)
        QCOMPARE(oxScene->findNode(QStringLiteral("Sword"))->addProperty(alias), 0);
    QUndoStack* stack = m_scene->undoStack();
    {
        OxUndoStep step(QStringLiteral("Test"));
        edit(prop);
    }
    // Listening starts after the edit, so the edit's own signals are not logged. The log is
    // declared before the context object and so is destroyed after it, which keeps the reference
    // held by the slots valid.
    QStringList log;
    QObject listening;
    logSignals(prop, QStringLiteral("prop"), log, &listening);
    if (alias)
        logSignals(alias, QStringLiteral("alias"), log, &listening);
    stack->undo();
    QCOMPARE(log, undone);
    // Emptied so that the redo is compared on its own, not appended to the undo's signals.
    log.clear();
    stack->redo();
    QCOMPARE(log, undone);
}

void TestSceneUndo::seededSeries_data()
{
    QTest::addColumn<quint32>("seed");
    // OX_UNDO_SEEDS=N runs N series.
    const quint32 seeds = qEnvironmentVariableIsSet("OX_UNDO_SEEDS") ? qEnvironmentVariableIntValue("OX_UNDO_SEEDS") : 24;
    for (quint32 seed = 1; seed <= seeds; ++seed)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Applies 25 random rounds, then walks the whole history back and forward, comparing with a
// snapshot for each step.
void TestSceneUndo::seededSeries()
{
    QFETCH(quint32, seed);
    // The generator is fixed by the seed, so the same picks and values come again on every run of
    // the row.
    QRandomGenerator random(seed);
    QUndoStack* stack = m_scene->undoStack();
    const QByteArray start = contents();
    // The entry at index k is the scene after k steps, so index 0 is the loaded scene.
    QList<QByteArray> states{start};
    for (int i = 0; i < 25; ++i) {
        const int pick = random.bounded(changes().size());
        const int before = stack->count();
        {
            OxUndoStep step(QString::fromLatin1(changes().at(pick).name));
            // Changes meet a scene earlier ones changed: some find nothing left to change.
            changes().at(pick).change();
            // A random value on a random property between them.
            QList<OxNumericProperty*> props;
            // The list is gathered after the change has run and anew in each round, since a change
            // may delete properties and leave older pointers dangling.
            for (int n = 0; n < m_scene->getNumNodes(); ++n)
                for (int p = 0; p < m_scene->getNode(n)->getNumProperties(); ++p)
                    if (auto* numeric =
                            qobject_cast<OxNumericProperty*>(m_scene->getNode(n)->getProperty(p)))
                        props.append(numeric);
            // The value runs from -5.0 to 4.9 in steps of 0.1: a draw of 73 gives 2.3. The check
            // for an empty list matters because a series may have removed the nodes that carried
            // the properties.
            if (!props.isEmpty())
                props.at(random.bounded(props.size()))->setValue(random.bounded(100) / 10.0 - 5.0);
        }
        // A round that changed nothing leaves no step, so no snapshot is taken either. Otherwise
        // the snapshots would drift out of line with the stack.
        if (stack->count() > before)
            states.append(contents());
        // Every state a user reaches can be saved.
        const QString why = unsaveable();
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("seed %1, after \"%2\": %3")
                                               .arg(seed).arg(QLatin1String(changes().at(pick).name), why)));
    }
    QCOMPARE(stack->count(), states.size() - 1);
    // With three steps there are four snapshots: the first undo, at i = 3, must give snapshot 2,
    // and the last one snapshot 0.
    for (int i = states.size() - 1; i > 0; --i) {
        stack->undo();
        QCOMPARE(contents(), states.at(i - 1));
        QVERIFY2(unsaveable().isEmpty(), qPrintable(QStringLiteral("seed %1, undone to %2: %3").arg(seed).arg(i - 1).arg(unsaveable())));
    }
    QCOMPARE(contents(), start);
    QCOMPARE(stack->index(), 0);
    // Going forward, redo number i must give snapshot i, including for steps whose objects the
    // undo had to rebuild.
    for (int i = 1; i < states.size(); ++i) {
        stack->redo();
        QCOMPARE(contents(), states.at(i));
        QVERIFY2(unsaveable().isEmpty(), qPrintable(QStringLiteral("seed %1, redone to %2: %3").arg(seed).arg(i).arg(unsaveable())));
    }
}

void TestSceneUndo::largeFigureRemovedAndRestored_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("figure removed") << Change([] { oxScene->removeNode(node("Hero")); });
    QTest::newRow("figure deleted") << Change([] { delete node("Hero"); });
    QTest::newRow("scene cleared") << Change([] { oxScene->clear(); });
}

// A figure of thousands of properties, public and private, some of them aliases elsewhere
// and linked to each other: its removal, its undo and its redo keep every place and link.
void TestSceneUndo::largeFigureRemovedAndRestored()
{
    QFETCH(Change, change);
    // The history is off while the figure is built, so the thousands of additions are not recorded
    // and the removal is the step under test.
    m_scene->undo()->setEnabled(false);
    OxNode* hero = node("Hero");
    OxNode* sword = node("Sword");
    QList<OxFloatProperty*> added;
    for (int i = 0; i < 3000; ++i) {
        auto* prop = new OxFloatProperty(QStringLiteral("Big%1").arg(i), i * 0.001);
        prop->setPath(QStringLiteral("/Big/Group%1").arg(i % 7));
        // Every fifth property, from 0 on, is private: 600 of the 3000, with 2400 public.
        QCOMPARE(i % 5 ? hero->addProperty(prop) : hero->addPrivateProperty(prop), 0);
        added.append(prop);
    }
    for (int i = 0; i < 300; ++i) {
        // The originals are spread out at 0, 7, 14 and so on up to 2093. Where i is a multiple of
        // 5 the original is a private property, so aliases of both sorts are covered.
        OxProperty* alias = added.at(i * 7)->createAlias();
        QVERIFY(alias);
        QCOMPARE(sword->addProperty(alias), 0);
    }
    // Links join separate pairs, 0 with 1, 3 with 4 and so on up to 2997 with 2998. That makes
    // 1000 links without chains, and every third property stays unlinked.
    for (int i = 1; i < added.size(); i += 3)
        QVERIFY(OxERCLink::createErcLinkOfType(added.at(i - 1), added.at(i), OxERCLink::ERCDeltaAdd, -1));
    m_scene->undo()->setEnabled(true);

    QUndoStack* stack = m_scene->undoStack();
    const QByteArray before = contents();
    {
        OxUndoStep step(QStringLiteral("Remove"));
        // From here on hero, sword and added may point to deleted objects, so the rest of the test
        // looks at the scene only through contents() and the file.
        change();
    }
    const QByteArray after = contents();
    QVERIFY(after != before);
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        QCOMPARE(contents(), before);
        stack->redo();
        QCOMPARE(contents(), after);
    }
    // The loop ends on a redo, so one more undo brings the figure back before the scene is saved.
    stack->undo();
    // What a save writes loads again to the same scene.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.oxscene"));
    QString error;
    QVERIFY2(OxSceneFile::save(path, m_scene, &error), qPrintable(error));
    QVERIFY2(OxSceneFile::load(path, m_scene, &error), qPrintable(error));
    QCOMPARE(contents(), before);
}

// The generated main() creates the application object, whose event loop is needed for an implicit
// step to end.
QTEST_MAIN(TestSceneUndo)

#include "tst_sceneundo.moc"
