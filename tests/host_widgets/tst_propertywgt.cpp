// The property widget following its property, and its settings dialog.

#include "hostwidgets.h"

#include "oxapp.h"
#include "oxbasicdialog.h"
#include "oxclassfactory.h"
#include "oxpropertyhelper.h"
#include "oxpropertywgt.h"
#include "oxslider.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Ties a property widget to float and integer properties of a node and checks the link from both
// ends, through setters on the property and keys on the slider. The table-driven test then types
// into the settings dialog, accepts it and compares the property with the row; a refusal has to
// leave the property as it was. Modal windows block their caller, so an answerer is armed before
// the call or click that opens one. startHostWidgets() must succeed before the tests run, and
// init() empties the shared scene before each test function and data row.
class TestPropertyWgt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startHostWidgets()); }
    void init() { oxScene->clear(); }
    void propertyWgtFollowsProperty();
    void settingsDialog_data();
    void settingsDialog();
    void settingsDialogOnVanishedProperty();
};

void TestPropertyWgt::propertyWgtFollowsProperty()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    auto* bend = addProp(box, new OxFloatProperty(QStringLiteral("bend"), 0.25, -1.0, 1.0),
                         QStringLiteral("Bend"));
    auto* steps = addProp(box, new OxIntProperty(QStringLiteral("steps"), 3, 0, 10),
                          QStringLiteral("Steps"));

    // The class a property names for its settings is one the application can make.
    OxClassFactory* factory = OxApp::findClassFactory(bend->getWidgetClassName(true));
    QVERIFY(factory);
    // The scoped pointer owns the widget, so it is deleted even when a failing QVERIFY returns
    // early, and before init() clears the scene for the next test.
    QScopedPointer<QObject> object(factory->createInstance());
    auto* wgt = qobject_cast<OxPropertyWgt*>(object.data());
    QVERIFY(wgt);

    wgt->attachProperty(bend);
    showActive(wgt);
    QLabel* label = wgt->findChild<QLabel*>(QStringLiteral("PropertyWgtLbl"));
    auto* slider = wgt->findChild<OxFloatSlider*>(QStringLiteral("PropertyWgtSldr"));
    QVERIFY(label && slider);
    QCOMPARE(label->text(), QStringLiteral("Bend"));
    QCOMPARE(slider->getValue(), 0.25f);
    QCOMPARE(slider->getMin(), -1.f);

    // Both ways: the property's changes show, the user's changes are written.
    bend->setValue(0.5);
    QCOMPARE(slider->getValue(), 0.5f);
    bend->setLabel(QStringLiteral("Bend More"));
    QCOMPARE(label->text(), QStringLiteral("Bend More"));
    // Page Up is ten steps of the default sensitivity 0.01, so 0.5 becomes 0.6. The slider works
    // in float and the property in double, hence near() instead of an exact comparison.
    QTest::keyClick(slider, Qt::Key_PageUp);
    QVERIFY(near(bend->getValue(), 0.6));
    bend->setIsClamped(true);
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(bend->getValue(), 1.0);

    // Integer properties get whole steps.
    wgt->attachProperty(steps);
    // Attaching a property of another type replaces the slider under the same object name. The
    // earlier slider pointer must not be used from here on, while label stays valid.
    auto* intSlider = wgt->findChild<OxIntSlider*>(QStringLiteral("PropertyWgtSldr"));
    QVERIFY(intSlider);
    QVERIFY(!wgt->findChild<OxFloatSlider*>());
    QTest::keyClick(intSlider, Qt::Key_Right);
    QCOMPARE(steps->getRawValue(), 4);

    // A vanished property leaves "~deleted~" and refuses its settings.
    QVERIFY(OxPropertyHelper::helperRemoveProperty(steps));
    QVERIFY(!wgt->getProperty());
    QCOMPARE(label->text(), QStringLiteral("~deleted~"));
    QVERIFY(!wgt->findChild<OxSlider*>());
    QVERIFY(!wgt->showSettingsDialog());
}

