// The Set commands of the context menu: limits to extents (plain and recursive), scalars and
// save-with, with their dialogs answered as a user would and links deleted meanwhile.

#include "menufixture.h"

#include "view/oxgetfloatdlg.h"

#include "oxslider.h"

#include <QInputDialog>

#include <cmath>
#include <functional>

namespace {

// name -> {min, max}
typedef QMap<QString, QList<double>> Limits;

// Labels from the top row down to the row to select. The first and last name the same link, once
// under the property it drives and once under its driver, which the "same link twice" row relies
// on.
const QStringList ctrlToARow = {"Rig", "A", "Controllers", "1st Stage", "Delta Add : Ctrl"};
const QStringList remoteToARow = {"Rig", "A", "Controllers", "1st Stage", "Delta Add : Far"};
const QStringList aUnderCtrlRow = {"Rig", "Ctrl", "Sub-Components", "1st Stage", "Delta Add : A"};

// Makes the property under test on the rig.
using MakeProperty = std::function<OxNumericProperty*(OxNode*)>;

} // namespace

// addColumn and QFETCH need a registered metatype, which a std::function type lacks. Limits needs
// no such line, since Qt covers QMap of known types itself. The macro specializes a global
// template, so it has to stay outside the namespace.
Q_DECLARE_METATYPE(MakeProperty)

class TestViewSetCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, not once per test function, so the
    // limits and links one row changes do not reach the next.
    void init();
    void cleanup();

    void limitsToExtents_data();
    void limitsToExtents();
    void limitsToExtentsOfChoicesAndIntegers_data();
    void limitsToExtentsOfChoicesAndIntegers();
    void scalars_data();
    void scalars();
    void saveWith_data();
    void saveWith();

private:
    OxFloatProperty* addRanged(const QString& name, double min, double max);
    OxERCLink* link(const QString& from, const QString& to, OxERCLink::ERCType type, double scalar = 1.0);

    std::unique_ptr<MenuFixture> f;
    // Lookup by name for link() and the expected limits. The pointers are not owned here, and init
    // empties the map so that a name cannot resolve to a property of an earlier row's rig.
    QMap<QString, OxFloatProperty*> props;
};

void TestViewSetCommands::init()
{
    f.reset(new MenuFixture);
    props.clear();
}

void TestViewSetCommands::cleanup()
{
    // reset(new MenuFixture) in init builds the new fixture before it drops the one held. Emptying
    // the pointer here keeps two fixtures from existing at once.
    f.reset();
}

// Adds a float property to the rig and records it under its name. Each property must pass through
// here before link() can find it.
OxFloatProperty* TestViewSetCommands::addRanged(const QString& name, double min, double max)
{
    OxFloatProperty* prop = addFloat(f->rig, name);
    prop->setDoubleMinMax(min, max);
    props.insert(name, prop);
    return prop;
}

// Links two properties recorded by addRanged, the driver first. The result is null if no link was
// made, so callers wrap the call in QVERIFY rather than let a missing link pass as unchanged
// limits.
OxERCLink* TestViewSetCommands::link(const QString& from, const QString& to, OxERCLink::ERCType type,
                                     double scalar)
{
    OxERCLink* made = OxERCLink::createErcLinkOfType(props.value(from), props.value(to), type, -1);
    if (made)
        made->setScalar(scalar);
    return made;
}

