// The ERC Freeze and ERC Bake option dialogs on a small rigged figure.

#include "erc/oxercbakedlg.h"
#include "erc/oxercfreezedlg.h"
#include "erc/oxercfreezeitem.h"
#include "erc/oxpropertyselectionwgt.h"
#include "erc/oxrefreshpropertiesevent.h"

#include "ercfixture.h"

#include "oxnodeselectiondropdown.h"
#include "oxpropertyhelper.h"
#include "oxpropertyselectiondropdown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Each row's six texts, "|"-joined, with "[x] " or "[ ] " for its check box.
QStringList rows(const QTreeWidget* tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        QStringList texts;
        // Six is the tree's column count, which freezeLayout() checks. The last column has no
        // text, so each joined row ends in "|".
        for (int c = 0; c < 6; ++c)
            texts << item->text(c);
        // Anything other than fully checked, a partial state included, reads as "[ ] ".
        list << QString::fromLatin1(item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + texts.join('|');
    }
    return list;
}

// Takes its list by value, so the caller's copy keeps its order. It serves comparisons where only
// the set of rows matters, because the row order depends on the sort indicator.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Most tests follow one path: choose() sets the control node and property, the dialog rebuilds its
// list when a posted event arrives, and the test then reads the rows through rows() or the checked
// properties through getFreezeProperties(). Each test has its own fixture and freeze dialog, while
// bake dialogs are made where they are needed. A test that changes a chooser directly has to
// process events itself before it reads a rebuilt list.
class TestErcDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freezeLayout();
    void freezeRows_data();
    void freezeRows();
    void legacyFigure();
    void oneRebuildPerBurst();
    void optionBoxes();
    void attenuateChooser();
    void toggleSelected();
    void okWarnings_data();
    void okWarnings();
    void propertyDeletedWhileOpen();
    void bakeDialog();

private:
    QTreeWidget* tree() const;
    void choose(OxNode* node, OxProperty* prop);

    std::unique_ptr<ErcFixture> f;
    // Declared after f, so it is also destroyed before f if the test object goes without
    // cleanup().
    std::unique_ptr<OxERCFreezeDlg> dlg;
};

// The fixture comes first because the dialog's choosers offer the nodes of the scene it sets up.
void TestErcDialogs::init()
{
    f.reset(new ErcFixture);
    dlg.reset(new OxERCFreezeDlg(nullptr, QStringLiteral("ERCFreezeDlg")));
}

// The dialog goes before the nodes and properties it refers to, so it does not have to react to
// the fixture being taken down.
void TestErcDialogs::cleanup()
{
    dlg.reset();
    f.reset();
}

// The prefix is the dialog's kind, not its object name, so this lookup would work for a dialog of
// another name as well.
QTreeWidget* TestErcDialogs::tree() const
{
    return dlg->findChild<QTreeWidget*>(QStringLiteral("ERCFreezeDlgFreezePropertyTreeWgt"));
}

// The node is set first because the property belongs to it; a null property leaves the node
// without one. The list is rebuilt by a posted event, so without processEvents() the caller would
// still read the rows of the previous choice.
void TestErcDialogs::choose(OxNode* node, OxProperty* prop)
{
    dlg->getControlSelectionWgt()->setSelectedNode(node);
    dlg->getControlSelectionWgt()->setSelectedProperty(prop);
    QCoreApplication::processEvents();
}

