// The pane's refresh state machine, driven by the real scene, the real hierarchy model
// and the event loop. The pane's calls on the model are read back from what they leave:
// a rebuild reconnects the model to every node it shows (counted on the node itself), a
// full rebuild recreates the rows, and processing collected changes repaints labels.

#include "pane/oxpropertyhierarchyeditviewwgt.h"
#include "pane/oxpropertyhierarchypane.h"
#include "pane/oxpropertyhierarchypanecontextmenu.h"
#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "freshproxy.h"
#include "signallog.h"

#include "oxapp.h"
#include "oxfilternavigationbar.h"
#include "oxmainwindow.h"
#include "oxnode.h"
#include "oxpanemgr.h"
#include "oxproperty.h"
#include "oxscene.h"
#include "oxsceneundo.h"
#include "oxstyle.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>
#include <QLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>

#include <memory>

namespace {

// Counts the refresh events the pane is handed.
class RefreshEventCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == OxRefreshPEEvent::registeredType())
            ++count;
        return false;
    }
};

// A plain scene node that counts how often something connects to its removed() signal.
// The hierarchy model connects once per rebuild to every node it shows (it drops all its
// connections first), and never while it only processes changes.
class CountingNode : public OxNode
{
public:
    explicit CountingNode(const QString& name) : OxNode(name) {}
    // Each rebuild drops the model's observer and adds it again.
    int observerAdds = 0;

protected:
    void changeObserverAdded(OxChangeObserver* observer) override
    {
        ++observerAdds;
        OxNode::changeObserverAdded(observer);
    }
};

class MarginStyle : public QProxyStyle
{
public:
    explicit MarginStyle(int margin) : QProxyStyle(new OxStyle), m_margin(margin) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == QStyle::PM_CustomBase ? m_margin : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_margin;
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QMargins uniform(int margin)
{
    return QMargins(margin, margin, margin, margin);
}

// A request a table row has the view make.
using ViewRequest = std::function<void(OxPropertyHierarchyEditView*)>;

} // namespace

Q_DECLARE_METATYPE(ViewRequest)

// A scene of a figure with one bone and four props, "Box" (with a "Bend" property)
// selected; the pane, with Qt's model tester on its hierarchy model and an event
// counter, shown or not.
class PaneFixture
{
public:
    explicit PaneFixture(bool show)
    {
        oxScene->clear();
        figure = new OxSkeleton(QStringLiteral("Fig"));
        bone = new OxBone(QStringLiteral("Hip"), figure);
        bone->setNodeParent(figure);
        box = new CountingNode(QStringLiteral("Box"));
        bend = new OxFloatProperty(QStringLiteral("Bend"));
        box->addProperty(bend);
        ball = new OxNode(QStringLiteral("Ball"));
        extra = new OxNode(QStringLiteral("Extra"));
        spare = new OxNode(QStringLiteral("Spare"));
        for (OxNode* node : std::initializer_list<OxNode*>{ figure, bone, box, ball, extra, spare })
            oxScene->addNode(node);
        oxScene->setSelection({ box });

        pane.reset(new OxPropertyHierarchyPane);
        pane->installEventFilter(&events);
        tester.reset(new QAbstractItemModelTester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        pane->resize(400, 600);
        if (show)
            showAndSettle();
    }

    // A shown pane refreshes on its own; once it has, its models match fresh ones.
    ~PaneFixture()
    {
        if (pane && pane->isVisible() && !QTest::currentTestFailed()) {
            settle();
            oracle::verifyAtTeardown(model(), view()->filterModel());
        }
        tester.reset();
        pane.reset();
        oxScene->clear();
    }

    // Shows the pane, lets its refresh run and starts counting afresh.
    void showAndSettle()
    {
        pane->show();
        settle();
        resetCounts();
    }

    void resetCounts()
    {
        events.count = 0;
        box->observerAdds = 0;
    }

    int rebuilds() const { return box->observerAdds; }

    OxPropertyHierarchyEditView* view() const { return pane->getEditViewWgt()->getView(); }
    OxPropertyHierarchyEditViewModel* model() const { return view()->hierarchyModel(); }

    QStringList topLevelTexts() const
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts << model()->index(row, 0).data().toString();
        return texts;
    }

