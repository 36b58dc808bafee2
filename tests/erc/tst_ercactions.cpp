// The three ERC tool actions: identity, enabled state, the action-data convention, their
// dialogs and what they leave behind.

#include "erc/oxercbakeaction.h"
#include "erc/oxercbakedlg.h"
#include "erc/oxercbakekeyedaction.h"
#include "erc/oxercfreezeaction.h"
#include "erc/oxercfreezedlg.h"
#include "erc/oxpropertyselectionwgt.h"

#include "ercfixture.h"

#include "oxactionmgr.h"
#include "oxapp.h"
#include "oxcontroller.h"
#include "oxmainwindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every numeric value and link count of the scene, to tell whether anything changed.
QStringList sceneState()
{
    // Each entry reads node.property=raw value/controllers/slave controllers/keys, so Size on the
    // fixture's Box, with raw 3 and neither links nor keys, gives "Box.Size=3/0/0/0". Two
    // snapshots are compared as ordered lists, so a property added, removed or moved shows up as
    // well as a changed value. Numbers are written with six significant digits; a smaller
    // difference does not show, nor does a change in a property that is not numeric.
    QStringList state;
    for (OxNodeIterator it = oxScene->nodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        QList<OxProperty*> props;
        for (OxPropertyIterator p = node->propertyListIterator(); p.hasNext();)
            props << p.next();
        for (OxPropertyIterator p = node->privatePropertyListIterator(); p.hasNext();)
            props << p.next();
        for (OxProperty* prop : qAsConst(props)) {
            if (auto* n = qobject_cast<OxNumericProperty*>(prop))
                state << QStringLiteral("%1.%2=%3/%4/%5/%6").arg(node->getName(), n->getName())
                             .arg(n->getDoubleRawValue()).arg(n->getNumControllers())
                             .arg(n->getNumSlaveControllers()).arg(n->getNumAnimKeys());
        }
    }
    return state;
}

// Counts a link at the property it drives, through getNumControllers(). Adding
// getNumSlaveControllers() would count the same link a second time at its other end, and
// freezeAccepted() needs one count per link to match one signal per link.
int linkCount()
{
    int links = 0;
    for (OxNodeIterator it = oxScene->nodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        for (OxPropertyIterator p = node->propertyListIterator(); p.hasNext();) {
            if (auto* n = qobject_cast<OxNumericProperty*>(p.next()))
                links += n->getNumControllers();
        }
        // Private properties are frozen too.
        for (OxPropertyIterator p = node->privatePropertyListIterator(); p.hasNext();) {
            if (auto* n = qobject_cast<OxNumericProperty*>(p.next()))
                links += n->getNumControllers();
        }
    }
    return links;
}

// The caller owns the action, which has no parent. A name that matches neither comparison gives
// the keyed bake, so a misspelt class name in a data row does not fail here; identity() compares
// the class name of what comes back.
OxERCAction* makeAction(const QString& className)
{
    if (className == QLatin1String("OxERCFreezeAction"))
        return new OxERCFreezeAction;
    if (className == QLatin1String("OxERCBakeAction"))
        return new OxERCBakeAction;
    return new OxERCBakeKeyedAction;
}

// What a dialog showed when it opened.
struct Seen
{
    // The defaults stand for "no dialog was noted". The depth starts at -1 because 0 is the value
    // the tests expect, so a dialog that was missed cannot pass for one that opened without a busy
    // cursor.
    QString className;
    QWidget* parent = nullptr;
    OxNode* node = nullptr;
    OxProperty* property = nullptr;
    int busyDepth = -1;
};

