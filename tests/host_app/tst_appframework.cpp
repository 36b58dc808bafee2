// The application side of the host library: class identifiers, the busy cursor, class
// factories and their script classes, and how the main window's managers place actions,
// persistent menus and panes.

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxclassfactory.h"
#include "oxguid.h"
#include "oxmainwindow.h"
#include "oxpane.h"
#include "oxpanemgr.h"
#include "oxpersistentmenu.h"
#include "oxstyle.h"
#include "oxuserwarning.h"

#include "modalanswerer.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopedPointer>
#include <QScriptEngine>
#include <QStyle>
#include <QtTest>

namespace {

// Runs Qt tests against one application object and one main window, both built in initTestCase and
// shared by the tests that follow. The tests therefore depend on their order: what one adds to the
// window's menus, actions and panes can still be there for the next, the later pane tests work on
// the pane class that paneCreatedOnFirstShow registers, and interfaceFollowsTheMainWindow takes
// window and application apart at the end. Some of the small classes ahead of the tests count
// calls or instances, so that a test can see what the library did with them.
class OxGroupedAction : public OxAction
{
    Q_OBJECT
public:
    // The text ends in "..." but the object name does not; the tests look an action up by the
    // plain name.
    OxGroupedAction(const QString& name, const QString& group, const QString& path = QString())
        : OxAction(name + QLatin1String("..."), QStringLiteral("A test action.")), m_group(group), m_path(path)
    {
        setObjectName(name);
    }
    QString getActionGroup() const override { return m_group; }
    QString getDefaultMenuPath() const override { return m_path; }
    void executeAction() override { ++runs; }

    int runs = 0;

private:
    QString m_group;
    QString m_path;
};

class OxSamplePane : public OxPane
{
    Q_OBJECT
public:
    OxSamplePane() : OxPane(QStringLiteral("Sample")) { ++instances; }
    static int instances;
};
int OxSamplePane::instances = 0;

class OxSampleMenu : public OxPersistentMenu
{
    Q_OBJECT
public:
    OxSampleMenu() : OxPersistentMenu(QStringLiteral("SampleContextMenu")) {}
};

} // namespace

// An object whose factory counts how scripts reach it. Outside the anonymous namespace:
// there, the helpers that Q_ENUM declares would be unused functions of this file alone.
class OxScriptable : public QObject
{
    Q_OBJECT
public:
    // Neither value is what the enumerators would get by default, 0 and 1, so a script that prints
    // 3 or 7 has read the real enum.
    enum Flavour { Plain = 3, Fancy = 7 };
    Q_ENUM(Flavour)
    Q_INVOKABLE OxScriptable() = default;
public slots:
    int answer() const { return 42; }
};

namespace {

class OxScriptableFactory : public OxClassFactory
{
public:
    OxScriptableFactory()
        : OxClassFactory(&OxScriptable::staticMetaObject,
                         OxGuid::fromString(QStringLiteral("11111111-2222-3333-4444-555555555555"))) {}
    QObject* createInstance() override { ++plainCalls; return new OxScriptable; }
    // Counts the call, then lets the base class go on. The test expects the base to come back to
    // createInstance(), so one "new" in a script raises both counters by one.
    QObject* createScriptInstance(QScriptContext* context, QScriptEngine* engine) override
    {
        ++scriptCalls;
        sawContext = context != nullptr && engine != nullptr;
        return OxClassFactory::createScriptInstance(context, engine);
    }
    int plainCalls = 0;
    int scriptCalls = 0;
    bool sawContext = false;
};

// Titles in bar order without mnemonics, so "&Window" reads "Window". text() returns a copy; the
// action itself keeps its ampersand.
QStringList menuBarTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text().remove(QLatin1Char('&'));
    return titles;
}