    QModelIndex topLevelRow(const QString& text) const
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            if (index.data().toString() == text)
                return index;
        }
        return QModelIndex();
    }

    // The texts of the rows below a top-level row (building them).
    QStringList childTexts(const QString& parentText) const
    {
        QStringList texts;
        const QModelIndex parent = topLevelRow(parentText);
        for (int row = 0; row < model()->rowCount(parent); ++row)
            texts << model()->index(row, 0, parent).data().toString();
        return texts;
    }

    OxSkeleton* figure = nullptr;
    OxBone* bone = nullptr;
    CountingNode* box = nullptr;
    OxNode* ball = nullptr;
    OxNode* extra = nullptr;
    OxNode* spare = nullptr;
    OxFloatProperty* bend = nullptr;
    RefreshEventCounter events;
    std::unique_ptr<OxPropertyHierarchyPane> pane;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

class TestPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hiddenPaneWaitsForShow();
    void manySelectionChangesCostOneRebuild();
    void nodesComingBelowShownOnesAppear();
    void requestPriorities_data();
    void requestPriorities();
    void requestsWhileClosingWait();
    void requestDuringRefreshIsKept();
    void sceneLoadsHoldRequests();
    void realSceneLoadRefreshesOnce();
    void unmatchedLoadEndKeepsNextLoadBlocked();
    void styleChangeResetsMargins();
    void viewRequestsReachPaneSynchronously_data();
    void viewRequestsReachPaneSynchronously();
    void filterBarFiltersTheView();
    void filterBarMarksAnExpressionThatDoesNotCompile();
    void columnsAreTheUsersAndKeptWithTheFilter();
    void expandAndCloseSelectedRecurse_data();
    void expandAndCloseSelectedRecurse();
    void contextMenuFindsPane();
    void destroyedWithRefreshQueued();

private:
    std::unique_ptr<OxApp> m_app;
    std::unique_ptr<OxScene> m_scene;
};

void TestPane::initTestCase()
{
    // Kept settings go to a scratch place, never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    m_app.reset(new OxApp);
    m_scene.reset(new OxScene);
    QVERIFY(oxApp);
    QCOMPARE(oxScene, m_scene.get());
}

void TestPane::cleanupTestCase()
{
    m_scene.reset();
    m_app.reset();
}

// A hidden pane only remembers; its first show builds the current selection with one
// event and one rebuild, whatever happened before. Hidden again, it waits again.
void TestPane::hiddenPaneWaitsForShow()
{
    PaneFixture f(false);
    oxScene->setSelection({ f.ball });
    oxScene->setSelection({ f.box, f.ball });
    settle();
    QCOMPARE(f.events.count, 0);
    QCOMPARE(f.rebuilds(), 0);
    QCOMPARE(f.model()->rowCount(), 0);

    f.pane->show();
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));

    f.pane->hide();
    f.resetCounts();
    oxScene->setSelection({ f.box });
    f.bend->setLabel(QStringLiteral("Bend More"));
    settle();
    QCOMPARE(f.events.count, 0);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));

    f.pane->show();
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box" }));
    QCOMPARE(f.childTexts("Box"), QStringList({ "Bend (Bend More)" }));

    // A refresh queued before a hide still arrives; the show queues one more, which
    // finds nothing left to do.
    f.resetCounts();
    oxScene->selectNode(f.ball);
    f.pane->hide();
    f.pane->show();
    settle();
    QCOMPARE(f.events.count, 2);
    QCOMPARE(f.rebuilds(), 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));
}

void TestPane::manySelectionChangesCostOneRebuild()
{
    PaneFixture f(true);
    const QPersistentModelIndex boxRow = f.topLevelRow("Box");
    QVERIFY(boxRow.isValid());
    ModelSignalLog log(f.model());

    for (int i = 0; i < 10; ++i)
        oxScene->setSelection(i % 2 ? QList<OxNode*>{ f.box, f.ball } : QList<OxNode*>{ f.box });
    QCOMPARE(f.events.count, 0);
    QCOMPARE(f.rebuilds(), 0);
    settle();

    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), 1);
    // From the selection, not full: Ball's row arrives once and Box keeps its row.
    QCOMPARE(log.lines({"rowsInserted", "rowsRemoved"}), QStringList{"rowsInserted(, 1, 1)"});
    QVERIFY(boxRow.isValid());
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));
}

