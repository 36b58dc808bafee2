// The hierarchy view: its set-up, the slots scripts and the pane call, jumping to a
// property, the current property, and expanding and collapsing the selection.

#include "view/oxstyledpehierarchyitemdelegate.h"

#include "viewfixture.h"

#include "oxactionmgr.h"
#include "oxelidingitemdelegate.h"
#include "oxapp.h"
#include "oxmainwindow.h"
#include "oxpersistentmenu.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"

#include <QMetaMethod>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <functional>

namespace {

// Answers two metrics with fixed numbers and passes all others on to the base style. A view that
// takes its indentation and frame from the style set on it then shows exactly 31 and 7.
class IndentStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == OxStyle::PM_TreeIndentation)
            return 31;
        if (metric == PM_DefaultFrameWidth)
            return 7;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Asks the application's style, not the view's, so the value remains the reference while a test
// has another style set on the view.
int hostMetric(QStyle::PixelMetric metric)
{
    return QApplication::style()->pixelMetric(metric, nullptr, nullptr);
}

// Every row below parent (not parent itself), depth first; asking builds them all.
QModelIndexList subtree(const QAbstractItemModel* model, const QModelIndex& parent)
{
    // A row is added before its descendants, so the list has the order of a fully expanded tree
    // and its last entry is the bottom row. The indexes are not persistent: a list must not be
    // kept across a change of the model.
    QModelIndexList rows;
    const int count = model->rowCount(parent);
    for (int r = 0; r < count; ++r) {
        const QModelIndex child = model->index(r, 0, parent);
        rows << child << subtree(model, child);
    }
    return rows;
}

// The rows below parent that have children and are (or are not) expanded.
QModelIndexList expandable(const QTreeView* view, const QModelIndex& parent, bool expanded)
{
    // Leaves are skipped, so an empty list for expanded == false means that everything that can be
    // opened is open. Rows under a closed parent count too, since the view remembers their state.
    QModelIndexList rows;
    for (const QModelIndex& index : subtree(view->model(), parent)) {
        if (view->model()->hasChildren(index) && view->isExpanded(index) == expanded)
            rows << index;
    }
    return rows;
}

QStringList methodSignatures(const QMetaObject* meta, QMetaMethod::MethodType type)
{
    QStringList names;
    // Starting at methodOffset() leaves out the methods inherited from the base classes; the rest
    // come in the order of their declaration.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == type)
            names << QString::fromLatin1(method.methodSignature());
    }
    return names;
}

QStringList childTexts(const QAbstractItemModel* model, const QModelIndex& parent)
{
    // Reads column 0 only, which is enough to tell the rows and their order.
    QStringList texts;
    for (int r = 0; r < model->rowCount(parent); ++r)
        texts << model->index(r, 0, parent).data().toString();
    return texts;
}

// The rows the view shows under parent, down through every expanded row, read the same as
// the rows at the same places of fresh.
void compareShownRows(const QTreeView* view, const QModelIndex& parent, const QAbstractItemModel* fresh,
                      const QModelIndex& freshParent)
{
    // Equal lists also mean equal row counts, so every row number used below exists in fresh as
    // well.
    QCOMPARE(childTexts(view->model(), parent), childTexts(fresh, freshParent));
    // A failed QCOMPARE returns from this function only, not from its callers. Asking for the
    // failure in the loop condition stops the levels above, which would otherwise go on comparing.
    for (int r = 0; r < view->model()->rowCount(parent) && !QTest::currentTestFailed(); ++r) {
        const QModelIndex child = view->model()->index(r, 0, parent);
        if (view->isExpanded(child))
            compareShownRows(view, child, fresh, fresh->index(r, 0, freshParent));
    }
}

typedef std::function<void(ViewFixture&)> Change;

QStringList path(const QString& text) { return text.split(QLatin1Char('/')); }

} // namespace

Q_DECLARE_METATYPE(Change)


class TestHierarchyView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settings();
    void metaObjectOrder();
    void emptyUntilFirstRebuild();
    void refreshRequestsForwarded_data();
    void refreshRequestsForwarded();
    void rowHeightAndIndentation();
    void longLabelMeasuredCut();
    void contextMenuLookedUpUntilFound();
    void primaryPropertySelection_data();
    void primaryPropertySelection();
    void jumpToFilteredProperty();
    void jumpRefusesRowsItCannotShow();
    void expandAndCloseSelected();
    void expandFromSelectedMatchesExpandAll();
    void recursionFollowsTheFilter();
    void resortKeepsWhatTheUserOpened_data();
    void resortKeepsWhatTheUserOpened();
    void rebuildsKeepWhatTheUserOpened_data();
    void rebuildsKeepWhatTheUserOpened();
    void addedKeyIsShown();
    void clearingTheFilterGivesBackTheExpansion();

private:
    // Null while a _data function runs, because Qt Test calls those before init(). They may use
    // static members such as ViewFixture::scalarPath(), but not f.
    std::unique_ptr<ViewFixture> f;
};