// Notes the ERC dialog that opens, then cancels it, or chooses `accept` and confirms.
ModalAnswerer* answerDialog(Seen& seen, bool confirm, OxNode* node = nullptr, OxProperty* prop = nullptr)
{
    // The caller owns the answerer. It keeps a reference to `seen`, which must outlive it; the
    // tests declare the Seen first so that it is destroyed last. The other arguments are copied.
    return new ModalAnswerer([&seen, confirm, node, prop](QWidget* modal) {
        OxPropertySelectionWgt* chooser = nullptr;
        // Two casts cover the three actions, since both bakes open the same dialog class.
        if (auto* freeze = qobject_cast<OxERCFreezeDlg*>(modal))
            chooser = freeze->getControlSelectionWgt();
        else if (auto* bake = qobject_cast<OxERCBakeDlg*>(modal))
            chooser = bake->getControlSelectionWgt();
        auto* dialog = qobject_cast<OxBasicDialog*>(modal);
        // Leaves before `seen` is touched, so a foreign modal window cannot fill in the record.
        if (!chooser || !dialog)
            return false;
        // The state is noted before any choice or click, so it is what the action itself preset,
        // not what this function selects below.
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.parent = modal->parentWidget();
        seen.node = chooser->getSelectedNode();
        seen.property = chooser->getSelectedProperty();
        seen.busyDepth = OxApp::busyCursorDepth();
        if (confirm) {
            // A null node or property keeps the dialog's own preset: freezeAccepted() passes
            // neither and so confirms exactly what the action's data put there. The property is
            // set after the node, so the choice of a node cannot come later and disturb it.
            if (node)
                chooser->setSelectedNode(node);
            if (prop)
                chooser->setSelectedProperty(prop);
            // Lets events queued by the new selection run before the button is clicked. click()
            // does nothing on a disabled button, so the dialog must have caught up with the choice
            // first.
            QCoreApplication::processEvents();
            dialog->acceptButton()->click();
        } else {
            dialog->cancelButton()->click();
        }
        return true;
    });
}

} // namespace

// The application and main window last for the whole run, while the figure is rebuilt for each
// test and data row. The tests share one pattern: set the selection and the action's data, put a
// ModalAnswerer in place, trigger the action, then compare what the dialog showed and what the
// scene and ERCChanged did.
class TestErcActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void identity_data();
    void identity();
    void enabledFollowsPrimarySelection();
    void placedInTheirGroupMenu();
    void freezePreset_data();
    void freezePreset();
    void freezeAccepted();
    void dialogParentIsTheModalWindow();
    void bakeFromData_data();
    void bakeFromData();
    void bakeFromMenu_data();
    void bakeFromMenu();

private:
    // Members are destroyed in reverse order, so the fixture goes first, then the window, then the
    // application, the same order that cleanup() and cleanupTestCase() follow.
    std::unique_ptr<OxApp> app;
    std::unique_ptr<OxMainWindow> window;
    std::unique_ptr<ErcFixture> f;
};

void TestErcActions::initTestCase()
{
    app.reset(new OxApp);
    window.reset(new OxMainWindow);
    app->setInterface(window.get());
}

void TestErcActions::cleanupTestCase()
{
    // The application lets go of the window before the window is deleted, so it is not left with a
    // dangling pointer.
    app->setInterface(nullptr);
    window.reset();
    app.reset();
}

void TestErcActions::init()
{
    // The previous fixture must already be gone, which cleanup() sees to. reset() builds the new
    // fixture before it destroys an old one, and the old one's destructor would then clear the
    // scene just filled.
    f.reset(new ErcFixture);
    oxScene->clearSelection();
}

void TestErcActions::cleanup()
{
    // Checked after each data row, so a busy cursor left on is reported against the run that left
    // it, not a later one.
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    f.reset();
}

void TestErcActions::identity_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("freeze") << "OxERCFreezeAction" << "ERC Freeze..."
        << "'Freezes' the current state of numeric properties on the figure, with values that are not their "
           "respective defaults, to a single controlling property via an ERC link.";
    QTest::newRow("bake") << "OxERCBakeAction" << "ERC Bake..."
        << "'Bakes' a single controlling property down to the numeric properties it controls via an ERC link "
           "of the Delta Add, Add, and/or Subtract types.";
    QTest::newRow("bake keyed") << "OxERCBakeKeyedAction" << "ERC Bake Keyed..."
        << "'Bakes' a single controlling property down to the numeric properties it controls via an ERC link "
           "of the Keyed type.";
}

