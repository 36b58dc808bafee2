// oxhost's Edit menu in-process: both Redo keys and the Undo and Redo texts, with and
// without a step to take.

#include "oxapp.h"
#include "oxhostwindow.h"
#include "oxnode.h"
#include "oxscene.h"
#include "oxsceneundo.h"

#include <QAction>
#include <QUndoStack>
#include <QtTest>

// Runs the host window over a scene inside the test process and checks what undo and redo do to
// the nodes and to the menu texts. Both tests build OxApp, OxScene and OxHostWindow in that order
// on the stack, so they are destroyed in the reverse order. addNode() gives them the one undo step
// they then take back.
class TestHostWindowEdit : public QObject
{
    Q_OBJECT
private slots:
    void redoAnswersBothKeys_data();
    void redoAnswersBothKeys();
    void textsWithAndWithoutAStep();

private:
    void addNode(const QString& id);
};

void TestHostWindowEdit::addNode(const QString& id)
{
    // Declared before the change so that it spans the addNode() call; its text is what the menu
    // later shows after Undo or Redo.
    OxUndoStep step(QStringLiteral("Add Probe"));
    oxScene->addNode(new OxNode(id));
}

void TestHostWindowEdit::redoAnswersBothKeys_data()
{
    QTest::addColumn<QKeySequence>("redoKey");
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void TestHostWindowEdit::redoAnswersBothKeys()
{
    QFETCH(QKeySequence, redoKey);
    OxApp app;
    OxScene scene;
    OxHostWindow window;
    window.setInteractive(false);
    window.show();
    window.activateWindow();
    // A window's shortcuts answer only while it is active, so the key presses wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    addNode(QStringLiteral("Probe"));
    QVERIFY(scene.findNode(QStringLiteral("Probe")));
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Without this check an undo that did nothing would let the redo check pass.
    QVERIFY(!scene.findNode(QStringLiteral("Probe")));
    QTest::keySequence(&window, redoKey);
    QVERIFY(scene.findNode(QStringLiteral("Probe")));
}

void TestHostWindowEdit::textsWithAndWithoutAStep()
{
    OxApp app;
    OxScene scene;
    OxHostWindow window;
    QAction* undo = window.findChild<QAction*>(QStringLiteral("UndoAction"));
    QAction* redo = window.findChild<QAction*>(QStringLiteral("RedoAction"));
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    addNode(QStringLiteral("Probe"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add Probe"));
    // Undone on the stack, not through the action, so the texts have to follow the stack.
    scene.undoStack()->undo();
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Add Probe"));
}

QTEST_MAIN(TestHostWindowEdit)
#include "tst_hostwindowedit.moc"
