// The host's Parameters pane: no work while hidden, one rebuild per burst, values repainted in place, the delegate's editor, drag data.

#include "oxparameterspane.h"
#include "oxviewdump.h"

#include "scenebuilder.h"

#include "oxapp.h"
#include "oxfilternavigationbar.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

// Handles to the nodes and properties that makeRig puts into the shared scene. init() clears that
// scene before every test, so a Rig is good for the test that made it and no longer.
struct Rig
{
    OxNode* box = nullptr;
    OxNode* ball = nullptr;
    OxFloatProperty* bend = nullptr;
    OxFloatProperty* twist = nullptr;
    OxEnumProperty* shape = nullptr;
    OxBoolProperty* visible = nullptr;
    OxFloatProperty* spin = nullptr;
};

// Adds two nodes to the scene: Box with four properties, two of them in a group, and Ball with
// one. The counts, labels and starting values are repeated as literals in the tests, so a change
// here has to be carried through to them.
Rig makeRig()
{
    Rig r;
    r.box = addNode(QStringLiteral("Box"));
    r.ball = addNode(QStringLiteral("Ball"));
    r.bend = addProp(r.box, new OxFloatProperty(QStringLiteral("bend"), 0.25, 0.0, 1.0), QStringLiteral("Bend"));
    // Bend and Twist share this path and so appear under a single Pose row; properties without a
    // path sit directly below their node.
    r.bend->setPath(QStringLiteral("/Pose"));
    r.twist = addProp(r.box, new OxFloatProperty(QStringLiteral("twist"), 0.5, 0.0, 1.0), QStringLiteral("Twist"));
    r.twist->setPath(QStringLiteral("/Pose"));
    // The choice starts at index 0, so its row reads Round until a test sets it to 1.
    r.shape = addProp(r.box, new OxEnumProperty(QStringLiteral("shape"), {QStringLiteral("Round"), QStringLiteral("Square")}),
                      QStringLiteral("Shape"));
    r.visible = addProp(r.box, new OxBoolProperty(QStringLiteral("visible"), true), QStringLiteral("Visible"));
    // Unlike Bend and Twist, Spin is given no range, which leaves room for values such as the -20
    // typed in valueTypedKeyByKey.
    r.spin = addProp(r.ball, new OxFloatProperty(QStringLiteral("spin"), 2.0), QStringLiteral("Spin"));
    return r;
}

// Lets deferred work run, such as a rebuild the pane has put off. Handling one event may post
// another, so a single pass might stop halfway; three passes follow such a chain. It does not wait
// for time to pass, so a timer with a real delay may still be pending afterwards.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QTreeWidgetItem* rowOf(OxParameterTree* tree, const QString& label)
{
    // Matches the whole label in column 0 at any depth and takes the first hit, which is
    // unambiguous because the labels in the rig differ. Rows hidden by the filter are found too,
    // and a missing label gives null.
    const QList<QTreeWidgetItem*> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// What a row of a table does to the scene.
using Change = std::function<void(const Rig&)>;

// The editors open on the view's rows.
QList<QWidget*> openEditors(OxParameterTree* tree)
{
    QList<QWidget*> editors;
    // Item views place their editors directly in the viewport. Looking no deeper keeps the inner
    // parts of an editor, such as a line edit inside it, from being counted, and the visibility
    // check leaves out editors already closed but not yet deleted.
    for (QWidget* w : tree->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            editors << w;
    }
    return editors;
}

} // namespace

// QTest::addColumn and QFETCH pass the function through a QVariant, which needs this declaration.
// It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestParametersPane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void rows();
    void hiddenPaneDoesNoWork_data();
    void hiddenPaneDoesNoWork();
    void shownPaneRebuildsOncePerBurst_data();
    void shownPaneRebuildsOncePerBurst();
    void selectionKeepsRows_data();
    void selectionKeepsRows();
    void valuesRepaintWithoutRebuild();
    void clearedTreeComesBack();
    void hugeValuesPaint();
    void editingWritesTheProperty_data();
    void editingWritesTheProperty();
    void valueTypedKeyByKey_data();
    void valueTypedKeyByKey();
    void currentRowChangeOpensNoEditor();
    void dragDataOfSelectedRows();
    void dragImageIsCompact();
    void filterTypedKeepsMatchingLabels();
    void busyCursorClearedAfterRebuild();