void TestErcActions::identity()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, description);

    std::unique_ptr<OxERCAction> action(makeAction(className));
    QCOMPARE(action->objectName(), className);
    QCOMPARE(QString::fromLatin1(action->metaObject()->className()), className);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->getDescription(), description);
    QCOMPARE(action->getActionGroup(), QStringLiteral("WPX Property Editor"));

    // The derived classes add nothing to the meta-object.
    QCOMPARE(action->metaObject()->methodCount(), OxERCAction::staticMetaObject.methodCount());
    QVERIFY(OxERCAction::staticMetaObject.indexOfSignal("ERCChanged()") >= 0);
}

void TestErcActions::enabledFollowsPrimarySelection()
{
    std::unique_ptr<OxERCAction> actions[] = { std::unique_ptr<OxERCAction>(new OxERCFreezeAction),
                                               std::unique_ptr<OxERCAction>(new OxERCBakeAction),
                                               std::unique_ptr<OxERCAction>(new OxERCBakeKeyedAction) };
    for (auto& a : actions)
        QVERIFY(!a->isEnabled());
    oxScene->setPrimarySelection(f->hip);
    for (auto& a : actions)
        QVERIFY(a->isEnabled());
    // Created after the selection was made, so it gets no change to react to: it has to read the
    // current selection when it is constructed.
    std::unique_ptr<OxERCAction> late(new OxERCBakeAction);
    QVERIFY2(late->isEnabled(), "made while a node is selected");
    oxScene->clearSelection();
    for (auto& a : actions)
        QVERIFY(!a->isEnabled());
    QVERIFY(!late->isEnabled());
    // Here the nodes are selected as a list, with no call to setPrimarySelection(), and that must
    // enable the action too.
    oxScene->setSelection({ f->box, f->hip });
    QVERIFY(late->isEnabled());
}

// The host's action manager puts each action in the menu of its group.
void TestErcActions::placedInTheirGroupMenu()
{
    OxActionMgr* mgr = window->getActionMgr();
    auto* freeze = new OxERCFreezeAction;
    QVERIFY(mgr->addAction(freeze));
    QMenu* menu = mgr->getMenu(QStringLiteral("WPX Property Editor"));
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(freeze));
    QCOMPARE(mgr->findAction(QStringLiteral("OxERCFreezeAction")), freeze);
    // The test still owns the action, so the manager has to drop it before the delete.
    QVERIFY(mgr->removeAction(freeze));
    delete freeze;
}

void TestErcActions::freezePreset_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("property");
    QTest::newRow("numeric property") << "xRotate" << "Hip" << "xRotate";
    // The node and the property are preset separately: a property of the wrong type still brings
    // up its owner, Hip, with no property chosen.
    QTest::newRow("non-numeric property") << "note" << "Hip" << "";
    QTest::newRow("a node") << "node" << "" << "";
    QTest::newRow("no data") << "" << "" << "";
    QTest::newRow("not an object") << "number" << "" << "";
}