// A node a script adds below a shown node, a bone it adds to a shown figure, a node an
// undo brings back, and one moved below a shown node, each appear with the next refresh;
// Box keeps its row.
void TestPane::nodesComingBelowShownOnesAppear()
{
    PaneFixture f(true);
    const QPersistentModelIndex boxRow = f.topLevelRow("Box");
    auto* lamp = new OxNode(QStringLiteral("Lamp"));
    oxScene->addNode(lamp);
    lamp->setNodeParent(f.box);
    settle();
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Lamp" }));
    QVERIFY(boxRow.isValid());

    oxScene->setSelection({ f.figure });
    settle();
    auto* knee = new OxBone(QStringLiteral("Knee"), f.figure);
    oxScene->addNode(knee);
    knee->setNodeParent(f.bone);
    settle();
    QVERIFY(f.model()->match(f.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Knee"), 1,
                             Qt::MatchRecursive).size() == 1);

    oxScene->setSelection({ f.box });
    settle();
    oxScene->undo()->clear();
    oxScene->removeNode(lamp);
    settle();
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box" }));
    oxScene->undoStack()->undo();
    settle();
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Lamp" }));
    // A node nobody showed, moved below a shown one.
    f.spare->setNodeParent(f.box);
    settle();
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Spare", "Lamp" }));
}

// Requests made before the event arrives, and what the one refresh asked of the model.
// Box is shown throughout; a full rebuild recreates its row, a rebuild from the selection
// keeps it, and Bend's new label is repainted (one dataChanged) only when the collected
// changes were processed rather than dropped with recreated rows.
void TestPane::requestPriorities_data()
{
    QTest::addColumn<bool>("select");     // nodeSelectionListChanged(): Ball joins
    QTest::addColumn<bool>("rebuild");    // needRebuild(): shown node Extra moves below Box
    QTest::addColumn<bool>("process");    // needProcessUpdate(): Bend gets a label
    QTest::addColumn<bool>("full");       // needFullRebuild(): shown node Spare is removed
    QTest::addColumn<int>("rebuilds");
    QTest::addColumn<bool>("rowKept");
    QTest::addColumn<int>("repaints");

    QTest::newRow("process alone") << false << false << true << false << 0 << true << 1;
    QTest::newRow("selection alone") << true << false << false << false << 1 << true << 0;
    QTest::newRow("rebuild alone") << false << true << false << false << 1 << true << 0;
    QTest::newRow("rebuild, then process") << false << true << true << false << 1 << true << 1;
    QTest::newRow("process, then selection") << true << false << true << false << 1 << true << 1;
    QTest::newRow("full alone") << false << false << false << true << 1 << false << 0;
    QTest::newRow("full and process") << false << false << true << true << 1 << false << 0;
    QTest::newRow("full with everything") << true << true << true << true << 1 << false << 0;
}

void TestPane::requestPriorities()
{
    QFETCH(bool, select);
    QFETCH(bool, rebuild);
    QFETCH(bool, process);
    QFETCH(bool, full);
    QFETCH(int, rebuilds);
    QFETCH(bool, rowKept);
    QFETCH(int, repaints);

    PaneFixture f(false);
    oxScene->setSelection({ f.box, f.extra, f.spare });
    f.showAndSettle();
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Extra", "Spare" }));
    QCOMPARE(f.childTexts("Box"), QStringList({ "Bend" }));
    const QPersistentModelIndex boxRow = f.topLevelRow("Box");
    QSignalSpy dataChanged(f.model(), &QAbstractItemModel::dataChanged);

    if (process)
        f.bend->setLabel(QStringLiteral("Bend More"));
    if (select)
        oxScene->selectNode(f.ball);
    if (rebuild)
        f.extra->setNodeParent(f.box);
    if (full)
        oxScene->removeNode(f.spare);
    QCOMPARE(f.events.count, 0);
    settle();

    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), rebuilds);
    QCOMPARE(boxRow.isValid(), rowKept);
    QCOMPARE(dataChanged.count(), repaints);
    QStringList expected({ "Box" });
    if (select)
        expected << "Ball";
    expected << "Extra";
    if (!full)
        expected << "Spare";
    QCOMPARE(f.topLevelTexts(), expected);
    QCOMPARE(f.childTexts("Box").first(), QString(process ? "Bend (Bend More)" : "Bend"));

    // The refresh consumed every flag: showing the pane again posts an event that
    // finds nothing to do.
    f.pane->hide();
    f.pane->show();
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), rebuilds);
}