// Children are named after the dialog's kind whatever the dialog is called; the list
// starts empty and the slots keep their order.
void TestErcDialogs::freezeLayout()
{
    OxERCFreezeDlg other(nullptr, QStringLiteral("SomethingElse"));
    QCOMPARE(other.windowTitle(), QStringLiteral("ERC Freeze Options"));
    const struct { const char* suffix; const char* text; } named[] = {
        { "ControlPropSelectionGB", "Control Property Selection" },
        { "AttenuateGB", "Attenuate : " },
        { "AttenuateModeLbl", "Mode :" },
        { "KeyedCbx", "Keyed (Extract from Play Range)" },
        { "FreezePropsGB", "Freeze Properties" },
        { "AdditionalOptionsGB", "Additional Options" },
        { "RestoreFigureCbx", "Restore Figure" },
        { "ApplyControlPropCbx", "Apply Control Property" },
        { "RestoreFigureRigCbx", "Restore Figure Rigging" },
    };
    for (const auto& n : named) {
        QWidget* w = other.findChild<QWidget*>(QStringLiteral("ERCFreezeDlg") + QLatin1String(n.suffix));
        QVERIFY2(w, n.suffix);
        // Group boxes keep their caption in "title", labels and check boxes in "text". property()
        // gives an invalid variant for a name the widget lacks, which converts to an empty string
        // and leads to the second lookup.
        QString text = w->property("title").toString();
        if (text.isEmpty())
            text = w->property("text").toString();
        QCOMPARE(text, QString::fromLatin1(n.text));
    }
    for (const char* suffix : { "ControlPropSelectionWgt", "AttenuateSelectionWgt" })
        QVERIFY(other.findChild<OxPropertySelectionWgt*>(QStringLiteral("ERCFreezeDlg") + QLatin1String(suffix)));
    QVERIFY(other.findChild<QMenu*>(QStringLiteral("ERCFreezeDlgContextMenu")));

    auto* mode = other.findChild<QComboBox*>(QStringLiteral("ERCFreezeDlgAttenuateModeCmb"));
    QCOMPARE(mode->count(), 2);
    QCOMPARE(mode->itemText(0), QStringLiteral("Sub-Component(s)"));
    // The item data is checked apart from the row index, because code that reads the mode from the
    // data would break if only the numbers changed.
    QCOMPARE(mode->itemData(0).toInt(), 0);
    QCOMPARE(mode->itemText(1), QStringLiteral("Controller"));
    QCOMPARE(mode->itemData(1).toInt(), 1);
    QVERIFY(!other.findChild<QGroupBox*>(QStringLiteral("ERCFreezeDlgAttenuateGB"))->isChecked());

    // Only the control chooser offers "Create New...".
    QVERIFY(!dlg->getControlSelectionWgt()->findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->isHidden());
    QVERIFY(dlg->getAttenuateSelectionWgt()->findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->isHidden());

    // "Mode :", "Node :" and "Property :" line up.
    QSet<int> widths;
    // findChildren() searches all levels, so labels inside other windows owned by the dialog are
    // left out by comparing window().
    for (QLabel* label : dlg->findChildren<QLabel*>()) {
        // A label that is not exactly at its minimum width adds -1. Widths of 60, 60 and 60 give
        // the set {60}; if one label were 75 wide with a minimum of 60, the set would be {60, -1}
        // and fail the size check. The last check catches the case where all of them give -1.
        if (label->window() == dlg.get())
            widths.insert(label->width() == label->minimumWidth() ? label->minimumWidth() : -1);
    }
    QCOMPARE(widths.size(), 1);
    QVERIFY(*widths.begin() > 0);

    QTreeWidget* t = other.findChild<QTreeWidget*>(QStringLiteral("ERCFreezeDlgFreezePropertyTreeWgt"));
    QCOMPARE(t->columnCount(), 6);
    QCOMPARE(t->headerItem()->text(0), QStringLiteral("Property"));
    QCOMPARE(t->headerItem()->text(4), QStringLiteral("Default Value"));
    QCOMPARE(t->headerItem()->text(5), QString());
    QVERIFY(t->isSortingEnabled());
    QCOMPARE(t->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(t->topLevelItemCount(), 0);

    QStringList slotNames;
    const QMetaObject* mo = &OxERCFreezeDlg::staticMetaObject;
    // Starting at methodOffset() skips inherited methods, and signals drop out because they are
    // public. What remains follows the declaration order, so renaming or moving a protected slot
    // fails the comparison.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        if (mo->method(i).access() == QMetaMethod::Protected)
            slotNames << QString::fromLatin1(mo->method(i).methodSignature());
    }
    QCOMPARE(slotNames, QStringList({ "validateAttenuateProperty()", "updateAttentuateNodes()", "enableApplyControl()",
                                  "refreshFreezeList()", "toggleSelectedItems()", "showMenu(QPoint)" }));
}