void TestPropertyWgt::settingsDialog_data()
{
    QTest::addColumn<bool>("integral");
    QTest::addColumn<QVariantMap>("typed");      // field object name suffix -> text
    QTest::addColumn<bool>("toggleClamp");
    QTest::addColumn<QString>("message");       // empty: accepted
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariantList>("limits");    // min, max, default, sensitivity
    QTest::addColumn<bool>("clamped");

    // The values the test gives its float property, plus the sensitivity it leaves alone. Refused
    // rows expect exactly these, which shows that nothing was written in part.
    const QVariantList untouchedFloat = {0.1, 0.7, 0.3, 0.01};
    // The map is walked in key order, so Default is typed as 1 while Max still shows 0.7. The row
    // therefore relies on the fields being checked together on accept, not while they are typed.
    QTest::newRow("float: every field")
        << false
        << QVariantMap({{"Label", "Arm Lift"}, {"Min", "-2"}, {"Max", "3"}, {"Default", "1"}, {"Sensitivity", "0.5"}})
        << true << QString() << "Arm Lift" << QVariantList({-2.0, 3.0, 1.0, 0.5}) << true;
    // A detour through float would turn 0.1 into about 0.1000000015, which is far enough off for
    // QCOMPARE on doubles to fail.
    QTest::newRow("float: untouched fields keep exact values")
        << false << QVariantMap() << false << QString() << "Lift" << untouchedFloat << false;
    QTest::newRow("integer")
        << true << QVariantMap({{"Min", "-5"}, {"Max", "5"}, {"Default", "2"}})
        << false << QString() << "Lift" << QVariantList({-5.0, 5.0, 2.0, 1.0}) << false;
    QTest::newRow("min above max")
        << false << QVariantMap({{"Min", "4"}, {"Max", "3"}}) << false
        << "The minimum must not be greater than the maximum." << "Lift" << untouchedFloat << false;
    // The check box is toggled here too, yet the property is expected to stay unclamped: a refusal
    // drops the whole dialog, not just the bad field.
    QTest::newRow("default outside the limits")
        << false << QVariantMap({{"Default", "9"}}) << true
        << "The default value must lie between the minimum and the maximum." << "Lift" << untouchedFloat << false;
    QTest::newRow("not a number")
        << false << QVariantMap({{"Max", "lots"}}) << false
        << "The maximum \"lots\" is not a number." << "Lift" << untouchedFloat << false;
    QTest::newRow("zero sensitivity")
        << false << QVariantMap({{"Sensitivity", "0"}}) << false
        << "The sensitivity must be greater than 0." << "Lift" << untouchedFloat << false;
    QTest::newRow("integer with a fraction")
        << true << QVariantMap({{"Default", "1.5"}}) << false
        << "The default value of an integer property must be a whole number." << "Lift"
        << QVariantList({0.0, 10.0, 3.0, 1.0}) << false;
    // The minimum -2 would be fine on its own; it must still not be written when the label is
    // refused.
    QTest::newRow("empty label")
        << false << QVariantMap({{"Label", ""}, {"Min", "-2"}}) << false
        << "Please enter a label." << "Lift" << untouchedFloat << false;
}

void TestPropertyWgt::settingsDialog()
{
    QFETCH(bool, integral);
    QFETCH(QVariantMap, typed);
    QFETCH(bool, toggleClamp);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(QVariantList, limits);
    QFETCH(bool, clamped);

    OxNode* box = addNode(QStringLiteral("Box"));
    OxNumericProperty* prop = nullptr;
    if (integral)
        prop = new OxIntProperty(QStringLiteral("lift"), 3, 0, 10);
    else
        prop = new OxFloatProperty(QStringLiteral("lift"), 0.3, 0.1, 0.7);
    // A known start state, so that toggling the check box means switching clamping on.
    prop->setIsClamped(false);
    addProp(box, prop, QStringLiteral("Lift"));

    OxPropertyWgt wgt;
    wgt.attachProperty(prop);
    QString warning;
    bool stayedOpen = false;
    // The handler runs while showSettingsDialog() is blocked and fills locals of this frame by
    // reference. A failing check inside it returns from the lambda, not from the test.
    ModalAnswerer::answerNext<OxBasicDialog>([&](OxBasicDialog* dlg) {
        QCOMPARE(dlg->objectName(), QStringLiteral("PropertySettingsDlg"));
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("PropertySettings%1Edit").arg(it.key()));
            typeInto(edit, it.value().toString());
        }
        if (toggleClamp) {
            auto* box = dlg->findChild<QCheckBox*>(QStringLiteral("PropertySettingsClampedCbx"));
            // Clicks near the left edge, where the indicator is. The default point is the centre,
            // which can miss a check box stretched wider than its text.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        }
        if (!message.isEmpty())
            answerNextWarning(&warning);
        QTest::mouseClick(dlg->acceptButton(), Qt::LeftButton);
        // A refused dialog stays open, so it has to be cancelled here or showSettingsDialog()
        // would not return.
        if (!message.isEmpty()) {
            stayedOpen = dlg->isVisible();
            QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
        }
    });
    const bool written = wgt.showSettingsDialog();

    QCOMPARE(written, message.isEmpty());
    QCOMPARE(warning, message);
    QCOMPARE(stayedOpen, !message.isEmpty());
    QCOMPARE(prop->getLabel(), label);
    QCOMPARE(prop->getDoubleMin(), limits.at(0).toDouble());
    QCOMPARE(prop->getDoubleMax(), limits.at(1).toDouble());
    QCOMPARE(prop->getDoubleDefaultValue(), limits.at(2).toDouble());
    QCOMPARE(prop->getDoubleSensitivity(), limits.at(3).toDouble());
    QCOMPARE(prop->isClamped(), clamped);
}

void TestPropertyWgt::settingsDialogOnVanishedProperty()
{
    OxNode* box = addNode(QStringLiteral("Box"));
    auto* lift = addProp(box, new OxFloatProperty(QStringLiteral("lift")), QStringLiteral("Lift"));
    OxPropertyWgt wgt;
    wgt.attachProperty(lift);
    QString warning;
    ModalAnswerer::answerNext<OxBasicDialog>([&](OxBasicDialog* dlg) {
        typeInto(dlg->findChild<QLineEdit*>(QStringLiteral("PropertySettingsLabelEdit")), QStringLiteral("Up"));
        QVERIFY(OxPropertyHelper::helperRemoveProperty(lift));
        answerNextWarning(&warning);
        // No Cancel follows, unlike after a refused field: with its property gone the dialog has
        // to close by itself once the warning is answered.
        QTest::mouseClick(dlg->acceptButton(), Qt::LeftButton);
    });
    QVERIFY(!wgt.showSettingsDialog());
    QCOMPARE(warning, QStringLiteral("The property no longer exists."));
    // Accepting must not bring the removed property back.
    QCOMPARE(box->getNumProperties(), 0);
}

QTEST_MAIN(TestPropertyWgt)
#include "tst_propertywgt.moc"