void TestPane::requestsWhileClosingWait()
{
    PaneFixture f(true);
    oxApp->setClosing(true);
    oxScene->setSelection({ f.box, f.ball });
    settle();
    oxApp->setClosing(false);
    QCOMPARE(f.events.count, 0);
    QCOMPARE(f.rebuilds(), 0);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box" }));

    // The request is still pending and is served by the next refresh.
    f.bend->setLabel(QStringLiteral("Bend More"));
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));
    QCOMPARE(f.childTexts("Box"), QStringList({ "Bend (Bend More)" }));
}

// A host change made while the refresh runs (here by a slot on the model's own row
// signal) is shown by a following refresh, not swallowed by the running one.
void TestPane::requestDuringRefreshIsKept()
{
    PaneFixture f(true);
    bool relabelled = false;
    QObject relabelling;  // Goes before relabelled does, and the connection with it.
    QObject::connect(f.model(), &QAbstractItemModel::rowsInserted, &relabelling, [&] {
        if (!relabelled) {
            relabelled = true;
            f.ball->setLabel(QStringLiteral("Round Ball"));
        }
    });

    oxScene->selectNode(f.ball);
    settle();
    QVERIFY(relabelled);
    QCOMPARE(f.events.count, 2);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Round Ball" }));
}

// Nested loads: nothing is posted until the outer load ends; then one event, also when
// nothing was asked meanwhile (it then finds nothing to do).
void TestPane::sceneLoadsHoldRequests()
{
    PaneFixture f(true);
    emit oxScene->sceneLoadStarting();
    emit oxScene->sceneLoadStarting();
    oxScene->setSelection({ f.box, f.ball });
    f.bend->setLabel(QStringLiteral("Bend More"));
    settle();
    emit oxScene->sceneLoaded();
    settle();
    QCOMPARE(f.events.count, 0);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box" }));

    emit oxScene->sceneLoaded();
    QCOMPARE(f.events.count, 0);
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Box", "Ball" }));
    QCOMPARE(f.childTexts("Box"), QStringList({ "Bend (Bend More)" }));

    emit oxScene->sceneLoadStarting();
    emit oxScene->sceneLoaded();
    settle();
    QCOMPARE(f.events.count, 2);
    QCOMPARE(f.rebuilds(), 1);

    // A hidden pane posts nothing at the end of a load; its show does.
    f.pane->hide();
    emit oxScene->sceneLoadStarting();
    oxScene->setSelection({ f.ball });
    emit oxScene->sceneLoaded();
    settle();
    QCOMPARE(f.events.count, 2);
    f.pane->show();
    settle();
    QCOMPARE(f.events.count, 3);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Ball" }));
}

void TestPane::realSceneLoadRefreshesOnce()
{
    PaneFixture f(true);
    OxSceneContents contents;
    OxNode* chair = new OxNode(QStringLiteral("Chair"));
    OxNode* lamp = new OxNode(QStringLiteral("Lamp"));
    contents.nodes = { chair, lamp };
    contents.selection = { lamp, chair };
    oxScene->replaceContents(contents);
    settle();

    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Chair", "Lamp" }));
}

// A load end without a start (say, the pane was made during a load) must not leave the
// pane unblocked during the next load.
void TestPane::unmatchedLoadEndKeepsNextLoadBlocked()
{
    PaneFixture f(true);
    emit oxScene->sceneLoaded();
    settle();
    QCOMPARE(f.events.count, 0);

    emit oxScene->sceneLoadStarting();
    oxScene->setSelection({ f.ball });
    settle();
    QCOMPARE(f.events.count, 0);
    emit oxScene->sceneLoaded();
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.topLevelTexts(), QStringList({ "Ball" }));
}

// The host changing its style reaches every widget; the pane and its body take their
// margins from the new style.
void TestPane::styleChangeResetsMargins()
{
    PaneFixture f(true);
    QWidget* wgt = f.pane->getEditViewWgt();
    const int hostMargin = QApplication::style()->pixelMetric(QStyle::PM_CustomBase);
    QCOMPARE(f.pane->layout()->contentsMargins(), uniform(hostMargin));
    QCOMPARE(wgt->layout()->contentsMargins(), uniform(hostMargin));

    QApplication::setStyle(new MarginStyle(hostMargin + 7));
    QCOMPARE(f.pane->layout()->contentsMargins(), uniform(hostMargin + 7));
    QCOMPARE(wgt->layout()->contentsMargins(), uniform(hostMargin + 7));

    QApplication::setStyle(new OxStyle);
    QCOMPARE(f.pane->layout()->contentsMargins(), uniform(hostMargin));
    QCOMPARE(wgt->layout()->contentsMargins(), uniform(hostMargin));
}