// The menu reached by a path of plain titles such as "Tools/Links"; null when absent.
QMenu* menuAt(QMenuBar* bar, const QString& path)
{
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& title : path.split(QLatin1Char('/'))) {
        // Cleared on each level, or a path like "Tools/Missing" would give back the Tools menu
        // instead of null.
        menu = nullptr;
        for (QAction* a : actions) {
            if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
                menu = a->menu();
        }
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

} // namespace

// Qt Test runs the tests in the order they are declared here. A new test that needs m_window
// belongs before interfaceFollowsTheMainWindow, which leaves it null.
class TestAppFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void guidFromString_data();
    void guidFromString();
    void guidRefusesOtherForms_data();
    void guidRefusesOtherForms();

    void busyCursorNests();
    void busyCursorClearWithoutSetLeavesOthersAlone();

    void actionsGoToTheirGroupMenu_data();
    void actionsGoToTheirGroupMenu();
    void actionManagerRefusesDuplicates();

    void persistentMenusByClassAndName();
    void actionMenuItemsAddToMenu();

    void paneCreatedOnFirstShow();
    void paneActionShowsAndHides();
    void vanishedPaneIsForgotten();

    void factoryReachesScriptCreation();
    void styleAnswersCustomMetrics_data();
    void styleAnswersCustomMetrics();
    void styleDrawsCustomIcons();
    void sceneWarningsShowOverTheDialogParent();
    void interfaceFollowsTheMainWindow();

private:
    QScopedPointer<OxApp> m_app;
    QScopedPointer<OxMainWindow> m_window;
    // Pane classes are known by their factories for as long as the window lives.
    OxTHostClassFactory<OxSamplePane> m_paneFactory{
        OxGuid::fromString(QStringLiteral("22222222-3333-4444-5555-666666666666")) };
};

void TestAppFramework::initTestCase()
{
    // A signal spy stores arguments as variants and can only record registered types;
    // paneCreatedOnFirstShow spies on a signal of the pane manager.
    qRegisterMetaType<OxPane*>();
    // The application comes first: the window becomes its interface without any further call from
    // here, as the check below shows.
    m_app.reset(new OxApp);
    m_window.reset(new OxMainWindow);
    QCOMPARE(oxApp->getInterface(), m_window.data());
}

void TestAppFramework::cleanup()
{
    // Runs after a failed test too, when a check has returned early and left cursors set. The busy
    // cursors go first and through OxApp, which keeps its own depth; taking them straight off Qt's
    // stack would leave that depth above zero for the next test.
    while (OxApp::busyCursorDepth() > 0)
        OxApp::clearBusyCursor();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestAppFramework::guidFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");

    // The class identifiers of the property hierarchy plug-in, as written there.
    const char* const ids[] = {
        "0BF60AD6-7BEA-4402-A614-94CD5FE91775", "7DA4F55C-8369-4BDD-AFE9-16CFD348A80D",
        "E2BFC02E-16B1-4824-AB06-05E00AD7F715", "40EF0264-E8FC-47b7-837F-F61B92FC22BD",
        "707B5204-9276-4B87-A564-281981DAD2AC", "0569B9CA-4B6B-417D-B585-6906F3DCBD31",
        "8C1FA663-7121-49E2-9E97-E4091988A34B", "CAD5D7F4-DD3A-432F-BD53-B039E21A28AA",
    };
    for (const char* id : ids) {
        const QString text = QString::fromLatin1(id);
        // Each identifier is read as written and in lower case, and must print in upper case both
        // times: the group 47b7 comes back as 47B7.
        QTest::newRow(id) << text << text.toUpper();
        QTest::newRow(qPrintable(QLatin1String("lower ") + text)) << text.toLower() << text.toUpper();
    }
    QTest::newRow("braces") << QStringLiteral("{cad5d7f4-dd3a-432f-bd53-b039e21a28aa}")
                            << QStringLiteral("CAD5D7F4-DD3A-432F-BD53-B039E21A28AA");
}