private:
    // A pane shown in its active window, its first rows built.
    OxParametersPane* shownPane();
    // Owns the pane under test. init() empties it before each test and shownPane() fills it; the
    // pointer that shownPane() returns is merely borrowed.
    QScopedPointer<OxParametersPane> m_pane;
};

void TestParametersPane::initTestCase()
{
    // Values are compared as text, such as 0.25, so the decimal separator must not depend on the
    // machine running the tests.
    QLocale::setDefault(QLocale::c());
    new OxApp(qApp);
    fixtureScene();
    ensureHostStyle();
}

void TestParametersPane::init()
{
    // The pane goes first, so that it is no longer there to react while the scene is emptied.
    m_pane.reset();
    oxScene->clear();
}

// Each call makes a new pane, shows it and settles, so the rows for the current selection are
// built on return. Tests read rebuildCount() after this call and compare later counts with that
// baseline.
OxParametersPane* TestParametersPane::shownPane()
{
    m_pane.reset(new OxParametersPane);
    // A fixed size keeps the column widths and row positions, which the click and drag image tests
    // rely on, from following a default.
    m_pane->resize(400, 500);
    m_pane->show();
    // Active, so that keys typed reach the focus widget as they do for a person.
    m_pane->activateWindow();
    if (!QTest::qWaitForWindowActive(m_pane.data()))
        qWarning("the pane's window did not become active");
    settle();
    return m_pane.data();
}

void TestParametersPane::rows()
{
    const Rig r = makeRig();
    OxParametersPane* pane = shownPane();
    oxScene->setSelection({r.box, r.ball});
    settle();
    OxParameterTree* tree = pane->view();
    QCOMPARE(tree->objectName(), QStringLiteral("ParametersTreeView"));
    // Each level is indented by two spaces, with label and value separated by a bar. Node and
    // group rows have an empty value, and groups and properties appear in the order in which
    // makeRig added them.
    QCOMPARE(OxViewDump::dump(tree->model(), 4), QStringList({
        "Box | ", "  Pose | ", "    Bend | 0.25", "    Twist | 0.5", "  Shape | Round", "  Visible | On",
        "Ball | ", "  Spin | 2" }));
    QTreeWidgetItem* group = rowOf(tree, QStringLiteral("Pose"));
    QVERIFY(group);
    QVERIFY(group->font(0).italic());
    QVERIFY(!group->icon(0).isNull());
    QVERIFY(!tree->propertyOf(group));
    QCOMPARE(tree->propertyOf(rowOf(tree, QStringLiteral("Bend"))), r.bend);
    // No widget sits on any row.
    QTreeWidgetItemIterator it(tree);
    // Editors are opened when asked for, so a freshly built tree must hold none in its value
    // column.
    for (; *it; ++it)
        QVERIFY(!tree->itemWidget(*it, 1));
    QVERIFY(pane->canJumpToProperty(r.spin));
    QVERIFY(!pane->canJumpToProperty(nullptr));
}

// Each entry is a change applied to a pane showing Box and Ball, in that order, with the number of
// rebuilds it may cost once events have settled. Two tests share this table, one with the pane
// hidden during the change and one with it shown.
void TestParametersPane::hiddenPaneDoesNoWork_data()
{
    QTest::addColumn<Change>("change");
    // Back to the same nodes with the same rows, there is nothing to build.
    QTest::addColumn<int>("rebuilds");
    QTest::newRow("selection") << Change([](const Rig& r) {
        oxScene->setSelection({r.ball});
    }) << 1;
    // The second call brings back the selection the pane already shows, so by the time events are
    // handled nothing differs and no rebuild is due.
    QTest::newRow("selection twice") << Change([](const Rig& r) {
        oxScene->setSelection({r.ball});
        oxScene->setSelection({r.box, r.ball});
    }) << 0;
    QTest::newRow("label") << Change([](const Rig& r) {
        r.bend->setLabel(QStringLiteral("Curl"));
    }) << 1;
    QTest::newRow("added property") << Change([](const Rig& r) {
        addProp(r.box, new OxFloatProperty(QStringLiteral("lean")), QStringLiteral("Lean"));
    }) << 1;
    QTest::newRow("removed property") << Change([](const Rig& r) {
        OxPropertyHelper::helperRemoveProperty(r.twist);
    }) << 1;
    // There is no selection call in this entry, yet one rebuild is expected.
    QTest::newRow("node added") << Change([](const Rig&) {
        addNode(QStringLiteral("Cone"));
    }) << 1;
    // Five changes in a row. The selection ends as it began, but two labels and one property are
    // new, so the answer is one rebuild: neither none nor five.
    QTest::newRow("burst") << Change([](const Rig& r) {
        r.bend->setLabel(QStringLiteral("Curl"));
        r.spin->setLabel(QStringLiteral("Roll"));
        oxScene->setSelection({r.box});
        addProp(r.box, new OxFloatProperty(QStringLiteral("lean")), QStringLiteral("Lean"));
        oxScene->setSelection({r.box, r.ball});
    }) << 1;
}