// The property in the action's data presets the dialog; anything else opens it empty. A
// cancelled dialog changes nothing, and the data stays as the caller left it.
void TestErcActions::freezePreset()
{
    QFETCH(QString, data);
    QFETCH(QString, node);
    QFETCH(QString, property);

    auto* note = addProp(f->hip, new OxStringProperty(QStringLiteral("note")), QStringLiteral("Note"));
    // Body is selected, yet no row expects it. A dialog that took its preset from the selection
    // instead of the data would show "Body" and fail.
    oxScene->setPrimarySelection(f->body);
    OxERCFreezeAction action;
    // An empty name leaves the variant invalid, and a name not listed here is looked up as a
    // property on Hip. Objects are stored as QObject*, whatever their class.
    QVariant value;
    if (data == "number")
        value = 5;
    else if (data == "node")
        value = QVariant::fromValue<QObject*>(f->hip);
    else if (data == "note")
        value = QVariant::fromValue<QObject*>(note);
    else if (!data.isEmpty())
        value = QVariant::fromValue<QObject*>(f->hip->findProperty(data));
    action.setData(value);
    const QStringList before = sceneState();
    QSignalSpy changed(&action, &OxERCAction::ERCChanged);

    Seen seen;
    // Must be in place before the trigger, as the checks right after it expect the dialog to have
    // opened and closed by then.
    std::unique_ptr<ModalAnswerer> answer(answerDialog(seen, false));
    action.activate(QAction::Trigger);
    QVERIFY(answer->done());

    QCOMPARE(seen.className, QStringLiteral("OxERCFreezeDlg"));
    QCOMPARE(seen.node ? seen.node->getName() : QString(), node);
    QCOMPARE(seen.property ? seen.property->getName() : QString(), property);
    QCOMPARE(seen.busyDepth, 0);
    QCOMPARE(sceneState(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(action.data(), value);
}

// An accepted freeze hands the engine its run; every link it makes is relayed once, and
// the busy cursor is gone afterwards.
void TestErcActions::freezeAccepted()
{
    // Hip is selected but the data names a property of Body. The checks for Body and CTRLDial
    // below therefore prove that the data wins over the selection.
    oxScene->setPrimarySelection(f->hip);
    OxERCFreezeAction action;
    action.setData(QVariant::fromValue<QObject*>(f->dial.data()));
    QSignalSpy changed(&action, &OxERCAction::ERCChanged);
    const int linksBefore = linkCount();

    Seen seen;
    std::unique_ptr<ModalAnswerer> answer(answerDialog(seen, true));
    action.activate(QAction::Trigger);
    QVERIFY(answer->done());
    QCOMPARE(seen.node, static_cast<OxNode*>(f->body));
    QCOMPARE(seen.property, static_cast<OxProperty*>(f->dial));
    QCOMPARE(seen.parent, static_cast<QWidget*>(window.get()));
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    QVERIFY(!QApplication::activeModalWidget());
    // The signals must equal the growth in links: if the freeze took the scene from 0 links to 4,
    // exactly 4 signals are due.
    QCOMPARE(changed.count(), linkCount() - linksBefore);

    // Once the run is over nothing is relayed any more.
    const int relayed = changed.count();
    // This link is made directly, not by the action, so the signal count has to stand still.
    QVERIFY(OxERCLink::createErcLinkOfType(f->dial, f->yRotate, OxERCLink::ERCDeltaAdd, -1));
    QCOMPARE(changed.count(), relayed);
}

// A dialog opened from inside another modal window belongs to that window; otherwise to
// the main window, never to nobody.
void TestErcActions::dialogParentIsTheModalWindow()
{
    oxScene->setPrimarySelection(f->hip);
    OxERCBakeAction action;
    Seen seen;
    QDialog outer(window.get());
    bool triggered = false;
    std::unique_ptr<ModalAnswerer> inner;
    // Answers the outer dialog and turns down the ERC dialog, which is left to `inner`.
    ModalAnswerer opener([&](QWidget* modal) {
        if (modal != &outer)
            return false;
        // The zero timer delays the trigger until this callback has returned and the outer
        // dialog's event loop is running. The action then opens its dialog while `outer` is the
        // active modal window, and the final reject() is what ends outer.exec() below.
        QTimer::singleShot(0, &outer, [&] {
            inner.reset(answerDialog(seen, false));
            action.activate(QAction::Trigger);
            triggered = true;
            outer.reject();
        });
        return true;
    });
    outer.exec();
    QVERIFY(triggered);
    QCOMPARE(seen.className, QStringLiteral("OxERCBakeDlg"));
    QCOMPARE(seen.parent, static_cast<QWidget*>(&outer));

    // Cleared so that the second round cannot pass on what the first one noted.
    seen = Seen();
    inner.reset(answerDialog(seen, false));
    action.activate(QAction::Trigger);
    QCOMPARE(seen.parent, static_cast<QWidget*>(window.get()));
}

void TestErcActions::bakeFromData_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("data");
    for (const char* cls : { "OxERCBakeAction", "OxERCBakeKeyedAction" }) {
        QTest::addRow("%s, numeric", cls) << cls << "smile";
        QTest::addRow("%s, non-numeric", cls) << cls << "note";
        QTest::addRow("%s, a node", cls) << cls << "node";
    }
}

// A property in the data is baked at once, with no dialog; an object that is no numeric
// property ends the run without any effect.
void TestErcActions::bakeFromData()
{
    QFETCH(QString, className);
    QFETCH(QString, data);

    auto* note = addProp(f->hip, new OxStringProperty(QStringLiteral("note")), QStringLiteral("Note"));
    oxScene->setPrimarySelection(f->hip);
    std::unique_ptr<OxERCAction> action(makeAction(className));
    // The casts give all three branches one type, which the conditional operator needs.
    QObject* object = data == "smile" ? static_cast<QObject*>(f->smile) : data == "note" ? static_cast<QObject*>(note)
                                                                                          : static_cast<QObject*>(f->hip);
    action->setData(QVariant::fromValue(object));
    const QStringList before = sceneState();
    QSignalSpy changed(action.get(), &OxERCAction::ERCChanged);

    // Turns away a dialog that should not appear. Without it, such a dialog would wait for input
    // and hang the test; with it, the count from seen() fails the check instead.
    ModalAnswerer none([](QWidget* modal) {
        if (auto* dlg = qobject_cast<QDialog*>(modal))
            dlg->reject();
        return true;
    });
    action->activate(QAction::Trigger);
    // Gives a dialog opened through a queued event the chance to appear before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(none.seen(), 0);
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    QCOMPARE(action->data(), QVariant::fromValue(object));
    // The numeric rows check no more than the missing dialog, the cursor and the untouched data;
    // the scene is compared for the objects that must have no effect.
    if (data != "smile") {
        QCOMPARE(sceneState(), before);
        QCOMPARE(changed.count(), 0);
    }
}

void TestErcActions::bakeFromMenu_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("confirm");
    for (const char* cls : { "OxERCBakeAction", "OxERCBakeKeyedAction" }) {
        QTest::addRow("%s, cancelled", cls) << cls << true << false;
        QTest::addRow("%s, nothing selected", cls) << cls << false << false;
        QTest::addRow("%s, confirmed", cls) << cls << true << true;
    }
}

