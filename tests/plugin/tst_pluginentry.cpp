// Opens the built plug-in library the way the host does and checks what it hands over:
// the entry points, the definition, the factories and the script classes.

#include "oxclassfactory.h"
#include "oxcontroller.h"
#include "oxguid.h"
#include "oxnode.h"
#include "oxplugin.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxscene.h"
#include "oxversion.h"

#include <QLibrary>
#include <QMetaType>
#include <QPointer>
#include <QScopedPointer>
#include <QScriptEngine>
#include <QtTest>

namespace {

// One row per class the library must offer. The table serves twice: entryPoints() checks its order
// against the definition, and addClassColumn() turns each row into a data row for the per-class
// tests.
struct ExpectedFactory
{
    const char* className;
    const char* classId;
    bool scriptOwned;  // a script's "new" hands the object to the script engine
};

// In the order the host must see them.
const ExpectedFactory expectedFactories[] = {
    { "OxPropertyHierarchyPane", "0BF60AD6-7BEA-4402-A614-94CD5FE91775", false },
    { "OxPropertyHierarchyPaneAction", "7DA4F55C-8369-4BDD-AFE9-16CFD348A80D", false },
    { "OxPropertyHierarchyPaneContextMenu", "E2BFC02E-16B1-4824-AB06-05E00AD7F715", false },
    { "OxERCFreezeAction", "40EF0264-E8FC-47b7-837F-F61B92FC22BD", false },
    { "OxERCFreeze", "707B5204-9276-4B87-A564-281981DAD2AC", true },
    { "OxERCBakeAction", "0569B9CA-4B6B-417D-B585-6906F3DCBD31", false },
    { "OxERCBakeKeyedAction", "8C1FA663-7121-49E2-9E97-E4091988A34B", false },
    { "OxERCBake", "CAD5D7F4-DD3A-432F-BD53-B039E21A28AA", true },
};
// Taken from the table, so a new factory needs only a new row here; with the present eight rows
// the definition must report 8.
const int expectedFactoryCount = int(sizeof(expectedFactories) / sizeof(expectedFactories[0]));

// Calls the slot by name through the meta-object, so the test needs no header for the plug-in's
// class. If the call fails the result stays empty, which cannot equal the non-empty names it is
// compared with.
QString invokeString(QObject* object, const char* slot)
{
    QString result;
    QMetaObject::invokeMethod(object, slot, Q_RETURN_ARG(QString, result));
    return result;
}

} // namespace

class TestPluginEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entryPoints();
    void factories_data();
    void factories();
    void scriptConstruction_data();
    void scriptConstruction();
    void pointerConversions_data();
    void pointerConversions();
    void registeringAgainKeepsFlags();
    void enginesRunFromAScript();

private:
    OxClassFactory* factory(const char* className) const;
    void addClassColumn();

    // Must stay loaded for as long as the two function pointers, the factories or any object made
    // by them are in use, since their code lives in the library.
    QLibrary m_library;
    OxGetSDKVersionFunction m_getSDKVersion = nullptr;
    OxGetPluginDefinitionFunction m_getPluginDefinition = nullptr;
    QScopedPointer<OxScene> m_scene;
};

void TestPluginEntry::initTestCase()
{
    m_scene.reset(new OxScene);
    m_library.setFileName(QStringLiteral(OX_PLUGIN_FILE));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    // resolve() returns an untyped function pointer, or null when the symbol is not exported. The
    // cast is unchecked, so the typedef has to match the exported signature exactly.
    m_getSDKVersion = reinterpret_cast<OxGetSDKVersionFunction>(m_library.resolve("getSDKVersion"));
    m_getPluginDefinition = reinterpret_cast<OxGetPluginDefinitionFunction>(m_library.resolve("getPluginDefinition"));
    // When a check fails in initTestCase(), QtTest runs none of the test functions, which is why
    // they call both pointers without testing them again.
    QVERIFY(m_getSDKVersion);
    QVERIFY(m_getPluginDefinition);
}

// The destructors of the plug-in's objects are library code, so one still alive after the unload
// could not be destroyed. That is why each test deletes what it creates.
void TestPluginEntry::cleanupTestCase()
{
    // Unloading runs the library's teardown; every object it made is gone by now.
    QVERIFY(m_library.unload());
}

