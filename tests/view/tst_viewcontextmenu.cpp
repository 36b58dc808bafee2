// The view's context menu: its entries and enabled states over a table of selections, the
// host's persistent-menu items after them, and each command run from the menu as a click.

#include "menufixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QSet>

namespace {

// One inner list names one row from the top of the tree down, so a Paths value describes a whole
// selection and an empty one selects nothing.
typedef QList<QStringList> Paths;

const QString kBake = QStringLiteral("ERC Bake (Delta Add, Add, Subtract)");
const QString kBakeKeyed = QStringLiteral("ERC Bake to Play Range (Keyed)");

// The whole menu for a selection: "on" names the selection-dependent entries that are
// enabled (remove, limits, scalars, saveWith, jump, bake, keyed, settings, show).
QStringList expectedMenu(bool anySelected, const QStringList& on,
                         const QString& showIn = QStringLiteral("Show in Parameters"), bool freeze = true)
{
    const QSet<QString> enabled(on.begin(), on.end());
    // The prefix carries the enabled state. With "remove" in the list, entry("remove", "Remove
    // Selected") gives "+Remove Selected", and without it "-Remove Selected". A misspelt key in a
    // table row therefore shows up as an unexpected "-" in the comparison.
    auto entry = [&enabled](const QString& key, const QString& text) -> QString {
        return (enabled.contains(key) ? QStringLiteral("+") : QStringLiteral("-")) + text;
    };
    QStringList menu;
    // "--" stands for a separator, and text before a slash is the submenu that holds the entry.
    // Entries written with a fixed "+" do not depend on the selection.
    menu << entry("remove", "Remove Selected") << "--" << "+Expand" << "Expand/+Expand All";
    // These entries are left out when nothing is selected, unlike the ones made by entry(), which
    // stay in the menu and are greyed. The Collapse block follows the same rule.
    if (anySelected)
        menu << "Expand/+Expand Selected" << "Expand/+Expand from Selected";
    menu << "+Collapse" << "Collapse/+Collapse All";
    if (anySelected)
        menu << "Collapse/+Collapse Selected" << "Collapse/+Collapse from Selected";
    menu << "--" << "+Set" << "Set/" + entry("limits", "Limits To Extents")
         << "Set/" + entry("limits", "Limits To Extents Recursive") << "Set/--"
         << "Set/" + entry("scalars", "Scalars...") << "Set/" + entry("saveWith", "Save With...")
         << "--" << entry("jump", "Jump To Selected Property") << "--";
    if (freeze)
        menu << "+ERC Freeze...";
    // The tail is fixed: a separator and the host's own entry close the list. A test that empties
    // the host's menu cannot compare against this list and looks at the last line instead.
    menu << entry("bake", kBake) << entry("keyed", kBakeKeyed) << "--"
         << entry("settings", "Parameter Settings...") << "--" << entry("show", showIn)
         << "--" << "+Host Entry";
    return menu;
}

// This row and aUnderCtrlRow show one link from its two ends: under A it names the input Ctrl,
// under Ctrl it names the output A. Jumping from either row leads to the other end.
const QStringList ctrlToARow = {"Rig", "A", "Controllers", "1st Stage", "Delta Add : Ctrl"};
const QStringList remoteToARow = {"Rig", "A", "Controllers", "1st Stage", "Delta Add : Far"};
const QStringList aUnderCtrlRow = {"Rig", "Ctrl", "Sub-Components", "1st Stage", "Delta Add : A"};

} // namespace

// Tests the context menu against a small rig: a test selects rows by path, then either reads the
// menu as text lines or clicks an entry by its text, and checks what changed in the rig, the view
// or the recording host objects. The ERC commands are the exception and are invoked on the view as
// slots. Tests may delete or alter parts of the fixture, since the next test function or data row
// starts with a new one.
class TestViewContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entriesFollowSelection_data();
    void entriesFollowSelection();
    void missingHostParts();
    void hostEntriesSeeTheView();

    void removeInSelectionOrder();
    void jumpToSelected_data();
    void jumpToSelected();
    void parameterSettings();
    void showInParameters();
    void ercCommands_data();
    void ercCommands();

private:
    // Owned by the test object and replaced around each run, so pointers taken from it must not be
    // kept from one test to the next.
    std::unique_ptr<MenuFixture> f;
};

