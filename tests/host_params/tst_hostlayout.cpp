// The host program's window layout: Reset Layout, and saved layouts with tabbed panes.

#include "oxhostwindow.h"
#include "oxparameterspane.h"
#include "oxscenepane.h"

#include "oxtestsupport.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxpane.h"
#include "oxpanemgr.h"

#include <QDockWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A pane the default layout does not know: it keeps whatever place it has.
class OxNotesPane : public OxPane
{
public:
    OxNotesPane() : OxPane(QStringLiteral("Notes")) { setLabel(QStringLiteral("Notes")); }
};

// Each pointer stays null until showWindow fills it in from the window's pane manager. The docks
// belong to one window, so a Docks must not be used after that window is gone.
struct Docks
{
    QDockWidget* scene = nullptr;
    QDockWidget* parameters = nullptr;
    QDockWidget* notes = nullptr;
};

// Every dock docked, shown, and beside (never behind) the others.
QString layoutFault(const OxHostWindow& window, const QList<QDockWidget*>& docks)
{
    // The first fault found ends the search, and an empty string means the layout is sound.
    // Callers compare the result with QString(), so a failing test prints which dock is wrong and
    // how. The list must hold no null entries, because each dock is dereferenced at once.
    for (QDockWidget* dock : docks) {
        if (dock->isFloating())
            return dock->objectName() + QLatin1String(" floats");
        if (!dock->isVisible())
            return dock->objectName() + QLatin1String(" is hidden");
        // Qt lists the other docks of the same tab group here, not the dock itself, so an empty
        // list means nothing shares its place.
        if (!window.tabifiedDockWidgets(dock).isEmpty())
            return dock->objectName() + QLatin1String(" is tabbed");
    }
    return QString();
}

} // namespace

// Each test builds its own window and brings it up through showWindow. What they share is the
// application set up in initTestCase and the settings directory, so a layout saved by one test is
// still on disk for the next.
class TestHostLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dockDroppedOnAnotherSitsBeside();
    void resetLayoutFromTheWindowMenu();
    void savedTabsGiveWayToTheDefault();
    void resetLayoutStaysLastInTheMenu();
    void inspectorSitsBelowTheParameters();

private:
    Docks showWindow(OxHostWindow& window);
    // The directory is removed together with the test object, so it outlasts the windows the tests
    // create and anything they save.
    QTemporaryDir m_settings;
};

void TestHostLayout::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // These four calls decide where a plain QSettings() reads and writes: an INI file in the
    // temporary directory, named after the organization and application. They must come before the
    // first window, or layouts would be saved among the settings of the person running the tests.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("oxtests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_hostlayout"));
    new OxApp(qApp);
    fixtureScene();
    ensureHostStyle();
}

// Brings up the window with an extra Notes pane in the right area, added before the window is
// shown so that it takes part in the first layout. The docks are looked up last, once all three
// panes are in place.
Docks TestHostLayout::showWindow(OxHostWindow& window)
{
    window.setInteractive(true);
    auto* notes = new OxNotesPane;
    window.getPaneMgr()->addPane(notes, Qt::RightDockWidgetArea);
    window.show();
    // QVERIFY would return without a value, which a function returning Docks cannot do, so a
    // window that never appears is reported as a warning.
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window was not exposed");
    Docks docks;
    docks.scene = window.getPaneMgr()->dockOf(window.scenePane());
    docks.parameters = window.getPaneMgr()->dockOf(window.parametersPane());
    docks.notes = window.getPaneMgr()->dockOf(notes);
    return docks;
}