// From the menu, the bake dialog opens on the primary selection (the same dialog for both
// bakes); cancelling leaves the scene as it was.
void TestErcActions::bakeFromMenu()
{
    QFETCH(QString, className);
    QFETCH(bool, selection);
    QFETCH(bool, confirm);

    if (selection)
        oxScene->setPrimarySelection(f->body);
    std::unique_ptr<OxERCAction> action(makeAction(className));
    // The action is disabled while nothing is selected, so it is enabled by hand to let the row
    // without a selection run as well.
    action->setEnabled(true);
    // Made before the snapshot and the spy, so the link belongs to the starting state and its
    // creation is not counted as a signal.
    QVERIFY(OxERCLink::createErcLinkOfType(f->smile, f->xRotate, OxERCLink::ERCDeltaAdd, -1));
    const QStringList before = sceneState();
    QSignalSpy changed(action.get(), &OxERCAction::ERCChanged);

    Seen seen;
    // The property is chosen only in the confirmed rows. The null node keeps Body, which the
    // dialog took from the selection.
    std::unique_ptr<ModalAnswerer> answer(answerDialog(seen, confirm, nullptr, f->smile));
    action->activate(QAction::Trigger);
    QVERIFY(answer->done());
    QCOMPARE(seen.className, QStringLiteral("OxERCBakeDlg"));
    QCOMPARE(seen.node, selection ? static_cast<OxNode*>(f->body) : nullptr);
    QVERIFY(!seen.property);
    QCOMPARE(seen.busyDepth, 0);
    QCOMPARE(OxApp::busyCursorDepth(), 0);
    QVERIFY(!action->data().isValid());
    if (!confirm) {
        QCOMPARE(sceneState(), before);
        QCOMPARE(changed.count(), 0);
    } else {
        // Whatever the engine did to the links was relayed, once per link it removed.
        QCOMPARE(changed.count(), 1 - f->xRotate->getNumControllers());
    }
}

// The dialogs and menus are widgets and need a QApplication, which this main creates.
QTEST_MAIN(TestErcActions)
#include "tst_ercactions.moc"