void TestErcDialogs::freezeRows_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected");

    // The texts are the property's name with its label, its node, the figure, the value and the
    // default. For example, xRotate, labelled Bend, sits on Hip in the figure Body and stands at
    // 30 against a default of 0. In each of these rows the value differs from the default.
    const QStringList posed = {
        "[x] Scale (Scale)|Body|Body|2|1|",
        "[x] xRotate (Bend)|Hip|Body|30|0|",
        "[x] Side (Side)|Hip|Body|Right|Left|",
        "[x] Count (Count)|Hip|Body|3|0|",
        "[x] Bend (Bend)|Thigh|Body|10|0|",  // an animated property shows its keyed value
        "[x] Late (Late)|Thigh|Body|1|0|",
    };
    QTest::newRow("no node") << "none" << QStringList();
    QTest::newRow("node without property") << "node" << QStringList();
    QTest::newRow("bone as control node") << "bone" << posed;
    QStringList attenuated = posed;
    // Index 1 is the xRotate row. The attenuate state picks that property as the attenuator, which
    // takes it off the list.
    attenuated.removeAt(1);
    QTest::newRow("attenuate on") << "attenuate" << attenuated;
    // With smile as the control, the dial is an ordinary property. At 0.25 against a default of 0
    // it earns a row of its own.
    QTest::newRow("clamped control, keyed off")
        << "clamped" << (QStringList(posed) << "[x] CTRLDial (Dial)|Body|Body|0.25|0|");
    // With Keyed on, only the animated property is left, and the two value columns show "keys" and
    // "-" instead of numbers.
    QTest::newRow("keyed on") << "keyed" << QStringList({ "[x] Bend (Bend)|Thigh|Body|keys|-|" });
}

// The list of each state, whole: which rows, their six texts and their check boxes.
void TestErcDialogs::freezeRows()
{
    QFETCH(QString, state);
    QFETCH(QStringList, expected);

    // The dial is moved off its default only where smile is the control; in the other states it
    // stays at 0.
    f->dial->setDoubleRawValue(state == "clamped" || state == "keyed" ? 0.25 : 0.0);
    if (state == "node") {
        choose(f->hip, nullptr);
    } else if (state != "none") {
        const bool clamped = state == "clamped" || state == "keyed";
        // The control chooser is pointed at a bone; the list covers its whole figure.
        choose(clamped ? static_cast<OxNode*>(f->body) : f->hip, clamped ? f->smile.data() : nullptr);
        // The unclamped states pass through Hip without a property and then settle on Body and the
        // dial, so the final list must owe nothing to the first choice.
        if (!clamped) {
            choose(f->body, f->dial);
        }
    }
    if (state == "attenuate") {
        dlg->getAttenuateSelectionWgt()->setSelectedNode(f->hip);
        dlg->getAttenuateSelectionWgt()->setSelectedProperty(f->xRotate);
        auto* group = dlg->findChild<QGroupBox*>(QStringLiteral("ERCFreezeDlgAttenuateGB"));
        group->setChecked(true);
        // setChecked() emits toggled() but not clicked(), so the click a user would make is
        // emitted by hand.
        emit group->clicked(true);
    }
    auto* keyed = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgKeyedCbx"));
    if (state == "keyed") {
        // Checked first because setChecked() works on a disabled box too, and the mark alone would
        // not show that the option is available.
        QVERIFY(keyed->isEnabled());
        keyed->setChecked(true);
    }
    // Delivers the rebuild asked for by the attenuate and Keyed changes, which were made after the
    // last choose().
    QCoreApplication::processEvents();

    QCOMPARE(sorted(rows(tree())), sorted(expected));
    // All the rows start checked, so the dialog returns as many properties as it lists.
    QCOMPARE(dlg->getFreezeProperties().size(), expected.size());
    for (OxNumericProperty* p : dlg->getFreezeProperties())
        QCOMPARE(p->getNumControllers(), 0);  // nothing touched the scene
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        QCOMPARE(tree()->topLevelItem(i)->type(), int(OxERCFreezeItem::Type));

    // Rows appear in the order the sort indicator gives, and the action reads them so.
    const Qt::SortOrder order = tree()->header()->sortIndicatorOrder();
    // Compares neighbouring rows by their first text. Lists with no row or one row pass without a
    // comparison.
    for (int i = 1; i < tree()->topLevelItemCount(); ++i) {
        const QString a = tree()->topLevelItem(i - 1)->text(0), b = tree()->topLevelItem(i)->text(0);
        QVERIFY2(order == Qt::AscendingOrder ? a <= b : a >= b, qPrintable(a + " / " + b));
    }
}