void TestViewSetCommands::limitsToExtents_data()
{
    QTest::addColumn<QString>("rig");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("recurse");
    // Lists the properties to check, including those that must keep their limits. One left out,
    // such as Q in the "subtract" row, is not checked.
    QTest::addColumn<Limits>("expected");

    const QStringList p = {"Rig", "P"};
    QTest::newRow("scalar -1 mirrors") << "mirror" << p << false << Limits{{"P", {-1, 0}}, {"Q", {0, 1}}};
    // The 2 does not stretch Q1's 0..1 to 0..2, and the -3 only flips Q2's -0.5..0.5 onto itself.
    // P gets the union of both, -0.5..1.
    QTest::newRow("two links, only the sign counts")
        << "two" << p << false << Limits{{"P", {-0.5, 1}}, {"Q1", {0, 1}}, {"Q2", {-0.5, 0.5}}};
    // The same 0..1 and scalar -1 as in "mirror", but through ERCSubtract: the range reaches P
    // unflipped, as 0..1 and not -1..0.
    QTest::newRow("negative scalar of another type") << "subtract" << p << false << Limits{{"P", {0, 1}}};
    // With no driven property there are no extents to take, so P stays at its starting -7..7.
    QTest::newRow("drives nothing") << "alone" << p << false << Limits{{"P", {-7, 7}}};
    QTest::newRow("sub-component row")
        << "chain" << QStringList{"Rig", "P", "Sub-Components", "1st Stage", "Delta Add : Q"} << false
        << Limits{{"P", {-7, 7}}, {"Q", {2, 5}}, {"R", {2, 5}}};
    // Plain: only the direct driven properties' current limits count.
    QTest::newRow("chain") << "chain" << p << false << Limits{{"P", {-1, 0}}, {"Q", {0, 1}}, {"R", {2, 5}}};
    // Recursive: Q gets its own extents, P sees them mirrored.
    QTest::newRow("chain, recursive")
        << "chain" << p << true << Limits{{"P", {-5, -2}}, {"Q", {2, 5}}, {"R", {2, 5}}};
    // The deep branch widens what the leaf before it gave, instead of replacing it.
    QTest::newRow("leaf then branch, recursive")
        << "branch" << p << true << Limits{{"P", {-4, 1}}, {"Q1", {-4, -2}}, {"Q2", {0, 1}}, {"R", {0, 1}}};
    // DC is reached by two paths and must count on both. DA becomes 0..3 and is flipped to -3..0,
    // DB's own -10..1 gives way to 0..3, and P joins them to -3..3. If DC were passed over the
    // second time, DB would keep its -10.
    QTest::newRow("diamond, recursive")
        << "diamond" << p << true
        << Limits{{"P", {-3, 3}}, {"DA", {0, 3}}, {"DB", {0, 3}}, {"DC", {0, 3}}};
}

void TestViewSetCommands::limitsToExtents()
{
    QFETCH(QString, rig);
    QFETCH(QStringList, row);
    QFETCH(bool, recurse);
    QFETCH(Limits, expected);

    // P exists in every rig, with limits that no driven property shares, so a command that did
    // nothing shows up. The name "alone" matches no branch below and leaves P without links.
    addRanged("P", -7, 7);
    if (rig == "mirror") {
        addRanged("Q", 0, 1);
        QVERIFY(link("P", "Q", OxERCLink::ERCDeltaAdd, -1));
    } else if (rig == "two") {
        addRanged("Q1", 0, 1);
        addRanged("Q2", -0.5, 0.5);
        QVERIFY(link("P", "Q1", OxERCLink::ERCDeltaAdd, 2));
        QVERIFY(link("P", "Q2", OxERCLink::ERCDeltaAdd, -3));
    } else if (rig == "subtract") {
        addRanged("Q", 0, 1);
        QVERIFY(link("P", "Q", OxERCLink::ERCSubtract, -1));
    } else if (rig == "chain") {
        // Q and R have ranges that do not overlap, so P's result tells its source: -1..0 is Q's
        // old range mirrored, -5..-2 is R's, passed up through Q.
        addRanged("Q", 0, 1);
        addRanged("R", 2, 5);
        QVERIFY(link("P", "Q", OxERCLink::ERCDeltaAdd, -1));
        QVERIFY(link("Q", "R", OxERCLink::ERCDeltaAdd));
    } else if (rig == "branch") {
        addRanged("Q1", -4, -2);
        // Far from the other ranges on purpose: if the recursive command used Q2's old limits
        // instead of those from R, P's maximum would be 20 and not 1.
        addRanged("Q2", 10, 20);
        addRanged("R", 0, 1);
        QVERIFY(link("P", "Q1", OxERCLink::ERCAdd));
        QVERIFY(link("P", "Q2", OxERCLink::ERCAdd));
        QVERIFY(link("Q2", "R", OxERCLink::ERCAdd));
    } else if (rig == "diamond") {
        addRanged("DA", 0, 1);
        addRanged("DB", -10, 1);
        addRanged("DC", 0, 3);
        QVERIFY(link("P", "DA", OxERCLink::ERCDeltaAdd, -1));
        QVERIFY(link("P", "DB", OxERCLink::ERCDeltaAdd));
        QVERIFY(link("DA", "DC", OxERCLink::ERCDeltaAdd));
        QVERIFY(link("DB", "DC", OxERCLink::ERCDeltaAdd));
    }
    // The rows to select come from the view's model, so it is rebuilt once the properties and
    // links are all in place.
    f->view->hierarchyModel()->rebuild(true, false);

    QVERIFY(f->select({row}));
    const QString entry = recurse ? "Set/Limits To Extents Recursive" : "Set/Limits To Extents";
    // The entry has to trigger in each case, even where the limits must stay, as for a P that
    // drives nothing or a selected link row.
    QCOMPARE(f->click(entry), OxMenuProbe::Triggered);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const OxFloatProperty* prop = props.value(it.key());
        QVERIFY2(prop, qPrintable(it.key()));
        // Lists compare their elements with ==, without the tolerance QCOMPARE has for single
        // doubles. The expected limits are whole numbers and halves, which are exact in float too,
        // and a mirrored 0 that comes out as -0.0 still equals 0.
        QCOMPARE(QList<double>({prop->getMin(), prop->getMax()}), it.value());
    }
}