void TestAppFramework::guidFromString()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);

    // Starts at the wrong answer, so the check fails if fromString leaves it alone;
    // guidRefusesOtherForms starts from true for the same reason.
    bool ok = false;
    const OxGuid guid = OxGuid::fromString(text, &ok);
    QVERIFY(ok);
    QVERIFY(!guid.isNull());
    QCOMPARE(guid.toString(), canonical);
    // Either case names the same class.
    QCOMPARE(OxGuid::fromString(canonical.toLower()), guid);
    QCOMPARE(qHash(OxGuid::fromString(canonical)), qHash(guid));
}

void TestAppFramework::guidRefusesOtherForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // From here each row spoils one thing in a valid identifier: 47b has three digits where four
    // belong, 47bG a letter outside hex. Braces pass only as a pair, as the "braces" row of
    // guidFromString_data shows.
    QTest::newRow("short group") << QStringLiteral("40EF0264-E8FC-47b-837F-F61B92FC22BD");
    QTest::newRow("not hex") << QStringLiteral("40EF0264-E8FC-47bG-837F-F61B92FC22BD");
    QTest::newRow("no dashes") << QStringLiteral("40EF0264E8FC47b7837FF61B92FC22BD");
    QTest::newRow("trailing text") << QStringLiteral("40EF0264-E8FC-47b7-837F-F61B92FC22BD tail");
    QTest::newRow("leading blank") << QStringLiteral(" 40EF0264-E8FC-47b7-837F-F61B92FC22BD");
    QTest::newRow("one brace") << QStringLiteral("{40EF0264-E8FC-47b7-837F-F61B92FC22BD");
    QTest::newRow("closing brace only") << QStringLiteral("40EF0264-E8FC-47b7-837F-F61B92FC22BD}");
}

void TestAppFramework::guidRefusesOtherForms()
{
    QFETCH(QString, text);
    bool ok = true;
    QVERIFY(OxGuid::fromString(text, &ok).isNull());
    QVERIFY(!ok);
}

void TestAppFramework::busyCursorNests()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    // Two sets need two clears. The depth goes 2, 1, 0, and only at 0 may the normal cursor
    // return.
    OxApp::setBusyCursor();
    OxApp::setBusyCursor();
    QCOMPARE(OxApp::busyCursorDepth(), 2);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    OxApp::clearBusyCursor();
    QVERIFY2(QGuiApplication::overrideCursor(), "the cursor came back before the last clear");
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    OxApp::clearBusyCursor();
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestAppFramework::busyCursorClearWithoutSetLeavesOthersAlone()
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    // Qt keeps one stack of override cursors for the whole application. A clear at depth 0 must
    // not pop it, or it would take away the cross cursor, which OxApp did not set.
    OxApp::clearBusyCursor();
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    // A busy spell over someone else's cursor gives that cursor back.
    OxApp::setBusyCursor();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    OxApp::clearBusyCursor();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
}

void TestAppFramework::actionsGoToTheirGroupMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("menuPath");
    QTest::addColumn<QString>("expectedMenu");

    // The rows run against one window, so the second finds the menu that the first left there.
    // "&Window" must match the existing menu in spite of the ampersand, and with neither group nor
    // path an action lands in Tools.
    QTest::newRow("group menu") << "GroupedAction" << "WPX Property Editor" << "" << "WPX Property Editor";
    QTest::newRow("same group again") << "SecondGroupedAction" << "WPX Property Editor" << "" << "WPX Property Editor";
    QTest::newRow("menu path wins") << "PathAction" << "Ignored Group" << "Tools/Links" << "Tools/Links";
    QTest::newRow("no group") << "LooseAction" << "" << "" << "Tools";
    QTest::newRow("existing window menu") << "WindowAction" << "&Window" << "" << "Window";
}

