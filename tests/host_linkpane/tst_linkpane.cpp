// The Link Inspector beside a real Property Hierarchy view and Parameters pane: the curve
// against the host's evaluation, keys edited with real mouse events in one undo step each,
// the breakdown's rows, following both views, and host objects removed while shown.

#include "view/viewfixture.h"

#include "pane/oxpropertyhierarchyeditviewwgt.h"
#include "pane/oxpropertyhierarchypane.h"

#include "oxapp.h"
#include "oxapplication.h"
#include "oxlinkbreakdown.h"
#include "oxlinkcurvewgt.h"
#include "oxlinkpane.h"
#include "oxparameterspane.h"
#include "oxpropertyhelper.h"
#include "oxsceneundo.h"
#include "oxvalueexplainer.h"

#include <QListWidget>
#include <QStandardPaths>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace {

bool near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

// A drag as the mouse makes it: press, moves with the button held, release, each one
// delivered through the application.
void drag(QWidget* w, QPoint from, QPoint to, int steps = 5)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

struct Key
{
    double key, value;
    bool operator==(const Key& o) const { return key == o.key && value == o.value; }
};

QVector<Key> keysOf(const OxERCLink* link)
{
    QVector<Key> keys;
    for (int i = 0; i < link->getNumKeyValues(); ++i)
        keys.append({ link->getKey(i), link->getKeyValue(i) });
    return keys;
}

QStringList rowTexts(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1String(" | "));
    }
    return rows;
}

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

}  // namespace

typedef std::function<void(ViewFixture&)> Change;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(OxERCLink::KeyInterpolation)

class TestLinkPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void curveSamplesAreTheHostsEvaluation_data();
    void curveSamplesAreTheHostsEvaluation();
    void keyDragMovesThatKeyInOneUndoStep();
    void doubleClickAddsAndDeleteRemovesKeys();
    void wheelPanAndFitMoveOnlyTheView();
    void breakdownRowsFollowChanges();
    void breakdownFollowsEveryFrame();
    void followsBothViews();
    void listsJumpToTheProperty();
    void jumpSelectsANodeTheTreeDoesNotShow();
    void removedWhileShown_data();
    void removedWhileShown();

private:
    void settle();

    ViewFixture* f = nullptr;
    OxLinkPane* pane = nullptr;
    OxParametersPane* params = nullptr;
    OxLinkCurveWgt* curve = nullptr;
    QAbstractItemModelTester* tester = nullptr;
};