// On a legacy figure a property with aliases is listed once, through its first alias;
// private properties are left out there.
void TestErcDialogs::legacyFigure()
{
    auto* control = addProp(f->old, new OxFloatProperty(QStringLiteral("OldDial"), 0.0), QStringLiteral("Old Dial"));
    auto* hidden = addProp(f->old, new OxFloatProperty(QStringLiteral("OldPrivate"), 0.0), QStringLiteral("Old Private"), true);
    // At 5 against a default of 0 this property would qualify by its value, so only its private
    // flag can keep it off the list.
    hidden->setDoubleRawValue(5.0);
    choose(f->arm, nullptr);
    choose(f->old, control);

    QCOMPARE(rows(tree()), QStringList({ "[x] OldBend (Old Bend)|Arm|Old|4|0|" }));
    // The dialog hands back the alias itself, not the property behind it, in line with the row,
    // which names Arm as the node.
    QCOMPARE(dlg->getFreezeProperties(), QList<OxNumericProperty*>() << f->oldAlias);
}

// Any number of changes before the dialog's event arrives make one rebuild, and every
// row is checked again afterwards.
void TestErcDialogs::oneRebuildPerBurst()
{
    choose(f->body, f->smile);
    // Clearing a QTreeWidget resets its model, so the number of resets counts the rebuilds.
    QSignalSpy resets(tree()->model(), &QAbstractItemModel::modelReset);
    QVERIFY(tree()->topLevelItemCount() > 2);
    // All rows are unchecked so that the check marks found later can only come from the rebuild.
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        tree()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);

    auto* group = dlg->findChild<QGroupBox*>(QStringLiteral("ERCFreezeDlgAttenuateGB"));
    auto* keyed = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgKeyedCbx"));
    // The choosers are set directly here, because choose() processes events and would split the
    // burst into several rebuilds.
    dlg->getControlSelectionWgt()->setSelectedProperty(f->dial);   // also disables Keyed
    dlg->getAttenuateSelectionWgt()->setSelectedNode(f->hip);
    dlg->getAttenuateSelectionWgt()->setSelectedProperty(f->count);
    group->setChecked(true);
    emit group->clicked(true);
    dlg->getControlSelectionWgt()->setSelectedProperty(f->smile);  // enables it again
    keyed->setChecked(true);
    keyed->setChecked(false);
    // Nothing is rebuilt inside the setters; the work waits for the event loop.
    QCOMPARE(resets.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(resets.count(), 1);
    // A second pass shows that no further refresh event was left in the queue by the burst.
    QCoreApplication::processEvents();
    QCOMPARE(resets.count(), 1);

    const QStringList now = rows(tree());
    QVERIFY(!now.isEmpty());
    for (const QString& row : now)
        QVERIFY2(row.startsWith("[x] "), qPrintable(row));
    QVERIFY2(!now.join(' ').contains("Count (Count)"), "the attenuate property is not listed");

    // Events posted from elsewhere reach the dialog as a rebuild too.
    QCoreApplication::postEvent(dlg.get(), new OxRefreshPropertiesEvent);
    // postEvent() takes ownership of the event, and the event loop deletes it after delivery. This
    // rebuild adds one more reset to the earlier one.
    QCoreApplication::processEvents();
    QCOMPARE(resets.count(), 2);
}