// A choice or a switch keeps the range of its entries and its value; an integer's limits
// are rounded outward, so they still cover the extents.
void TestViewSetCommands::limitsToExtentsOfChoicesAndIntegers_data()
{
    QTest::addColumn<MakeProperty>("make");
    QTest::addColumn<bool>("recurse");
    QTest::addColumn<QList<double>>("drivenLimits");
    QTest::addColumn<QList<double>>("expected");  // min, max, value

    // The table is filled before init has made a fixture, so a row cannot hold a property. It
    // holds a function that makes one on the rig of its own run.
    const MakeProperty choice = [](OxNode* rig) {
        return addProp(rig, new OxEnumProperty(QStringLiteral("P"), {"Low", "Mid", "High"}, 2), QString());
    };
    const MakeProperty toggle = [](OxNode* rig) {
        return addProp(rig, new OxBoolProperty(QStringLiteral("P"), true), QString());
    };
    // The value 3 lies inside both expected ranges, -1..4 and -2..5, so a clamped property has no
    // cause to change it.
    const MakeProperty integer = [](OxNode* rig) {
        auto* prop = addProp(rig, new OxIntProperty(QStringLiteral("P"), 3, -10, 10), QString());
        prop->setIsClamped(true);
        return prop;
    };
    // Both forms expect the same result, because Q drives nothing and the recursion ends there.
    for (const bool recurse : {false, true}) {
        const char* form = recurse ? ", recursive" : "";
        // Taking the extents -6..0 would shut out the current entry, 2. The range has to stay 0..2
        // for the three entries.
        QTest::newRow(qPrintable(QStringLiteral("enum%1").arg(form)))
            << choice << recurse << QList<double>({-6, 0}) << QList<double>({0, 2, 2});
        QTest::newRow(qPrintable(QStringLiteral("bool%1").arg(form)))
            << toggle << recurse << QList<double>({1, 1}) << QList<double>({0, 1, 1});
        // -0.4 goes down to -1 and 3.2 up to 4. Rounding to the nearest integer would give 0..3
        // and cut off both ends.
        QTest::newRow(qPrintable(QStringLiteral("int, fractions rounded outward%1").arg(form)))
            << integer << recurse << QList<double>({-0.4, 3.2}) << QList<double>({-1, 4, 3});
        QTest::newRow(qPrintable(QStringLiteral("int, whole extents%1").arg(form)))
            << integer << recurse << QList<double>({-2, 5}) << QList<double>({-2, 5, 3});
    }
}