void TestHierarchyView::initTestCase()
{
    // Done once, ahead of the first fixture, because the tests compare the view with metrics of
    // the application's style.
    ensureHostStyle();
}

void TestHierarchyView::init()
{
    f.reset(new ViewFixture);
}

void TestHierarchyView::cleanup()
{
    f.reset();
}

void TestHierarchyView::settings()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    // The chain is view, filter model, source model, and the view is the parent of both models.
    // The casts give both sides of QCOMPARE the same pointer type.
    QCOMPARE(view->model(), static_cast<QAbstractItemModel*>(f->proxy()));
    QCOMPARE(f->proxy()->sourceModel(), static_cast<QAbstractItemModel*>(f->model()));
    QCOMPARE(static_cast<QObject*>(f->model())->parent(), static_cast<QObject*>(view));
    QCOMPARE(static_cast<QObject*>(f->proxy())->parent(), static_cast<QObject*>(view));
    // With the dynamic filter off and no sort column (-1), the proxy does not sort by itself: the
    // order of the rows is that of the source model.
    QVERIFY(!f->proxy()->dynamicSortFilter());
    QCOMPARE(f->proxy()->sortColumn(), -1);
    QVERIFY(qobject_cast<OxStyledPEHierarchyItemDelegate*>(view->itemDelegate()));
    QCOMPARE(view->itemDelegate()->parent(), static_cast<QObject*>(view));

    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    // QTreeView then measures one row and uses its height for all, which is right only as long as
    // the delegate gives every row the same height; rowHeightAndIndentation() checks that.
    QVERIFY(view->uniformRowHeights());
    QVERIFY(view->allColumnsShowFocus());
    QCOMPARE(view->property("OverrideAnimatedStyle"), QVariant(true));
    QVERIFY(!view->isAnimated());
    QVERIFY(view->testAttribute(Qt::WA_MouseTracking));
    QVERIFY(view->acceptDrops());
    QVERIFY(view->viewport()->acceptDrops());
    QCOMPARE(view->dragDropMode(), QAbstractItemView::DragDrop);
    QVERIFY(view->showDropIndicator());
    // In milliseconds: a drag has to rest on a closed row for half a second before the row opens.
    QCOMPARE(view->autoExpandDelay(), 500);
    // An editor opens as soon as a cell becomes current, not only on a double click, so moving
    // through the rows by keyboard starts editing too.
    QCOMPARE(view->editTriggers(),
             QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged |
                                             QAbstractItemView::DoubleClicked));
    // With this policy a right click makes the view emit customContextMenuRequested() instead of
    // handling the event in contextMenuEvent().
    QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);
}

// Scripts see the slots in this order.
void TestHierarchyView::metaObjectOrder()
{
    const QMetaObject* meta = &OxPropertyHierarchyEditView::staticMetaObject;
    QCOMPARE(methodSignatures(meta, QMetaMethod::Signal),
             QStringList({"needFullRebuild()", "needRebuild()", "needProcessUpdate()"}));
    // A slot with a default argument appears twice, the short form right after the full one, as
    // getPrimaryPropertySelection(bool) does. expandSelected() stands before expandSelected(bool)
    // because these are two declarations. Adding a default argument or moving a slot therefore
    // changes this list.
    QCOMPARE(methodSignatures(meta, QMetaMethod::Slot),
             QStringList({"getContextMenu()", "getPrimaryPropertySelection(bool)",
                          "getPrimaryPropertySelection()", "setFilterString(QString)",
                          "jumpToProperty(OxProperty*)", "canJumpToProperty(OxProperty*)",
                          "expandSelected()", "expandSelected(bool)", "expandFromSelected()",
                          "closeAll()", "closeSelected()", "closeSelected(bool)",
                          "closeFromSelected()", "doViewContext(QPoint)", "removeSel()",
                          "setLimitsToExtents()", "setLimitsToExtentsRecurse()", "jumpToSelected()",
                          "ercBake()", "ercBakeKeyed(bool)", "ercBakeKeyed()", "ercFreeze()",
                          "showParameterSettings()", "showInParameters()", "setScalars()",
                          "setERCSaveWith()"}));
    // The first thirteen are public, the context commands private.
    int slot = 0;
    // The counter advances on slots only, since the signals share this range of methods. Numbers 0
    // to 12 run from getContextMenu() to closeFromSelected(); number 13, doViewContext(QPoint), is
    // the first private one. QCOMPARE evaluates its arguments once, so the increment happens once
    // for each slot.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            QCOMPARE(meta->method(i).access(), slot++ < 13 ? QMetaMethod::Public : QMetaMethod::Private);
    }
}