// Twist = keys(Smile) x lBend: a keyed link of four keys, then a Multiply that scales its
// curve, so a handle's height is not the key's value.
void TestLinkPane::init()
{
    f = new ViewFixture;
    f->view->setObjectName(QStringLiteral("PropertyEditorHierarchyView"));
    f->smile->setDoubleMinMax(0.0, 1.0);
    f->smile->setDoubleRawValue(0.4);
    f->lBend->setDoubleRawValue(2.0);
    OxERCLink* keyed = f->keyedLink;
    keyed->clearKeys();
    keyed->addKeyValue(0.0, 0.0);
    keyed->addKeyValue(0.3, 1.0, 0.2, 0.1, -0.3);
    keyed->addKeyValue(0.7, -0.5);
    keyed->addKeyValue(1.0, 0.25);
    QVERIFY(OxERCLink::createErcLinkOfType(f->lBend, f->twist, OxERCLink::ERCMultiply, -1));
    f->model()->rebuild(true, false);
    f->view->show();

    params = new OxParametersPane;
    params->show();
    pane = new OxLinkPane;
    tester = new QAbstractItemModelTester(pane->breakdown(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    pane->resize(480, 720);
    pane->show();
    curve = pane->curve();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    oxScene->undo()->clear();
}

void TestLinkPane::cleanup()
{
    delete tester;
    delete pane;
    delete params;
    delete f;
    tester = nullptr;
    pane = nullptr;
    params = nullptr;
    f = nullptr;
}

void TestLinkPane::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (f)
        f->model()->processUpdate();
}

void TestLinkPane::curveSamplesAreTheHostsEvaluation_data()
{
    QTest::addColumn<OxERCLink::KeyInterpolation>("interpolation");
    QTest::newRow("linear") << OxERCLink::Linear;
    QTest::newRow("constant") << OxERCLink::Constant;
    QTest::newRow("tcb") << OxERCLink::TCB;
}

// The oracle moves the controller for real and reads the value the scene then has.
void TestLinkPane::curveSamplesAreTheHostsEvaluation()
{
    QFETCH(OxERCLink::KeyInterpolation, interpolation);
    f->keyedLink->setKeyInterpolation(interpolation);
    pane->showProperty(f->twist, f->keyedLink);
    QCOMPARE(curve->link(), f->keyedLink);
    curve->setSampleCount(100);
    const QVector<QPointF> samples = curve->samples();
    QVERIFY(samples.size() >= 100);
    int even = 0;
    for (const QPointF& s : samples) {
        if (near(std::fmod(s.x() * 99.0 + 1e-9, 1.0), 0.0, 1e-6))
            ++even;
        f->smile->setDoubleRawValue(s.x());
        QVERIFY2(near(f->twist->getValue(), s.y()), qPrintable(QString::number(s.x(), 'g', 17)));
    }
    QVERIFY(even >= 100);
    // A step shows where the evaluation steps: just before each key, the key before holds.
    if (interpolation == OxERCLink::Constant) {
        const auto it = std::find_if(samples.begin(), samples.end(), [](const QPointF& p) { return p.x() == 0.7; });
        QVERIFY(it != samples.begin() && it != samples.end());
        QCOMPARE((it - 1)->y(), 2.0);  // key 0.3's value, scaled by lBend
        QCOMPARE(it->y(), -1.0);
    }
}

void TestLinkPane::keyDragMovesThatKeyInOneUndoStep()
{
    pane->showProperty(f->twist, f->keyedLink);
    curve->fit();
    const QVector<Key> before = keysOf(f->keyedLink);
    const auto keys = [this]() {
        QStringList path = ViewFixture::keyedAttributesPath();
        path << QStringLiteral("Keys");
        return f->row(path);
    };
    const QStringList rowsBefore = f->childTexts(keys());
    QCOMPARE(rowsBefore.size(), 4);
    const QRectF view = curve->viewRect();
    const QPoint from = curve->toPixel(curve->keyPoint(1)).toPoint();
    const QPoint to = from + QPoint(25, -30);
    const QPointF target = curve->toPlot(to);
    QUndoStack* stack = oxScene->undoStack();
    const int steps = stack->count();

    drag(curve, from, to);
    settle();

    QCOMPARE(curve->viewRect(), view);
    QCOMPARE(f->keyedLink->getNumKeyValues(), 4);
    const QVector<Key> after = keysOf(f->keyedLink);
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(2), before.at(2));
    QCOMPARE(after.at(3), before.at(3));
    QVERIFY(near(after.at(1).key, target.x(), 1e-9));
    // The handle lands under the pointer, though the Multiply doubles what the key gives.
    QVERIFY2(near(curve->keyPoint(1).y(), target.y(), 1e-6), qPrintable(QString::number(curve->keyPoint(1).y())));
    QCOMPARE(f->keyedLink->getKeyParamT(1), 0.2);
    QCOMPARE(f->keyedLink->getKeyParamC(1), 0.1);
    QCOMPARE(f->keyedLink->getKeyParamB(1), -0.3);
    QCOMPARE(curve->selectedKey(), 1);

    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Move Key"));
    // The Property Hierarchy's key rows follow: the one key's row changed, and only it.
    const QStringList rowsAfter = f->childTexts(keys());
    QCOMPARE(rowsAfter.size(), 4);
    for (int i : { 0, 2, 3 })
        QCOMPARE(rowsAfter.at(i), rowsBefore.at(i));
    QVERIFY(rowsAfter.at(1) != rowsBefore.at(1));

    stack->undo();
    QCOMPARE(keysOf(f->keyedLink), before);
    f->model()->processUpdate();
    QCOMPARE(f->childTexts(keys()), rowsBefore);
}