void TestParametersPane::hiddenPaneDoesNoWork()
{
    QFETCH(Change, change);
    QFETCH(int, rebuilds);
    const Rig r = makeRig();
    oxScene->setSelection({r.box, r.ball});
    OxParametersPane* pane = shownPane();
    const int built = pane->rebuildCount();
    // Selecting before the pane exists and then showing it must cost a single build; the counts
    // below are measured from there.
    QCOMPARE(built, 1);

    pane->hide();
    change(r);
    settle();
    // The change has been fully delivered by now, so an equal count shows that the hidden pane put
    // the work off rather than doing it out of sight.
    QCOMPARE(pane->rebuildCount(), built);

    pane->show();
    settle();
    // Showing the pane makes up for what was put off, in one go however many changes had piled up.
    QCOMPARE(pane->rebuildCount(), built + rebuilds);
    // What shows is what a pane built afresh shows.
    const QStringList rows = OxViewDump::dump(pane->view()->model(), 4);
    OxParametersPane fresh;
    fresh.show();
    settle();
    QCOMPARE(rows, OxViewDump::dump(fresh.view()->model(), 4));
}

void TestParametersPane::shownPaneRebuildsOncePerBurst_data()
{
    // The same table applies because a change must cost the same number of rebuilds whether the
    // pane sees it at once or on being shown again.
    hiddenPaneDoesNoWork_data();
}

void TestParametersPane::shownPaneRebuildsOncePerBurst()
{
    QFETCH(Change, change);
    QFETCH(int, rebuilds);
    const Rig r = makeRig();
    oxScene->setSelection({r.box, r.ball});
    OxParametersPane* pane = shownPane();
    const int built = pane->rebuildCount();
    // All of the change runs before the event loop gets a turn, so several notifications must fold
    // into the one rebuild the table allows.
    change(r);
    settle();
    QCOMPARE(pane->rebuildCount(), built + rebuilds);
}

void TestParametersPane::selectionKeepsRows_data()
{
    // Selections by node name; the row of the label is kept or built again.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("rebuilds");
    // Selecting the same node again gives the pane nothing new to show, so even the rebuild is
    // saved.
    QTest::newRow("same") << QStringList{"Box"} << QStringList{"Box"} << "Bend" << true << 0;
    QTest::newRow("one added") << QStringList{"Box"} << QStringList{"Box", "Ball"} << "Bend" << true << 1;
    // Box goes in ahead of Ball, so the Spin row moves down the tree but must remain the same
    // item.
    QTest::newRow("one added before") << QStringList{"Ball"} << QStringList{"Box", "Ball"} << "Spin" << true << 1;
    QTest::newRow("first dropped") << QStringList{"Box", "Ball"} << QStringList{"Ball"} << "Spin" << true << 1;
    QTest::newRow("last dropped") << QStringList{"Box", "Ball"} << QStringList{"Box"} << "Bend" << true << 1;
    // Here the nodes trade places. The Bend row is expected to be a new item, whereas adding or
    // dropping a neighbour leaves it alone.
    QTest::newRow("order changed") << QStringList{"Box", "Ball"} << QStringList{"Ball", "Box"} << "Bend" << false << 1;
}