void TestHierarchyView::emptyUntilFirstRebuild()
{
    // A view of its own is needed here, as the fixture's view already has its rows.
    OxPropertyHierarchyEditView fresh;
    // Attached while the model is still empty, so the tester also checks the signals sent during
    // the first fill.
    QAbstractItemModelTester tester(fresh.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(fresh.model()->rowCount(), 0);
    fresh.hierarchyModel()->rebuild(true, false);
    QCOMPARE(fresh.model()->rowCount(), 1);
}

void TestHierarchyView::refreshRequestsForwarded_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("full") << "needFullRebuild";
    QTest::newRow("rebuild") << "needRebuild";
    QTest::newRow("update") << "needProcessUpdate";
}

void TestHierarchyView::refreshRequestsForwarded()
{
    QFETCH(QString, signal);
    const QStringList all = {"needFullRebuild", "needRebuild", "needProcessUpdate"};
    // QSignalSpy is a QObject and cannot be copied into a list, hence the shared pointers.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const QString& name : all) {
        // The leading 2 is what the SIGNAL() macro puts before a signature. It is written out
        // because the name is known only at run time.
        const QByteArray sig = "2" + name.toLatin1() + "()";
        spies << std::make_shared<QSignalSpy>(f->view.get(), sig.constData());
    }
    // Invoking a signal by name emits it from the model. All three spies are then checked, so a
    // request forwarded as the wrong signal fails as well: for "needRebuild" the counts have to be
    // 0, 1, 0.
    QVERIFY(QMetaObject::invokeMethod(f->model(), signal.toLatin1().constData()));
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(spies.at(i)->count(), all.at(i) == signal ? 1 : 0);
}

void TestHierarchyView::rowHeightAndIndentation()
{
    // visualRect() is empty for a row under a closed parent, so the tree is opened before the
    // height of the nested scalar row is read.
    f->view->expandAll();
    const int height = hostMetric(OxStyle::PM_RowHeight);
    QAbstractItemDelegate* delegate = f->view->itemDelegate();
    const QModelIndex editable = f->row(ViewFixture::scalarPath());
    const QModelIndex plain = f->row({QStringLiteral("Prop")});
    QVERIFY(editable.isValid() && (editable.flags() & Qt::ItemIsEditable));
    QVERIFY(plain.isValid() && !(plain.flags() & Qt::ItemIsEditable));
    // An editable cell, a read-only one and a cell of the second column: none of them may ask for
    // a height of its own.
    for (const QModelIndex& index : {editable, plain, plain.sibling(plain.row(), 1)}) {
        QStyleOptionViewItem option;
        option.initFrom(f->view.get());
        QCOMPARE(delegate->sizeHint(option, index).height(), height);
    }
    QCOMPARE(f->view->visualRect(editable).height(), height);

    QCOMPARE(f->view->indentation(), hostMetric(OxStyle::PM_TreeIndentation));
    // setStyle() does not take ownership. The view is put back to the application's style below,
    // before this local object goes out of scope.
    IndentStyle style;
    f->view->setStyle(&style);
    QCOMPARE(f->view->indentation(), 31);
    // The frame follows the new style as well.
    QCOMPARE(f->view->frameWidth(), 7);
    f->view->setStyle(nullptr);
    QCOMPARE(f->view->indentation(), hostMetric(OxStyle::PM_TreeIndentation));
}

// A 10 MB label froze the window while the delegate measured it; the row keeps its text.
void TestHierarchyView::longLabelMeasuredCut()
{
    const QString label(10 << 20, QLatin1Char('L'));
    f->twist->setLabel(label);
    f->model()->rebuild(true, false);
    const QModelIndex index = f->row({QStringLiteral("Prop"), QStringLiteral("Twist (")});
    QVERIFY(index.isValid());
    QCOMPARE(index.data().toString(), QStringLiteral("Twist (%1)").arg(label));

    QStyleOptionViewItem option;
    option.initFrom(f->view.get());
    const int cutWidth = option.fontMetrics.horizontalAdvance(QString(kOxShownTextLength + 10, QLatin1Char('L')));
    QVERIFY(f->view->itemDelegate()->sizeHint(option, index).width() < cutWidth);
}

void TestHierarchyView::contextMenuLookedUpUntilFound()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    {
        // No application object, then one without a main window.
        QCOMPARE(view->getContextMenu(), static_cast<OxPersistentMenu*>(nullptr));
        OxApp app;
        QCOMPARE(view->getContextMenu(), static_cast<OxPersistentMenu*>(nullptr));

        OxMainWindow window;
        app.setInterface(&window);
        QCOMPARE(view->getContextMenu(), static_cast<OxPersistentMenu*>(nullptr));

        // Registered later: the next call finds it and keeps it.
        auto* menu = new OxPersistentMenu(QStringLiteral("OxPropertyHierarchyPaneContextMenu"));
        QVERIFY(window.getActionMgr()->addPersistentMenu(menu));
        QCOMPARE(view->getContextMenu(), menu);
        // With the interface unset a lookup has no main window to search, so the next comparison
        // passes only if the view kept the menu it had found.
        app.setInterface(nullptr);
        QCOMPARE(view->getContextMenu(), menu);

        // Destroyed: null again, and looked up again.
        delete menu;
        // The interface is still unset, so null here shows that the view noticed the deletion and
        // does not return the old pointer.
        QCOMPARE(view->getContextMenu(), static_cast<OxPersistentMenu*>(nullptr));
        app.setInterface(&window);
        auto* second = new OxPersistentMenu(QStringLiteral("OxPropertyHierarchyPaneContextMenu"));
        QVERIFY(window.getActionMgr()->addPersistentMenu(second));
        QCOMPARE(view->getContextMenu(), second);
        // The window is destroyed before the application at the end of this block, so the
        // application has to let go of it now.
        app.setInterface(nullptr);
    }
}