void TestViewContextMenu::init()
{
    f.reset(new MenuFixture);
}

void TestViewContextMenu::cleanup()
{
    // The fixture is destroyed here and not left to the test object's destructor, so its widgets
    // are gone before the application object is.
    f.reset();
}

void TestViewContextMenu::entriesFollowSelection_data()
{
    // A QList of a registered type is known to the meta-type system by itself, so Paths can be a
    // column without a declaration of its own.
    QTest::addColumn<Paths>("rows");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("nothing") << Paths() << QStringList();
    QTest::newRow("property row")
        << Paths{{"Rig", "Ctrl"}} << QStringList{"remove", "limits", "bake", "keyed", "settings", "show"};
    // With several rows selected, the entries that act on one property (jump, settings, show,
    // bake) go off. One ERC row is enough to keep scalars and saveWith on.
    QTest::newRow("controller ERC with property rows")
        << Paths{ctrlToARow, {"Rig", "B"}, {"Rig", "C"}} << QStringList{"remove", "scalars", "saveWith"};
    QTest::newRow("alias row alone")
        << Paths{{"Rig", "A", "Aliases", "AAlias"}} << QStringList{"remove", "settings", "show"};
    // Compared with the Ctrl row above, just bake and keyed drop out: a property that drives
    // others through Multiply alone has nothing to bake.
    QTest::newRow("drives through Multiply only")
        << Paths{{"Rig", "Mul"}} << QStringList{"remove", "limits", "settings", "show"};
    QTest::newRow("two rows") << Paths{{"Rig", "Ctrl"}, {"Rig", "Mul"}} << QStringList{"remove", "limits"};
    // Settings stays on here because an ERC row stands for the property at the link's input, while
    // show goes off for a property of a node that is not selected.
    QTest::newRow("property of an unselected node")
        << Paths{remoteToARow} << QStringList{"remove", "scalars", "saveWith", "jump", "settings"};
    QTest::newRow("link row") << Paths{{"Rig", "L1", "Link: L2"}} << QStringList{"remove", "jump"};
    // An alias-target row can be jumped from but not removed, the reverse of the alias row above.
    QTest::newRow("alias-target row") << Paths{{"Rig", "AAlias", "Alias Of: A"}} << QStringList{"jump"};
    // The empty link row adds nothing and blocks nothing: the ERC row beside it still turns on
    // remove, scalars and saveWith.
    QTest::newRow("mixed removable")
        << Paths{{"Rig", "Ctrl", "Link: "}, aUnderCtrlRow} << QStringList{"remove", "scalars", "saveWith"};
}

void TestViewContextMenu::entriesFollowSelection()
{
    QFETCH(Paths, rows);
    QFETCH(QStringList, enabled);
    QVERIFY(f->select(rows));
    // Comparing the complete list checks order, separators and submenus as well as the enabled
    // states.
    QCOMPARE(MenuFixture::lines(f->readMenu()), expectedMenu(!rows.isEmpty(), enabled));
}

void TestViewContextMenu::missingHostParts()
{
    // Without the Parameters pane the entry names an error and stays off; without the
    // freeze action its entry is left out.
    delete f->parameters.data();
    delete f->freeze.data();
    QVERIFY(f->select({{"Rig", "Ctrl"}}));
    // "show" is missing from the enabled keys, so the expected line is "-Show in Error", and the
    // final false drops the freeze line.
    QCOMPARE(MenuFixture::lines(f->readMenu()),
             expectedMenu(true, {"remove", "limits", "bake", "keyed", "settings"}, "Show in Error", false));

    // An empty persistent menu adds no separator; without one nothing opens at all.
    f->contextMenu->getActionMenu()->clear();
    QStringList lines = MenuFixture::lines(f->readMenu());
    // With the show entry last, neither a trailing separator nor a host entry can have followed
    // it.
    QCOMPARE(lines.last(), QStringLiteral("-Show in Error"));
    delete f->contextMenu.data();
    QVariantList entries;
    QVERIFY(!OxMenuProbe::read([this]() { f->rightClick(); }, &entries));
}