void TestErcDialogs::optionBoxes()
{
    auto* keyed = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgKeyedCbx"));
    auto* restore = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgRestoreFigureCbx"));
    auto* apply = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgApplyControlPropCbx"));
    auto* rig = dlg->findChild<QCheckBox*>(QStringLiteral("ERCFreezeDlgRestoreFigureRigCbx"));
    QVERIFY(!keyed->isEnabled() && !keyed->isChecked());
    QVERIFY(restore->isChecked() && apply->isChecked() && rig->isChecked());
    QVERIFY(apply->isEnabled());

    choose(f->body, f->dial);
    QVERIFY(!keyed->isEnabled());
    choose(f->body, f->smile);
    QVERIFY(keyed->isEnabled());
    QVERIFY(!keyed->isChecked());
    keyed->setChecked(true);
    // isKeyed() needs the box to be both enabled and checked, as the switch back to the dial shows
    // next.
    QVERIFY(dlg->isKeyed());
    // Back to an unclamped control: the box keeps its mark, but a disabled box is off.
    choose(f->body, f->dial);
    QVERIFY(!keyed->isEnabled() && keyed->isChecked());
    QVERIFY(!dlg->isKeyed());
    QVERIFY2(!rows(tree()).join(' ').contains("keys"), "the list shows values again");

    // Apply Control Property depends on Restore Figure. It keeps its mark while disabled but
    // counts as off, so checking Restore Figure again brings back the earlier answer without
    // another click.
    restore->setChecked(false);
    QVERIFY(!apply->isEnabled());
    QVERIFY(apply->isChecked());
    QVERIFY(!dlg->isApplyController());
    QVERIFY(!dlg->isRestoreFigure());
    restore->setChecked(true);
    QVERIFY(apply->isEnabled() && dlg->isApplyController());
    rig->setChecked(false);
    QVERIFY(!dlg->isRestoreRigging());
}

// The attenuate chooser offers every node until a control node is chosen, then only that
// node's hierarchy, and never the control property.
void TestErcDialogs::attenuateChooser()
{
    OxNodeSelectionDropDown* nodes = dlg->getAttenuateSelectionWgt()->nodeDropDown();
    QCOMPARE(nodes->getNumNodes(), 6);
    // Choosing Thigh without a property is enough to narrow the attenuate chooser, and the
    // narrowing reaches the whole figure and not just the bone.
    choose(f->thigh, nullptr);
    QStringList offered;
    for (int i = 0; i < nodes->getNumNodes(); ++i)
        offered << nodes->getNode(i)->getName();
    QCOMPARE(offered, QStringList({ "Body", "Hip", "Thigh" }));

    choose(f->body, f->dial);
    dlg->getAttenuateSelectionWgt()->setSelectedNode(f->body);
    const QList<OxProperty*> props = dlg->getAttenuateSelectionWgt()->propertyDropDown()->getProperties();
    // The dial is on the chosen node and is missing only because it is the control property;
    // smile, on the same node, is still offered.
    QVERIFY(!props.contains(f->dial));
    QVERIFY(props.contains(f->smile));

    // Its own choice survives a change of control property.
    dlg->getAttenuateSelectionWgt()->setSelectedProperty(f->smile);
    choose(f->body, f->tint);
    QCOMPARE(dlg->getAttenuateSelectionWgt()->getSelectedProperty(), f->smile.data());
    // Here the new control property is the very one the attenuate chooser holds, so the exclusion
    // clears that choice.
    choose(f->body, f->smile);
    QVERIFY(!dlg->getAttenuateSelectionWgt()->getSelectedProperty());
}