void TestPluginEntry::entryPoints()
{
    QCOMPARE(m_getSDKVersion(), OxVersion(4, 22, 0, 7));

    OxPlugin* plugin = m_getPluginDefinition();
    QVERIFY(plugin);
    // Repeated calls must return the same definition, not a fresh one; the other tests ask for it
    // anew each time they need it.
    QCOMPARE(m_getPluginDefinition(), plugin);
    QCOMPARE(plugin->getName(), QStringLiteral("Property Hierarchy Pane"));
    QVERIFY(!plugin->getAuthor().isEmpty());
    QCOMPARE(plugin->getDescription(), QStringLiteral("Property Hierarchy pane."));
    QCOMPARE(plugin->getVersion(), OxVersion(1, 15, 0, 15));
    // Checked before the loop because a failed QCOMPARE leaves the function, so the indexes below
    // never run past the factories the plug-in has.
    QCOMPARE(plugin->getNumClassFactories(), expectedFactoryCount);
    for (int i = 0; i < expectedFactoryCount; ++i)
        QCOMPARE(plugin->getClassFactory(i)->className(), expectedFactories[i].className);
}

// Shared by the three _data() functions. Every row fills all three columns and each test fetches
// just those it needs. Rows are named after the class, so a single class can be run alone.
void TestPluginEntry::addClassColumn()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("classId");
    QTest::addColumn<bool>("scriptOwned");
    for (const ExpectedFactory& f : expectedFactories)
        QTest::newRow(f.className) << QByteArray(f.className) << QString::fromLatin1(f.classId) << f.scriptOwned;
}

// Searches the definition's list in order, comparing the text of the names, and returns null when
// no factory matches.
OxClassFactory* TestPluginEntry::factory(const char* className) const
{
    OxClassFactoryIterator it = m_getPluginDefinition()->classFactoryListIterator();
    while (it.hasNext()) {
        OxClassFactory* f = it.next();
        if (qstrcmp(f->className(), className) == 0)
            return f;
    }
    return nullptr;
}

void TestPluginEntry::factories_data()
{
    addClassColumn();
}

void TestPluginEntry::factories()
{
    QFETCH(QByteArray, className);
    QFETCH(QString, classId);

    OxClassFactory* f = factory(className.constData());
    QVERIFY(f);
    bool ok = false;
    // The ids are compared as parsed values, not as text. The check of ok below keeps a malformed
    // id in the table from passing as a match.
    QCOMPARE(f->classId(), OxGuid::fromString(classId, &ok));
    QVERIFY(ok);
    // The factory's metaObject() describes the class it creates, not the factory itself.
    QCOMPARE(f->metaObject()->className(), className.constData());

    // The scoped pointer frees the instance even when a check below fails and returns early. This
    // fits only because the object comes without a parent, as verified below.
    QScopedPointer<QObject> object(f->createInstance());
    QVERIFY(object);
    QCOMPARE(object->metaObject()->className(), className.constData());
    QVERIFY(!object->parent());

    if (className == "OxPropertyHierarchyPaneContextMenu") {
        QCOMPARE(invokeString(object.data(), "getName"), QStringLiteral("PropertyHierarchyContextMenu"));
        QCOMPARE(invokeString(object.data(), "getLabel"), QStringLiteral("Property Hierarchy Context"));
    }
    // The host finds the ERC actions by their class names.
    if (className.startsWith("OxERC") && className.endsWith("Action")) {
        QCOMPARE(object->objectName(), QString::fromLatin1(className));
    }
}

void TestPluginEntry::scriptConstruction_data()
{
    addClassColumn();
}