void TestHierarchyView::primaryPropertySelection_data()
{
    QTest::addColumn<QStringList>("path");
    // Expected from the call without an argument and from the one with true; anyKind is expected
    // from the call with false.
    QTest::addColumn<QString>("onlyProps");  // name of the expected property, or empty
    QTest::addColumn<QString>("anyKind");

    QTest::newRow("no current row") << QStringList() << QString() << QString();
    QTest::newRow("node row") << QStringList{"Prop"} << QString() << QString();
    QTest::newRow("property row") << QStringList{"Prop", "LArmBend"} << "LArmBend" << "LArmBend";
    // The last step "#1" is not a row: the test takes it off the path and moves to column 1 of the
    // row found, which has to give the same property as column 0.
    QTest::newRow("property row, column 1") << QStringList{"Prop", "Twist", "#1"} << "Twist" << "Twist";
    // An ERC row yields its controller and an alias row the alias, but only when any kind is asked
    // for. The link and attribute rows further down yield nothing either way.
    QTest::newRow("ERC row") << QStringList{"Prop", "LArmBend", "Controllers", "1st Stage", "*"}
                             << QString() << "CTRLSmile";
    QTest::newRow("alias row") << QStringList{"Prop", "Twist", "Aliases", "*"} << QString()
                               << "TwistAlias";
    QTest::newRow("link row") << QStringList{"Prop", "Twist", "Link:"} << QString() << QString();
    QTest::newRow("attribute row") << ViewFixture::scalarPath() << QString() << QString();
}

void TestHierarchyView::primaryPropertySelection()
{
    QFETCH(QStringList, path);
    QFETCH(QString, onlyProps);
    QFETCH(QString, anyKind);

    OxProperty* alias = f->twist->createAlias();
    alias->setName(QStringLiteral("TwistAlias"));
    f->node->addProperty(alias);
    // Brings the alias added above into the tree before the alias path is looked up.
    f->model()->processUpdate();

    const bool column1 = !path.isEmpty() && path.last() == QLatin1String("#1");
    if (column1)
        path.removeLast();
    // Stays invalid for an empty path. Setting it as the current index then clears the current
    // row, which is the case without one.
    QModelIndex index;
    if (!path.isEmpty()) {
        index = f->row(path);
        QVERIFY(index.isValid());
        if (column1)
            index = index.sibling(index.row(), 1);
    }
    // Jump elsewhere first, so that a stale current row cannot pass for the answer.
    f->view->jumpToProperty(f->abc);
    f->view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);

    // Turns null into an empty name, so the table can state "no property" as an empty string.
    auto nameOf = [](OxNumericProperty* prop) { return prop ? prop->getName() : QString(); };
    QCOMPARE(nameOf(f->view->getPrimaryPropertySelection()), onlyProps);
    // Same expectation as the call above: true is the default of the argument.
    QCOMPARE(nameOf(f->view->getPrimaryPropertySelection(true)), onlyProps);
    QCOMPARE(nameOf(f->view->getPrimaryPropertySelection(false)), anyKind);
}

void TestHierarchyView::jumpToFilteredProperty()
{
    // A short view over a long tree, so that centring has to scroll.
    f->view->resize(400, 160);
    f->view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->view.get()));
    f->view->expandAll();
    f->view->scrollToTop();

    // Another row current and selected: a refused jump leaves it so, a jump replaces it.
    const QModelIndex bend = f->row({QStringLiteral("Prop"), QStringLiteral("Bend")});
    f->view->setCurrentIndex(bend);
    // The view selects whole rows, so making a cell current has selected its row as well.
    QCOMPARE(f->view->selectionModel()->selectedRows(), QModelIndexList{bend});

    f->view->setFilterString(QStringLiteral("bend"));
    // Read after the filter has shortened the tree. The refused jump has to leave exactly this
    // value, and the accepted one has to end up above it.
    const int scrolled = f->view->verticalScrollBar()->value();
    QVERIFY(!f->view->canJumpToProperty(f->smile));
    f->view->jumpToProperty(f->smile);
    QCOMPARE(f->view->currentIndex(), f->row({QStringLiteral("Prop"), QStringLiteral("Bend")}));
    QCOMPARE(f->view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f->view->verticalScrollBar()->value(), scrolled);

    f->view->setFilterString(QString());
    QVERIFY(f->view->canJumpToProperty(f->smile));
    f->view->jumpToProperty(f->smile);
    const QModelIndex target = f->row({QStringLiteral("Prop"), QStringLiteral("CTRLSmile")});
    QCOMPARE(f->view->currentIndex(), target);
    QCOMPARE(f->view->selectionModel()->selectedRows(), QModelIndexList{target});
    // One row with two columns gives two indexes, so the jump selected the whole row and not just
    // its first cell.
    QCOMPARE(f->view->selectionModel()->selectedIndexes().size(), 2);
    QVERIFY(f->view->verticalScrollBar()->value() > scrolled);
    const int rowCentre = f->view->visualRect(target).center().y();
    const int viewCentre = f->view->viewport()->height() / 2;
    // One row height of tolerance is allowed. With a viewport 120 high and rows 20 high, the
    // middle is 60 and a row centre from 40 to 80 passes.
    QVERIFY2(qAbs(rowCentre - viewCentre) <= hostMetric(OxStyle::PM_RowHeight),
             qPrintable(QStringLiteral("row at %1, centre %2").arg(rowCentre).arg(viewCentre)));
}