void TestViewContextMenu::hostEntriesSeeTheView()
{
    // Both start as null, so the comparisons below can pass only if the host action ran and found
    // the values set.
    QWidget* activeWidget = nullptr;
    OxActionMenu* activeMenu = nullptr;
    // The values have to be picked up inside the action, because they are set just while it runs.
    // The last two checks find both null again once the click has returned.
    f->hostAction->onRun = [&]() {
        activeWidget = f->contextMenu->getActiveWgt();
        activeMenu = f->window->getActionMgr()->getActiveMenu();
    };
    QVERIFY(f->select({{"Rig", "Ctrl"}}));
    QCOMPARE(f->click("Host Entry"), OxMenuProbe::Triggered);
    QCOMPARE(f->hostAction->runs.size(), 1);
    QCOMPARE(activeWidget, static_cast<QWidget*>(f->view.get()));
    QCOMPARE(activeMenu, f->contextMenu->getActionMenu());
    QCOMPARE(f->contextMenu->getActiveWgt(), static_cast<QWidget*>(nullptr));
    QCOMPARE(f->window->getActionMgr()->getActiveMenu(), static_cast<OxActionMenu*>(nullptr));
}

void TestViewContextMenu::removeInSelectionOrder()
{
    QStringList log;
    QObject logging;  // Goes before log does, and the connections with it: the fixture outlives both.
    QObject::connect(f->a, &OxNumericProperty::controllerListChanged, &logging, [&log]() { log << "A lost a link"; });
    QObject::connect(f->rig, &OxElement::propertyRemoved, &logging,
                     [&log](OxProperty* prop) { log << prop->getName() + " removed"; });
    // A QPointer turns null when its object is destroyed, so the check below proves that the link
    // and the property were deleted and not merely detached.
    QPointer<OxERCLink> link = f->ctrlToA;
    QPointer<OxFloatProperty> mul = f->mul;
    // The empty link row in the middle cannot be removed and is passed over.
    QVERIFY(f->select({aUnderCtrlRow, {"Rig", "Ctrl", "Link: "}, {"Rig", "Mul"}}));
    QCOMPARE(f->click("Remove Selected"), OxMenuProbe::Triggered);
    // The order matches the selection: the link row was selected first and Mul last. An exact list
    // also catches a signal that is sent twice.
    QCOMPARE(log, QStringList({"A lost a link", "Mul removed"}));
    QVERIFY(link.isNull() && mul.isNull());
    // The first row sits under Ctrl but stands for the link, so Ctrl itself must survive, and so
    // must A's other link.
    QVERIFY(f->ctrl && f->remoteToA);
}

void TestViewContextMenu::jumpToSelected_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("target");
    QTest::newRow("link row") << QStringList{"Rig", "L1", "Link: L2"} << "L2";
    QTest::newRow("alias-target row") << QStringList{"Rig", "AAlias", "Alias Of: A"} << "A";
    QTest::newRow("sub-component ERC row") << aUnderCtrlRow << "A";
    QTest::newRow("controller ERC row") << ctrlToARow << "Ctrl";
}

void TestViewContextMenu::jumpToSelected()
{
    QFETCH(QStringList, row);
    QFETCH(QString, target);
    QVERIFY(f->select({row}));
    QCOMPARE(f->click("Jump To Selected Property"), OxMenuProbe::Triggered);
    // The row is looked up after the click, as a top-level property row of Rig, so the jump must
    // land there and not on another row that mentions the same property.
    const QModelIndex expected = f->row({"Rig", target});
    QCOMPARE(f->view->selectionModel()->currentIndex(), expected);
    // Exactly one selected row means that the jump replaces the old selection instead of adding to
    // it.
    QCOMPARE(f->view->selectionModel()->selectedRows(), QModelIndexList({expected}));
}

void TestViewContextMenu::parameterSettings()
{
    QString shown;
    // A widget that is not a dialog with this edit field is left alone. In that case shown stays
    // empty and the name check below fails.
    f->answer = [&shown](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        auto* max = widget->findChild<QLineEdit*>(QStringLiteral("PropertySettingsMaxEdit"));
        if (!dialog || !max)
            return;
        shown = widget->objectName();
        max->setText(QStringLiteral("7"));
        dialog->accept();
    };
    // The ERC row's property is the link's input, Ctrl.
    const double aMax = f->a->getMax();
    QVERIFY(f->select({ctrlToARow}));
    QCOMPARE(f->click("Parameter Settings..."), OxMenuProbe::Triggered);
    QCOMPARE(shown, QStringLiteral("PropertySettingsDlg"));
    // The "7" typed into the dialog lands on Ctrl, while A at the other end of the link keeps the
    // maximum read before.
    QCOMPARE(f->ctrl->getMax(), 7.0);
    QCOMPARE(f->a->getMax(), aMax);
}