// Script-made panes, actions and menus stay with Qt and the host: the garbage collector
// never deletes them, even once the script holds no reference. Engines a script makes
// are the script engine's: collected once unreferenced.
void TestPluginEntry::scriptConstruction()
{
    QFETCH(QByteArray, className);
    QFETCH(bool, scriptOwned);

    // A QPointer turns null when its object is destroyed, so the test can ask whether the object
    // still exists without touching freed memory. It is declared outside the block to outlive the
    // engine.
    QPointer<QObject> made;
    {
        QScriptEngine engine;
        OxClassFactoryIterator it = m_getPluginDefinition()->classFactoryListIterator();
        while (it.hasNext())
            it.next()->registerClass(&engine);

        const QString name = QString::fromLatin1(className);
        QVERIFY(engine.globalObject().property(name).isQMetaObject());

        QScriptValue value = engine.evaluate(QStringLiteral("new %1()").arg(name));
        QVERIFY2(!engine.hasUncaughtException(), qPrintable(value.toString()));
        QVERIFY(value.isQObject());
        made = value.toQObject();
        QVERIFY(made);
        QCOMPARE(made->metaObject()->className(), className.constData());

        // This handle would keep the object reachable, so it has to be dropped before the
        // collection can prove anything.
        value = QScriptValue();
        engine.collectGarbage();
        if (scriptOwned) {
            // No event loop runs during the test, so a deletion left to deleteLater() would stay
            // pending unless it is carried out here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!made, "collected once the script lets go");
            return;
        }
        QVERIFY(made);
    }
    QVERIFY2(made, "the engine's destruction must not delete it either");
    // Neither the collector nor the engine's destruction removed the object, so the test is its
    // last owner.
    delete made.data();
}

void TestPluginEntry::pointerConversions_data()
{
    addClassColumn();
}

// T* crosses from native code to scripts and back; a script value that wraps an object of
// another class converts to null.
void TestPluginEntry::pointerConversions()
{
    QFETCH(QByteArray, className);

    // Looks the type up by name at run time, for example "OxERCBake*", because the test never sees
    // the class's declaration.
    const int type = QMetaType::type(className + '*');
    QVERIFY2(type != QMetaType::UnknownType, "the load sequence registers the pointer type");

    QScriptEngine engine;
    OxClassFactoryIterator it = m_getPluginDefinition()->classFactoryListIterator();
    while (it.hasNext())
        it.next()->registerClass(&engine);

    // Both objects are declared after the engine and so are destroyed before it. newQObject()
    // leaves ownership with Qt by default, so the engine does not delete them as well.
    QScopedPointer<QObject> own(factory(className.constData())->createInstance());
    QScopedPointer<QObject> other(new QObject);
    other->setObjectName(QStringLiteral("plain"));

    // The helper takes the address of a T*, yet gets that of a QObject*. This relies on QObject
    // being the first base, as moc requires, so that both pointers hold the same address.
    QObject* raw = own.data();
    QScriptValue wrapped = qScriptValueFromValue_helper(&engine, type, &raw);
    QVERIFY(wrapped.isQObject());
    QCOMPARE(wrapped.toQObject(), own.data());
    wrapped = QScriptValue();
    engine.collectGarbage();
    QVERIFY2(own, "a pointer handed to a script stays with its owner");

    QObject* back = nullptr;
    QVERIFY(qscriptvalue_cast_helper(engine.newQObject(own.data()), type, &back));
    QCOMPARE(back, own.data());

    // Starts from a valid pointer so that the null found afterwards must have been written by the
    // conversion. The return value is left untested; what counts is the stored pointer.
    back = own.data();
    qscriptvalue_cast_helper(engine.newQObject(other.data()), type, &back);
    QVERIFY(!back);

    // Another of the plug-in's own classes is "another class" too.
    const char* otherClass = className == expectedFactories[0].className ? expectedFactories[1].className
                                                                         : expectedFactories[0].className;
    // The OxPropertyHierarchyPane row gets an OxPropertyHierarchyPaneAction as its sibling; every
    // other row gets an OxPropertyHierarchyPane.
    QScopedPointer<QObject> sibling(factory(otherClass)->createInstance());
    back = own.data();
    qscriptvalue_cast_helper(engine.newQObject(sibling.data()), type, &back);
    QVERIFY(!back);
}