void TestHierarchyView::jumpRefusesRowsItCannotShow()
{
    OxNode other(QStringLiteral("Other"));
    auto* unshown = new OxFloatProperty(QStringLiteral("Unshown"));
    other.addProperty(unshown);
    OxStringProperty text(QStringLiteral("Text"));
    OxFloatProperty loose(QStringLiteral("Loose"));

    // A valid current row is set first, so a refused jump that moved or cleared it would be
    // noticed.
    f->view->jumpToProperty(f->twist);
    const QModelIndex current = f->view->currentIndex();
    QVERIFY(current.isValid());

    // In turn: no property at all, one on a node that was not added to the scene, a string
    // property and a float property that belong to no node.
    const QList<OxProperty*> refused = {nullptr, unshown, &text, &loose};
    for (OxProperty* prop : refused) {
        QVERIFY(!f->view->canJumpToProperty(prop));
        f->view->jumpToProperty(prop);
        QCOMPARE(f->view->currentIndex(), current);
    }
}

void TestHierarchyView::expandAndCloseSelected()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    const QModelIndex node = f->row({QStringLiteral("Prop")});
    const QModelIndex twist = f->row({QStringLiteral("Prop"), QStringLiteral("Twist")});
    const QModelIndex bend = f->row({QStringLiteral("Prop"), QStringLiteral("Bend")});

    // Not recursive: only the selected rows, both of them; a column-1 cell counts as its row.
    view->selectionModel()->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(bend.sibling(bend.row(), 1), QItemSelectionModel::Select);
    view->expandSelected();
    QVERIFY(view->isExpanded(node));
    QVERIFY(view->isExpanded(bend));
    QVERIFY(!view->isExpanded(twist));
    // Bend itself is open, but nothing below it may be.
    QCOMPARE(expandable(view, bend, true), QModelIndexList());

    // Recursive: the selected rows and every row below them.
    view->selectionModel()->select(twist, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->expandFromSelected();
    QVERIFY(view->isExpanded(twist));
    // Nothing below Twist is left closed. The next check makes sure that something there could be
    // opened, since a row without such children would pass this one trivially.
    QCOMPARE(expandable(view, twist, false), QModelIndexList());
    QVERIFY(!expandable(view, twist, true).isEmpty());
    // Bend is no longer selected, so the recursive call must not have reached below it.
    QCOMPARE(expandable(view, bend, true), QModelIndexList());

    // Closing the node alone keeps what is below it expanded for the next opening.
    view->selectionModel()->select(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->closeSelected();
    QVERIFY(!view->isExpanded(node));
    QVERIFY(view->isExpanded(twist));
    QVERIFY(view->isExpanded(bend));

    // Closing recursively closes the whole subtree.
    view->closeFromSelected();
    // The node is still the selected row from the step before, so this call starts there.
    QCOMPARE(expandable(view, node, true), QModelIndexList());
    QVERIFY(!view->isExpanded(node));

    // closeAll closes everything, the selection aside.
    view->expandAll();
    // With the selection gone, closeAll() cannot be working from the selected rows.
    view->selectionModel()->clearSelection();
    view->closeAll();
    // An invalid parent stands for the root, so this covers every row of the tree.
    QCOMPARE(expandable(view, QModelIndex(), true), QModelIndexList());

    // Without a selection nothing happens.
    view->expandFromSelected();
    QCOMPARE(expandable(view, QModelIndex(), true), QModelIndexList());
}

void TestHierarchyView::expandFromSelectedMatchesExpandAll()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    view->expandAll();
    // The result of expandAll() is the reference, kept in tree order so that the two lists can be
    // compared directly.
    const QModelIndexList all = expandable(view, QModelIndex(), true);
    // Makes sure the tree is large enough for the comparison to mean something.
    QVERIFY(all.size() > 20);
    view->collapseAll();

    view->selectionModel()->select(f->row({QStringLiteral("Prop")}),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->expandFromSelected();
    QCOMPARE(expandable(view, QModelIndex(), true), all);
    // The reference holds only rows that were open. A row that both ways of expanding had left
    // closed would be in neither list, and only this check finds it.
    QCOMPARE(expandable(view, QModelIndex(), false), QModelIndexList());

    // The tree is laid out at once: the last row is reachable and painted in place.
    const QModelIndexList rows = subtree(view->model(), QModelIndex());
    view->scrollTo(rows.last());
    QVERIFY(view->visualRect(rows.last()).isValid());
    // Goes from the index to its place on screen and back to the index, which works only if the
    // layout already includes the rows just opened.
    QCOMPARE(view->indexAt(view->visualRect(rows.last()).center()), rows.last());
}

void TestHierarchyView::recursionFollowsTheFilter()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    view->setFilterString(QStringLiteral("twist"));
    const QModelIndex node = f->row({QStringLiteral("Prop")});
    view->selectionModel()->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->expandFromSelected();
    // Read through the filter model, so only rows the filter lets pass are meant.
    QCOMPARE(expandable(view, node, false), QModelIndexList());

    // Clearing the filter brings back the hidden property rows, collapsed.
    view->setFilterString(QString());
    // Looked up after the filter was cleared: under "twist" this row was hidden, so there was no
    // index for it.
    const QModelIndex bend = f->row({QStringLiteral("Prop"), QStringLiteral("Bend")});
    QVERIFY(!view->isExpanded(bend));
    QVERIFY(view->isExpanded(f->row({QStringLiteral("Prop"), QStringLiteral("Twist")})));
}