void TestAppFramework::actionsGoToTheirGroupMenu()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, menuPath);
    QFETCH(QString, expectedMenu);

    OxActionMgr* mgr = m_window->getActionMgr();
    // Not deleted here: once accepted, the action is a child of the manager. Names have to differ
    // from row to row, because the manager keeps the earlier actions and refuses a second one of
    // the same name.
    OxGroupedAction* action = new OxGroupedAction(name, group, menuPath);
    QVERIFY(mgr->addAction(action));
    QCOMPARE(mgr->findAction(name), action);
    QCOMPARE(action->parent(), mgr);

    QMenu* menu = menuAt(m_window->menuBar(), expectedMenu);
    QVERIFY2(menu, qPrintable(menuBarTitles(m_window->menuBar()).join(QLatin1Char(','))));
    QVERIFY(menu->actions().contains(action));
    // One menu per group, and group menus stay in front of Window and Help.
    const QStringList titles = menuBarTitles(m_window->menuBar());
    // Only the top title stands in the bar: "Tools/Links" gives "Tools". The count would be 2 if
    // the second row had opened a menu of its own.
    const QString top = expectedMenu.section(QLatin1Char('/'), 0, 0);
    QCOMPARE(titles.count(top), 1);
    QCOMPARE(titles.first(), QStringLiteral("File"));
    QCOMPARE(titles.mid(titles.size() - 2), QStringList({ "Window", "Help" }));

    action->trigger();
    QCOMPARE(action->runs, 1);
    QCOMPARE(action->statusTip(), QStringLiteral("A test action."));
}

void TestAppFramework::actionManagerRefusesDuplicates()
{
    OxActionMgr* mgr = m_window->getActionMgr();
    const int before = mgr->getNumActions();
    // The scoped pointer owns the action until the manager has accepted it; take() then lets go,
    // so that it is not deleted twice. A refused action, like sameName, stays with the caller.
    QScopedPointer<OxGroupedAction> twin(new OxGroupedAction(QStringLiteral("TwinAction"), QStringLiteral("Twins")));
    QVERIFY(mgr->addAction(twin.data()));
    OxGroupedAction* taken = twin.take();
    QVERIFY(!mgr->addAction(taken));
    QScopedPointer<OxGroupedAction> sameName(new OxGroupedAction(QStringLiteral("TwinAction"), QStringLiteral("Twins")));
    QVERIFY(!mgr->addAction(sameName.data()));
    QVERIFY(!mgr->addAction(nullptr));
    QCOMPARE(mgr->getNumActions(), before + 1);

    // An action deleted by someone else leaves the manager's list.
    delete taken;
    QCOMPARE(mgr->getNumActions(), before);
    QVERIFY(!mgr->findAction(QStringLiteral("TwinAction")));
}

void TestAppFramework::persistentMenusByClassAndName()
{
    OxActionMgr* mgr = m_window->getActionMgr();
    OxSampleMenu* menu = new OxSampleMenu;
    QVERIFY(mgr->addPersistentMenu(menu));
    QScopedPointer<OxSampleMenu> second(new OxSampleMenu);
    QVERIFY2(!mgr->addPersistentMenu(second.data()), "two menus of one class");

    QCOMPARE(mgr->findPersistentMenu(QStringLiteral("OxSampleMenu")), menu);
    QCOMPARE(mgr->findPersistentMenu(QStringLiteral("SampleContextMenu")), menu);
    // The match is exact: the name of the base class finds nothing, and neither does an empty
    // string.
    QVERIFY(!mgr->findPersistentMenu(QStringLiteral("OxPersistentMenu")));
    QVERIFY(!mgr->findPersistentMenu(QString()));

    QWidget owner;
    QSignalSpy spy(menu, &OxPersistentMenu::activeWgtChanged);
    menu->setActiveWgt(&owner);
    QCOMPARE(menu->getActiveWgt(), &owner);
    menu->clearActiveWgt();
    QVERIFY(!menu->getActiveWgt());
    QCOMPARE(spy.count(), 2);

    mgr->setActiveMenu(menu->getActionMenu());
    QCOMPARE(mgr->getActiveMenu(), menu->getActionMenu());
    mgr->clearActiveMenu();
    QVERIFY(!mgr->getActiveMenu());
}