void TestViewSetCommands::limitsToExtentsOfChoicesAndIntegers()
{
    QFETCH(MakeProperty, make);
    QFETCH(bool, recurse);
    QFETCH(QList<double>, drivenLimits);
    QFETCH(QList<double>, expected);

    OxNumericProperty* prop = make(f->rig);
    addRanged("Q", drivenLimits.at(0), drivenLimits.at(1));
    QVERIFY(OxERCLink::createErcLinkOfType(prop, props.value("Q"), OxERCLink::ERCDeltaAdd, -1));
    f->view->hierarchyModel()->rebuild(true, false);

    QVERIFY(f->select({{"Rig", "P"}}));
    QCOMPARE(f->click(recurse ? "Set/Limits To Extents Recursive" : "Set/Limits To Extents"),
             OxMenuProbe::Triggered);
    QCOMPARE(QList<double>({prop->getDoubleMin(), prop->getDoubleMax(), prop->getValue()}), expected);
}

void TestViewSetCommands::scalars_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("sameLinkTwice");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<double>("typed");  // NaN: OK without touching the slider
    QTest::addColumn<bool>("indeterminate");
    QTest::addColumn<double>("expectFirst");
    QTest::addColumn<double>("expectSecond");

    // NaN does not equal even itself, so the test asks std::isnan and not ==.
    const double untouched = std::nan("");
    QTest::newRow("equal") << 0.5 << 0.5 << false << false << untouched << false << 0.5 << 0.5;
    // Equal as the dialog shows them; OK keeps the exact scalars.
    QTest::newRow("equal, inexact") << 0.1 << 0.1 << false << false << untouched << false << 0.1 << 0.1;
    // Pressing OK on an indeterminate slider must leave each link its own scalar, not give both
    // the 0.5 shown.
    QTest::newRow("differing, OK") << 0.5 << 0.7 << false << false << untouched << true << 0.5 << 0.7;
    QTest::newRow("differing, typed") << 0.5 << 0.7 << false << false << 0.25 << true << 0.25 << 0.25;
    // Both rows lead to one link, so there is nothing to differ and the slider is determinate. The
    // other link is not selected and keeps 0.7.
    QTest::newRow("same link twice") << 0.5 << 0.7 << true << false << 2.0 << false << 2.0 << 0.7;
    // The 0.0 is not compared, as the first link is gone by then. The typed value must still reach
    // the second.
    QTest::newRow("deleted while open") << 0.5 << 0.7 << false << true << 0.75 << true << 0.0 << 0.75;
}

void TestViewSetCommands::scalars()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(bool, sameLinkTwice);
    QFETCH(bool, deleteFirst);
    QFETCH(double, typed);
    QFETCH(bool, indeterminate);
    QFETCH(double, expectFirst);
    QFETCH(double, expectSecond);

    // QPointer becomes null when its link is deleted, which lets the checks at the end tell a
    // deleted link from a living one.
    QPointer<OxERCLink> one = f->ctrlToA;
    QPointer<OxERCLink> two = f->remoteToA;
    one->setScalar(first);
    two->setScalar(second);
    // The keyed link's row is passed over.
    QVERIFY(f->select(sameLinkTwice ? QList<QStringList>{ctrlToARow, aUnderCtrlRow}
                                    : QList<QStringList>{ctrlToARow, {"Rig", "B", "Controllers", "1st Stage", "Keyed"},
                                                         remoteToARow}));

    QStringList seen;
    // Widgets of other types are ignored. If the expected dialog does not come up, seen stays
    // empty and the comparison after the click fails.
    f->answer = [&](QWidget* widget) {
        auto* dialog = qobject_cast<OxGetFloatDlg*>(widget);
        if (!dialog)
            return;
        // Recorded before anything is deleted or typed, so seen holds the state in which the
        // dialog opened.
        seen << dialog->objectName() << dialog->windowTitle()
             << QString::number(dialog->slider()->getValue()) << QVariant(dialog->slider()->getIndeterminate()).toString();
        // Happens after the command has opened its dialog and before OK, so the command must cope
        // with a link that vanished in between.
        if (deleteFirst)
            f->a->removeController(one);
        if (!std::isnan(typed))
            dialog->slider()->setValue(float(typed));
        dialog->accept();
    };
    QCOMPARE(f->click("Set/Scalars..."), OxMenuProbe::Triggered);
    // The slider opens at the first selected link's scalar, even when the scalars differ: 0.5 for
    // 0.5 and 0.7.
    QCOMPARE(seen, QStringList({"SetScalarsDlg", "Set Scalar", QString::number(float(first)),
                                QVariant(indeterminate).toString()}));
    QCOMPARE(one.isNull(), deleteFirst);
    if (one)
        QCOMPARE(one->getScalar(), expectFirst);
    // The slider works in float. Had OK written an untouched 0.1 back, the scalar would be off by
    // about 1.5e-9, which is more than QCOMPARE tolerates for doubles.
    QCOMPARE(two->getScalar(), expectSecond);
}