void TestLinkPane::doubleClickAddsAndDeleteRemovesKeys()
{
    pane->showProperty(f->twist, f->keyedLink);
    f->keyedLink->setKeyInterpolation(OxERCLink::Linear);
    curve->fit();
    QUndoStack* stack = oxScene->undoStack();
    const int steps = stack->count();
    const QPointF on = curve->toPixel(QPointF(0.5, 0.0));
    const QPoint at(int(on.x()), int(curve->toPixel(QPointF(0.5, f->twist->getValue())).y()));
    const double x = curve->toPlot(at).x();
    const double valueThere = OxValueExplainer::valueWithInput(f->twist, f->keyedLink, x);

    QTest::mouseDClick(curve, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    QCOMPARE(f->keyedLink->getNumKeyValues(), 5);
    const int added = f->keyedLink->findKeyIndex(x);
    QCOMPARE(added, 2);
    QCOMPARE(curve->selectedKey(), added);
    // On the curve: a linear curve does not move where the key went.
    QVERIFY(near(OxValueExplainer::valueWithInput(f->twist, f->keyedLink, x), valueThere));
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Add Key"));

    QTest::keyClick(curve, Qt::Key_Delete);
    settle();
    QCOMPARE(f->keyedLink->getNumKeyValues(), 4);
    QCOMPARE(f->keyedLink->findKeyIndex(x), -1);
    QCOMPARE(curve->selectedKey(), -1);
    QCOMPARE(stack->count(), steps + 2);
    QCOMPARE(stack->undoText(), QStringLiteral("Remove Key"));
    // Nothing selected: Delete removes nothing.
    QTest::keyClick(curve, Qt::Key_Delete);
    QCOMPARE(f->keyedLink->getNumKeyValues(), 4);
    // A non-keyed link has no handles: a double-click adds nothing.
    pane->showProperty(f->armBend, f->scalarLink);
    QTest::mouseDClick(curve, Qt::LeftButton, Qt::NoModifier, curve->rect().center());
    QCOMPARE(f->scalarLink->getNumKeyValues(), 0);
}

void TestLinkPane::wheelPanAndFitMoveOnlyTheView()
{
    pane->showProperty(f->twist, f->keyedLink);
    curve->fit();
    const QRectF fitted = curve->viewRect();
    const QVector<Key> keys = keysOf(f->keyedLink);
    const int steps = oxScene->undoStack()->count();

    const QPoint at = curve->rect().center();
    const QPointF under = curve->toPlot(at);
    QWheelEvent wheel(QPointF(at), QPointF(curve->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(curve, &wheel);
    QVERIFY(curve->viewRect().width() < fitted.width());
    QVERIFY(curve->viewRect().height() < fitted.height());
    // The point under the pointer stays there.
    QVERIFY(near(curve->toPlot(at).x(), under.x(), 1e-9));
    QVERIFY(near(curve->toPlot(at).y(), under.y(), 1e-9));

    // A drag away from every handle pans.
    const QRectF zoomed = curve->viewRect();
    const QPoint empty(curve->width() - 20, 15);
    drag(curve, empty, empty + QPoint(-40, 0));
    QVERIFY(curve->viewRect().left() > zoomed.left());
    QCOMPARE(curve->viewRect().size(), zoomed.size());

    QTest::keyClick(curve, Qt::Key_F);
    QCOMPARE(curve->viewRect(), fitted);
    QCOMPARE(keysOf(f->keyedLink), keys);
    QCOMPARE(oxScene->undoStack()->count(), steps);
}

void TestLinkPane::breakdownRowsFollowChanges()
{
    f->smile->setDoubleRawValue(0.7);
    pane->showProperty(f->twist);
    QCOMPARE(pane->link(), f->keyedLink);
    const QLocale l;
    QCOMPARE(rowTexts(pane->breakdown()),
             QStringList({ "Raw value |  |  |  | 0",
                           "Keyed | CTRLSmile (Prop) | keys at " + l.toString(0.7) + " | " + l.toString(-0.5) + " | "
                               + l.toString(-0.5),
                           "Multiply | lBend (Prop) | x 2 |  | " + l.toString(-1), "Value |  |  |  | " + l.toString(-1) }));
    QCOMPARE(listTexts(pane->drivenByList()), QStringList({ "Keyed : CTRLSmile (Prop)", "Multiply : lBend (Prop)" }));
    QVERIFY(listTexts(pane->drivesList()).isEmpty());

    // Limits that act get a row of their own; the rows then are what a fresh breakdown shows.
    f->twist->setDoubleMinMax(-1.0, 1.0);
    f->twist->setIsClamped(true);
    f->smile->setDoubleRawValue(0.3);
    settle();
    OxLinkBreakdown fresh;
    fresh.showExplanation(f->twist, OxValueExplainer::explain(f->twist));
    QCOMPARE(rowTexts(pane->breakdown()), rowTexts(&fresh));
    QVERIFY(rowTexts(pane->breakdown()).at(3).startsWith(QStringLiteral("Clamped to limits")));

    // Picking a term picks the curve's link.
    pane->termsView()->setCurrentIndex(pane->breakdown()->index(2, 0));
    settle();
    QCOMPARE(pane->link(), OxPropertyHelper::getErcController(f->twist, f->lBend));
    QCOMPARE(curve->link(), pane->link());
}

// An animated controller: at every frame, with the event loop running between frames, the
// rows are those of a fresh breakdown and the curve keeps its shape.
void TestLinkPane::breakdownFollowsEveryFrame()
{
    f->smile->setAnimKey(0, 0.0);
    f->smile->setAnimKey(30, 1.0);
    f->lBend->setAnimKey(0, 1.0);
    f->lBend->setAnimKey(30, 3.0);
    pane->showProperty(f->twist, f->keyedLink);
    for (int frame = 0; frame <= 30; ++frame) {
        oxScene->setFrame(frame);
        settle();
        OxLinkBreakdown fresh;
        fresh.showExplanation(f->twist, OxValueExplainer::explain(f->twist));
        QCOMPARE(rowTexts(pane->breakdown()), rowTexts(&fresh));
        const QVector<QPointF> samples = curve->samples();
        QVERIFY(!samples.isEmpty());
        // The Multiply's input moves with the frame, the curve with it; the keyed input does not
        // shape it.
        QVERIFY(near(samples.last().y(), 0.25 * f->lBend->getValue()));
    }
}

void TestLinkPane::followsBothViews()
{
    QItemSelectionModel* selection = f->view->selectionModel();
    selection->setCurrentIndex(f->row({ "Prop", "Twist" }), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(pane->property(), f->twist);
    QCOMPARE(pane->link(), f->keyedLink);

    // An ERC row under Controllers: the link that drives the row above.
    selection->setCurrentIndex(f->row({ "Prop", "LArmBend", "Controllers", "1st Stage", "*" }),
                               QItemSelectionModel::ClearAndSelect);
    QCOMPARE(pane->property(), f->armBend);
    QCOMPARE(pane->link(), f->scalarLink);
    // Under Sub-Components: the link the row above drives, explained on its driven side.
    selection->setCurrentIndex(f->row({ "Prop", "CTRLSmile", "Sub-Components", "2nd Stage", "*" }),
                               QItemSelectionModel::ClearAndSelect);
    QCOMPARE(pane->property(), f->bend);
    QCOMPARE(pane->link(), f->mulLink);
    QCOMPARE(curve->link(), f->mulLink);
    // A row of no property leaves the last one.
    selection->setCurrentIndex(f->row({ "Prop" }), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(pane->property(), f->bend);

    params->rebuild();
    QTreeWidgetItem* row = nullptr;
    for (QTreeWidgetItemIterator it(params->view()); *it && !row; ++it)
        if (params->view()->propertyOf(*it) == f->abc)
            row = *it;
    QVERIFY(row);
    params->view()->setCurrentItem(row);
    QCOMPARE(pane->property(), f->abc);
    QCOMPARE(pane->link(), nullptr);
    QCOMPARE(curve->link(), nullptr);

    selection->setCurrentIndex(f->row({ "Prop", "Twist" }), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(pane->property(), f->twist);
}

void TestLinkPane::listsJumpToTheProperty()
{
    pane->showProperty(f->smile);
    QListWidget* drives = pane->drivesList();
    QCOMPARE(drives->count(), 3);
    for (int i = 0; i < drives->count(); ++i) {
        const QRect place = drives->visualItemRect(drives->item(i));
        QTest::mouseClick(drives->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseDClick(drives->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        settle();
        OxNumericProperty* shown = nullptr;
        QMetaObject::invokeMethod(f->view.get(), "getPrimaryPropertySelection", Q_RETURN_ARG(OxNumericProperty*, shown));
        auto* link = qobject_cast<OxERCLink*>(f->smile->getSlaveController(i));
        QCOMPARE(shown, link->getOwner());
        // Each row's link went to the curve on the way.
        QCOMPARE(curve->link(), link);
        pane->showProperty(f->smile);
    }
}

// Through the real pane: its tree shows the selected nodes only, so the jump selects the
// node first and lands once the tree has its row.
void TestLinkPane::jumpSelectsANodeTheTreeDoesNotShow()
{
    f->view->setObjectName(QStringLiteral("FixtureView"));
    auto* other = new OxNode(QStringLiteral("Other"));
    auto* far = new OxFloatProperty(QStringLiteral("far"));
    other->addProperty(far);
    oxScene->addNode(other);
    QVERIFY(OxERCLink::createErcLinkOfType(f->smile, far, OxERCLink::ERCAdd, -1));
    OxPropertyHierarchyPane hierarchy;
    hierarchy.show();
    settle();
    pane->followViews();
    QAbstractItemView* tree = hierarchy.getEditViewWgt()->getView();
    QCOMPARE(tree->objectName(), QStringLiteral("PropertyEditorHierarchyView"));

    pane->showProperty(f->smile);
    QListWidget* drives = pane->drivesList();
    QCOMPARE(drives->item(drives->count() - 1)->text(), QStringLiteral("Add : far (Other)"));
    QVERIFY(!other->isSelected());
    // A double-click as the mouse makes it: a click, then the second press.
    const QRect place = drives->visualItemRect(drives->item(drives->count() - 1));
    QTest::mouseClick(drives->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTest::mouseDClick(drives->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QVERIFY(other->isSelected());
    QVERIFY(f->node->isSelected());
    OxNumericProperty* shown = nullptr;
    QTRY_VERIFY((QMetaObject::invokeMethod(tree, "getPrimaryPropertySelection", Q_RETURN_ARG(OxNumericProperty*, shown)),
                 shown == far));
}

void TestLinkPane::removedWhileShown_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("propertyStays");
    QTest::newRow("link removed") << Change([](ViewFixture& rig) { rig.twist->removeController(rig.keyedLink); }) << true;
    QTest::newRow("property removed")
        << Change([](ViewFixture& rig) { QVERIFY(OxPropertyHelper::helperRemoveProperty(rig.twist)); }) << false;
    QTest::newRow("controller removed")
        << Change([](ViewFixture& rig) { QVERIFY(OxPropertyHelper::helperRemoveProperty(rig.smile)); }) << true;
    QTest::newRow("node removed") << Change([](ViewFixture& rig) { oxScene->removeNode(rig.node); }) << false;
    QTest::newRow("scene cleared") << Change([](ViewFixture&) { oxScene->clear(); }) << false;
}

// Shown with a key selected and a drag under way, then gone: nothing shown points at it.
void TestLinkPane::removedWhileShown()
{
    QFETCH(Change, change);
    QFETCH(bool, propertyStays);
    pane->showProperty(f->twist, f->keyedLink);
    curve->fit();
    const QPoint handle = curve->toPixel(curve->keyPoint(1)).toPoint();
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(curve->selectedKey(), 1);

    change(*f);
    QMouseEvent move(QEvent::MouseMove, handle + QPoint(5, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(curve, &move);
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::keyClick(curve, Qt::Key_Delete);
    settle();
    pane->grab();

    // What stays shows its first remaining link.
    QCOMPARE(pane->link(), propertyStays ? OxPropertyHelper::getErcController(f->twist, f->lBend) : nullptr);
    QCOMPARE(curve->link(), pane->link());
    QCOMPARE(curve->selectedKey(), -1);
    QCOMPARE(curve->samples().isEmpty(), !propertyStays);
    QCOMPARE(pane->property() != nullptr, propertyStays);
    if (!propertyStays) {
        QCOMPARE(pane->breakdown()->rowCount(), 0);
        QCOMPARE(pane->drivenByList()->count(), 0);
    }
}

int main(int argc, char** argv)
{
    OxApplication app(argc, argv);
    // The Property Hierarchy pane refreshes for a host application; what it keeps goes to a
    // scratch place.
    QStandardPaths::setTestModeEnabled(true);
    OxApp host;
    TestLinkPane test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linkpane.moc"