void TestAppFramework::actionMenuItemsAddToMenu()
{
    OxActionMgr* mgr = m_window->getActionMgr();
    OxGroupedAction* known = new OxGroupedAction(QStringLiteral("KnownAction"), QStringLiteral("Menus"));
    QVERIFY(mgr->addAction(known));

    OxActionMenu items;
    items.insertAction(QStringLiteral("KnownAction"));
    items.insertAction(QStringLiteral("NoSuchAction"));
    // Position 0 puts the separator in front, so with the submenu added the items are separator,
    // KnownAction, NoSuchAction and More.
    items.insertSeparator(0);
    OxActionMenu* sub = items.insertSubMenu(QStringLiteral("More"));
    sub->insertAction(QStringLiteral("KnownAction"));
    QCOMPARE(items.getNumItems(), 4);

    QMenu menu;
    QList<bool> added;
    for (OxActionMenuItemIterator it = items.itemListIterator(); it.hasNext();)
        added << it.next()->doAddToMenu(mgr, &menu);
    // NoSuchAction was accepted as an item and fails only here, because names are looked up when
    // the menu is filled. Of four items three reach the menu.
    QCOMPARE(added, QList<bool>({ true, true, false, true }));

    const QList<QAction*> entries = menu.actions();
    QCOMPARE(entries.size(), 3);
    QVERIFY(entries.at(0)->isSeparator());
    QCOMPARE(entries.at(1), known);
    QVERIFY(entries.at(2)->menu());
    QCOMPARE(entries.at(2)->menu()->title(), QStringLiteral("More"));
    QCOMPARE(entries.at(2)->menu()->actions(), QList<QAction*>({ known }));

    // A vanished action is left out rather than crashing the menu.
    delete known;
    QMenu again;
    // Item 1 is KnownAction, behind the separator at 0. It succeeded above; now that the manager
    // has lost the action, the lookup fails as it did for NoSuchAction.
    QVERIFY(!items.getItem(1)->doAddToMenu(mgr, &again));
    QVERIFY(!items.getItem(1)->doAddToMenu(mgr, nullptr));
}

