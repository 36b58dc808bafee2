// Loading plug-in libraries the way the host does: an accepted library's factories,
// actions, persistent menus and pane classes reach the application and the main window;
// refused libraries are reported by file and reason and change nothing.

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxclassfactory.h"
#include "oxmainwindow.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxplugin.h"
#include "oxpluginmgr.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScopedPointer>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Titles are compared with the mnemonic marks stripped, so "&Window" matches "Window"; text()
// returns a copy, so the action keeps its own text. The result is null when no top-level entry
// with a submenu has that title.
QMenu* topMenu(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions()) {
        if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
            return a->menu();
    }
    return nullptr;
}

// Calls the slot by name through the meta-object, so the plug-in's own headers are not needed
// here. If the call fails, for instance because no such slot exists, result stays -1 and cannot
// pass for a real count.
int invokeInt(QObject* object, const char* slot)
{
    int result = -1;
    QMetaObject::invokeMethod(object, slot, Q_RETURN_ARG(int, result));
    return result;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they build on each other through the
// shared fields. acceptsThePlugin() performs the one successful load and stores m_plugin; the
// tests after it look at what that load left in the application and the window. Reordering breaks
// them: folderLoadReportsEveryRefusal() expects the pane that createsPaneOnFirstShow() made, and
// the last test replaces the window.
class TestPluginMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void acceptsThePlugin();
    void registersFactoriesActionsAndMenus();
    void createsPaneOnFirstShow();
    void scriptsReachThePluginClasses();
    void refusesTheSameLibraryTwice();

    void refusesBadLibraries_data();
    void refusesBadLibraries();
    void folderLoadReportsEveryRefusal();
    void missingFolderIsReported();
    void laterMainWindowGetsThePluginInterface();

private:
    // Usable only once initTestCase() has filled m_app.
    OxPluginMgr* mgr() const { return m_app->getPluginMgr(); }

    // Declared before m_window because members are destroyed in reverse order, so the window goes
    // while the application object still exists.
    QScopedPointer<OxApp> m_app;
    QScopedPointer<OxMainWindow> m_window;
    // Null until acceptsThePlugin() succeeds, and not deleted by the test.
    OxPlugin* m_plugin = nullptr;
};

void TestPluginMgr::initTestCase()
{
    // QSignalSpy can record only arguments whose types are registered, so this precedes the first
    // spy.
    qRegisterMetaType<OxPlugin*>();
    m_app.reset(new OxApp);
    m_window.reset(new OxMainWindow);
    // A child widget counts as visible only while its window is shown, and
    // createsPaneOnFirstShow() checks isVisible().
    m_window->show();
}