void TestParametersPane::selectionKeepsRows()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, label);
    QFETCH(bool, kept);
    QFETCH(int, rebuilds);
    const Rig r = makeRig();
    auto nodes = [&r](const QStringList& names) {
        QList<OxNode*> list;
        // Any name other than Box stands for Ball, so the table must keep to these two names.
        for (const QString& name : names)
            list << (name == QLatin1String("Box") ? r.box : r.ball);
        return list;
    };
    oxScene->setSelection(nodes(before));
    OxParametersPane* pane = shownPane();
    const int built = pane->rebuildCount();
    QTreeWidgetItem* row = rowOf(pane->view(), label);
    QVERIFY(row);
    oxScene->setSelection(nodes(after));
    settle();
    QCOMPARE(pane->rebuildCount(), built + rebuilds);
    // The old pointer is compared but not dereferenced, since the row it pointed to may have been
    // deleted in the rebuild.
    QCOMPARE(rowOf(pane->view(), label) == row, kept);

    // What shows is what a pane built afresh shows, and the kept rows still follow.
    r.bend->setValue(0.125);
    r.spin->setValue(3.0);
    settle();
    const QStringList rows = OxViewDump::dump(pane->view()->model(), 4);
    OxParametersPane fresh;
    fresh.show();
    settle();
    QCOMPARE(rows, OxViewDump::dump(fresh.view()->model(), 4));
    // The caller owns the returned data, hence the scoped pointer. With no row selected there is
    // nothing to drag and the result is null.
    QScopedPointer<QMimeData> none(pane->view()->selectionDragData());
    QVERIFY(!none);
    QTreeWidgetItemIterator it(pane->view());
    for (; *it; ++it)
        (*it)->setSelected(true);
    QScopedPointer<QMimeData> all(pane->view()->selectionDragData());
    QList<OxProperty*> props;
    QVERIFY(OxPropertyListDrag::decode(all.data(), props));
    // Box brings 4 properties and Ball 1, so both together give 5, Box alone 4 and Ball alone 1. A
    // row left over from a dropped node, or one listed twice, would upset the count.
    QCOMPARE(props.size(), after.contains(QLatin1String("Box")) ? (after.size() == 2 ? 5 : 4) : 1);
}

void TestParametersPane::valuesRepaintWithoutRebuild()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    const int built = pane->rebuildCount();
    QTreeWidgetItem* bend = rowOf(pane->view(), QStringLiteral("Bend"));
    // The spy is attached after the rows are built, so it records the value changes below and
    // nothing from the first build.
    QSignalSpy changed(pane->view()->model(), &QAbstractItemModel::dataChanged);

    r.bend->setValue(0.75);
    r.shape->setValue(1);
    r.visible->setValue(0);
    settle();
    QCOMPARE(pane->rebuildCount(), built);
    QCOMPARE(rowOf(pane->view(), QStringLiteral("Bend")), bend);
    // Three properties were set, so three signals are due, one for each. The first is looked at
    // more closely: it must concern the value column and already carry the new text.
    QCOMPARE(changed.count(), 3);
    const QModelIndex first = changed.first().at(0).toModelIndex();
    QCOMPARE(first.column(), 1);
    QCOMPARE(first.data().toString(), QStringLiteral("0.75"));
    QCOMPARE(OxViewDump::dump(pane->view()->model(), 4), QStringList({
        "Box | ", "  Pose | ", "    Bend | 0.75", "    Twist | 0.5", "  Shape | Square", "  Visible | Off" }));
}

// clear() is a slot scripts reach; the pane went on writing values into the freed rows.
void TestParametersPane::clearedTreeComesBack()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    // Called by name through the meta-object, as a script would. The call runs at once, so the
    // rows are gone before the next line.
    QVERIFY(QMetaObject::invokeMethod(pane->view(), "clear"));
    r.bend->setValue(0.75);
    // The tree is still empty here because the rows come back through the event loop, not from
    // within clear() or setValue().
    QCOMPARE(pane->view()->topLevelItemCount(), 0);
    settle();
    QCOMPARE(OxViewDump::dump(pane->view()->model(), 4), QStringList({
        "Box | ", "  Pose | ", "    Bend | 0.75", "    Twist | 0.5", "  Shape | Round", "  Visible | On" }));
    r.twist->setValue(0.25);
    // Read without settling first: a rebuilt row must be tied to its property again and take over
    // the new text straight away.
    QCOMPARE(rowOf(pane->view(), QStringLiteral("Twist"))->text(1), QStringLiteral("0.25"));
}