void TestAppFramework::paneCreatedOnFirstShow()
{
    OxPaneMgr* panes = m_window->getPaneMgr();
    QVERIFY(panes->registerPaneClass(&m_paneFactory, Qt::LeftDockWidgetArea));
    QVERIFY(!panes->registerPaneClass(&m_paneFactory));
    panes->createMissingPaneActions();

    // The counter is static, so it starts afresh here. Looking for a pane must not make one;
    // showPane does, and only the first time.
    OxSamplePane::instances = 0;
    QVERIFY(!panes->findPane(QStringLiteral("OxSamplePane")));
    QCOMPARE(OxSamplePane::instances, 0);

    QSignalSpy created(panes, &OxPaneMgr::paneCreated);
    OxPane* pane = panes->showPane(QStringLiteral("OxSamplePane"));
    QVERIFY(pane);
    QCOMPARE(OxSamplePane::instances, 1);
    QCOMPARE(created.count(), 1);
    QCOMPARE(panes->findPane(QStringLiteral("OxSamplePane")), pane);
    QCOMPARE(panes->showPane(QStringLiteral("OxSamplePane")), pane);
    QCOMPARE(OxSamplePane::instances, 1);

    QDockWidget* dock = panes->dockOf(pane);
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(m_window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    pane->setLabel(QStringLiteral("Renamed"));
    QCOMPARE(dock->windowTitle(), QStringLiteral("Renamed"));

    QVERIFY(!panes->showPane(QStringLiteral("OxUnknownPane")));
}

void TestAppFramework::paneActionShowsAndHides()
{
    // Qt does not count a widget as visible while its window is not shown, so the window has to be
    // up before pane visibility is checked.
    m_window->show();
    OxPaneMgr* panes = m_window->getPaneMgr();
    OxPaneAction* action = panes->findPaneAction(QStringLiteral("OxSamplePane"));
    QVERIFY(action);
    QVERIFY(menuAt(m_window->menuBar(), QStringLiteral("Window"))->actions().contains(action));

    OxPane* pane = panes->showPane(QStringLiteral("OxSamplePane"));
    QVERIFY(pane);
    // From here the action must follow the pane whichever side makes the change: one trigger hides
    // and unchecks, the next shows and checks, closing the dock unchecks, and showing the pane
    // itself checks again.
    QVERIFY(action->isChecked());
    action->trigger();
    QVERIFY(!pane->isPaneVisible());
    QVERIFY(!action->isChecked());
    action->trigger();
    QVERIFY(pane->isPaneVisible());
    QVERIFY(action->isChecked());
    // Closing the dock by hand unchecks the action.
    panes->dockOf(pane)->close();
    QVERIFY(!action->isChecked());
    pane->showPane();
    QVERIFY(pane->isPaneVisible());
    QVERIFY(action->isChecked());
}

void TestAppFramework::vanishedPaneIsForgotten()
{
    OxPaneMgr* panes = m_window->getPaneMgr();
    // This is the pane left by the tests before. The guarded pointer turns null when the pane is
    // deleted, which shows that it goes with its dock.
    QPointer<OxPane> pane = panes->findPane(QStringLiteral("OxSamplePane"));
    QVERIFY(pane);
    const int count = panes->getNumPanes();
    delete panes->dockOf(pane);
    QVERIFY(!pane);
    QVERIFY(!panes->findPane(QStringLiteral("OxSamplePane")));
    QCOMPARE(panes->getNumPanes(), count - 1);
    // Shown again, the class makes a new pane.
    QVERIFY(panes->showPane(QStringLiteral("OxSamplePane")));
    QCOMPARE(panes->getNumPanes(), count);
}

void TestAppFramework::factoryReachesScriptCreation()
{
    OxScriptableFactory factory;
    QCOMPARE(QByteArray(factory.className()), QByteArray("OxScriptable"));
    QCOMPARE(factory.metaObject(), &OxScriptable::staticMetaObject);
    QVERIFY(factory.inherits(&QObject::staticMetaObject));
    QVERIFY(!factory.inherits(&OxPane::staticMetaObject));
    QVERIFY(OxApp::registerClassFactory(&factory));
    QVERIFY(!OxApp::registerClassFactory(&factory));
    QCOMPARE(OxApp::findClassFactory(QStringLiteral("OxScriptable")), &factory);

    QScriptEngine engine;
    OxApp::registerClasses(&engine);
    // "new" runs through createScriptInstance. Fancy is read from the class and Plain from an
    // instance, so the script must see the enum in both places; with answer() giving 42 the result
    // is 42,7,3.
    const QScriptValue result = engine.evaluate(QStringLiteral(
        "var o = new OxScriptable(); [o.answer(), OxScriptable.Fancy, o.Plain].join(',')"));
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), QStringLiteral("42,7,3"));
    QCOMPARE(factory.scriptCalls, 1);
    QCOMPARE(factory.plainCalls, 1);
    QVERIFY(factory.sawContext);

    // The native entry with a null context still reaches the factory's creation.
    const OxClassFactory& base = factory;
    // The factory's own createInstance() hides the base overload that takes a context, so the call
    // goes through a base reference. The cast names the overload wanted.
    QScopedPointer<QObject> direct(base.createInstance(static_cast<QScriptContext*>(nullptr)));
    QVERIFY(qobject_cast<OxScriptable*>(direct.data()));

    // The registry holds a pointer to this local factory, so it has to be taken out before the
    // function ends.
    OxApp::unregisterClassFactory(&factory);
    QVERIFY(!OxApp::findClassFactory(QStringLiteral("OxScriptable")));
}