void TestPluginMgr::acceptsThePlugin()
{
    // The spy counts only signals emitted after it is built, so it has to exist before the load.
    QSignalSpy loaded(mgr(), &OxPluginMgr::pluginLoaded);
    QString error;
    m_plugin = mgr()->loadPlugin(QStringLiteral(OX_TEST_GOOD_PLUGIN), &error);
    QVERIFY2(m_plugin, qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(loaded.count(), 1);

    QCOMPARE(m_plugin->getName(), QStringLiteral("Test Plug-in"));
    QCOMPARE(m_plugin->getAuthor(), QStringLiteral("Tests"));
    QCOMPARE(m_plugin->getVersion(), OxVersion(2, 3, 4, 5));
    // The three are the pane, the action and the context menu that the next test looks up by name.
    QCOMPARE(m_plugin->getNumClassFactories(), 3);
    QCOMPARE(mgr()->getNumPlugins(), 1);
    QCOMPARE(mgr()->getPlugin(0), m_plugin);
    QCOMPARE(mgr()->findPlugin(QStringLiteral("Test Plug-in")), m_plugin);
    // A successful load must leave this list empty; refusals add to it, as refusesBadLibraries()
    // checks through its last entry.
    QVERIFY(mgr()->errors().isEmpty());
}

// Follows each class from its factory to its place in the window: the action into a top-level
// menu, the persistent menu into the action manager, and finally that menu's item back to the same
// action.
void TestPluginMgr::registersFactoriesActionsAndMenus()
{
    QVERIFY(m_plugin);
    for (const char* name : { "OxTestPane", "OxTestToolAction", "OxTestContextMenu" }) {
        OxClassFactory* factory = OxApp::findClassFactory(QLatin1String(name));
        QVERIFY2(factory, name);
        QCOMPARE(QByteArray(factory->className()), QByteArray(name));
    }
    QCOMPARE(OxApp::findClassFactory(QStringLiteral("OxTestToolAction"))->classId().toString(),
             QStringLiteral("7C1E2D3F-4A5B-4C6D-8E9F-A0B1C2D3E4F5"));

    OxActionMgr* actions = m_window->getActionMgr();
    OxAction* tool = actions->findAction(QStringLiteral("OxTestToolAction"));
    QVERIFY(tool);
    QMenu* group = topMenu(m_window->menuBar(), QStringLiteral("Test Tools"));
    QVERIFY(group);
    QVERIFY(group->actions().contains(tool));
    // One trigger on the window's own instance must give a run count of 1, which shows that the
    // action in the menu reaches the plug-in's code.
    tool->trigger();
    QCOMPARE(invokeInt(tool, "getNumRuns"), 1);

    OxPersistentMenu* menu = actions->findPersistentMenu(QStringLiteral("OxTestContextMenu"));
    QVERIFY(menu);
    // The lookup accepts the class name with or without its "Ox" prefix and gives the same object.
    QCOMPARE(actions->findPersistentMenu(QStringLiteral("TestContextMenu")), menu);
    QCOMPARE(menu->getLabel(), QStringLiteral("Test Context"));
    QCOMPARE(menu->getActionMenu()->getNumItems(), 1);
    QMenu popup;
    QVERIFY(menu->getActionMenu()->getItem(0)->doAddToMenu(actions, &popup));
    // The pointers are compared, so the popup must hold the window's existing action and not a
    // second instance.
    QCOMPARE(popup.actions(), QList<QAction*>({ tool }));
}

// Registering a pane class and creating a pane are separate steps. The pane count stays 0 until
// the action is triggered, and a later showPane() returns the existing pane, leaving the count at
// 1.
void TestPluginMgr::createsPaneOnFirstShow()
{
    OxPaneMgr* panes = m_window->getPaneMgr();
    QVERIFY(panes->isPaneClassRegistered(QStringLiteral("OxTestPane")));
    QVERIFY2(!panes->findPane(QStringLiteral("OxTestPane")), "the pane exists before it was shown");
    QCOMPARE(panes->getNumPanes(), 0);

    // The host made the pane's action, in the Window menu.
    OxPaneAction* show = panes->findPaneAction(QStringLiteral("OxTestPane"));
    QVERIFY(show);
    QCOMPARE(show->text(), QStringLiteral("Test"));
    QVERIFY(topMenu(m_window->menuBar(), QStringLiteral("Window"))->actions().contains(show));

    show->trigger();
    OxPane* pane = panes->findPane(QStringLiteral("OxTestPane"));
    QVERIFY(pane);
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->getLabel(), QStringLiteral("Test Pane"));
    QCOMPARE(invokeInt(pane, "getNumShows"), 1);
    QVERIFY(pane->findChild<QWidget*>(QStringLiteral("TestPaneList")));
    QCOMPARE(panes->showPane(QStringLiteral("OxTestPane")), pane);
    QCOMPARE(panes->getNumPanes(), 1);
}

void TestPluginMgr::scriptsReachThePluginClasses()
{
    QScriptEngine engine;
    OxApp::registerClasses(&engine);
    // The script makes its own action, so its count starts afresh whatever the window's instance
    // has run. Two triggers give 2, Thorough reads as 2 and the pane class is a constructor
    // function, which join() turns into "2,2,function".
    const QScriptValue result = engine.evaluate(QStringLiteral(
        "var a = new OxTestToolAction(); a.trigger(); a.trigger();"
        "[a.getNumRuns(), OxTestToolAction.Thorough, typeof OxTestPane].join(',')"));
    // Checked before the value, because after an exception the result holds the error and its text
    // serves as the failure message.
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), QStringLiteral("2,2,function"));
}

void TestPluginMgr::refusesTheSameLibraryTwice()
{
    // Taken before the second attempt, to show that a refusal adds no factories.
    const int factories = OxApp::classFactories().size();
    QString error;
    QVERIFY(!mgr()->loadPlugin(QStringLiteral(OX_TEST_GOOD_PLUGIN), &error));
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(QStringLiteral(OX_TEST_GOOD_PLUGIN))), qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("already loaded")), qPrintable(error));
    QCOMPARE(mgr()->getNumPlugins(), 1);
    QCOMPARE(OxApp::classFactories().size(), factories);
}

// Every fragment in reasonParts must occur in the error, so a row pins down the facts of the
// message and not its full wording.
void TestPluginMgr::refusesBadLibraries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("reasonParts");

    QTest::newRow("no entry points") << QStringLiteral(OX_TEST_NOENTRY_PLUGIN)
                                     << QStringList({ "not a plug-in", "getSDKVersion", "getPluginDefinition" });
    // The host's version is read at run time, so this row needs no edit when the SDK version
    // changes.
    QTest::newRow("other SDK major") << QStringLiteral(OX_TEST_OLDSDK_PLUGIN)
                                     << QStringList({ "SDK 3.22.0.1", OxVersion::sdkVersion().toString(), "major" });
    QTest::newRow("missing file") << QStringLiteral(OX_TEST_REFUSED_PLUGINS "/libnothere.so")
                                  << QStringList({ "cannot be loaded" });
}

