// The property creation dialog, filled in by keyboard: what it creates, what it refuses, its
// types and paths, and all or nothing.

#include "hostwidgets.h"

#include "oxcreatepropertydlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// Drives OxCreatePropertyDlg through its own widgets and compares the outcome with the node it
// works on. creationNode() supplies a node whose names and paths the data rows rely on,
// CreationFields reaches the input widgets, and created() collects what the dialog reports as new.
// The creation test runs the dialog modally, so its input is queued before exec(); the other tests
// show it without exec() and can inspect it after each click. A refusal is read from the text of
// the warning, which has to be awaited before OK is clicked.
class TestCreatePropertyDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, and a failure here skips them, so no test
    // runs under a different style.
    void initTestCase() { QVERIFY(startHostWidgets()); }
    // Runs before each data row, not just each slot. Rows reuse the node name "Box", so the scene
    // has to be emptied between them.
    void init() { oxScene->clear(); }
    void createPropertyDialogCreates_data();
    void createPropertyDialogCreates();
    void createPropertyDialogRefuses_data();
    void createPropertyDialogRefuses();
    void createPropertyDialogTypesAndPaths();
    void createPropertyDialogAllOrNothing();
};

namespace {

// The node the creation tests work on: properties under two paths, one of them private.
OxNode* creationNode()
{
    // The rows depend on these exact properties. Two in "/Pose" against one in "/Other" make
    // "/Pose" the most used path, "Arm_2" blocks the second name of a numbered run from "Arm", and
    // the private "Rig" shows that private names count as taken too.
    OxNode* box = addNode(QStringLiteral("Box"));
    addProp(box, new OxFloatProperty(QStringLiteral("Bend")), QStringLiteral("Bend"))->setPath("/Pose");
    addProp(box, new OxFloatProperty(QStringLiteral("Twist")), QStringLiteral("Twist"))->setPath("/Pose");
    addProp(box, new OxFloatProperty(QStringLiteral("Arm_2")), QStringLiteral("Arm 2"))->setPath("/Other");
    addProp(box, new OxFloatProperty(QStringLiteral("Rig")), QStringLiteral("Rig"), true);
    return box;
}

// Finds the dialog's inputs by object name on each call and owns nothing, so the dialog must
// outlive it. findChild() returns null for an unknown name, so renaming a widget in the dialog
// means changing the name here as well.
struct CreationFields
{
    OxCreatePropertyDlg* dlg;
    QLineEdit* edit(const char* name) const { return dlg->findChild<QLineEdit*>(QLatin1String(name)); }
    QLineEdit* name() const { return edit("CreatePropertyNameEdit"); }
    QLineEdit* label() const { return edit("CreatePropertyLabelEdit"); }
    QLineEdit* min() const { return edit("CreatePropertyMinEdit"); }
    QLineEdit* max() const { return edit("CreatePropertyMaxEdit"); }
    QLineEdit* def() const { return edit("CreatePropertyDefaultEdit"); }
    QComboBox* type() const { return dlg->findChild<QComboBox*>(QStringLiteral("CreatePropertyTypeCmb")); }
    QComboBox* path() const { return dlg->findChild<QComboBox*>(QStringLiteral("CreatePropertyPathCmb")); }
    QCheckBox* clamped() const { return dlg->findChild<QCheckBox*>(QStringLiteral("CreatePropertyClampedCbx")); }
    QSpinBox* count() const { return dlg->findChild<QSpinBox*>(QStringLiteral("CreatePropertyCountSpn")); }
    QPushButton* ok() const { return dlg->acceptButton(); }
};

// The dialog as the property chooser sets it up: numeric kinds only.
void removeChooserTypes(OxCreatePropertyDlg& dlg)
{
    // These are type values, not positions in the box, so removing one does not shift the next.
    // Float, Integer, Boolean and Morph remain in that order, which is why one Down press from
    // Float reaches Integer.
    for (int type : {3, 5, 6, 7, 8, 9})
        dlg.removeType(type);
}

// Walks the dialog's iterator from front to back and keeps that order, so a result can be matched
// with the expected names by index.
QList<OxProperty*> created(const OxCreatePropertyDlg& dlg)
{
    QList<OxProperty*> list;
    OxPropertyIterator it = dlg.createdPropertiesIterator();
    while (it.hasNext())
        list << it.next();
    return list;
}

} // namespace