void TestViewSetCommands::saveWith_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("choose");  // empty: cancel
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("preselected");
    // Holds for the first link as well, except where it is deleted, the dialog is cancelled or
    // "<?>" is chosen.
    QTest::addColumn<bool>("expectSecond");

    const QStringList two = {"Controller", "Sub-Component"};
    // "<?>" is offered, and preselected, only when the selected links disagree. Choosing it leaves
    // each link as it was.
    const QStringList three = {"<?>", "Controller", "Sub-Component"};
    // In these rows true shows as "Sub-Component" and false as "Controller", so choosing
    // "Controller" turns both links to false.
    QTest::newRow("all with output") << true << true << false << "Controller" << two << "Sub-Component" << false;
    QTest::newRow("all with controller") << false << false << false << "Sub-Component" << two << "Controller" << true;
    QTest::newRow("mixed, unknown kept") << true << false << false << "<?>" << three << "<?>" << false;
    QTest::newRow("mixed, set") << true << false << false << "Sub-Component" << three << "<?>" << true;
    QTest::newRow("cancelled") << false << false << false << QString() << two << "Controller" << false;
    QTest::newRow("deleted while open") << false << false << true << "Sub-Component" << two << "Controller" << true;
}

void TestViewSetCommands::saveWith()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, deleteFirst);
    QFETCH(QString, choose);
    QFETCH(QStringList, choices);
    QFETCH(QString, preselected);
    QFETCH(bool, expectSecond);

    QPointer<OxERCLink> one = f->ctrlToA;
    QPointer<OxERCLink> two = f->remoteToA;
    one->setSaveWithOutput(first);
    two->setSaveWithOutput(second);
    QVERIFY(f->select({ctrlToARow, remoteToARow}));

    QStringList seen;
    f->answer = [&](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        if (!dialog)
            return;
        seen << dialog->windowTitle() << dialog->labelText() << dialog->comboBoxItems().join('|')
             << dialog->textValue();
        if (deleteFirst)
            f->a->removeController(one);
        // The return keeps a cancelled dialog from running on into accept() below.
        if (choose.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(choose);
        dialog->accept();
    };
    QCOMPARE(f->click("Set/Save With..."), OxMenuProbe::Triggered);
    QCOMPARE(seen, QStringList({"Save With", "Save With :", choices.join('|'), preselected}));
    QCOMPARE(one.isNull(), deleteFirst);
    // With "<?>" in the mixed row the first link stays true while expectSecond is false, so
    // comparing it there would fail.
    if (one && choose != "<?>" && !choose.isEmpty())
        QCOMPARE(one->getSaveWithOutput(), expectSecond);
    QCOMPARE(two->getSaveWithOutput(), expectSecond);
}

QTEST_MAIN(TestViewSetCommands)
#include "tst_viewsetcommands.moc"
