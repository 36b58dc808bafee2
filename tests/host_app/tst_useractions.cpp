// OxApplication: each user action one undo step, a gesture from press to release one, named after its command.

#include "oxapplication.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxsceneundo.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

// Sends mouse, key, menu and drop events and checks how the resulting property changes are split
// into undo steps and named. For each test init() builds a fresh scene with one property and a
// slider whose valueChanged signal writes to it, and cleanup() deletes both. The tests deliver
// input directly, then compare the texts that steps() reads from the undo stack. main() runs
// everything under an OxApplication, which the grouping depends on.
class TestUserActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandNames_data();
    void commandNames();
    void dragIsOneStepKeysOneEach();
    void menuAndShortcutNameTheirSteps();
    void dropEndsTheGesture();

private:
    QStringList steps() const;

    OxScene* m_scene = nullptr;
    // Belongs to the node in m_scene, so it must not be used after the scene is deleted.
    OxFloatProperty* m_prop = nullptr;
    QSlider* m_slider = nullptr;
};

void TestUserActions::init()
{
    m_scene = new OxScene(this);
    auto* node = new OxNode(QStringLiteral("Node"));
    m_prop = new OxFloatProperty(QStringLiteral("Bend"), 0.0, 0.0, 100.0);
    node->addProperty(m_prop);
    m_scene->addNode(node);
    // Drops whatever the setup recorded, so steps() lists only the test's own changes.
    m_scene->undo()->clear();

    // The slider writes the host as a pane's would.
    m_slider = new QSlider(Qt::Horizontal);
    // The same range as the property, so slider values carry over one to one. It is set before the
    // connection exists and so writes nothing.
    m_slider->setRange(0, 100);
    m_slider->resize(200, 30);
    connect(m_slider, &QSlider::valueChanged, m_prop, [this](int v) { m_prop->setValue(v); });
    m_slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_slider));
}

void TestUserActions::cleanup()
{
    // The slider goes first because its signal and its shortcut action write to the property in
    // the scene. It has no parent, so nothing else deletes it.
    delete m_slider;
    delete m_scene;
}

// Lists the oldest step first. Undone steps still count until a new one replaces them.
QStringList TestUserActions::steps() const
{
    QStringList texts;
    for (int i = 0; i < m_scene->undoStack()->count(); ++i)
        texts << m_scene->undoStack()->text(i);
    return texts;
}

void TestUserActions::commandNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("mnemonic") << "&Save" << "Save";
    QTest::newRow("dots") << "ERC &Bake..." << "ERC Bake";
    QTest::newRow("ellipsis") << QString::fromUtf8("Freeze\u2026") << "Freeze";
    // A doubled ampersand stands for a literal one and a single one marks the mnemonic, so "Salt
    // && &Pepper" becomes "Salt & Pepper".
    QTest::newRow("ampersand") << "Salt && &Pepper" << "Salt & Pepper";
}

void TestUserActions::commandNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QAction action(text, nullptr);
    QCOMPARE(OxApplication::commandName(&action), name);
}

// No event loop runs between the events: only the application tells the actions apart.
void TestUserActions::dragIsOneStepKeysOneEach()
{
    const int y = m_slider->height() / 2;
    QTest::mousePress(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    // Five moves, at x = 20, 60, 100, 140 and 180, with the left button held; together they must
    // still make one step.
    for (int x = 20; x <= 180; x += 40) {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_slider, &move);
    }
    QTest::mouseRelease(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(180, y));
    const double dragged = m_prop->getValue();
    // The exact value depends on the style's slider geometry, so it is recorded and only checked
    // roughly.
    QVERIFY(dragged > 50.0);
    QTest::keyClick(m_slider, Qt::Key_Left);
    QTest::keyClick(m_slider, Qt::Key_Left);
    QCOMPARE(m_prop->getValue(), dragged - 2.0);

    // One step for the drag and one for each key. No command is involved, so the property's own
    // text is used. Two undos take back the keys and the third returns the whole drag to 0.
    QCOMPARE(steps(), QStringList({"Change Bend", "Change Bend", "Change Bend"}));
    QUndoStack* stack = m_scene->undoStack();
    stack->undo();
    stack->undo();
    QCOMPARE(m_prop->getValue(), dragged);
    stack->undo();
    QCOMPARE(m_prop->getValue(), 0.0);
}

void TestUserActions::menuAndShortcutNameTheirSteps()
{
    QAction* shortcut = new QAction(QStringLiteral("&Half Bend"), m_slider);
    shortcut->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_H));
    // The shortcut only works once its action is added to a widget.
    m_slider->addAction(shortcut);
    connect(shortcut, &QAction::triggered, m_prop, [this]() { m_prop->setValue(50.0); });
    QTest::keyClick(m_slider, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m_prop->getValue(), 50.0);

    QMenu menu;
    QAction* entry = menu.addAction(QStringLiteral("&Full Bend..."));
    connect(entry, &QAction::triggered, m_prop, [this]() { m_prop->setValue(100.0); });
    menu.popup(QPoint(10, 10));
    // The menu must be on screen before the click can land on its entry.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(entry).center());
    QCOMPARE(m_prop->getValue(), 100.0);

    // The action's cleaned text replaces "Change Bend" as the name of the step.
    QCOMPARE(steps(), QStringList({"Half Bend", "Full Bend"}));
}

// A drag's release goes to the drag: the drop ends the step, the next key is another.
void TestUserActions::dropEndsTheGesture()
{
    QTest::mousePress(m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, m_slider->height() / 2));
    QMimeData data;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    // Written directly, so the slider keeps its own value and the key press below still changes
    // the property.
    m_prop->setValue(30.0);
    QApplication::sendEvent(m_slider, &drop);
    QTest::keyClick(m_slider, Qt::Key_Right);
    // The release has not arrived yet. If the drop had not closed the gesture, the key's change
    // would join the first step and the count would be 1.
    QCOMPARE(steps().size(), 2);
    QTest::mouseRelease(m_slider, Qt::LeftButton);
}

// Written out because QTEST_MAIN would create a plain QApplication.
int main(int argc, char** argv)
{
    OxApplication app(argc, argv);
    TestUserActions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_useractions.moc"