// The slider drawn in a row: positions of huge or infinite values were rounded unbounded.
void TestParametersPane::hugeValuesPaint()
{
    const Rig r = makeRig();
    const double huge = std::numeric_limits<double>::max();
    // Clamping is turned off before the extreme values are set, so that they reach the painting
    // code as they are.
    r.bend->setIsClamped(false);
    // The width of this range, twice the largest double, overflows to infinity, so a position
    // computed from it cannot be taken for an ordinary number.
    r.bend->setDoubleMinMax(-huge, huge);
    r.bend->setValue(huge);
    r.twist->setIsClamped(false);
    // Twist keeps its range of 0 to 1, so this value lies immensely far below the minimum: a
    // finite range with a value outside it, where Bend has a range too wide to measure.
    r.twist->setValue(-huge);
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    settle();
    // Grabbing renders the widget into a pixmap, which makes the rows paint even if the window has
    // not drawn them yet.
    QVERIFY(!pane->view()->grab().isNull());
    QVERIFY(!rowOf(pane->view(), QStringLiteral("Bend"))->text(1).isEmpty());
}

// The last column is the text the row must show after the edit. The two sliders read 1 because the
// test moves them to the end of their range of 0 to 1.
void TestParametersPane::editingWritesTheProperty_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("slider, F2") << "Bend" << "F2" << "1";
    QTest::newRow("slider, click") << "Bend" << "click" << "1";
    QTest::newRow("slider, double click") << "Bend" << "double click" << "1";
    QTest::newRow("slider, F2 on the value") << "Twist" << "F2 value" << "1";
    QTest::newRow("choice, F2") << "Shape" << "F2" << "Square";
    QTest::newRow("switch, click") << "Visible" << "click" << "Off";
}

void TestParametersPane::editingWritesTheProperty()
{
    QFETCH(QString, label);
    QFETCH(QString, how);
    QFETCH(QString, text);
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    QTreeWidgetItem* row = rowOf(tree, label);
    QVERIFY(row);
    OxNumericProperty* prop = tree->propertyOf(row);
    const int built = pane->rebuildCount();

    const QRect rect = tree->visualItemRect(row);
    // A point 10 pixels into the value column at the height of the row, in viewport coordinates,
    // which is why the mouse events below go to the viewport and not to the tree.
    const QPoint onValue(tree->columnViewportPosition(1) + 10, rect.center().y());
    if (how.startsWith(QLatin1String("F2"))) {
        // Plain F2 starts from the label column and the other variant from the value column; both
        // must open the editor of the value.
        tree->setCurrentItem(row, how == QLatin1String("F2") ? 0 : 1);
        QTest::keyClick(tree, Qt::Key_F2);
    } else if (how == QLatin1String("click")) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, onValue);
    } else {
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, onValue);
    }
    settle();
    const QList<QWidget*> editors = openEditors(tree);
    QCOMPARE(editors.size(), 1);
    QWidget* editor = editors.first();

    // The kind of editor decides how it is operated. Each branch first checks that the editor
    // opened with the property's current value, then changes it the way a user would.
    if (auto* slider = qobject_cast<OxFloatSlider*>(editor)) {
        // The slider works in single precision, so the property's double is narrowed before the
        // comparison.
        QCOMPARE(slider->getValue(), float(prop->getValue()));
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(prop->getValue(), 1.0);
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(1);
        // Qt emits activated() when a person picks an entry, not when the index is set from code,
        // so the signal is sent by hand to stand for the choice.
        emit box->activated(1);
        QCOMPARE(prop->getValue(), 1.0);
    } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
        QVERIFY(check->isChecked());
        check->click();
        QCOMPARE(prop->getValue(), 0.0);
    } else {
        // An editor of any other kind fails the test and is named by its class.
        QFAIL(editor->metaObject()->className());
    }
    settle();
    // The row says the new value; the rows were not built again.
    QCOMPARE(row->text(1), text);
    QCOMPARE(pane->rebuildCount(), built);
    QCOMPARE(tree->propertyOf(rowOf(tree, label)), prop);
}