// A pane dragged by its title and let go over the middle of another, as a person docks
// it again: it lands beside the other, never as a tab behind it.
void TestHostLayout::dockDroppedOnAnotherSitsBeside()
{
    OxHostWindow window;
    const Docks docks = showWindow(window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QDockWidget* moved = docks.parameters;
    const QPoint title(moved->width() / 2, 8);
    // Worked out in window coordinates before the drag begins, since the docks may shift once one
    // of them is lifted out.
    const QPoint target = docks.scene->mapTo(&window, docks.scene->rect().center());

    QTest::mousePress(moved, Qt::LeftButton, Qt::NoModifier, title);
    QPoint at = moved->mapTo(&window, title);
    for (int step = 1; step <= 10; ++step) {
        // The point moves in equal parts along the line from the title to the target: with 200
        // pixels to go, step 3 is 60 pixels along and step 10 lands on the target itself.
        const QPoint next = at + (target - at) * step / 10;
        // The widget holding the mouse can change while a dock is being dragged, so it is looked
        // up again for every event, with the dock itself as the fallback. Positions are mapped
        // through global coordinates because the receiver may move under the pointer.
        QWidget* under = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : moved;
        // A move changes no button, hence NoButton, while the left button is still held down. The
        // release below is the reverse: the left button changes and none remains held.
        QMouseEvent move(QEvent::MouseMove, under->mapFromGlobal(window.mapToGlobal(next)),
                         window.mapToGlobal(next), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        QTest::qWait(20);
    }
    QWidget* under = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : moved;
    QMouseEvent release(QEvent::MouseButtonRelease, under->mapFromGlobal(window.mapToGlobal(target)),
                        window.mapToGlobal(target), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(under, &release);
    // The dock slides into its place.
    QTRY_VERIFY(!moved->isFloating());

    QCOMPARE(layoutFault(window, {docks.scene, docks.parameters, docks.notes}), QString());
    // Left is the scene's area. The Parameters start on the right, so this shows the drop really
    // moved them.
    QCOMPARE(window.dockWidgetArea(moved), Qt::LeftDockWidgetArea);
}

void TestHostLayout::resetLayoutFromTheWindowMenu()
{
    OxHostWindow window;
    const Docks docks = showWindow(window);
    QVERIFY(docks.scene && docks.parameters && docks.notes);
    const QList<QDockWidget*> all = {docks.scene, docks.parameters, docks.notes};
    // The starting layout must be sound, so that the fault found further down can be put down to
    // the disturbance made here.
    QCOMPARE(layoutFault(window, all), QString());

    // Floated, then dropped onto the notes as a tab; the scene closed.
    docks.parameters->setFloating(true);
    window.tabifyDockWidget(docks.notes, docks.parameters);
    docks.scene->close();
    QTest::qWait(10);
    // The scene comes first in the list and was closed, so the fault reported here is that it is
    // hidden.
    QVERIFY(!layoutFault(window, all).isEmpty());

    // findChild searches the menu's children, so the action must have the menu as its parent and
    // keep this object name.
    auto* reset = window.getWindowMenu()->findChild<QAction*>(QStringLiteral("ResetLayoutAction"));
    QVERIFY(reset);
    QCOMPARE(reset->text(), QStringLiteral("Reset Layout"));
    reset->trigger();
    QTest::qWait(10);

    QCOMPARE(layoutFault(window, all), QString());
    QCOMPARE(window.dockWidgetArea(docks.scene), Qt::LeftDockWidgetArea);
    QCOMPARE(window.dockWidgetArea(docks.parameters), Qt::RightDockWidgetArea);
    QCOMPARE(window.dockWidgetArea(docks.notes), Qt::RightDockWidgetArea);
    // The parameters get more room than the scene, and sit right of the notes.
    QVERIFY(docks.parameters->width() > docks.scene->width());
    // Docked panes share the window as parent, so their rectangles can be compared directly.
    // QRect::right() is left plus width minus one: a scene at 0 that is 200 wide ends at 199, and
    // the notes must start beyond that.
    QVERIFY(docks.scene->geometry().right() < docks.notes->geometry().left());
    QVERIFY(docks.notes->geometry().right() < docks.parameters->geometry().left());
}

// By default and after Reset Layout, whatever became of it: docked and shown below the
// Parameters, as wide as they are.
void TestHostLayout::inspectorSitsBelowTheParameters()
{
    OxHostWindow window;
    const Docks docks = showWindow(window);
    QDockWidget* inspector = window.getPaneMgr()->dockOf(window.getPaneMgr()->findPane(QStringLiteral("OxLinkPane")));
    QVERIFY(inspector);
    // Reads the geometry afresh at every call, so the same test serves before the disturbance,
    // after it and after the reset. Equal left edges and widths mean the two panes form one
    // column.
    auto below = [&]() {
        const QRect p = docks.parameters->geometry(), i = inspector->geometry();
        return window.dockWidgetArea(inspector) == Qt::RightDockWidgetArea && !inspector->isFloating()
               && inspector->isVisible() && i.top() > p.bottom() && i.left() == p.left() && i.width() == p.width();
    };
    QVERIFY(below());

    inspector->setFloating(true);
    // The Parameters are moved away as well, so the reset has to restore the pane above before the
    // inspector can sit below it.
    window.tabifyDockWidget(docks.scene, docks.parameters);
    inspector->close();
    QTest::qWait(10);
    QVERIFY(!below());
    window.getWindowMenu()->findChild<QAction*>(QStringLiteral("ResetLayoutAction"))->trigger();
    QTest::qWait(10);
    QVERIFY(below());
    QCOMPARE(layoutFault(window, {docks.scene, docks.parameters, docks.notes, inspector}), QString());
}

void TestHostLayout::savedTabsGiveWayToTheDefault()
{
    {
        // The inner block destroys the first window before the second is built, so the tabs can
        // reach the second one through the settings alone.
        OxHostWindow window;
        const Docks docks = showWindow(window);
        window.tabifyDockWidget(docks.scene, docks.parameters);
        QVERIFY(!window.tabifiedDockWidgets(docks.scene).isEmpty());
        window.close();  // saves the layout
    }
    // Without a stored state the second window would simply show its default layout, and the final
    // check would prove nothing.
    QVERIFY(QSettings().contains(QStringLiteral("window/state")));
    OxHostWindow window;
    const Docks docks = showWindow(window);
    // Called after showWindow, so the notes dock already exists when the saved layout is applied.
    window.restoreLayout();
    QTest::qWait(10);
    QCOMPARE(layoutFault(window, {docks.scene, docks.parameters, docks.notes}), QString());
}

void TestHostLayout::resetLayoutStaysLastInTheMenu()
{
    OxHostWindow window;
    showWindow(window);
    QMenu* menu = window.getWindowMenu();
    QCOMPARE(menu->actions().last()->objectName(), QStringLiteral("ResetLayoutAction"));
    // A pane action that comes with a plug-in goes above it.
    window.getActionMgr()->addAction(new OxPaneAction(QStringLiteral("OxNotesPane")));
    // An empty directory offers no plug-ins, so the action added above is the one new thing the
    // menu has to place.
    QTemporaryDir noPlugins;
    window.loadPlugins(noPlugins.path());
    QCOMPARE(menu->actions().last()->objectName(), QStringLiteral("ResetLayoutAction"));
    // The separator stands right before the reset action: in a menu of 8 entries the action is at
    // index 7 and the separator at 6.
    QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());
}

QTEST_MAIN(TestHostLayout)
#include "tst_hostlayout.moc"
