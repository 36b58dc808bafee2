// The built plug-in as the host's plug-in manager installs it into a main window: the ERC
// tools land in the menu of their group and follow the scene's primary selection.

#include "oxaction.h"
#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxnode.h"
#include "oxpluginmgr.h"
#include "oxscene.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// Loads the built plug-in through the application's plug-in manager and reads back what it left in
// a live main window. The window is set as the interface before loading, because the menu and the
// actions are then looked up in that same window. The actions start out disabled and have to
// become enabled once a node is the scene's primary selection.
class TestPluginInstall : public QObject
{
    Q_OBJECT

private slots:
    void ercActionsInTheirGroupMenu();
};

void TestPluginInstall::ercActionsInTheirGroupMenu()
{
    OxScene scene;
    OxApp app;
    OxMainWindow window;
    app.setInterface(&window);
    QString error;
    QVERIFY2(app.getPluginMgr()->loadPlugin(QStringLiteral(OX_PLUGIN_FILE), &error), qPrintable(error));

    QMenu* group = nullptr;
    for (QAction* a : window.menuBar()->actions()) {
        if (a->menu() && a->menu()->title() == QLatin1String("WPX Property Editor"))
            group = a->menu();
    }
    QVERIFY2(group, "the group's menu is in the menu bar");
    QStringList names;
    for (QAction* a : group->actions())
        names << a->objectName();
    // An ordered comparison: a missing, extra or rearranged entry fails, and a separator would
    // show up as an empty name.
    QCOMPARE(names, QStringList({ "OxERCFreezeAction", "OxERCBakeAction", "OxERCBakeKeyedAction" }));

    OxActionMgr* mgr = window.getActionMgr();
    const QStringList texts = { "ERC Freeze...", "ERC Bake...", "ERC Bake Keyed..." };
    for (int i = 0; i < names.size(); ++i) {
        OxAction* action = mgr->findAction(names.at(i));
        QVERIFY(action);
        QCOMPARE(action->text(), texts.at(i));
        QVERIFY(!action->statusTip().isEmpty());
        QVERIFY(!action->isEnabled());
    }

    auto* node = new OxNode(QStringLiteral("Box"));
    scene.addNode(node);
    scene.setPrimarySelection(node);
    for (const QString& name : names)
        QVERIFY(mgr->findAction(name)->isEnabled());
    // Locals are destroyed in reverse order, the window before the application, so the application
    // lets go of it first.
    app.setInterface(nullptr);
}

QTEST_MAIN(TestPluginInstall)
#include "tst_plugininstall.moc"