// Runs once per data row. The counts taken before the load are compared again afterwards, so a
// refused library may leave no plug-in, factory or action behind.
void TestPluginMgr::refusesBadLibraries()
{
    QFETCH(QString, path);
    QFETCH(QStringList, reasonParts);

    const int plugins = mgr()->getNumPlugins();
    const int factories = OxApp::classFactories().size();
    const int actions = m_window->getActionMgr()->getNumActions();
    QSignalSpy refused(mgr(), &OxPluginMgr::pluginRefused);

    QString error;
    QVERIFY(!mgr()->loadPlugin(path, &error));
    // The message has the form "path: reason", with the path in native separators.
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + QLatin1String(": ")), qPrintable(error));
    for (const QString& part : reasonParts)
        QVERIFY2(error.contains(part), qPrintable(error));
    QVERIFY(!error.contains(QLatin1Char('\n')));
    QCOMPARE(mgr()->errors().last(), error);
    QCOMPARE(refused.count(), 1);
    // The signal carries the path exactly as it was passed in, unlike the message.
    QCOMPARE(refused.first().at(0).toString(), path);

    QCOMPARE(mgr()->getNumPlugins(), plugins);
    QCOMPARE(OxApp::classFactories().size(), factories);
    QCOMPARE(m_window->getActionMgr()->getNumActions(), actions);
}

void TestPluginMgr::folderLoadReportsEveryRefusal()
{
    // A folder of refused libraries next to something that is no library at all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* source : { OX_TEST_NOENTRY_PLUGIN, OX_TEST_OLDSDK_PLUGIN })
        QVERIFY(QFile::copy(QLatin1String(source), dir.filePath(QFileInfo(QLatin1String(source)).fileName())));
    // The name looks like a library but the content is not one, so it must be tried and refused.
    // README.txt below must be passed over without an error, which is why four files give three
    // errors.
    QFile junk(dir.filePath(QStringLiteral("libjunk.so")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a shared library");
    // Closing flushes the bytes to disk before the folder is loaded.
    junk.close();
    QFile notes(dir.filePath(QStringLiteral("README.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();

    QStringList errors;
    QCOMPARE(mgr()->loadPlugins(dir.path(), &errors), 0);
    QCOMPARE(errors.size(), 3);
    // Errors are expected in file name order, not in the order of creation: "libjunk" sorts before
    // "liboxtestplugin", and "_noentry" before "_oldsdk".
    QVERIFY2(errors.at(0).contains(QLatin1String("libjunk.so: cannot be loaded")), qPrintable(errors.at(0)));
    QVERIFY2(errors.at(1).contains(QLatin1String("liboxtestplugin_noentry.so: not a plug-in")), qPrintable(errors.at(1)));
    QVERIFY2(errors.at(2).contains(QLatin1String("liboxtestplugin_oldsdk.so: built against SDK 3")), qPrintable(errors.at(2)));
    QCOMPARE(mgr()->getNumPlugins(), 1);

    // The accepted plug-in is still whole.
    QVERIFY(m_window->getActionMgr()->findAction(QStringLiteral("OxTestToolAction")));
    // This pane was created by createsPaneOnFirstShow() in the same window.
    QVERIFY(m_window->getPaneMgr()->findPane(QStringLiteral("OxTestPane")));
}

// A missing folder gives one error for the folder itself and a count of 0.
void TestPluginMgr::missingFolderIsReported()
{
    QStringList errors;
    const QString folder = QStringLiteral(OX_TEST_REFUSED_PLUGINS "/no-such-folder");
    QCOMPARE(mgr()->loadPlugins(folder, &errors), 0);
    QCOMPARE(errors, QStringList({ QDir::toNativeSeparators(folder) + QLatin1String(": the plug-ins folder does not exist") }));
}

void TestPluginMgr::laterMainWindowGetsThePluginInterface()
{
    // Plug-ins may load before any window exists; the window that comes gets their
    // actions, menus and panes all the same.
    m_window.reset();
    // The old window has to be gone before the new one is built. A single reset(new OxMainWindow)
    // would construct the second while the first still existed, leaving no moment without an
    // interface to check.
    QVERIFY(!oxApp->getInterface());
    m_window.reset(new OxMainWindow);
    QCOMPARE(oxApp->getInterface(), m_window.data());

    OxActionMgr* actions = m_window->getActionMgr();
    OxAction* tool = actions->findAction(QStringLiteral("OxTestToolAction"));
    QVERIFY(tool);
    QVERIFY(topMenu(m_window->menuBar(), QStringLiteral("Test Tools"))->actions().contains(tool));
    QVERIFY(actions->findPersistentMenu(QStringLiteral("OxTestContextMenu")));
    QCOMPARE(actions->getNumActions(), 2);  // the tool and the pane's action

    OxPaneMgr* panes = m_window->getPaneMgr();
    QVERIFY(panes->isPaneClassRegistered(QStringLiteral("OxTestPane")));
    // The class is registered with the new window, but the pane shown in the old one does not
    // carry over; showPane() below has to create it again.
    QVERIFY(!panes->findPane(QStringLiteral("OxTestPane")));
    QVERIFY(panes->showPane(QStringLiteral("OxTestPane")));
}

// Creates the QApplication before the test object, so initTestCase() can build widgets.
QTEST_MAIN(TestPluginMgr)
#include "tst_pluginmgr.moc"