void TestPane::viewRequestsReachPaneSynchronously_data()
{
    QTest::addColumn<ViewRequest>("request");
    QTest::addColumn<QString>("relayed");
    QTest::newRow("needRebuild") << ViewRequest([](OxPropertyHierarchyEditView* view) { emit view->needRebuild(); })
                                 << "needRebuild";
    QTest::newRow("needFullRebuild")
        << ViewRequest([](OxPropertyHierarchyEditView* view) { emit view->needFullRebuild(); }) << "needFullRebuild";
    QTest::newRow("needProcessUpdate")
        << ViewRequest([](OxPropertyHierarchyEditView* view) { emit view->needProcessUpdate(); }) << "needProcessUpdate";
}

// The view's request comes out of the widget as the same signal, before the event loop
// runs; the pane has then posted its one event.
void TestPane::viewRequestsReachPaneSynchronously()
{
    QFETCH(ViewRequest, request);
    QFETCH(QString, relayed);
    PaneFixture f(true);
    OxPropertyHierarchyEditViewWgt* wgt = f.pane->getEditViewWgt();
    QSignalSpy rebuild(wgt, &OxPropertyHierarchyEditViewWgt::needRebuild);
    QSignalSpy fullRebuild(wgt, &OxPropertyHierarchyEditViewWgt::needFullRebuild);
    QSignalSpy processUpdate(wgt, &OxPropertyHierarchyEditViewWgt::needProcessUpdate);

    request(f.view());
    QCOMPARE(rebuild.count(), relayed == "needRebuild" ? 1 : 0);
    QCOMPARE(fullRebuild.count(), relayed == "needFullRebuild" ? 1 : 0);
    QCOMPARE(processUpdate.count(), relayed == "needProcessUpdate" ? 1 : 0);

    const QPersistentModelIndex boxRow = f.topLevelRow("Box");
    settle();
    QCOMPARE(f.events.count, 1);
    QCOMPARE(f.rebuilds(), relayed == "needProcessUpdate" ? 0 : 1);
    QCOMPARE(boxRow.isValid(), relayed != "needFullRebuild");
}

void TestPane::filterBarMarksAnExpressionThatDoesNotCompile()
{
    PaneFixture f(true);
    OxFilterNavigationBar* bar = f.pane->getEditViewWgt()->getFilterBar();
    const QColor plain = bar->lineEdit()->palette().color(QPalette::Base);
    // The syntax is there before anything is typed.
    QVERIFY(bar->lineEdit()->toolTip().contains(QStringLiteral("rx::ci::")));
    QVERIFY(bar->lineEdit()->toolTip().contains(QStringLiteral("wc::")));

    QTest::keyClicks(bar->lineEdit(), QStringLiteral("rx::("));
    QVERIFY(!bar->getFilterError().isEmpty());
    QVERIFY2(bar->lineEdit()->toolTip().startsWith(bar->getFilterError()), qPrintable(bar->lineEdit()->toolTip()));
    QVERIFY(bar->lineEdit()->toolTip().contains(QStringLiteral("rx::ci::")));
    QVERIFY(bar->lineEdit()->palette().color(QPalette::Base) != plain);

    // Completed, it compiles; cleared, nothing is marked.
    QTest::keyClicks(bar->lineEdit(), QStringLiteral(")"));
    QVERIFY(bar->getFilterError().isEmpty());
    QCOMPARE(bar->lineEdit()->palette().color(QPalette::Base), plain);
    QTest::keyClicks(bar->lineEdit(), QStringLiteral("["));
    QVERIFY(!bar->getFilterError().isEmpty());
    bar->clearFilter();
    QVERIFY(bar->getFilterError().isEmpty());
    QVERIFY(!bar->lineEdit()->toolTip().isEmpty());
}