void TestViewContextMenu::showInParameters()
{
    QVERIFY(f->select({{"Rig", "A", "Aliases", "AAlias"}}));
    QCOMPARE(f->click("Show in Parameters"), OxMenuProbe::Triggered);
    // The pane is given the alias itself, not the property A that it stands for.
    QCOMPARE(f->parameters->jumps, QList<OxProperty*>({f->alias}));
    // One true entry means the pane was already visible when the jump reached it.
    QCOMPARE(f->parameters->visibleAtJump, QList<bool>({true}));

    // A pane that cannot show the property: the entry is off and a click runs nothing.
    f->parameters->shown.removeAll(f->alias);
    QCOMPARE(f->click("Show in Parameters"), OxMenuProbe::Disabled);
    // The count still includes the jump from the first click, so 1 means that the second click
    // added none.
    QCOMPARE(f->parameters->jumps.size(), 1);
}

void TestViewContextMenu::ercCommands_data()
{
    QTest::addColumn<QStringList>("row");
    // The text is a slot signature: the part before the bracket is the name, and "(bool)" selects
    // the overload with an argument.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("given");  // the property the action ran with; "-" for none

    QTest::newRow("bake property") << QStringList{"Rig", "Ctrl"} << "ercBake()" << "OxERCBakeAction" << "Ctrl";
    QTest::newRow("bake keyed") << QStringList{"Rig", "Ctrl"} << "ercBakeKeyed()" << "OxERCBakeKeyedAction" << "Ctrl";
    QTest::newRow("bake keyed, no warning")
        << QStringList{"Rig", "Ctrl"} << "ercBakeKeyed(bool)" << "OxERCBakeKeyedAction" << "Ctrl";
    QTest::newRow("bake ERC row: nothing") << ctrlToARow << "ercBake()" << QString() << QString();
    QTest::newRow("bake alias row: nothing")
        << QStringList{"Rig", "A", "Aliases", "AAlias"} << "ercBake()" << QString() << QString();
    QTest::newRow("freeze property") << QStringList{"Rig", "Mul"} << "ercFreeze()" << "OxERCFreezeAction" << "Mul";
    // Freezing from a node row still runs the action, but with no property, which the "-" stands
    // for.
    QTest::newRow("freeze node row") << QStringList{"Rig"} << "ercFreeze()" << "OxERCFreezeAction" << "-";
}

void TestViewContextMenu::ercCommands()
{
    QFETCH(QStringList, row);
    QFETCH(QString, slot);
    QFETCH(QString, action);
    QFETCH(QString, given);
    QVERIFY(f->select({row}));
    // invokeMethod takes the bare name, so "ercBakeKeyed(bool)" is cut to "ercBakeKeyed" and the
    // overload is chosen by the arguments passed.
    const QByteArray name = slot.left(slot.indexOf('(')).toLatin1();
    if (slot.endsWith("(bool)"))
        QVERIFY(QMetaObject::invokeMethod(f->view.get(), name.constData(), Q_ARG(bool, false)));
    else
        QVERIFY(QMetaObject::invokeMethod(f->view.get(), name.constData()));

    // All three recorders are visited, so a slot that runs the wrong action, or one action too
    // many, fails here. A row that names no action requires all of them to stay unused.
    for (RecordingAction* recording : {f->freeze.data(), f->bake.data(), f->bakeKeyed.data()}) {
        if (recording->objectName() != action) {
            QVERIFY2(recording->runs.isEmpty(), qPrintable(recording->objectName()));
            continue;
        }
        QCOMPARE(recording->runs.size(), 1);
        // The action's data must be valid when a property was handed over and invalid when the row
        // expects "-".
        QCOMPARE(recording->dataValid.first(), given != QLatin1String("-"));
        auto* prop = qobject_cast<OxProperty*>(recording->runs.first());
        QCOMPARE(prop ? prop->getName() : QStringLiteral("-"), given);
        // The data is cleared again after the run, so a later trigger from elsewhere cannot pick
        // up this property.
        QVERIFY(!recording->data().isValid());
    }
}

QTEST_MAIN(TestViewContextMenu)
#include "tst_viewcontextmenu.moc"