void TestParametersPane::valueTypedKeyByKey_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish");
    QTest::addColumn<double>("expected");

    // The finishing key travels as an int, the type of the column, and is turned back into a
    // Qt::Key when it is pressed.
    const int enter = Qt::Key_Return;
    QTest::newRow("negative") << "C" << "-20" << enter << -20.0;
    QTest::newRow("decimal") << "C" << "2.5" << enter << 2.5;
    // The value passes through a float, and 0.001f widened to double is about 0.00100000004749745.
    // That is too far from 0.001 for QCOMPARE, so the expected value takes the same route.
    QTest::newRow("exponent") << "C" << "1e-3" << enter << double(0.001f);
    QTest::newRow("German comma") << "de_DE" << "2,5" << enter << 2.5;
    // Escape drops what was typed, so Spin keeps the 2 it got in makeRig.
    QTest::newRow("escape: kept") << "C" << "-20" << int(Qt::Key_Escape) << 2.0;
}

void TestParametersPane::valueTypedKeyByKey()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(double, expected);

    // Set before the pane and its editor are made, so that both the display and the parsing of the
    // number follow it.
    const ScopedDefaultLocale scopedLocale(locale);
    const Rig r = makeRig();
    oxScene->setSelection({r.ball});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    QTreeWidgetItem* row = rowOf(tree, QStringLiteral("Spin"));
    QVERIFY(row);

    // One click on the value, then the keys, as a person types them.
    const QPoint onValue(tree->columnViewportPosition(1) + 10, tree->visualItemRect(row).center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, onValue);
    QTest::qWait(5);
    // The editor must be open before any key is sent; otherwise the digits would go to the tree.
    QCOMPARE(openEditors(tree).size(), 1);
    typeKeyByKey(typed);
    pressKeyOnFocus(Qt::Key(finish));
    settle();

    QCOMPARE(r.spin->getValue(), expected);
    // Enter and Escape alike leave the editor at one press.
    QVERIFY(openEditors(tree).isEmpty());
    // With the focus back in the tree, the keyboard can carry on from the same row without a
    // click.
    QVERIFY(tree->hasFocus());
}

void TestParametersPane::currentRowChangeOpensNoEditor()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    tree->setCurrentItem(rowOf(tree, QStringLiteral("Bend")), 0);
    // Two steps down from Bend pass Twist and end on Shape. The values are checked as well,
    // because an editor opened on the way could have taken the second key press as a change of
    // value.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    settle();
    QCOMPARE(tree->currentItem(), rowOf(tree, QStringLiteral("Shape")));
    QVERIFY(openEditors(tree).isEmpty());
    QCOMPARE(r.bend->getValue(), 0.25);
    QCOMPARE(r.twist->getValue(), 0.5);
    QCOMPARE(r.shape->getValue(), 0.0);
}

void TestParametersPane::dragDataOfSelectedRows()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box, r.ball});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    QVERIFY(!tree->selectionDragData());

    // Group and node rows cannot be selected; the property rows come in row order.
    rowOf(tree, QStringLiteral("Spin"))->setSelected(true);
    rowOf(tree, QStringLiteral("Bend"))->setSelected(true);
    rowOf(tree, QStringLiteral("Pose"))->setSelected(true);
    rowOf(tree, QStringLiteral("Shape"))->setSelected(true);
    QScopedPointer<QMimeData> data(tree->selectionDragData());
    QVERIFY(data);
    QVERIFY(data->hasFormat(QLatin1String(OxPropertyListDrag::s_mimeType)));
    QList<OxProperty*> props;
    QVERIFY(OxPropertyListDrag::decode(data.data(), props));
    // Four rows were picked but Pose is a group, so three properties remain.
    QCOMPARE(props.size(), 3);
    QVERIFY(props.contains(r.bend));
    QVERIFY(props.contains(r.shape));
    QVERIFY(props.contains(r.spin));
    // The model announces the same single format that the drag data carries, so the two have to be
    // changed together.
    QCOMPARE(tree->model()->mimeTypes(), QStringList(QLatin1String(OxPropertyListDrag::s_mimeType)));
}