void TestHierarchyView::resortKeepsWhatTheUserOpened_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("rows");
    // A new name does not change the text in parentheses: abc, now Zabc, reads "Zabc (abc)". The
    // order ignores case, which puts lBend between LArmBend and Zabc.
    QTest::newRow("no filter") << QString()
                               << QStringList{"Aunbend (Unbend)", "Bend", "Btwist (Twist)", "CTRLSmile",
                                              "LArmBend (Left Arm Bend)", "lBend", "Zabc (abc)"};
    // CTRLSmile contains no b and stays hidden. Twist contained none either until it became
    // Btwist, so its row appears only with the rename.
    QTest::newRow("filtered") << QStringLiteral("b")
                              << QStringList{"Aunbend (Unbend)", "Bend", "Btwist (Twist)",
                                             "LArmBend (Left Arm Bend)", "lBend", "Zabc (abc)"};
}

// Renames move rows to the end, to the start and (one the filter hid) into the middle of
// the node's rows: the rows the user expanded (the moved ones too), the selection, the
// current row and the scroll position stay, and the view shows what a fresh filter model
// over a fresh model shows.
void TestHierarchyView::resortKeepsWhatTheUserOpened()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, rows);
    OxPropertyHierarchyEditView* view = f->view.get();
    view->setFilterString(filter);
    view->resize(640, 240);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    const QStringList prop{QStringLiteral("Prop")};
    // Parents come before their children. Bend and Twist are left out, so that the test can also
    // check that closed rows stay closed.
    const QStringList opened[] = {prop, prop + QStringList{"abc"}, prop + QStringList{"abc", "Controllers"},
                                  prop + QStringList{"LArmBend"}, prop + QStringList{"LArmBend", "Sub-Components"},
                                  prop + QStringList{"Unbend"}};
    for (const QStringList& path : opened)
        view->expand(f->row(path));
    QItemSelectionModel* selection = view->selectionModel();
    selection->select(f->row(prop + QStringList{"Bend"}), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select adds to the selection instead of replacing it: Bend stays selected while LArmBend
    // becomes current.
    selection->setCurrentIndex(f->row(prop + QStringList{"LArmBend"}),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The view may put off its layout to the event loop. Handling the events here brings the
    // scroll range up to date before it is read.
    QCoreApplication::processEvents();
    QScrollBar* scroll = view->verticalScrollBar();
    // A scroll bar limits values to its range, so 4 has to lie within it for the later comparison
    // to mean anything.
    QVERIFY(scroll->maximum() > 4);
    scroll->setValue(4);

    f->abc->setName(QStringLiteral("Zabc"));
    f->unbend->setName(QStringLiteral("Aunbend"));
    f->twist->setName(QStringLiteral("Btwist"));
    // The three renames reach the model in a single update, so several rows move at the same time.
    f->model()->processUpdate();
    QCoreApplication::processEvents();

    QCOMPARE(f->childTexts(f->row(prop)), rows);
    // The same rows as in opened, with abc and Unbend under their new names.
    const QStringList stillOpen[] = {prop, prop + QStringList{"Zabc"}, prop + QStringList{"Zabc", "Controllers"},
                                     prop + QStringList{"LArmBend"}, prop + QStringList{"LArmBend", "Sub-Components"},
                                     prop + QStringList{"Aunbend"}};
    for (const QStringList& path : stillOpen)
        QVERIFY2(view->isExpanded(f->row(path)), qPrintable(path.join(" / ")));
    QVERIFY(!view->isExpanded(f->row(prop + QStringList{"Bend"})));
    QVERIFY(!view->isExpanded(f->row(prop + QStringList{"Btwist"})));
    QStringList selected;
    for (const QModelIndex& index : selection->selectedRows())
        selected << index.data().toString();
    // selectedRows() promises no particular order, so the names are sorted before the comparison.
    selected.sort();
    QCOMPARE(selected, QStringList({"Bend", "LArmBend (Left Arm Bend)"}));
    // Two rows of two columns each: both rows are still selected across their full width.
    QCOMPARE(selection->selectedIndexes().size(), 4);
    QCOMPARE(view->currentIndex(), f->row(prop + QStringList{"LArmBend"}));
    QCOMPARE(scroll->value(), 4);

    OxPropertyHierarchyEditViewModel fresh;
    // The second pair of models never saw the old names. Its filter is set before the rebuild, so
    // its rows result from one fresh pass and not from moves.
    OxPropertyHierarchyEditViewFilterModel freshFilter(&fresh);
    freshFilter.setFilterString(filter);
    fresh.rebuild(true, false);
    // Starts at both roots and goes down only into the rows that are open in the view.
    compareShownRows(view, QModelIndex(), &freshFilter, QModelIndex());
}

void TestHierarchyView::rebuildsKeepWhatTheUserOpened_data()
{
    QTest::addColumn<QStringList>("opened");    // paths, each a "/"-joined row of prefixes
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("full");             // the refresh rebuilds from scratch

    const QString keyed = QStringLiteral("Prop/CTRLSmile/Sub-Components/1st Stage/Keyed");
    QTest::newRow("a sibling link removed")
        << QStringList{"Prop", "Prop/CTRLSmile", "Prop/CTRLSmile/Sub-Components",
                       "Prop/CTRLSmile/Sub-Components/1st Stage", keyed, keyed + "/Attributes",
                       "Prop/CTRLSmile/Sub-Components/2nd Stage"}
        << keyed + "/Attributes/Keys"
        << Change([](ViewFixture& rig) { rig.armBend->removeController(rig.scalarLink); }) << false;
    QTest::newRow("a property removed")
        << QStringList{"Prop", "Prop/LArmBend", "Prop/LArmBend/Controllers", "Prop/Twist"}
        << QString("Prop/Twist/Sub-Components")
        << Change([](ViewFixture& rig) { OxPropertyHelper::helperRemoveProperty(rig.abc); }) << false;
    const QString keys = QStringLiteral("Prop/Twist/Controllers/1st Stage/Keyed/Attributes/Keys");
    QTest::newRow("a key added")
        << QStringList{"Prop", "Prop/Twist", "Prop/Twist/Controllers", "Prop/Twist/Controllers/1st Stage",
                       "Prop/Twist/Controllers/1st Stage/Keyed", "Prop/Twist/Controllers/1st Stage/Keyed/Attributes",
                       keys}
        << keys + "/Key 10"
        << Change([](ViewFixture& rig) { rig.keyedLink->addKeyValue(20.0, 2.0); }) << false;
    QTest::newRow("a key's value typed")
        << QStringList{"Prop", "Prop/Twist", "Prop/Twist/Controllers", "Prop/Twist/Controllers/1st Stage",
                       "Prop/Twist/Controllers/1st Stage/Keyed", "Prop/Twist/Controllers/1st Stage/Keyed/Attributes",
                       keys}
        << keys + "/Key 10"
        << Change([keys](ViewFixture& rig) {
               const QModelIndex key = rig.proxy()->mapToSource(rig.row(path(keys + "/Key 10")));
               QVERIFY(rig.model()->setData(key, QVariantList{10.0, 3.0}, Qt::EditRole));
           }) << false;
    const QString armLink = QStringLiteral("Prop/LArmBend/Controllers/1st Stage/Delta Add : CTRLSmile");
    const QStringList armRows{"Prop", "Prop/LArmBend", "Prop/LArmBend/Controllers",
                              "Prop/LArmBend/Controllers/1st Stage", armLink, armLink + "/Attributes"};
    QTest::newRow("a link made by a drop")
        << armRows << armLink + "/Attributes/Scalar"
        << Change([](ViewFixture& rig) {
               const OxPropertyListDrag data(QList<OxProperty*>{rig.unbend});
               const QModelIndex controllers = rig.row(path("Prop/LArmBend/Controllers"));
               QVERIFY(rig.model()->dropMimeData(&data, Qt::CopyAction, -1, -1,
                                               rig.proxy()->mapToSource(controllers)));
           }) << false;
    QTest::newRow("a scalar typed")
        << armRows << armLink + "/Attributes/Scalar"
        << Change([](ViewFixture& rig) {
               const QModelIndex scalar = rig.proxy()->mapToSource(rig.row(ViewFixture::scalarPath()));
               QVERIFY(rig.model()->setData(scalar, 0.75, Qt::EditRole));
           }) << false;
    QTest::newRow("another node removed")
        << QStringList{"Prop", "Prop/LArmBend", "Prop/LArmBend/Sub-Components", "Prop/CTRLSmile",
                       "Prop/CTRLSmile/Sub-Components"}
        << QString("Prop/CTRLSmile/Link")
        << Change([](ViewFixture&) { oxScene->removeNode(oxScene->findNode(QStringLiteral("Other"))); })
        << true;
}

// Rows a rebuild takes out and makes again come back as the user left them: open,
// selected, current, and the tree scrolled where it was.
void TestHierarchyView::rebuildsKeepWhatTheUserOpened()
{
    QFETCH(QStringList, opened);
    QFETCH(QString, selected);
    QFETCH(Change, change);
    QFETCH(bool, full);

    auto* other = new OxNode(QStringLiteral("Other"));
    oxScene->addNode(other);
    oxScene->selectNode(other);
    f->model()->rebuild(true, false);
    OxPropertyHierarchyEditView* view = f->view.get();
    view->resize(640, 240);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    for (const QString& row : opened) {
        QVERIFY2(f->row(path(row)).isValid(), qPrintable(row));
        view->expand(f->row(path(row)));
    }
    const QModelIndex chosen = f->row(path(selected));
    QVERIFY2(chosen.isValid(), qPrintable(selected));
    view->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect
                                                        | QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
    QScrollBar* scroll = view->verticalScrollBar();
    QVERIFY(scroll->maximum() > 6);
    scroll->setValue(6);

    change(*f);
    if (QTest::currentTestFailed())
        return;
    f->model()->rebuild(full, true);
    QCoreApplication::processEvents();

    for (const QString& row : opened)
        QVERIFY2(view->isExpanded(f->row(path(row))), qPrintable(row));
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{f->row(path(selected))});
    QCOMPARE(view->currentIndex(), f->row(path(selected)));
    QCOMPARE(scroll->value(), 6);

    OxPropertyHierarchyEditViewModel fresh;
    OxPropertyHierarchyEditViewFilterModel freshFilter(&fresh);
    fresh.rebuild(true, false);
    compareShownRows(view, QModelIndex(), &freshFilter, QModelIndex());
}