void TestPane::columnsAreTheUsersAndKeptWithTheFilter()
{
    oxApp->setKeepsSettings(true);
    struct Off { ~Off() { oxApp->setKeepsSettings(false); QSettings().clear(); } } off;
    int widened = 0;
    {
        PaneFixture f(true);
        QHeaderView* header = f.view()->header();
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(header->sectionResizeMode(1), QHeaderView::Interactive);
        // Unchosen, the tree column takes most of the width and nothing scrolls.
        const int viewport = f.view()->viewport()->width();
        QVERIFY(header->sectionSize(0) >= viewport / 2);
        QVERIFY2(header->length() <= viewport, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(header->sectionSize(0)).arg(header->sectionSize(1)).arg(viewport).arg(header->defaultSectionSize())));

        // Dragged wider than the view, the tree scrolls sideways and the width stays.
        widened = viewport + 300;
        header->resizeSection(0, widened);
        settle();
        QVERIFY(f.view()->horizontalScrollBar()->maximum() > 0);
        f.pane->resize(500, 600);
        settle();
        QCOMPARE(header->sectionSize(0), widened);
        f.pane->getEditViewWgt()->getFilterBar()->setFilterText(QStringLiteral("ben"));
    }
    // The next run of the program starts where this one stopped.
    PaneFixture again(true);
    QCOMPARE(again.view()->header()->sectionSize(0), widened);
    QCOMPARE(again.pane->getEditViewWgt()->getFilterBar()->getFilterText(), QStringLiteral("ben"));
    QCOMPARE(again.view()->filterModel()->filterRegExp().pattern(), QStringLiteral("*ben*"));
    QCOMPARE(again.view()->header()->sectionResizeMode(0), QHeaderView::Interactive);
}

void TestPane::filterBarFiltersTheView()
{
    PaneFixture f(true);
    OxFloatProperty* twist = new OxFloatProperty(QStringLiteral("Twist"));
    f.box->addProperty(twist);
    oxScene->selectNode(f.ball);
    settle();

    OxFilterNavigationBar* bar = f.pane->getEditViewWgt()->getFilterBar();
    QCOMPARE(bar->getRelativeFilterPath(), QStringLiteral("Properties"));
    QVERIFY(bar->geometry().bottom() < f.view()->geometry().top());

    OxPropertyHierarchyEditViewFilterModel* shown = f.view()->filterModel();
    QCOMPARE(f.view()->model(), shown);
    auto shownUnderBox = [&] {
        QStringList texts;
        QModelIndex boxRow;
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shown->index(row, 0).data().toString() == "Box")
                boxRow = shown->index(row, 0);
        }
        for (int row = 0; row < shown->rowCount(boxRow); ++row)
            texts << shown->index(row, 0, boxRow).data().toString();
        return texts;
    };
    QCOMPARE(shownUnderBox(), QStringList({ "Bend", "Twist" }));

    QTest::keyClicks(bar->lineEdit(), QStringLiteral("wis"));
    QCOMPARE(shown->filterRegExp().pattern(), QStringLiteral("*wis*"));
    QCOMPARE(shownUnderBox(), QStringList({ "Twist" }));

    bar->clearFilter();
    QVERIFY(shown->filterRegExp().pattern().isEmpty());
    QCOMPARE(shownUnderBox(), QStringList({ "Bend", "Twist" }));
}

void TestPane::expandAndCloseSelectedRecurse_data()
{
    QTest::addColumn<bool>("onPane");
    QTest::newRow("pane") << true;
    QTest::newRow("edit view widget") << false;
}