void TestParametersPane::dragImageIsCompact()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    QVERIFY(tree->selectionDragImage().isNull());
    rowOf(tree, QStringLiteral("Bend"))->setSelected(true);
    const QPixmap one = tree->selectionDragImage();
    rowOf(tree, QStringLiteral("Twist"))->setSelected(true);
    // Selecting Twist adds to the selection, so this image covers both rows while the one before
    // covers Bend alone.
    const QPixmap two = tree->selectionDragImage();

    // Icon and label only: narrower than the label column, let alone the row with its
    // slider, and one line per property.
    const QRect row = tree->visualItemRect(rowOf(tree, QStringLiteral("Bend")));
    // A pixmap's size counts device pixels and a widget's does not: at a ratio of 2, an image 200
    // pixels wide takes up 100 on screen. Without the division the limits below would fail on such
    // displays.
    const qreal ratio = one.devicePixelRatio();
    const QSize oneSize = one.size() / ratio;
    QVERIFY2(oneSize.width() < tree->columnWidth(0), qPrintable(QString::number(oneSize.width())));
    // The lower limit rules out an image that is narrow merely because the label was cut off or
    // left out.
    QVERIFY(oneSize.width() > tree->fontMetrics().horizontalAdvance(QStringLiteral("Bend")));
    QVERIFY(oneSize.width() < row.width() / 2);
    // Ten pixels are allowed for a margin around the one line; a second line would not fit.
    QVERIFY(oneSize.height() <= row.height() + 10);
    const QSize twoSize = two.size() / ratio;
    QVERIFY(twoSize.height() > oneSize.height());
    QVERIFY(twoSize.width() < tree->columnWidth(0));
}

void TestParametersPane::filterTypedKeepsMatchingLabels()
{
    const Rig r = makeRig();
    oxScene->setSelection({r.box});
    OxParametersPane* pane = shownPane();
    OxParameterTree* tree = pane->view();
    auto* bar = pane->findChild<OxFilterNavigationBar*>(QStringLiteral("ParametersFilterBar"));
    QVERIFY(bar);
    QVERIFY(bar->lineEdit()->toolTip().contains(QStringLiteral("label")));

    // The typed keys go to whichever widget has the focus, so the filter field must have it first.
    bar->lineEdit()->setFocus();
    // Capitals on purpose: TWI has to match Twist, so the filter ignores case and is content with
    // part of a label.
    typeKeyByKey(QStringLiteral("TWI"));
    settle();
    QVERIFY(rowOf(tree, QStringLiteral("Bend"))->isHidden());
    QVERIFY(!rowOf(tree, QStringLiteral("Twist"))->isHidden());
    // Pose does not match the text itself; it stays because a row below it does, and hiding it
    // would hide Twist too.
    QVERIFY(!rowOf(tree, QStringLiteral("Pose"))->isHidden());
    QVERIFY(rowOf(tree, QStringLiteral("Shape"))->isHidden());

    // Clearing the filter from code must bring the rows back just as typing hid them.
    bar->setFilterText(QString());
    settle();
    for (const char* label : {"Bend", "Twist", "Shape", "Visible"})
        QVERIFY2(!rowOf(tree, QLatin1String(label))->isHidden(), label);
}

void TestParametersPane::busyCursorClearedAfterRebuild()
{
    OxNode* big = addNode(QStringLiteral("Big"));
    // Enough rows to make the rebuild a long one. None has a path, so all 1500 land directly below
    // the node, which the child count further down relies on.
    for (int i = 0; i < 1500; ++i)
        addProp(big, new OxFloatProperty(QStringLiteral("p%1").arg(i)), QStringLiteral("P %1").arg(i));
    OxParametersPane* pane = shownPane();
    const int built = pane->rebuildCount();
    // Selected after the pane is shown, so that the large build is the single rebuild counted from
    // the baseline.
    oxScene->setSelection({big});
    settle();
    QCOMPARE(pane->rebuildCount(), built + 1);
    QCOMPARE(pane->view()->topLevelItem(0)->childCount(), 1500);
    // A depth above zero would mean that a busy cursor set during the rebuild was not taken back,
    // leaving the application looking occupied.
    QCOMPARE(OxApp::busyCursorDepth(), 0);
}

QTEST_MAIN(TestParametersPane)
#include "tst_parameterspane.moc"