void TestCreatePropertyDlg::createPropertyDialogCreates_data()
{
    QTest::addColumn<int>("typeSteps");  // Down presses from "Float"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("def");
    QTest::addColumn<bool>("clamped");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("labels");

    // With a count of 1 the name stays without a number and the typed label is used as it is.
    QTest::newRow("float") << 0 << "Lift" << "Lift Up" << "-1" << "2.5" << "0.5" << true << 1
                           << QStringList("Lift") << QStringList("Lift Up");
    // A count of 3 numbers the names from 1. As the label is left empty, each label comes from its
    // name with the underscore shown as a space: "Step_2" gives "Step 2".
    QTest::newRow("three integers, label from the name")
        << 1 << "Step" << "" << "0" << "10" << "3" << false << 3
        << QStringList({"Step_1", "Step_2", "Step_3"}) << QStringList({"Step 1", "Step 2", "Step 3"});
}

void TestCreatePropertyDlg::createPropertyDialogCreates()
{
    QFETCH(int, typeSteps);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, def);
    QFETCH(bool, clamped);
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, labels);

    OxNode* box = creationNode();
    // Taken before the dialog runs, so the later counts measure just what the dialog added to the
    // properties the node already had.
    const int before = box->getNumProperties();
    // The 0 starts the dialog on Float and the true after it lets the type be changed; the two
    // false flags ask for neither private nor hidden properties.
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    removeChooserTypes(dlg);
    dlg.setCreationNode(box);
    // Has to follow setCreationNode(), because the preselected path comes from the node's
    // properties; without a node it would be "/General".
    dlg.setPathDefaults();
    CreationFields f{&dlg};

    // Registered before exec(), which blocks until the dialog closes. The lambda captures locals
    // by reference, which holds because it runs while exec() is still on the stack.
    ModalAnswerer::answerNext<OxCreatePropertyDlg>([&](OxCreatePropertyDlg*) {
        // The type comes before the limits because a change of type can bring limits of its own,
        // which would replace values typed earlier.
        f.type()->setFocus();
        for (int i = 0; i < typeSteps; ++i)
            QTest::keyClick(f.type(), Qt::Key_Down);
        typeInto(f.name(), name);
        typeInto(f.label(), label);
        typeInto(f.min(), min);
        typeInto(f.max(), max);
        typeInto(f.def(), def);
        // A click toggles the box, so it is sent only when the state differs. The point near the
        // corner hits the indicator; the centre of a stretched check box can lie outside its
        // clickable area.
        if (f.clamped()->isChecked() != clamped)
            QTest::mouseClick(f.clamped(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The count starts at 1, so a count of 3 takes two Up presses.
        f.count()->setFocus();
        for (int i = 1; i < count; ++i)
            QTest::keyClick(f.count(), Qt::Key_Up);
        QTest::mouseClick(f.ok(), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));

    const QList<OxProperty*> props = created(dlg);
    // Checked before the loop, since a mismatch ends the test here and names.at(i) then stays in
    // range.
    QCOMPARE(props.size(), names.size());
    QCOMPARE(box->getNumProperties(), before + names.size());
    for (int i = 0; i < props.size(); ++i) {
        OxProperty* prop = props.at(i);
        QCOMPARE(prop->getName(), names.at(i));
        QCOMPARE(prop->getLabel(), labels.at(i));
        QCOMPARE(prop->getOwner(), box);
        QVERIFY(!prop->isPrivateProperty());
        QCOMPARE(prop->getPath(), QStringLiteral("/Pose"));  // the node's most used path
        auto* numeric = qobject_cast<OxNumericProperty*>(prop);
        QVERIFY(numeric);
        // Holds in both directions: one Down press must give an integer property, and no press
        // must not.
        QCOMPARE(qobject_cast<OxIntProperty*>(prop) != nullptr, typeSteps == 1);
        QCOMPARE(numeric->getDoubleMin(), min.toDouble());
        QCOMPARE(numeric->getDoubleMax(), max.toDouble());
        QCOMPARE(numeric->getDoubleDefaultValue(), def.toDouble());
        // A new property starts out at its default value, not at zero or at its minimum.
        QCOMPARE(numeric->getDoubleRawValue(), def.toDouble());
        QCOMPARE(numeric->isClamped(), clamped);
    }

    // The chooser selects the last one it was given.
    OxPropertyIterator it = dlg.createdPropertiesIterator();
    // Moves behind the last entry, so that previous() returns the property created last, "Step_3"
    // in the row with three.
    it.toBack();
    QVERIFY(it.hasPrevious());
    QCOMPARE(it.previous()->getName(), names.last());

    // The next run starts afresh; cancelled, it reports nothing created.
    ModalAnswerer::answerNext<OxCreatePropertyDlg>([&](OxCreatePropertyDlg*) {
        // This is the same dialog object run a second time, so the name typed in the first run
        // must have been cleared.
        QVERIFY(f.name()->text().isEmpty());
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    // The cancelled run replaces the earlier report with an empty one, while the properties from
    // the first run stay on the node.
    QVERIFY(created(dlg).isEmpty());
    QCOMPARE(box->getNumProperties(), before + names.size());
}

void TestCreatePropertyDlg::createPropertyDialogRefuses_data()
{
    QTest::addColumn<int>("typeSteps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("def");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("deleteNode");  // the node goes while the dialog is open
    QTest::addColumn<QString>("message");

    // The message names the property that collides, which in a numbered run is the full numbered
    // name and not the typed one.
    const QString taken = "The node \"Box\" already has a property named \"%1\". Please choose another name.";
    QTest::newRow("public name taken") << 0 << "Bend" << "0" << "1" << "0" << 1 << false << taken.arg("Bend");
    QTest::newRow("private name taken") << 0 << "Rig" << "0" << "1" << "0" << 1 << false << taken.arg("Rig");
    // A count of 3 from "Arm" asks for "Arm_1", "Arm_2" and "Arm_3"; the node already has the
    // second, so the run is refused before "Arm_1" is made.
    QTest::newRow("numbered name taken") << 0 << "Arm" << "0" << "1" << "0" << 3 << false << taken.arg("Arm_2");
    // A single blank counts as no name, yet the field must still hold that blank after the
    // refusal.
    QTest::newRow("no name") << 0 << " " << "0" << "1" << "0" << 1 << false << "Please enter a name for the property.";
    QTest::newRow("slash in the name") << 0 << "a/b" << "0" << "1" << "0" << 1 << false
                                       << "The name \"a/b\" must not contain \"/\".";
    // The default 1 also lies outside limits of 2 and 1, so this row fixes the order of the
    // checks: the limits are compared with each other first.
    QTest::newRow("min above max") << 0 << "Lift" << "2" << "1" << "1" << 1 << false
                                   << "The minimum must not be greater than the maximum.";
    QTest::newRow("default outside") << 0 << "Lift" << "0" << "1" << "3" << 1 << false
                                     << "The default value must lie between the minimum and the maximum.";
    QTest::newRow("not a number") << 0 << "Lift" << "zero" << "1" << "0" << 1 << false
                                  << "The minimum \"zero\" is not a number.";
    // 1.5 lies between 0 and 10, so the whole number rule is the one that refuses it.
    QTest::newRow("integer with a fraction") << 1 << "Lift" << "0" << "10" << "1.5" << 1 << false
                                             << "The limits and the default value of this type must be whole numbers.";
    QTest::newRow("node deleted") << 0 << "Lift" << "0" << "1" << "0" << 1 << true
                                  << "There is no node to create the property on.";
}

void TestCreatePropertyDlg::createPropertyDialogRefuses()
{
    QFETCH(int, typeSteps);
    QFETCH(QString, name);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, def);
    QFETCH(int, count);
    QFETCH(bool, deleteNode);
    QFETCH(QString, message);

    OxNode* box = creationNode();
    const int before = box->getNumProperties();
    const int privateBefore = box->getNumPrivateProperties();
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    removeChooserTypes(dlg);
    dlg.setCreationNode(box);
    CreationFields f{&dlg};
    // Shown without exec(), so the test keeps control after a refused OK and can look at the
    // dialog while it is still open.
    showActive(&dlg);

    f.type()->setFocus();
    for (int i = 0; i < typeSteps; ++i)
        QTest::keyClick(f.type(), Qt::Key_Down);
    typeInto(f.name(), name);
    typeInto(f.min(), min);
    typeInto(f.max(), max);
    typeInto(f.def(), def);
    f.count()->setValue(count);
    if (deleteNode) {
        // The dialog must notice the loss by itself and report no node. box is not used after this
        // point; the early return below skips the counts that would read it.
        oxScene->removeNode(box);
        QVERIFY(!dlg.getCreationNode());
    }

    QString warning;
    // Set up before the click, because the warning opens during it and waits for an answer. If
    // none appears, the text stays empty and the comparison fails.
    answerNextWarning(&warning);
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QCOMPARE(warning, message);

    // Nothing happened: the dialog waits with the user's input, the node is untouched.
    QVERIFY(dlg.isVisible());
    QCOMPARE(f.name()->text(), name);
    if (deleteNode)
        return;
    QCOMPARE(box->getNumProperties(), before);
    // Public and private counts are both compared, so a property left behind under either kind
    // would show.
    QCOMPARE(box->getNumPrivateProperties(), privateBefore);
    QVERIFY(created(dlg).isEmpty());

    // A refused OK must not spoil a later Cancel, which still rejects and adds nothing.
    QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(box->getNumProperties(), before);
}

void TestCreatePropertyDlg::createPropertyDialogTypesAndPaths()
{
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    CreationFields f{&dlg};
    // Compared before any removal, when the box still offers the full set of types.
    QCOMPARE(comboTexts(f.type()).size(), int(OxCreatePropertyDlg::NumPropertyTypes));
    removeChooserTypes(dlg);
    QCOMPARE(comboTexts(f.type()), QStringList({"Float", "Integer", "Boolean", "Morph"}));
    QCOMPARE(dlg.getPropertyType(), int(OxCreatePropertyDlg::FloatType));
    // A type that was removed cannot be selected; the call reports this by returning false.
    QVERIFY(!dlg.setPropertyType(OxCreatePropertyDlg::StringType));

    // Removing the current type moves to the first one left, with its usual limits.
    dlg.removeType(OxCreatePropertyDlg::FloatType);
    QCOMPARE(dlg.getPropertyType(), int(OxCreatePropertyDlg::IntType));
    QCOMPARE(f.max()->text(), QStringLiteral("100"));
    QVERIFY(f.type()->isEnabled());

    // Paths: the node's own, the most used one first chosen; "/General" without any.
    dlg.setPathDefaults();
    // No creation node has been set yet, so there are no paths to count.
    QCOMPARE(f.path()->currentText(), QStringLiteral("/General"));
    dlg.setCreationNode(creationNode());
    dlg.setPathDefaults();
    QCOMPARE(f.path()->currentText(), QStringLiteral("/Pose"));
    QVERIFY(comboTexts(f.path()).contains(QStringLiteral("/Other")));

    // Without type change the type box is fixed.
    OxCreatePropertyDlg fixed(nullptr, QStringLiteral("FixedDlg"), true, 1, false, true);
    CreationFields g{&fixed};
    // The constructor was given type 1, Integer, with type changes switched off, so the box shows
    // the type but takes no input.
    QVERIFY(!g.type()->isEnabled());
    QCOMPARE(fixed.getPropertyType(), int(OxCreatePropertyDlg::IntType));

    // The flags: private and hidden properties.
    OxNode* box = addNode(QStringLiteral("Crate"));
    fixed.setCreationNode(box);
    showActive(&fixed);
    typeInto(g.name(), QStringLiteral("Lock"));
    QTest::mouseClick(fixed.acceptButton(), Qt::LeftButton);
    QCOMPARE(fixed.result(), int(QDialog::Accepted));
    OxProperty* lock = box->findProperty(QStringLiteral("Lock"));
    // The null test comes first so that a missing property fails the check instead of crashing it.
    QVERIFY(lock && lock->isPrivateProperty() && lock->isHidden());
    QVERIFY(qobject_cast<OxIntProperty*>(lock));
}

void TestCreatePropertyDlg::createPropertyDialogAllOrNothing()
{
    // Something reacting to each new property takes the next name while a run creates
    // several: the run fails as a whole and leaves only what the other party made.
    OxNode* box = addNode(QStringLiteral("Box"));
    // The handler runs inside the addition of "Lift_1", before the dialog reaches its second name.
    // Adding "Lift_2" emits the signal again, but the name test stops it from recursing.
    QObject::connect(box, &OxElement::propertyAdded, box, [box](OxProperty* prop) {
        if (prop->getName() == QLatin1String("Lift_1"))
            box->addProperty(new OxFloatProperty(QStringLiteral("Lift_2")));
    });
    OxCreatePropertyDlg dlg(nullptr, QString(), false, 0, true, false);
    dlg.setCreationNode(box);
    CreationFields f{&dlg};
    showActive(&dlg);
    typeInto(f.name(), QStringLiteral("Lift"));
    // Asks for "Lift_1" to "Lift_3". None is taken when OK is clicked, so the failure arises
    // midway and the message differs from the one for a name already in use.
    f.count()->setValue(3);

    QString warning;
    answerNextWarning(&warning);
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QCOMPARE(warning, QStringLiteral("The node \"Box\" refused the property \"Lift_2\"."));
    QVERIFY(dlg.isVisible());
    // The one property left is the handler's "Lift_2"; the dialog has taken its own "Lift_1" back.
    QCOMPARE(box->getNumProperties(), 1);
    QVERIFY(box->findProperty(QStringLiteral("Lift_2")));
    QVERIFY(!box->findProperty(QStringLiteral("Lift_1")));
    QVERIFY(created(dlg).isEmpty());
}

// Creates the QApplication that startHostWidgets() needs. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCreatePropertyDlg)
#include "tst_createpropertydlg.moc"