// expandSelected() and closeSelected() of the pane and of the widget, called as scripts
// call them (by name, without argument), reach the whole subtree of the selected rows;
// the view's own forms of the same names stop at the selected rows.
void TestPane::expandAndCloseSelectedRecurse()
{
    QFETCH(bool, onPane);
    PaneFixture f(false);
    oxScene->setSelection({ f.figure, f.box });
    f.showAndSettle();
    QObject* target = onPane ? static_cast<QObject*>(f.pane.get()) : f.pane->getEditViewWgt();

    QTreeView* view = f.view();
    QAbstractItemModel* shown = view->model();
    const QModelIndex figRow = shown->index(0, 0);
    const QModelIndex boxRow = shown->index(1, 0);
    QCOMPARE(figRow.data().toString(), QStringLiteral("Fig"));
    auto child = [shown](const QModelIndex& parent, const QString& text) {
        for (int row = 0; row < shown->rowCount(parent); ++row) {
            if (shown->index(row, 0, parent).data().toString() == text)
                return shown->index(row, 0, parent);
        }
        return QModelIndex();
    };
    const QModelIndex bonesRow = child(figRow, "Bones");
    QVERIFY(bonesRow.isValid());

    view->selectionModel()->select(figRow, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QVERIFY(QMetaObject::invokeMethod(target, "expandSelected"));
    QVERIFY(view->isExpanded(figRow));
    QVERIFY(view->isExpanded(bonesRow));
    QVERIFY(!view->isExpanded(boxRow));

    QVERIFY(QMetaObject::invokeMethod(target, "closeSelected"));
    QVERIFY(!view->isExpanded(figRow));
    QVERIFY(!view->isExpanded(bonesRow));

    QVERIFY(QMetaObject::invokeMethod(target, "expandSelected", Q_ARG(bool, false)));
    QVERIFY(view->isExpanded(figRow));
    QVERIFY(!view->isExpanded(bonesRow));

    QVERIFY(QMetaObject::invokeMethod(target, "expandAll"));
    QVERIFY(view->isExpanded(bonesRow));
    QVERIFY(view->isExpanded(boxRow));
    QVERIFY(QMetaObject::invokeMethod(target, "closeAll"));
    QVERIFY(!view->isExpanded(figRow));
    QVERIFY(!view->isExpanded(bonesRow));

    // Jumping goes through the same road: Bend's row becomes current and selected.
    bool canJump = false;
    QVERIFY(QMetaObject::invokeMethod(target, "canJumpToProperty", Q_RETURN_ARG(bool, canJump),
                                      Q_ARG(OxProperty*, f.bend)));
    QVERIFY(canJump);
    QVERIFY(QMetaObject::invokeMethod(target, "jumpToProperty", Q_ARG(OxProperty*, f.bend)));
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("Bend"));
    QCOMPARE(view->currentIndex().parent(), boxRow);
}

void TestPane::contextMenuFindsPane()
{
    OxPropertyHierarchyPaneContextMenu menu(QStringLiteral("PropertyHierarchyContextMenu"));
    QCOMPARE(menu.getName(), QStringLiteral("PropertyHierarchyContextMenu"));
    QCOMPARE(menu.getLabel(), QStringLiteral("Property Hierarchy Context"));

    const char* warning = "No OxPropertyHierarchyPane instance could be found in OxPropertyHierarchyPaneContextMenu::getPane()";
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!menu.getPane());

    OxMainWindow window;
    QCOMPARE(oxApp->getInterface(), &window);
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!menu.getPane());

    // A pane of another class that answers to the name is not taken for the pane.
    OxPane* impostor = new OxPane(QStringLiteral("Impostor"));
    impostor->setObjectName(QStringLiteral("OxPropertyHierarchyPane"));
    QVERIFY(window.getPaneMgr()->addPane(impostor));
    QCOMPARE(window.getPaneMgr()->findPane(QStringLiteral("OxPropertyHierarchyPane")), impostor);
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!menu.getPane());

    QPointer<OxPropertyHierarchyPane> pane = new OxPropertyHierarchyPane;
    QVERIFY(window.getPaneMgr()->addPane(pane));
    QCOMPARE(menu.getPane(), pane.data());

    // Remembered for every instance, and forgotten once the pane is gone.
    OxPropertyHierarchyPaneContextMenu other(QStringLiteral("Other"));
    QCOMPARE(other.getPane(), pane.data());
    delete pane.data();
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!other.getPane());
}

// The host may drop the pane at any time, also with a refresh queued and host signals
// still to come; the queued event dies with it.
void TestPane::destroyedWithRefreshQueued()
{
    PaneFixture f(true);
    f.pane->expandAll();
    oxScene->selectNode(f.ball);
    f.bend->setLabel(QStringLiteral("Bend More"));
    f.tester.reset();
    QPointer<OxPropertyHierarchyPane> pane = f.pane.get();
    f.pane.reset();
    QVERIFY(!pane);

    oxScene->setSelection({ f.box });
    f.bend->setLabel(QStringLiteral("Bend Less"));
    oxScene->removeNode(f.box);
    settle();
    QCOMPARE(f.events.count, 0);
}

QTEST_MAIN(TestPane)
#include "tst_pane.moc"