// Registering again replaces the constructor and keeps the flags the property had. The
// engine's own global object reports no flags at all, so a plain object stands in for it.
void TestPluginEntry::registeringAgainKeepsFlags()
{
    QScriptEngine engine;
    // Has to precede the first registerClass(), so that the constructor lands on the plain object.
    engine.setGlobalObject(engine.newObject());
    OxClassFactory* f = factory("OxPropertyHierarchyPaneAction");
    QVERIFY(f);
    const QString name = QString::fromLatin1(f->className());
    const QScriptValue::PropertyFlags flags = QScriptValue::Undeletable | QScriptValue::SkipInEnumeration;

    f->registerClass(&engine);
    const QScriptValue first = engine.globalObject().property(name);
    QVERIFY(first.isQMetaObject());
    // Stores the same value again merely to attach the flags; the check below confirms they took
    // hold before the second registration.
    engine.globalObject().setProperty(name, first, flags);
    QCOMPARE(engine.globalObject().propertyFlags(name), flags);

    f->registerClass(&engine);
    const QScriptValue second = engine.globalObject().property(name);
    QVERIFY(second.isQMetaObject());
    // For objects strict equality means identity, so this shows that a new constructor was
    // installed and the old one not simply left in place.
    QVERIFY(!second.strictlyEquals(first));
    QCOMPARE(engine.globalObject().propertyFlags(name), flags);

    QScriptValue made = engine.evaluate(QStringLiteral("new %1()").arg(name));
    QVERIFY(made.isQObject());
    // This class is not script-owned in the table, so the engine will not delete the instance.
    delete made.toQObject();
}

// A script hands the freeze engine an array of properties, as it would any list, and the
// run obeys the same rules as the tools': the pose kept at every frame, the bake folding
// it back.
void TestPluginEntry::enginesRunFromAScript()
{
    auto* figure = new OxSkeleton(QStringLiteral("Figure"));
    m_scene->addNode(figure);
    auto* c = new OxFloatProperty(QStringLiteral("CTRL"), 0.0, 0.0, 1.0);
    auto* bend = new OxFloatProperty(QStringLiteral("Bend"), 0.0);
    auto* twist = new OxIntProperty(QStringLiteral("Twist"), 0);
    // The casts give the braced list a single element type; with mixed pointer types it would not
    // compile.
    for (OxNumericProperty* p : {static_cast<OxNumericProperty*>(c), static_cast<OxNumericProperty*>(bend),
                                 static_cast<OxNumericProperty*>(twist)})
        figure->addProperty(p);
    c->setIsClamped(true);
    // With these two keys Bend equals the frame number at the frames checked later: 0 at 0, 10 at
    // 10 and 30 at 30. Twist has no key and holds 4 throughout.
    bend->setAnimKey(0, 0.0);
    bend->setAnimKey(30, 30.0);
    twist->setDoubleRawValue(4.0);
    // The freeze runs between Bend's keys, where its value of 10 is interpolated and not stored in
    // a key.
    m_scene->setFrame(10);

    QScriptEngine engine;
    OxClassFactoryIterator it = m_getPluginDefinition()->classFactoryListIterator();
    while (it.hasNext())
        it.next()->registerClass(&engine);
    engine.globalObject().setProperty(QStringLiteral("c"), engine.newQObject(c));
    engine.globalObject().setProperty(QStringLiteral("bend"), engine.newQObject(bend));
    engine.globalObject().setProperty(QStringLiteral("twist"), engine.newQObject(twist));
    QScriptValue result = engine.evaluate(QStringLiteral(R"js(
var freeze = new OxERCFreeze();
freeze.setControllerProperty(c);
freeze.setFreezeProperties([bend, twist]);
freeze.setRestoreFigure(true);
freeze.setRestoreRigging(true);
freeze.setApplyController(true);
freeze.doFreeze();
)js"));
    // Tested before toBool(), because a thrown error object would itself convert to true. Without
    // an exception, result is what doFreeze() returned, the script's last expression.
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    QVERIFY(result.toBool());
    QVERIFY(OxPropertyHelper::getErcController(bend, c));
    QVERIFY(OxPropertyHelper::getErcController(twist, c));
    for (int frame : {0, 10, 30}) {
        m_scene->setFrame(frame);
        QCOMPARE(bend->getValue(), double(frame));
        QCOMPARE(twist->getValue(), 4.0);
    }

    // Runs in the same engine, so c still names the controller property. The var statement yields
    // no value, which leaves doBake()'s return as the result.
    result = engine.evaluate(QStringLiteral("var bake = new OxERCBake(); bake.setControllerProperty(c); bake.doBake();"));
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    QVERIFY(result.toBool());
    // After the bake no slave hangs on the controller, and Twist's own raw value is again the 4 it
    // had before the freeze.
    QCOMPARE(c->getNumSlaveControllers(), 0);
    QCOMPARE(twist->getDoubleRawValue(), 4.0);
    m_scene->removeNode(figure);
}

// Creates the application object before any test runs; the event handling above depends on it. The
// moc include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPluginEntry)
#include "tst_pluginentry.moc"