// The "+" of a closed "Keys" row: after the refresh the row is open and the new key in view.
void TestHierarchyView::addedKeyIsShown()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    view->resize(640, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QStringList keys = ViewFixture::keyedAttributesPath();
    keys << QStringLiteral("Keys");
    for (int i = 1; i < keys.size(); ++i)
        view->expand(f->row(keys.mid(0, i)));
    const QModelIndex row = f->row(keys);
    QVERIFY(row.isValid());
    view->scrollTo(row, QAbstractItemView::PositionAtTop);
    view->setCurrentIndex(row);
    auto* plus = view->indexWidget(row) ? view->indexWidget(row)->findChild<QPushButton*>() : nullptr;
    QVERIFY(plus);
    QVERIFY(!view->isExpanded(row));
    QTest::mouseClick(plus, Qt::LeftButton);
    f->model()->processUpdate();
    QCoreApplication::processEvents();

    QVERIFY(view->isExpanded(f->row(keys)));
    QStringList added = keys;
    added << QStringLiteral("Key 10.01");
    const QModelIndex key = f->row(added);
    QVERIFY2(key.isValid(), qPrintable(f->childTexts(f->row(keys)).join(" | ")));
    QVERIFY(view->viewport()->rect().contains(view->visualRect(key)));
}

// What was open before a filter is open again once it is cleared, with what the user
// opened or closed meanwhile.
void TestHierarchyView::clearingTheFilterGivesBackTheExpansion()
{
    OxPropertyHierarchyEditView* view = f->view.get();
    const QStringList opened[] = {path("Prop"), path("Prop/LArmBend"), path("Prop/LArmBend/Controllers"),
                                  path("Prop/Twist"), path("Prop/Bend")};
    for (const QStringList& row : opened)
        view->expand(f->row(row));

    view->setFilterString(QStringLiteral("bend"));
    QVERIFY(!f->row(path("Prop/Twist")).isValid());
    view->collapse(f->row(path("Prop/Bend")));
    view->expand(f->row(path("Prop/lBend")));
    view->setFilterString(QStringLiteral("arm"));
    view->setFilterString(QString());

    for (const QStringList& row : {path("Prop"), path("Prop/LArmBend"), path("Prop/LArmBend/Controllers"),
                                   path("Prop/Twist")})
        QVERIFY2(view->isExpanded(f->row(row)), qPrintable(row.join('/')));
    QVERIFY(!view->isExpanded(f->row(path("Prop/Bend"))));
    QVERIFY(view->isExpanded(f->row(path("Prop/lBend"))));
    QVERIFY(!view->isExpanded(f->row(path("Prop/Unbend"))));
}

QTEST_MAIN(TestHierarchyView)
#include "tst_hierarchyview.moc"