// Each selected row flips on its own; rows not selected keep their state.
void TestErcDialogs::toggleSelected()
{
    choose(f->body, f->dial);
    QTreeWidget* t = tree();
    // The test addresses rows by index, so it first makes sure that all six are there.
    QCOMPARE(t->topLevelItemCount(), 6);
    // Rows 1 and 3 start unchecked, and rows 0 to 2 are then selected. This covers selected rows
    // in both states and an unselected row that is already off.
    t->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    t->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    t->topLevelItem(0)->setSelected(true);
    t->topLevelItem(1)->setSelected(true);
    t->topLevelItem(2)->setSelected(true);

    auto* menu = dlg->findChild<QMenu*>(QStringLiteral("ERCFreezeDlgContextMenu"));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Toggle Selected"));
    menu->actions().first()->trigger();

    // Rows 0 and 2 go from on to off and row 1 from off to on. Row 3 stays off, and rows 4 and 5
    // stay on, because they are not selected.
    const Qt::CheckState expected[] = { Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(t->topLevelItem(i)->checkState(0), expected[i]);
    // Only checked rows count: 1, 4 and 5.
    QCOMPARE(dlg->getFreezeProperties().size(), 3);
}

void TestErcDialogs::okWarnings_data()
{
    QTest::addColumn<bool>("bake");
    QTest::addColumn<bool>("withNode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The node is tested before the property, so with neither chosen only the node message
    // appears.
    QTest::newRow("freeze, no node") << false << false << "ERC Freeze" << "You must select a node.";
    QTest::newRow("freeze, no property") << false << true << "ERC Freeze" << "You must select a property.";
    QTest::newRow("bake, no node") << true << false << "ERC Bake" << "You must select a node.";
    QTest::newRow("bake, no property") << true << true << "ERC Bake" << "You must select a property.";
}

// OK without a full choice warns and leaves the dialog open with its state; a full choice
// then closes it.
void TestErcDialogs::okWarnings()
{
    QFETCH(bool, bake);
    QFETCH(bool, withNode);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Owns the bake dialog only. The freeze dialog belongs to the test object, and shown points at
    // whichever of the two is in use.
    std::unique_ptr<OxBasicDialog> dialog;
    OxPropertySelectionWgt* chooser = nullptr;
    if (bake) {
        auto* b = new OxERCBakeDlg(nullptr, QStringLiteral("ERCBakeDlg"));
        chooser = b->getControlSelectionWgt();
        dialog.reset(b);
    } else {
        chooser = dlg->getControlSelectionWgt();
    }
    OxBasicDialog* shown = bake ? dialog.get() : static_cast<OxBasicDialog*>(dlg.get());
    if (withNode)
        chooser->setSelectedNode(f->hip);

    QString seenTitle, seenText;
    bool openDuringWarning = false;
    ModalAnswerer answer([&](QWidget* modal) {
        // The options dialog is modal itself once open() has run, so it must be passed over until
        // the message box appears.
        if (modal == shown)
            return false;
        // Recorded while the message box is still up, because visibility checked afterwards would
        // not show whether the dialog was hidden in between.
        openDuringWarning = shown->isVisible();
        seenText = closeMessageBox(modal, &seenTitle);
        return true;
    });
    // open() returns at once, unlike exec(), so the test can click OK itself and look at the
    // dialog between the two attempts.
    shown->open();
    shown->acceptButton()->click();
    QTRY_VERIFY(answer.done());
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, text);
    QVERIFY(openDuringWarning);
    QVERIFY(shown->isVisible());
    // Rejected is 0, the value open() starts with, so the first click has not accepted the dialog.
    QCOMPARE(shown->result(), int(QDialog::Rejected));
    QCOMPARE(chooser->getSelectedNode(), withNode ? f->hip.data() : nullptr);

    chooser->setSelectedNode(f->hip);
    chooser->setSelectedProperty(f->xRotate);
    // No answerer is needed here: with node and property both set, OK closes the dialog without a
    // warning.
    shown->acceptButton()->click();
    QVERIFY(!shown->isVisible());
    QCOMPARE(shown->result(), int(QDialog::Accepted));
}

// A listed property deleted while the dialog is open leaves the list at once; nobody
// reading the rows meets it.
void TestErcDialogs::propertyDeletedWhileOpen()
{
    choose(f->body, f->dial);
    QCOMPARE(tree()->topLevelItemCount(), 6);
    // A guarded copy, so that the check after the removal can tell that the property object was
    // really destroyed.
    QPointer<OxFloatProperty> gone = f->xRotate;
    QVERIFY(OxPropertyHelper::helperRemoveProperty(gone));
    QVERIFY(!gone);
    // Read without processing events: the row has to go together with its property, since a row
    // waiting for the posted rebuild would refer to a destroyed object.
    QCOMPARE(tree()->topLevelItemCount(), 5);
    QVERIFY(!rows(tree()).join(' ').contains("xRotate"));
    QCOMPARE(dlg->getFreezeProperties().size(), 5);

    // The control property going away empties the list.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(f->dial));
    QCOMPARE(dlg->getControlSelectionWgt()->getSelectedProperty(), nullptr);
    // The chooser has already dropped its property, but emptying the list is a rebuild and needs
    // the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(tree()->topLevelItemCount(), 0);

    // So does the control node's figure leaving the scene.
    choose(f->body, f->smile);
    // Makes sure there are rows to lose; otherwise the zero count after the removal would prove
    // nothing.
    QVERIFY(tree()->topLevelItemCount() > 0);
    oxScene->removeNode(f->body);
    QCoreApplication::processEvents();
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(dlg->getFreezeProperties().isEmpty());
    QVERIFY(!dlg->getControlSelectionWgt()->getSelectedNode());
}

void TestErcDialogs::bakeDialog()
{
    OxERCBakeDlg bake(nullptr, QStringLiteral("Elsewhere"));
    QCOMPARE(bake.windowTitle(), QStringLiteral("ERC Bake Options"));
    auto* group = bake.findChild<QGroupBox*>(QStringLiteral("ERCBakeDlgControlPropSelectionGB"));
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Control Property Selection"));
    QCOMPARE(bake.findChild<OxPropertySelectionWgt*>(QStringLiteral("ERCBakeDlgControlPropSelectionWgt")),
             bake.getControlSelectionWgt());
    // Baking starts from an existing property, so this dialog hides the create button, just as the
    // attenuate chooser does.
    QVERIFY(bake.findChild<QPushButton*>(QStringLiteral("PropertySelectionCreateNewBtn"))->isHidden());
    auto* nodeLbl = bake.findChild<QLabel*>(QStringLiteral("PropertySelectionNodeLbl"));
    auto* propLbl = bake.findChild<QLabel*>(QStringLiteral("PropertySelectionPropertyLbl"));
    QCOMPARE(nodeLbl->minimumWidth(), propLbl->minimumWidth());
    // Equal minimum and maximum widths make the label's width fixed. As both labels share the
    // minimum, the two drop-downs start at the same place.
    QCOMPARE(nodeLbl->maximumWidth(), nodeLbl->minimumWidth());

    // Cancel closes without touching anything.
    bake.getControlSelectionWgt()->setSelectedNode(f->body);
    bake.getControlSelectionWgt()->setSelectedProperty(f->smile);
    const double before = f->smile->getDoubleRawValue();
    // exec() blocks until the dialog closes, so the answerer has to be in place beforehand; it
    // presses Cancel from within exec()'s event loop.
    ModalAnswerer cancel([&](QWidget* modal) {
        if (modal == &bake)
            bake.cancelButton()->click();
        return modal == &bake;
    });
    QCOMPARE(bake.exec(), int(QDialog::Rejected));
    QVERIFY(cancel.done());
    QCOMPARE(f->smile->getDoubleRawValue(), before);
    // The value alone could stay the same even if a link had been made, so the controllers are
    // counted as well.
    QCOMPARE(f->smile->getNumSlaveControllers(), 0);
}

// This file has its own main() just as the chooser test has, so the two are built as separate
// programs.
QTEST_MAIN(TestErcDialogs)
#include "tst_ercdialogs.moc"