void TestAppFramework::styleAnswersCustomMetrics_data()
{
    // Unsigned, because values from 0xF0000000 up do not fit an int. That value is Qt's
    // PM_CustomBase, where a style's own metrics begin; the other two lie 0x7B and 0x7C above it.
    QTest::addColumn<uint>("metric");
    QTest::addColumn<int>("value");
    QTest::newRow("margins and spacing") << 0xF0000000u << 4;
    QTest::newRow("tree indentation") << 0xF000007Bu << 16;
    QTest::newRow("row height") << 0xF000007Cu << 22;
}

void TestAppFramework::styleAnswersCustomMetrics()
{
    QFETCH(uint, metric);
    QFETCH(int, value);
    QStyle* style = oxApp->getStyle();
    QVERIFY(qobject_cast<OxStyle*>(style));
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(metric)), value);
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(metric), nullptr, m_window.data()), value);
    // Everything else is the platform style's.
    QVERIFY(style->pixelMetric(QStyle::PM_SmallIconSize) > 0);
}

void TestAppFramework::styleDrawsCustomIcons()
{
    const uint pixmaps[] = { 0xF0000056u, 0xF00000D3u, 0xF00000D4u, 0xF00000D5u, 0xF00000D6u, 0xF00000D7u };
    QList<QImage> images;
    for (uint pixmap : pixmaps) {
        const QIcon icon = OxStyle::icon(QStyle::StandardPixmap(pixmap));
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(pixmap, 16)));
        const QImage image = icon.pixmap(16, 16).toImage();
        // An icon can be valid and still draw nothing, so pixels that are not fully transparent
        // are counted. The loops use the image's own size, since on a scaled display the pixmap
        // may be larger than 16 by 16.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        QVERIFY2(painted > 10, qPrintable(QString::number(pixmap, 16)));
        // Each image is compared with all before it, so by the end every pair has been compared.
        QVERIFY2(!images.contains(image), "two custom pixmaps look the same");
        images << image;
        QVERIFY(!oxApp->getStyle()->standardPixmap(QStyle::StandardPixmap(pixmap)).isNull());
    }
}

void TestAppFramework::sceneWarningsShowOverTheDialogParent()
{
    QVERIFY(OxUserWarning::hasHandler());
    // While a modal dialog is up, it and not the main window must be the parent of further
    // dialogs.
    QDialog modal(m_window.data());
    modal.setModal(true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QCOMPARE(oxApp->getDialogParent(), &modal);

    QString title, text;
    QWidget* parent = nullptr;
    // Has to be set up before the warning, because the box is answered while show() runs. The
    // lambda fills the locals by reference, and they are read as soon as show() returns.
    ModalAnswerer::answerNext<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        parent = box->parentWidget();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    OxUserWarning::show(QStringLiteral("ERC Bake"), QStringLiteral("Two links stay."));
    QCOMPARE(title, QStringLiteral("ERC Bake"));
    QCOMPARE(text, QStringLiteral("Two links stay."));
    QCOMPARE(parent, &modal);
}

void TestAppFramework::interfaceFollowsTheMainWindow()
{
    QCOMPARE(oxApp->getDialogParent(), m_window.data());
    QVERIFY(oxApp->getStyle());
    QCOMPARE(oxApp->getStyle()->pixelMetric(QStyle::PM_CustomBase), 4);
    QVERIFY(!oxApp->isClosing());

    // The window goes before the application. Without a window the application has no interface,
    // and without the application the warning handler must be gone too.
    m_window.reset();
    QVERIFY(!oxApp->getInterface());
    m_app.reset();
    QVERIFY(!OxUserWarning::hasHandler());
    // A new application starts without a dialog parent and takes up the next window made as its
    // interface.
    m_app.reset(new OxApp);
    QVERIFY(!oxApp->getDialogParent());
    OxMainWindow second;
    QCOMPARE(oxApp->getInterface(), &second);
}

// Makes the QApplication that the widgets need; OxApp is created beside it, in initTestCase. The
// moc include below belongs to the Q_OBJECT classes declared in this source file.
QTEST_MAIN(TestAppFramework)
#include "tst_appframework.moc"
